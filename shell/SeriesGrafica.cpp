/*
 * Reduces a history curve to the points a chart of a given width needs, and finds its extreme
 * values. The epoch range becomes a range of indices, each drawable value is assigned to a pixel
 * column, and each column keeps at most its first, lowest, highest and last entries. A value that
 * can't be drawn ends the current stretch, so the line breaks there. The extremes use the same
 * filter and factor, so they match the drawn values.
 */
#include "SeriesGrafica.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace redes {

namespace {

// Zero-based positions, both included.
struct Indices {
    std::uint32_t primero = 0;
    std::uint32_t ultimo = 0;
};

// Las entradas del historial cuyas épocas caen en el rango, ensanchadas en
// `vecinas` a cada lado; nada si no hay ninguna.
std::optional<Indices> IndicesDelRango(std::uint32_t longitud, const RangoEje& epocas, double vecinas)
{
    if (longitud == 0)
        return std::nullopt;
    // For a range of 3.4 to 7.8 with one neighbour and 100 entries, the epochs are 4 - 1 = 3 to 7
    // + 1 = 8, that is, indices 2 to 7.
    const double primera = std::max(1.0, std::ceil(epocas.minimo) - vecinas);
    const double ultima = std::min(static_cast<double>(longitud), std::floor(epocas.maximo) + vecinas);
    // Tested before the conversion to unsigned: with 5 entries and a range of 8 to 9, one
    // neighbour gives 7 to 5 and there is nothing to draw.
    if (!(primera <= ultima))
        return std::nullopt;
    return Indices{static_cast<std::uint32_t>(primera) - 1, static_cast<std::uint32_t>(ultima) - 1};
}

// Un tramo en construcción, columna a columna.
class ReduccionTramo {
public:
    explicit ReduccionTramo(SerieGrafica& serie) : m_serie(serie) {}

    // Entries must come in epoch order, since only the current column is held and a change of
    // column closes it for good.
    void Anadir(std::uint32_t indice, double valor, std::int64_t columna)
    {
        const Punto punto{indice, valor};
        if (m_abierto && columna == m_columna) {
            // Strict comparisons keep the earliest epoch among equal values.
            if (valor < m_minimo.valor)
                m_minimo = punto;
            if (valor > m_maximo.valor)
                m_maximo = punto;
            m_ultimo = punto;
            return;
        }
        if (m_abierto) {
            CerrarColumna();
            m_variasColumnas = true;
        }
        m_abierto = true;
        m_columna = columna;
        m_primero = m_minimo = m_maximo = m_ultimo = punto;
    }

    void Cerrar()
    {
        if (!m_abierto)
            return;
        CerrarColumna();
        // A stretch that never left one column goes to the loose points; one that spans several
        // becomes a line.
        if (m_variasColumnas)
            m_serie.tramos.push_back(std::move(m_puntos));
        else
            m_serie.sueltos.insert(m_serie.sueltos.end(), m_puntos.begin(), m_puntos.end());
        // The vector may have been moved from, so it is given a known empty state before the next
        // stretch.
        m_puntos = {};
        m_abierto = false;
        m_variasColumnas = false;
    }

private:
    struct Punto {
        std::uint32_t indice;
        double valor;
    };

    // Los cuatro puntos de la columna en orden de épocas, sin repetir ninguno.
    void CerrarColumna()
    {
        // The same entry can play several roles: a column with a single entry holds four copies of
        // it, and sorting by index puts them together so that unique leaves one.
        std::array<Punto, 4> puntos{m_primero, m_minimo, m_maximo, m_ultimo};
        std::sort(puntos.begin(), puntos.end(), [](const Punto& a, const Punto& b) { return a.indice < b.indice; });
        const auto fin = std::unique(puntos.begin(), puntos.end(),
                                     [](const Punto& a, const Punto& b) { return a.indice == b.indice; });
        for (auto it = puntos.begin(); it != fin; ++it)
            m_puntos.push_back({static_cast<double>(it->indice) + 1.0, it->valor});
    }

    SerieGrafica& m_serie;
    std::vector<PuntoSerie> m_puntos;
    bool m_abierto = false;
    bool m_variasColumnas = false;
    std::int64_t m_columna = 0;
    Punto m_primero{}, m_minimo{}, m_maximo{}, m_ultimo{};
};

} // namespace

bool Dibujable(double valor, EscalaEje escala)
{
    // Zero and negative values have no logarithm, so any scale other than the linear one leaves
    // them out.
    return std::isfinite(valor) && (escala == EscalaEje::Lineal || valor > 0);
}

SerieGrafica SerieDelHistorial(const HistorialGraficas& historial, CurvaHistorial curva, const RangoEje& epocas,
                               EscalaEje escala, std::uint32_t columnas)
{
    SerieGrafica serie;
    const double* valores = historial.Valores(curva);
    const std::optional<Indices> indices = IndicesDelRango(historial.longitud, epocas, 1.0);
    if (valores == nullptr || !indices)
        return serie;
    const double factor = historial.Factor(curva);
    // At least one column and a width above zero keep the division and the clamp below valid.
    const double n = std::max<std::uint32_t>(columnas, 1);
    const double ancho = epocas.Ancho() > 0 ? epocas.Ancho() : 1.0;
    // Las épocas de fuera del rango (las vecinas) tienen columna propia, −1 o n.
    const auto columna = [&](std::uint32_t indice) {
        // With a range of 1 to 101 and 50 columns, index 3 is epoch 4: 3 / 100 * 50 = 1.5, column
        // 1.
        const double c = std::floor((static_cast<double>(indice) + 1.0 - epocas.minimo) / ancho * n);
        return static_cast<std::int64_t>(std::clamp(c, -1.0, n));
    };
    ReduccionTramo tramo(serie);
    for (std::uint32_t i = indices->primero;; ++i) {
        const double valor = valores[i] * factor;
        if (Dibujable(valor, escala))
            tramo.Anadir(i, valor, columna(i));
        else
            tramo.Cerrar();
        if (i == indices->ultimo)
            break;
    }
    // Without this last close, a stretch that reaches the final entry would be lost.
    tramo.Cerrar();
    return serie;
}

std::optional<RangoEje> ExtremosDelHistorial(const HistorialGraficas& historial, CurvaHistorial curva,
                                             const RangoEje& epocas, EscalaEje escala)
{
    const double* valores = historial.Valores(curva);
    // No neighbours here: an entry outside the visible range must not stretch the extremes.
    const std::optional<Indices> indices = IndicesDelRango(historial.longitud, epocas, 0.0);
    if (valores == nullptr || !indices)
        return std::nullopt;
    const double factor = historial.Factor(curva);
    std::optional<RangoEje> extremos;
    for (std::uint32_t i = indices->primero;; ++i) {
        const double valor = valores[i] * factor;
        if (Dibujable(valor, escala)) {
            // The first drawable value sets both ends, so the result stays empty if there is none.
            if (!extremos)
                extremos = RangoEje{valor, valor};
            extremos->minimo = std::min(extremos->minimo, valor);
            extremos->maximo = std::max(extremos->maximo, valor);
        }
        if (i == indices->ultimo)
            break;
    }
    return extremos;
}

} // namespace redes
