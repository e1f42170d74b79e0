/*
 * Keeps the log of a training run and stops at the first failure. Opening only stores its error;
 * the first write reports it, and from then on the warned flag turns later writes into no-ops.
 */
#include "HistorialEntrenamiento.h"

#include "CDocumentoEntrenable.h"

#include "plataforma/FormatoC.h"
#include "plataforma/Interfaz.h"

namespace redes {

void CHistorialEntrenamiento::Abrir()
{
    if (!m_fichero.Abrir(m_nombre))
        m_falloAlAbrir = m_fichero.Error();
}

void CHistorialEntrenamiento::Escribir(const std::string& utf8)
{
    if (m_avisado)
        return;
    if (!m_falloAlAbrir.empty())
        Avisar(m_falloAlAbrir);
    else if (!m_fichero.Escribir(utf8))
        Avisar(m_fichero.Error());
}

void CHistorialEntrenamiento::Cerrar()
{
    // A failed close is reported only if no earlier failure was, so the user sees one message per
    // run.
    if (!m_fichero.Cerrar() && !m_avisado)
        Avisar(m_fichero.Error());
}

void CHistorialEntrenamiento::Avisar(const std::string& razon)
{
    m_avisado = true;
    // Closes the file object directly and ignores the result: the reason already in hand is the
    // one shown.
    m_fichero.Cerrar();
    m_documento.AnotarHistorialIncompleto();
    MostrarMensaje(FormatoC("No se ha podido escribir en el fichero de historial \"%s\": %s. El entrenamiento sigue "
                            "sin registrarse.",
                            m_nombre.c_str(), razon.c_str()));
}

} // namespace redes
