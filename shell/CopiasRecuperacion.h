#pragma once
// Copias de recuperación de los programas de ventanas. Mientras un documento
// entrena, cada intervalo y al acabar cada ejecución, su copia se escribe en
// la carpeta de estado del usuario (XDG_STATE_HOME, por omisión
// ~/.local/state, con una subcarpeta por programa) con la escritura segura y
// desde un hilo propio: el trabajador sólo entrega los bytes. Guardar o
// cerrar el documento y salir del programa la borran; las que quedan son de
// una ejecución que no acabó bien.
//
// Cada proceso es una instancia con un cerrojo (flock) que el sistema suelta
// cuando muere, también por SIGKILL: las copias de una instancia con el
// cerrojo libre son recuperables y las de otra que sigue corriendo no se
// tocan. Ficheros de la carpeta:
//   <instancia>.cerrojo               el cerrojo
//   <instancia>-<n>-<g>.<extensión>   la copia g del documento n, un documento normal
//   <instancia>-<n>.copia             su título, ruta, época, hora y qué copia es
// La descripción se escribe después de su copia y la anterior se borra al
// final: una muerte a medias deja siempre una pareja entera.
//
// La carpeta ha de ser sólo del usuario (plataforma/CarpetaPrivada.h): si es
// un enlace, de otro usuario o pueden escribir en ella otros, no hay copias,
// y el programa lo dice al arrancar.

#include "DestinoCopias.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace redes {

// Una copia que dejó una instancia que ya no corre.
struct CopiaRecuperable {
    std::string documento;   // ruta de la copia del documento
    std::string descripcion; // ruta de su .copia
    std::string titulo;
    std::string ruta;        // el fichero del usuario; vacía si nunca se guardó
    std::uint32_t epoca = 0;
    std::int64_t hora = 0;   // segundos desde 1970
};

// Intervalo por omisión entre dos copias de una ejecución.
constexpr std::chrono::minutes kIntervaloRecuperacion{5};

class CCopiasRecuperacion : public CDestinoCopias {
public:
    // Abre la instancia en la carpeta, que se crea si falta. Si no se puede
    // (la carpeta no es privada, sin permiso, disco lleno), no hay copias:
    // Activas() es false y PorQueInactivas() lo explica.
    CCopiasRecuperacion(std::string carpeta, std::string extension, std::chrono::seconds intervalo);
    // Salida limpia: acaba la escritura en curso y borra sus copias y su cerrojo.
    ~CCopiasRecuperacion() override;
    CCopiasRecuperacion(const CCopiasRecuperacion&) = delete;
    CCopiasRecuperacion& operator=(const CCopiasRecuperacion&) = delete;

    bool Activas() const { return m_cerrojo >= 0; }
    // El aviso para el usuario sin copias («No se harán copias de
    // recuperación: ...»); vacío con ellas.
    const std::string& PorQueInactivas() const { return m_porQueInactivas; }
    const std::string& Carpeta() const { return m_carpeta; }
    // Vale para las ejecuciones que arranquen después.
    void FijarIntervalo(std::chrono::seconds intervalo) { m_intervalo.store(intervalo); }

    std::chrono::steady_clock::duration Intervalo() const override { return m_intervalo.load(); }
    void Copiar(const CDocumentoEntrenable& documento, std::vector<std::uint8_t> bytes, std::uint32_t epoca,
                bool alAcabar) override;
    void Olvidar(const CDocumentoEntrenable& documento) override;
    std::vector<std::uint8_t> MemoriaParaCopia() override;

    // Las copias de instancias que ya no corren, de la más nueva a la más
    // vieja. Las que son más viejas que el fichero del usuario se borran sin
    // ofrecerlas: lo guardado después ya tiene lo suyo; también los restos de
    // una escritura que no acabó. Lee la carpeta una sola vez: el tiempo
    // crece con lo que hay en ella, no con su cuadrado.
    std::vector<CopiaRecuperable> Recuperables();
    // Borra una copia que dio Recuperables y, si era la última de su
    // instancia, su cerrojo.
    void Descartar(const CopiaRecuperable& copia);
    // Abre la copia en el documento (recién creado): con la ruta y el título
    // del original, modificado y con esta instancia como destino de sus
    // copias, que desde ahora guarda la recuperada. false tras su mensaje si
    // la copia no se pudo leer (se queda donde está).
    bool Recuperar(const CopiaRecuperable& copia, CDocumentoEntrenable& documento);

    // Vuelve cuando las copias entregadas están escritas.
    void EsperarEscrituras();

private:
    struct Pendiente {
        std::uint32_t numero = 0;
        std::vector<std::uint8_t> bytes;
        std::string descripcion;
    };

    std::uint32_t NumeroDe(const CDocumentoEntrenable& documento);
    std::string Descripcion(std::uint32_t numero) const;
    void Escribir(const Pendiente& pendiente);
    // Borra la descripción del documento n y sus copias.
    void Borrar(std::uint32_t numero) const;
    void Escritor();
    bool InstanciaViva(const std::string& instancia) const;
    void BorrarEnCarpeta(const std::string& nombre) const;

    const std::string m_carpeta;
    const std::string m_extension;
    std::string m_instancia;
    int m_descriptorCarpeta = -1;
    int m_cerrojo = -1;
    std::string m_porQueInactivas;
    // Descripciones que quedan de cada instancia muerta que vio Recuperables.
    std::unordered_map<std::string, std::size_t> m_descripcionesMuertas;
    std::atomic<std::chrono::seconds> m_intervalo;

    std::mutex m_mutex;
    std::condition_variable m_cambio;
    std::map<const CDocumentoEntrenable*, std::uint32_t> m_numeros;
    std::uint32_t m_siguiente = 1;
    std::map<std::uint32_t, Pendiente> m_pendientes; // la más nueva de cada documento
    std::uint32_t m_escribiendo = 0;                 // 0: ninguno
    std::atomic<std::uint64_t> m_generacion{0};
    bool m_acabar = false;
    std::vector<std::uint8_t> m_libre; // la memoria de la última copia escrita
    std::thread m_hilo;
};

// La carpeta de las copias del programa: $XDG_STATE_HOME/<programa> o
// ~/.local/state/<programa>.
std::string CarpetaRecuperacion(const std::string& programa);

} // namespace redes
