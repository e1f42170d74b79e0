/*
 * Plays the user's part from two queues, one of file answers and one of dialog answers, each
 * consumed in the order it was filled. Every request is recorded before its answer is looked up,
 * so unanswered ones show up too. One mutex guards queues and records, and the queries return
 * copies. The functions at the end build dialog answers that drive a CDialogo directly.
 */
#include "InterfazGuionada.h"

#include "CDialogo.h"
#include "Mensajes.h"

#include <cstdio>

namespace redes {

InterfazGuionada::InterfazGuionada(std::string programa, bool mensajesAErrorEstandar)
    : m_programa(std::move(programa)), m_aErrorEstandar(mensajesAErrorEstandar)
{
}

void InterfazGuionada::MostrarMensaje(const std::string& texto)
{
    std::lock_guard bloqueo(m_mutex);
    m_mensajes.push_back(texto);
    if (m_aErrorEstandar) {
        const std::string linea = m_programa + ": " + texto + "\n";
        std::fwrite(linea.data(), 1, linea.size(), stderr);
        std::fflush(stderr);
    }
}

bool InterfazGuionada::PedirFichero(const PeticionFichero& peticion, std::string& ruta)
{
    std::lock_guard bloqueo(m_mutex);
    m_peticionesFichero.push_back(peticion);
    if (m_ficheros.empty())
        return false;
    const std::optional<std::string> respuesta = m_ficheros.front();
    m_ficheros.pop_front();
    // A queued nullopt is used up like any other answer, and ruta is left untouched.
    if (!respuesta)
        return false;
    ruta = *respuesta;
    return true;
}

int InterfazGuionada::MostrarDialogo(CDialogo& dialogo)
{
    RespuestaDialogo respuesta;
    {
        std::lock_guard bloqueo(m_mutex);
        m_dialogos.push_back(dialogo.IdPlantilla());
        if (m_respuestas.empty())
            return IDCANCEL;
        // The answer leaves the queue before it runs, so a dialog opened from inside it takes the
        // next one.
        respuesta = std::move(m_respuestas.front());
        m_respuestas.pop_front();
    }
    // Sin el cerrojo: el diálogo puede mostrar mensajes o pedir ficheros.
    return respuesta(dialogo);
}

void InterfazGuionada::EncolarFichero(std::optional<std::string> ruta)
{
    std::lock_guard bloqueo(m_mutex);
    m_ficheros.push_back(std::move(ruta));
}

void InterfazGuionada::EncolarDialogo(RespuestaDialogo respuesta)
{
    std::lock_guard bloqueo(m_mutex);
    m_respuestas.push_back(std::move(respuesta));
}

std::vector<std::string> InterfazGuionada::Mensajes() const
{
    std::lock_guard bloqueo(m_mutex);
    return m_mensajes;
}

std::vector<PeticionFichero> InterfazGuionada::PeticionesFichero() const
{
    std::lock_guard bloqueo(m_mutex);
    return m_peticionesFichero;
}

std::vector<int> InterfazGuionada::DialogosMostrados() const
{
    std::lock_guard bloqueo(m_mutex);
    return m_dialogos;
}

void InterfazGuionada::OlvidarMensajes()
{
    std::lock_guard bloqueo(m_mutex);
    // Only the messages go; the recorded requests and the pending answers stay.
    m_mensajes.clear();
}

InterfazGuionada::RespuestaDialogo ResponderCampos(std::map<int, std::string> textos, std::map<int, int> marcas)
{
    // The maps are moved into the closure, so the answer can run long after this call returns.
    return [textos = std::move(textos), marcas = std::move(marcas)](CDialogo& dialogo) {
        dialogo.OnInitDialog();
        // Marks go first, in ascending id order, each followed by its command as if clicked. The
        // texts come after, so nothing those handlers write into a control can replace a text
        // given here.
        for (const auto& [id, marca] : marcas) {
            dialogo.m_controles[id].marca = marca;
            dialogo.OnComando(id);
        }
        for (const auto& [id, texto] : textos)
            dialogo.m_controles[id].texto = texto;
        // OnOK runs once; a rejection is reported as IDCANCEL, with no retry.
        return dialogo.OnOK() ? IDOK : IDCANCEL;
    };
}

InterfazGuionada::RespuestaDialogo ResponderBoton(int id)
{
    return [id](CDialogo& dialogo) {
        dialogo.OnInitDialog();
        return id;
    };
}

} // namespace redes
