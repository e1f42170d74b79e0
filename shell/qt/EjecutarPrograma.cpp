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

namespace redes {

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
    QApplication aplicacion(argcQt, argvQt);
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
