#pragma once
// Un programa ejecutado de verdad en modo por lotes, como desde un guion:
// en su propia carpeta actual, con sus salidas recogidas por tuberías (a
// una tubería no le afecta el límite de tamaño de fichero) y, si se pide,
// con ese límite. Varios pueden correr a la vez: se arrancan todos y
// después se espera a cada uno.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <sys/resource.h>
#include <sys/types.h>

namespace redes {

struct ResultadoProceso {
    bool terminado = false; // salió por sí mismo (si no, lo mató una señal)
    int estado = -1;        // estado de salida o número de la señal
    std::string salida;
    std::string errores;
};

struct OpcionesProceso {
    std::filesystem::path carpeta = ".";
    rlim_t limiteFichero = RLIM_INFINITY;
    bool ignorarSigxfsz = true; // con el límite, escribir de más falla con EFBIG
    bool salidasCerradas = false; // nadie lee sus salidas, como en "… 2>&1 | head -0"
    bool conLote = true;          // sin él, los argumentos van tal cual tras el programa
    // Variables de entorno que cambian: con valor se fijan, sin él se quitan.
    std::vector<std::pair<std::string, std::optional<std::string>>> entorno = {};
};

class CProcesoLotes {
public:
    // Arranca "programa --lote argumentos..." (o sin "--lote").
    CProcesoLotes(const std::string& programa, const std::vector<std::string>& argumentos,
                  const OpcionesProceso& opciones = {});
    CProcesoLotes(const CProcesoLotes&) = delete;
    CProcesoLotes& operator=(const CProcesoLotes&) = delete;
    ~CProcesoLotes();

    pid_t Pid() const { return m_pid; }
    // Lee su salida de error hasta que aparece el texto (true) o hasta que
    // la cierra o pasa un minuto sin que aparezca (false); lo leído sale
    // después en los errores de Esperar. Su salida normal no se lee
    // mientras: sólo vale para órdenes que escriben poco en ella.
    bool EsperarEnErrores(const std::string& texto);
    // Lee sus dos salidas hasta que las cierra y espera a que acabe.
    ResultadoProceso Esperar();

private:
    pid_t m_pid = -1;
    int m_salida = -1;
    int m_errores = -1;
    bool m_esperado = false;
    std::string m_erroresLeidos;
};

// Arranca y espera.
ResultadoProceso EjecutarProceso(const std::string& programa, const std::vector<std::string>& argumentos,
                               const OpcionesProceso& opciones = {});

} // namespace redes
