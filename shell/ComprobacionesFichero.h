#pragma once
// Comprobaciones de los campos de fichero de los diálogos, dentro de su
// intercambio de datos: sólo actúan al guardar y validar, muestran su
// mensaje y dejan el diálogo abierto en el campo.

#include "plataforma/CIntercambioDatos.h"

#include <string>

// El campo no está vacío y, si debe existir, el fichero se puede abrir.
void DDV_Fichero(CIntercambioDatos& dx, const std::string& ruta, bool debeExistir);
// El fichero del campo tiene las mismas entradas y salidas que el de
// referencia (que ya pasó su DDV_Fichero). Sin activar no comprueba nada.
void DDV_Dimensiones(CIntercambioDatos& dx, const std::string& ruta, const std::string& referencia,
                     bool activo = true);
