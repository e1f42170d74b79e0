// Detener espera a que el trabajador acabe su época, que en un mapa grande
// dura segundos. Con la época retenida por la prueba se mira lo que está
// pintado mientras la espera dura: el estado y el botón ya cambiados, y lo
// que el trabajador envía al hilo de interfaz se sigue atendiendo.

#include "AutomataModal.h"
#include "ProgramaFicticio.h"

#include "plataforma/BucleMensajes.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace redes {

namespace {

// Lo que se pintó por última vez: el texto del estado y si Detener se veía habilitado.
class RegistroPintado : public QObject {
public:
    RegistroPintado(QLabel* estado, QPushButton* detener) : m_estado(estado), m_detener(detener)
    {
        estado->installEventFilter(this);
        detener->installEventFilter(this);
    }

    QString estadoPintado;
    bool detenerPintadoHabilitado = false;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint) {
            if (objeto == m_estado)
                estadoPintado = m_estado->text();
            else if (objeto == m_detener)
                detenerPintadoHabilitado = m_detener->isEnabled();
        }
        return false;
    }

private:
    QLabel* m_estado;
    QPushButton* m_detener;
};

TEST(DetenerPinta, MientrasEsperaLaVentanaMuestraDeteniendoYDetenerDeshabilitado)
{
    // Reglas de nodra ("Deteniendo..." al detener) con el Detener del programa de prueba.
    ReglasControl reglas = kReglasNodra;
    reglas.idDetener = ID_DETENER_FICTICIO;
    DocumentoFicticio doc(reglas, 1000);
    // Si la prueba se corta antes, la época se suelta para que el documento pueda irse.
    struct SoltarAlSalir {
        CompuertaEpocas& compuerta;
        ~SoltarAlSalir() { compuerta.Abrir(); }
    } soltar{doc.m_compuerta};
    auto vista = std::make_unique<CVistaPrueba>(doc);
    vista->OnInitialUpdate();
    vista->show();
    RegistroPintado registro(vista->m_estado, vista->BotonOrden(ID_DETENER_FICTICIO));

    doc.m_compuerta.Cerrar();
    vista->BotonOrden(ID_ENTRENAR)->click();
    ASSERT_TRUE(AtenderHasta([&] { return registro.estadoPintado == "Entrenando..." && registro.detenerPintadoHabilitado; }));

    // Otro hilo envía una mirada a lo pintado y luego deja acabar la época:
    // la mirada sólo puede correr dentro de la espera de Detener.
    QString estadoEnEspera;
    bool detenerEnEspera = true;
    std::thread otro([&] {
        BucleMensajes::Instancia().Enviar([&] {
            estadoEnEspera = registro.estadoPintado;
            detenerEnEspera = registro.detenerPintadoHabilitado;
        });
        doc.m_compuerta.Abrir();
    });
    vista->BotonOrden(ID_DETENER_FICTICIO)->click();
    otro.join();

    EXPECT_EQ(estadoEnEspera, "Deteniendo...");
    EXPECT_FALSE(detenerEnEspera);
    EXPECT_FALSE(doc.HayHilo());
    EXPECT_EQ(doc.EpocaActual(), 1u);
    // Después, lo que el trabajador postó durante la espera llega a la vista.
    ASSERT_TRUE(AtenderHasta([&] { return registro.estadoPintado == "Entrenamiento Detenido"; }));
    EXPECT_TRUE(vista->BotonOrden(ID_ENTRENAR)->isEnabled());
    EXPECT_FALSE(vista->BotonOrden(ID_DETENER_FICTICIO)->isEnabled());
}

} // namespace

} // namespace redes
