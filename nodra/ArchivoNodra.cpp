// Documento .nodra (21 campos seguidos, little-endian) y las exportaciones
// del historial y de los pesos.

#include "CNodraDoc.h"
#include "ExportacionesNodra.h"

#include "common/LimitesRed.h"
#include "plataforma/CArchivo.h"
#include "shell/Exportaciones.h"
#include "shell/FiltrosFicheros.h"
#include "shell/ValoresDocumento.h"

#include <algorithm>

namespace redes::nodra {

namespace {

std::uint32_t Bandera(bool valor)
{
    return valor ? 1 : 0;
}

// Continuar y Reiniciar dejan poner cualquier límite de 1 al máximo de una
// red (el diálogo de un mapa nuevo, hasta 400). Con 0, la primera época ya
// pasaría del límite y el mapa guardado no se podría volver a abrir.
constexpr Rango<std::uint32_t> kLimiteEpocas{1, kMaximoEpocas};
// Las clases son las salidas deseadas de un fichero de datos; una etiqueta
// es libre, errónea o una clase de un etiquetado, que puede ser de otro
// fichero que el de las clases actuales (un etiquetado que falló al leer,
// un entrenamiento detenido antes de volver a etiquetar).
constexpr Rango<std::uint32_t> kClases{0, kMaximoSalidas};
constexpr Rango<std::int32_t> kEtiquetas{ETIQUETA_LIBRE, static_cast<std::int32_t>(kMaximoSalidas) - 1};

} // namespace

void CNodraDoc::Serialize(CArchivo& ar)
{
    OnDetener();
    if (ar.IsLoading())
        CargarDocumento(ar);
    else
        GuardarDocumento(ar);
}

void CNodraDoc::GuardarComoDetenido(CArchivo& ar)
{
    GuardarDocumento(ar);
}

void CNodraDoc::GuardarDocumento(CArchivo& ar) const
{
    ar.EscribirU32(m_mapa.m_nFilas);
    ar.EscribirU32(m_mapa.m_nColumnas);
    ar.EscribirU32(m_mapa.m_radio);
    ar.EscribirU32(m_mapa.m_maxEpocas);
    ar.EscribirU32(m_mapa.m_epoca);
    ar.EscribirU32(Bandera(m_mapa.m_finalizado));
    ar.EscribirU32(Bandera(m_mapa.m_etiquetado));
    ar.EscribirU32(Bandera(m_mapa.m_conEtiquetado));
    ar.EscribirU32(Bandera(m_mapa.m_conVerificacion));
    ar.EscribirU32(Bandera(m_mapa.m_porNeuronas));
    ar.EscribirU32(Bandera(m_mapa.m_conSalidas));
    ar.EscribirCadena(m_mapa.m_ficheroEntrenamiento);
    ar.EscribirCadena(m_mapa.m_ficheroEtiquetado);
    ar.EscribirCadena(m_mapa.m_ficheroVerificacion);
    ar.EscribirDouble(m_mapa.m_tasaAciertos);
    for (std::int32_t etiqueta : m_mapa.m_etiquetas)
        ar.EscribirI32(etiqueta);
    ar.EscribirU32(m_mapa.m_nEntradas);
    ar.EscribirU32(m_mapa.m_nSalidas);
    ar.EscribirU32(m_mapa.m_nClases);
    m_mapa.m_pesos.Guardar(ar);
    m_mapa.m_historialAciertos.Guardar(ar);
}

void CNodraDoc::CargarDocumento(CArchivo& ar)
{
    // Todo se lee aparte y se comprueba antes de tocar el documento; cada
    // cuenta, antes de reservar lo que anuncia: un documento estropeado no
    // pide más memoria que el mapa que declara, ni éste más que los límites.
    const std::uint32_t filas = ar.LeerU32();
    const std::uint32_t columnas = ar.LeerU32();
    const std::uint32_t radio = ar.LeerU32();
    const std::uint32_t maxEpocas = ar.LeerU32();
    const std::uint32_t epoca = ar.LeerU32();
    bool banderas[6];
    for (bool& bandera : banderas)
        bandera = ar.LeerU32() == 1;
    std::string ficheroEntrenamiento = ar.LeerCadena();
    std::string ficheroEtiquetado = ar.LeerCadena();
    std::string ficheroVerificacion = ar.LeerCadena();
    const double tasaAciertos = ar.LeerDouble();
    if (filas == 0 || columnas == 0)
        throw CExcepcionArchivo("el mapa no tiene neuronas");
    if (filas > kMaximoLadoMapa || columnas > kMaximoLadoMapa)
        throw CExcepcionArchivo("el mapa tiene más de " + std::to_string(kMaximoLadoMapa) + " filas o columnas");
    if (radio > std::min(filas, columnas) / 2)
        throw CExcepcionArchivo("el radio de vecindad no cabe en el mapa");
    if (epoca > maxEpocas)
        throw CExcepcionArchivo("la época supera el límite de épocas");
    ExigirEnRango("la tasa de aciertos", tasaAciertos, kPorUno);
    const std::uint32_t neuronas = filas * columnas;
    std::vector<std::int32_t> etiquetas(neuronas);
    for (std::uint32_t k = 0; k < neuronas; ++k) {
        etiquetas[k] = ar.LeerI32();
        if (!kEtiquetas.Contiene(etiquetas[k]))
            ExigirEnRango("la etiqueta de la neurona " + std::to_string(k + 1), etiquetas[k], kEtiquetas);
    }
    const std::uint32_t nEntradas = ar.LeerU32();
    const std::uint32_t nSalidas = ar.LeerU32();
    const std::uint32_t nClases = ar.LeerU32();
    if (!RedDentroDeLimites(nEntradas, nSalidas, PesosDelMapa(filas, columnas, nEntradas), maxEpocas))
        throw CExcepcionArchivo("el mapa guardado pasa del tamaño máximo de una red");
    ExigirEnRango("el límite de épocas", maxEpocas, kLimiteEpocas);
    ExigirEnRango("el número de clases", nClases, kClases);
    const CMatrizReales::Forma forma = CMatrizReales::LeerForma(ar);
    if (forma.filas != neuronas || forma.columnas != std::uint64_t{nEntradas} + 1)
        throw CExcepcionArchivo("los pesos no son una fila de N+1 valores por neurona");
    CMatrizReales pesos;
    pesos.CargarValores(ar, forma);
    const std::uint32_t longitudHistorial = CArrayReales::LeerCuenta(ar);
    if (longitudHistorial < maxEpocas)
        throw CExcepcionArchivo("el historial de aciertos es más corto que el límite de épocas");
    if (longitudHistorial > kMaximoEpocas)
        throw CExcepcionArchivo("el historial de aciertos pasa del límite de épocas de una red");
    CArrayReales historial;
    historial.CargarValores(ar, longitudHistorial);
    ExigirEnRango("la tasa de aciertos", historial, kPorUno);

    m_mapa.m_nFilas = filas;
    m_mapa.m_nColumnas = columnas;
    m_mapa.m_radio = radio;
    m_mapa.m_maxEpocas = maxEpocas;
    m_mapa.m_epoca = epoca;
    m_mapa.m_finalizado = banderas[0];
    m_mapa.m_etiquetado = banderas[1];
    m_mapa.m_conEtiquetado = banderas[2];
    m_mapa.m_conVerificacion = banderas[3];
    m_mapa.m_porNeuronas = banderas[4];
    m_mapa.m_conSalidas = banderas[5];
    m_mapa.m_ficheroEntrenamiento = std::move(ficheroEntrenamiento);
    m_mapa.m_ficheroEtiquetado = std::move(ficheroEtiquetado);
    m_mapa.m_ficheroVerificacion = std::move(ficheroVerificacion);
    m_mapa.m_tasaAciertos = tasaAciertos;
    m_mapa.m_etiquetas.swap(etiquetas);
    m_mapa.m_nEntradas = nEntradas;
    m_mapa.m_nSalidas = nSalidas;
    m_mapa.m_nClases = nClases;
    m_mapa.m_pesos.Intercambiar(pesos);
    m_mapa.m_historialAciertos.Intercambiar(historial);
    PublicarContenido();
}

bool CNodraDoc::OnGuardarHistorial()
{
    // No detiene al trabajador: lee las entradas ya publicadas mientras éste sigue.
    return ExportarConDialogo(GuardarTxt(FiltroTexto(), "Examinar Archivos"), nullptr,
                              [this] { return TextoHistorial(*this); });
}

bool CNodraDoc::OnGuardarPesos()
{
    OnDetener();
    return ExportarConDialogo(GuardarTxt(FiltroDatos(), "Guardar Pesos"), [this] { return BytesPesos(m_mapa.m_pesos); },
                              [this] { return TextoPesos(m_mapa.m_pesos); });
}

} // namespace redes::nodra
