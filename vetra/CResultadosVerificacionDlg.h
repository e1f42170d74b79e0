#pragma once
// Diálogo 136: resultados de una verificación, sólo para leer; OK es su único botón.
// Además lleva la matriz de confusión, que la forma enseña con su botón
// «Detalles» y el modo por lotes escribe con --matriz.

#include "plataforma/CDialogo.h"
#include "shell/MatrizConfusion.h"
#include "shell/TextoMatrizConfusion.h"

#include <string>

namespace redes::vetra {

class CResultadosVerificacionDlg : public CDialogo {
public:
    CResultadosVerificacionDlg();

    std::string m_fichero;
    std::string m_muestras;
    std::string m_errorMaximo;
    std::string m_errorTotal;
    std::string m_tasaAciertos;
    CMatrizConfusion m_matriz;

    // "Aciertos: " y el porcentaje como m_tasaAciertos.
    static LineaAciertos LineaDeAciertos();

protected:
    void DoDataExchange(CIntercambioDatos& dx) override;
};

} // namespace redes::vetra
