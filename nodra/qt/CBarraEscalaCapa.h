#pragma once
// Barra de escala de la ventana de capas: de arriba (máximo) abajo (mínimo)
// los colores de la escala con sus valores y, en los aciertos, el color de
// las neuronas sin ninguno; en las etiquetas, la leyenda de las clases, las
// erróneas y las libres.

#include "nodra/CapaMapa.h"
#include "nodra/PaletaCapas.h"

#include <QString>
#include <QWidget>

#include <vector>

namespace redes::nodra {

class CBarraEscalaCapa : public QWidget {
public:
    explicit CBarraEscalaCapa(QWidget* padre = nullptr);

    void FijarCapa(const CapaMapa* capa, Paleta paleta);

    // Los textos que se ven, de arriba abajo (las pruebas los leen).
    std::vector<QString> Textos() const;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    struct Entrada {
        ColorRGB color;
        QString texto;
    };
    // Leyenda de la capa de etiquetas o, en las demás, lo que va bajo la barra.
    std::vector<Entrada> Leyenda() const;
    // Valores de las marcas de la barra, del máximo al mínimo.
    std::vector<double> Marcas() const;

    const CapaMapa* m_capa = nullptr;
    Paleta m_paleta = Paleta::Grises;
};

} // namespace redes::nodra
