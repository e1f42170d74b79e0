#pragma once
// Adónde van las copias que un documento hace de sí mismo mientras entrena:
// las de recuperación de los programas de ventanas (CopiasRecuperacion.h) o
// el autoguardado del modo por lotes. El trabajador entrega los bytes del
// documento en la frontera de una época; el destino decide dónde escribirlos.

#include <chrono>
#include <cstdint>
#include <vector>

namespace redes {

class CDocumentoEntrenable;

class CDestinoCopias {
public:
    virtual ~CDestinoCopias() = default;

    // Tiempo mínimo entre dos copias de una ejecución.
    virtual std::chrono::steady_clock::duration Intervalo() const = 0;

    // Una copia del documento tal como quedaría guardado si la ejecución se
    // detuviera en la época dada; alAcabar si la ejecución acaba de terminar.
    // Se llama desde el trabajador: no puede esperar a la interfaz.
    virtual void Copiar(const CDocumentoEntrenable& documento, std::vector<std::uint8_t> bytes, std::uint32_t epoca,
                        bool alAcabar) = 0;

    // Memoria para componer la siguiente copia: la de una copia ya escrita,
    // con sus páginas puestas (componer en memoria nueva cuesta sobre todo
    // ponerlas, y esto lo hace el trabajador). Vacía si no hay.
    virtual std::vector<std::uint8_t> MemoriaParaCopia() { return {}; }

    // El documento se guardó o se cierra: su copia ya no hace falta.
    virtual void Olvidar(const CDocumentoEntrenable& documento) = 0;
};

} // namespace redes
