#pragma once
// La matriz de confusión de una verificación, la que abre el botón
// «Detalles» de los resultados de los tres programas: las cuentas en una
// tabla (filas: clase deseada; columnas: clase obtenida) con cada celda en
// un azul tanto más oscuro cuanto mayor es su parte de la fila, la
// exhaustividad y la precisión de cada clase y la línea de aciertos del
// programa. Sin tabla (una sola salida deseada) enseña la frase que lo dice.

#include "shell/MatrizConfusion.h"
#include "shell/TextoMatrizConfusion.h"

#include <QColor>
#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;

namespace redes {

class CDialogoMatrizConfusion : public QDialog {
public:
    CDialogoMatrizConfusion(const CMatrizConfusion& matriz, const LineaAciertos& aciertos, QWidget* padre);

    // Los controles, para las pruebas; sin tabla, las dos tablas son nulas.
    QTableView* TablaCuentas() const { return m_cuentas; }
    QTableWidget* TablaPorClase() const { return m_porClase; }
    QLabel* RotuloAciertos() const { return m_aciertos; }
    QLabel* RotuloSinTabla() const { return m_sinTabla; }

private:
    CMatrizConfusion m_matriz;
    QTableView* m_cuentas = nullptr;
    QTableWidget* m_porClase = nullptr;
    QLabel* m_aciertos = nullptr;
    QLabel* m_sinTabla = nullptr;
};

// Fondo de una celda que se lleva esa parte (de 0 a 1) de su fila: de casi
// blanco a azul oscuro.
QColor ColorDeParte(double parte);

// El botón «Detalles» de un diálogo de resultados: abre, modal sobre él, la
// matriz que `matriz` tenga al pulsarlo.
QPushButton* BotonDetalles(QWidget* padre, const CMatrizConfusion& matriz, LineaAciertos aciertos);

} // namespace redes
