#pragma once
// Programa de prueba para el marco de ventanas: su documento entrena épocas
// ficticias y se crea con un diálogo de un campo (épocas, de 1 a 1000); su
// vista muestra la época y lleva los botones Entrenar y Detener.

#include "plataforma/qt/CFormaDialogo.h"
#include "shell/qt/CVistaFormulario.h"
#include "shell/qt/DescripcionPrograma.h"
#include "tests/shell/DocumentoFicticio.h"

#include "plataforma/CDialogo.h"

#include <QLabel>

namespace redes {

constexpr int ID_DETENER_FICTICIO = 32773;
constexpr int ID_DIALOGO_EPOCAS = 500;
constexpr int ID_CAMPO_EPOCAS = 1000;
constexpr int ID_IMPRIMIR = 57607;

class CEpocasDlg : public CDialogo {
public:
    CEpocasDlg() : CDialogo(ID_DIALOGO_EPOCAS) {}
    std::uint32_t m_maxEpocas = 10;

protected:
    void DoDataExchange(CIntercambioDatos& dx) override;
};

class CFormaEpocas : public CFormaDialogo {
public:
    CFormaEpocas(CDialogo& dialogo, QWidget* padre);
};

class CDocumentoPrueba : public DocumentoFicticio {
public:
    CDocumentoPrueba() : DocumentoFicticio(kReglasPelca, 10) {}
    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& ruta) override;

    // Mientras esté puesto, Nuevo y Abrir se quedan sin memoria.
    static inline bool s_sinMemoria = false;
};

class CVistaPrueba : public CVistaFormulario {
public:
    explicit CVistaPrueba(CDocumentoEntrenable& documento);

    void OnInitialUpdate() override;
    void OnUpdate() override;
    QPushButton* BotonOrden(int id) const { return Boton(id); }
    bool OnComando(int id) override;
    std::optional<EstadoComando> OnUpdateComando(int id) const override;

    QLabel* m_epoca;
    QLabel* m_estado;
    int m_impresiones = 0;

protected:
    void OnTrainingFinished() override;
};

// Descripción del programa; la ayuda se busca en la carpeta dada.
DescripcionPrograma DescripcionFicticia(const std::string& carpetaAyuda);

} // namespace redes
