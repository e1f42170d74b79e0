#pragma once
// Diálogo 130: ficheros y parámetros de una red nueva. Con "Guardar valores"
// marcado, al destruirse tras OK sus valores pasan a ser los iniciales del
// siguiente diálogo de esta ejecución del programa (de su sesión, Sesion.h);
// la primera vez son 60 épocas, 120 unidades, 0.1 y sin ficheros.

#include "plataforma/CDialogo.h"
#include "plataforma/Rango.h"

#include <cstdint>
#include <string>

namespace redes::vetra {

class CDatosEntrenamientoDlg : public CDialogo {
public:
    // Lo que admite cada campo, que es lo que puede tener un documento.
    static constexpr Rango<std::uint32_t> kMaxEpocas{1, 400};
    static constexpr Rango<std::uint32_t> kOcultas{1, 500};
    static constexpr Rango<double> kFactorAprendizaje{0.0001, 1.0};

    // Abre con los valores recordados o, tras preparar unos datos, con los
    // ficheros propuestos (shell/FicherosPropuestos.h).
    CDatosEntrenamientoDlg();
    ~CDatosEntrenamientoDlg() override;

    bool OnOK() override;
    int OnComando(int id) override;

    std::string m_ficheroEntrenamiento;
    std::uint32_t m_maxEpocas;
    std::uint32_t m_nOcultas;
    double m_factorAprendizaje;
    std::string m_ficheroVerificacion;
    bool m_guardarValores = false;

protected:
    void DoDataExchange(CIntercambioDatos& dx) override;

private:
    bool m_aceptado = false;
};

} // namespace redes::vetra
