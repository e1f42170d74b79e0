// Las pruebas de ventanas corren en la plataforma sin pantalla de Qt, con la
// interfaz Qt instalada y la configuración del usuario en una carpeta propia.

#include "plataforma/qt/BucleQt.h"
#include "plataforma/qt/InterfazQt.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir configuracion;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configuracion.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configuracion.path());
    QApplication aplicacion(argc, argv);
    InterfazQt interfaz("ficticio");
    InstalarInterfaz(&interfaz);
    ConectarBucleMensajes();
    const int resultado = RUN_ALL_TESTS();
    InstalarInterfaz(nullptr);
    return resultado;
}
