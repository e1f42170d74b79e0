#pragma once
// Arranque de un programa de ventanas: aplicación Qt, interfaz, cola de
// mensajes, ventana principal sin documento, el documento de la línea de
// órdenes si la hay, y el bucle de eventos.

#include "DescripcionPrograma.h"

class QIcon;

namespace redes {

class InterfazQt;

// Registra las formas del marco (cerrar todas) y las del programa.
void RegistrarFormas(InterfazQt& interfaz, const DescripcionPrograma& descripcion, const QIcon& icono);

int EjecutarPrograma(int argc, char** argv, const DescripcionPrograma& descripcion);

} // namespace redes
