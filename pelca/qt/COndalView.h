#pragma once
// Vista de formulario de un documento de pelca: estructura y parámetros de
// la red, ficheros, estado, época y estadísticas de la última época, los
// botones Entrenar y Detener y los gráficos del error máximo, los aciertos
// y el error total por época.

#include "GraficosPelca.h"

#include "shell/qt/CVistaFormulario.h"

#include <QRect>

#include <cstdint>
#include <map>

class QLabel;

namespace redes {
class CControlGrafico;
class CTextoRuta;
} // namespace redes

namespace redes::pelca {

class COndalDoc;

class COndalView : public CVistaFormulario {
public:
    enum : int {
        IDC_FACTOR_APRENDIZAJE = 1002,
        IDC_FACTOR_MOMENTO = 1003,
        IDC_ERROR_MAXIMO_MUESTRA = 1004,
        IDC_ERROR_MAXIMO = 1005,
        IDC_ERROR_TOTAL = 1009,
        IDC_EPOCA = 1010,
        IDC_GRAFICO_ERROR_MAXIMO = 1011,
        IDC_ACIERTOS = 1012,
        IDC_GRAFICO_ACIERTOS = 1015,
        IDC_GRAFICO_ERROR_TOTAL = 1020,
        IDC_FICHERO_ENTRENAMIENTO = 1021,
        IDC_ESTADO = 1031,
        IDC_FICHERO_VERIFICACION = 1039,
        IDC_ESTRUCTURA = 1040,
    };
    enum : int { ID_VERIFICAR = 32775, ID_GUARDAR_HISTORIAL = 32778, ID_GUARDAR_PESOS = 32781 };

    explicit COndalView(COndalDoc& documento);

    void OnInitialUpdate() override;
    void OnUpdate() override;
    // Repintado completo de los tres gráficos: fondo, ejes, referencias,
    // etiquetas y las curvas de las épocas mostradas.
    void OnDraw();

    bool OnComando(int id) override;
    std::optional<EstadoComando> OnUpdateComando(int id) const override;

    // Texto que muestra un control de valor, y cada control de gráfico.
    QString Texto(int id) const;
    CControlGrafico* Grafico(int id) const;
    // La caja en píxeles de la etiqueta de referencia que el gráfico dibujó
    // la última vez; vacía si aún no dibujó.
    QRect EtiquetaReferencia(int id) const;
    std::uint32_t EpocasMostradas() const { return m_epocasMostradas; }

protected:
    void OnTrainingFinished() override;
    void showEvent(QShowEvent* evento) override;

private:
    COndalDoc& Doc() const;
    QLabel* Valor(int id, int x, int y, int ancho, Qt::Alignment alineacion);
    // Lo que el control muestra al repintarse: fondo oscuro con su marco,
    // ejes, línea de referencia y su etiqueta.
    void DibujarFondo(int id);
    void DibujarCurvas(std::uint32_t n, VarianteAciertos variante);
    void MostrarErrorTotalSiBajaDe8(std::uint32_t n);

    std::map<int, QLabel*> m_valores;
    // Los valores de m_valores que son rutas de ficheros.
    std::map<int, CTextoRuta*> m_rutas;
    std::map<int, CControlGrafico*> m_graficos;
    std::map<int, QRect> m_etiquetas;
    CControlGrafico* m_marcoErrorTotal = nullptr;
    std::uint32_t m_epocasMostradas = 0;
};

} // namespace redes::pelca
