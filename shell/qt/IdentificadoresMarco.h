#pragma once
// Órdenes propias del marco de ventanas, con los identificadores de siempre.

#include <cstddef>

namespace redes {

// Ficheros de la lista de recientes (menú Archivo y configuración del usuario).
constexpr std::size_t kMaximoRecientes = 4;

constexpr int ID_ARCHIVO_NUEVO = 57600;
constexpr int ID_ARCHIVO_ABRIR = 57601;
constexpr int ID_ARCHIVO_CERRAR = 57602;
constexpr int ID_ARCHIVO_GUARDAR = 57603;
constexpr int ID_ARCHIVO_GUARDAR_COMO = 57604;
constexpr int ID_ARCHIVO_RECIENTE_1 = 57616; // uno por reciente: hasta 57619
// Preparar datos: orden común a los programas, lejos de los números de cada uno.
constexpr int ID_PREPARAR_DATOS = 32990;
// La ventana de gráficas del documento y sus exportaciones, comunes también.
constexpr int ID_VER_GRAFICAS = 32991;
constexpr int ID_EXPORTAR_GRAFICA = 32992;
constexpr int ID_EXPORTAR_HISTORIAL_CSV = 32993;
// Las preferencias del programa (copias de recuperación).
constexpr int ID_PREFERENCIAS = 32994;
constexpr int ID_VENTANA_ORGANIZAR = 57649;
constexpr int ID_VENTANA_CASCADA = 57650;
constexpr int ID_VENTANA_MOSAICO = 57651;
constexpr int ID_ACERCA_DE = 57664;
constexpr int ID_SALIR = 57665;
constexpr int ID_VER_BARRA_HERRAMIENTAS = 59392;
constexpr int ID_VER_BARRA_ESTADO = 59393;

} // namespace redes
