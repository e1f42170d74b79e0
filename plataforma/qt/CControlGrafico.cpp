#include "CControlGrafico.h"

#include <QPainter>

namespace redes {

CControlGrafico::CControlGrafico(int id, Marco marco, QWidget* padre) : QWidget(padre), m_id(id), m_marco(marco)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

std::unique_ptr<CLienzo> CControlGrafico::Lienzo()
{
    if (m_imagen.size() != size())
        Borrar();
    update();
    return std::make_unique<CLienzo>(&m_imagen);
}

void CControlGrafico::Borrar()
{
    m_imagen = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_imagen.fill(palette().color(QPalette::Window));
    if (m_marco != Marco::Ninguno) {
        QPainter pintor(&m_imagen);
        pintor.setPen(m_marco == Marco::Negro ? Qt::black : Qt::white);
        pintor.drawRect(m_imagen.rect().adjusted(0, 0, -1, -1));
    }
    update();
}

void CControlGrafico::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.drawImage(0, 0, m_imagen);
}

void CControlGrafico::resizeEvent(QResizeEvent*)
{
    // Un tamaño nuevo borra lo dibujado, como el control que se repinta; el
    // aviso de tamaño que llega al mostrarse por primera vez no borra nada.
    if (m_imagen.size() != size())
        Borrar();
}

} // namespace redes
