#pragma once
// Lo que las pruebas de ventanas miran de la gráfica del historial de un
// documento de pocas épocas (menos que píxeles: nada se reduce): cada curva
// del programa tiene un punto por época dibujable con su valor exacto, los
// ejes abarcan el historial entero y la leyenda nombra lo que se ve.

#include "shell/CDocumentoEntrenable.h"
#include "shell/SeriesGrafica.h"
#include "shell/qt/CGraficaHistorial.h"

#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QStringList>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace redes {

// Los puntos de una curva, de sus líneas y de sus marcas sueltas, por épocas.
inline std::vector<QPointF> PuntosDeLaCurva(const CGraficaHistorial& grafica, CurvaHistorial curva)
{
    std::vector<QPointF> puntos;
    for (const QLineSeries* tramo : grafica.Tramos(curva))
        for (const QPointF& punto : tramo->points())
            puntos.push_back(punto);
    if (const QScatterSeries* sueltos = grafica.Sueltos(curva))
        for (const QPointF& punto : sueltos->points())
            puntos.push_back(punto);
    std::sort(puntos.begin(), puntos.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    return puntos;
}

// Los nombres de la leyenda que se ven.
inline QStringList Leyenda(const CGraficaHistorial& grafica)
{
    QStringList nombres;
    for (QLegendMarker* marca : grafica.chart()->legend()->markers())
        if (marca->isVisible())
            nombres << marca->label();
    return nombres;
}

// La gráfica sin ampliar y en escala lineal frente al historial publicado.
inline void ComprobarGraficaDelHistorial(const CGraficaHistorial& grafica, const CDocumentoEntrenable& documento)
{
    const HistorialGraficas historial = documento.HistorialParaGraficas();
    ASSERT_GT(historial.longitud, 0u);
    const RangoEje epocas = EpocasDelHistorial(historial.longitud, historial.limiteEpocas);
    EXPECT_EQ(grafica.EjeEpocas(), epocas);
    EXPECT_EQ(grafica.EjeEpocasQt()->min(), epocas.minimo);
    EXPECT_EQ(grafica.EjeEpocasQt()->max(), epocas.maximo);
    EXPECT_EQ(grafica.EjeAciertos(), kEjeAciertos);
    EXPECT_EQ(grafica.EjeErrores().has_value(), historial.curvas.conErrores);
    for (const CurvaHistorial curva : {CurvaHistorial::ErrorMaximo, CurvaHistorial::ErrorTotal, CurvaHistorial::Aciertos}) {
        const int id = static_cast<int>(curva);
        if (!historial.Tiene(curva)) {
            EXPECT_TRUE(grafica.Tramos(curva).empty()) << id;
            continue;
        }
        std::vector<QPointF> esperados;
        for (std::uint32_t i = 0; i < historial.longitud; ++i)
            if (Dibujable(historial.Valor(curva, i), EscalaEje::Lineal))
                esperados.emplace_back(i + 1, historial.Valor(curva, i));
        EXPECT_EQ(PuntosDeLaCurva(grafica, curva), esperados) << id;
        const RangoEje eje = curva == CurvaHistorial::Aciertos ? grafica.EjeAciertos() : *grafica.EjeErrores();
        for (const QPointF& punto : esperados) {
            EXPECT_GE(punto.y(), eje.minimo) << id << " época " << punto.x();
            EXPECT_LE(punto.y(), eje.maximo) << id << " época " << punto.x();
        }
    }
    if (historial.curvas.referencia) {
        const double valor = historial.curvas.referencia->valor;
        EXPECT_LT(grafica.EjeErrores()->minimo, valor);
        EXPECT_GT(grafica.EjeErrores()->maximo, valor);
    }
}

// El botón "Gráficas" de la vista de un programa, en un sitio que no tapa
// ningún otro control del formulario (ni los que se muestran más tarde).
inline QPushButton* BotonGraficasSinTapar(const QWidget& vista)
{
    QPushButton* boton = nullptr;
    for (QPushButton* candidato : vista.findChildren<QPushButton*>())
        if (candidato->text() == "Gráficas")
            boton = candidato;
    if (boton == nullptr) {
        ADD_FAILURE() << "la vista no tiene el botón Gráficas";
        return nullptr;
    }
    EXPECT_TRUE(boton->isVisible());
    for (QWidget* otro : boton->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (otro != boton && !otro->isWindow()) {
            EXPECT_FALSE(otro->geometry().intersects(boton->geometry()))
                << otro->metaObject()->className() << " " << otro->objectName().toStdString();
        }
    }
    return boton;
}

} // namespace redes
