// La ventana de la matriz de confusión: las cuentas con su color por parte
// de la fila, la diagonal en negrita, exhaustividad y precisión («—» sin
// definir), la línea de aciertos, la frase cuando no hay tabla, un tamaño
// acotado con muchas clases y el botón «Detalles» que la abre.

#include "AutomataModal.h"
#include "DetallesMatriz.h"

#include "plataforma/FormatoC.h"
#include "shell/qt/CDialogoMatrizConfusion.h"

#include <QDialog>
#include <QFont>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

namespace redes {

namespace {

const LineaAciertos kAciertos{"Aciertos: ", [](std::uint64_t aciertos, std::uint64_t muestras) {
                                  return FormatoC("%7.4f%%", 100.0 * static_cast<double>(aciertos) /
                                                                 static_cast<double>(muestras));
                              }};

// Cada columna de cuentas mide lo que su celda más ancha, como si Qt las
// midiera todas: el número más largo, fuera de la diagonal o en ella (en
// negrita), y la cabecera si es más ancha.
TEST(MatrizConfusionQt, CadaColumnaTieneElAnchoDeSuCeldaMasAncha)
{
    CMatrizConfusion matriz(4, true);
    const std::uint32_t anotadas[][3] = {{0, 0, 7}, {1, 0, 12345}, {1, 1, 3}, {2, 1, 88}, {1, 2, 999},
                                         {2, 2, 999}, {3, 3, 1}, {0, 4, 2}};
    for (const auto& [deseada, obtenida, veces] : anotadas)
        for (std::uint32_t i = 0; i < veces; ++i)
            matriz.Anotar(deseada, obtenida);
    const CDialogoMatrizConfusion dialogo(matriz, kAciertos, nullptr);
    QTableView* tabla = dialogo.TablaCuentas();
    const QHeaderView* cabecera = tabla->horizontalHeader();
    for (int j = 0; j < tabla->model()->columnCount(); ++j) {
        const int todas = std::max({static_cast<QAbstractItemView*>(tabla)->sizeHintForColumn(j),
                                    cabecera->sectionSizeHint(j), cabecera->minimumSectionSize()});
        EXPECT_EQ(cabecera->sectionSize(j), todas) << "columna " << j;
    }
}

// Clase 0: 3 bien y 1 por la 1; clase 1: 1 por la 0, 1 bien y 2 sin
// etiqueta; clase 2: ninguna muestra.
CMatrizConfusion Matriz()
{
    CMatrizConfusion matriz(3, true);
    const std::uint32_t anotadas[][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 3}, {1, 3}};
    for (const auto& [deseada, obtenida] : anotadas)
        matriz.Anotar(deseada, obtenida);
    return matriz;
}

TEST(MatrizConfusionQt, CuentasColoresYCifras)
{
    const CDialogoMatrizConfusion dialogo(Matriz(), kAciertos, nullptr);
    const VistaMatriz vista = LeerMatriz(dialogo);
    EXPECT_EQ(vista.titulo, "Matriz de confusión");
    EXPECT_EQ(vista.columnas, (QStringList{"0", "1", "2", "sin etiqueta"}));
    EXPECT_EQ(vista.cuentas, (std::vector<QStringList>{{"3", "1", "0", "0"}, {"1", "1", "0", "2"}, {"0", "0", "0", "0"}}));
    EXPECT_EQ(vista.porClase,
              (std::vector<QStringList>{{"75.00%", "75.00%"}, {"25.00%", "50.00%"}, {"—", "—"}}));
    EXPECT_EQ(vista.aciertos, "Aciertos: 50.0000%");
    EXPECT_EQ(vista.sinTabla, "");

    // Fondo por la parte de su fila (una fila vacía, en blanco); sobre el
    // azul oscuro de más de la mitad, letra blanca; la diagonal en negrita.
    const QAbstractItemModel* modelo = dialogo.TablaCuentas()->model();
    const struct {
        int fila, columna;
        double parte;
        bool letraBlanca;
    } celdas[] = {{0, 0, 0.75, true}, {0, 1, 0.25, false}, {1, 3, 0.5, false}, {1, 1, 0.25, false}, {2, 2, 0.0, false}};
    for (const auto& celda : celdas) {
        const QModelIndex indice = modelo->index(celda.fila, celda.columna);
        EXPECT_EQ(indice.data(Qt::BackgroundRole).value<QColor>(), ColorDeParte(celda.parte))
            << celda.fila << ", " << celda.columna;
        EXPECT_EQ(indice.data(Qt::ForegroundRole).value<QColor>(), QColor(celda.letraBlanca ? Qt::white : Qt::black))
            << celda.fila << ", " << celda.columna;
        EXPECT_EQ(indice.data(Qt::FontRole).value<QFont>().bold(), celda.fila == celda.columna)
            << celda.fila << ", " << celda.columna;
    }
}

TEST(MatrizConfusionQt, ColorDeLaParteDeLaFila)
{
    EXPECT_EQ(ColorDeParte(0.0), QColor(247, 251, 255));
    EXPECT_EQ(ColorDeParte(1.0), QColor(8, 48, 107));
    EXPECT_EQ(ColorDeParte(-1.0), ColorDeParte(0.0));
    EXPECT_EQ(ColorDeParte(2.0), ColorDeParte(1.0));
    for (double parte = 0.1; parte <= 1.0; parte += 0.1)
        EXPECT_LT(ColorDeParte(parte).lightness(), ColorDeParte(parte - 0.1).lightness()) << parte;
}

TEST(MatrizConfusionQt, SinTablaSoloLaFrase)
{
    const CDialogoMatrizConfusion dialogo(CMatrizConfusion(1, false), kAciertos, nullptr);
    const VistaMatriz vista = LeerMatriz(dialogo);
    EXPECT_EQ(vista.sinTabla.toStdString(), CMatrizConfusion(1, false).MotivoSinTabla());
    EXPECT_EQ(dialogo.TablaCuentas(), nullptr);
    EXPECT_EQ(dialogo.TablaPorClase(), nullptr);
    EXPECT_EQ(dialogo.RotuloAciertos(), nullptr);
}

TEST(MatrizConfusionQt, MuchasClasesCabenEnLaPantalla)
{
    CMatrizConfusion matriz(CMatrizConfusion::kMaximoClases, false);
    matriz.Anotar(999, 0);
    CDialogoMatrizConfusion dialogo(matriz, kAciertos, nullptr);
    EXPECT_EQ(dialogo.TablaCuentas()->model()->rowCount(), 1000);
    const QSize tamano = dialogo.sizeHint();
    EXPECT_LT(tamano.width(), 1400);
    EXPECT_LT(tamano.height(), 800);
}

// «Detalles» enseña la matriz que hay al pulsarlo, modal sobre su diálogo.
TEST(MatrizConfusionQt, DetallesAbreLaMatrizDeSuDialogo)
{
    AutomataModal automata;
    QDialog resultados;
    auto* columna = new QVBoxLayout(&resultados);
    CMatrizConfusion matriz;
    columna->addWidget(BotonDetalles(&resultados, matriz, kAciertos));
    auto* ok = new QPushButton("OK", &resultados);
    QObject::connect(ok, &QPushButton::clicked, &resultados, &QDialog::accept);
    columna->addWidget(ok);
    matriz = Matriz();
    VistaMatriz vista;
    EncolarDetalles(automata, vista);
    EXPECT_EQ(resultados.exec(), QDialog::Accepted);
    EXPECT_EQ(vista.cuentas, LeerMatriz(CDialogoMatrizConfusion(Matriz(), kAciertos, nullptr)).cuentas);
    EXPECT_EQ(vista.cuentas.size(), 3u);
    EXPECT_EQ(automata.Pendientes(), 0u);
}

} // namespace

} // namespace redes
