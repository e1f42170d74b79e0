// Documento ".vetra": los 17 campos en orden, sin cabecera propia.

#include "CDatosEntrenamientoDlg.h"
#include "CVetraDoc.h"
#include "common/LimitesRed.h"
#include "plataforma/CArchivo.h"
#include "shell/ValoresDocumento.h"

namespace redes::vetra {

namespace {

// Una matriz de filas × columnas se guarda vacía (0 × 0) si alguna es 0.
void CargarMatriz(CArchivo& ar, CMatrizReales& matriz, std::uint32_t filas, std::uint32_t columnas,
                  const char* razon)
{
    const CMatrizReales::Forma guardada = CMatrizReales::LeerForma(ar);
    const bool vacia = guardada.filas == 0 || guardada.columnas == 0;
    if (filas == 0 || columnas == 0 ? !vacia : guardada.filas != filas || guardada.columnas != columnas)
        throw CExcepcionArchivo(razon);
    matriz.CargarValores(ar, guardada);
}

void CargarVector(CArchivo& ar, CArrayReales& vector, std::uint32_t n, const char* razon)
{
    if (CArrayReales::LeerCuenta(ar) != n)
        throw CExcepcionArchivo(razon);
    vector.CargarValores(ar, n);
}

} // namespace

void CVetraDoc::Serialize(CArchivo& ar)
{
    OnDetener();
    if (ar.IsStoring())
        GuardarDocumento(ar);
    else
        CargarDocumento(ar);
    MarcarSinEjecucion();
}

void CVetraDoc::GuardarComoDetenido(CArchivo& ar)
{
    GuardarDocumento(ar);
}

void CVetraDoc::GuardarDocumento(CArchivo& ar) const
{
    ar.EscribirU32(m_red.m_epoca);
    ar.EscribirCadena(m_red.m_ficheroEntrenamiento);
    ar.EscribirCadena(m_red.m_ficheroVerificacion);
    ar.EscribirU32(m_red.m_maxEpocas);
    ar.EscribirU32(m_red.m_nEntradas);
    ar.EscribirU32(m_red.m_nOcultas);
    ar.EscribirU32(m_red.m_nSalidas);
    ar.EscribirDouble(m_red.m_factorAprendizaje);
    ar.EscribirU32(m_red.m_finalizado ? 1 : 0);
    ar.EscribirU32(m_red.m_ocultaEntrenada ? 1 : 0);
    ar.EscribirU32(m_red.m_iteraciones);
    m_red.m_historialErrorTotal.Guardar(ar);
    m_red.m_historialErrorMaximo.Guardar(ar);
    m_red.m_centros.Guardar(ar);
    m_red.m_pesosSalida.Guardar(ar);
    m_red.m_anchuras.Guardar(ar);
    m_red.m_historialAciertos.Guardar(ar);
}

// Se lee todo aparte y sólo se adopta si las formas de los vectores y
// matrices son las que dicen los tamaños guardados: el entrenamiento y los
// cálculos los recorren con esos tamaños. Cada forma se comprueba antes de
// reservar sus valores: un documento estropeado no pide más memoria que la
// red que declara, ni ésta más que los límites.
void CVetraDoc::CargarDocumento(CArchivo& ar)
{
    const std::uint32_t epoca = ar.LeerU32();
    std::string ficheroEntrenamiento = ar.LeerCadena();
    std::string ficheroVerificacion = ar.LeerCadena();
    const std::uint32_t maxEpocas = ar.LeerU32();
    const std::uint32_t nEntradas = ar.LeerU32();
    const std::uint32_t nOcultas = ar.LeerU32();
    const std::uint32_t nSalidas = ar.LeerU32();
    const double factorAprendizaje = ar.LeerDouble();
    const bool finalizado = ar.LeerU32() == 1;
    const bool ocultaEntrenada = ar.LeerU32() == 1;
    const std::uint32_t iteraciones = ar.LeerU32();

    if (epoca > maxEpocas)
        throw CExcepcionArchivo("la época es mayor que el límite de épocas");
    if (nEntradas == 0 || nOcultas == 0)
        throw CExcepcionArchivo("la red guardada no tiene entradas o unidades ocultas");
    if (!RedDentroDeLimites(nEntradas, nSalidas, PesosDeLaRed(nEntradas, nOcultas, nSalidas), maxEpocas))
        throw CExcepcionArchivo("la red guardada pasa del tamaño máximo de una red");
    // Lo que el diálogo de una red nueva no deja escribir.
    using Dialogo = CDatosEntrenamientoDlg;
    ExigirEnRango("el límite de épocas", maxEpocas, Dialogo::kMaxEpocas);
    ExigirEnRango("el número de unidades ocultas", nOcultas, Dialogo::kOcultas);
    ExigirEnRango("el factor de aprendizaje", factorAprendizaje, Dialogo::kFactorAprendizaje);
    const char* const kHistoriales = "los historiales no tienen una entrada por época del límite";
    CArrayReales historialErrorTotal;
    CArrayReales historialErrorMaximo;
    for (CArrayReales* historial : {&historialErrorTotal, &historialErrorMaximo})
        CargarVector(ar, *historial, maxEpocas, kHistoriales);
    CMatrizReales centros;
    CargarMatriz(ar, centros, nOcultas, nEntradas, "los centros no corresponden a las unidades ocultas y las entradas");
    CMatrizReales pesosSalida;
    CargarMatriz(ar, pesosSalida, nSalidas, nOcultas + 1,
                 "los pesos de salida no corresponden a las salidas y las unidades ocultas");
    CArrayReales anchuras;
    CargarVector(ar, anchuras, nOcultas, "las anchuras no corresponden a las unidades ocultas");
    CArrayReales historialAciertos;
    CargarVector(ar, historialAciertos, maxEpocas, kHistoriales);
    // Una anchura es la distancia al centro más cercano: 0 con una sola
    // unidad, con centros repetidos o antes de agrupar, nunca negativa.
    for (std::uint32_t j = 0; j < nOcultas; ++j)
        if (!kNoNegativo.Contiene(anchuras.m_pValores[j]))
            ExigirEnRango("la anchura de la unidad oculta " + std::to_string(j + 1), anchuras.m_pValores[j],
                          kNoNegativo);
    ExigirEnRango("el error total", historialErrorTotal, kNoNegativo);
    ExigirEnRango("el error máximo", historialErrorMaximo, kNoNegativo);
    ExigirEnRango("la tasa de aciertos", historialAciertos, kPorCiento);

    m_red.m_epoca = epoca;
    m_red.m_ficheroEntrenamiento = std::move(ficheroEntrenamiento);
    m_red.m_ficheroVerificacion = std::move(ficheroVerificacion);
    m_red.m_maxEpocas = maxEpocas;
    m_red.m_nEntradas = nEntradas;
    m_red.m_nOcultas = nOcultas;
    m_red.m_nSalidas = nSalidas;
    m_red.m_factorAprendizaje = factorAprendizaje;
    m_red.m_finalizado = finalizado;
    m_red.m_ocultaEntrenada = ocultaEntrenada;
    m_red.m_iteraciones = iteraciones;
    // Intercambiar no reserva ni falla: el documento cambia entero o nada.
    m_red.m_historialErrorTotal.Intercambiar(historialErrorTotal);
    m_red.m_historialErrorMaximo.Intercambiar(historialErrorMaximo);
    m_red.m_centros.Intercambiar(centros);
    m_red.m_pesosSalida.Intercambiar(pesosSalida);
    m_red.m_anchuras.Intercambiar(anchuras);
    m_red.m_historialAciertos.Intercambiar(historialAciertos);
    PublicarContenido();
}

} // namespace redes::vetra
