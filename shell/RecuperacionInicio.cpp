/*
 * Offers the recovery copies at start-up and carries out what the user chose. The list is cut to
 * what one dialog holds, the dialog keeps one choice per copy, and only after it is accepted are
 * copies discarded or loaded into new documents. The position of a copy is the same in the texts,
 * the choices, the control identifiers and the list, so none of them may be reordered alone.
 */
#include "RecuperacionInicio.h"

#include "plataforma/Mensajes.h"

#include <algorithm>
#include <ctime>

namespace redes {

namespace {

std::string TextoRestantes(std::size_t restantes)
{
    if (restantes == 0)
        return {};
    if (restantes == 1)
        return " Queda otra copia más antigua, que se conserva y se ofrecerá en el próximo arranque.";
    return " Quedan otras " + std::to_string(restantes) +
           " copias más antiguas, que se conservan y se ofrecerán en los próximos arranques.";
}

} // namespace

// Every choice starts as kRecuperar, so accepting the dialog untouched recovers all the copies
// listed.
CRecuperacionDlg::CRecuperacionDlg(const std::vector<CopiaRecuperable>& copias, std::size_t restantes)
    : CDialogo(IDD_RECUPERACION), m_elecciones(copias.size(), kRecuperar), m_restantes(restantes)
{
    for (const CopiaRecuperable& copia : copias)
        m_textos.push_back(TextoCopia(copia));
}

int CRecuperacionDlg::OnComando(int id)
{
    // Recuperar y Descartar de una copia se excluyen.
    for (std::size_t i = 0; i < Copias(); ++i) {
        // Only a control that has just become marked clears its partner; unmarking one leaves the
        // other alone, so both can end up unmarked. For copy 1 the pair is 1304 and 1305.
        if (id == IdRecuperar(i) && m_controles[id].marca != 0)
            m_controles[IdDescartar(i)].marca = 0;
        else if (id == IdDescartar(i) && m_controles[id].marca != 0)
            m_controles[IdRecuperar(i)].marca = 0;
    }
    return 0;
}

void CRecuperacionDlg::DoDataExchange(CIntercambioDatos& dx)
{
    if (!dx.m_bSaveAndValidate)
        dx.m_controles[IDC_RECUPERACION_EXPLICACION].texto =
            "El programa no terminó bien la última vez. Estas copias de recuperación guardan los "
            "documentos que estaban entrenando, hasta la época indicada. Elija qué hacer con cada "
            "una; con Cancelar se conservan todas hasta el próximo arranque." +
            TextoRestantes(m_restantes);
    for (std::size_t i = 0; i < Copias(); ++i) {
        if (!dx.m_bSaveAndValidate)
            DDX_Text(dx, IdTexto(i), m_textos[i]);
        // Runs in both directions, unlike the texts. The order of the two identifiers follows
        // kRecuperar = 0 and kDescartar = 1.
        DDX_Radio(dx, {IdRecuperar(i), IdDescartar(i)}, m_elecciones[i]);
    }
}

std::string TextoCopia(const CopiaRecuperable& copia)
{
    const std::time_t hora = static_cast<std::time_t>(copia.hora);
    std::tm local{};
    // Stays empty if the local time can't be worked out, and the text then ends after the dash.
    char fecha[32] = "";
    if (localtime_r(&hora, &local) != nullptr)
        std::strftime(fecha, sizeof fecha, "%d/%m/%Y %H:%M:%S", &local);
    return copia.titulo + " — época " + std::to_string(copia.epoca) + " — " + fecha;
}

std::vector<std::unique_ptr<CDocumentoEntrenable>>
OfrecerRecuperables(CCopiasRecuperacion& copias, std::vector<CopiaRecuperable> recuperables,
                    const std::function<std::unique_ptr<CDocumentoEntrenable>()>& crearDocumento)
{
    std::vector<std::unique_ptr<CDocumentoEntrenable>> recuperados;
    if (recuperables.empty())
        return recuperados;
    // With 13 copies, 13 - min(13, 10) leaves 3 for later; with 4 it leaves 0, and the subtraction
    // can't go below zero.
    const std::size_t restantes = recuperables.size() - std::min(recuperables.size(), kCopiasOfrecidas);
    // Drops the tail, so the list has to arrive with the newest copies first for the older ones to
    // be those left out.
    recuperables.resize(recuperables.size() - restantes);
    CRecuperacionDlg dlg(recuperables, restantes);
    if (dlg.DoModal() != IDOK)
        return recuperados;
    for (std::size_t i = 0; i < recuperables.size(); ++i) {
        // kConservar matches neither branch, so that copy is not touched.
        if (dlg.m_elecciones[i] == CRecuperacionDlg::kDescartar) {
            copias.Descartar(recuperables[i]);
        } else if (dlg.m_elecciones[i] == CRecuperacionDlg::kRecuperar) {
            // Each copy gets its own document, which is destroyed at the end of this block if the
            // recovery fails.
            std::unique_ptr<CDocumentoEntrenable> documento = crearDocumento();
            // Si no se pudo leer, su mensaje ya salió y la copia se queda.
            if (copias.Recuperar(recuperables[i], *documento))
                recuperados.push_back(std::move(documento));
        }
    }
    return recuperados;
}

} // namespace redes
