#pragma once
// Un bloque de memoria de vida larga que se va a recorrer entero (las cotas
// del agrupamiento, por ejemplo), con sus páginas ya puestas. El primer acceso
// a cada página de 4 KiB es un fallo de página, y en algunas máquinas
// virtuales cada uno cuesta decenas de microsegundos: escribir por primera
// vez 10 MB costaba así más que calcular una iteración entera sobre ellos.
// Desde kMinimo bytes el bloque es una proyección que el sistema llena de
// una vez al crearla, y desde 2 MiB además en páginas grandes si las da; los
// más pequeños se reservan como siempre. Su contenido empieza a cero.

#include <cstddef>

namespace redes {

class CMemoriaGrande {
public:
    static constexpr std::size_t kMinimo = std::size_t{16} << 10;

    CMemoriaGrande() = default;
    // Lanza std::bad_alloc si no hay memoria.
    explicit CMemoriaGrande(std::size_t bytes);
    CMemoriaGrande(const CMemoriaGrande&) = delete;
    CMemoriaGrande& operator=(const CMemoriaGrande&) = delete;
    CMemoriaGrande(CMemoriaGrande&& otra) noexcept;
    CMemoriaGrande& operator=(CMemoriaGrande&& otra) noexcept;
    ~CMemoriaGrande();

    void* Datos() const { return m_datos; }

private:
    void Liberar() noexcept;

    void* m_datos = nullptr;
    std::size_t m_mapeados = 0; // bytes de la proyección, 0 si se reservó con new
};

} // namespace redes
