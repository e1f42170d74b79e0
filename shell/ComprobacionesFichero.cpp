#include "ComprobacionesFichero.h"

#include "common/CConjuntoDatos.h"
#include "plataforma/FicheroLectura.h"
#include "plataforma/Interfaz.h"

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
