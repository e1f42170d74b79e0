#include "ColoresMapa.h"

#include "Etiquetado.h"

#include "plataforma/FormatoC.h"

namespace redes::nodra {

namespace {

// Como el color de la plataforma: cada componente se queda con su byte bajo.
std::uint8_t Byte(std::int64_t valor)
{
    return static_cast<std::uint8_t>(valor & 0xFF);
}

} // namespace

CeldaMapa CeldaDeEtiqueta(std::int32_t etiqueta, std::uint32_t nClases)
{
    if (etiqueta == ETIQUETA_ERRONEA)
        return {{0, 0, 0}, {0, 0, 0}, " 0 "};
    if (etiqueta < 0)
        return {{230, 230, 230}, {230, 230, 230}, " 0 "};
    const std::int64_t k = nClases == 0 ? 1 : nClases;
    const std::int64_t l = etiqueta;
    const std::int64_t rojo = 255 * (k - l) / k;
    const std::int64_t azul = (256 - rojo) % 256;
    const std::int64_t verde = (7 * l * (255 / k)) % 256;
    const ColorRGB relleno{Byte(rojo), Byte(verde), Byte(azul)};
    const ColorRGB texto{static_cast<std::uint8_t>(255 - relleno.rojo), static_cast<std::uint8_t>(255 - relleno.verde),
                         static_cast<std::uint8_t>(255 - relleno.azul)};
    // " %d"; por debajo de 10, con dos blancos más delante y uno detrás.
    return {relleno, texto, etiqueta < 10 ? FormatoC("   %d ", etiqueta) : FormatoC(" %d", etiqueta)};
}

} // namespace redes::nodra
