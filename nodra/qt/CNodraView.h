#pragma once
// Vista de un mapa: tamaño, progreso, estado, aciertos y ficheros; botones
// Entrenar y Detener; una ventana de hasta 14 × 14 neuronas pintadas según
// su etiqueta, con dos barras para recorrer mapas mayores y la leyenda.
// Lleva las órdenes de filtrado (con su marca), las de etiquetado y la
// impresión del mapa; el resto de órdenes del programa van al documento.

#include "GeometriaMapa.h"

#include "shell/qt/CVistaFormulario.h"

#include <QString>

#include <map>

class QLabel;
class QScrollBar;

namespace redes {
class CControlGrafico;
class CTextoRuta;
} // namespace redes

namespace redes::nodra {

class CNodraDoc;
class CVentanaCapas;

// Órdenes de impresión del marco.
constexpr int ID_IMPRIMIR = 57607;
constexpr int ID_PRESENTACION_PRELIMINAR = 57609;

// Controles del formulario.
constexpr int IDC_VISTA_FILAS = 1002;
constexpr int IDC_VISTA_COLUMNAS = 1003;
constexpr int IDC_VISTA_EPOCA = 1005;
constexpr int IDC_VISTA_ENTRADAS = 1006;
constexpr int IDC_VISTA_FICHERO_DATOS = 1007;
constexpr int IDC_VISTA_FICHERO_VERIFICACION = 1008;
constexpr int IDC_VISTA_FICHERO_ETIQUETADO = 1009;
constexpr int IDC_VISTA_RADIO = 1010;
constexpr int IDC_VISTA_ESTADO = 1016;
constexpr int IDC_VISTA_MAPA = 1017;
constexpr int IDC_VISTA_ACIERTOS = 1023;

class CNodraView : public CVistaFormulario {
public:
    explicit CNodraView(CNodraDoc& documento);

    void OnInitialUpdate() override;
    void OnUpdate() override;
    bool OnComando(int id) override;
    std::optional<EstadoComando> OnUpdateComando(int id) const override;

    // Vuelve a pintar el mapa en su control con lo último publicado.
    void OnDraw();
    VentanaMapa Ventana() const;

    QLabel* Texto(int id) const;
    CControlGrafico* Mapa() const { return m_mapa; }
    QScrollBar* BarraVertical() const { return m_barraVertical; }
    QScrollBar* BarraHorizontal() const { return m_barraHorizontal; }
    // La ventana de capas del mapa, creada la primera vez que se pide.
    CVentanaCapas* MostrarVentanaCapas();
    CVentanaCapas* VentanaCapas() const { return m_ventanaCapas; }

protected:
    void OnTrainingFinished() override;

private:
    CNodraDoc& Doc() const;
    void Dibujar(const InstantaneaEjecucion& publicada);
    void AnadirTexto(int fila, int id, const QString& rotulo);
    void AnadirRuta(int fila, int id, const QString& rotulo);
    // El rótulo y su texto en la fila de la rejilla de los datos.
    void ColocarTexto(int fila, int id, const QString& rotulo, QLabel* texto);
    QScrollBar* CrearBarra(Qt::Orientation orientacion);
    void Imprimir(int id);

    CControlGrafico* m_mapa = nullptr;
    QScrollBar* m_barraVertical = nullptr;
    QScrollBar* m_barraHorizontal = nullptr;
    std::map<int, QLabel*> m_textos;
    // Los textos de m_textos que son rutas de ficheros.
    std::map<int, CTextoRuta*> m_rutas;
    int m_ultimoFiltro = 0;
    // Hija de la vista: se cierra con ella.
    CVentanaCapas* m_ventanaCapas = nullptr;
};

} // namespace redes::nodra
