/*
 * Ties a document's life to its window: an accepted close deletes the window, and with it first
 * the view and then the document.
 */
#include "CMarcoHijo.h"

#include <QCloseEvent>

namespace redes {

CMarcoHijo::CMarcoHijo(std::unique_ptr<CDocumentoEntrenable> documento,
                       std::function<bool(CDocumentoEntrenable&)> puedeCerrar)
    : m_documento(std::move(documento)), m_puedeCerrar(std::move(puedeCerrar))
{
    setAttribute(Qt::WA_DeleteOnClose);
}

CMarcoHijo::~CMarcoHijo()
{
    m_cerrado = true;
    delete m_vista;
    m_vista = nullptr;
    m_documento.reset(); // espera al trabajador si aún corre
}

void CMarcoHijo::FijarVista(CVistaFormulario* vista)
{
    m_vista = vista;
    setWidget(vista);
}

void CMarcoHijo::closeEvent(QCloseEvent* evento)
{
    // Once closed it does not ask again; without a function to ask, it simply closes.
    if (!m_cerrado && m_puedeCerrar && !m_puedeCerrar(*m_documento)) {
        evento->ignore();
        return;
    }
    m_cerrado = true;
    QMdiSubWindow::closeEvent(evento);
}

} // namespace redes
