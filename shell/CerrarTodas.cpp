/*
 * Closes a list of documents, stopping each run first and asking about those that may need saving.
 * PreguntarGuardar shows the dialog and reduces the answer to a keep-open flag, which decides
 * whether OnCerrarTodas calls cerrar.
 */
#include "CerrarTodas.h"

#include "FiltrosFicheros.h"
#include "GuardadoDocumento.h"

#include "plataforma/FormatoC.h"
#include "plataforma/Mensajes.h"

namespace redes {

// Only a reference to the description is kept, so it must outlive the dialog.
CCerrarTodasDlg::CCerrarTodasDlg(const DescripcionCerrarTodas& descripcion)
    : CDialogo(descripcion.idDialogo), m_descripcion(descripcion)
{
}

int CCerrarTodasDlg::OnComando(int id)
{
    return id == m_descripcion.idNo ? id : 0;
}

void CCerrarTodasDlg::DoDataExchange(CIntercambioDatos& dx)
{
    DDX_Text(dx, m_descripcion.idPregunta, m_pregunta);
}

bool PreguntarGuardar(CDocumento& documento, const DescripcionCerrarTodas& descripcion)
{
    CCerrarTodasDlg dlg(descripcion);
    dlg.m_pregunta = FormatoC("¿ Guardar cambios en %s ?", documento.GetTitle().c_str());
    const int respuesta = dlg.DoModal();
    if (respuesta == IDOK)
        return !GuardarConRuta(documento, GuardarDocumento(descripcion.extension));
    return respuesta != descripcion.idNo;
}

void OnCerrarTodas(const std::vector<CDocumentoEntrenable*>& documentos,
                   const DescripcionCerrarTodas& descripcion,
                   const std::function<void(CDocumentoEntrenable&)>& cerrar)
{
    // cerrar must not add or remove elements of this vector, which would invalidate the loop.
    for (CDocumentoEntrenable* documento : documentos) {
        documento->OnDetener();
        // A document still at epoch 0 is asked about even if unmodified.
        if (documento->EpocaActual() != 0 && !documento->IsModified())
            cerrar(*documento);
        else if (!PreguntarGuardar(*documento, descripcion))
            cerrar(*documento);
    }
}

} // namespace redes
