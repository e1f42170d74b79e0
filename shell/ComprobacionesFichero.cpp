#include "ComprobacionesFichero.h"

#include "common/CConjuntoDatos.h"
#include "plataforma/Cp1252.h"
#include "plataforma/FormatoC.h"
#include "plataforma/Interfaz.h"

#include <cstdio>
#include <sys/stat.h>

namespace {

// Abrir para leer, como lo haría el lector; una carpeta no es un fichero.
bool SePuedeAbrir(const std::string& ruta)
{
    std::FILE* f = std::fopen(ruta.c_str(), "r");
    if (f == nullptr)
        return false;
    struct stat info {};
    const bool esFichero = ::fstat(fileno(f), &info) == 0 && !S_ISDIR(info.st_mode);
    std::fclose(f);
    return esFichero;
}

} // namespace

void DDV_Fichero(CIntercambioDatos& dx, const std::string& ruta, bool debeExistir)
{
    if (!dx.m_bSaveAndValidate)
        return;
    if (ruta.empty()) {
        MostrarMensaje("No ha introducido un fichero");
        dx.Fail();
    }
    if (debeExistir && !SePuedeAbrir(ruta)) {
        MostrarMensaje("No se ha podido abrir el fichero o fichero inexistente");
        dx.Fail();
    }
}

void DDV_Dimensiones(CIntercambioDatos& dx, const std::string& ruta, const std::string& referencia, bool activo)
{
    if (!dx.m_bSaveAndValidate)
        return;
    if (ruta.empty() && activo) {
        MostrarMensaje("No ha introducido un fichero");
        dx.Fail();
    }
    if (referencia.empty() || !activo)
        return;
    // Sólo se comparan las cuentas de la referencia: su sonda ya pasó por
    // DDV_Fichero, y una referencia sin líneas de datos cuenta 0 y 0.
    CConjuntoDatos datos(true);
    std::uint32_t nReferencia = 0;
    std::uint32_t mReferencia = 0;
    datos.Dimensiones(referencia, nReferencia, mReferencia);
    std::uint32_t n = 0;
    std::uint32_t m = 0;
    if (!datos.Dimensiones(ruta, n, m)) {
        MostrarMensaje(" No se han podido dimensionar los datos. ");
        dx.Fail();
    }
    if (n != nReferencia || m != mReferencia) {
        MostrarMensaje(" Dimensiones incorrectas. ");
        dx.Fail();
    }
}

namespace {

// El nombre tal como se puede mostrar: cada byte que no es UTF-8 como \xHH.
std::string NombreVisible(const std::string& ruta)
{
    std::string visible;
    for (std::size_t i = 0; i < ruta.size();) {
        const CaracterUtf8 caracter = LeerCaracterUtf8(ruta, i);
        visible += caracter.valido ? ruta.substr(i, caracter.largo)
                                   : FormatoC("\\x%02X", static_cast<unsigned>(caracter.codigo));
        i += caracter.largo;
    }
    return visible;
}

} // namespace

bool NombreGuardable(const std::string& ruta)
{
    for (std::size_t i = 0; i < ruta.size();) {
        const CaracterUtf8 caracter = LeerCaracterUtf8(ruta, i);
        if (!caracter.valido) {
            MostrarMensaje(FormatoC("El nombre \"%s\" tiene el byte 0x%02X, que no forma un carácter UTF-8 válido: "
                                    "el documento no lo puede guardar. Cambie el nombre del fichero.",
                                    NombreVisible(ruta).c_str(), static_cast<unsigned>(caracter.codigo)));
            return false;
        }
        if (!CabeEnCp1252(caracter.codigo)) {
            MostrarMensaje(FormatoC("El nombre \"%s\" tiene el carácter \"%s\" (U+%04X), que el documento no "
                                    "puede guardar. Cambie el nombre del fichero.",
                                    ruta.c_str(), ruta.substr(i, caracter.largo).c_str(),
                                    static_cast<unsigned>(caracter.codigo)));
            return false;
        }
        i += caracter.largo;
    }
    return true;
}

void DDV_NombreGuardable(CIntercambioDatos& dx, const std::string& ruta, bool activo)
{
    if (dx.m_bSaveAndValidate && activo && !NombreGuardable(ruta))
        dx.Fail();
}
