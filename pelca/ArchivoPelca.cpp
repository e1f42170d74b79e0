// Fichero de documento de pelca: veinte campos seguidos, sin cabecera.

#include "COndalDoc.h"
#include "plataforma/CArchivo.h"

namespace {

bool TieneForma(const CMatrizReales& m, std::uint32_t filas, std::uint32_t columnas)
{
    return m.m_nFilas == filas && m.m_nColumnas == columnas;
}

} // namespace

void COndalDoc::Serialize(CArchivo& ar)
{
    OnDetener();
    if (ar.IsStoring()) {
        ar.EscribirU32(m_nOcultas);
        ar.EscribirDouble(m_factorMomento);
        ar.EscribirDouble(m_factorAprendizaje);
        ar.EscribirU32(m_maxEpocas);
        ar.EscribirU32(EpocasEntrenadas());
        ar.EscribirDouble(m_errorMaximo);
        ar.EscribirU32(Finalizado() ? 1 : 0);
        ar.EscribirU32(EpocasRegistradas());
        ar.EscribirCadena(m_ficheroEntrenamiento);
        ar.EscribirCadena(m_ficheroVerificacion);
        ar.EscribirU32(m_nEntradas);
        ar.EscribirU32(m_nSalidas);
        ar.EscribirCadena(Estado());
        m_pesosOculta.Serialize(ar);
        m_pesosSalida.Serialize(ar);
        m_incrementosOculta.Serialize(ar);
        m_incrementosSalida.Serialize(ar);
        m_historialErrorMaximo.Serialize(ar);
        m_historialErrorTotal.Serialize(ar);
        m_historialAciertos.Serialize(ar);
        MarcarSinEjecucion();
        return;
    }

    // Todo se lee aparte y sólo se adopta si las cuentas concuerdan: el
    // trabajador, la vista y las exportaciones indexan con ellas.
    const std::uint32_t nOcultas = ar.LeerU32();
    const double factorMomento = ar.LeerDouble();
    const double factorAprendizaje = ar.LeerDouble();
    const std::uint32_t maxEpocas = ar.LeerU32();
    const std::uint32_t epocasEntrenadas = ar.LeerU32();
    const double errorMaximo = ar.LeerDouble();
    const bool objetivoAlcanzado = ar.LeerU32() == 1;
    const std::uint32_t epocasRegistradas = ar.LeerU32();
    std::string ficheroEntrenamiento = ar.LeerCadena();
    std::string ficheroVerificacion = ar.LeerCadena();
    const std::uint32_t nEntradas = ar.LeerU32();
    const std::uint32_t nSalidas = ar.LeerU32();
    const std::string estado = ar.LeerCadena();
    CMatrizReales pesosOculta;
    CMatrizReales pesosSalida;
    CMatrizReales incrementosOculta;
    CMatrizReales incrementosSalida;
    CArrayReales historialErrorMaximo;
    CArrayReales historialErrorTotal;
    CArrayReales historialAciertos;
    pesosOculta.Serialize(ar);
    pesosSalida.Serialize(ar);
    incrementosOculta.Serialize(ar);
    incrementosSalida.Serialize(ar);
    historialErrorMaximo.Serialize(ar);
    historialErrorTotal.Serialize(ar);
    historialAciertos.Serialize(ar);

    if (!DimensionesValidas(nEntradas, nOcultas, nSalidas))
        throw CExcepcionArchivo("la red guardada no tiene entradas, neuronas ocultas o salidas");
    if (!TieneForma(pesosOculta, nOcultas, nEntradas + 1) || !TieneForma(incrementosOculta, nOcultas, nEntradas + 1) ||
        !TieneForma(pesosSalida, nSalidas, nOcultas + 1) || !TieneForma(incrementosSalida, nSalidas, nOcultas + 1))
        throw CExcepcionArchivo("las matrices de pesos no tienen las dimensiones de la red");
    if (historialErrorMaximo.m_nValores != maxEpocas || historialErrorTotal.m_nValores != maxEpocas ||
        historialAciertos.m_nValores != maxEpocas)
        throw CExcepcionArchivo("la historia no tiene una entrada por época del límite");
    // Fuera de una ejecución los dos contadores son iguales.
    if (epocasEntrenadas > maxEpocas || epocasRegistradas != epocasEntrenadas)
        throw CExcepcionArchivo("las épocas entrenadas no concuerdan con el límite de épocas");

    m_nOcultas = nOcultas;
    m_factorMomento = factorMomento;
    m_factorAprendizaje = factorAprendizaje;
    m_maxEpocas = maxEpocas;
    m_epocasEntrenadas.store(epocasEntrenadas, std::memory_order_release);
    m_errorMaximo = errorMaximo;
    m_objetivoAlcanzado.store(objetivoAlcanzado, std::memory_order_release);
    m_epocasRegistradas.store(epocasRegistradas, std::memory_order_release);
    m_ficheroEntrenamiento = std::move(ficheroEntrenamiento);
    m_ficheroVerificacion = std::move(ficheroVerificacion);
    m_nEntradas = nEntradas;
    m_nSalidas = nSalidas;
    FijarEstado(estado);
    m_pesosOculta = pesosOculta;
    m_pesosSalida = pesosSalida;
    m_incrementosOculta = incrementosOculta;
    m_incrementosSalida = incrementosSalida;
    m_historialErrorMaximo = historialErrorMaximo;
    m_historialErrorTotal = historialErrorTotal;
    m_historialAciertos = historialAciertos;
    MarcarSinEjecucion();
}
