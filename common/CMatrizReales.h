#pragma once
// Matriz de doubles guardada como filas: cada fila es un bloque contiguo
// propio al que apunta m_ppFilas, así que m_ppFilas sirve como lista de
// vectores y una fila puede recorrerse o pasarse con un solo puntero.
// Las filas se reservan juntas, una tras otra, en un único bloque: un
// conjunto de datos grande cuesta así una reserva y no una por fila.

#include <cstddef>
#include <cstdint>

namespace redes {

class CArchivo;

class CMatrizReales {
public:
    CMatrizReales() = default;
    CMatrizReales(const CMatrizReales& otra);
    CMatrizReales& operator=(const CMatrizReales& otra);
    ~CMatrizReales();

    // Descarta el contenido; con filas y columnas no nulas deja todo a +0.0,
    // si no, la matriz queda vacía con ambas cuentas a 0.
    bool Redimensionar(std::uint32_t filas, std::uint32_t columnas);
    void Liberar();
    // Cambia el contenido con otra matriz sin reservar nada.
    void Intercambiar(CMatrizReales& otra) noexcept;

    // Copia fila a fila desde un array de punteros con al menos la forma propia.
    void CopiarFilas(double* const* filas);

    // Guardar: filas, columnas y valores por filas. Cargar: sólo sobre una
    // matriz recién construida; un bloque corto es un error de archivo.
    void Serialize(CArchivo& ar);
    // La parte de guardar de Serialize.
    void Guardar(CArchivo& ar) const;
    // Cargar en dos pasos, para que un documento compruebe la forma guardada
    // antes de que se reserve nada: la forma, y después sus valores.
    struct Forma {
        std::uint32_t filas = 0;
        std::uint32_t columnas = 0;
    };
    static Forma LeerForma(CArchivo& ar);
    void CargarValores(CArchivo& ar, Forma forma);

    double** m_ppFilas = nullptr;
    std::uint32_t m_nFilas = 0;
    std::uint32_t m_nColumnas = 0;

private:
    double* m_pBloque = nullptr;
    std::size_t m_bytesBloque = 0;
};

} // namespace redes
