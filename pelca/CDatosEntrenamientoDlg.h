#pragma once
// Diálogo 130, "Nuevo PELCA: Datos de entrenamiento": los parámetros de una
// red nueva. Con "Guardar valores" marcado, sus campos pasan a ser los
// valores iniciales de los diálogos siguientes de esta ejecución del programa
// (de su sesión, Sesion.h).

#include "plataforma/CDialogo.h"
#include "plataforma/Rango.h"

#include <cstdint>
#include <string>

namespace redes::pelca {

class CDatosEntrenamientoDlg : public CDialogo {
public:
    enum : int {
        IDD = 130,
        IDC_FICHERO_ENTRENAMIENTO = 1000,
        IDC_FICHERO_VERIFICACION = 1001,
        IDC_FACTOR_APRENDIZAJE = 1002,
        IDC_FACTOR_MOMENTO = 1003,
        IDC_MAX_EPOCAS = 1004,
        IDC_ERROR_MAXIMO = 1005,
        IDC_OCULTAS = 1007,
        IDC_EXAMINAR_ENTRENAMIENTO = 1017,
        IDC_EXAMINAR_VERIFICACION = 1018,
        IDC_GUARDAR_VALORES = 1034,
    };

    // Lo que admite cada campo, que es lo que puede tener un documento.
    static constexpr Rango<double> kErrorMaximo{0.0, 1.0};
    static constexpr Rango<std::uint32_t> kMaxEpocas{1, 400};
    static constexpr Rango<double> kFactorMomento{0.0, 1.0};
    static constexpr Rango<std::uint32_t> kOcultas{1, 128};
    static constexpr Rango<double> kFactorAprendizaje{0.0, 0.5};

    // Abre con los valores recordados o, tras preparar unos datos, con los
    // ficheros propuestos (shell/FicherosPropuestos.h).
    CDatosEntrenamientoDlg();
    ~CDatosEntrenamientoDlg() override;

    int OnComando(int id) override;

    std::string m_ficheroEntrenamiento;
    std::string m_ficheroVerificacion;
    std::uint32_t m_nOcultas;
    double m_errorMaximo;
    std::uint32_t m_maxEpocas;
    double m_factorAprendizaje;
    double m_factorMomento;
    bool m_guardarValores = false;

protected:
    void DoDataExchange(CIntercambioDatos& dx) override;
};

} // namespace redes::pelca
