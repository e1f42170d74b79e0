// Documento base: abrir y guardar por un archivo en memoria, vistas,
// entrega de mensajes a vistas que quizá ya no existen y su orden frente a
// lo que un trabajador envía al hilo de interfaz.

#include "common/CArrayReales.h"
#include "plataforma/BucleMensajes.h"
#include "plataforma/CArchivo.h"
#include "plataforma/CDocumento.h"
#include "plataforma/CVista.h"
#include "plataforma/Mensajes.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <sys/stat.h>

namespace redes {

namespace {

class DocumentoSimple : public CDocumento {
public:
    void Serialize(CArchivo& ar) override
    {
        if (ar.IsStoring())
            ar.EscribirCadena(m_nombre);
        else
            m_nombre = ar.LeerCadena();
        m_valores.Serialize(ar);
    }

    std::string m_nombre;
    CArrayReales m_valores;
};

class VistaAnotadora : public CVista {
public:
    void OnUpdate() override { ++actualizaciones; }
    void HabilitarBoton(int id, bool habilitar) override { botones[id] = habilitar; }
    void RecibirMensaje(unsigned mensaje) override { mensajes.push_back(mensaje); }

    int actualizaciones = 0;
    std::map<int, bool> botones;
    std::vector<unsigned> mensajes;
};

class Documento : public PruebaConInterfaz {};

TEST_F(Documento, GuardarYAbrirIdaYVuelta)
{
    DocumentoSimple doc;
    doc.m_nombre = "datos ñ.txt";
    doc.m_valores.Redimensionar(2);
    doc.m_valores.m_pValores[1] = 2.5;
    doc.SetModifiedFlag();
    const std::string ruta = carpeta.Ruta("doc.prueba");
    ASSERT_TRUE(doc.OnSaveDocument(ruta));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetTitle(), "doc.prueba");

    DocumentoSimple leido;
    ASSERT_TRUE(leido.OnOpenDocument(ruta));
    EXPECT_EQ(leido.m_nombre, "datos ñ.txt");
    ASSERT_EQ(leido.m_valores.m_nValores, 2u);
    EXPECT_EQ(leido.m_valores.m_pValores[1], 2.5);
    EXPECT_EQ(leido.GetPathName(), ruta);
}

TEST_F(Documento, AbrirFallaConMensajeClaro)
{
    DocumentoSimple doc;
    EXPECT_FALSE(doc.OnOpenDocument(carpeta.Ruta("falta.prueba")));
    EXPECT_EQ(interfaz.Mensajes().back(),
              "No se ha podido abrir el documento \"" + carpeta.Ruta("falta.prueba") +
                  "\": el fichero o la carpeta no existe.");

    const std::string cortado = carpeta.Ruta("cortado.prueba");
    EscribirFichero(cortado, std::string("\x01x", 2) + BytesU32(4) + BytesDouble(1.0));
    EXPECT_FALSE(doc.OnOpenDocument(cortado));
    EXPECT_EQ(interfaz.Mensajes().back(),
              "El fichero \"" + cortado + "\" no es un documento válido: fin de archivo inesperado.");
    EXPECT_TRUE(doc.GetPathName().empty());
}

// Un documento se lee a medida que se carga, por un búfer que no recibe los
// bloques grandes: lo leído es lo guardado a través de los bordes del búfer.
TEST_F(Documento, DocumentoMayorQueElBuferIdaYVuelta)
{
    DocumentoSimple doc;
    doc.m_nombre = std::string(300, 'n');
    doc.m_valores.Redimensionar(20000); // 160 000 bytes
    for (std::uint32_t i = 0; i < doc.m_valores.m_nValores; ++i)
        doc.m_valores.m_pValores[i] = i * 0.5 - 7.0;
    const std::string ruta = carpeta.Ruta("grande.prueba");
    ASSERT_TRUE(doc.OnSaveDocument(ruta));
    DocumentoSimple leido;
    ASSERT_TRUE(leido.OnOpenDocument(ruta));
    EXPECT_EQ(leido.m_nombre, doc.m_nombre);
    ASSERT_EQ(leido.m_valores.m_nValores, 20000u);
    for (std::uint32_t i = 0; i < 20000; ++i)
        ASSERT_EQ(leido.m_valores.m_pValores[i], i * 0.5 - 7.0) << i;
}

// Ni una tubería con nombre (que bloquearía la apertura para siempre) ni una
// carpeta son documentos; un valor que no es un número finito o una cadena
// más larga que cualquier nombre de fichero hacen inválido el documento, sin
// leer ni reservar lo que anuncian.
TEST_F(Documento, FicherosQueNoSonDocumentosSeRechazanSinBloquearNiReservar)
{
    const std::string tuberia = carpeta.Ruta("tuberia.prueba");
    ASSERT_EQ(::mkfifo(tuberia.c_str(), 0600), 0);
    std::filesystem::create_directory(carpeta.Ruta("carpeta.prueba"));
    const std::string valores = BytesU32(2) + BytesDouble(1.0);
    struct Caso {
        std::string nombre;
        std::string bytes;     // vacío: el fichero ya existe
        std::uint64_t tamano;  // disperso hasta ese tamaño, o 0
        std::string mensaje;   // tras "... \"RUTA\"": "
    };
    const Caso casos[] = {
        {"tuberia.prueba", "", 0, "no es un fichero regular"},
        {"carpeta.prueba", "", 0, "no es un fichero regular"},
        {"nan.prueba", "\x01x" + valores + BytesDouble(std::numeric_limits<double>::quiet_NaN()), 0,
         "tiene un valor que no es un número finito"},
        {"inf.prueba", "\x01x" + valores + BytesDouble(-std::numeric_limits<double>::infinity()), 0,
         "tiene un valor que no es un número finito"},
        {"cadena.prueba", "\xff\xff\xff\xff\xff\xff\xff", kDosTebibytes, "tiene una cadena de 4294967295 bytes"},
    };
    for (const Caso& caso : casos) {
        const std::string ruta = carpeta.Ruta(caso.nombre);
        if (caso.tamano != 0) {
            if (!EscribirFicheroDisperso(ruta, caso.bytes, caso.tamano))
                GTEST_SKIP() << "el sistema de ficheros no admite ficheros dispersos de 2 TiB";
        } else if (!caso.bytes.empty()) {
            EscribirFichero(ruta, caso.bytes);
        }
        interfaz.OlvidarMensajes();
        DocumentoSimple doc;
        EXPECT_FALSE(doc.OnOpenDocument(ruta)) << caso.nombre;
        const std::string inicio = caso.bytes.empty() ? "No se ha podido abrir el documento \""
                                                     : "El fichero \"";
        const std::string medio = caso.bytes.empty() ? "\": " : "\" no es un documento válido: ";
        EXPECT_EQ(interfaz.Mensajes(), std::vector<std::string>{inicio + ruta + medio + caso.mensaje + "."});
    }
}

TEST_F(Documento, GuardadoFallidoConservaElFicheroAnterior)
{
    const std::string ruta = carpeta.Ruta("doc.prueba");
    EscribirFichero(ruta, "anterior");
    DocumentoSimple doc;
    EXPECT_FALSE(doc.OnSaveDocument(carpeta.Ruta("no/existe.prueba")));
    EXPECT_EQ(interfaz.Mensajes().size(), 1u);
    EXPECT_EQ(LeerFichero(ruta), "anterior");
}

TEST_F(Documento, VistasYMensajesAVistasDestruidas)
{
    DocumentoSimple doc;
    auto vista = std::make_unique<VistaAnotadora>();
    doc.AddView(vista.get());
    EXPECT_EQ(doc.PrimeraVista(), vista.get());
    EXPECT_EQ(vista->GetDocument(), &doc);
    doc.UpdateAllViews();
    EXPECT_EQ(vista->actualizaciones, 1);

    BucleMensajes& bucle = BucleMensajes::Instancia();
    bucle.Postar(vista->Handle(), WM_TRAINING_REFRESH);
    bucle.Postar(vista->Handle(), WM_HABILITAR_BOTON, 32772, 0);
    bucle.ProcesarPendientes();
    EXPECT_EQ(vista->mensajes, std::vector<unsigned>{WM_TRAINING_REFRESH});
    EXPECT_FALSE(vista->botones.at(32772));

    const HVista handle = vista->Handle();
    bucle.Postar(handle, WM_TRAINING_FINISHED);
    vista.reset();
    EXPECT_EQ(doc.PrimeraVista(), nullptr);
    EXPECT_EQ(CVista::Buscar(handle), nullptr);
    bucle.ProcesarPendientes(); // se descarta sin tocar la vista destruida
}

// Un trabajador postó un refresco y luego envió su caja de mensaje: la vista
// ya se ha puesto al día cuando la caja sale, como en el orden en que llegaron.
TEST_F(Documento, LoPostadoAntesDeUnEnvioLlegaAntes)
{
    DocumentoSimple doc;
    VistaAnotadora vista;
    doc.AddView(&vista);
    BucleMensajes& bucle = BucleMensajes::Instancia();

    // Este hilo hace de trabajador; el de interfaz atiende la cola cuando
    // ya están en ella el mensaje y el envío.
    std::mutex mutex;
    std::condition_variable avisado;
    int avisos = 0;
    bucle.FijarDespertador([&] {
        {
            std::lock_guard bloqueo(mutex);
            ++avisos;
        }
        avisado.notify_all();
    });
    std::thread hiloInterfaz([&] {
        {
            std::unique_lock bloqueo(mutex);
            avisado.wait(bloqueo, [&] { return avisos == 2; });
        }
        bucle.ProcesarPendientes();
    });
    bucle.FijarHiloInterfaz(hiloInterfaz.get_id());
    std::vector<unsigned> alEnviar;
    bucle.Postar(vista.Handle(), WM_TRAINING_REFRESH);
    bucle.Enviar([&] { alEnviar = vista.mensajes; });
    hiloInterfaz.join();
    bucle.FijarDespertador(nullptr);
    EXPECT_EQ(alEnviar, std::vector<unsigned>{WM_TRAINING_REFRESH});
}

} // namespace

} // namespace redes
