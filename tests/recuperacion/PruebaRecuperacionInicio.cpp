// El diálogo de recuperación al arrancar, con copias de un documento
// ficticio que dejaron instancias muertas: recuperar, descartar, cancelar,
// lo que no se ofrece y el texto de cada copia.

#include "shell/RecuperacionInicio.h"
#include "soporte/InstanciaMuerta.h"
#include "soporte/Soporte.h"
#include "tests/shell/DocumentoFicticio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace redes {

namespace {

namespace fs = std::filesystem;

const std::string kExtension = "ficticio";

class RecuperacionInicio : public PruebaConInterfaz {
protected:
    // Copia muerta de un documento de la época dada; con ruta, como si se
    // hubiera guardado allí.
    void DejarCopia(const std::string& titulo, std::uint32_t epoca, const std::string& ruta = {})
    {
        DejarCopiaMuertaDe<DocumentoFicticio>(estado, kExtension, titulo, ruta, epoca, kReglasPelca, 100u);
    }

    std::vector<std::unique_ptr<CDocumentoEntrenable>> Arrancar(CCopiasRecuperacion& copias)
    {
        return OfrecerRecuperables(copias, copias.Recuperables(),
                                   [] { return std::make_unique<DocumentoFicticio>(kReglasPelca); });
    }

    std::size_t CopiasEnLaCarpeta() const
    {
        std::size_t copias = 0;
        for (const fs::directory_entry& entrada : fs::directory_iterator(estado))
            copias += entrada.path().extension() == "." + kExtension;
        return copias;
    }

    std::string estado = carpeta.Ruta("estado");
};

// Responde al diálogo eligiendo Descartar en las copias cuyo texto empieza
// por uno de los títulos dados (en las demás queda Recuperar) y pulsa OK.
InterfazGuionada::RespuestaDialogo DescartarLasDe(std::vector<std::string> titulos, std::vector<std::string>& textos)
{
    return [titulos = std::move(titulos), &textos](CDialogo& dialogo) {
        auto& recuperacion = static_cast<CRecuperacionDlg&>(dialogo);
        recuperacion.OnInitDialog();
        for (std::size_t i = 0; i < recuperacion.Copias(); ++i) {
            const std::string texto = recuperacion.m_controles[CRecuperacionDlg::IdTexto(i)].texto;
            textos.push_back(texto);
            for (const std::string& titulo : titulos) {
                if (texto.rfind(titulo + " ", 0) == 0) {
                    recuperacion.m_controles[CRecuperacionDlg::IdDescartar(i)].marca = 1;
                    recuperacion.OnComando(CRecuperacionDlg::IdDescartar(i));
                }
            }
        }
        return recuperacion.OnOK() ? IDOK : IDCANCEL;
    };
}

TEST_F(RecuperacionInicio, RecuperaLasElegidasYBorraLasDescartadas)
{
    DejarCopia("Ficticio 1", 7);
    DejarCopia("Ficticio 2", 3, carpeta.Ruta("guardado.ficticio"));
    DejarCopia("Ficticio 3", 9);
    CCopiasRecuperacion copias(estado, kExtension, std::chrono::seconds(60));
    std::vector<std::string> textos;
    interfaz.EncolarDialogo(DescartarLasDe({"Ficticio 1", "Ficticio 3"}, textos));
    const auto recuperados = Arrancar(copias);
    EXPECT_EQ(textos.size(), 3u);
    ASSERT_EQ(recuperados.size(), 1u);
    const CDocumentoEntrenable& documento = *recuperados.front();
    EXPECT_EQ(documento.GetPathName(), carpeta.Ruta("guardado.ficticio"));
    EXPECT_EQ(documento.EpocaActual(), 3u);
    EXPECT_TRUE(documento.IsModified());
    // Queda sólo la recuperada, ya como copia de esta instancia.
    EXPECT_EQ(CopiasEnLaCarpeta(), 1u);
    CCopiasRecuperacion siguiente(estado, kExtension, std::chrono::seconds(60));
    EXPECT_TRUE(siguiente.Recuperables().empty());
}

TEST_F(RecuperacionInicio, CancelarLasConservaParaElProximoArranque)
{
    DejarCopia("Ficticio 1", 4);
    {
        CCopiasRecuperacion copias(estado, kExtension, std::chrono::seconds(60));
        interfaz.EncolarDialogo(ResponderBoton(IDCANCEL));
        EXPECT_TRUE(Arrancar(copias).empty());
    }
    CCopiasRecuperacion despues(estado, kExtension, std::chrono::seconds(60));
    interfaz.EncolarDialogo(ResponderCampos({}));
    const auto recuperados = Arrancar(despues);
    ASSERT_EQ(recuperados.size(), 1u);
    EXPECT_EQ(recuperados.front()->GetTitle(), "Ficticio 1");
    EXPECT_EQ(recuperados.front()->EpocaActual(), 4u);
    EXPECT_EQ(interfaz.DialogosMostrados(), (std::vector<int>{IDD_RECUPERACION, IDD_RECUPERACION}));
}

// Sin copias que ofrecer no hay diálogo: la de una instancia viva y la que
// es más vieja que el fichero que el usuario guardó después.
TEST_F(RecuperacionInicio, NoOfreceLasDeUnaInstanciaVivaNiLasMasViejasQueLoGuardado)
{
    const std::string guardado = carpeta.Ruta("guardado.ficticio");
    DejarCopia("guardado.ficticio", 5, guardado);
    EscribirFichero(guardado, "guardado después de la copia");
    CCopiasRecuperacion viva(estado, kExtension, std::chrono::seconds(60));
    DocumentoFicticio suyo(kReglasPelca, 100);
    suyo.SetTitle("Ficticio 1");
    viva.Copiar(suyo, {0, 0, 0, 0, 100, 0, 0, 0}, 2, false);
    viva.EsperarEscrituras();

    CCopiasRecuperacion otra(estado, kExtension, std::chrono::seconds(60));
    EXPECT_TRUE(Arrancar(otra).empty());
    EXPECT_TRUE(interfaz.DialogosMostrados().empty());
    // La vieja se borró; la de la viva sigue.
    EXPECT_EQ(CopiasEnLaCarpeta(), 1u);
    EXPECT_EQ(LeerFichero(guardado), "guardado después de la copia");
}

// Más copias de las que caben en una pantalla: se ofrecen las que caben,
// el diálogo dice cuántas quedan y se ofrecen en el arranque siguiente.
TEST_F(RecuperacionInicio, OfreceUnaPantallaYDejaLasDemasParaElArranqueSiguiente)
{
    const std::size_t muertas = kCopiasOfrecidas + 3;
    for (std::size_t i = 0; i < muertas; ++i)
        DejarCopia("Ficticio " + std::to_string(i), static_cast<std::uint32_t>(i));
    std::vector<std::string> explicaciones;
    std::vector<std::string> textos;
    // Descarta todas las ofrecidas.
    const auto descartarTodas = [&](CDialogo& dialogo) {
        auto& recuperacion = static_cast<CRecuperacionDlg&>(dialogo);
        recuperacion.OnInitDialog();
        explicaciones.push_back(recuperacion.m_controles[IDC_RECUPERACION_EXPLICACION].texto);
        for (std::size_t i = 0; i < recuperacion.Copias(); ++i) {
            textos.push_back(recuperacion.m_controles[CRecuperacionDlg::IdTexto(i)].texto);
            recuperacion.m_controles[CRecuperacionDlg::IdDescartar(i)].marca = 1;
            recuperacion.OnComando(CRecuperacionDlg::IdDescartar(i));
        }
        return recuperacion.OnOK() ? IDOK : IDCANCEL;
    };
    {
        CCopiasRecuperacion copias(estado, kExtension, std::chrono::seconds(60));
        interfaz.EncolarDialogo(descartarTodas);
        EXPECT_TRUE(Arrancar(copias).empty());
    }
    ASSERT_EQ(textos.size(), kCopiasOfrecidas);
    EXPECT_EQ(CopiasEnLaCarpeta(), 3u);
    {
        CCopiasRecuperacion copias(estado, kExtension, std::chrono::seconds(60));
        interfaz.EncolarDialogo(descartarTodas);
        EXPECT_TRUE(Arrancar(copias).empty());
    }
    ASSERT_EQ(explicaciones.size(), 2u);
    EXPECT_NE(explicaciones[0].find(" Quedan otras 3 copias más antiguas, que se conservan y se ofrecerán en los "
                                    "próximos arranques."),
              std::string::npos)
        << explicaciones[0];
    EXPECT_EQ(explicaciones[1].find("Quedan"), std::string::npos) << explicaciones[1];
    // Entre los dos arranques, cada copia una vez.
    ASSERT_EQ(textos.size(), muertas);
    std::sort(textos.begin(), textos.end());
    EXPECT_EQ(std::unique(textos.begin(), textos.end()), textos.end());
    EXPECT_EQ(CopiasEnLaCarpeta(), 0u);
}

TEST(TextoCopia, TituloEpocaYHoraLocal)
{
    ::setenv("TZ", "Europe/Madrid", 1);
    ::tzset();
    CopiaRecuperable copia;
    copia.titulo = "iris.vetra";
    copia.epoca = 37;
    copia.hora = 1781604336; // 2026-06-16 10:05:36 UTC, verano en Madrid
    EXPECT_EQ(TextoCopia(copia), "iris.vetra — época 37 — 16/06/2026 12:05:36");
    ::unsetenv("TZ");
    ::tzset();
}

} // namespace

} // namespace redes
