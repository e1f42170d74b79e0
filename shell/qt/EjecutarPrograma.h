#pragma once
// Arranque de un programa de ventanas: aplicación Qt, interfaz, cola de
// mensajes, ventana principal sin documento, el documento de la línea de
// órdenes si la hay, y el bucle de eventos. La línea de órdenes ya se
// analizó (shell/lotes/ArranquePrograma.h) y hay pantalla.

#include "DescripcionPrograma.h"

class QIcon;

namespace redes {

class InterfazQt;

// Registra las formas del marco (cerrar todas) y las del programa.
void RegistrarFormas(InterfazQt& interfaz, const DescripcionPrograma& descripcion, const QIcon& icono);

// programa: argv[0]; documento: el que abrir, vacío si ninguno.
int EjecutarPrograma(char* programa, const std::string& documento, const DescripcionPrograma& descripcion);

} // namespace redes
