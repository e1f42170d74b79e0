#pragma once
// Lectura por líneas de datos de un fichero ASCII: salta comentarios (primer
// carácter '/') y líneas vacías, quita el salto de línea (y el retorno de
// carro que lo precede) y entrega cada línea entera, sea cual sea su largo.
// Lee por bloques grandes y no reserva memoria por línea.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CLectorLineas {
public:
    CLectorLineas() = default;
    CLectorLineas(const CLectorLineas&) = delete;
    CLectorLineas& operator=(const CLectorLineas&) = delete;
    ~CLectorLineas();

    bool Abrir(const std::string& fichero);
    void Rebobinar();
    // Siguiente línea de datos; false al final del fichero. La vista vale
    // hasta la siguiente llamada.
    bool SiguienteLineaDatos(std::string_view& linea);

private:
    bool Rellenar();
    bool SiguienteLinea(std::string_view& linea);

    int m_fd = -1;
    std::vector<char> m_bloque;
    std::size_t m_inicio = 0;
    std::size_t m_fin = 0;
    bool m_finFichero = false;
    std::string m_partida; // línea que cruza el borde de un bloque
};

// Número de valores (fichas separadas por espacios y tabuladores) de una línea.
std::uint32_t ContarValores(std::string_view linea);
// Convierte las n primeras fichas en destino[0 … n−1]; false si la línea
// tiene menos (las convertidas quedan escritas).
bool LeerValores(std::string_view linea, double* destino, std::uint32_t n);
// Valor de una ficha: número decimal con punto; lo que no empieza por un
// número vale 0.0 y lo que sigue al número se ignora.
double ValorFicha(std::string_view ficha);
