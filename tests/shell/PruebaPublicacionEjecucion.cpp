// La instantánea de una ejecución: quien lee mientras el trabajador publica
// ve siempre una instantánea entera, de una sola época.

#include "shell/PublicacionEjecucion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

namespace redes {

namespace {

// A worker thread publishes 2000 epochs in order while the test thread keeps reading snapshots.
// Each published field is computed from the epoch number, so the reader can recompute it from the
// epoch it got and count a mix of two epochs as a mismatch. The reader may skip epochs or see one
// repeatedly, and stops after reading the last.
constexpr std::uint32_t kEpocas = 2000;
constexpr std::size_t kNeuronas = 64;

// Todo lo que el trabajador publica tras la época k sale de k; el texto
// cambia de longitud de una época a otra.
void PublicarEpoca(CPublicacionEjecucion& publicacion, std::uint32_t k)
{
    publicacion.Publicar([k](InstantaneaEjecucion& instantanea) {
        instantanea.epoca = k;
        instantanea.longitudHistorial = k;
        instantanea.finalizado = k == kEpocas;
        // The length cycles from 0 to 39: epoch 39 gives 39 characters, epoch 40 none.
        instantanea.estado = std::string(k % 40, 'e');
        instantanea.cifras.radio = k;
        instantanea.cifras.aciertos = k / 2.0;
        // Overwrites only existing elements, so the size set by the first publication must carry
        // over between calls.
        std::fill(instantanea.etiquetas.begin(), instantanea.etiquetas.end(), static_cast<std::int32_t>(k));
        instantanea.ficheroEtiquetas = std::to_string(k);
    });
}

} // namespace

TEST(PublicacionEjecucion, QuienLeeVeUnaSolaEpocaEntera)
{
    CPublicacionEjecucion publicacion;
    // Must precede the worker, whose fills never resize the labels.
    publicacion.Publicar([](InstantaneaEjecucion& instantanea) { instantanea.etiquetas.assign(kNeuronas, 0); });
    std::thread trabajador([&publicacion] {
        for (std::uint32_t k = 1; k <= kEpocas; ++k)
            PublicarEpoca(publicacion, k);
    });
    std::uint32_t anterior = 0;
    std::uint32_t incoherentes = 0;
    while (anterior < kEpocas) {
        const InstantaneaEjecucion leida = publicacion.Leer();
        const std::uint32_t k = leida.epoca;
        const bool entera =
            leida.longitudHistorial == k && leida.finalizado == (k == kEpocas) &&
            leida.estado == std::string(k % 40, 'e') && leida.cifras.radio == k && leida.cifras.aciertos == k / 2.0 &&
            leida.etiquetas.size() == kNeuronas &&
            std::all_of(leida.etiquetas.begin(), leida.etiquetas.end(),
                        [k](std::int32_t etiqueta) { return etiqueta == static_cast<std::int32_t>(k); }) &&
            leida.ficheroEtiquetas == (k == 0 ? "" : std::to_string(k));
        if (!entera)
            ++incoherentes;
        // Non-fatal on purpose: returning before the join would destroy a joinable thread and
        // terminate the process.
        EXPECT_GE(k, anterior) << "la época publicada no vuelve atrás";
        // The worker may have published again since the read, so equality can't be required.
        EXPECT_GE(publicacion.Epoca(), k);
        anterior = k;
    }
    trabajador.join();
    EXPECT_EQ(incoherentes, 0u);
    EXPECT_TRUE(publicacion.Finalizado());
    EXPECT_EQ(publicacion.LongitudHistorial(), kEpocas);
    EXPECT_EQ(publicacion.Estado(), std::string(kEpocas % 40, 'e'));
}

} // namespace redes
