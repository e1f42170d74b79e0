#pragma once
// La ventana principal de un programa bajo prueba, arrancada como la arranca
// el programa (formas registradas en la interfaz instalada) y cerrada con lo
// pendiente atendido y el usuario simulado sin respuestas de sobra.

#include "AutomataModal.h"

#include "plataforma/BucleMensajes.h"
#include "plataforma/Interfaz.h"
#include "plataforma/qt/InterfazQt.h"
#include "shell/qt/CVentanaPrincipal.h"
#include "shell/qt/EjecutarPrograma.h"

#include <gtest/gtest.h>

#include <memory>

namespace redes {

// Ventana nueva que lee la configuración, como en un arranque del programa.
inline void ArrancarVentana(std::unique_ptr<CVentanaPrincipal>& ventana, const DescripcionPrograma& descripcion)
{
    ventana.reset();
    ventana = std::make_unique<CVentanaPrincipal>(descripcion);
    RegistrarFormas(static_cast<InterfazQt&>(InterfazActual()), descripcion, ventana->Icono());
    ventana->show();
}

inline void CerrarVentana(std::unique_ptr<CVentanaPrincipal>& ventana, const AutomataModal& automata)
{
    ventana.reset();
    AtenderHasta([] { return true; });
    BucleMensajes::Instancia().DescartarPostados();
    EXPECT_EQ(automata.Pendientes(), 0u) << "respuestas sin usar";
}

} // namespace redes
