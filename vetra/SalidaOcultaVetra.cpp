// Salida de la capa oculta: cada muestra de un fichero pasa a φ de las H
// unidades seguido de sus salidas deseadas, como un fichero de datos nuevo
// de H entradas y M salidas.

#include "CSalidaOcultaDlg.h"
#include "CVetraDoc.h"
#include "CapaOcultaFija.h"
#include "PhiConjunto.h"
#include "common/CConjuntoDatos.h"
#include "common/EquipoCalculo.h"
#include "plataforma/CArchivo.h"
#include "plataforma/EscrituraSegura.h"
#include "plataforma/FicheroTexto.h"
#include "plataforma/FormatoC.h"
#include "plataforma/Interfaz.h"
#include "plataforma/Mensajes.h"
#include "shell/Exportaciones.h"
#include "shell/MostrarInforme.h"

#include <algorithm>

namespace redes::vetra {

namespace {

// Fila de valores "%1.3f\t" y su fin de línea.
void AnadirFilaTexto(std::string& texto, const double* valores, std::uint32_t n)
{
    for (std::uint32_t i = 0; i < n; ++i)
        texto += FormatoC("%1.3f\t", valores[i]);
    texto += "\n";
}

} // namespace

bool CVetraDoc::OnSalidaOculta()
{
    OnDetener();
    CSalidaOcultaDlg dialogo;
    CConjuntoDatos datos(true, CConjuntoDatos::Variante::Supervisada);
    std::uint32_t nEntradas = 0;
    std::uint32_t nSalidas = 0;
    for (;;) {
        if (dialogo.DoModal() != IDOK)
            return false;
        if (!MostrarInforme(datos.Dimensiones(dialogo.m_ficheroDatos, nEntradas, nSalidas))) {
            MostrarMensaje("Error en el fichero de datos ");
            continue;
        }
        if (nEntradas != m_red.m_nEntradas) {
            MostrarMensaje("Error en las dimensiones de los datos");
            continue;
        }
        break;
    }
    if (nSalidas != m_red.m_nSalidas) {
        MostrarMensaje("Error en dimensiones del fichero de datos.");
        return false;
    }
    if (!MostrarInforme(datos.Leer(dialogo.m_ficheroDatos)))
        return false;

    CEquipoCalculo equipo;
    CCapaOcultaFija oculta(Red(), equipo);
    CPhiConjunto phi(oculta, datos, 0, equipo); // por tramos: cada fila se escribe una vez
    const bool binario = CConjuntoDatos::EsBinario(dialogo.m_ficheroSalida);
    // La forma binaria es la de un fichero de datos: cabecera y muestras en little-endian.
    CArchivo binarios;
    std::string texto;
    if (binario) {
        binarios.EscribirU32(m_red.m_nOcultas);
        binarios.EscribirU32(m_red.m_nSalidas);
        binarios.EscribirU32(datos.m_nMuestras);
    }
    for (std::uint32_t inicio = 0; inicio < datos.m_nMuestras; inicio += phi.Tramo()) {
        const std::uint32_t n = std::min(phi.Tramo(), datos.m_nMuestras - inicio);
        const double* const* filas = phi.Filas(inicio, n, equipo);
        for (std::uint32_t f = 0; f < n; ++f) {
            const std::uint32_t s = inicio + f;
            const double* deseada = m_red.m_nSalidas != 0 ? datos.m_Salidas.m_ppFilas[s] : nullptr;
            if (binario) {
                binarios.EscribirDoubles(filas[f], m_red.m_nOcultas);
                binarios.EscribirDoubles(deseada, m_red.m_nSalidas);
                continue;
            }
            texto += FormatoC("/* Muestra %u, salida capa oculta VETRA*/\n", s);
            AnadirFilaTexto(texto, filas[f], m_red.m_nOcultas);
            texto += FormatoC("/* Salida deseada muestra %u */\n", s);
            AnadirFilaTexto(texto, deseada, m_red.m_nSalidas);
        }
    }

    std::string error;
    const bool escrito = binario ? EscribirFicheroSeguro(dialogo.m_ficheroSalida, binarios.Bytes(), error)
                                 : GuardarTextoSeguro(dialogo.m_ficheroSalida, texto, error);
    return AvisarSiNoEscrito(escrito, dialogo.m_ficheroSalida, error);
}

} // namespace redes::vetra
