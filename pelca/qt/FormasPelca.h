#pragma once
// Formas Qt de los diálogos de pelca: datos de entrenamiento de una red
// nueva (130), resultados de la verificación (131) y fichero a verificar (132).

#include "plataforma/qt/CFormaDialogo.h"

namespace redes {
class InterfazQt;
} // namespace redes

namespace redes::pelca {

class CDatosEntrenamientoDlg;
class CResultadosVerificacionDlg;
class CVerificarRedDlg;

// Base: título, fuente y tamaño en unidades de diálogo.
class CFormaPelca : public CFormaDialogo {
protected:
    CFormaPelca(CDialogo& dialogo, QWidget* padre, const char* titulo, int ancho, int alto);
    void Etiqueta(const char* texto, int x, int y, int ancho);
    // OK, el botón por omisión.
    void BotonOK(int x, int y);
};

class CFormaDatosEntrenamiento : public CFormaPelca {
public:
    CFormaDatosEntrenamiento(CDatosEntrenamientoDlg& dialogo, QWidget* padre);
};

class CFormaVerificarRed : public CFormaPelca {
public:
    CFormaVerificarRed(CVerificarRedDlg& dialogo, QWidget* padre);
};

class CFormaResultadosVerificacion : public CFormaPelca {
public:
    CFormaResultadosVerificacion(CResultadosVerificacionDlg& dialogo, QWidget* padre);
};

void RegistrarFormasPelca(InterfazQt& interfaz);

} // namespace redes::pelca
