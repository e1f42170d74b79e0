#include "CDatosEntrenamientoDlg.h"

#include "Agrupamiento.h"
#include "RecursosVetra.h"
#include "common/CConjuntoDatos.h"
#include "plataforma/Interfaz.h"
#include "plataforma/Sesion.h"
#include "shell/ComprobacionesFichero.h"
#include "shell/FicherosPropuestos.h"
#include "shell/FiltrosFicheros.h"

namespace redes::vetra {

namespace {

// La red no se podrá entrenar con menos muestras de entrenamiento que
// unidades ocultas: se dice ahora, con el diálogo abierto en ese campo, y no
// al entrenar una red que ya no se puede cambiar. Un fichero que no se puede
// sondear lo rechazan con su motivo las comprobaciones que siguen.
void DDV_MuestrasParaOcultas(CIntercambioDatos& dx, const std::string& fichero, std::uint32_t nOcultas)
{
    if (!dx.m_bSaveAndValidate)
        return;
    CConjuntoDatos sonda(true, CConjuntoDatos::Variante::Supervisada);
    DimensionesDatos dimensiones;
    std::string motivo;
    if (!sonda.Sondear(fichero, dimensiones, motivo, true))
        return;
    const std::string pocas = CAgrupamiento::MuestrasInsuficientes(dimensiones.nMuestras, nOcultas);
    if (pocas.empty())
        return;
    MostrarMensaje(pocas);
    dx.Fail();
}

struct ValoresRecordados {
    std::string ficheroEntrenamiento;
    std::uint32_t maxEpocas = 60;
    std::uint32_t nOcultas = 120;
    double factorAprendizaje = 0.1;
    std::string ficheroVerificacion;
};

// Viven lo que dura la sesión; sólo el hilo de interfaz muestra diálogos.
ValoresRecordados& Recordados()
{
    return CSesion::Actual().Recordados<ValoresRecordados>();
}

} // namespace

CDatosEntrenamientoDlg::CDatosEntrenamientoDlg()
    : CDialogo(IDD_DATOS_ENTRENAMIENTO),
      m_ficheroEntrenamiento(Recordados().ficheroEntrenamiento),
      m_maxEpocas(Recordados().maxEpocas),
      m_nOcultas(Recordados().nOcultas),
      m_factorAprendizaje(Recordados().factorAprendizaje),
      m_ficheroVerificacion(Recordados().ficheroVerificacion)
{
    TomarFicherosPropuestos(m_ficheroEntrenamiento, m_ficheroVerificacion);
}

CDatosEntrenamientoDlg::~CDatosEntrenamientoDlg()
{
    if (m_aceptado && m_guardarValores)
        Recordados() = {m_ficheroEntrenamiento, m_maxEpocas, m_nOcultas, m_factorAprendizaje,
                        m_ficheroVerificacion};
}

bool CDatosEntrenamientoDlg::OnOK()
{
    m_aceptado = UpdateData(true);
    return m_aceptado;
}

int CDatosEntrenamientoDlg::OnComando(int id)
{
    if (id == IDC_EXAMINAR_ENTRENAMIENTO)
        OnExaminar(*this, AbrirDatos(), m_ficheroEntrenamiento, IDC_FICHERO_ENTRENAMIENTO);
    else if (id == IDC_EXAMINAR_VERIFICACION)
        OnExaminar(*this, AbrirDatos(), m_ficheroVerificacion, IDC_FICHERO_VERIFICACION);
    return 0;
}

void CDatosEntrenamientoDlg::DoDataExchange(CIntercambioDatos& dx)
{
    DDX_Text(dx, IDC_FICHERO_ENTRENAMIENTO, m_ficheroEntrenamiento);
    DDV_Fichero(dx, m_ficheroEntrenamiento, true);
    DDV_NombreGuardable(dx, m_ficheroEntrenamiento);
    DDX_Text(dx, IDC_EPOCAS, m_maxEpocas);
    DDV_MinMaxUInt(dx, m_maxEpocas, kMaxEpocas);
    DDX_Text(dx, IDC_OCULTAS, m_nOcultas);
    DDV_MinMaxUInt(dx, m_nOcultas, kOcultas);
    DDV_MuestrasParaOcultas(dx, m_ficheroEntrenamiento, m_nOcultas);
    DDX_Text(dx, IDC_APRENDIZAJE, m_factorAprendizaje);
    DDV_MinMaxDouble(dx, m_factorAprendizaje, kFactorAprendizaje);
    DDX_Text(dx, IDC_FICHERO_VERIFICACION, m_ficheroVerificacion);
    DDV_Dimensiones(dx, m_ficheroVerificacion, m_ficheroEntrenamiento);
    DDV_NombreGuardable(dx, m_ficheroVerificacion);
    DDX_Check(dx, IDC_GUARDAR_VALORES, m_guardarValores);
}

} // namespace redes::vetra
