#pragma once
// Mensajes que un hilo de trabajo deja en la cola de la vista de su documento.

namespace redes {

constexpr unsigned WM_USER = 0x0400;
constexpr unsigned WM_TRAINING_REFRESH = WM_USER + 5;  // el documento cambió
constexpr unsigned WM_TRAINING_FINISHED = WM_USER + 6; // la ejecución acabó por su condición
// Petición de habilitar (l = 1) o deshabilitar (l = 0) el botón w de la vista;
// va por la cola para que el trabajador nunca espere a la interfaz.
constexpr unsigned WM_HABILITAR_BOTON = WM_USER + 100;

// Identificadores de los botones de diálogo comunes.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

} // namespace redes
