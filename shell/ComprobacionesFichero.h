#pragma once
// Comprobaciones de los campos de fichero de los diálogos, dentro de su
// intercambio de datos: sólo actúan al guardar y validar, muestran su
// mensaje y dejan el diálogo abierto en el campo.

#include "plataforma/CIntercambioDatos.h"

#include <string>

namespace redes {

// El campo no está vacío y, si debe existir, el fichero se puede abrir.
void DDV_Fichero(CIntercambioDatos& dx, const std::string& ruta, bool debeExistir);
// El fichero del campo tiene las mismas entradas y salidas que el de
// referencia (que ya pasó su DDV_Fichero). Sin activar no comprueba nada.
void DDV_Dimensiones(CIntercambioDatos& dx, const std::string& ruta, const std::string& referencia,
                     bool activo = true);

// El nombre se puede guardar tal cual en un documento (Windows-1252). Si no,
// el mensaje dice qué carácter lo impide (o qué byte, si no es UTF-8), para
// que el documento nunca guarde otro nombre que luego no se pueda abrir.
// Va tras la comprobación propia del campo; sin activar no comprueba nada.
void DDV_NombreGuardable(CIntercambioDatos& dx, const std::string& ruta, bool activo = true);
// La misma comprobación para un nombre elegido fuera de un diálogo; false
// tras el mensaje.
bool NombreGuardable(const std::string& ruta);

} // namespace redes
