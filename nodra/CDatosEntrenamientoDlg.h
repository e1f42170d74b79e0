#pragma once
// Diálogo de un mapa nuevo (130, "Datos Entrenamiento NODRA"). Con
// "Guardar valores" marcado al aceptar, sus valores pasan a ser los que
// muestra el siguiente diálogo durante el resto de la sesión (Sesion.h).

#include "plataforma/CDialogo.h"

#include <cstdint>
#include <string>

namespace redes::nodra {

class CDatosEntrenamientoDlg : public CDialogo {
public:
    // Abre con los valores recordados o, tras preparar unos datos, con los
    // ficheros propuestos (shell/FicherosPropuestos.h) y la verificación
    // marcada.
    CDatosEntrenamientoDlg();
    ~CDatosEntrenamientoDlg() override;

    int OnComando(int id) override;
    // Un OK rechazado no deja marcado "Guardar valores": cancelar después no
    // debe cambiar los valores recordados.
    bool OnOK() override;

    std::uint32_t m_nColumnas;
    std::string m_ficheroEntrenamiento;
    std::uint32_t m_nFilas;
    std::uint32_t m_maxEpocas;
    bool m_conEtiquetado;
    bool m_conVerificacion;
    bool m_porNeuronas;
    bool m_guardarValores = false;
    std::string m_ficheroVerificacion;

protected:
    void DoDataExchange(CIntercambioDatos& dx) override;

private:
    void MostrarPorNeuronas();
    void MostrarVerificacion();
};

} // namespace redes::nodra
