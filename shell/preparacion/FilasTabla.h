#pragma once
// Las filas de una tabla con el texto de todas sus celdas seguido en un solo
// bloque y el final de cada celda: una celda ocupa sus bytes y ocho más, no
// una cadena propia (una línea de comas daba 32 bytes por cada una).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace redes {

class FilasTabla {
public:
    // Una fila: vista de sus celdas, válida mientras no cambien las filas.
    class Fila {
    public:
        std::size_t size() const { return m_celdas; }
        std::string_view operator[](std::size_t j) const { return m_filas->Celda(m_primera + j); }
        // Las celdas copiadas en cadenas.
        std::vector<std::string> Copia() const;

    private:
        friend class FilasTabla;
        Fila(const FilasTabla* filas, std::size_t primera, std::size_t celdas)
            : m_filas(filas), m_primera(primera), m_celdas(celdas)
        {
        }
        const FilasTabla* m_filas;
        std::size_t m_primera;
        std::size_t m_celdas;
    };

    std::size_t size() const { return m_finFila.size() - m_quitadas; }
    bool empty() const { return size() == 0; }
    Fila operator[](std::size_t i) const;

    // La fila en curso: se le añaden celdas y se acaba (una fila sin
    // celdas no cuenta).
    void AnadirCelda(std::string_view texto);
    std::size_t CeldasEnCurso() const { return m_finCelda.size() - InicioEnCurso(); }
    // El texto de las celdas de la fila en curso, seguido.
    std::string_view TextoEnCurso() const;
    void AcabarFila();

    // Quita la primera fila (la cabecera, ya copiada a los nombres).
    void QuitarPrimera() { ++m_quitadas; }

private:
    std::string_view Celda(std::size_t c) const;
    std::size_t InicioEnCurso() const { return m_finFila.empty() ? 0 : m_finFila.back(); }

    std::string m_texto;
    std::vector<std::uint64_t> m_finCelda; // final de cada celda en m_texto
    std::vector<std::uint64_t> m_finFila;  // final de cada fila en m_finCelda
    std::size_t m_quitadas = 0;
};

} // namespace redes
