// Control de las ejecuciones con un documento de prueba cuyo trabajador hace
// épocas ficticias: arrancar, detener, acabar solo, destruir en marcha, dos
// documentos a la vez, un trabajador que muestra un mensaje mientras
// Detener espera y el cerrojo del fichero mientras se entrena.

#include "plataforma/BucleMensajes.h"
#include "plataforma/CVista.h"
#include "plataforma/CerrojoEntrenamiento.h"
#include "plataforma/Mensajes.h"
#include "DocumentoFicticio.h"
#include "soporte/Soporte.h"
#include "soporte/VistaFicticia.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>

namespace redes {

namespace {

using namespace std::chrono_literals;

class ControlEntrenamiento : public PruebaConInterfaz {
protected:
    // Atiende la cola como el bucle de eventos hasta que la condición se cumpla.
    template <typename Condicion> void AtenderHasta(Condicion condicion)
    {
        const auto limite = std::chrono::steady_clock::now() + 20s;
        while (!condicion()) {
            ASSERT_LT(std::chrono::steady_clock::now(), limite) << "la ejecución no avanza";
            BucleMensajes::Instancia().EsperarPendientes(5ms);
            BucleMensajes::Instancia().ProcesarPendientes();
        }
        BucleMensajes::Instancia().ProcesarPendientes();
    }

    std::unique_ptr<DocumentoFicticio> Documento(const ReglasControl& reglas, std::uint32_t maxEpocas)
    {
        auto doc = std::make_unique<DocumentoFicticio>(reglas, maxEpocas);
        vistas.push_back(std::make_unique<VistaFicticia>());
        doc->AddView(vistas.back().get());
        return doc;
    }

    std::vector<std::unique_ptr<VistaFicticia>> vistas;
};

TEST_F(ControlEntrenamiento, EjecucionQueAcabaSola)
{
    auto doc = Documento(kReglasPelca, 5);
    VistaFicticia& vista = *vistas.back();
    EXPECT_TRUE(doc->OnUpdateEntrenar());
    doc->m_retencion.Cerrar();
    doc->OnEntrenar();
    EXPECT_TRUE(doc->Entrenando());
    EXPECT_FALSE(vista.botones.at(ID_ENTRENAR));
    EXPECT_TRUE(vista.botones.at(32773));
    EXPECT_TRUE(doc->OnUpdateDetener());
    EXPECT_FALSE(doc->OnUpdateEntrenar());
    doc->m_retencion.Abrir();

    // Un refresco tras "Entrenando...", uno por época y uno al final.
    AtenderHasta([&] { return vista.terminados == 1 && vista.actualizaciones == 7; });
    EXPECT_EQ(doc->EpocaActual(), 5u);
    EXPECT_FALSE(doc->Entrenando());
    EXPECT_EQ(doc->Estado(), "Entrenamiento Finalizado");
    EXPECT_FALSE(vista.botones.at(32773));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(doc->OnUpdateEntrenar());

    // Finalizado: Entrenar no arranca nada pero pelca toca los botones.
    vista.botones.clear();
    doc->OnEntrenar();
    EXPECT_FALSE(doc->Entrenando());
    EXPECT_EQ(doc->EpocaActual(), 5u);
    EXPECT_FALSE(vista.botones.at(ID_ENTRENAR));
    EXPECT_TRUE(vista.botones.at(32773));
}

TEST_F(ControlEntrenamiento, DetenerAcabaTrasLaEpocaEnCurso)
{
    auto doc = Documento(kReglasNodra, 100000);
    VistaFicticia& vista = *vistas.back();
    doc->OnEntrenar();
    AtenderHasta([&] { return doc->EpocaActual() >= 3; });
    doc->OnDetener();
    const std::uint32_t epoca = doc->EpocaActual();
    EXPECT_GE(epoca, 3u);
    EXPECT_LT(epoca, 100000u);
    EXPECT_FALSE(doc->HayHilo());
    EXPECT_FALSE(doc->Entrenando());
    EXPECT_EQ(doc->Estado(), "Entrenamiento Detenido");
    EXPECT_TRUE(vista.botones.at(ID_ENTRENAR));
    EXPECT_FALSE(vista.botones.at(32772));
    BucleMensajes::Instancia().ProcesarPendientes();
    EXPECT_EQ(vista.terminados, 0);
    EXPECT_EQ(doc->EpocaActual(), epoca);

    // Reanudar sigue desde la época alcanzada.
    doc->m_maxEpocas = epoca + 2;
    doc->OnEntrenar();
    AtenderHasta([&] { return vista.terminados == 1; });
    EXPECT_EQ(doc->EpocaActual(), epoca + 2);
}

TEST_F(ControlEntrenamiento, DetenerSinTrabajadorNoEspera)
{
    auto doc = Documento(kReglasPelca, 5);
    VistaFicticia& vista = *vistas.back();
    doc->FijarFinalizado(true);
    doc->OnDetener();
    EXPECT_FALSE(doc->Entrenando());
    EXPECT_EQ(vista.botones.count(ID_ENTRENAR), 0u); // pelca no lo habilita si está finalizado
    EXPECT_FALSE(vista.botones.at(32773));
    EXPECT_EQ(doc->Estado(), "");

    auto nodra = Documento(kReglasNodra, 5);
    nodra->OnDetener();
    EXPECT_TRUE(vistas.back()->botones.at(ID_ENTRENAR));
    EXPECT_EQ(nodra->Estado(), "");
}

TEST_F(ControlEntrenamiento, FalloAlPrepararDejaLaEjecucionHastaDetener)
{
    auto doc = Documento(kReglasPelca, 5);
    doc->m_fallarPreparacion = true;
    doc->OnEntrenar();
    // El trabajador acaba solo tras su mensaje, pero sigue marcado en ejecución.
    AtenderHasta([&] { return !interfaz.Mensajes().empty(); });
    EXPECT_EQ(interfaz.Mensajes(), std::vector<std::string>{"Error en apertura del fichero de datos."});
    EXPECT_TRUE(doc->Entrenando());
    EXPECT_FALSE(doc->OnUpdateEntrenar());
    EXPECT_TRUE(doc->OnUpdateDetener());
    doc->OnDetener();
    EXPECT_FALSE(doc->Entrenando());
    EXPECT_TRUE(doc->OnUpdateEntrenar());
    EXPECT_EQ(doc->Estado(), "");
}

TEST_F(ControlEntrenamiento, NodraFinalizadoNoTocaLosBotones)
{
    auto doc = Documento(kReglasNodra, 5);
    doc->FijarFinalizado(true);
    doc->OnEntrenar();
    EXPECT_FALSE(doc->HayHilo());
    EXPECT_TRUE(vistas.back()->botones.empty());
    EXPECT_TRUE(doc->OnUpdateEntrenar());
}

// El trabajador pide al hilo de interfaz que muestre un mensaje justo cuando
// éste espera en Detener: la espera lo atiende y nada se bloquea.
TEST_F(ControlEntrenamiento, MensajeDelTrabajadorMientrasDetenerEspera)
{
    auto doc = Documento(kReglasPelca, 100000);
    doc->m_mensajeAlFinal = true;
    doc->m_duracionEpoca = 5ms;
    doc->OnEntrenar();
    AtenderHasta([&] { return doc->EpocaActual() >= 1; });
    doc->OnDetener();
    EXPECT_EQ(interfaz.Mensajes(), std::vector<std::string>{"Entrenamiento finalizado"});
    EXPECT_FALSE(doc->HayHilo());
}

TEST_F(ControlEntrenamiento, DestruirEnMarchaDetieneAlTrabajador)
{
    auto doc = Documento(kReglasNodra, 100000);
    doc->OnEntrenar();
    AtenderHasta([&] { return doc->EpocaActual() >= 2; });
    vistas.clear(); // la vista se cierra antes que el documento, como al cerrar la ventana
    doc.reset();
    BucleMensajes::Instancia().ProcesarPendientes(); // mensajes a una vista que ya no existe
}

// El documento de prueba no hace nada en su destructor: el control de la
// ejecución, su último miembro, une al trabajador antes de que se destruya
// ningún otro de sus miembros.
TEST_F(ControlEntrenamiento, ElTrabajadorAcabaAntesQueLosMiembrosDelDocumento)
{
    TestigoTrabajador testigo;
    auto doc = Documento(kReglasNodra, 100000);
    doc->m_testigo = &testigo;
    doc->OnEntrenar();
    AtenderHasta([&] { return doc->EpocaActual() >= 2; });
    ASSERT_TRUE(testigo.dentro.load());
    vistas.clear();
    doc.reset();
    EXPECT_FALSE(testigo.vivoAlDestruirse.load());
    EXPECT_FALSE(testigo.dentro.load());
    BucleMensajes::Instancia().ProcesarPendientes();
}

TEST_F(ControlEntrenamiento, DosDocumentosALaVez)
{
    auto a = Documento(kReglasPelca, 20);
    auto b = Documento(kReglasNodra, 100000);
    VistaFicticia& vistaA = *vistas[0];
    a->m_retencion.Cerrar();
    a->OnEntrenar();
    b->OnEntrenar();
    EXPECT_TRUE(a->Entrenando());
    EXPECT_TRUE(b->Entrenando());
    a->m_retencion.Abrir();
    AtenderHasta([&] { return vistaA.terminados == 1; });
    EXPECT_TRUE(b->Entrenando());
    b->OnDetener();
    EXPECT_EQ(a->EpocaActual(), 20u);
    EXPECT_FALSE(b->Entrenando());
}

TEST_F(ControlEntrenamiento, DetenerMuchasVecesSeguidasYAlternar)
{
    auto doc = Documento(kReglasNodra, 100000);
    for (int i = 0; i < 20; ++i) {
        doc->OnEntrenar();
        doc->OnDetener();
        doc->OnDetener();
        EXPECT_FALSE(doc->Entrenando());
        EXPECT_FALSE(doc->HayHilo());
    }
    BucleMensajes::Instancia().ProcesarPendientes();
}

// Entrenar un documento que otro proceso entrena (aquí la prueba toma su
// cerrojo como lo toma un programa): el mensaje lo nombra y no arranca
// nada. La ejecución propia lo tiene mientras dura y lo suelta al
// detenerla o al acabar sola, y entrenar de nuevo no choca con la anterior.
TEST_F(ControlEntrenamiento, EntrenarUnDocumentoQueOtroEntrenaNoArranca)
{
    using Toma = CCerrojoEntrenamiento::Toma;
    auto doc = Documento(kReglasPelca, 100000);
    VistaFicticia& vista = *vistas.back();
    const std::string ruta = carpeta.Ruta("red.doc");
    doc->SetPathName(ruta);
    CCerrojoEntrenamiento otro;
    ASSERT_EQ(otro.Tomar(ruta), Toma::Tomado);
    doc->OnEntrenar();
    EXPECT_FALSE(doc->HayHilo());
    EXPECT_FALSE(doc->Entrenando());
    EXPECT_TRUE(vista.botones.empty());
    EXPECT_EQ(interfaz.Mensajes(), std::vector<std::string>{MensajeDocumentoOcupado(ruta)});
    otro.Soltar();

    interfaz.OlvidarMensajes();
    doc->OnEntrenar();
    EXPECT_TRUE(doc->Entrenando());
    EXPECT_EQ(otro.Tomar(ruta), Toma::Ocupado);
    AtenderHasta([&] { return doc->EpocaActual() >= 2; });
    doc->OnDetener();
    EXPECT_EQ(otro.Tomar(ruta), Toma::Tomado);
    otro.Soltar();

    doc->m_maxEpocas = doc->EpocaActual() + 2;
    doc->OnEntrenar();
    EXPECT_TRUE(doc->Entrenando());
    AtenderHasta([&] { return vista.terminados == 1 && !doc->TrabajadorActivo(); });
    EXPECT_EQ(otro.Tomar(ruta), Toma::Tomado);
    otro.Soltar();
    EXPECT_TRUE(interfaz.Mensajes().empty());
    EXPECT_TRUE(std::filesystem::is_empty(carpeta.Base()));
}

} // namespace

} // namespace redes
