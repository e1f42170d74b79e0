// Publicar una época, como el trabajador tras cada una, no reserva memoria:
// las etiquetas y los textos reutilizan el sitio de la publicación anterior.

#include "ContadorReservas.h"

#include "shell/PublicacionEjecucion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace redes {

TEST(ReservasPublicacion, PublicarUnaEpocaNoReserva)
{
    CPublicacionEjecucion publicacion;
    std::vector<std::int32_t> etiquetas(40000, -2);
    const std::string fichero = "un fichero de etiquetas con un nombre largo.txt";
    const auto publicar = [&](std::uint32_t epoca, const std::string& estado) {
        publicacion.Publicar([&](InstantaneaEjecucion& instantanea) {
            instantanea.epoca = epoca;
            instantanea.longitudHistorial = epoca;
            instantanea.estado = estado;
            instantanea.cifras.radio = epoca;
            instantanea.etiquetas.assign(etiquetas.begin(), etiquetas.end());
            instantanea.ficheroEtiquetas = fichero;
        });
    };
    // Built before the count starts: publicar takes a std::string, so a literal passed inside the
    // counted stretch would create a temporary of 42 characters, normally a reservation in itself.
    const std::string entrenando = "Entrenando... con un texto de estado largo";
    const std::string detenido = "Entrenamiento Detenido";
    // The longer text goes first, so its room already exists when it alternates with the
    // 22-character one; starting with the short one could make epoch 2 reserve.
    publicar(1, entrenando);
    std::uint64_t reservas = 0;
    {
        CContarReservas contar;
        for (std::uint32_t epoca = 2; epoca <= 10; ++epoca) {
            // One label changes per epoch (epoch 4 writes 4 % 3 = 1), but there are still 40000,
            // so assign needs no more room.
            etiquetas[epoca] = static_cast<std::int32_t>(epoca % 3);
            publicar(epoca, epoca % 2 == 0 ? entrenando : detenido);
        }
        reservas = contar.Contadas();
    }
    EXPECT_EQ(reservas, 0u);
    // Confirms that the last publication arrived, so the zero does not come from publishing
    // nothing.
    EXPECT_EQ(publicacion.Epoca(), 10u);
}

} // namespace redes
