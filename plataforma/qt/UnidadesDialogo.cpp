#include "UnidadesDialogo.h"

#include <QFontMetrics>

#include <cmath>

namespace redes {

namespace {

struct BaseDialogo {
    double x; // píxeles de 4 unidades horizontales
    double y; // píxeles de 8 unidades verticales
};

BaseDialogo Base(const QFont& fuente)
{
    const QFontMetrics medidas(fuente);
    // El ancho medio se mide sobre las 52 letras del alfabeto inglés.
    const QString letras = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    return {medidas.horizontalAdvance(letras) / 52.0, static_cast<double>(medidas.height())};
}

int Escalar(int unidades, double base, int divisor)
{
    return static_cast<int>(std::lround(unidades * base / divisor));
}

} // namespace

QSize PixelesDialogo(const QFont& fuente, int ancho, int alto)
{
    const BaseDialogo base = Base(fuente);
    return {Escalar(ancho, base.x, 4), Escalar(alto, base.y, 8)};
}

QRect PixelesDialogo(const QFont& fuente, const QRect& unidades)
{
    const BaseDialogo base = Base(fuente);
    return {Escalar(unidades.x(), base.x, 4), Escalar(unidades.y(), base.y, 8), Escalar(unidades.width(), base.x, 4),
            Escalar(unidades.height(), base.y, 8)};
}

} // namespace redes
