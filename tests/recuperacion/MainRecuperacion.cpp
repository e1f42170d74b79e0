// Las pruebas de recuperación y, con las variables de Programas.h, el
// proceso hijo que hacen morir: la ventana de verdad del programa, sin
// pantalla, abre el documento, entrena con una copia de recuperación en
// cada frontera de época y atiende su bucle hasta que lo matan. Escrita la
// copia de la época 2, el trabajador se queda en esa frontera: la muerte
// llega siempre a media ejecución, por deprisa que entrene la máquina.

#include "Programas.h"

#include "plataforma/Sesion.h"
#include "plataforma/qt/BucleQt.h"
#include "plataforma/qt/InterfazQt.h"
#include "shell/CopiasRecuperacion.h"
#include "shell/ReglasControl.h"
#include "shell/qt/CVentanaPrincipal.h"
#include "shell/qt/EjecutarPrograma.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <unistd.h>

namespace {

class CCopiasQueSeDetienen : public redes::CCopiasRecuperacion {
public:
    using CCopiasRecuperacion::CCopiasRecuperacion;

    void Copiar(const redes::CDocumentoEntrenable& documento, std::vector<std::uint8_t> bytes, std::uint32_t epoca,
                bool alAcabar) override
    {
        CCopiasRecuperacion::Copiar(documento, std::move(bytes), epoca, alAcabar);
        if (alAcabar || epoca < 2)
            return;
        EsperarEscrituras();
        for (;;)
            ::pause(); // hasta el SIGKILL
    }
};

int EntrenarHastaMorir(const redes::ProgramaProbado& programa, const std::string& documento)
{
    using namespace redes;
    int argc = 1;
    char nombre[] = "hijo";
    char* argv[] = {nombre, nullptr};
    QApplication aplicacion(argc, argv);
    const DescripcionPrograma descripcion = programa.descripcion();
    InterfazQt interfaz(descripcion.nombre);
    const CSesion sesion(interfaz);
    ConectarBucleMensajes();
    CCopiasQueSeDetienen copias(CarpetaRecuperacion(descripcion.extension), descripcion.extension,
                                std::chrono::seconds(0));
    CVentanaPrincipal ventana(descripcion, &copias);
    // La ventana pone el intervalo de las preferencias: aquí, sin esperar.
    copias.FijarIntervalo(std::chrono::seconds(0));
    RegistrarFormas(interfaz, descripcion, ventana.Icono());
    ventana.show();
    if (!ventana.AbrirDocumento(documento) || !ventana.EjecutarComando(ID_ENTRENAR)) {
        std::fprintf(stderr, "hijo: no se pudo abrir o entrenar %s\n", documento.c_str());
        return 1;
    }
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    if (const char* nombre = std::getenv(redes::kVariablePrograma)) {
        const redes::ProgramaProbado* programa = redes::BuscarPrograma(nombre);
        const char* documento = std::getenv(redes::kVariableDocumento);
        return programa != nullptr && documento != nullptr ? EntrenarHastaMorir(*programa, documento) : 2;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
