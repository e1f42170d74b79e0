// "--help" o "--ayuda" tras una orden de los tres programas reales: el uso de
// esa orden, sólo de ella, con estado 0, tenga lo que tenga alrededor.

#include "soporte/ProcesoLotes.h"

#include <gtest/gtest.h>

namespace redes {

namespace {

TEST(AyudaOrdenes, CadaOrdenMuestraSuUso)
{
    struct Programa {
        const char* ruta;
        std::string nombre;
        std::vector<std::string> ordenes;
    };
    const Programa programas[] = {
        {PROGRAMA_NODRA, "nodra", {"crear", "entrenar", "etiquetar", "verificar", "filtrar", "pesos", "historial", "resumen"}},
        {PROGRAMA_VETRA, "vetra", {"crear", "entrenar", "verificar", "capa-oculta", "pesos", "historial", "resumen"}},
        {PROGRAMA_PELCA, "pelca", {"crear", "entrenar", "verificar", "pesos", "historial", "resumen"}},
    };
    for (const Programa& programa : programas) {
        const std::string completo = EjecutarProceso(programa.ruta, {"--help"}).salida;
        for (const std::string& orden : programa.ordenes) {
            const ResultadoProceso ayuda = EjecutarProceso(programa.ruta, {orden, "--help"});
            EXPECT_EQ(ayuda.estado, 0) << programa.nombre << " " << orden << "\n" << ayuda.errores;
            EXPECT_EQ(ayuda.errores, "") << programa.nombre << " " << orden;
            EXPECT_EQ(ayuda.salida.rfind("Uso: " + programa.nombre + " --lote ", 0), 0u) << ayuda.salida;
            for (const std::string& otra : programa.ordenes)
                EXPECT_EQ(ayuda.salida.find("\n  " + otra + " ") != std::string::npos, otra == orden)
                    << programa.nombre << " " << orden << ": " << otra << "\n" << ayuda.salida;
            // Cada línea es del uso completo.
            for (std::size_t inicio = 0, fin; inicio < ayuda.salida.size(); inicio = fin + 1) {
                fin = ayuda.salida.find('\n', inicio);
                EXPECT_NE(completo.find(ayuda.salida.substr(inicio, fin - inicio + 1)), std::string::npos)
                    << programa.nombre << " " << orden;
            }
            // Con argumentos y opciones alrededor, y en castellano, lo mismo.
            const ResultadoProceso conArgumentos =
                EjecutarProceso(programa.ruta, {orden, "a", "--salida", "b", "--ayuda", "--desconocida"});
            EXPECT_EQ(conArgumentos.estado, 0) << programa.nombre << " " << orden;
            EXPECT_EQ(conArgumentos.salida, ayuda.salida) << programa.nombre << " " << orden;
        }
    }
}

} // namespace

} // namespace redes
