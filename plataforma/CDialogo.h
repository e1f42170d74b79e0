#pragma once
// Diálogo modal visto desde el núcleo: sus miembros, su intercambio de datos
// con los controles (texto de cada campo, comprobaciones y mensajes en su
// orden) y sus botones propios. La forma Qt sólo muestra m_controles,
// ejecuta el intercambio al pulsar OK y pone el foco en el campo que falló;
// el modo por lotes llena m_controles con las opciones de la orden.

#include "CIntercambioDatos.h"

namespace redes {

class CDialogo {
public:
    explicit CDialogo(int idPlantilla) : m_idPlantilla(idPlantilla) {}
    virtual ~CDialogo() = default;

    int IdPlantilla() const { return m_idPlantilla; }

    // Muestra el diálogo por la interfaz actual; devuelve el botón de cierre.
    int DoModal();

    // guardar = false: llena los controles desde los miembros. guardar = true:
    // comprueba los campos y los copia a los miembros; false si uno falló
    // (su mensaje ya se mostró y ControlFallido() dice cuál).
    bool UpdateData(bool guardar = true);
    int ControlFallido() const { return m_idControlFallido; }

    // Al abrirse: los controles toman los valores de los miembros.
    virtual void OnInitDialog() { UpdateData(false); }
    // OK: true si el diálogo puede cerrarse con IDOK.
    virtual bool OnOK() { return UpdateData(true); }
    // Otro botón o casilla pulsados (Examinar, casillas que muestran campos):
    // 0 para seguir abierto, o el identificador con que se cierra el diálogo.
    virtual int OnComando(int /*id*/) { return 0; }

    CControles m_controles;

protected:
    virtual void DoDataExchange(CIntercambioDatos& dx) = 0;

private:
    int m_idPlantilla;
    int m_idControlFallido = 0;
};

} // namespace redes
