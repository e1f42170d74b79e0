#pragma once
// Lo que las órdenes de los tres programas comparten al leer sus opciones y
// al exportar: el error de uso, las opciones obligatorias, las de entrenar
// y las exportaciones con --fichero-salida.

#include "ProgramaLotes.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace redes {

class CDocumento;
struct OpcionesEntrenamientoLotes;

// "PROGRAMA: error", una línea en blanco y el uso en la salida de error;
// devuelve SALIDA_USO.
int ErrorDeUso(const CLineaOrdenes& linea, const std::string& error);

// Valor de una opción sin la cual la orden no tiene sentido; si falta, el
// error de uso ya se dijo y la orden acaba con SALIDA_USO.
std::optional<std::string> Obligatoria(const CLineaOrdenes& linea, const std::string& opcion);

// Opciones comunes de "entrenar" (la red es el primer argumento): la ruta
// donde guardará (--salida o la red), "--detener-tras K" con K entero mayor
// que 0 y "--autoguardado SEGUNDOS" con un entero desde 0 (0: en cada
// época). false tras el error de uso si un valor no vale.
bool LeerOpcionesEntrenamiento(const CLineaOrdenes& linea, OpcionesEntrenamientoLotes& opciones);

// Una opción de la línea de órdenes y el campo del diálogo que rellena.
using OpcionCampo = std::pair<std::string, int>;

// Orden "crear": --salida y las obligatorias son necesarias (si no, error de
// uso); el diálogo de documento nuevo se responde con ellas y con las
// opcionales que se dieron (las demás guardan el valor que el diálogo
// propone) más las marcas de sus casillas; el documento se crea como Archivo
// Nuevo y se guarda en --salida.
int CrearEnLotes(const CLineaOrdenes& linea, CDocumento& doc, const std::vector<OpcionCampo>& obligatorias,
                 const std::vector<OpcionCampo>& opcionales, const std::map<int, int>& marcas = {});

// Orden de exportación: con --fichero-salida (obligatoria) abre el documento
// del primer argumento como Archivo Abrir; si la orden del menú no está
// disponible en su estado, noDisponible() dice por qué (vacío si lo está) y
// acaba con SALIDA_FALLO; si lo está, exportar() escribe con ese nombre en su
// diálogo de guardar y dice si lo hizo.
int ExportarEnLotes(const CLineaOrdenes& linea, CDocumento& doc, const std::function<std::string()>& noDisponible,
                    const std::function<bool()>& exportar);

} // namespace redes
