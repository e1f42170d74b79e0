/*
 * Keeps two objects for the life of the process, each created on first use: the scripted interface
 * and the temporary folder. SesionDeEntrada clears the interface's messages and opens a session on
 * it, so it must come before the work whose messages MensajesMostrados counts. FicheroEntrada
 * reuses one file per extension, so a path holds only the latest input written with it.
 */
#include "SoporteFuzz.h"

#include "plataforma/InterfazGuionada.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace redes {

namespace {

// Carpeta del proceso, borrada al salir: el fuzzer escribe una entrada tras otra.
class CarpetaProceso {
public:
    CarpetaProceso()
    {
        // A modifiable string, because mkdtemp replaces the X characters in place with the name it
        // created.
        std::string plantilla = (std::filesystem::temp_directory_path() / "fuzz-XXXXXX").string();
        if (::mkdtemp(plantilla.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        m_ruta = plantilla;
    }
    ~CarpetaProceso()
    {
        // The overload with error_code reports failures without throwing, as a destructor needs.
        std::error_code error;
        std::filesystem::remove_all(m_ruta, error);
    }
    const std::filesystem::path& Ruta() const { return m_ruta; }

private:
    std::filesystem::path m_ruta;
};

InterfazGuionada& InterfazFuzz()
{
    static InterfazGuionada interfaz;
    return interfaz;
}

} // namespace

CSesion SesionDeEntrada()
{
    InterfazFuzz().OlvidarMensajes();
    return CSesion(InterfazFuzz());
}

std::size_t MensajesMostrados()
{
    return InterfazFuzz().Mensajes().size();
}

std::string FicheroEntrada(const std::uint8_t* datos, std::size_t tamano, const std::string& extension)
{
    static CarpetaProceso carpeta;
    const std::string ruta = (carpeta.Ruta() / ("entrada" + extension)).string();
    std::ofstream salida(ruta, std::ios::binary | std::ios::trunc);
    salida.write(reinterpret_cast<const char*>(datos), static_cast<std::streamsize>(tamano));
    // Closed before the check so that an error while flushing buffered bytes also counts.
    salida.close();
    Exigir(static_cast<bool>(salida), "la entrada se escribe en su fichero temporal");
    return ruta;
}

void Exigir(bool cumple, const char* propiedad)
{
    if (cumple)
        return;
    std::fprintf(stderr, "Propiedad incumplida: %s\n", propiedad);
    std::abort();
}

} // namespace redes
