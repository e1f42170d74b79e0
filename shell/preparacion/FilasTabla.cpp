/*
 * Keeps cells and rows as end offsets: a cell starts where the previous one ends in the text, and
 * a row where the previous one ends in the cell list. Cells are appended first and AcabarFila then
 * closes the row.
 */
#include "FilasTabla.h"

namespace redes {

std::vector<std::string> FilasTabla::Fila::Copia() const
{
    std::vector<std::string> celdas;
    celdas.reserve(m_celdas);
    for (std::size_t j = 0; j < m_celdas; ++j)
        celdas.emplace_back((*this)[j]);
    return celdas;
}

FilasTabla::Fila FilasTabla::operator[](std::size_t i) const
{
    // Removed rows stay stored and are only skipped: after one removal, index 0 is stored row 1,
    // whose first cell follows the last of row 0.
    const std::size_t fila = i + m_quitadas;
    const std::size_t primera = fila == 0 ? 0 : static_cast<std::size_t>(m_finFila[fila - 1]);
    return Fila(this, primera, static_cast<std::size_t>(m_finFila[fila]) - primera);
}

void FilasTabla::AnadirCelda(std::string_view texto)
{
    m_texto.append(texto);
    m_finCelda.push_back(m_texto.size());
}

std::string_view FilasTabla::TextoEnCurso() const
{
    const std::size_t inicio = InicioEnCurso();
    const std::size_t desde = inicio == 0 ? 0 : static_cast<std::size_t>(m_finCelda[inicio - 1]);
    return std::string_view(m_texto).substr(desde);
}

void FilasTabla::AcabarFila()
{
    if (CeldasEnCurso() != 0)
        m_finFila.push_back(m_finCelda.size());
}

std::string_view FilasTabla::Celda(std::size_t c) const
{
    const std::size_t desde = c == 0 ? 0 : static_cast<std::size_t>(m_finCelda[c - 1]);
    return std::string_view(m_texto).substr(desde, static_cast<std::size_t>(m_finCelda[c]) - desde);
}

} // namespace redes
