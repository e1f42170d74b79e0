#pragma once
// Acerca de: icono del programa, línea de versión, créditos y Aceptar.

#include <QDialog>

namespace redes {

struct DescripcionPrograma;

class CDialogoAcercaDe : public QDialog {
public:
    CDialogoAcercaDe(const DescripcionPrograma& descripcion, const QIcon& icono, QWidget* padre);
};

} // namespace redes
