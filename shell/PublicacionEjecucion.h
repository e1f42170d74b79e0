#pragma once
// Lo que un documento deja ver a los demás hilos de su ejecución de
// entrenamiento: una instantánea de valores (época, texto de estado, las
// cifras que muestra la vista de cada programa y la longitud publicada del
// historial). El trabajador la publica tras cada época, al cambiar el estado
// y al acabar; las órdenes que cambian el documento sin trabajador, al
// terminar su cambio. Las vistas, el modo por lotes y las exportaciones que
// corren junto al trabajador leen copias de ella, nunca los campos del
// documento. Las entradas del historial por debajo de la longitud publicada
// ya no cambian: se leen sin cerrojo.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace redes {

struct HistorialesCurvas;

// Cifras de la última época o medida; cada programa llena las suyas y deja
// las demás a cero.
struct CifrasEjecucion {
    double errorMaximo = 0.0;            // vetra, pelca
    double errorTotal = 0.0;             // vetra, pelca
    double aciertos = 0.0;               // nodra en tanto por uno; vetra y pelca en tanto por ciento
    std::uint32_t radio = 0;             // nodra: radio de vecindad
    std::uint32_t clases = 0;            // nodra: clases de las etiquetas
    std::uint32_t iteraciones = 0;       // vetra: iteraciones del agrupamiento
    std::uint32_t epocasEntrenadas = 0;  // pelca: épocas de las ejecuciones ya acabadas
    bool etiquetado = false;             // nodra: las neuronas tienen etiqueta
    bool ocultaEntrenada = false;        // vetra: la capa oculta ya no cambia
};

// vetra y pelca: errores y aciertos de la última de las `longitud` entradas
// de sus historiales (a cero sin ninguna).
void CifrasDeLaUltimaEpoca(const HistorialesCurvas& historiales, std::uint32_t longitud, CifrasEjecucion& cifras);

struct InstantaneaEjecucion {
    std::uint32_t epoca = 0;
    // Entradas del historial ya escritas del todo.
    std::uint32_t longitudHistorial = 0;
    bool finalizado = false;
    std::string estado;
    CifrasEjecucion cifras;
    // nodra: la etiqueta de cada neurona y el fichero del que salieron.
    std::vector<std::int32_t> etiquetas;
    std::string ficheroEtiquetas;
};

class CPublicacionEjecucion {
public:
    // Cambia lo publicado de una vez: quien lee ve la instantánea de antes
    // o la de después, nunca una mezcla. Con las mismas etiquetas y textos
    // no más largos que los ya publicados no reserva memoria.
    template <typename Cambio>
    void Publicar(Cambio&& cambio)
    {
        std::lock_guard bloqueo(m_mutex);
        cambio(m_instantanea);
    }

    InstantaneaEjecucion Leer() const;
    // Lecturas sueltas, sin copiar las etiquetas.
    CifrasEjecucion Cifras() const;
    std::uint32_t Epoca() const;
    std::uint32_t LongitudHistorial() const;
    bool Finalizado() const;
    std::string Estado() const;

private:
    mutable std::mutex m_mutex;
    InstantaneaEjecucion m_instantanea;
};

} // namespace redes
