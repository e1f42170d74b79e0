#pragma once
// La gráfica del historial como imagen: PNG o SVG de 1600 × 1000 píxeles,
// dibujada con la ampliación y la escala de la ventana de gráficas si está
// abierta, o con el historial entero si no. La imagen se compone en una
// gráfica aparte, fuera de la pantalla, y se escribe con la escritura
// segura: un fallo lo dice y deja el fichero anterior como estaba.

#include <QByteArray>
#include <QSize>

#include <memory>
#include <string>

namespace redes {

class CDocumentoEntrenable;
class CGraficaHistorial;

inline constexpr QSize kTamanoImagenGrafica{1600, 1000};

enum class FormatoImagen { Png, Svg };

// SVG si el nombre acaba en ".svg" (en mayúsculas o minúsculas); si no, PNG.
FormatoImagen FormatoSegunNombre(const std::string& ruta);

// La gráfica que se pinta en la imagen, compuesta a 1/1,25 de su tamaño
// (las letras y líneas salen un cuarto mayores) con la vista de la ventana
// si se da.
std::unique_ptr<CGraficaHistorial> GraficaParaImagen(const CDocumentoEntrenable& documento,
                                                     const CGraficaHistorial* vista);

// Los bytes de la imagen; vista puede ser nullptr (historial entero, escala
// lineal). Vacío si no se pudo componer.
QByteArray ImagenDeGrafica(const CDocumentoEntrenable& documento, const CGraficaHistorial* vista,
                           FormatoImagen formato);

// "Exportar gráfica...": el diálogo de guardar (PNG o SVG según el filtro o
// la extensión) y la escritura. true si se escribió; si no se pudo, tras
// "No se ha podido escribir el fichero ...".
bool ExportarImagenGrafica(const CDocumentoEntrenable& documento, const CGraficaHistorial* vista);

} // namespace redes
