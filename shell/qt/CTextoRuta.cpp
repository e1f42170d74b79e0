#include "CTextoRuta.h"

#include <QResizeEvent>

namespace redes {

CTextoRuta::CTextoRuta(QWidget* padre) : QLabel(padre)
{
    setTextFormat(Qt::PlainText);
    // Toma el ancho que le dan: una ruta larga no ensancha la vista.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void CTextoRuta::FijarRuta(const QString& ruta)
{
    if (ruta == m_ruta)
        return;
    m_ruta = ruta;
    setToolTip(ruta);
    Recortar();
}

void CTextoRuta::resizeEvent(QResizeEvent* evento)
{
    QLabel::resizeEvent(evento);
    Recortar();
}

void CTextoRuta::Recortar()
{
    setText(fontMetrics().elidedText(m_ruta, Qt::ElideMiddle, contentsRect().width()));
}

} // namespace redes
