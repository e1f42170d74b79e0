#pragma once
// Entrenar y Detener alternados deprisa, con Detener pulsado varias veces
// seguidas: nunca queda un trabajador vivo ni un estado a medias, la red se
// guarda y se carga igual tras cada parada y, al acabar, es bit a bit la de
// una ejecución sin paradas. Lo comparten las pruebas de pelca y vetra.

#include "plataforma/BucleMensajes.h"
#include "plataforma/CArchivo.h"
#include "shell/CDocumentoEntrenable.h"
#include "soporte/GuardadoEnMemoria.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace redes {

template <typename Documento>
std::unique_ptr<Documento> Copia(Documento& doc)
{
    auto copia = std::make_unique<Documento>();
    CArchivo ar(Guardado(doc));
    copia->Serialize(ar);
    return copia;
}

// Alterna Entrenar y tres Detener, con y sin una pausa corta entre medias,
// hasta que la red llega a su límite o se acaban las vueltas; quien llama
// termina después la ejecución sin paradas.
template <typename Documento>
void AlternarEntrenarDetener(Documento& doc)
{
    std::uint32_t epocaAnterior = doc.EpocaActual();
    for (int vuelta = 0; vuelta < 300 && !doc.Finalizado(); ++vuelta) {
        doc.OnEntrenar();
        if (vuelta % 2 != 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200 * (vuelta % 7)));
        BucleMensajes::Instancia().ProcesarPendientes();
        for (int pulsacion = 0; pulsacion < 3; ++pulsacion)
            doc.OnDetener();
        BucleMensajes::Instancia().ProcesarPendientes();
        ASSERT_FALSE(doc.Entrenando()) << vuelta;
        ASSERT_FALSE(doc.TrabajadorActivo()) << vuelta;
        ASSERT_GE(doc.EpocaActual(), epocaAnterior) << vuelta;
        ASSERT_LE(doc.EpocaActual(), doc.LimiteEpocas()) << vuelta;
        epocaAnterior = doc.EpocaActual();
        // Lo que se guardaría tras esta parada se vuelve a cargar igual.
        const std::vector<std::uint8_t> bytes = Guardado(doc);
        ASSERT_EQ(Guardado(*Copia(doc)), bytes) << vuelta;
    }
}

} // namespace redes
