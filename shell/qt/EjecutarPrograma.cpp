#include "EjecutarPrograma.h"

#include "AlSalirEnPantalla.h"
#include "CFormaCerrarTodas.h"
#include "CFormaPreferencias.h"
#include "CFormaRecuperacion.h"
#include "CVentanaPrincipal.h"

#include "plataforma/Sesion.h"
#include "plataforma/qt/BucleQt.h"
#include "plataforma/qt/InterfazQt.h"
#include "shell/CopiasRecuperacion.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

namespace redes {

namespace {

// Mientras Qt abre la aplicación. Si no puede conectar con la pantalla (un
// DISPLAY de una sesión que ya no existe), en vez de abortar tras explicar
// sus complementos lo dice en una línea y sale con 1, como sin pantalla.
// Lo demás que diga se guarda y, si abre, pasa al manejador de siempre.
const char* g_programaAlAbrir = "";
std::vector<std::pair<QtMsgType, QString>> g_dichoAlAbrir;

void MensajeAlAbrir(QtMsgType tipo, const QMessageLogContext&, const QString& texto)
{
    if (tipo != QtFatalMsg) {
        g_dichoAlAbrir.emplace_back(tipo, texto);
        return;
    }
    const QByteArray x11 = qgetenv("DISPLAY");
    const QByteArray pantalla = x11.isEmpty() ? "WAYLAND_DISPLAY=" + qgetenv("WAYLAND_DISPLAY") : "DISPLAY=" + x11;
    std::fprintf(stderr,
                 "%s: no se puede conectar con la pantalla gráfica (%s) para abrir las ventanas; el modo por lotes "
                 "funciona sin ella: %s --lote ORDEN ... (%s --ayuda da las órdenes)\n",
                 g_programaAlAbrir, pantalla.constData(), g_programaAlAbrir, g_programaAlAbrir);
    std::_Exit(1);
}

} // namespace

void RegistrarFormas(InterfazQt& interfaz, const DescripcionPrograma& descripcion, const QIcon& icono)
{
    interfaz.RegistrarForma(descripcion.dialogoCerrarTodas.idDialogo, [icono](CDialogo& dialogo, QWidget* padre) {
        return std::make_unique<CFormaCerrarTodas>(static_cast<CCerrarTodasDlg&>(dialogo), icono, padre);
    });
    interfaz.RegistrarForma(IDD_PREFERENCIAS, [](CDialogo& dialogo, QWidget* padre) {
        return std::make_unique<CFormaPreferencias>(static_cast<CPreferenciasDlg&>(dialogo), padre);
    });
    interfaz.RegistrarForma(IDD_RECUPERACION, [icono](CDialogo& dialogo, QWidget* padre) {
        return std::make_unique<CFormaRecuperacion>(static_cast<CRecuperacionDlg&>(dialogo), icono, padre);
    });
    if (descripcion.registrarFormas)
        descripcion.registrarFormas(interfaz);
}

int EjecutarPrograma(char* programa, const std::string& documento, const DescripcionPrograma& descripcion)
{
    // Qt no ve los argumentos: un documento tras "--" que se llame como una
    // opción suya ("-reverse") no la activa.
    int argcQt = 1;
    char* argvQt[] = {programa, nullptr};
    // El nombre con que se llama al programa, como en sus demás mensajes de
    // la línea de órdenes (el de la descripción es el título de sus ventanas).
    const std::string nombre = std::filesystem::path(programa).filename().string();
    g_programaAlAbrir = nombre.c_str();
    const QtMessageHandler anterior = qInstallMessageHandler(MensajeAlAbrir);
    QApplication aplicacion(argcQt, argvQt);
    qInstallMessageHandler(anterior);
    for (const auto& [tipo, texto] : g_dichoAlAbrir)
        qt_message_output(tipo, QMessageLogContext(), texto);
    g_dichoAlAbrir.clear();
    QApplication::setApplicationName(QString::fromStdString(descripcion.nombre));
    QApplication::setOrganizationName("Local AppWizard-Generated Applications");
    QApplication::setApplicationVersion("1.0.0.1");

    // Los textos propios de Qt (diálogos de fichero, menús contextuales) en español.
    QTranslator traduccion;
    if (traduccion.load(QLocale(QLocale::Spanish), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduccion);

    InterfazQt interfaz(descripcion.nombre);
    const CSesion sesion(interfaz);
    ConectarBucleMensajes();

    // Una instancia de copias por proceso; la ventana y sus documentos mueren antes.
    CCopiasRecuperacion copias(CarpetaRecuperacion(descripcion.extension), descripcion.extension,
                               kIntervaloRecuperacion);
    int resultado = 0;
    {
        CVentanaPrincipal ventana(descripcion, &copias);
        RegistrarFormas(interfaz, descripcion, ventana.Icono());
        // Sin fichero en la línea de órdenes no se abre ningún documento.
        if (!documento.empty() && !ventana.AbrirDocumento(documento)) {
            resultado = 1;
        } else {
            // Con la ventana ya en pantalla, donde la puso el gestor de
            // ventanas, las copias que quedaron de una ejecución que no acabó bien.
            AlSalirEnPantalla(ventana, [&ventana] { ventana.RecuperarCopias(); });
            ventana.show();
            resultado = QApplication::exec();
        }
    }
    return resultado;
}

} // namespace redes
