// Una época del mapa, con su etiquetado y su verificación, no reserva
// memoria: todo se reserva al preparar la ejecución.

#include "ContadorReservas.h"
#include "DatosAlAzar.h"

#include "common/CConjuntoDatos.h"
#include "common/EquipoCalculo.h"
#include "nodra/EspacioMapa.h"
#include "nodra/Etiquetado.h"
#include "nodra/MapaKohonen.h"
#include "soporte/SecuenciaFija.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace redes::nodra {

TEST(ReservasNodra, LasEpocasNoReservan)
{
    constexpr std::uint32_t kFilas = 30, kColumnas = 30, kComponentes = 24, kMuestras = 40, kClases = 3;
    // 30 × 30 × 24 gives 21600, which must reach the threshold; if that rises above it, the test
    // stops compiling instead of quietly running with too little work to share among 2 or 3
    // threads.
    static_assert(std::uint64_t{kFilas} * kColumnas * kComponentes >= CEspacioMapa::kTrabajoParaRepartir);
    CSecuenciaFija azar(7);
    CConjuntoDatos datos(true);
    LlenarAlAzar(datos, kMuestras, kComponentes, kClases, azar);
    for (unsigned hilos : {1u, 2u, 3u}) {
        CMatrizReales pesos;
        pesos.Redimensionar(kFilas * kColumnas, kComponentes);
        for (std::uint32_t k = 0; k < pesos.m_nFilas; ++k)
            for (std::uint32_t j = 0; j < kComponentes; ++j)
                pesos.m_ppFilas[k][j] = azar.Siguiente() - 0.5;
        CEspacioMapa espacio({kFilas, kColumnas}, pesos, hilos);
        espacio.ReservarMuestras(kMuestras);
        std::vector<std::int32_t> etiquetas(pesos.m_nFilas);
        // Como el trabajador: aprender, etiquetar de las dos maneras y verificar.
        auto epoca = [&](std::uint32_t radio, std::uint32_t t) {
            AprenderEpoca(pesos, datos, radio, TasaAprendizaje(t, kMuestras), espacio);
            std::fill(etiquetas.begin(), etiquetas.end(), ETIQUETA_LIBRE);
            EtiquetarGlobal(espacio, etiquetas.data(), datos, kClases);
            // Cleared again so that the second labelling does not start from the marks of the
            // first; ContarAciertos then measures the second one only.
            std::fill(etiquetas.begin(), etiquetas.end(), ETIQUETA_LIBRE);
            EtiquetarPorNeuronas(espacio, etiquetas.data(), datos, kClases);
            return ContarAciertos(espacio, etiquetas.data(), datos, kClases);
        };
        // This first epoch stays outside the count, so anything reserved just once, on first use,
        // does not spoil the zero.
        epoca(5, 1);
        std::uint64_t reservas = 0;
        {
            CContarReservas contar;
            // Five epochs, with (radio, t) going through (4, 2), (3, 3), (2, 4), (1, 5) and (0,
            // 6). The condition holds radio at 0, because an unsigned 0 minus 1 would wrap to
            // 4294967295.
            for (std::uint32_t radio = 4, t = 2; t <= 6; ++t, radio = radio > 0 ? radio - 1 : 0)
                epoca(radio, t);
            // Copied while the counter lives and checked once it is gone, so whatever gtest
            // reserves stays out.
            reservas = contar.Contadas();
        }
        EXPECT_EQ(reservas, 0u) << hilos << " hilos";
    }
}

} // namespace redes::nodra
