// Dos «entrenar» a la vez sobre el mismo documento, con los tres programas
// reales: el segundo se rechaza con un mensaje que nombra el documento, sale
// con 1 y no escribe nada, lo nombre como lo nombre (otra forma de la ruta,
// un enlace, el destino de --salida). El primero sigue y guarda; al acabar
// no queda nada suyo en la carpeta.

#include "ProgramasIris.h"

#include "plataforma/CerrojoEntrenamiento.h"
#include "soporte/ProcesoLotes.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>

namespace redes {

namespace {

class CerrojoEntrenamiento : public ::testing::Test {
protected:
    // Carpeta de trabajo del programa con la red «red» creada sobre un iris
    // largo: la primera ejecución no acaba sola mientras dura la prueba.
    std::filesystem::path Trabajo(const ProgramaIris& programa)
    {
        const auto trabajo = carpeta.Base() / programa.nombre;
        std::filesystem::create_directory(trabajo);
        EscribirFichero((trabajo / "iris.txt").string(), IrisLargo());
        std::vector<std::string> crear{"crear", "--salida", "red"};
        crear.insert(crear.end(), programa.crear.begin(), programa.crear.end());
        EXPECT_EQ(EjecutarProceso(programa.ruta, crear, {trabajo}).estado, 0);
        return trabajo;
    }

    // Lo que hay en la carpeta, ocultos incluidos.
    static std::set<std::string> Ficheros(const std::filesystem::path& trabajo)
    {
        std::set<std::string> nombres;
        for (const auto& entrada : std::filesystem::directory_iterator(trabajo))
            nombres.insert(entrada.path().filename().string());
        return nombres;
    }

    static std::string Mensaje(const ProgramaIris& programa, const std::string& documento)
    {
        return programa.nombre + ": " + MensajeDocumentoOcupado(documento) + "\n";
    }

    CarpetaTemporal carpeta;
};

// La prueba toma el cerrojo de «red» como lo toma un programa: cualquier
// forma de entrenar ese fichero se rechaza; soltado, se entrena.
TEST_F(CerrojoEntrenamiento, DocumentoTomadoSeRechazaLoNombreComoLoNombre)
{
    for (const ProgramaIris& programa : ProgramasIris()) {
        SCOPED_TRACE(programa.nombre);
        const auto trabajo = Trabajo(programa);
        std::filesystem::copy_file(trabajo / "red", trabajo / "otra");
        std::filesystem::create_symlink("red", trabajo / "enlace");
        const std::string red = LeerFichero((trabajo / "red").string());
        const std::set<std::string> antes = Ficheros(trabajo);

        CCerrojoEntrenamiento otro;
        ASSERT_EQ(otro.Tomar((trabajo / "red").string()), CCerrojoEntrenamiento::Toma::Tomado);
        const std::string absoluta = (trabajo / "red").string();
        const std::vector<std::vector<std::string>> ordenes{
            {"entrenar", "red"},
            {"entrenar", "./red"},
            {"entrenar", absoluta},
            {"entrenar", "enlace"},
            {"entrenar", "otra", "--salida", "red"},
            {"entrenar", "otra", "--salida", "../" + programa.nombre + "/red"},
        };
        for (const std::vector<std::string>& orden : ordenes) {
            const std::string destino = orden.size() > 2 ? orden[3] : orden[1];
            const ResultadoProceso r = EjecutarProceso(programa.ruta, orden, {trabajo});
            EXPECT_EQ(r.estado, 1) << destino << "\n" << r.errores;
            EXPECT_EQ(r.errores, Mensaje(programa, destino));
            EXPECT_TRUE(LeerFichero((trabajo / "red").string()) == red) << destino;
            // Ni el registro de entrenamiento se creó.
            EXPECT_EQ(Ficheros(trabajo).size(), antes.size() + 1) << destino; // más el cerrojo de la prueba
        }

        otro.Soltar();
        EXPECT_EQ(Ficheros(trabajo), antes);
        const ResultadoProceso suelto =
            EjecutarProceso(programa.ruta, {"entrenar", "enlace", "--detener-tras", "1"}, {trabajo});
        EXPECT_EQ(suelto.estado, 0) << suelto.errores;
        EXPECT_TRUE(LeerFichero((trabajo / "red").string()) != red);
        EXPECT_EQ(Ficheros(trabajo).count(".red.cerrojo"), 0u);
    }
}

// Un «entrenar» de verdad, parado con SIGSTOP tras su primera época para que
// siga teniendo el documento: el segundo se rechaza; el primero, al
// reanudarlo con SIGTERM, acaba su época y guarda.
TEST_F(CerrojoEntrenamiento, SegundoEntrenarMientrasElPrimeroEntrena)
{
    for (const ProgramaIris& programa : ProgramasIris()) {
        SCOPED_TRACE(programa.nombre);
        const auto trabajo = Trabajo(programa);
        const std::string red = LeerFichero((trabajo / "red").string());

        CProcesoLotes primero(programa.ruta, {"entrenar", "red"}, {trabajo});
        ASSERT_TRUE(primero.EsperarEnErrores("época 1/"));
        ASSERT_EQ(::kill(primero.Pid(), SIGSTOP), 0);

        const ResultadoProceso segundo = EjecutarProceso(programa.ruta, {"entrenar", "red"}, {trabajo});
        EXPECT_EQ(segundo.estado, 1) << segundo.errores;
        EXPECT_EQ(segundo.errores, Mensaje(programa, "red"));
        EXPECT_TRUE(LeerFichero((trabajo / "red").string()) == red);

        ::kill(primero.Pid(), SIGTERM);
        ::kill(primero.Pid(), SIGCONT);
        const ResultadoProceso r = primero.Esperar();
        EXPECT_TRUE(r.terminado);
        EXPECT_EQ(r.estado, 143) << r.errores;
        EXPECT_TRUE(LeerFichero((trabajo / "red").string()) != red);
        EXPECT_EQ(Ficheros(trabajo).count(".red.cerrojo"), 0u);
    }
}

} // namespace

} // namespace redes
