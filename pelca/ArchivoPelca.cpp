// Fichero de documento de pelca: veinte campos seguidos, sin cabecera.

#include "CDatosEntrenamientoDlg.h"
#include "COndalDoc.h"
#include "common/LimitesRed.h"
#include "plataforma/CArchivo.h"
#include "shell/ValoresDocumento.h"

#include <utility>

namespace redes::pelca {

void COndalDoc::GuardarComoDetenido(CArchivo& ar)
{
    // En la ejecución las épocas entrenadas sólo se cuentan al acabar; una
    // detenida ahora habría entrenado las registradas.
    GuardarDocumento(ar, m_red.m_epocasRegistradas, Entrenando() ? "Entrenamiento Detenido" : Estado());
}

void COndalDoc::GuardarDocumento(CArchivo& ar, std::uint32_t epocasEntrenadas, const std::string& estado) const
{
    ar.EscribirU32(m_red.m_nOcultas);
    ar.EscribirDouble(m_red.m_factorMomento);
    ar.EscribirDouble(m_red.m_factorAprendizaje);
    ar.EscribirU32(m_red.m_maxEpocas);
    ar.EscribirU32(epocasEntrenadas);
    ar.EscribirDouble(m_red.m_errorMaximo);
    ar.EscribirU32(m_red.m_objetivoAlcanzado ? 1 : 0);
    ar.EscribirU32(m_red.m_epocasRegistradas);
    ar.EscribirCadena(m_red.m_ficheroEntrenamiento);
    ar.EscribirCadena(m_red.m_ficheroVerificacion);
    ar.EscribirU32(m_red.m_nEntradas);
    ar.EscribirU32(m_red.m_nSalidas);
    ar.EscribirCadena(estado);
    m_red.m_pesosOculta.Guardar(ar);
    m_red.m_pesosSalida.Guardar(ar);
    m_red.m_incrementosOculta.Guardar(ar);
    m_red.m_incrementosSalida.Guardar(ar);
    m_red.m_historialErrorMaximo.Guardar(ar);
    m_red.m_historialErrorTotal.Guardar(ar);
    m_red.m_historialAciertos.Guardar(ar);
}

void COndalDoc::Serialize(CArchivo& ar)
{
    OnDetener();
    if (ar.IsStoring()) {
        GuardarDocumento(ar, m_red.m_epocasEntrenadas, Estado());
        MarcarSinEjecucion();
        return;
    }

    // Todo se lee aparte y sólo se adopta si las cuentas concuerdan: el
    // trabajador, la vista y las exportaciones indexan con ellas. Cada forma
    // se comprueba antes de reservar sus valores: un documento estropeado no
    // pide más memoria que la red que declara, ni ésta más que los límites.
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

    if (!DimensionesValidas(nEntradas, nOcultas, nSalidas))
        throw CExcepcionArchivo("la red guardada no tiene entradas, neuronas ocultas o salidas");
    if (!RedDentroDeLimites(nEntradas, nSalidas, PesosDeLaRed(nEntradas, nOcultas, nSalidas), maxEpocas))
        throw CExcepcionArchivo("la red guardada pasa del tamaño máximo de una red");
    // Fuera de una ejecución los dos contadores son iguales.
    if (epocasEntrenadas > maxEpocas || epocasRegistradas != epocasEntrenadas)
        throw CExcepcionArchivo("las épocas entrenadas no concuerdan con el límite de épocas");
    // Lo que el diálogo de una red nueva no deja escribir: con factores
    // fuera de su rango la retropropagación acaba en números no finitos.
    using Dialogo = CDatosEntrenamientoDlg;
    ExigirEnRango("el número de neuronas ocultas", nOcultas, Dialogo::kOcultas);
    ExigirEnRango("el factor de momento", factorMomento, Dialogo::kFactorMomento);
    ExigirEnRango("el factor de aprendizaje", factorAprendizaje, Dialogo::kFactorAprendizaje);
    ExigirEnRango("el límite de épocas", maxEpocas, Dialogo::kMaxEpocas);
    ExigirEnRango("el error máximo por muestra", errorMaximo, Dialogo::kErrorMaximo);
    CMatrizReales pesosOculta;
    CMatrizReales pesosSalida;
    CMatrizReales incrementosOculta;
    CMatrizReales incrementosSalida;
    const CMatrizReales::Forma oculta{nOcultas, nEntradas + 1};
    const CMatrizReales::Forma salida{nSalidas, nOcultas + 1};
    for (auto [matriz, forma] : {std::pair{&pesosOculta, oculta}, std::pair{&pesosSalida, salida},
                                 std::pair{&incrementosOculta, oculta}, std::pair{&incrementosSalida, salida}}) {
        const CMatrizReales::Forma guardada = CMatrizReales::LeerForma(ar);
        if (guardada.filas != forma.filas || guardada.columnas != forma.columnas)
            throw CExcepcionArchivo("las matrices de pesos no tienen las dimensiones de la red");
        matriz->CargarValores(ar, guardada);
    }
    CArrayReales historialErrorMaximo;
    CArrayReales historialErrorTotal;
    CArrayReales historialAciertos;
    for (CArrayReales* historial : {&historialErrorMaximo, &historialErrorTotal, &historialAciertos}) {
        if (CArrayReales::LeerCuenta(ar) != maxEpocas)
            throw CExcepcionArchivo("la historia no tiene una entrada por época del límite");
        historial->CargarValores(ar, maxEpocas);
    }
    ExigirEnRango("el error máximo", historialErrorMaximo, kNoNegativo);
    ExigirEnRango("el error total", historialErrorTotal, kNoNegativo);
    ExigirEnRango("la tasa de aciertos", historialAciertos, kPorCiento);

    m_red.m_nOcultas = nOcultas;
    m_red.m_factorMomento = factorMomento;
    m_red.m_factorAprendizaje = factorAprendizaje;
    m_red.m_maxEpocas = maxEpocas;
    m_red.m_epocasEntrenadas = epocasEntrenadas;
    m_red.m_errorMaximo = errorMaximo;
    m_red.m_objetivoAlcanzado = objetivoAlcanzado;
    m_red.m_epocasRegistradas = epocasRegistradas;
    m_red.m_ficheroEntrenamiento = std::move(ficheroEntrenamiento);
    m_red.m_ficheroVerificacion = std::move(ficheroVerificacion);
    m_red.m_nEntradas = nEntradas;
    m_red.m_nSalidas = nSalidas;
    FijarEstado(estado);
    // Intercambiar no reserva ni falla: el documento cambia entero o nada.
    m_red.m_pesosOculta.Intercambiar(pesosOculta);
    m_red.m_pesosSalida.Intercambiar(pesosSalida);
    m_red.m_incrementosOculta.Intercambiar(incrementosOculta);
    m_red.m_incrementosSalida.Intercambiar(incrementosSalida);
    m_red.m_historialErrorMaximo.Intercambiar(historialErrorMaximo);
    m_red.m_historialErrorTotal.Intercambiar(historialErrorTotal);
    m_red.m_historialAciertos.Intercambiar(historialAciertos);
    PublicarContenido();
    MarcarSinEjecucion();
}

} // namespace redes::pelca
