// Cerrar todas y la pregunta de guardar, con las respuestas del usuario
// encoladas: Sí, No y Cancelar, el diálogo de guardar y los documentos que
// se cierran sin preguntar.

#include "shell/CerrarTodas.h"
#include "soporte/Soporte.h"
#include "tests/shell/DocumentoFicticio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace redes {

namespace {

const DescripcionCerrarTodas kCerrarPelca{139, "Cerrar todas", "SI", "No", "Cancel", 1035, 1036, "pelca"};

// Each test queues its answers first and then calls Cerrar, which uses them up in the order the
// questions appear. The fixture owns the documents, so one that is still in documentos afterwards
// was left open.
class CerrarTodas : public PruebaConInterfaz {
protected:
    DocumentoFicticio& Nuevo(const std::string& titulo)
    {
        // The limit is high enough that a started run can't end by itself during a test: at 1 ms
        // or more per epoch it needs at least 100 s.
        documentos.push_back(std::make_unique<DocumentoFicticio>(kReglasPelca, 100000));
        documentos.back()->SetTitle(titulo);
        return *documentos.back();
    }

    // Cierra todas y devuelve los títulos de los que se cerraron, en orden.
    std::vector<std::string> Cerrar()
    {
        // A separate list of raw pointers is passed because the callback erases from documentos
        // while OnCerrarTodas is still running.
        std::vector<CDocumentoEntrenable*> abiertos;
        for (auto& doc : documentos)
            abiertos.push_back(doc.get());
        std::vector<std::string> cerrados;
        OnCerrarTodas(abiertos, kCerrarPelca, [&](CDocumentoEntrenable& doc) {
            // The title is copied before the erase, which destroys doc and leaves the reference
            // dangling.
            cerrados.push_back(doc.GetTitle());
            // The search goes by address, so two documents with the same title are not confused.
            auto it = std::find_if(documentos.begin(), documentos.end(),
                                   [&](const auto& d) { return d.get() == &doc; });
            documentos.erase(it);
        });
        return cerrados;
    }

    // Respuesta al diálogo que anota su pregunta y pulsa el botón dado.
    InterfazGuionada::RespuestaDialogo Responder(int boton)
    {
        return [this, boton](CDialogo& dlg) {
            dlg.OnInitDialog();
            preguntas.push_back(dlg.m_controles[kCerrarPelca.idPregunta].texto);
            // No goes through the dialog's own command handler, whose result becomes the answer;
            // the other buttons are returned directly.
            return boton == kCerrarPelca.idNo ? dlg.OnComando(boton) : boton;
        };
    }

    std::vector<std::unique_ptr<DocumentoFicticio>> documentos;
    std::vector<std::string> preguntas;
};

TEST_F(CerrarTodas, CancelarEnElSegundoSigueConElTercero)
{
    // Setting the path also replaces the title, hence "uno.pelca" in the expectations instead of
    // "Pelca 1".
    Nuevo("Pelca 1").SetPathName(carpeta.Ruta("uno.pelca"));
    Nuevo("Pelca 2");
    Nuevo("Pelca 3");
    interfaz.EncolarDialogo(Responder(IDOK));
    interfaz.EncolarDialogo(Responder(IDCANCEL));
    interfaz.EncolarDialogo(Responder(kCerrarPelca.idNo));

    EXPECT_EQ(Cerrar(), (std::vector<std::string>{"uno.pelca", "Pelca 3"}));
    EXPECT_EQ(preguntas, (std::vector<std::string>{"¿ Guardar cambios en uno.pelca ?",
                                                   "¿ Guardar cambios en Pelca 2 ?",
                                                   "¿ Guardar cambios en Pelca 3 ?"}));
    ASSERT_EQ(documentos.size(), 1u);
    EXPECT_EQ(documentos[0]->GetTitle(), "Pelca 2");
    // "Sí" con ruta guarda allí sin diálogo de fichero.
    EXPECT_TRUE(interfaz.PeticionesFichero().empty());
    // Epoch 0 followed by the limit 100000, in the order GuardarComoDetenido writes them.
    EXPECT_EQ(LeerFichero(carpeta.Ruta("uno.pelca")), BytesU32(0) + BytesU32(100000));
}

TEST_F(CerrarTodas, EntrenadoYSinCambiosSeCierraSinPreguntar)
{
    DocumentoFicticio& entrenado = Nuevo("Pelca 1");
    // This publishes epoch 3 without marking the document as modified. The single queued answer is
    // therefore left for "Pelca 2".
    entrenado.FijarEpoca(3);
    Nuevo("Pelca 2"); // nunca entrenó: se pregunta aunque no cambiara
    interfaz.EncolarDialogo(Responder(kCerrarPelca.idNo));

    EXPECT_EQ(Cerrar(), (std::vector<std::string>{"Pelca 1", "Pelca 2"}));
    EXPECT_EQ(preguntas, std::vector<std::string>{"¿ Guardar cambios en Pelca 2 ?"});
}

TEST_F(CerrarTodas, SiSinRutaPideNombreYCancelarLoDejaAbierto)
{
    Nuevo("Pelca 1");
    interfaz.EncolarDialogo(Responder(IDOK));
    // An empty optional stands for cancelling the file dialog.
    interfaz.EncolarFichero(std::nullopt);

    EXPECT_TRUE(Cerrar().empty());
    ASSERT_EQ(interfaz.PeticionesFichero().size(), 1u);
    const PeticionFichero peticion = interfaz.PeticionesFichero()[0];
    EXPECT_TRUE(peticion.bGuardar);
    EXPECT_EQ(peticion.titulo, "Guardar Documento");
    EXPECT_EQ(peticion.extensionDefecto, "pelca");
    EXPECT_EQ(peticion.filtros[0].descripcion, "Ficheros PELCA (*.pelca)");

    // Con nombre: se guarda y se cierra.
    interfaz.EncolarDialogo(Responder(IDOK));
    interfaz.EncolarFichero(carpeta.Ruta("red.pelca"));
    EXPECT_EQ(Cerrar(), std::vector<std::string>{"red.pelca"});
    // Two 32-bit counters, 4 + 4 = 8 bytes.
    EXPECT_EQ(LeerFichero(carpeta.Ruta("red.pelca")).size(), 8u);
}

TEST_F(CerrarTodas, GuardadoFallidoDejaElDocumentoAbierto)
{
    // The missing folder makes the write fail, and since a path is already set no file name is
    // asked for.
    Nuevo("Pelca 1").SetPathName(carpeta.Ruta("no-existe/red.pelca"));
    interfaz.EncolarDialogo(Responder(IDOK));
    EXPECT_TRUE(Cerrar().empty());
    ASSERT_EQ(interfaz.Mensajes().size(), 1u);
    EXPECT_NE(interfaz.Mensajes()[0].find("No se ha podido guardar"), std::string::npos);
}

TEST_F(CerrarTodas, DetieneLaEjecucionAntesDePreguntar)
{
    DocumentoFicticio& doc = Nuevo("Pelca 1");
    doc.OnEntrenar();
    // It starts as true so the test also fails if the question is never shown.
    bool entrenabaAlPreguntar = true;
    interfaz.EncolarDialogo([&](CDialogo&) {
        entrenabaAlPreguntar = doc.Entrenando() || doc.HayHilo();
        // Cancelling keeps the document alive, so doc can still be read after Cerrar returns.
        return IDCANCEL;
    });
    EXPECT_TRUE(Cerrar().empty());
    EXPECT_FALSE(entrenabaAlPreguntar);
    EXPECT_TRUE(doc.IsModified());
}

} // namespace

} // namespace redes
