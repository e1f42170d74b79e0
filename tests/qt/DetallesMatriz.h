#pragma once
// El usuario simulado ante un diálogo de resultados de verificación: pulsa
// «Detalles», lee la matriz de confusión que se abre y la cierra, y al
// volver a los resultados pulsa OK.

#include "AutomataModal.h"

#include "shell/qt/CDialogoMatrizConfusion.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace redes {

// Lo que enseña la matriz: cabeceras, cuentas por fila, exhaustividad y
// precisión por clase, la línea de aciertos; sin tabla, sólo su frase.
struct VistaMatriz {
    QStringList columnas;
    std::vector<QStringList> cuentas;
    std::vector<QStringList> porClase;
    QString aciertos;
    QString sinTabla;
    QString titulo;
};

inline VistaMatriz LeerMatriz(const CDialogoMatrizConfusion& dialogo)
{
    VistaMatriz vista;
    vista.titulo = dialogo.windowTitle();
    if (dialogo.RotuloSinTabla() != nullptr)
        vista.sinTabla = dialogo.RotuloSinTabla()->text();
    if (const QTableView* tabla = dialogo.TablaCuentas()) {
        const QAbstractItemModel* modelo = tabla->model();
        for (int c = 0; c < modelo->columnCount(); ++c)
            vista.columnas << modelo->headerData(c, Qt::Horizontal).toString();
        for (int f = 0; f < modelo->rowCount(); ++f) {
            vista.cuentas.emplace_back();
            for (int c = 0; c < modelo->columnCount(); ++c)
                vista.cuentas.back() << modelo->index(f, c).data().toString();
        }
    }
    if (const QTableWidget* tabla = dialogo.TablaPorClase())
        for (int f = 0; f < tabla->rowCount(); ++f)
            vista.porClase.push_back({tabla->item(f, 0)->text(), tabla->item(f, 1)->text()});
    if (dialogo.RotuloAciertos() != nullptr)
        vista.aciertos = dialogo.RotuloAciertos()->text();
    return vista;
}

// Tres respuestas: la forma de resultados (que antes lee `leerResultados`,
// si se da) pulsa «Detalles»; la matriz se lee en `vista` y se cierra; la
// forma, otra vez delante, se cierra con OK.
inline void EncolarDetalles(AutomataModal& automata, VistaMatriz& vista,
                            std::function<void(QWidget*)> leerResultados = {})
{
    automata.Encolar([leerResultados](QWidget* resultados) {
        if (leerResultados)
            leerResultados(resultados);
        QPushButton* detalles = nullptr;
        for (QPushButton* boton : resultados->findChildren<QPushButton*>())
            if (boton->text() == "Detalles")
                detalles = boton;
        ASSERT_NE(detalles, nullptr) << resultados->windowTitle().toStdString();
        detalles->click();
    });
    automata.Encolar([&vista](QWidget* modal) {
        auto* dialogo = dynamic_cast<CDialogoMatrizConfusion*>(modal);
        ASSERT_NE(dialogo, nullptr) << modal->windowTitle().toStdString();
        vista = LeerMatriz(*dialogo);
        dialogo->reject();
    });
    automata.Encolar([](QWidget* resultados) {
        for (QPushButton* boton : resultados->findChildren<QPushButton*>())
            if (boton->text() == "OK")
                boton->click();
    });
}

} // namespace redes
