/*
 * Rejects numbers outside their permitted range by throwing CExcepcionArchivo with a message that
 * names the field, the value and the limits. The public overloads all go through one template,
 * which picks the matching Texto overload by type.
 */
#include "ValoresDocumento.h"

#include "common/CArrayReales.h"
#include "plataforma/CArchivo.h"
#include "plataforma/CIntercambioDatos.h"

namespace redes {

namespace {

// Los números como los escribe el diálogo en su mensaje de rango.
std::string Texto(std::uint32_t valor)
{
    return std::to_string(valor);
}

std::string Texto(std::int32_t valor)
{
    return std::to_string(valor);
}

std::string Texto(double valor)
{
    return TextoReal(valor);
}

template <typename T>
void Exigir(const std::string& campo, T valor, Rango<T> rango)
{
    if (rango.Contiene(valor))
        return;
    // A maximum equal to the largest value of the type counts as no upper limit: 0 against a
    // minimum of 1 gives "es 0 y tiene que ser 1 o más".
    const std::string admitido = rango.maximo == std::numeric_limits<T>::max()
                                     ? "ser " + Texto(rango.minimo) + " o más"
                                     : "estar entre " + Texto(rango.minimo) + " y " + Texto(rango.maximo);
    throw CExcepcionArchivo(campo + " es " + Texto(valor) + " y tiene que " + admitido);
}

} // namespace

void ExigirEnRango(const std::string& campo, std::uint32_t valor, Rango<std::uint32_t> rango)
{
    Exigir(campo, valor, rango);
}

void ExigirEnRango(const std::string& campo, std::int32_t valor, Rango<std::int32_t> rango)
{
    Exigir(campo, valor, rango);
}

void ExigirEnRango(const std::string& campo, double valor, Rango<double> rango)
{
    Exigir(campo, valor, rango);
}

void ExigirEnRango(const std::string& campo, const CArrayReales& historial, Rango<double> rango)
{
    // Testing first means the name with its epoch is built only for a failing entry; Exigir then
    // repeats the test and throws. Index 0 is epoch 1, and an empty history passes.
    for (std::uint32_t i = 0; i < historial.m_nValores; ++i)
        if (!rango.Contiene(historial.m_pValores[i]))
            Exigir(campo + " de la época " + std::to_string(i + 1), historial.m_pValores[i], rango);
}

} // namespace redes
