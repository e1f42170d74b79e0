/*
 * Fills the new-network dialog from values held by the session and, if the user ticked the box,
 * stores them back when the dialog object is destroyed. The constructor copies the remembered
 * values and then takes any proposed files; DoDataExchange moves and checks the fields; the
 * destructor assigns through the same reference that the constructor reads, so the next dialog
 * starts from the stored values.
 */
#include "CDatosEntrenamientoDlg.h"

#include "plataforma/Sesion.h"
#include "shell/ComprobacionesFichero.h"
#include "shell/FicherosPropuestos.h"
#include "shell/FiltrosFicheros.h"

namespace redes::pelca {

namespace {

// Valores iniciales del diálogo mientras dura la sesión; no se guardan al salir.
struct ValoresRecordados {
    // The destructor fills this struct by position, so the order of the fields must match its
    // list; swapping two doubles would still compile and mix up the values.
    std::string ficheroEntrenamiento;
    std::string ficheroVerificacion;
    std::uint32_t nOcultas = 40;
    double errorMaximo = 0.7;
    std::uint32_t maxEpocas = 100;
    double factorAprendizaje = 0.1;
    double factorMomento = 0.9;
};

ValoresRecordados& Recordados()
{
    return CSesion::Actual().Recordados<ValoresRecordados>();
}

} // namespace

CDatosEntrenamientoDlg::CDatosEntrenamientoDlg() : CDialogo(IDD)
{
    const ValoresRecordados& v = Recordados();
    m_ficheroEntrenamiento = v.ficheroEntrenamiento;
    m_ficheroVerificacion = v.ficheroVerificacion;
    m_nOcultas = v.nOcultas;
    m_errorMaximo = v.errorMaximo;
    m_maxEpocas = v.maxEpocas;
    m_factorAprendizaje = v.factorAprendizaje;
    m_factorMomento = v.factorMomento;
    // Goes after the copies, so that a remembered file name does not overwrite a proposed one.
    TomarFicherosPropuestos(m_ficheroEntrenamiento, m_ficheroVerificacion);
}

CDatosEntrenamientoDlg::~CDatosEntrenamientoDlg()
{
    // Se recuerdan acabe el diálogo con OK o con Cancel.
    if (m_guardarValores)
        Recordados() = {m_ficheroEntrenamiento, m_ficheroVerificacion, m_nOcultas, m_errorMaximo,
                        m_maxEpocas,           m_factorAprendizaje,    m_factorMomento};
}

// Each checked value is transferred just before its checks. The training file goes ahead of the
// verification file because the dimensions check of the latter receives both names.
void CDatosEntrenamientoDlg::DoDataExchange(CIntercambioDatos& dx)
{
    DDX_Text(dx, IDC_FICHERO_ENTRENAMIENTO, m_ficheroEntrenamiento);
    DDV_Fichero(dx, m_ficheroEntrenamiento, true);
    DDV_NombreGuardable(dx, m_ficheroEntrenamiento);
    DDX_Text(dx, IDC_ERROR_MAXIMO, m_errorMaximo);
    DDV_MinMaxDouble(dx, m_errorMaximo, kErrorMaximo);
    DDX_Text(dx, IDC_MAX_EPOCAS, m_maxEpocas);
    DDV_MinMaxUInt(dx, m_maxEpocas, kMaxEpocas);
    DDX_Text(dx, IDC_FACTOR_MOMENTO, m_factorMomento);
    DDV_MinMaxDouble(dx, m_factorMomento, kFactorMomento);
    DDX_Text(dx, IDC_OCULTAS, m_nOcultas);
    DDV_MinMaxUInt(dx, m_nOcultas, kOcultas);
    DDX_Text(dx, IDC_FACTOR_APRENDIZAJE, m_factorAprendizaje);
    DDV_MinMaxDouble(dx, m_factorAprendizaje, kFactorAprendizaje);
    DDX_Text(dx, IDC_FICHERO_VERIFICACION, m_ficheroVerificacion);
    DDV_Dimensiones(dx, m_ficheroVerificacion, m_ficheroEntrenamiento);
    DDV_NombreGuardable(dx, m_ficheroVerificacion);
    DDX_Check(dx, IDC_GUARDAR_VALORES, m_guardarValores);
}

int CDatosEntrenamientoDlg::OnComando(int id)
{
    // Examinar cambia sólo su campo; los demás conservan lo escrito.
    if (id == IDC_EXAMINAR_ENTRENAMIENTO)
        OnExaminar(*this, AbrirDatos(), m_ficheroEntrenamiento, IDC_FICHERO_ENTRENAMIENTO);
    if (id == IDC_EXAMINAR_VERIFICACION)
        OnExaminar(*this, AbrirDatos(), m_ficheroVerificacion, IDC_FICHERO_VERIFICACION);
    return 0;
}

} // namespace redes::pelca
