/*
 * Asks whether to save one document before it is closed and carries out the answer. The dialog
 * only shows the question and returns a button; PreguntarGuardarDocumento turns that into a
 * keep-open flag, saving in between if needed.
 */
#include "CCerrarTodasDlg.h"

#include "FiltrosFicheros.h"
#include "plataforma/CDocumento.h"
#include "plataforma/FormatoC.h"
#include "plataforma/Interfaz.h"
#include "plataforma/Mensajes.h"

CCerrarTodasDlg::CCerrarTodasDlg(const PlantillaCerrarTodas& plantilla, const std::string& tituloDocumento)
    : CDialogo(plantilla.idPlantilla),
      m_pregunta(FormatoC("¿ Guardar cambios en %s ?", tituloDocumento.c_str())),
      m_idNo(plantilla.idNo),
      m_idPregunta(plantilla.idPregunta)
{
}

void CCerrarTodasDlg::DoDataExchange(CIntercambioDatos& dx)
{
    DDX_Text(dx, m_idPregunta, m_pregunta);
}

bool PreguntarGuardarDocumento(CDocumento& doc, const PlantillaCerrarTodas& plantilla)
{
    CCerrarTodasDlg dialogo(plantilla, doc.GetTitle());
    const int respuesta = dialogo.DoModal();
    if (respuesta == plantilla.idNo)
        return false;
    // Anything other than No or IDOK counts as a cancel and keeps the document open.
    if (respuesta != IDOK)
        return true;
    std::string ruta = doc.GetPathName();
    // The file dialog appears only for a document without a path; cancelling it leaves before
    // anything is written.
    if (ruta.empty() && !InterfazActual().PedirFichero(GuardarDocumento(plantilla.extension), ruta))
        return true;
    // Un guardado fallido ya lo ha comunicado el documento; sigue abierto con sus cambios.
    return !doc.OnSaveDocument(ruta);
}
