#pragma once
// Razón de un error del sistema (errno) en castellano, para los mensajes.

#include <string>

std::string RazonSistema(int codigo);
