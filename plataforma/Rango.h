#pragma once
// Intervalo cerrado de valores admitidos. El de un campo de un diálogo es
// también el de ese valor en el documento que el diálogo crea: abrir un
// documento lo vuelve a exigir con el mismo intervalo.

namespace redes {

template <typename T>
struct Rango {
    T minimo;
    T maximo;

    constexpr bool Contiene(T valor) const { return valor >= minimo && valor <= maximo; }
};

} // namespace redes
