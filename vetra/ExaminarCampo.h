#pragma once
// Botón Examinar de un campo de fichero: la ruta elegida pasa al miembro y
// al texto de su caja.

#include "plataforma/CDialogo.h"
#include "plataforma/Interfaz.h"

#include <string>

void ExaminarCampo(CDialogo& dialogo, const PeticionFichero& peticion, std::string& miembro, int idCaja);
