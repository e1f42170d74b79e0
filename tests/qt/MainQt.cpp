// Las pruebas de ventanas corren en la plataforma sin pantalla de Qt, con la
// interfaz Qt instalada y la configuración del usuario en una carpeta propia.
// PROGRAMA_PRUEBAS da el nombre del programa (título de los mensajes).

#include "plataforma/qt/BucleQt.h"
#include "plataforma/qt/InterfazQt.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef PROGRAMA_PRUEBAS
#define PROGRAMA_PRUEBAS "ficticio"
#endif

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir configuracion;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configuracion.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configuracion.path());
    QApplication aplicacion(argc, argv);
    redes::InterfazQt interfaz(PROGRAMA_PRUEBAS);
    redes::InstalarInterfaz(&interfaz);
    redes::ConectarBucleMensajes();
    const int resultado = RUN_ALL_TESTS();
    redes::InstalarInterfaz(nullptr);
    return resultado;
}
