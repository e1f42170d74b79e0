#pragma once
// Fichero de historial de una ejecución de entrenamiento (HNODRA.txt,
// HVETRA.txt, HPELCA.TXT), añadido al final en la carpeta actual. Cada
// escritura (la cabecera, una línea, el cierre) es un solo añadido, así que
// varias ejecuciones en la misma carpeta no se parten las líneas, y una
// escritura que no cabe entera no deja nada. Sólo se escribe en un fichero
// regular. Si no se puede abrir o una escritura falla, la ejecución lo dice
// una vez, con el fichero y la razón, y sigue sin registrarse: ya no escribe
// nada más en él. El documento lo sabe (HistorialIncompleto), y el modo por
// lotes acaba con el fallo de un fichero tras guardarlo.

#include "plataforma/FicheroTexto.h"

#include <string>

namespace redes {

class CDocumentoEntrenable;

class CHistorialEntrenamiento {
public:
    CHistorialEntrenamiento(std::string nombre, CDocumentoEntrenable& documento)
        : m_nombre(std::move(nombre)), m_documento(documento)
    {
    }

    // Lo abre, creándolo si falta. Un fallo se dice en la primera escritura:
    // una ejecución que no tiene nada que escribir no pierde nada.
    void Abrir();
    void Escribir(const std::string& utf8);
    void Cerrar();

private:
    void Avisar(const std::string& razon);

    std::string m_nombre;
    CDocumentoEntrenable& m_documento;
    CFicheroRegistro m_fichero;
    std::string m_falloAlAbrir;
    bool m_avisado = false;
};

} // namespace redes
