// Dibujo de una capa de un mapa de 200 × 200 como lo hace el lienzo de la
// ventana de capas: lo que se ve en un área de 1000 × 800 píxeles, a 4
// píxeles por celda (el mapa entero ajustado), 20 (1:1) y 60, con y sin los
// números de las etiquetas; y la imagen de una celda por píxel que se hace
// al cambiar de capa, de origen o de escala de colores.
//
//   bench_dibujo_capas --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "nodra/CalculoCapas.h"
#include "nodra/Etiquetado.h"
#include "nodra/qt/DibujoCapa.h"
#include "soporte/SecuenciaFija.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace redes::nodra {

namespace {

constexpr std::uint32_t kLado = 200;
const QSize kArea(1000, 800);

CapaMapa CapaDePrueba(TipoCapa tipo)
{
    CSecuenciaFija azar(7);
    if (tipo == TipoCapa::Etiquetas) {
        std::vector<std::int32_t> etiquetas(std::size_t{kLado} * kLado);
        for (std::int32_t& e : etiquetas)
            e = static_cast<std::int32_t>(azar.Siguiente() * 12) - 2; // clases 0..9, erróneas y libres
        return CapaEtiquetas({kLado, kLado}, etiquetas, 10);
    }
    CMatrizReales pesos;
    pesos.Redimensionar(kLado * kLado, 65);
    for (std::uint32_t k = 0; k < kLado * kLado; ++k)
        for (std::uint32_t j = 0; j < 65; ++j)
            pesos.m_ppFilas[k][j] = azar.Siguiente();
    return CapaUMatriz({kLado, kLado}, pesos);
}

// Argumentos: píxeles por celda; 0 U-matriz, 1 etiquetas.
void Dibujar(benchmark::State& estado)
{
    const CapaMapa capa = CapaDePrueba(estado.range(1) == 0 ? TipoCapa::UMatriz : TipoCapa::Etiquetas);
    const QImage celdas = ImagenCeldas(capa, {}, Paleta::Color);
    const MarcoCapa marco{QPointF(0, 0), static_cast<double>(estado.range(0)), kLado, kLado};
    QImage destino(kArea, QImage::Format_RGB32);
    for (auto _ : estado) {
        QPainter pintor(&destino);
        PintarCapa(pintor, capa, {}, Paleta::Color, marco, QRectF(QPointF(0, 0), kArea), &celdas);
    }
}

void ImagenDeCeldas(benchmark::State& estado)
{
    const CapaMapa capa = CapaDePrueba(TipoCapa::UMatriz);
    for (auto _ : estado) {
        QImage imagen = ImagenCeldas(capa, {17, 101}, Paleta::Color);
        benchmark::DoNotOptimize(imagen.constBits());
    }
}

BENCHMARK(Dibujar)
    ->ArgsProduct({{4, 20, 60}, {0, 1}})
    ->ArgNames({"pixeles", "etiquetas"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ImagenDeCeldas)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace redes::nodra

int main(int argc, char** argv)
{
    // Las fuentes de los números necesitan una aplicación gráfica; sin pantalla.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplicacion(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
