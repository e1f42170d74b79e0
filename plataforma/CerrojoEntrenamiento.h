#pragma once
// Cerrojo de un documento mientras una ejecución lo entrena para guardarlo:
// otra ejecución, en otro proceso, que quiera entrenar el mismo fichero lo
// encuentra tomado y no arranca, en vez de guardar encima al acabar y
// perder las épocas de la primera.
//
// Es un flock, que el sistema suelta si el proceso muere, pero no sobre el
// documento: el guardado seguro escribe un temporal y lo renombra encima,
// así que tras cada guardado (y cada autoguardado) el nombre lleva a un
// fichero nuevo, y un cerrojo sobre el viejo no lo vería quien abriera el
// nombre después. Se toma sobre un fichero aparte que nunca se renombra,
// ".NOMBRE.cerrojo" en la carpeta del documento. El documento se busca como
// lo busca el guardado (un enlace lleva al fichero al que apunta), así que
// cualquier forma de nombrarlo da con el mismo cerrojo.
//
// Quien lo suelta borra ese fichero mientras aún lo tiene; quien lo toma
// comprueba después que el fichero bloqueado sigue llevando ese nombre (si
// no, lo acaba de borrar el anterior y vuelve a crearlo). Así no queda nada
// en la carpeta al acabar y dos procesos nunca creen tenerlo a la vez.

#include <string>

namespace redes {

class CCerrojoEntrenamiento {
public:
    enum class Toma {
        Tomado,
        Ocupado,    // otro proceso entrena ese documento
        SinCerrojo, // no se puede crear (carpeta sin permiso de escritura...): nadie más escribe ahí tampoco
    };

    CCerrojoEntrenamiento() = default;
    CCerrojoEntrenamiento(const CCerrojoEntrenamiento&) = delete;
    CCerrojoEntrenamiento& operator=(const CCerrojoEntrenamiento&) = delete;
    ~CCerrojoEntrenamiento() { Soltar(); }

    // El del documento que se guardará en "ruta"; suelta antes el que tuviera.
    Toma Tomar(const std::string& ruta);
    void Soltar();
    bool Tomado() const { return m_fd >= 0; }

private:
    int m_fd = -1;
    std::string m_fichero; // el del cerrojo, para borrarlo al soltarlo
};

// Mensaje para quien quiere entrenar un documento que otro proceso entrena.
std::string MensajeDocumentoOcupado(const std::string& ruta);

} // namespace redes
