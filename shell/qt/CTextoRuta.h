#pragma once
// El nombre de un fichero en una vista. Si no cabe en el ancho del texto se
// recorta por el medio, que deja ver el principio de la ruta y el nombre del
// fichero; entera se lee en la ayuda emergente.

#include <QLabel>
#include <QString>

namespace redes {

class CTextoRuta : public QLabel {
public:
    explicit CTextoRuta(QWidget* padre);

    void FijarRuta(const QString& ruta);
    const QString& Ruta() const { return m_ruta; }

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void Recortar();

    QString m_ruta;
};

} // namespace redes
