// El generador de datos de las medidas: mismos bytes en cada ejecución, y
// cada fichero se lee con el lector real, igual en sus dos formas.

#include "common/CConjuntoDatos.h"
#include "soporte/Soporte.h"
#include "soporte/MismosBits.h"

#include <cstdlib>
#include <cstring>

namespace redes {

namespace {

struct FicheroGenerado {
    const char* nombre;
    std::uint32_t entradas;
};

const FicheroGenerado kFicheros[] = {
    {"digitos-entrenamiento", 64},   {"digitos-verificacion", 64}, {"sintetico-entrenamiento", 100},
    {"sintetico-verificacion", 100}, {"mapa-sintetico", 100},
};

// Escala pequeña: la prueba dura lo que tarda python en arrancar.
void Generar(const std::string& carpeta)
{
    const std::string orden =
        std::string("\"") + PYTHON3 + "\" \"" + GENERADOR_DATOS + "\" \"" + carpeta + "\" --escala 0.01";
    ASSERT_EQ(std::system(orden.c_str()), 0) << orden;
}

// Cada fila de salidas marca una clase: un 1 y nueve ceros.
bool SalidasDeUnaClase(const CMatrizReales& salidas)
{
    for (std::uint32_t f = 0; f < salidas.m_nFilas; ++f) {
        int unos = 0;
        for (std::uint32_t k = 0; k < salidas.m_nColumnas; ++k) {
            const double v = salidas.m_ppFilas[f][k];
            if (v != 0.0 && v != 1.0)
                return false;
            unos += v == 1.0;
        }
        if (unos != 1)
            return false;
    }
    return true;
}

class PruebaGeneradorDatos : public PruebaConInterfaz {};

TEST_F(PruebaGeneradorDatos, DosEjecucionesDanLosMismosBytes)
{
    Generar(carpeta.Ruta("a"));
    Generar(carpeta.Ruta("b"));
    for (const FicheroGenerado& f : kFicheros)
        for (const char* forma : {".txt", ".bin"}) {
            const std::string nombre = std::string(f.nombre) + forma;
            const std::string primero = LeerFichero(carpeta.Ruta("a/" + nombre));
            EXPECT_FALSE(primero.empty()) << nombre;
            EXPECT_EQ(primero, LeerFichero(carpeta.Ruta("b/" + nombre))) << nombre;
        }
}

TEST_F(PruebaGeneradorDatos, CadaFicheroSeLeeIgualEnSusDosFormasYEnLasDosVariantes)
{
    Generar(carpeta.Base().string());
    for (const FicheroGenerado& f : kFicheros) {
        SCOPED_TRACE(f.nombre);
        const std::string base = carpeta.Ruta(f.nombre);
        CConjuntoDatos ascii(true, CConjuntoDatos::Variante::Supervisada);
        CConjuntoDatos binario(true, CConjuntoDatos::Variante::Supervisada);
        CConjuntoDatos mapa(true); // nodra, con etiquetado o verificación
        ASSERT_TRUE(ascii.Leer(base + ".txt").valido);
        ASSERT_TRUE(binario.Leer(base + ".bin").valido);
        ASSERT_TRUE(mapa.Leer(base + ".txt").valido);
        EXPECT_EQ(ascii.m_nEntradas, f.entradas);
        EXPECT_EQ(ascii.m_nSalidas, 10u);
        EXPECT_GE(ascii.m_nMuestras, 10u);
        EXPECT_TRUE(MismosBits(ascii.m_Entradas, binario.m_Entradas));
        EXPECT_TRUE(MismosBits(ascii.m_Salidas, binario.m_Salidas));
        EXPECT_TRUE(MismosBits(ascii.m_Entradas, mapa.m_Entradas));
        EXPECT_TRUE(SalidasDeUnaClase(ascii.m_Salidas));
    }
    EXPECT_TRUE(interfaz.Mensajes().empty());
}

} // namespace

} // namespace redes
