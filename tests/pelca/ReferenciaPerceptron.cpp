/*
 * Trains and evaluates a network with one hidden layer using plain scalar loops. Propagar leaves
 * both layers' outputs in a CTrabajo; PasoRetropropagacion turns them into deltas and corrects the
 * weights, while EvaluarConjunto uses the same buffers to measure errors and hits without changing
 * the network. Entrenar alternates the two, epoch by epoch, and records the history in the
 * document. The order of the additions and products is part of the result: regrouping them can
 * change the last bits.
 */
#include "ReferenciaPerceptron.h"

#include "common/CConjuntoDatos.h"
#include "common/IndiceDelMayor.h"
#include "pelca/Sigmoide.h"
#include "tests/pelca/AccesoPerceptron.h"

#include <cmath>

namespace redes::pelca {

namespace referencia {

// The buffers get their size here and the loops write through their pointers without resizing, so
// nOcultas and nSalidas must be those of the network that will use them.
CTrabajo::CTrabajo(std::uint32_t nOcultas, std::uint32_t nSalidas)
{
    salidasOcultas.Redimensionar(nOcultas);
    deltasOcultas.Redimensionar(nOcultas);
    salidas.Redimensionar(nSalidas);
    deltasSalida.Redimensionar(nSalidas);
}

namespace {

void Propagar(const ContenidoPerceptron& red, const double* x, CTrabajo& trabajo)
{
    const std::uint32_t nEntradas = red.m_nEntradas;
    const std::uint32_t nOcultas = red.m_nOcultas;
    double* yOcultas = trabajo.salidasOcultas.m_pValores;
    for (std::uint32_t j = 0; j < nOcultas; ++j) {
        const double* pesos = red.m_pesosOculta.m_ppFilas[j];
        double neto = 0.0;
        for (std::uint32_t i = 0; i < nEntradas; ++i)
            neto += pesos[i] * x[i];
        // The bias is the last column of the row, a weight whose input is always 1. It is added
        // after the products because adding it earlier can round differently.
        neto += pesos[nEntradas];
        yOcultas[j] = Sigmoide(neto);
    }
    for (std::uint32_t k = 0; k < red.m_nSalidas; ++k) {
        const double* pesos = red.m_pesosSalida.m_ppFilas[k];
        double neto = 0.0;
        for (std::uint32_t j = 0; j < nOcultas; ++j)
            neto += pesos[j] * yOcultas[j];
        neto += pesos[nOcultas];
        trabajo.salidas.m_pValores[k] = Sigmoide(neto);
    }
}

void ActualizarCapa(CMatrizReales& pesos, CMatrizReales& incrementos, const double* entradas, std::uint32_t nEntradas,
                    const double* deltas, double alfa, double eta)
{
    for (std::uint32_t f = 0; f < pesos.m_nFilas; ++f) {
        double* fila = pesos.m_ppFilas[f];
        double* cambios = incrementos.m_ppFilas[f];
        for (std::uint32_t i = 0; i < nEntradas; ++i) {
            // Momentum plus gradient, with input × delta multiplied first. With alfa 0.5, eta
            // 0.25, previous change 0.1, input 0.5 and delta 0.106604, it gives 0.05 + 0.013325 =
            // 0.063325. The result replaces the previous change and serves as momentum in the next
            // step.
            const double delta = alfa * cambios[i] + eta * (entradas[i] * deltas[f]);
            cambios[i] = delta;
            fila[i] += delta;
        }
        const double delta = alfa * cambios[nEntradas] + eta * deltas[f];
        cambios[nEntradas] = delta;
        fila[nEntradas] += delta;
    }
}

} // namespace

void PasoRetropropagacion(ContenidoPerceptron& red, const double* x, const double* d, CTrabajo& trabajo)
{
    const double alfa = red.m_factorMomento;
    const double eta = red.m_factorAprendizaje;
    const double* yOcultas = trabajo.salidasOcultas.m_pValores;
    const double* y = trabajo.salidas.m_pValores;
    double* deltasSalida = trabajo.deltasSalida.m_pValores;
    double* deltasOcultas = trabajo.deltasOcultas.m_pValores;

    Propagar(red, x, trabajo);
    // Error times the slope y(1 − y) of the sigmoid: y = 0.5 with d = 1 gives 0.125. An output of
    // exactly 0 gives delta 0, so only momentum moves that neuron's weights.
    for (std::uint32_t k = 0; k < red.m_nSalidas; ++k)
        deltasSalida[k] = (1.0 - y[k]) * (d[k] - y[k]) * y[k];
    // The output layer is corrected before the hidden deltas are computed, so the sum below uses
    // the new weights. Swapping the two steps would give other hidden deltas.
    ActualizarCapa(red.m_pesosSalida, red.m_incrementosSalida, yOcultas, red.m_nOcultas, deltasSalida, alfa, eta);
    for (std::uint32_t j = 0; j < red.m_nOcultas; ++j) {
        double suma = 0.0;
        for (std::uint32_t k = 0; k < red.m_nSalidas; ++k)
            suma += red.m_pesosSalida.m_ppFilas[k][j] * deltasSalida[k];
        deltasOcultas[j] = (1.0 - yOcultas[j]) * suma * yOcultas[j];
    }
    ActualizarCapa(red.m_pesosOculta, red.m_incrementosOculta, x, red.m_nEntradas, deltasOcultas, alfa, eta);
}

ResultadoEvaluacion EvaluarConjunto(const ContenidoPerceptron& red, const CConjuntoDatos& datos, CTrabajo& trabajo)
{
    ResultadoEvaluacion resultado;
    const std::uint32_t nSalidas = red.m_nSalidas;
    const double* y = trabajo.salidas.m_pValores;
    for (std::uint32_t s = 0; s < datos.m_nMuestras; ++s) {
        const double* d = datos.m_Salidas.m_ppFilas[s];
        Propagar(red, datos.m_Entradas.m_ppFilas[s], trabajo);
        double cuadrados = 0.0;
        for (std::uint32_t k = 0; k < nSalidas; ++k) {
            const double diferencia = d[k] - y[k];
            cuadrados += diferencia * diferencia;
        }
        // Euclidean distance between desired and actual outputs: d = (1, 0) and y = (0.5, 0.5)
        // give √0.5 ≈ 0.7071.
        const double error = std::sqrt(cuadrados);
        if (IndiceDelMayor(y, nSalidas) == IndiceDelMayor(d, nSalidas))
            ++resultado.aciertos;
        resultado.sumaErrores += error;
        if (error > resultado.errorMaximo)
            resultado.errorMaximo = error;
    }
    return resultado;
}

void LlenarRed(ContenidoPerceptron& red, std::uint32_t nEntradas, std::uint32_t nOcultas, std::uint32_t nSalidas,
               double eta, const std::function<double()>& valor, bool conIncrementos)
{
    red.m_nEntradas = nEntradas;
    red.m_nOcultas = nOcultas;
    red.m_nSalidas = nSalidas;
    red.m_factorMomento = 0.9;
    red.m_factorAprendizaje = eta;
    red.m_pesosOculta.Redimensionar(nOcultas, nEntradas + 1);
    red.m_incrementosOculta.Redimensionar(nOcultas, nEntradas + 1);
    red.m_pesosSalida.Redimensionar(nSalidas, nOcultas + 1);
    red.m_incrementosSalida.Redimensionar(nSalidas, nOcultas + 1);
    // valor() is called in this order, row by row. If it draws from a generator, asking for the
    // increments also changes the values that the output weights receive.
    for (CMatrizReales* m : {&red.m_pesosOculta, &red.m_incrementosOculta, &red.m_pesosSalida, &red.m_incrementosSalida}) {
        if (!conIncrementos && (m == &red.m_incrementosOculta || m == &red.m_incrementosSalida))
            continue;
        for (std::uint32_t f = 0; f < m->m_nFilas; ++f)
            for (std::uint32_t c = 0; c < m->m_nColumnas; ++c)
                m->m_ppFilas[f][c] = valor();
    }
}

void Entrenar(COndalDoc& doc, const CConjuntoDatos& entrenamiento, const CConjuntoDatos& verificacion)
{
    ContenidoPerceptron& red = Contenido(doc);
    CTrabajo trabajo(red.m_nOcultas, red.m_nSalidas);
    std::uint32_t epoca = red.m_epocasEntrenadas;
    bool objetivo = false;
    // Starts at the epochs already trained, so a second call continues the history. The three
    // histories need room for m_maxEpocas values.
    while (epoca < red.m_maxEpocas && !objetivo) {
        for (std::uint32_t s = 0; s < entrenamiento.m_nMuestras; ++s)
            PasoRetropropagacion(red, entrenamiento.m_Entradas.m_ppFilas[s], entrenamiento.m_Salidas.m_ppFilas[s],
                                 trabajo);
        const ResultadoEvaluacion resultado = EvaluarConjunto(red, verificacion, trabajo);
        // The comparison is strict: with a target of 0 the goal is never met and only the epoch
        // limit ends the loop.
        objetivo = resultado.errorMaximo < red.m_errorMaximo;
        red.m_historialErrorMaximo.m_pValores[epoca] = resultado.errorMaximo;
        red.m_historialErrorTotal.m_pValores[epoca] = resultado.ErrorTotal();
        red.m_historialAciertos.m_pValores[epoca] = resultado.TasaAciertos(verificacion.m_nMuestras);
        ++epoca;
    }
    red.m_epocasEntrenadas = epoca;
    red.m_epocasRegistradas = epoca;
    red.m_objetivoAlcanzado = objetivo;
    Publicar(doc);
    doc.FijarEstado(objetivo ? "Entrenamiento Finalizado" : "Entrenamiento Detenido");
}

} // namespace referencia

} // namespace redes::pelca
