#pragma once
// Vector de doubles con su forma de archivo. Los bucles de entrenamiento
// indexan m_pValores directamente: no hay accesores ni comprobación de índices.

#include <cstdint>

namespace redes {

class CArchivo;

class CArrayReales {
public:
    CArrayReales() = default;
    CArrayReales(const CArrayReales& otro);
    CArrayReales& operator=(const CArrayReales& otro);
    ~CArrayReales();

    // Descarta los valores anteriores; deja n valores a +0.0.
    bool Redimensionar(std::uint32_t n);
    void Liberar();
    // Cambia el contenido con otro vector sin reservar nada: permite
    // preparar uno nuevo y quedárselo sólo si todo salió bien.
    void Intercambiar(CArrayReales& otro) noexcept;

    // Guardar: cuenta y valores. Cargar: sólo sobre un vector recién construido;
    // un bloque de valores más corto que la cuenta es un error de archivo.
    void Serialize(CArchivo& ar);
    // La parte de guardar de Serialize.
    void Guardar(CArchivo& ar) const;
    // Cargar en dos pasos, para que un documento compruebe la cuenta guardada
    // antes de que se reserve nada: la cuenta, y después sus valores.
    static std::uint32_t LeerCuenta(CArchivo& ar);
    void CargarValores(CArchivo& ar, std::uint32_t n);

    double* m_pValores = nullptr;
    std::uint32_t m_nValores = 0;
};

} // namespace redes
