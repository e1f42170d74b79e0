#pragma once
// Los ficheros que salen de unas muestras ya extraídas: reparto entre
// entrenamiento y verificación, escalado ajustado con el entrenamiento y los
// bytes de cada fichero, listos para escribirse todos o ninguno. Lo usan la
// orden preparar y el diálogo de las ventanas, para que den lo mismo.

#include "Escalado.h"
#include "Muestras.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace redes {

// Semilla del barajado si no se da otra.
constexpr std::uint32_t kSemillaPreparar = 1;

struct OpcionesReparto {
    std::string entrenamiento;
    std::string verificacion;
    std::string ficheroEscalado; // vacío: sin fichero de escalado
    double fraccion = 1.0 / 3.0; // de verificación, en (0, 1)
    std::optional<std::uint32_t> semilla = kSemillaPreparar; // sin valor: en el orden del fichero
    TipoEscalado escalado = TipoEscalado::Ninguno;
};

struct FicherosRepartidos {
    // Ruta y bytes de cada fichero, en el orden de escritura.
    std::vector<std::pair<std::string, std::string>> ficheros;
    std::size_t entrenamiento = 0;
    std::size_t verificacion = 0;
};

// Reparte, escala las muestras y deja los bytes en repartidos. Vacío si fue
// bien; si no, el mensaje.
std::string RepartirFicheros(Muestras& muestras, const OpcionesReparto& opciones, FicherosRepartidos& repartidos);

// "Entrenamiento: N muestras", "Verificación: N muestras" y, si se barajó,
// "Semilla: S", una por línea.
std::string ResumenReparto(const FicherosRepartidos& repartidos, const OpcionesReparto& opciones);

// La primera salida que es el mismo fichero que otra anterior de la lista,
// con el mismo nombre o con otro (MismoFichero); nullptr si no hay ninguna.
const std::string* SalidaRepetida(const std::vector<std::string>& salidas);

// La primera salida que es uno de los ficheros que se leen (la tabla, el
// escalado que se aplica), con su nombre o con otro (MismoFichero); nullptr
// si no hay ninguna. Escribirla perdería los datos leídos.
const std::string* SalidaSobreEntrada(const std::vector<std::string>& salidas,
                                      const std::vector<std::string>& entradas);

// "El fichero de salida "X" es uno de los que se leen: se perderían sus datos."
std::string MensajeSalidaSobreEntrada(const std::string& salida);

} // namespace redes
