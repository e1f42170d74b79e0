#pragma once
// Vista de prueba de vetra y pelca que, en cada refresco, lee lo que lee la
// vista de verdad mientras el trabajador entrena: la instantánea publicada y
// las tres curvas del historial por debajo de su longitud. Anota las
// lecturas y las instantáneas cuyas cifras no son, bit a bit, las de la
// última entrada publicada del historial.

#include "soporte/VistaFicticia.h"

#include "shell/CurvasHistorial.h"
#include "shell/PublicacionEjecucion.h"

#include <cstdint>
#include <cstring>

namespace redes {

template <typename Documento>
class VistaLectora : public VistaFicticia {
public:
    void OnUpdate() override
    {
        VistaFicticia::OnUpdate();
        const auto& doc = static_cast<const Documento&>(*GetDocument());
        const InstantaneaEjecucion publicada = doc.Instantanea();
        const std::uint32_t n = publicada.longitudHistorial;
        ultimaEpoca = publicada.epoca;
        if (n == 0)
            return;
        ++lecturas;
        const HistorialesCurvas historia = doc.Historiales();
        for (std::uint32_t i = 0; i < n; ++i)
            suma += historia.errorMaximo[i] + historia.errorTotal[i] + historia.aciertos[i];
        const auto igual = [](double a, double b) { return std::memcmp(&a, &b, sizeof(double)) == 0; };
        if (!igual(publicada.cifras.errorMaximo, historia.errorMaximo[n - 1]) ||
            !igual(publicada.cifras.errorTotal, historia.errorTotal[n - 1]) ||
            !igual(publicada.cifras.aciertos, historia.aciertos[n - 1]))
            ++incoherentes;
    }

    int lecturas = 0;
    int incoherentes = 0;
    std::uint32_t ultimaEpoca = 0;
    double suma = 0.0;
};

} // namespace redes
