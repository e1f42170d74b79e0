#pragma once
// Control estático en el que una vista dibuja cuando quiere (no sólo al
// repintar): guarda lo dibujado en una imagen del tamaño del control y la
// muestra al repintarse. Borrar equivale a que el control se repinte a sí
// mismo: fondo del diálogo y, si lo tiene, su marco de un píxel.

#include "CLienzo.h"

#include <QImage>
#include <QWidget>

#include <memory>

namespace redes {

class CControlGrafico : public QWidget {
public:
    enum class Marco { Ninguno, Negro, Blanco };

    CControlGrafico(int id, Marco marco, QWidget* padre = nullptr);

    int Id() const { return m_id; }
    // Lienzo sobre la imagen del control; el control muestra lo dibujado en
    // su próximo repintado, ya pedido.
    std::unique_ptr<CLienzo> Lienzo();
    void Borrar();
    const QImage& Imagen() const { return m_imagen; }

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    int m_id;
    Marco m_marco;
    QImage m_imagen;
};

} // namespace redes
