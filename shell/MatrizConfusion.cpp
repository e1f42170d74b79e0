/*
 * Counts samples by desired and obtained class and derives hit and error rates from the counts.
 * The counts sit in one flat vector, row after row, and an empty vector is the sign that there is
 * no table. Anotar fills it and keeps the running total, while the sums and fractions are worked
 * out again on each call. Without a table, annotating is ignored but reading a count throws.
 */
#include "MatrizConfusion.h"

#include "common/CConjuntoDatos.h"
#include "common/IndiceDelMayor.h"

#include <algorithm>
#include <stdexcept>

namespace redes {

CMatrizConfusion::CMatrizConfusion(std::uint32_t clases, bool conSinEtiqueta)
    : m_clases(clases), m_conSinEtiqueta(conSinEtiqueta)
{
    // Outside 2 to kMaximoClases the vector stays empty, which is what TieneTabla tests.
    if (clases >= 2 && clases <= kMaximoClases)
        m_cuentas.assign(static_cast<std::size_t>(clases) * Columnas(), 0);
}

std::string CMatrizConfusion::MotivoSinTabla() const
{
    if (TieneTabla())
        return {};
    if (m_clases < 2)
        return "No hay clases que confundir: con menos de dos salidas deseadas todas las muestras son de la "
               "misma clase.";
    return "La matriz de confusión no se muestra: hay " + std::to_string(m_clases) + " clases y el máximo es " +
           std::to_string(kMaximoClases) + ".";
}

void CMatrizConfusion::Anotar(std::uint32_t deseada, std::uint32_t obtenida)
{
    if (!TieneTabla())
        return;
    if (deseada >= m_clases || obtenida >= Columnas())
        throw std::out_of_range("clase fuera de la matriz de confusión");
    // With 3 classes and the unlabelled column there are 4 columns, so row 1, column 3 is position
    // 1 * 4 + 3 = 7, the last of its row.
    ++m_cuentas[static_cast<std::size_t>(deseada) * Columnas() + obtenida];
    ++m_total;
}

std::uint64_t CMatrizConfusion::Cuenta(std::uint32_t deseada, std::uint32_t obtenida) const
{
    // The table is tested too because m_clases keeps its value without one: with 1 class, indices
    // 0 and 0 pass the range checks but the vector is empty.
    if (deseada >= m_clases || obtenida >= Columnas() || !TieneTabla())
        throw std::out_of_range("clase fuera de la matriz de confusión");
    return m_cuentas[static_cast<std::size_t>(deseada) * Columnas() + obtenida];
}

std::uint64_t CMatrizConfusion::Aciertos() const
{
    std::uint64_t aciertos = 0;
    // Cuenta would throw without a table; the guard makes the answer 0 instead.
    if (TieneTabla())
        for (std::uint32_t c = 0; c < m_clases; ++c)
            aciertos += Cuenta(c, c);
    return aciertos;
}

std::uint64_t CMatrizConfusion::SumaFila(std::uint32_t deseada) const
{
    std::uint64_t suma = 0;
    // Goes over the unlabelled column as well, so those samples lower the recall: 8 hits, 1
    // confusion and 1 unlabelled give 8 / 10 = 0.8.
    for (std::uint32_t c = 0; c < Columnas(); ++c)
        suma += Cuenta(deseada, c);
    return suma;
}

std::uint64_t CMatrizConfusion::SumaColumna(std::uint32_t obtenida) const
{
    if (obtenida >= m_clases)
        throw std::out_of_range("clase fuera de la matriz de confusión");
    std::uint64_t suma = 0;
    for (std::uint32_t f = 0; f < m_clases; ++f)
        suma += Cuenta(f, obtenida);
    return suma;
}

std::uint64_t CMatrizConfusion::MayorCuenta() const
{
    return m_cuentas.empty() ? 0 : *std::max_element(m_cuentas.begin(), m_cuentas.end());
}

namespace {

std::optional<double> Fraccion(std::uint64_t parte, std::uint64_t todo)
{
    if (todo == 0)
        return std::nullopt;
    return static_cast<double>(parte) / static_cast<double>(todo);
}

} // namespace

std::optional<double> CMatrizConfusion::Exhaustividad(std::uint32_t clase) const
{
    return Fraccion(Cuenta(clase, clase), SumaFila(clase));
}

std::optional<double> CMatrizConfusion::Precision(std::uint32_t clase) const
{
    return Fraccion(Cuenta(clase, clase), SumaColumna(clase));
}

std::optional<double> CMatrizConfusion::TasaAciertos() const
{
    return Fraccion(Aciertos(), m_total);
}

CMatrizConfusion MatrizPorMayorSalida(const CConjuntoDatos& datos, const std::uint32_t* predichas)
{
    CMatrizConfusion matriz(datos.m_nSalidas, false);
    if (matriz.TieneTabla())
        for (std::uint32_t s = 0; s < datos.m_nMuestras; ++s)
            matriz.Anotar(IndiceDelMayor(datos.m_Salidas.m_ppFilas[s], datos.m_nSalidas), predichas[s]);
    return matriz;
}

} // namespace redes
