// Las pruebas de ventanas corren en la plataforma sin pantalla de Qt, con la
// configuración del usuario en una carpeta propia y cada prueba en su propia
// sesión con la interfaz Qt, para que lo que recuerdan los diálogos no pase
// de una prueba a la siguiente. PROGRAMA_PRUEBAS da el nombre del programa
// (título de los mensajes).

#include "plataforma/Sesion.h"
#include "plataforma/qt/BucleQt.h"
#include "plataforma/qt/InterfazQt.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#ifndef PROGRAMA_PRUEBAS
#define PROGRAMA_PRUEBAS "ficticio"
#endif

namespace {

class SesionPorPrueba : public ::testing::EmptyTestEventListener {
public:
    explicit SesionPorPrueba(redes::Interfaz& interfaz) : m_interfaz(interfaz) {}

    void OnTestStart(const ::testing::TestInfo&) override { m_sesion.emplace(m_interfaz); }
    void OnTestEnd(const ::testing::TestInfo&) override { m_sesion.reset(); }

private:
    redes::Interfaz& m_interfaz;
    std::optional<redes::CSesion> m_sesion;
};

} // namespace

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
    redes::ConectarBucleMensajes();
    ::testing::TestEventListeners& oyentes = ::testing::UnitTest::GetInstance()->listeners();
    auto* sesiones = new SesionPorPrueba(interfaz);
    oyentes.Append(sesiones);
    const int resultado = RUN_ALL_TESTS();
    delete oyentes.Release(sesiones);
    return resultado;
}
