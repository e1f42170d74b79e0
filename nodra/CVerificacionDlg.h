#pragma once
// Resultados de la verificación (132, "Verificación"): cinco textos y OK.
// Además lleva la matriz de confusión, que la forma enseña con su botón
// «Detalles» y el modo por lotes escribe con --matriz.

#include "plataforma/CDialogo.h"
#include "shell/MatrizConfusion.h"
#include "shell/TextoMatrizConfusion.h"

#include <string>

namespace redes::nodra {

class CVerificacionDlg : public CDialogo {
public:
    CVerificacionDlg();

    std::string m_ficheroEntrenamiento;
    std::string m_ficheroVerificacion;
    std::string m_ficheroEtiquetado;
    std::string m_muestras;
    std::string m_aciertos;
    CMatrizConfusion m_matriz;

    // "Aciertos: " y el porcentaje como m_aciertos.
    static LineaAciertos LineaDeAciertos();

protected:
    void DoDataExchange(CIntercambioDatos& dx) override;
};

} // namespace redes::nodra
