/*
 * Helpers for files, bytes and folders used by the tests. The two folder classes undo their work
 * in the destructor, using error codes because an exception thrown there would end the process.
 */
#include "Soporte.h"

#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

namespace redes {

CarpetaTemporal::CarpetaTemporal()
{
    std::random_device azar;
    m_base = std::filesystem::temp_directory_path() / ("redes-prueba-" + std::to_string(azar()));
    std::filesystem::create_directories(m_base);
}

CarpetaTemporal::~CarpetaTemporal()
{
    std::error_code error;
    // A test may have taken write permission from the folder, and without it the contents could
    // not be deleted.
    std::filesystem::permissions(m_base, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(m_base, error);
}

std::string CarpetaTemporal::Ruta(const std::string& nombre) const
{
    return (m_base / nombre).string();
}

void EscribirFichero(const std::string& ruta, const std::string& bytes)
{
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string LeerFichero(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

bool EscribirFicheroDisperso(const std::string& ruta, const std::string& principio, std::uint64_t tamano)
{
    EscribirFichero(ruta, principio);
    std::error_code error;
    // Growing the file fills it with zeros; a tamano shorter than principio would cut it.
    std::filesystem::resize_file(ruta, tamano, error);
    return !error;
}

std::string DatoCompartido(const std::string& nombre)
{
    return std::string(DATOS_COMPARTIDOS) + "/" + nombre;
}

std::string IrisLargo()
{
    const std::string iris = LeerFichero(DatoCompartido("iris.txt"));
    std::string largo;
    // Copies are joined with nothing between them, so the file's final newline keeps rows apart.
    for (int i = 0; i < 100; ++i)
        largo += iris;
    return largo;
}

std::string BytesU32(std::uint32_t v)
{
    std::string s(4, '\0');
    // The bytes follow the processor's order: 258 gives 02 01 00 00 on a little-endian one.
    std::memcpy(s.data(), &v, 4);
    return s;
}

std::string BytesDouble(double v)
{
    std::string s(8, '\0');
    std::memcpy(s.data(), &v, 8);
    return s;
}

// The old folder is recorded in the initialiser, before the body changes it.
CarpetaActual::CarpetaActual(const std::filesystem::path& carpeta) : m_anterior(std::filesystem::current_path())
{
    std::filesystem::current_path(carpeta);
}

CarpetaActual::~CarpetaActual()
{
    std::error_code error;
    std::filesystem::current_path(m_anterior, error);
}

} // namespace redes
