/*
 * Locates the pages of a manual on disk and shows them in a separate browser window. CarpetaAyuda
 * picks the folder, FicheroTema turns a topic number into a page path, and MostrarTema loads that
 * page or reports it missing.
 */
#include "Ayuda.h"

#include "plataforma/FormatoC.h"
#include "plataforma/Interfaz.h"

#include <QCoreApplication>
#include <QUrl>

#include <filesystem>

namespace redes {

std::string CarpetaAyuda(const std::string& programa, const std::string& dada)
{
    if (!dada.empty())
        return dada;
    const std::filesystem::path ejecutable = QCoreApplication::applicationDirPath().toStdString();
    const std::filesystem::path junto = ejecutable / "ayuda" / programa;
    if (std::filesystem::is_directory(junto))
        return junto.string();
    // An executable in /usr/bin leads to /usr/share. The folder is returned without checking that
    // it exists; MostrarTema finds out when it looks for the page.
    return (ejecutable.parent_path() / "share" / programa / "ayuda").string();
}

std::string FicheroTema(const std::string& carpeta, int tema)
{
    return (std::filesystem::path(carpeta) / (std::to_string(tema) + ".html")).string();
}

CVentanaAyuda::CVentanaAyuda(const QString& titulo, QWidget* padre) : QTextBrowser(padre)
{
    setWindowFlag(Qt::Window);
    setWindowTitle(titulo);
    setOpenExternalLinks(true);
    resize(640, 560);
}

bool CVentanaAyuda::MostrarTema(const std::string& carpeta, int tema)
{
    const std::string fichero = FicheroTema(carpeta, tema);
    std::error_code error;
    if (!std::filesystem::is_regular_file(fichero, error)) {
        MostrarMensaje(FormatoC("No se encuentra el fichero de ayuda \"%s\".", fichero.c_str()));
        return false;
    }
    setSource(QUrl::fromLocalFile(QString::fromStdString(fichero)));
    // The window may already be open behind others, where showing it again would not bring it
    // forward.
    show();
    raise();
    activateWindow();
    return true;
}

} // namespace redes
