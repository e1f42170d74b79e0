#pragma once
// Formas Qt de los cinco diálogos de nodra sobre sus clases del núcleo.

class InterfazQt;

void RegistrarFormasNodra(InterfazQt& interfaz);
