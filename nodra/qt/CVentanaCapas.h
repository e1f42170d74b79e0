#pragma once
// Ventana de capas de un mapa (Ver > Mapa y el botón Mapa de su vista): las
// etiquetas, la U-matriz, los aciertos de un fichero de datos o un plano de
// componente, en grises o en color con su barra de escala; la lectura de la
// neurona bajo el puntero; la ampliación (ajustar a la ventana, 1:1, la
// rueda); el origen movido arrastrando o con "Centrar en esta neurona",
// dando la vuelta al toro; los bordes entre clases sobre cualquier capa; y
// la exportación de la capa visible en PNG, SVG o CSV.
//
// Las etiquetas salen de lo publicado, también mientras entrena. Lo demás sale
// de los pesos, que sólo se leen sin trabajador activo: mientras corre, la
// ventana enseña lo último calculado y se pone al día en cuanto acaba.

#include "CBarraEscalaCapa.h"
#include "CLienzoCapa.h"

#include "nodra/BordesClases.h"
#include "nodra/CapaMapa.h"
#include "nodra/OrigenMapa.h"
#include "nodra/PaletaCapas.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace redes::nodra {

class CNodraDoc;

class CVentanaCapas : public QWidget {
public:
    CVentanaCapas(CNodraDoc& documento, QWidget* padre);

    // Lee otra vez el documento (la vista lo pide en cada actualización).
    void Actualizar();

    void ElegirCapa(TipoCapa tipo);
    TipoCapa CapaElegida() const;
    // La capa que se ve, o ninguna (unos aciertos que no se pudieron contar).
    const CapaMapa* CapaVisible() const;
    void ElegirPaleta(Paleta paleta);
    void ElegirComponente(std::uint32_t componente);
    // Los aciertos de otro fichero; si no vale, lo dice y sigue con el anterior.
    bool ElegirDatosAciertos(const std::string& ruta);

    OrigenMapa Origen() const { return m_origen; }
    void FijarOrigen(OrigenMapa origen);
    void CentrarEnCelda(CeldaImagen celda);

    // Ampliación: toda la capa en la ventana, 20 píxeles por celda (como la
    // imagen exportada) o por pasos de la rueda alrededor de un punto del lienzo.
    void Ajustar();
    void UnoAUno();
    void Ampliar(int pasos, QPoint punto);

    // Lectura de la neurona que se ve en esa celda de la imagen.
    QString Lectura(CeldaImagen celda) const;
    // Escribe la capa visible según la extensión: .png, .svg o .csv.
    bool Exportar(const std::string& ruta);

    // "Bordes entre clases": marcada y disponible (el mapa tiene al menos dos
    // clases), la imagen y sus exportaciones los llevan.
    QCheckBox* CasillaBordes() const { return m_casillaBordes; }
    CLienzoCapa* Lienzo() const { return m_lienzo; }
    CBarraEscalaCapa* Barra() const { return m_barra; }
    QLabel* TextoLectura() const { return m_lectura; }
    QLabel* TextoAviso() const { return m_aviso; }
    QComboBox* SelectorCapa() const { return m_selectorCapa; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    CNodraDoc& Doc() const { return m_documento; }
    GeometriaMapa Geometria() const;
    // Lo que sale de los pesos, si se pueden leer y cambió algo de lo que depende.
    void CalcularDePesos();
    void CalcularAciertos(const std::string& fichero);
    // Pone la capa elegida en el lienzo y la barra, y los avisos.
    void Mostrar();
    void MostrarAviso();
    void MostrarLectura();
    // Los bordes que se ven con el origen actual; ninguno sin la casilla.
    std::vector<BordeClases> BordesVisibles() const;
    // Por qué no hay capa que ver (vacío si la hay).
    std::string MotivoSinCapa() const;
    // El lado de celda con que la capa entera cabe en el área.
    double LadoAjustado() const;
    void AplicarLado(double lado);
    void OnExportar();
    void OnExaminar();

    CNodraDoc& m_documento;
    std::optional<CapaMapa> m_etiquetas;
    // Las mismas etiquetas, una por neurona, para los bordes.
    std::vector<std::int32_t> m_clasesNeuronas;
    std::optional<CapaMapa> m_umatriz;
    std::optional<CapaMapa> m_aciertos;
    std::optional<CapaMapa> m_componente;
    // De qué pesos y con qué fichero y componente se calcularon.
    std::optional<std::uint64_t> m_huellaPesos;
    std::string m_ficheroAciertos; // el elegido; vacío, el de entrenamiento
    std::string m_ficheroContado;  // el de m_aciertos
    std::string m_errorAciertos;
    std::uint32_t m_numeroComponente = 1;
    bool m_esperandoPesos = false;

    OrigenMapa m_origen;
    OrigenMapa m_origenAlPulsar;
    std::optional<CeldaImagen> m_celdaBajoPuntero;
    Paleta m_paleta = Paleta::Grises;
    bool m_ajustar = true;

    QComboBox* m_selectorCapa = nullptr;
    QSpinBox* m_selectorComponente = nullptr;
    QComboBox* m_selectorPaleta = nullptr;
    QCheckBox* m_casillaBordes = nullptr;
    QLineEdit* m_textoFichero = nullptr;
    QPushButton* m_examinar = nullptr;
    QScrollArea* m_area = nullptr;
    CLienzoCapa* m_lienzo = nullptr;
    CBarraEscalaCapa* m_barra = nullptr;
    QLabel* m_lectura = nullptr;
    QLabel* m_aviso = nullptr;
    // Mientras el trabajador corre, mira de vez en cuando si ya acabó.
    QTimer m_espera;
};

} // namespace redes::nodra
