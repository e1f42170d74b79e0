#pragma once
// Ventana de gráficas de un documento: la gráfica del historial con la
// lectura bajo el puntero, la escala logarítmica de los errores, Restablecer
// (también con la tecla Inicio) y las exportaciones de la imagen y del CSV.
// Es de la vista del documento (muere con ella) y sigue el entrenamiento con
// un temporizador de 10 Hz en el hilo de interfaz que sólo redibuja si el
// historial publicado cambió: como mucho diez dibujos por segundo, y ninguna
// espera para el trabajador. Un dibujo caro (una ventana grande, muchas
// curvas) espacia los siguientes: tras uno que costó c, el siguiente espera
// 50·c, y dibujar no ocupa más del 2 % de un núcleo, que el entrenamiento
// comparte.

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace redes {

class CDocumentoEntrenable;
class CGraficaHistorial;

class CVentanaGraficas : public QWidget {
public:
    CVentanaGraficas(const CDocumentoEntrenable& documento, QWidget* padre);

    // Lo que hace el temporizador: lee lo publicado y redibuja si cambió;
    // true si redibujó.
    bool Actualizar();

    CGraficaHistorial& Grafica() const { return *m_grafica; }
    QLabel* Lectura() const { return m_lectura; }
    QCheckBox* CasillaLogaritmica() const { return m_logaritmica; }
    QPushButton* BotonRestablecer() const { return m_restablecer; }
    QPushButton* BotonExportarImagen() const { return m_exportarImagen; }
    QPushButton* BotonExportarCsv() const { return m_exportarCsv; }
    bool Siguiendo() const { return m_temporizador.isActive(); }

protected:
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    void PonerTitulo();
    // Lo que hace el temporizador: Actualizar si el último dibujo ya pagó su pausa.
    void Seguir();

    const CDocumentoEntrenable& m_documento;
    CGraficaHistorial* m_grafica = nullptr;
    QLabel* m_lectura = nullptr;
    QCheckBox* m_logaritmica = nullptr;
    QPushButton* m_restablecer = nullptr;
    QPushButton* m_exportarImagen = nullptr;
    QPushButton* m_exportarCsv = nullptr;
    QTimer m_temporizador;
    QElapsedTimer m_desdeUltimoDibujo;
};

} // namespace redes
