// La ventana de capas de un mapa en la plataforma sin pantalla: cambio de
// capa con su barra de escala, la lectura de la neurona bajo el puntero, el
// origen arrastrado que da la vuelta al toro, los aciertos de otro fichero,
// la exportación en PNG, SVG y CSV, los bordes entre clases y la puesta al
// día cuando acaba un entrenamiento.

#include "AutomataModal.h"

#include "nodra/BordesClases.h"
#include "nodra/CNodraDoc.h"
#include "nodra/CalculoCapas.h"
#include "nodra/Etiquetado.h"
#include "nodra/TextoCsvCapa.h"
#include "nodra/qt/CNodraView.h"
#include "nodra/qt/CVentanaCapas.h"
#include "nodra/qt/DibujoBordes.h"
#include "nodra/qt/DibujoMapa.h"
#include "nodra/qt/FormasNodra.h"
#include "plataforma/FormatoC.h"
#include "plataforma/qt/CFormaDialogo.h"
#include "plataforma/qt/InterfazQt.h"
#include "soporte/Soporte.h"
#include "tests/nodra/AccesoMapa.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numeric>

namespace redes::nodra {

namespace {

constexpr std::uint32_t kFilas = 3;
constexpr std::uint32_t kColumnas = 4;

class VentanaCapas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Doce muestras de dos entradas en direcciones repartidas por el
        // círculo: cada una la gana la neurona que mira hacia ella.
        std::string texto;
        for (int k = 0; k < 12; ++k)
            texto += FormatoC("%.17g %.17g\n", std::cos(k * 0.5), std::sin(k * 0.5));
        // La neurona 0 gana además tres muestras más.
        texto += "1 0\n2 0\n3 0.01\n";
        datos = carpeta.Ruta("datos.txt");
        EscribirFichero(datos, texto);

        doc = std::make_unique<CNodraDoc>();
        ContenidoMapa& mapa = Mapa(*doc);
        mapa.m_nFilas = kFilas;
        mapa.m_nColumnas = kColumnas;
        mapa.m_nEntradas = 2;
        mapa.m_nClases = 3;
        mapa.m_maxEpocas = 400;
        mapa.m_finalizado = false;
        mapa.m_ficheroEntrenamiento = datos;
        mapa.m_historialAciertos.Redimensionar(400);
        mapa.m_pesos.Redimensionar(kFilas * kColumnas, 3);
        for (std::uint32_t k = 0; k < kFilas * kColumnas; ++k) {
            const double n = std::sqrt(1.0 + 1.0);
            mapa.m_pesos.m_ppFilas[k][0] = std::cos(k * 0.5) / n;
            mapa.m_pesos.m_ppFilas[k][1] = std::sin(k * 0.5) / n;
            mapa.m_pesos.m_ppFilas[k][2] = 1.0 / n;
        }
        mapa.m_etiquetas = {0, 1, 2, ETIQUETA_ERRONEA, ETIQUETA_LIBRE, 0, 1, 2, 0, 1, 2, 0};
        Publicar(*doc);
        vista = std::make_unique<CNodraView>(*doc);
        vista->OnInitialUpdate();
        ventana = vista->MostrarVentanaCapas();
    }

    void TearDown() override { doc->RemoveView(vista.get()); }

    // Envía un evento del ratón al lienzo en el centro de la celda (r, c) de
    // la imagen, desplazado d píxeles.
    void Raton(QEvent::Type tipo, CeldaImagen celda, QPointF d = {}, Qt::MouseButtons botones = Qt::LeftButton)
    {
        const QPointF punto = ventana->Lienzo()->Marco().Celda(celda.fila, celda.columna).center() + d;
        QMouseEvent evento(tipo, punto, ventana->Lienzo()->mapToGlobal(punto), Qt::LeftButton, botones,
                           Qt::NoModifier);
        QApplication::sendEvent(ventana->Lienzo(), &evento);
    }

    // El color con que el lienzo pinta la celda (r, c) de la imagen.
    QColor ColorCelda(std::uint32_t r, std::uint32_t c) const
    {
        return ventana->Lienzo()->Celdas().pixelColor(static_cast<int>(c), static_cast<int>(kFilas - 1 - r));
    }

    CarpetaTemporal carpeta;
    std::string datos;
    std::unique_ptr<CNodraDoc> doc;
    std::unique_ptr<CNodraView> vista;
    CVentanaCapas* ventana = nullptr;
};

TEST_F(VentanaCapas, CadaCapaConSuBarraYLaLecturaBajoElPuntero)
{
    ASSERT_TRUE(ventana->isVisible());
    EXPECT_EQ(ventana->CapaElegida(), TipoCapa::Etiquetas);
    EXPECT_EQ(ventana->Barra()->Textos(),
              (std::vector<QString>{"Etiquetas", "Clase 0", "Clase 1", "Clase 2", "Errónea", "Libre"}));
    // La neurona 3 es errónea y se pinta de negro en la celda (0, 3).
    EXPECT_EQ(ColorCelda(0, 3), QColor(0, 0, 0));

    const CapaMapa umatriz = CapaUMatriz({kFilas, kColumnas}, Mapa(*doc).m_pesos);
    ventana->ElegirCapa(TipoCapa::UMatriz);
    ASSERT_NE(ventana->CapaVisible(), nullptr);
    EXPECT_EQ(ventana->CapaVisible()->valores, umatriz.valores);
    const std::vector<QString> textos = ventana->Barra()->Textos();
    ASSERT_EQ(textos.size(), 6u);
    EXPECT_EQ(textos.front(), "U-matriz");
    EXPECT_EQ(textos[1], QString::fromStdString(FormatoC("%.4g", umatriz.maximo)));
    EXPECT_EQ(textos[5], QString::fromStdString(FormatoC("%.4g", umatriz.minimo)));
    // El máximo de la U-matriz en grises es negro.
    const auto mayor = std::max_element(umatriz.valores.begin(), umatriz.valores.end()) - umatriz.valores.begin();
    EXPECT_EQ(ColorCelda(static_cast<std::uint32_t>(mayor / kColumnas), static_cast<std::uint32_t>(mayor % kColumnas)),
              QColor(0, 0, 0));

    // Aciertos: la neurona 4 no gana nada y se pinta fuera de la escala.
    ventana->ElegirCapa(TipoCapa::Aciertos);
    ASSERT_NE(ventana->CapaVisible(), nullptr);
    EXPECT_EQ(ventana->CapaVisible()->valores, (std::vector<double>{4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(ventana->Barra()->Textos().back(), "Ninguno");

    ventana->ElegirCapa(TipoCapa::Componente);
    ventana->ElegirComponente(3);
    EXPECT_EQ(ventana->CapaVisible()->valores, std::vector<double>(12, 1.0 / std::sqrt(2.0)));
    ventana->SelectorCapa()->setCurrentIndex(0);
    EXPECT_EQ(ventana->CapaVisible()->tipo, TipoCapa::Etiquetas);

    // La neurona de la fila 1, columna 0 (la 4, libre) está abajo en la
    // segunda fila de la imagen.
    const QString esperada = "Fila 1, columna 0 | Etiqueta: Libre | Aciertos: 1 | U: " +
                             QString::fromStdString(FormatoC("%.4g", umatriz.Valor(1, 0))) +
                             " | Componente 3: 0.7071";
    EXPECT_EQ(ventana->Lectura({1, 0}), esperada);
    Raton(QEvent::MouseMove, {1, 0}, {}, Qt::NoButton);
    EXPECT_EQ(ventana->TextoLectura()->text(), esperada);
    EXPECT_TRUE(ventana->Lectura({0, 3}).startsWith("Fila 0, columna 3 | Etiqueta: Errónea | Aciertos: 1 | U: "));
}

TEST_F(VentanaCapas, ArrastrarYCentrarDanLaVueltaAlToro)
{
    ventana->UnoAUno();
    ASSERT_EQ(ventana->Lienzo()->Lado(), 20.0);
    ventana->ElegirCapa(TipoCapa::UMatriz);
    const CapaMapa capa = *ventana->CapaVisible();
    const QColor antes = ColorCelda(0, 0);

    // Tres celdas a la derecha y una hacia arriba: lo que estaba en (0, 0)
    // pasa a (1, 3), y el origen da la vuelta por las dos esquinas.
    Raton(QEvent::MouseButtonPress, {0, 0});
    Raton(QEvent::MouseMove, {0, 0}, {61, -19});
    Raton(QEvent::MouseButtonRelease, {0, 0}, {61, -19}, Qt::NoButton);
    EXPECT_EQ(ventana->Origen(), (OrigenMapa{2, 1}));
    EXPECT_EQ(ColorCelda(1, 3), antes);
    for (std::uint32_t r = 0; r < kFilas; ++r)
        for (std::uint32_t c = 0; c < kColumnas; ++c) {
            const PosicionNeurona n = NeuronaEnCelda({kFilas, kColumnas}, ventana->Origen(), r, c);
            EXPECT_EQ(ColorCelda(r, c), ColorQt(ColorDeNeurona(capa, n.fila * kColumnas + n.columna, Paleta::Grises)))
                << r << "," << c;
        }
    // Más de una vuelta entera hacia la izquierda.
    Raton(QEvent::MouseButtonPress, {0, 0});
    Raton(QEvent::MouseMove, {0, 0}, {-20 * 5, 0});
    Raton(QEvent::MouseButtonRelease, {0, 0}, {-20 * 5, 0}, Qt::NoButton);
    EXPECT_EQ(ventana->Origen(), (OrigenMapa{2, 2}));

    // Centrar lleva la neurona de esa celda al centro de la imagen.
    const PosicionNeurona elegida = NeuronaEnCelda({kFilas, kColumnas}, ventana->Origen(), 0, 0);
    ventana->CentrarEnCelda({0, 0});
    EXPECT_EQ(NeuronaEnCelda({kFilas, kColumnas}, ventana->Origen(), kFilas / 2, kColumnas / 2), elegida);
    EXPECT_EQ(ventana->Lectura({kFilas / 2, kColumnas / 2}).left(17),
              QString("Fila %1, columna %2").arg(elegida.fila).arg(elegida.columna));
}

TEST_F(VentanaCapas, AjustarUnoAUnoYRueda)
{
    ventana->resize(700, 500);
    QApplication::processEvents();
    ventana->Ajustar();
    const double ajustado = ventana->Lienzo()->Lado();
    EXPECT_LE(ajustado * kColumnas, ventana->findChild<QScrollArea*>()->viewport()->width());
    EXPECT_GT(ajustado, 20.0);
    ventana->UnoAUno();
    EXPECT_EQ(ventana->Lienzo()->Lado(), 20.0);
    EXPECT_EQ(ventana->Lienzo()->size(), QSize(80, 60));
    ventana->Ampliar(2, {10, 10});
    EXPECT_DOUBLE_EQ(ventana->Lienzo()->Lado(), 20.0 * 1.25 * 1.25);
}

TEST_F(VentanaCapas, AciertosDeOtroFichero)
{
    AutomataModal automata;
    const std::string tres = carpeta.Ruta("tres.txt");
    EscribirFichero(tres, "1 2 3\n");
    automata.Encolar(automata.AceptarMensaje());
    EXPECT_FALSE(ventana->ElegirDatosAciertos(tres));
    ASSERT_EQ(automata.mensajes.size(), 1u);
    EXPECT_EQ(automata.mensajes[0].texto,
              QString::fromStdString("El fichero \"" + tres + "\" tiene 3 entradas por muestra y el mapa, 2."));
    ventana->ElegirCapa(TipoCapa::Aciertos);
    ASSERT_NE(ventana->CapaVisible(), nullptr);
    EXPECT_EQ(ventana->CapaVisible()->valores[0], 4.0); // siguen los de antes

    const std::string dos = carpeta.Ruta("dos.txt");
    EscribirFichero(dos, "0 1\n0 1\n-1 0\n");
    ASSERT_TRUE(ventana->ElegirDatosAciertos(dos));
    const std::vector<double>& valores = ventana->CapaVisible()->valores;
    EXPECT_EQ(std::accumulate(valores.begin(), valores.end(), 0.0), 3.0);
    EXPECT_TRUE(ventana->Lectura({0, 3}).contains("Aciertos: 2")); // la neurona 3 mira hacia (0, 1)
}

TEST_F(VentanaCapas, SinFicheroDeEntrenamientoLosAciertosDicenPorQue)
{
    std::filesystem::remove(datos);
    // Otros pesos: la ventana vuelve a contar los aciertos.
    Mapa(*doc).m_pesos.m_ppFilas[0][0] = 0.5;
    ventana->Actualizar();
    ventana->ElegirCapa(TipoCapa::Aciertos);
    EXPECT_EQ(ventana->CapaVisible(), nullptr);
    const QString motivo = QString::fromStdString("No se ha podido abrir el fichero de datos \"" + datos + "\".");
    EXPECT_TRUE(ventana->TextoAviso()->isVisibleTo(ventana));
    EXPECT_EQ(ventana->TextoAviso()->text(), motivo);
    EXPECT_TRUE(ventana->Lectura({0, 0}).contains("Aciertos: —"));
    EXPECT_TRUE(ventana->Barra()->Textos().empty());

    AutomataModal automata;
    automata.Encolar(automata.AceptarMensaje());
    EXPECT_FALSE(ventana->Exportar(carpeta.Ruta("capa.csv")));
    ASSERT_EQ(automata.mensajes.size(), 1u);
    EXPECT_EQ(automata.mensajes[0].texto, motivo);
    EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta("capa.csv")));

    // Las demás capas siguen ahí.
    ventana->ElegirCapa(TipoCapa::UMatriz);
    EXPECT_NE(ventana->CapaVisible(), nullptr);
    EXPECT_FALSE(ventana->TextoAviso()->isVisibleTo(ventana));
}

TEST_F(VentanaCapas, ExportaPngSvgYCsvDeLoQueSeVe)
{
    ventana->UnoAUno();
    ventana->ElegirCapa(TipoCapa::Componente);
    ventana->ElegirComponente(1);
    ventana->ElegirPaleta(Paleta::Color);
    ventana->FijarOrigen({1, 2});
    const CapaMapa capa = *ventana->CapaVisible();

    const std::string png = carpeta.Ruta("capa.png");
    ASSERT_TRUE(ventana->Exportar(png));
    const QImage imagen(QString::fromStdString(png));
    ASSERT_EQ(imagen.size(), QSize(kColumnas * 20, kFilas * 20));
    for (std::uint32_t r = 0; r < kFilas; ++r)
        for (std::uint32_t c = 0; c < kColumnas; ++c) {
            const PosicionNeurona n = NeuronaEnCelda({kFilas, kColumnas}, {1, 2}, r, c);
            EXPECT_EQ(imagen.pixelColor(static_cast<int>(c * 20 + 10), static_cast<int>((kFilas - 1 - r) * 20 + 10)),
                      ColorQt(ColorDeNeurona(capa, n.fila * kColumnas + n.columna, Paleta::Color)))
                << r << "," << c;
        }

    const std::string svg = carpeta.Ruta("capa.svg");
    ASSERT_TRUE(ventana->Exportar(svg));
    QSvgRenderer lector(QString::fromStdString(svg));
    ASSERT_TRUE(lector.isValid());
    EXPECT_EQ(lector.viewBox(), QRect(0, 0, kColumnas * 20, kFilas * 20));
    QImage pintada(kColumnas * 20, kFilas * 20, QImage::Format_RGB32);
    {
        QPainter pintor(&pintada);
        lector.render(&pintor);
    }
    EXPECT_EQ(pintada.pixelColor(10, (kFilas - 1) * 20 + 10), imagen.pixelColor(10, (kFilas - 1) * 20 + 10));

    const std::string csv = carpeta.Ruta("capa.csv");
    ASSERT_TRUE(ventana->Exportar(csv));
    EXPECT_EQ(LeerFichero(csv), TextoCsvCapa(capa, {1, 2}));

    // Un nombre sin forma conocida o una carpeta que no existe: mensaje y nada escrito.
    AutomataModal automata;
    automata.Encolar(automata.AceptarMensaje());
    automata.Encolar(automata.AceptarMensaje());
    EXPECT_FALSE(ventana->Exportar(carpeta.Ruta("capa.txt")));
    EXPECT_FALSE(ventana->Exportar(carpeta.Ruta("no-existe/capa.png")));
    ASSERT_EQ(automata.mensajes.size(), 2u);
    EXPECT_TRUE(
        automata.mensajes[0].texto.endsWith("no acaba en .png, .svg ni .csv: no se sabe en qué forma escribirlo."));
    EXPECT_TRUE(automata.mensajes[1].texto.startsWith("No se ha podido escribir el fichero"));
    EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta("capa.txt")));
}

// Con celdas de 20 píxeles, el color en el medio de cada lado de celda de
// dentro de la imagen: el de los bordes en los esperados y, en los demás, el
// de la celda en que cae el píxel; y el de cada celda en su centro.
void ComprobarBordes(const QImage& imagen, const CapaMapa& capa, OrigenMapa origen, Paleta paleta,
                     const std::vector<BordeClases>& esperados, const char* donde)
{
    ASSERT_EQ(imagen.size(), QSize(kColumnas * 20, kFilas * 20)) << donde;
    const auto colorCelda = [&](std::uint32_t r, std::uint32_t c) {
        const PosicionNeurona n = NeuronaEnCelda({kFilas, kColumnas}, origen, r, c);
        return ColorQt(ColorDeNeurona(capa, std::size_t{n.fila} * kColumnas + n.columna, paleta));
    };
    const auto comprobar = [&](BordeClases lado, int x, int y, QColor sinBorde) {
        const bool esBorde = std::find(esperados.begin(), esperados.end(), lado) != esperados.end();
        EXPECT_EQ(imagen.pixelColor(x, y), esBorde ? ColorQt(kColorBordes) : sinBorde)
            << donde << ": " << (lado.lado == LadoCelda::Izquierdo ? "izquierdo" : "inferior") << " de " << lado.fila
            << "," << lado.columna;
    };
    const auto fila = [](std::uint32_t r) { return static_cast<int>((kFilas - 1 - r) * 20); };
    for (std::uint32_t r = 0; r < kFilas; ++r)
        for (std::uint32_t c = 0; c < kColumnas; ++c) {
            EXPECT_EQ(imagen.pixelColor(static_cast<int>(c * 20 + 10), fila(r) + 10), colorCelda(r, c)) << donde;
            if (c > 0)
                comprobar({r, c, LadoCelda::Izquierdo}, static_cast<int>(c * 20), fila(r) + 10, colorCelda(r, c));
            if (r > 0)
                comprobar({r, c, LadoCelda::Inferior}, static_cast<int>(c * 20 + 10), fila(r) + 20,
                          colorCelda(r - 1, c));
        }
}

TEST_F(VentanaCapas, BordesEntreClasesEnElLienzoYEnLasExportaciones)
{
    QCheckBox* casilla = ventana->CasillaBordes();
    EXPECT_TRUE(casilla->isEnabled());
    EXPECT_FALSE(casilla->isChecked());
    EXPECT_EQ(casilla->toolTip(), "Líneas entre neuronas vecinas de clases distintas");
    ventana->UnoAUno();
    ventana->ElegirCapa(TipoCapa::Componente);
    ventana->ElegirComponente(1);
    ventana->ElegirPaleta(Paleta::Color);
    ventana->FijarOrigen({1, 2});
    const CapaMapa capa = *ventana->CapaVisible();
    const std::vector<std::int32_t> etiquetas = Mapa(*doc).m_etiquetas;
    const auto bordes = [&](OrigenMapa origen) { return BordesEntreClases({kFilas, kColumnas}, etiquetas, origen); };
    ASSERT_FALSE(bordes({1, 2}).empty());

    const std::string sin = carpeta.Ruta("sin.png");
    ASSERT_TRUE(ventana->Exportar(sin));
    ComprobarBordes(QImage(QString::fromStdString(sin)), capa, {1, 2}, Paleta::Color, {}, "PNG sin bordes");
    ComprobarBordes(ventana->Lienzo()->grab().toImage(), capa, {1, 2}, Paleta::Color, {}, "lienzo sin bordes");

    casilla->setChecked(true);
    ComprobarBordes(ventana->Lienzo()->grab().toImage(), capa, {1, 2}, Paleta::Color, bordes({1, 2}), "lienzo");
    const std::string con = carpeta.Ruta("con.png");
    ASSERT_TRUE(ventana->Exportar(con));
    EXPECT_NE(LeerFichero(con), LeerFichero(sin));
    ComprobarBordes(QImage(QString::fromStdString(con)), capa, {1, 2}, Paleta::Color, bordes({1, 2}), "PNG");
    const std::string svg = carpeta.Ruta("con.svg");
    ASSERT_TRUE(ventana->Exportar(svg));
    QSvgRenderer lector(QString::fromStdString(svg));
    ASSERT_TRUE(lector.isValid());
    QImage pintada(kColumnas * 20, kFilas * 20, QImage::Format_RGB32);
    {
        QPainter pintor(&pintada);
        lector.render(&pintor);
    }
    ComprobarBordes(pintada, capa, {1, 2}, Paleta::Color, bordes({1, 2}), "SVG");
    // El CSV son los valores, con bordes o sin ellos.
    ASSERT_TRUE(ventana->Exportar(carpeta.Ruta("con.csv")));
    EXPECT_EQ(LeerFichero(carpeta.Ruta("con.csv")), TextoCsvCapa(capa, {1, 2}));

    // Los bordes siguen al origen.
    ventana->FijarOrigen({});
    ComprobarBordes(ventana->Lienzo()->grab().toImage(), capa, {}, Paleta::Color, bordes({}), "lienzo sin origen");

    // Sin dos clases la casilla no se puede usar y dice por qué; marcada,
    // no pinta nada y la exportación es la de sin bordes.
    const std::pair<std::vector<std::int32_t>, QString> sinBordes[] = {
        {std::vector<std::int32_t>(kFilas * kColumnas, ETIQUETA_LIBRE),
         "El mapa no tiene neuronas con clase: etiquételo para ver los bordes entre sus clases."},
        {{2, 2, ETIQUETA_ERRONEA, 2, 2, 2, 2, 2, 2, 2, 2, ETIQUETA_LIBRE},
         "Todas las neuronas con clase son de la clase 2: no hay bordes entre clases."},
    };
    ventana->FijarOrigen({1, 2});
    for (const auto& [otras, motivo] : sinBordes) {
        Mapa(*doc).m_etiquetas = otras;
        Publicar(*doc);
        ventana->Actualizar();
        EXPECT_FALSE(casilla->isEnabled());
        EXPECT_TRUE(casilla->isChecked());
        EXPECT_EQ(casilla->toolTip(), motivo);
        ComprobarBordes(ventana->Lienzo()->grab().toImage(), capa, {1, 2}, Paleta::Color, {}, "lienzo sin clases");
        const std::string otra = carpeta.Ruta("otra.png");
        ASSERT_TRUE(ventana->Exportar(otra));
        EXPECT_EQ(LeerFichero(otra), LeerFichero(sin));
    }
    // Con clases otra vez, vuelven.
    Mapa(*doc).m_etiquetas = etiquetas;
    Publicar(*doc);
    ventana->Actualizar();
    EXPECT_TRUE(casilla->isEnabled());
    ComprobarBordes(ventana->Lienzo()->grab().toImage(), capa, {1, 2}, Paleta::Color, bordes({1, 2}),
                    "lienzo otra vez");
}

TEST_F(VentanaCapas, SePoneAlDiaCuandoAcabaElEntrenamiento)
{
    RegistrarFormasNodra(static_cast<InterfazQt&>(InterfazActual()));
    ventana->ElegirCapa(TipoCapa::UMatriz);
    const std::vector<double> antes = ventana->CapaVisible()->valores;
    // Al llegar al límite se pregunta si continuar: se cancela.
    AutomataModal automata;
    automata.Encolar([](QWidget* modal) { static_cast<CFormaDialogo*>(modal)->reject(); });
    doc->OnEntrenar();
    ASSERT_TRUE(AtenderHasta([&] { return automata.Pendientes() == 0 && !doc->Entrenando(); }));
    // Los pesos nuevos llegan a la ventana en cuanto el trabajador ya no corre.
    ASSERT_TRUE(AtenderHasta(
        [&] { return !ventana->TextoAviso()->isVisible() && ventana->CapaVisible()->valores != antes; }));
    EXPECT_EQ(ventana->CapaVisible()->valores, CapaUMatriz({kFilas, kColumnas}, Mapa(*doc).m_pesos).valores);
}

} // namespace

} // namespace redes::nodra
