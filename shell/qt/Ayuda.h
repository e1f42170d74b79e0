#pragma once
// Ayuda de un programa: un manual HTML, una página por tema ("102.html" es
// el contenido), en una ventana de ayuda propia del programa.

#include <QTextBrowser>

#include <string>

namespace redes {

// Carpeta del manual: la dada o, si está vacía, "ayuda/<programa>" junto al
// ejecutable y luego "../share/<programa>/ayuda" desde él (instalado).
std::string CarpetaAyuda(const std::string& programa, const std::string& dada);
std::string FicheroTema(const std::string& carpeta, int tema);

class CVentanaAyuda : public QTextBrowser {
public:
    explicit CVentanaAyuda(const QString& titulo, QWidget* padre = nullptr);
    // Muestra el tema; false (con el mensaje de siempre) si no hay manual.
    bool MostrarTema(const std::string& carpeta, int tema);
};

} // namespace redes
