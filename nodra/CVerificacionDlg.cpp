/*
 * Copies the texts of a verification run from the members to the controls, so they must be set
 * before that exchange. It also supplies the label and formatter with which the hit rate is
 * written as text.
 */
#include "CVerificacionDlg.h"

#include "Etiquetado.h"
#include "IdentificadoresNodra.h"

#include "plataforma/FormatoC.h"

namespace redes::nodra {

CVerificacionDlg::CVerificacionDlg() : CDialogo(IDD_VERIFICACION) {}

LineaAciertos CVerificacionDlg::LineaDeAciertos()
{
    // TasaAciertos gives a fraction, hence the factor of 100: a rate of 0.75 comes out as
    // 75.000000%.
    return {"Aciertos: ", [](std::uint64_t aciertos, std::uint64_t muestras) {
                return FormatoC("%7.6f%%", TasaAciertos(static_cast<std::uint32_t>(aciertos),
                                                        static_cast<std::uint32_t>(muestras)) *
                                               100);
            }};
}

void CVerificacionDlg::DoDataExchange(CIntercambioDatos& dx)
{
    // Textos fijos: sólo van de los miembros a los controles.
    if (dx.m_bSaveAndValidate)
        return;
    dx.m_controles[IDC_VER_FICHERO_ENTRENAMIENTO].texto = m_ficheroEntrenamiento;
    dx.m_controles[IDC_VER_FICHERO_VERIFICACION].texto = m_ficheroVerificacion;
    dx.m_controles[IDC_VER_FICHERO_ETIQUETADO].texto = m_ficheroEtiquetado;
    dx.m_controles[IDC_VER_MUESTRAS].texto = m_muestras;
    dx.m_controles[IDC_VER_ACIERTOS].texto = m_aciertos;
}

} // namespace redes::nodra
