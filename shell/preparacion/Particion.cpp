/*
 * Splits sample indices in two: Partir groups them by class, cuts each group by the requested
 * fraction and joins the pieces, shuffling only when a seed is given. A single generator serves
 * every shuffle of a call, so the order of the shuffles is part of the result.
 */
#include "Particion.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace redes {

namespace {

void BarajarCon(std::vector<std::size_t>& indices, std::mt19937& generador)
{
    for (std::size_t i = indices.size(); i > 1; --i) {
        const std::uint64_t n = i; // se elige entre las posiciones 0 … i−1
        // Redrawing values at or above the largest multiple of n avoids modulo bias. With n = 3
        // the limit is 4294967295, so one value is redrawn; with n = 4 it is 2^32 itself, which
        // needs 64 bits, and none is.
        const std::uint64_t limite = (std::uint64_t{1} << 32) / n * n;
        std::uint64_t r = 0;
        do
            r = generador();
        while (r >= limite);
        std::swap(indices[i - 1], indices[static_cast<std::size_t>(r % n)]);
    }
}

} // namespace

void Barajar(std::vector<std::size_t>& indices, std::uint32_t semilla)
{
    std::mt19937 generador(semilla);
    BarajarCon(indices, generador);
}

Particion Partir(std::size_t muestras, const std::vector<std::size_t>& claseDe, std::size_t clases, double fraccion,
                 std::optional<std::uint32_t> semilla)
{
    std::vector<std::vector<std::size_t>> grupos(claseDe.empty() ? 1 : clases);
    for (std::size_t s = 0; s < muestras; ++s)
        grupos[claseDe.empty() ? 0 : claseDe[s]].push_back(s);
    std::mt19937 generador(semilla.value_or(0));
    Particion particion;
    for (std::vector<std::size_t>& grupo : grupos) {
        const std::size_t n = grupo.size();
        std::size_t enVerificacion = static_cast<std::size_t>(std::floor(static_cast<double>(n) * fraccion + 0.5));
        // With n = 1 and a fraction of 0.5 the rounding gives 1 and the cap lowers it to 0. Empty
        // groups are tested first because n - 1 would wrap around.
        enVerificacion = n == 0 ? 0 : std::min(enVerificacion, n - 1);
        if (semilla) {
            BarajarCon(grupo, generador);
            particion.verificacion.insert(particion.verificacion.end(), grupo.begin(),
                                          grupo.begin() + static_cast<std::ptrdiff_t>(enVerificacion));
            particion.entrenamiento.insert(particion.entrenamiento.end(),
                                           grupo.begin() + static_cast<std::ptrdiff_t>(enVerificacion), grupo.end());
        } else {
            const auto corte = grupo.end() - static_cast<std::ptrdiff_t>(enVerificacion);
            particion.entrenamiento.insert(particion.entrenamiento.end(), grupo.begin(), corte);
            particion.verificacion.insert(particion.verificacion.end(), corte, grupo.end());
        }
    }
    if (semilla) {
        BarajarCon(particion.entrenamiento, generador);
        BarajarCon(particion.verificacion, generador);
    } else {
        // The pieces were appended class by class; sorting the indices restores file order across
        // classes.
        std::sort(particion.entrenamiento.begin(), particion.entrenamiento.end());
        std::sort(particion.verificacion.begin(), particion.verificacion.end());
    }
    return particion;
}

} // namespace redes
