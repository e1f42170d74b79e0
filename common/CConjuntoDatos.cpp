#include "CConjuntoDatos.h"

#include "LectorLineas.h"
#include "LimitesRed.h"
#include "plataforma/FicheroLectura.h"
#include "plataforma/ValoresFinitos.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace redes {

namespace {

constexpr const char* kFaltanDatosLinea = "faltan datos";
constexpr const char* kFaltanDatos = "Faltan datos.";
constexpr const char* kTamanoBinario =
    "El tamaño del fichero binario no corresponde a las dimensiones de su cabecera.";

std::string MensajeNoFinito(const std::string& fichero, std::uint32_t muestra)
{
    return "El fichero \"" + fichero + "\" tiene en la muestra " + std::to_string(muestra + 1) +
           " un valor que no es un número finito.";
}

// Un conjunto sin muestras, en binario (P = 0) o en ASCII (sin ninguna
// línea de datos): el mismo motivo en la lectura y en la sonda.
std::string MensajeSinMuestras(const std::string& fichero)
{
    return "El fichero \"" + fichero + "\" no tiene muestras.";
}

// Los mismos límites en las dos formas: ninguna red se podría crear con más.
std::string MotivoLimites(const std::string& fichero, std::uint32_t nEntradas, std::uint32_t nSalidas)
{
    if (nEntradas > kMaximoEntradas)
        return "El fichero \"" + fichero + "\" tiene " + std::to_string(nEntradas) +
               " entradas por muestra y el máximo es " + std::to_string(kMaximoEntradas) + ".";
    if (nSalidas > kMaximoSalidas)
        return "El fichero \"" + fichero + "\" tiene " + std::to_string(nSalidas) +
               " salidas deseadas por muestra y el máximo es " + std::to_string(kMaximoSalidas) + ".";
    return {};
}

// Cada valor de un fichero ASCII ocupa al menos una cifra y un separador: un
// fichero que anuncia más valores que bytes tiene no merece reservarlos (una
// primera línea enorme seguida de muchas líneas cortas pediría terabytes).
bool CabenEnElFichero(std::uint64_t tamano, std::uint64_t valores)
{
    return valores <= tamano;
}

// Muestras completas que quedan en el lector: líneas de datos sin salidas,
// pares de líneas con ellas.
std::uint32_t MuestrasRestantes(CLectorLineas& lector, bool conSalidas)
{
    std::uint32_t muestras = 0;
    std::string_view linea;
    while (lector.SiguienteLineaDatos(linea) && (!conSalidas || lector.SiguienteLineaDatos(linea)))
        ++muestras;
    return muestras;
}

struct CabeceraBinaria {
    std::uint32_t nEntradas = 0;
    std::uint32_t nSalidas = 0;
    std::uint32_t nMuestras = 0;
};

bool TamanoCorresponde(const CabeceraBinaria& c, std::uint64_t tamano)
{
    const std::uint64_t valores = (std::uint64_t{c.nEntradas} + c.nSalidas) * c.nMuestras;
    // Más valores de los que caben en 64 bits no los tiene ningún fichero.
    if (c.nMuestras != 0 && valores / c.nMuestras != std::uint64_t{c.nEntradas} + c.nSalidas)
        return false;
    if (valores > (UINT64_MAX - 12) / 8)
        return false;
    return tamano == 12 + valores * 8;
}

// La regla de una cabecera binaria, la misma para la lectura y la sonda:
// el fichero tiene justo la longitud que anuncia, hay entradas, ninguna
// dimensión pasa de su límite y hay muestras. Vacío si vale.
std::string MotivoCabecera(const std::string& fichero, const CabeceraBinaria& c, std::uint64_t tamano)
{
    if (!TamanoCorresponde(c, tamano))
        return kTamanoBinario;
    if (c.nEntradas == 0)
        return "Las muestras del fichero \"" + fichero + "\" no tienen entradas.";
    std::string motivo = MotivoLimites(fichero, c.nEntradas, c.nSalidas);
    if (motivo.empty() && c.nMuestras == 0)
        motivo = MensajeSinMuestras(fichero);
    return motivo;
}

// Fichero binario abierto con su cabecera leída y comprobada antes de
// reservar nada.
class CFicheroBinario {
public:
    // false si no se puede abrir (motivo vacío) o se rechaza (con su motivo).
    bool Abrir(const std::string& fichero, std::string& motivo)
    {
        switch (m_fichero.Abrir(fichero)) {
        case CFicheroLectura::Apertura::Abierto:
            break;
        case CFicheroLectura::Apertura::NoRegular:
            motivo = MensajeNoRegular(fichero);
            return false;
        case CFicheroLectura::Apertura::NoSePuedeAbrir:
            return false;
        }
        std::uint32_t campos[3];
        if (m_fichero.Tamano() < sizeof campos || m_fichero.Leer(campos, sizeof campos) != sizeof campos) {
            motivo = kTamanoBinario;
            return false;
        }
        m_cabecera = {campos[0], campos[1], campos[2]};
        motivo = MotivoCabecera(fichero, m_cabecera, m_fichero.Tamano());
        return motivo.empty();
    }

    const CabeceraBinaria& Cabecera() const { return m_cabecera; }

    // Lee hasta n bytes directamente en destino; devuelve los leídos (menos
    // sólo si el fichero se acaba o falla).
    std::size_t Leer(void* destino, std::size_t n) { return m_fichero.Leer(destino, n); }

private:
    CFicheroLectura m_fichero;
    CabeceraBinaria m_cabecera;
};

// Las muestras se leen por tandas de unos megas: pocas llamadas al sistema
// aunque cada muestra sea pequeña, y sin un bloque entero de más en memoria.
constexpr std::size_t kBytesTanda = std::size_t{1} << 20;

} // namespace

CConjuntoDatos::CConjuntoDatos(bool bConSalidas, Variante variante)
    : m_bConSalidas(variante == Variante::Supervisada ? true : bConSalidas), m_variante(variante)
{
}

bool CConjuntoDatos::EsBinario(const std::string& fichero)
{
    return fichero.find(".ie3") != std::string::npos || fichero.find(".bin") != std::string::npos;
}

InformeLectura CConjuntoDatos::Leer(const std::string& fichero)
{
    return Cargar(fichero, EsBinario(fichero) ? &CConjuntoDatos::CargarBinario : &CConjuntoDatos::CargarASCII);
}

InformeLectura CConjuntoDatos::LeerASCII(const std::string& fichero)
{
    return Cargar(fichero, &CConjuntoDatos::CargarASCII);
}

InformeLectura CConjuntoDatos::Cargar(const std::string& fichero, bool (CConjuntoDatos::*forma)(const std::string&))
{
    m_informe = {};
    if (!fichero.empty()) {
        // Un fichero válido puede ser mayor que la memoria: quien lee (un
        // trabajador o una orden) recibe un fallo con su motivo, no una excepción.
        try {
            m_informe.valido = (this->*forma)(fichero);
        } catch (const std::bad_alloc&) {
            FallarLectura("No hay memoria suficiente para leer el fichero \"" + fichero + "\".");
        }
    }
    return std::exchange(m_informe, {});
}

bool CConjuntoDatos::CargarBinario(const std::string& fichero)
{
    CFicheroBinario binario;
    std::string motivo;
    if (!binario.Abrir(fichero, motivo))
        return motivo.empty() ? false : FallarLectura(motivo);
    const CabeceraBinaria& cabecera = binario.Cabecera();
    m_Entradas.Liberar();
    m_Salidas.Liberar();
    m_nEntradas = cabecera.nEntradas;
    m_nSalidas = cabecera.nSalidas;
    m_nMuestras = cabecera.nMuestras;
    if (m_variante == Variante::Mapa)
        m_bConSalidas = m_nSalidas != 0;
    m_Entradas.Redimensionar(m_nMuestras, m_nEntradas);
    m_Salidas.Redimensionar(m_nMuestras, m_nSalidas);
    // Sin salidas las muestras del fichero son ya las filas seguidas de la
    // matriz de entradas: se leen en su sitio. Con salidas, cada tanda pasa
    // por un bloque intermedio y se reparte entre las dos matrices.
    const std::size_t valoresMuestra = std::size_t{m_nEntradas} + m_nSalidas;
    const std::size_t bytesMuestra = valoresMuestra * sizeof(double);
    const std::uint32_t muestrasTanda =
        static_cast<std::uint32_t>(std::clamp<std::size_t>(kBytesTanda / bytesMuestra, 1, m_nMuestras));
    std::vector<double> intermedio(m_nSalidas != 0 ? muestrasTanda * valoresMuestra : 0);
    for (std::uint32_t s = 0; s < m_nMuestras;) {
        const std::uint32_t tanda = std::min(muestrasTanda, m_nMuestras - s);
        double* destino = m_nSalidas != 0 ? intermedio.data() : m_Entradas.m_ppFilas[s];
        const std::size_t leidos = binario.Leer(destino, tanda * bytesMuestra);
        // Las muestras completas se comprueban antes de avisar de que el
        // fichero encogió al leerlo, como si se leyeran de una en una.
        const auto completas = static_cast<std::uint32_t>(leidos / bytesMuestra);
        for (std::uint32_t t = 0; t < completas; ++t, ++s) {
            const double* muestra = destino + t * valoresMuestra;
            if (!ValoresFinitos(muestra, valoresMuestra))
                return FallarLectura(MensajeNoFinito(fichero, s));
            if (m_nSalidas != 0) {
                std::memcpy(m_Entradas.m_ppFilas[s], muestra, m_nEntradas * sizeof(double));
                std::memcpy(m_Salidas.m_ppFilas[s], muestra + m_nEntradas, m_nSalidas * sizeof(double));
            }
        }
        if (completas != tanda)
            return FallarLectura(kTamanoBinario);
    }
    m_bCargado = true;
    return true;
}

bool CConjuntoDatos::FallarLectura(const std::string& motivo)
{
    m_Entradas.Liberar();
    m_Salidas.Liberar();
    m_bCargado = false;
    m_informe.motivo = motivo;
    return false;
}

bool CConjuntoDatos::CargarASCII(const std::string& fichero)
{
    m_Entradas.Liberar();
    m_Salidas.Liberar();
    CLectorLineas lector;
    if (!lector.Abrir(fichero))
        return lector.Motivo().empty() ? false : FallarLectura(lector.Motivo());

    // Primera pasada: cuenta valores de las dos primeras líneas y muestras.
    std::uint32_t n = 0;
    std::uint32_t m = 0;
    std::string_view linea;
    if (lector.SiguienteLineaDatos(linea))
        n = ContarValores(linea);
    if (m_bConSalidas && lector.SiguienteLineaDatos(linea))
        m = ContarValores(linea);
    const std::uint32_t p = 1 + MuestrasRestantes(lector, m_bConSalidas);
    if (!lector.Motivo().empty())
        return FallarLectura(lector.Motivo());
    if (const std::string motivo = MotivoLimites(fichero, n, m); !motivo.empty())
        return FallarLectura(motivo);
    if (!CabenEnElFichero(lector.Tamano(), std::uint64_t{p} * (std::uint64_t{n} + m)))
        return FallarLectura("El fichero \"" + fichero + "\" no contiene los valores de sus " +
                             std::to_string(p) + " muestras.");
    lector.Rebobinar();
    m_nEntradas = n;
    m_nSalidas = m;
    m_nMuestras = p;
    m_Entradas.Redimensionar(p, n);
    m_Salidas.Redimensionar(p, m);

    // Segunda pasada: los valores. Sin valores en la primera línea (o en la
    // de salidas) no hay dónde leerlos: la lectura falla. El fichero pudo
    // cambiar entre las dos pasadas: una línea desmedida dice su motivo.
    const auto faltanDatos = [&lector] { return lector.Motivo().empty() ? kFaltanDatos : lector.Motivo(); };
    const bool lineasCortasFallan = m_variante == Variante::Mapa;
    std::uint32_t s = 0;
    while (lector.SiguienteLineaDatos(linea)) {
        if (s == p)
            return FallarLectura(kFaltanDatos);
        if (n == 0 || !LeerValores(linea, m_Entradas.m_ppFilas[s], n)) {
            if (lineasCortasFallan || n == 0)
                return FallarLectura(kFaltanDatosLinea);
            m_informe.avisos.emplace_back(kFaltanDatosLinea);
        }
        if (m_bConSalidas) {
            if (!lector.SiguienteLineaDatos(linea))
                return FallarLectura(faltanDatos());
            if (m == 0 || !LeerValores(linea, m_Salidas.m_ppFilas[s], m)) {
                if (lineasCortasFallan || m == 0)
                    return FallarLectura(kFaltanDatosLinea);
                m_informe.avisos.emplace_back(kFaltanDatosLinea);
            }
        }
        if (!ValoresFinitos(m_Entradas.m_ppFilas[s], n) ||
            (m != 0 && m_bConSalidas && !ValoresFinitos(m_Salidas.m_ppFilas[s], m)))
            return FallarLectura(MensajeNoFinito(fichero, s));
        ++s;
    }
    if (!lector.Motivo().empty())
        return FallarLectura(lector.Motivo());
    if (s != p) {
        m_informe.sinLineasDeDatos = true;
        m_informe.motivo = MensajeSinMuestras(fichero);
        m_Entradas.Liberar();
        m_Salidas.Liberar();
        m_bCargado = false;
        return false;
    }
    m_bCargado = true;
    return true;
}

InformeLectura CConjuntoDatos::Dimensiones(const std::string& fichero, std::uint32_t& nEntradas,
                                           std::uint32_t& nSalidas)
{
    // Un binario rechazado deja las cuentas como estaban; la sonda ASCII
    // las pone a cero antes de contar.
    DimensionesDatos dimensiones{nEntradas, nSalidas};
    InformeLectura informe;
    informe.valido = Sondear(fichero, dimensiones, informe.motivo);
    nEntradas = dimensiones.nEntradas;
    nSalidas = dimensiones.nSalidas;
    return informe;
}

bool CConjuntoDatos::Sondear(const std::string& fichero, DimensionesDatos& dimensiones, std::string& motivo,
                             bool contarMuestras)
{
    motivo.clear();
    if (fichero.empty())
        return false;
    if (m_bCargado) {
        dimensiones = {m_nEntradas, m_nSalidas, m_nMuestras};
        return true;
    }
    if (!EsBinario(fichero))
        return SondearASCII(fichero, dimensiones, motivo, contarMuestras);
    CFicheroBinario binario;
    if (!binario.Abrir(fichero, motivo))
        return false;
    const CabeceraBinaria& cabecera = binario.Cabecera();
    dimensiones = {cabecera.nEntradas, cabecera.nSalidas, cabecera.nMuestras};
    return true;
}

bool CConjuntoDatos::SondearASCII(const std::string& fichero, DimensionesDatos& dimensiones, std::string& motivo,
                                  bool contarMuestras)
{
    CLectorLineas lector;
    if (!lector.Abrir(fichero)) {
        motivo = lector.Motivo();
        return false;
    }
    dimensiones.nEntradas = 0;
    dimensiones.nSalidas = 0;
    std::string_view linea;
    if (!lector.SiguienteLineaDatos(linea)) {
        motivo = lector.Motivo().empty() ? MensajeSinMuestras(fichero) : lector.Motivo();
        return false;
    }
    dimensiones.nEntradas = ContarValores(linea);
    if (m_bConSalidas) {
        if (!lector.SiguienteLineaDatos(linea)) {
            motivo = lector.Motivo();
            return false;
        }
        dimensiones.nSalidas = ContarValores(linea);
    }
    motivo = MotivoLimites(fichero, dimensiones.nEntradas, dimensiones.nSalidas);
    if (!motivo.empty())
        return false;
    if (contarMuestras) {
        dimensiones.nMuestras = 1 + MuestrasRestantes(lector, m_bConSalidas);
        motivo = lector.Motivo();
    }
    return motivo.empty();
}

InformeLectura CConjuntoDatos::ComprobarSoloEntradas(const std::string& fichero, bool bSalidasPermitidas)
{
    const bool anterior = m_bConSalidas;
    m_bConSalidas = true;
    DimensionesDatos dimensiones;
    std::string motivo;
    const bool rechazado = !Sondear(fichero, dimensiones, motivo) && !motivo.empty();
    // Sin salidas, las dos primeras líneas de un ASCII tienen tantos valores
    // como entradas, y un binario anuncia 0 salidas.
    const bool soloEntradas = EsBinario(fichero) ? dimensiones.nSalidas == 0
                                                 : dimensiones.nEntradas == dimensiones.nSalidas;
    InformeLectura informe;
    informe.valido = bSalidasPermitidas || soloEntradas || rechazado;
    if (!informe.valido) {
        m_bConSalidas = anterior;
        informe.motivo = "Error: El fichero sólo tiene que tener entradas";
    }
    return informe;
}

void CConjuntoDatos::Normalizar()
{
    if (m_bAumentado)
        return;
    CMatrizReales aumentada;
    aumentada.Redimensionar(m_nMuestras, m_nEntradas + 1);
    for (std::uint32_t s = 0; s < aumentada.m_nFilas; ++s) {
        const double* x = m_nEntradas != 0 ? m_Entradas.m_ppFilas[s] : nullptr;
        double* y = aumentada.m_ppFilas[s];
        double suma = 0.0;
        for (std::uint32_t j = 0; j < m_nEntradas; ++j)
            suma += x[j] * x[j];
        const double norma = std::sqrt(1.0 + suma);
        for (std::uint32_t j = 0; j < m_nEntradas; ++j)
            y[j] = x[j] / norma;
        y[m_nEntradas] = 1.0 / norma;
    }
    m_Entradas = aumentada;
    m_bAumentado = true;
}

bool CConjuntoDatos::Reservar(std::uint32_t nMuestras, std::uint32_t nEntradas, std::uint32_t nSalidas)
{
    m_nMuestras = nMuestras;
    m_nEntradas = nEntradas;
    m_nSalidas = m_bConSalidas ? nSalidas : 0;
    m_Entradas.Redimensionar(nMuestras, nEntradas);
    m_Salidas.Redimensionar(nMuestras, m_nSalidas);
    m_bAumentado = false;
    m_bCargado = true;
    return true;
}

} // namespace redes
