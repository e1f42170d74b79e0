#pragma once
// Vista de formulario de un documento de vetra: estructura de la red,
// ficheros, factor de aprendizaje, estado, iteraciones del agrupamiento,
// época y las tres cifras de la última, y tres gráficos (error máximo, error
// total y tasa de aciertos frente a la época). Lee el documento mientras el
// trabajador lo escribe: contadores atómicos, el texto de estado con su
// cerrojo y sólo las entradas de historial de épocas ya contadas.

#include "plataforma/qt/CControlGrafico.h"
#include "shell/CurvasHistorial.h"
#include "shell/PublicacionEjecucion.h"
#include "shell/qt/CVistaFormulario.h"

#include <QColor>

#include <array>
#include <cstdint>
#include <map>
#include <string>

class QFrame;
class QLabel;

namespace redes {
class CTextoRuta;
} // namespace redes

namespace redes::vetra {

class CVetraDoc;

class CVetraView : public CVistaFormulario {
public:
    explicit CVetraView(CVetraDoc& documento);

    CVetraDoc& Doc() const;

    void OnInitialUpdate() override;
    void OnUpdate() override;
    // Pinta los tres gráficos enteros: fondo, ejes, referencia, etiqueta y curvas.
    void OnDraw();

    bool OnComando(int id) override;
    std::optional<EstadoComando> OnUpdateComando(int id) const override;
    QSize sizeHint() const override;

    // Texto que muestra el control de ese identificador.
    QString Texto(int id) const;
    CControlGrafico* Grafico(int id) const;
    QFrame* MarcoErrorTotal() const { return m_marcoErrorTotal; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    struct GraficoVista {
        int id;
        CurvaHistorial curva;
        QColor color;
        QString etiqueta;
        QColor fondoEtiqueta;
        QFrame* marco = nullptr;
        CControlGrafico* control = nullptr;
    };

    void CrearControles();
    QLabel* Etiqueta(const QString& texto, const QRect& unidades);
    void CampoTexto(int id, const QRect& unidades, Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter);
    void CampoRuta(int id, const QRect& unidades);
    GraficoVista& CrearGrafico(int id, const QRect& unidades);
    QRect Pixeles(const QRect& unidades) const;

    // Los textos del formulario pasan a sus controles.
    void DoDataExchange();
    // Cifras publicadas de la última época hecha: la tasa con "%" al
    // refrescar y sin él en la primera lectura.
    void LeerCifras(const CifrasEjecucion& cifras, bool aciertosConPorCiento);
    void PintarGrafico(const GraficoVista& grafico, std::uint32_t limite);
    void MostrarErrorTotalSiBaja(double errorTotal);
    // Las curvas de las épocas publicadas.
    void DibujarCurvas(std::uint32_t epocas, VarianteAciertos variante);

    std::string m_strEstructura;
    std::string m_strAprendizaje;
    std::string m_strIteracion;
    std::string m_strEstado;
    std::string m_strEpoca;
    std::string m_strErrorMaximo;
    std::string m_strErrorTotal;
    std::string m_strAciertos;
    std::string m_strFicheroEntrenamiento;
    std::string m_strFicheroVerificacion;

    std::map<int, QLabel*> m_textos;
    // Los textos de m_textos que son rutas de ficheros.
    std::map<int, CTextoRuta*> m_rutas;
    std::array<GraficoVista, 3> m_graficos;
    QFrame* m_marcoErrorTotal = nullptr;
};

} // namespace redes::vetra
