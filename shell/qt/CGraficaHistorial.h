#pragma once
// La gráfica del historial de un documento con Qt Charts: error máximo y
// error total en el eje izquierdo (lineal o logarítmico) con su línea de
// referencia discontinua, aciertos en tanto por ciento en el derecho (nodra
// sólo tiene aciertos, a la izquierda) y las épocas abajo. Se amplía con un
// rectángulo arrastrado o con la rueda alrededor del puntero, y la lectura
// bajo el puntero da los valores exactos de la época más cercana, leídos del
// historial y no de lo dibujado.
//
// Sin ampliar, los ejes abarcan el historial entero; ampliada, las épocas
// nuevas no cambian lo que se ve. Una ejecución que acaba o un historial
// que cambia (reiniciado, cargado) vuelven a mostrarse enteros.

#include "shell/EscalasGrafica.h"
#include "shell/HistorialGraficas.h"

#include <QChartView>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QAbstractAxis;
class QLineSeries;
class QRubberBand;
class QScatterSeries;
class QValueAxis;

namespace redes {

class CDocumentoEntrenable;

class CGraficaHistorial : public QChartView {
public:
    // logaritmica: la escala de los errores desde el principio. Cambiarla
    // después cambia el eje, y el quitado sigue en la escena hasta que vuelve
    // el bucle de eventos: una gráfica que se pinta enseguida (una imagen) la
    // recibe aquí.
    explicit CGraficaHistorial(const CDocumentoEntrenable& documento, QWidget* padre = nullptr,
                               bool logaritmica = false);

    // Vuelve a leer lo publicado y redibuja sólo si cambió la longitud del
    // historial, el estado de la ejecución, el límite o el historial mismo;
    // true si redibujó.
    bool Actualizar();
    // Lee y dibuja con la vista actual.
    void Redibujar();
    // Lo que costó el último dibujo, en milisegundos de reloj desde que se
    // leyó el historial hasta que se pintó en la pantalla: quien sigue una
    // ejecución espaciará los dibujos.
    double CosteDibujoMs() const { return m_costeDibujoMs; }

    bool EscalaLogaritmica() const { return m_logaritmica; }
    void FijarEscalaLogaritmica(bool logaritmica);

    bool Ampliada() const { return m_zoomEpocas.has_value(); }
    // Vuelve al historial entero.
    void Restablecer();
    // Ampliación al rectángulo (en píxeles de la gráfica) recortado al área de dibujo.
    void AmpliarRectangulo(const QRectF& rectangulo);
    // Factor < 1 acerca y > 1 aleja, sin mover lo que hay bajo la posición.
    void AmpliarRueda(const QPointF& posicion, double factor);
    // La ampliación y la escala de otra gráfica del mismo documento.
    void CopiarVista(const CGraficaHistorial& otra);

    // Época más cercana a una posición del área de dibujo (en píxeles de la
    // gráfica), o nada fuera de ella o sin historial.
    std::optional<std::uint32_t> EpocaEn(const QPointF& posicion) const;
    // "Época 12   Error máximo: 0.0125   Error total: 0.5   Aciertos: 96.5 %".
    QString Lectura(std::uint32_t epoca) const;
    // Lee en esa posición: marca la época con una línea vertical y pasa la
    // lectura a alLeer.
    void LeerEn(const QPointF& posicion);
    std::function<void(const QString&)> alLeer;

    // Lo que se ve, para la ventana y las pruebas.
    RangoEje EjeEpocas() const { return m_rangoEpocas; }
    std::optional<RangoEje> EjeErrores() const;
    RangoEje EjeAciertos() const { return m_rangoAciertos; }
    QValueAxis* EjeEpocasQt() const { return m_ejeEpocas; }
    QAbstractAxis* EjeErroresQt() const { return m_ejeErrores; }
    QValueAxis* EjeAciertosQt() const { return m_ejeAciertos; }
    bool ConErrores() const { return m_conErrores; }
    // Las líneas de una curva (la primera siempre, aunque esté vacía: lleva
    // la leyenda) y sus marcas sueltas; vacío si el programa no la tiene.
    std::vector<QLineSeries*> Tramos(CurvaHistorial curva) const;
    QScatterSeries* Sueltos(CurvaHistorial curva) const;
    QLineSeries* Referencia() const { return m_referencia; }
    QLineSeries* Marca() const { return m_marca; }

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;
    void leaveEvent(QEvent* evento) override;

private:
    struct CurvaDibujada {
        CurvaHistorial curva;
        std::vector<QLineSeries*> tramos;
        QScatterSeries* sueltos = nullptr;
    };

    void CrearEjes(const HistorialGraficas& historial);
    QAbstractAxis* NuevoEjeErrores() const;
    void CrearCurva(CurvaHistorial curva);
    QAbstractAxis* EjeDe(CurvaHistorial curva) const;
    EscalaEje EscalaDe(CurvaHistorial curva) const;
    void CambiarEjeErrores();
    void DibujarCurva(CurvaDibujada& curva, const HistorialGraficas& historial, std::uint32_t columnas);
    QLineSeries* NuevoTramo(const CurvaDibujada& curva, bool conLeyenda);
    RangoEje RangoErroresAjustado(const HistorialGraficas& historial) const;
    void FijarEjes();
    void DibujarReferencia(const HistorialGraficas& historial);
    void DibujarMarca();
    void QuitarAmpliacion();
    // Posición en el área de dibujo de 0 a 1, x hacia la derecha e y hacia arriba.
    QPointF Fraccion(const QPointF& posicion) const;

    const CDocumentoEntrenable& m_documento;
    bool m_conErrores = false;
    std::vector<CurvaDibujada> m_curvas;
    QValueAxis* m_ejeEpocas = nullptr;
    QAbstractAxis* m_ejeErrores = nullptr;
    QValueAxis* m_ejeAciertos = nullptr;
    QLineSeries* m_referencia = nullptr;
    QLineSeries* m_marca = nullptr;
    QRubberBand* m_banda = nullptr;
    QPoint m_origenBanda;

    bool m_logaritmica = false;
    std::optional<RangoEje> m_zoomEpocas;
    std::optional<RangoEje> m_zoomErrores;
    std::optional<RangoEje> m_zoomAciertos;
    RangoEje m_rangoEpocas;
    RangoEje m_rangoErrores;
    RangoEje m_rangoAciertos;
    std::optional<std::uint32_t> m_epocaMarcada;

    // Lo leído en el último dibujo, para saber si hay que redibujar.
    bool m_leido = false;
    std::uint32_t m_longitud = 0;
    std::uint32_t m_limite = 0;
    bool m_enEjecucion = false;
    bool m_finalizado = false;
    std::array<const double*, 3> m_valores{};
    int m_columnas = 0;
    double m_costeDibujoMs = 0.0;
};

} // namespace redes
