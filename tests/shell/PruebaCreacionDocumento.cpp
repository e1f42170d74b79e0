// Nuevo y Abrir desde el armazón: sin memoria, un mensaje claro y ningún
// documento, en las ventanas y en el modo por lotes; si no, lo que diga el
// documento.

#include "plataforma/CDocumento.h"
#include "shell/CreacionDocumento.h"
#include "shell/lotes/ProgramaLotes.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <new>

namespace redes {

namespace {

// Test double whose creating and opening both end in Responder, so one pair of fields sets the
// outcome of either operation.
class DocumentoDePrueba : public CDocumento {
public:
    bool OnNewDocument() override { return Responder(); }
    bool OnOpenDocument(const std::string&) override { return Responder(); }
    void Serialize(CArchivo&) override {}

    bool m_sinMemoria = false;
    bool m_respuesta = true;

private:
    bool Responder() const
    {
        // Thrown before m_respuesta is read, so running out of memory wins even when the answer
        // would be true, as in the first row of casos.
        if (m_sinMemoria)
            throw std::bad_alloc();
        return m_respuesta;
    }
};

class CreacionDocumento : public PruebaConInterfaz {};

TEST_F(CreacionDocumento, SinMemoriaUnMensajeYNingunDocumento)
{
    const std::string crear = "No hay memoria suficiente para crear el documento.";
    const std::string abrir = "No hay memoria suficiente para abrir \"red.vetra\".";
    struct Caso {
        bool sinMemoria;
        bool respuesta;
        std::vector<std::string> mensajes;
    };
    // The third row separates a plain refusal from lack of memory: all four calls return false,
    // yet no message is expected.
    const Caso casos[] = {
        {true, true, {crear, abrir, crear, abrir}},
        {false, true, {}},
        {false, false, {}},
    };
    for (const Caso& caso : casos) {
        // Messages pile up across calls, so without this the second row would still see the four
        // left by the first.
        interfaz.OlvidarMensajes();
        DocumentoDePrueba doc;
        doc.m_sinMemoria = caso.sinMemoria;
        doc.m_respuesta = caso.respuesta;
        const bool esperado = !caso.sinMemoria && caso.respuesta;
        EXPECT_EQ(CrearDocumento(doc), esperado);
        EXPECT_EQ(CargarDocumento(doc, "red.vetra"), esperado);
        EXPECT_EQ(CrearDocumentoLotes(doc), esperado);
        EXPECT_EQ(AbrirDocumentoLotes(doc, "red.vetra"), esperado);
        // Compared in order, so the four calls above must keep the sequence create, open, create,
        // open.
        EXPECT_EQ(interfaz.Mensajes(), caso.mensajes);
    }
}

} // namespace

} // namespace redes
