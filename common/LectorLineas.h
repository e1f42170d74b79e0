#pragma once
// Lectura por líneas de datos de un fichero ASCII: salta comentarios (primer
// carácter '/') y líneas vacías, quita el salto de línea (y el retorno de
// carro que lo precede) y entrega cada línea entera hasta kMaximoLinea bytes.
// Lee por bloques grandes y no reserva memoria por línea.

#include "plataforma/FicheroLectura.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace redes {

// Ninguna línea de un fichero de datos real se acerca (caben 100000 valores
// de más de 300 caracteres cada uno); un fichero de ceros sin saltos de
// línea, como uno disperso de terabytes, se rechaza tras leer esto.
constexpr std::size_t kMaximoLinea = std::size_t{32} << 20;

// "El fichero "F" tiene una línea de más de 32 MiB."
std::string MensajeLineaLarga(const std::string& fichero);

class CLectorLineas {
public:
    CLectorLineas() = default;
    CLectorLineas(const CLectorLineas&) = delete;
    CLectorLineas& operator=(const CLectorLineas&) = delete;

    // false si no se puede abrir (sin motivo) o no es un fichero regular
    // (con su motivo en Motivo()).
    bool Abrir(const std::string& fichero);
    void Rebobinar();
    // Siguiente línea de datos; false al final del fichero o ante una línea
    // de más de kMaximoLinea bytes (con su motivo en Motivo()). La vista vale
    // hasta la siguiente llamada.
    bool SiguienteLineaDatos(std::string_view& linea);
    // Por qué se rechazó el fichero; vacío si no se rechazó.
    const std::string& Motivo() const { return m_motivo; }
    std::uint64_t Tamano() const { return m_fichero.Tamano(); }

private:
    bool Rellenar();
    bool SiguienteLinea(std::string_view& linea);
    // Añade a la línea partida; false si pasaría de kMaximoLinea.
    bool AnadirAPartida(const char* desde, std::size_t n);

    CFicheroLectura m_fichero;
    std::string m_ruta;
    std::string m_motivo;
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

} // namespace redes
