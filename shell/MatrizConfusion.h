#pragma once
// Matriz de confusión de una verificación: cuántas muestras de cada clase
// deseada (filas) salieron de cada clase obtenida (columnas 0..K−1 y, en
// nodra, una más, «sin etiqueta», para las neuronas que no representan una
// clase). De ella salen los aciertos (la diagonal), la exhaustividad de cada
// clase (diagonal / suma de su fila) y su precisión (diagonal / suma de su
// columna). Una fila o una columna vacías dejan esa cifra sin definir.
//
// Con menos de dos clases no hay nada que confundir, y con más de
// kMaximoClases la tabla no cabe en una pantalla ni en un texto legible: en
// los dos casos la matriz no tiene tabla y MotivoSinTabla() dice por qué.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace redes {

class CConjuntoDatos;

class CMatrizConfusion {
public:
    static constexpr std::uint32_t kMaximoClases = 1000;

    // Sin clases: la de una verificación que aún no se hizo.
    CMatrizConfusion() = default;
    CMatrizConfusion(std::uint32_t clases, bool conSinEtiqueta);

    bool TieneTabla() const { return !m_cuentas.empty(); }
    // La frase que sustituye a la tabla; vacía si la hay.
    std::string MotivoSinTabla() const;

    std::uint32_t Clases() const { return m_clases; }
    bool ConSinEtiqueta() const { return m_conSinEtiqueta; }
    // Columnas de cuentas: las clases y, si la hay, «sin etiqueta» al final.
    std::uint32_t Columnas() const { return m_clases + (m_conSinEtiqueta ? 1 : 0); }

    // Una muestra de la clase `deseada` que se tomó por `obtenida` (índices
    // de fila y de columna; fuera de rango lanza std::out_of_range). Sin
    // tabla no anota nada.
    void Anotar(std::uint32_t deseada, std::uint32_t obtenida);
    void AnotarSinEtiqueta(std::uint32_t deseada) { Anotar(deseada, m_clases); }

    std::uint64_t Cuenta(std::uint32_t deseada, std::uint32_t obtenida) const;
    std::uint64_t Total() const { return m_total; }
    std::uint64_t Aciertos() const;
    std::uint64_t SumaFila(std::uint32_t deseada) const;
    // Sólo las columnas de clase: «sin etiqueta» no tiene precisión.
    std::uint64_t SumaColumna(std::uint32_t obtenida) const;
    // La mayor cuenta de la tabla (para el ancho de las columnas).
    std::uint64_t MayorCuenta() const;

    // Fracciones entre 0 y 1; nullopt si su divisor es 0.
    std::optional<double> Exhaustividad(std::uint32_t clase) const;
    std::optional<double> Precision(std::uint32_t clase) const;
    std::optional<double> TasaAciertos() const;

private:
    std::uint32_t m_clases = 0;
    bool m_conSinEtiqueta = false;
    std::uint64_t m_total = 0;
    std::vector<std::uint64_t> m_cuentas; // filas de Columnas() cuentas
};

// La clase deseada de cada muestra es la de su mayor salida deseada, y la
// obtenida la que dice predichas[s], como en los aciertos de vetra y pelca:
// K = salidas del conjunto, sin columna «sin etiqueta».
CMatrizConfusion MatrizPorMayorSalida(const CConjuntoDatos& datos, const std::uint32_t* predichas);

} // namespace redes
