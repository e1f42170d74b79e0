#pragma once
// Lista de ficheros recientes: el último abierto o guardado primero, sin
// repetidos y con un máximo de entradas. Dónde se guarda es cosa de la interfaz.

#include <cstddef>
#include <string>
#include <vector>

namespace redes {

class ListaRecientes {
public:
    explicit ListaRecientes(std::size_t maximo) : m_maximo(maximo) {}

    void Anadir(const std::string& ruta);
    void Quitar(const std::string& ruta);
    // Carga una lista guardada: descarta vacíos y repetidos y recorta al máximo.
    void Fijar(const std::vector<std::string>& rutas);
    const std::vector<std::string>& Rutas() const { return m_rutas; }
    std::size_t Maximo() const { return m_maximo; }

private:
    std::size_t m_maximo;
    std::vector<std::string> m_rutas;
};

} // namespace redes
