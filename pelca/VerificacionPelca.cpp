// Verificar...: la red actual sobre un fichero elegido, sin cambiar nada.

#include "COndalDoc.h"
#include "CResultadosVerificacionDlg.h"
#include "CVerificarRedDlg.h"
#include "RedPerceptron.h"
#include "common/CConjuntoDatos.h"
#include "plataforma/CVista.h"
#include "plataforma/FormatoC.h"
#include "plataforma/Interfaz.h"
#include "plataforma/Mensajes.h"
#include "shell/MostrarInforme.h"

namespace redes::pelca {

namespace {

constexpr const char* kDimensionesIncorrectas = "Dimensiones Incorrectas del Fichero de Verificación";

} // namespace

void COndalDoc::OnVerificar()
{
    OnDetener();
    // There may be no view. The button is enabled only while epochs remain: with m_maxEpocas 500,
    // 499 trained epochs enable it and 500 do not.
    if (CVista* vista = PrimeraVista())
        vista->HabilitarBoton(ID_ENTRENAR, !Finalizado() && EpocasEntrenadas() < m_red.m_maxEpocas);

    CVerificarRedDlg dialogo;
    CConjuntoDatos datos(true, CConjuntoDatos::Variante::Supervisada);
    // Asks again until a file matches the network's inputs and outputs; cancelling the dialog
    // leaves without evaluating.
    for (;;) {
        if (dialogo.DoModal() != IDOK)
            return;
        std::uint32_t nEntradas = 0;
        std::uint32_t nSalidas = 0;
        // The counts are compared only if the probe succeeded, because && stops at the first
        // false.
        if (MostrarInforme(datos.Dimensiones(dialogo.m_fichero, nEntradas, nSalidas)) && nEntradas == m_red.m_nEntradas &&
            nSalidas == m_red.m_nSalidas)
            break;
        MostrarMensaje(kDimensionesIncorrectas);
    }
    if (!MostrarInforme(datos.Leer(dialogo.m_fichero))) {
        MostrarMensaje("Error en apertura de fichero");
        return;
    }
    // El fichero pudo cambiar entre la sonda y la lectura.
    if (!DimensionesDeLaRed(datos)) {
        MostrarMensaje(kDimensionesIncorrectas);
        return;
    }
    CResultadosVerificacionDlg resultados;
    // Evaluates a copy of m_red and fills the dialog's matrix in the same pass, so the matrix and
    // the hit rate describe the same outputs.
    const ResultadoEvaluacion resultado = EvaluarConjunto(m_red, datos, resultados.m_matriz);

    // The fields are filled before DoModal, which does not return until the dialog closes.
    resultados.m_fichero = dialogo.m_fichero;
    resultados.m_errorTotal = FormatoC("%8.6f", resultado.ErrorTotal());
    resultados.m_muestras = FormatoC("%u", datos.m_nMuestras);
    resultados.m_tasaAciertos =
        CResultadosVerificacionDlg::LineaDeAciertos().porcentaje(resultado.aciertos, datos.m_nMuestras);
    resultados.DoModal();
}

} // namespace redes::pelca
