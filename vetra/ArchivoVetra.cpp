// Documento ".vetra": los 17 campos en orden, sin cabecera propia.

#include "CVetraDoc.h"
#include "plataforma/CArchivo.h"

namespace {

// Una matriz de filas × columnas se guarda vacía (0 × 0) si alguna es 0.
bool MatrizConForma(const CMatrizReales& matriz, std::uint32_t filas, std::uint32_t columnas)
{
    if (filas == 0 || columnas == 0)
        return matriz.m_nFilas == 0 && matriz.m_nColumnas == 0;
    return matriz.m_nFilas == filas && matriz.m_nColumnas == columnas;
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

void CVetraDoc::GuardarDocumento(CArchivo& ar)
{
    ar.EscribirU32(m_epoca);
    ar.EscribirCadena(m_ficheroEntrenamiento);
    ar.EscribirCadena(m_ficheroVerificacion);
    ar.EscribirU32(m_maxEpocas);
    ar.EscribirU32(m_nEntradas);
    ar.EscribirU32(m_nOcultas);
    ar.EscribirU32(m_nSalidas);
    ar.EscribirDouble(m_factorAprendizaje);
    ar.EscribirU32(m_finalizado ? 1 : 0);
    ar.EscribirU32(m_ocultaEntrenada ? 1 : 0);
    ar.EscribirU32(m_iteraciones);
    m_historialErrorTotal.Serialize(ar);
    m_historialErrorMaximo.Serialize(ar);
    m_centros.Serialize(ar);
    m_pesosSalida.Serialize(ar);
    m_anchuras.Serialize(ar);
    m_historialAciertos.Serialize(ar);
}

// Se lee todo aparte y sólo se copia al documento si las formas de los
// vectores y matrices son las que dicen los tamaños guardados: el
// entrenamiento y los cálculos los recorren con esos tamaños.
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
    CArrayReales historialErrorTotal;
    CArrayReales historialErrorMaximo;
    CMatrizReales centros;
    CMatrizReales pesosSalida;
    CArrayReales anchuras;
    CArrayReales historialAciertos;
    historialErrorTotal.Serialize(ar);
    historialErrorMaximo.Serialize(ar);
    centros.Serialize(ar);
    pesosSalida.Serialize(ar);
    anchuras.Serialize(ar);
    historialAciertos.Serialize(ar);

    if (epoca > maxEpocas)
        throw CExcepcionArchivo("la época es mayor que el límite de épocas");
    if (historialErrorTotal.m_nValores != maxEpocas || historialErrorMaximo.m_nValores != maxEpocas ||
        historialAciertos.m_nValores != maxEpocas)
        throw CExcepcionArchivo("los historiales no tienen una entrada por época del límite");
    if (!MatrizConForma(centros, nOcultas, nEntradas))
        throw CExcepcionArchivo("los centros no corresponden a las unidades ocultas y las entradas");
    if (!MatrizConForma(pesosSalida, nSalidas, nOcultas + 1))
        throw CExcepcionArchivo("los pesos de salida no corresponden a las salidas y las unidades ocultas");
    if (anchuras.m_nValores != nOcultas)
        throw CExcepcionArchivo("las anchuras no corresponden a las unidades ocultas");

    m_epoca = epoca;
    m_ficheroEntrenamiento = std::move(ficheroEntrenamiento);
    m_ficheroVerificacion = std::move(ficheroVerificacion);
    m_maxEpocas = maxEpocas;
    m_nEntradas = nEntradas;
    m_nOcultas = nOcultas;
    m_nSalidas = nSalidas;
    m_factorAprendizaje = factorAprendizaje;
    m_finalizado = finalizado;
    m_ocultaEntrenada = ocultaEntrenada;
    m_iteraciones = iteraciones;
    m_historialErrorTotal = historialErrorTotal;
    m_historialErrorMaximo = historialErrorMaximo;
    m_centros = centros;
    m_pesosSalida = pesosSalida;
    m_anchuras = anchuras;
    m_historialAciertos = historialAciertos;
}
