#include "CerrarEntrenando.h"

#include "common/EquipoCalculo.h"
#include "plataforma/CHiloTrabajo.h"
#include "plataforma/FormatoC.h"
#include "plataforma/Mensajes.h"
#include "plataforma/qt/CFormaDialogo.h"
#include "shell/qt/CMarcoHijo.h"
#include "shell/qt/IdentificadoresMarco.h"
#include "soporte/GuardadoEnMemoria.h"
#include "soporte/Soporte.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace redes {

namespace {

// Hilos de entrenamiento vivos: los trabajadores y sus ayudantes de cálculo,
// por su nombre (Qt puede tener hilos propios que van y vienen).
std::size_t HilosDeEntrenamiento()
{
    std::size_t n = 0;
    for (const auto& hilo : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string nombre;
        std::getline(std::ifstream(hilo.path() / "comm"), nombre);
        if (nombre == kNombreHiloTrabajo || nombre == kNombreHiloCalculo)
            ++n;
    }
    return n;
}

// Estado de un documento en el momento de preguntar por él.
struct Foto {
    bool trabajadorActivo = true;
    bool entrenando = true;
    std::uint32_t epoca = 0;
    std::uint32_t limite = 0;
    std::vector<std::uint8_t> bytes;
};

Foto Fotografiar(CDocumentoEntrenable& documento)
{
    Foto foto;
    // Antes de guardarlo en memoria, que detendría al trabajador.
    foto.trabajadorActivo = documento.TrabajadorActivo();
    foto.entrenando = documento.Entrenando();
    foto.epoca = documento.EpocaActual();
    foto.limite = documento.LimiteEpocas();
    foto.bytes = Guardado(documento);
    return foto;
}

// Pulsa Entrenar en la vista de cada documento y espera a que todos lleven una época.
void EntrenarTodos(const ProgramaEntrenando& p)
{
    const std::vector<CMarcoHijo*> marcos = p.ventana.Marcos();
    for (CMarcoHijo* marco : marcos)
        for (QPushButton* boton : marco->Vista()->findChildren<QPushButton*>())
            if (boton->text() == "Entrenar")
                boton->click();
    ASSERT_TRUE(AtenderHasta([&] {
        for (CMarcoHijo* marco : marcos)
            if (marco->Documento().EpocaActual() < 1 || !marco->Documento().TrabajadorActivo())
                return false;
        return true;
    })) << "algún documento no llegó a entrenar una época o acabó antes de cerrarlo";
}

// El trabajador paró tras una época entera, antes de llegar a su límite.
void ComprobarParado(const Foto& foto, const std::string& titulo)
{
    EXPECT_FALSE(foto.trabajadorActivo) << titulo;
    EXPECT_FALSE(foto.entrenando) << titulo;
    EXPECT_GE(foto.epoca, 1u) << titulo;
    EXPECT_LT(foto.epoca, foto.limite) << titulo;
}

// El fichero guardado es la red que había en memoria y se abre igual.
void ComprobarGuardado(const ProgramaEntrenando& p, const std::string& ruta, const Foto& foto)
{
    EXPECT_EQ(LeerFichero(ruta), std::string(foto.bytes.begin(), foto.bytes.end()));
    ASSERT_TRUE(p.ventana.AbrirDocumento(ruta));
    CDocumentoEntrenable& abierto = p.ventana.MarcoActivo()->Documento();
    EXPECT_EQ(abierto.EpocaActual(), foto.epoca);
    EXPECT_EQ(Guardado(abierto), foto.bytes);
}

// Cada ejecución cerró su bloque del registro, y el registro acaba en uno.
void ComprobarRegistro(const ProgramaEntrenando& p, std::size_t ejecuciones)
{
    const std::string texto = LeerFichero(p.registro);
    std::size_t cierres = 0;
    for (std::size_t pos = texto.find(p.finBloque); pos != std::string::npos; pos = texto.find(p.finBloque, pos + 1))
        ++cierres;
    EXPECT_EQ(cierres, ejecuciones) << texto;
    ASSERT_GE(texto.size(), p.finBloque.size());
    EXPECT_EQ(texto.substr(texto.size() - p.finBloque.size()), p.finBloque);
}

std::vector<std::string> Titulos(const CVentanaPrincipal& ventana)
{
    std::vector<std::string> titulos;
    for (CMarcoHijo* marco : ventana.Marcos())
        titulos.push_back(marco->Documento().GetTitle());
    return titulos;
}

} // namespace

void ProbarCerrarTodasEntrenando(const ProgramaEntrenando& p, const std::string& ruta)
{
    const std::vector<std::string> titulos = Titulos(p.ventana);
    ASSERT_EQ(titulos.size(), 3u);
    EXPECT_EQ(HilosDeEntrenamiento(), 0u);
    EntrenarTodos(p);
    // Un trabajador por documento, más los ayudantes de cálculo que lleve cada uno.
    EXPECT_GE(HilosDeEntrenamiento(), 3u);

    // Cada respuesta fotografía el documento por el que se pregunta.
    const DescripcionCerrarTodas& dialogo = p.descripcion.dialogoCerrarTodas;
    std::map<std::string, Foto> fotos;
    auto responder = [&](int boton) {
        return [&, boton](QWidget* modal) {
            auto* forma = dynamic_cast<CFormaDialogo*>(modal);
            ASSERT_NE(forma, nullptr);
            const QString pregunta = static_cast<QLabel*>(forma->Control(dialogo.idPregunta))->text();
            for (CMarcoHijo* marco : p.ventana.Marcos()) {
                const std::string& titulo = marco->Documento().GetTitle();
                if (pregunta.toStdString() == FormatoC("¿ Guardar cambios en %s ?", titulo.c_str()))
                    fotos[titulo] = Fotografiar(marco->Documento());
            }
            static_cast<QPushButton*>(forma->Control(boton))->click();
        };
    };
    p.automata.Encolar(responder(IDOK));
    p.automata.Encolar(p.automata.ResponderFichero(ruta));
    p.automata.Encolar(responder(dialogo.idNo));
    p.automata.Encolar(responder(IDCANCEL));
    ASSERT_TRUE(p.ventana.EjecutarComando(p.descripcion.cerrarTodas.id));

    ASSERT_EQ(fotos.size(), 3u);
    for (const auto& [titulo, foto] : fotos)
        ComprobarParado(foto, titulo);
    // Sí y No cerraron su documento; Cancelar deja el suyo abierto y parado.
    ASSERT_EQ(Titulos(p.ventana), std::vector<std::string>{titulos[2]});
    CDocumentoEntrenable& queda = p.ventana.Marcos()[0]->Documento();
    EXPECT_FALSE(queda.TrabajadorActivo());
    EXPECT_EQ(Guardado(queda), fotos[titulos[2]].bytes);
    EXPECT_EQ(HilosDeEntrenamiento(), 0u);
    ComprobarRegistro(p, 3);
    ComprobarGuardado(p, ruta, fotos[titulos[0]]);
}

void ProbarSalirEntrenando(const ProgramaEntrenando& p, const std::string& ruta)
{
    const std::vector<std::string> titulos = Titulos(p.ventana);
    ASSERT_EQ(titulos.size(), 2u);
    CDocumentoEntrenable& primero = p.ventana.Marcos()[0]->Documento();
    EntrenarTodos(p);

    // Al preguntar por el segundo, el primero ya se guardó (guardar lo
    // detuvo) y sigue abierto: su foto es la red guardada.
    Foto guardada;
    p.automata.Encolar(p.automata.PulsarBotonMensaje("Sí"));
    p.automata.Encolar(p.automata.ResponderFichero(ruta));
    p.automata.Encolar([&](QWidget* modal) {
        guardada = Fotografiar(primero);
        p.automata.PulsarBotonMensaje("No")(modal);
    });
    ASSERT_TRUE(p.ventana.EjecutarComando(ID_SALIR));

    ASSERT_EQ(p.automata.mensajes.size(), 2u);
    for (std::size_t i = 0; i < titulos.size(); ++i)
        EXPECT_EQ(p.automata.mensajes[i].texto.toStdString(),
                  FormatoC("¿Desea guardar los cambios efectuados en %s?", titulos[i].c_str()));
    EXPECT_TRUE(p.ventana.Marcos().empty());
    EXPECT_FALSE(p.ventana.isVisible());
    ComprobarParado(guardada, titulos[0]);
    EXPECT_EQ(HilosDeEntrenamiento(), 0u);
    ComprobarRegistro(p, 2);
    ComprobarGuardado(p, ruta, guardada);
}

} // namespace redes
