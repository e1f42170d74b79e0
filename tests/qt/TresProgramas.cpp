/*
 * Supplies the table of the three programs, a small CSV and the steps that lead from it to a new
 * network, so that one test can run on each program. The answers are queued before the command
 * starts, and its dialogs use them up in order: prepare, yes, new network.
 */
#include "TresProgramas.h"

#include "nodra/IdentificadoresNodra.h"
#include "nodra/qt/DescripcionNodra.h"
#include "pelca/CDatosEntrenamientoDlg.h"
#include "pelca/qt/DescripcionPelca.h"
#include "shell/qt/CDialogoPreparar.h"
#include "shell/qt/IdentificadoresMarco.h"
#include "vetra/RecursosVetra.h"
#include "vetra/qt/DescripcionVetra.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace redes {

const ProgramaVentanas kTresProgramas[3] = {
    {"nodra", [] { return nodra::DescripcionNodra(); }, nodra::IDC_FICHERO_DATOS, nodra::IDC_FICHERO_VERIFICACION,
     nodra::IDC_GUARDAR_VALORES, nodra::IDC_CON_VERIFICACION},
    {"vetra", [] { return vetra::DescripcionVetra(); }, vetra::IDC_FICHERO_ENTRENAMIENTO,
     vetra::IDC_FICHERO_VERIFICACION, vetra::IDC_GUARDAR_VALORES, 0},
    {"pelca", [] { return pelca::DescripcionPelca(); }, pelca::CDatosEntrenamientoDlg::IDC_FICHERO_ENTRENAMIENTO,
     pelca::CDatosEntrenamientoDlg::IDC_FICHERO_VERIFICACION, pelca::CDatosEntrenamientoDlg::IDC_GUARDAR_VALORES,
     0},
};

std::string TablaDosClases()
{
    // 240 filas: con un tercio para verificación quedan 160, más que las
    // 120 unidades ocultas de vetra.
    std::string tabla = "largo,ancho,clase\n";
    // The class follows the parity of i, which gives 120 rows each; row 18, for example, is
    // 1,3,par.
    for (int i = 0; i < 240; ++i)
        tabla += std::to_string(i % 17) + "," + std::to_string(i % 5) + "," + (i % 2 == 0 ? "par" : "impar") + "\n";
    return tabla;
}

// Here tabla is the path typed in the file field, not the text that TablaDosClases returns, so the
// file has to be written first.
void PrepararYCrear(CVentanaPrincipal& ventana, AutomataModal& automata, const std::string& tabla,
                    AutomataModal::Respuesta dialogoNuevo)
{
    automata.Encolar([tabla](QWidget* modal) {
        auto* dialogo = dynamic_cast<CDialogoPreparar*>(modal);
        ASSERT_NE(dialogo, nullptr);
        dialogo->CampoFichero()->setText(QString::fromStdString(tabla));
        dialogo->BotonPreparar()->click();
    });
    automata.Encolar(automata.PulsarBotonMensaje("Sí"));
    automata.Encolar(std::move(dialogoNuevo));
    ASSERT_TRUE(ventana.EjecutarComando(ID_PREPARAR_DATOS));
}

} // namespace redes
