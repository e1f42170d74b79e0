#pragma once
// Ventana hija de un documento: contiene su única vista y es dueña del
// documento. Al destruirse, la vista se va antes que el documento, así que
// un trabajador que aún postara a la vista ya no la encuentra.

#include "CVistaFormulario.h"

#include <QMdiSubWindow>

#include <functional>
#include <memory>

namespace redes {

class CMarcoHijo : public QMdiSubWindow {
public:
    // puedeCerrar decide, al pedir el cierre, si el documento se cierra.
    CMarcoHijo(std::unique_ptr<CDocumentoEntrenable> documento,
               std::function<bool(CDocumentoEntrenable&)> puedeCerrar);
    ~CMarcoHijo() override;

    CDocumentoEntrenable& Documento() const { return *m_documento; }
    CVistaFormulario* Vista() const { return m_vista; }
    void FijarVista(CVistaFormulario* vista);
    // Cerrado o a punto de destruirse: ya no cuenta como documento abierto.
    bool Cerrado() const { return m_cerrado; }
    // Documento recuperado de una copia y aún sin guardar: su título lo dice.
    bool Recuperado() const { return m_recuperado; }
    void MarcarRecuperado(bool recuperado) { m_recuperado = recuperado; }

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    std::unique_ptr<CDocumentoEntrenable> m_documento;
    std::function<bool(CDocumentoEntrenable&)> m_puedeCerrar;
    CVistaFormulario* m_vista = nullptr;
    bool m_cerrado = false;
    bool m_recuperado = false;
};

} // namespace redes
