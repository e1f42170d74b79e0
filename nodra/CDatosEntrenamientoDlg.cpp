/*
 * Collects the parameters of a new map and remembers them for the session on request. The
 * constructor fills the members from the remembered values, or from proposed files if there are
 * any, and DoDataExchange moves them to and from the controls and checks them. OnComando handles
 * the browse buttons and shows or hides the controls that depend on the two check boxes. The
 * destructor writes the members back only if m_guardarValores is still set.
 */
#include "CDatosEntrenamientoDlg.h"

#include "CNodraDoc.h"
#include "IdentificadoresNodra.h"

#include "plataforma/Sesion.h"
#include "shell/ComprobacionesFichero.h"
#include "shell/FicherosPropuestos.h"
#include "shell/FiltrosFicheros.h"

namespace redes::nodra {

namespace {

// Valores con que se abre el diálogo; sólo en memoria, en la sesión.
struct ValoresRecordados {
    std::uint32_t nColumnas = 8;
    std::string ficheroEntrenamiento;
    std::uint32_t nFilas = 5;
    std::uint32_t maxEpocas = 60;
    bool conEtiquetado = false;
    bool conVerificacion = false;
    bool porNeuronas = false;
    std::string ficheroVerificacion;
};

// Returns a reference into the session, so the assignment in the destructor changes what the next
// dialog reads.
ValoresRecordados& Recordados()
{
    return CSesion::Actual().Recordados<ValoresRecordados>();
}

} // namespace

CDatosEntrenamientoDlg::CDatosEntrenamientoDlg() : CDialogo(IDD_DATOS_ENTRENAMIENTO)
{
    const ValoresRecordados& v = Recordados();
    m_nColumnas = v.nColumnas;
    m_ficheroEntrenamiento = v.ficheroEntrenamiento;
    m_nFilas = v.nFilas;
    m_maxEpocas = v.maxEpocas;
    m_conEtiquetado = v.conEtiquetado;
    m_conVerificacion = v.conVerificacion;
    m_porNeuronas = v.porNeuronas;
    m_ficheroVerificacion = v.ficheroVerificacion;
    for (int id : {IDC_POR_NEURONAS, IDC_ROTULO_VERIFICACION, IDC_FICHERO_VERIFICACION, IDC_EXAMINAR_VERIFICACION})
        m_controles[id].visible = false;
    // Los controles de la verificación se ven aunque lo recordado no la
    // tenga: sin ellos el fichero propuesto no se vería.
    if (TomarFicherosPropuestos(m_ficheroEntrenamiento, m_ficheroVerificacion)) {
        // Set before the two calls below, which take the visibility from this member.
        m_conVerificacion = true;
        MostrarPorNeuronas();
        MostrarVerificacion();
    }
}

CDatosEntrenamientoDlg::~CDatosEntrenamientoDlg()
{
    // The list is positional: its order must match the declaration order in ValoresRecordados,
    // where several neighbouring fields share a type and a swap would compile.
    if (m_guardarValores)
        Recordados() = {m_nColumnas,      m_ficheroEntrenamiento, m_nFilas,      m_maxEpocas,
                        m_conEtiquetado, m_conVerificacion,      m_porNeuronas, m_ficheroVerificacion};
}

void CDatosEntrenamientoDlg::DoDataExchange(CIntercambioDatos& dx)
{
    DDX_Text(dx, IDC_COLUMNAS, m_nColumnas);
    // Each check follows the transfer of its own field, so it judges the value just typed and not
    // the previous one.
    DDV_MinMaxUInt(dx, m_nColumnas, 1, kMaximoLadoMapa);
    DDX_Text(dx, IDC_FICHERO_DATOS, m_ficheroEntrenamiento);
    DDV_Fichero(dx, m_ficheroEntrenamiento, true);
    DDV_NombreGuardable(dx, m_ficheroEntrenamiento);
    DDX_Text(dx, IDC_FILAS, m_nFilas);
    DDV_MinMaxUInt(dx, m_nFilas, 1, kMaximoLadoMapa);
    DDX_Text(dx, IDC_MAX_EPOCAS, m_maxEpocas);
    DDV_MinMaxUInt(dx, m_maxEpocas, 1, 400);
    DDX_Check(dx, IDC_CON_ETIQUETADO, m_conEtiquetado);
    DDX_Check(dx, IDC_CON_VERIFICACION, m_conVerificacion);
    DDX_Check(dx, IDC_POR_NEURONAS, m_porNeuronas);
    DDX_Check(dx, IDC_GUARDAR_VALORES, m_guardarValores);
    DDX_Text(dx, IDC_FICHERO_VERIFICACION, m_ficheroVerificacion);
    // This check takes both file names and the verification flag, so their transfers have to come
    // first.
    DDV_Dimensiones(dx, m_ficheroVerificacion, m_ficheroEntrenamiento, m_conVerificacion);
    DDV_NombreGuardable(dx, m_ficheroVerificacion, m_conVerificacion);

    // Los controles dependientes se muestran según los valores recordados,
    // así un diálogo que se abre con las casillas marcadas ya los enseña.
    const ValoresRecordados& v = Recordados();
    // This block only reveals controls; hiding them is left to the constructor and to the check
    // box clicks.
    if (v.conVerificacion || v.conEtiquetado)
        m_controles[IDC_POR_NEURONAS].visible = true;
    if (v.conVerificacion)
        for (int id : {IDC_ROTULO_VERIFICACION, IDC_FICHERO_VERIFICACION, IDC_EXAMINAR_VERIFICACION})
            m_controles[id].visible = true;
}

bool CDatosEntrenamientoDlg::OnOK()
{
    if (CDialogo::OnOK())
        return true;
    // The destructor decides by this flag alone, so clearing it here is what keeps the rejected
    // values out of the session.
    m_guardarValores = false;
    return false;
}

int CDatosEntrenamientoDlg::OnComando(int id)
{
    switch (id) {
    case IDC_EXAMINAR_DATOS:
        OnExaminar(*this, AbrirDatos(), m_ficheroEntrenamiento, IDC_FICHERO_DATOS);
        break;
    case IDC_EXAMINAR_VERIFICACION:
        OnExaminar(*this, AbrirDatos("Examinar Archivos de Verificación"), m_ficheroVerificacion,
                   IDC_FICHERO_VERIFICACION);
        break;
    case IDC_CON_ETIQUETADO:
        // La casilla ya cambió de marca al pulsarla.
        m_conEtiquetado = m_controles[IDC_CON_ETIQUETADO].marca != 0;
        MostrarPorNeuronas();
        break;
    case IDC_CON_VERIFICACION:
        // The member is refreshed from the mark first, because both calls below read it and not
        // the control.
        m_conVerificacion = m_controles[IDC_CON_VERIFICACION].marca != 0;
        MostrarPorNeuronas();
        MostrarVerificacion();
        break;
    default:
        break;
    }
    return 0;
}

void CDatosEntrenamientoDlg::MostrarPorNeuronas()
{
    // The option is offered if either box is marked, so unmarking one keeps it visible while the
    // other stays marked.
    m_controles[IDC_POR_NEURONAS].visible = m_conVerificacion || m_conEtiquetado;
}

void CDatosEntrenamientoDlg::MostrarVerificacion()
{
    for (int id : {IDC_ROTULO_VERIFICACION, IDC_FICHERO_VERIFICACION, IDC_EXAMINAR_VERIFICACION})
        m_controles[id].visible = m_conVerificacion;
}

} // namespace redes::nodra
