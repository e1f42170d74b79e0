#include "ComprobacionesFichero.h"

#include "common/CConjuntoDatos.h"
#include "plataforma/Cp1252.h"
#include "plataforma/FicheroLectura.h"
#include "plataforma/FormatoC.h"
#include "plataforma/Interfaz.h"

namespace redes {

void DDV_Fichero(CIntercambioDatos& dx, const std::string& ruta, bool debeExistir)
{
    if (!dx.m_bSaveAndValidate)
        return;
    if (ruta.empty()) {
        MostrarMensaje("No ha introducido un fichero");
        dx.Fail();
    }
    if (!debeExistir)
        return;
    // Abrir para leer como lo hará el lector, sin quedarse esperando a una
    // FIFO; lo que no es un fichero regular dice antes por qué.
    CFicheroLectura fichero;
    const CFicheroLectura::Apertura apertura = fichero.Abrir(ruta);
    if (apertura == CFicheroLectura::Apertura::Abierto)
        return;
    if (apertura == CFicheroLectura::Apertura::NoRegular)
        MostrarMensaje(MensajeNoRegular(ruta));
    MostrarMensaje("No se ha podido abrir el fichero o fichero inexistente");
    dx.Fail();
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
    // DDV_Fichero, y una referencia sin líneas de datos cuenta 0 y 0. Por qué
    // se rechazó la referencia se dice sólo si explica el rechazo del campo
    // (así, con el mismo fichero en los dos, el motivo sale una vez).
    CConjuntoDatos datos(true);
    DimensionesDatos deReferencia;
    std::string motivoReferencia;
    datos.Sondear(referencia, deReferencia, motivoReferencia);
    DimensionesDatos delCampo;
    std::string motivo;
    if (!datos.Sondear(ruta, delCampo, motivo)) {
        if (!motivo.empty())
            MostrarMensaje(motivo);
        MostrarMensaje(" No se han podido dimensionar los datos. ");
        dx.Fail();
    }
    if (delCampo.nEntradas != deReferencia.nEntradas || delCampo.nSalidas != deReferencia.nSalidas) {
        if (!motivoReferencia.empty())
            MostrarMensaje(motivoReferencia);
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

} // namespace redes
