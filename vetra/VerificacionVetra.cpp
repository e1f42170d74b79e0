// Verificación de la red sobre un fichero elegido por el usuario.

#include "CPeticionFicheroDlg.h"
#include "CResultadosVerificacionDlg.h"
#include "CVetraDoc.h"
#include "CapaOcultaFija.h"
#include "CapaSalida.h"
#include "PhiConjunto.h"
#include "common/CConjuntoDatos.h"
#include "common/EquipoCalculo.h"
#include "plataforma/FormatoC.h"
#include "plataforma/Interfaz.h"
#include "plataforma/Mensajes.h"
#include "shell/MostrarInforme.h"

#include <cmath>
#include <vector>

namespace redes::vetra {

// Returns false if the user cancels or the data cannot be read, and true once the results have
// been shown.
bool CVetraDoc::OnVerificar()
{
    OnDetener();
    CPeticionFicheroDlg peticion;
    CConjuntoDatos datos(true, CConjuntoDatos::Variante::Supervisada);
    // El mismo diálogo vuelve a mostrarse tras un error, con lo ya escrito.
    for (;;) {
        if (peticion.DoModal() != IDOK)
            return false;
        std::uint32_t nEntradas = 0;
        std::uint32_t nSalidas = 0;
        if (!MostrarInforme(datos.Dimensiones(peticion.m_fichero, nEntradas, nSalidas))) {
            MostrarMensaje("Error en el fichero");
            continue;
        }
        // Both counts must match the network before the samples are read, since φ is computed from
        // the inputs and the error from the outputs.
        if (nEntradas != m_red.m_nEntradas || nSalidas != m_red.m_nSalidas) {
            MostrarMensaje("Dimensiones Incorrectas del Fichero de Verificación");
            continue;
        }
        break;
    }
    if (!MostrarInforme(datos.Leer(peticion.m_fichero)))
        return false;

    // Una sola pasada: φ por tramos, sin tabla.
    CEquipoCalculo equipo;
    const RedRBF red = Red();
    CCapaOcultaFija oculta(red, equipo);
    // The order of construction matters: `phi` works on `oculta`, and `salida` is sized with the
    // chunk length that `phi` reports.
    CPhiConjunto phi(oculta, datos, 0, equipo);
    CCapaSalida salida(red, phi.Tramo(), equipo);
    // One entry per sample. Medir receives the buffer to fill, and the confusion matrix below
    // reads it, so the matrix has to come after the measurement.
    std::vector<std::uint32_t> predichas(datos.m_nMuestras);
    const MedidasRed medidas = salida.Medir(phi, datos, equipo, predichas.data());

    CResultadosVerificacionDlg resultados;
    resultados.m_fichero = "Fichero de datos: " + peticion.m_fichero;
    resultados.m_muestras = FormatoC("%u", datos.m_nMuestras);
    resultados.m_errorMaximo = FormatoC("%7.6f", medidas.errorMaximo);
    // The total error shown is the root of the accumulated sum: a sum of 0.25 appears as 0.50000.
    resultados.m_errorTotal = FormatoC("%7.5f", std::sqrt(medidas.sumaErrores));
    resultados.m_tasaAciertos =
        CResultadosVerificacionDlg::LineaDeAciertos().porcentaje(medidas.aciertos, datos.m_nMuestras);
    resultados.m_matriz = MatrizPorMayorSalida(datos, predichas.data());
    resultados.DoModal();
    return true;
}

} // namespace redes::vetra
