#pragma once
// Interfaz sin ventanas: las respuestas del usuario están encoladas de
// antemano y cada mensaje queda anotado. La usan las pruebas y el modo por
// lotes, que además escribe cada mensaje como "programa: texto" en la
// salida de error.

#include "Interfaz.h"

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace redes {

class InterfazGuionada : public Interfaz {
public:
    using RespuestaDialogo = std::function<int(CDialogo&)>;

    explicit InterfazGuionada(std::string programa = {}, bool mensajesAErrorEstandar = false);

    void MostrarMensaje(const std::string& texto) override;
    bool PedirFichero(const PeticionFichero& peticion, std::string& ruta) override;
    int MostrarDialogo(CDialogo& dialogo) override;

    // Próxima respuesta a un diálogo de fichero; nullopt = Cancelar.
    void EncolarFichero(std::optional<std::string> ruta);
    // Próxima respuesta a un diálogo modal. Sin respuesta encolada el
    // diálogo se cancela.
    void EncolarDialogo(RespuestaDialogo respuesta);

    std::vector<std::string> Mensajes() const;
    std::vector<PeticionFichero> PeticionesFichero() const;
    std::vector<int> DialogosMostrados() const;
    void OlvidarMensajes();

private:
    std::string m_programa;
    bool m_aErrorEstandar;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_mensajes;
    std::vector<PeticionFichero> m_peticionesFichero;
    std::vector<int> m_dialogos;
    std::deque<std::optional<std::string>> m_ficheros;
    std::deque<RespuestaDialogo> m_respuestas;
};

// Respuesta que abre el diálogo, escribe los textos y marcas dados en sus
// controles y pulsa OK: IDOK si el diálogo lo acepta, IDCANCEL si una
// comprobación lo rechaza (el usuario no lo corrige).
InterfazGuionada::RespuestaDialogo ResponderCampos(std::map<int, std::string> textos,
                                                   std::map<int, int> marcas = {});
// Respuesta que abre el diálogo y lo cierra con ese botón sin validar.
InterfazGuionada::RespuestaDialogo ResponderBoton(int id);

} // namespace redes
