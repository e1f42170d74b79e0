#pragma once
// Conjunto de datos: las entradas y, si las hay, las salidas deseadas de un
// fichero de datos en forma ASCII o binaria, más la sonda de dimensiones que
// usan los diálogos.
//
// La misma clase sirve a los tres programas. En la variante Mapa (nodra) el
// indicador de salidas lo decide quien la usa y una línea corta hace fallar
// la lectura; en la variante Supervisada (vetra, pelca) siempre hay salidas
// y una línea corta se avisa y se completa con ceros.

#include "CMatrizReales.h"
#include "InformeLectura.h"

#include <cstdint>
#include <string>

namespace redes {

// Lo que la sonda sabe de un fichero sin leerlo entero.
struct DimensionesDatos {
    std::uint32_t nEntradas = 0;
    std::uint32_t nSalidas = 0;
    std::uint32_t nMuestras = 0; // en ASCII, sólo si se pidió contarlas
};

class CConjuntoDatos {
public:
    enum class Variante { Mapa, Supervisada };

    explicit CConjuntoDatos(bool bConSalidas = true, Variante variante = Variante::Mapa);
    CConjuntoDatos(const CConjuntoDatos&) = delete;
    CConjuntoDatos& operator=(const CConjuntoDatos&) = delete;

    // Lee el fichero en la forma que indica su nombre. Sin motivo si no se
    // puede abrir; con el suyo si el contenido no basta. Un conjunto leído
    // tiene al menos una muestra.
    [[nodiscard]] InformeLectura Leer(const std::string& fichero);
    // La misma lectura en la forma ASCII, diga lo que diga el nombre.
    [[nodiscard]] InformeLectura LeerASCII(const std::string& fichero);
    // Entradas y salidas del fichero sin leerlo entero; si ya se leyó uno,
    // las de ése, sea cual sea el nombre: quien sondea tras leer pregunta por
    // lo leído. Si rechaza el fichero por algo que el usuario debe saber (un
    // binario que no es lo que dice su cabecera, un fichero que no es
    // regular, una línea desmedida...) el informe trae el motivo; el mensaje
    // de quien llama va después.
    [[nodiscard]] InformeLectura Dimensiones(const std::string& fichero, std::uint32_t& nEntradas,
                                             std::uint32_t& nSalidas);
    // La misma sonda sin mensajes: el motivo del rechazo queda en motivo
    // (vacío si el fichero no se puede abrir o le faltan líneas de datos).
    // Con contarMuestras también da las muestras (un ASCII se recorre entero).
    bool Sondear(const std::string& fichero, DimensionesDatos& dimensiones, std::string& motivo,
                 bool contarMuestras = false);
    // Binario cuando el nombre contiene ".ie3" o ".bin" (con mayúsculas y minúsculas distintas).
    static bool EsBinario(const std::string& fichero);

    void ConSalidas(bool bConSalidas) { m_bConSalidas = bConSalidas; }
    // nodra: sin salidas permitidas, un fichero con salidas se rechaza con su
    // motivo. Un fichero que la sonda rechaza pasa sin más: lo rechaza con
    // su motivo la sonda que sigue.
    [[nodiscard]] InformeLectura ComprobarSoloEntradas(const std::string& fichero, bool bSalidasPermitidas);
    // Cada entrada x pasa a (x, 1) / √(1 + Σx²); m_nEntradas sigue siendo N.
    void Normalizar();
    // Conjunto vacío de P muestras a rellenar por quien llama.
    bool Reservar(std::uint32_t nMuestras, std::uint32_t nEntradas, std::uint32_t nSalidas);

    CMatrizReales m_Entradas;
    CMatrizReales m_Salidas;
    std::uint32_t m_nMuestras = 0;
    std::uint32_t m_nEntradas = 0;
    std::uint32_t m_nSalidas = 0;
    bool m_bCargado = false;
    bool m_bAumentado = false;
    bool m_bConSalidas;

private:
    // Lectura en una forma, con el informe en m_informe.
    InformeLectura Cargar(const std::string& fichero, bool (CConjuntoDatos::*forma)(const std::string&));
    bool CargarBinario(const std::string& fichero);
    bool CargarASCII(const std::string& fichero);
    bool FallarLectura(const std::string& motivo);
    bool SondearASCII(const std::string& fichero, DimensionesDatos& dimensiones, std::string& motivo,
                      bool contarMuestras);

    Variante m_variante;
    // Lo que va diciendo la lectura en curso.
    InformeLectura m_informe;
};

} // namespace redes
