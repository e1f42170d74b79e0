/*
 * Keeps recovery copies of documents in training and offers the ones that dead processes left
 * behind. Copiar queues bytes and description in m_pendientes, and the Escritor thread takes them
 * out one by one and writes them with the mutex released. Olvidar and the destructor let a write
 * in progress finish before they delete its files. Recuperables scans the folder, tells dead
 * instances from live ones by their flock, and returns the copies that Recuperar or Descartar then
 * consume. m_mutex guards the queue, the document numbers and m_escribiendo, while m_cambio wakes
 * both the writer and those waiting for it.
 */
#include "CopiasRecuperacion.h"

#include "CDocumentoEntrenable.h"
#include "CreacionDocumento.h"

#include "plataforma/CarpetaPrivada.h"
#include "plataforma/EscrituraSegura.h"
#include "plataforma/FormatoC.h"
#include "plataforma/RazonSistema.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace redes {

namespace fs = std::filesystem;

namespace {

// Extensiones del cerrojo de una instancia y de la descripción de una copia.
const std::string kCerrojo = "cerrojo";
const std::string kDescripcion = "copia";

// Los valores de la descripción van en una línea: sin saltos ni barras sueltas.
std::string Escapar(const std::string& valor)
{
    std::string escapado;
    for (char c : valor) {
        // The backslash is doubled so that Desescapar can tell a real line break from a backslash
        // that happened to be followed by an n.
        if (c == '\\')
            escapado += "\\\\";
        else if (c == '\n')
            escapado += "\\n";
        else
            escapado += c;
    }
    return escapado;
}

std::string Desescapar(const std::string& valor)
{
    std::string texto;
    for (std::size_t i = 0; i < valor.size(); ++i) {
        // The character after a backslash decides: n gives a line break, any other stands for
        // itself. A lone backslash at the very end is kept.
        if (valor[i] == '\\' && i + 1 < valor.size()) {
            ++i;
            texto += valor[i] == 'n' ? '\n' : valor[i];
        } else {
            texto += valor[i];
        }
    }
    return texto;
}

std::string TextoDescripcion(const CDocumentoEntrenable& documento, std::uint32_t epoca)
{
    // These are four of the five fields that LeerDescripcion requires. Escribir appends the fifth,
    // documento, once it has chosen the name of the copy.
    return "titulo=" + Escapar(documento.GetTitle()) + "\nruta=" + Escapar(documento.GetPathName()) +
           "\nepoca=" + std::to_string(epoca) + "\nhora=" + std::to_string(std::time(nullptr)) + "\n";
}

// Lee la descripción "nombre" de la carpeta; false si le falta algo (no se
// ofrece). El documento que nombra queda sin carpeta.
bool LeerDescripcion(int carpeta, const std::string& nombre, CopiaRecuperable& copia)
{
    // O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK keeps the open from hanging on a FIFO
    // that has no writer.
    const int fd = ::openat(carpeta, nombre.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::string texto;
    char bloque[4096];
    ssize_t leidos = 0;
    while ((leidos = ::read(fd, bloque, sizeof bloque)) > 0)
        texto.append(bloque, static_cast<std::size_t>(leidos));
    ::close(fd);
    if (leidos < 0)
        return false;
    std::istringstream entrada(texto);
    std::string linea;
    int campos = 0;
    while (std::getline(entrada, linea)) {
        // Only the first equals sign splits the line, so ruta=/a=b gives the key ruta and the
        // value /a=b.
        const std::size_t igual = linea.find('=');
        if (igual == std::string::npos)
            continue;
        const std::string clave = linea.substr(0, igual);
        const std::string valor = Desescapar(linea.substr(igual + 1));
        // stoul and stoll throw on text that is not a number or does not fit their type, and that
        // rejects the whole description.
        try {
            if (clave == "titulo") {
                copia.titulo = valor;
            } else if (clave == "ruta") {
                copia.ruta = valor;
            } else if (clave == "epoca") {
                copia.epoca = static_cast<std::uint32_t>(std::stoul(valor));
            } else if (clave == "hora") {
                copia.hora = std::stoll(valor);
            } else if (clave == "documento") {
                // Sólo un nombre, en la misma carpeta.
                copia.documento = fs::path(valor).filename().string();
            } else {
                continue;
            }
        } catch (const std::exception&) {
            return false;
        }
        ++campos;
    }
    return campos == 5;
}

// "<a>-<b>" da "<a>"; sin guion, vacío.
std::string AntesDelUltimoGuion(const std::string& nombre)
{
    // The last dash is the one that counts, because the instance name has a dash of its own:
    // 4120-17f3-2 gives 4120-17f3, not 4120.
    const std::size_t guion = nombre.rfind('-');
    return guion == std::string::npos ? std::string{} : nombre.substr(0, guion);
}

// La instancia de un fichero "<instancia>-<n>.<ext>".
std::string InstanciaDe(const fs::path& fichero)
{
    return AntesDelUltimoGuion(fichero.stem().string());
}

// Si el nombre acaba en el sufijo, se lo quita.
bool QuitarSufijo(std::string& nombre, const std::string& sufijo)
{
    if (nombre.size() <= sufijo.size() || nombre.compare(nombre.size() - sufijo.size(), sufijo.size(), sufijo) != 0)
        return false;
    nombre.resize(nombre.size() - sufijo.size());
    return true;
}

// Lo que hay en la carpeta de un documento de una instancia.
struct RestosDocumento {
    std::string descripcion;          // "<instancia>-<n>.copia", si la hay
    std::vector<std::string> copias; // "<instancia>-<n>-<g>.<extensión>"
};

struct RestosInstancia {
    bool cerrojo = false;
    std::unordered_map<std::string, RestosDocumento> documentos; // por "<instancia>-<n>"
};

// Los ficheros de la carpeta agrupados por instancia y documento, de una
// pasada. Lo que no tiene esos nombres (temporales de un guardado) no entra.
std::unordered_map<std::string, RestosInstancia> RestosPorInstancia(int carpeta, const std::string& extension)
{
    std::unordered_map<std::string, RestosInstancia> restos;
    // Un descriptor propio: la lectura avanza su posición.
    const int fd = ::openat(carpeta, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // On success the list owns the descriptor and closedir closes it. Only when fdopendir fails
    // does it have to be closed by hand.
    DIR* lista = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (lista == nullptr) {
        if (fd >= 0)
            ::close(fd);
        return restos;
    }
    while (const dirent* entrada = ::readdir(lista)) {
        std::string nombre = entrada->d_name;
        // QuitarSufijo changes the name only when it matches, so the branches below still see it
        // whole. After a match, the full name comes from d_name.
        if (QuitarSufijo(nombre, "." + kCerrojo)) {
            restos[nombre].cerrojo = true;
        } else if (QuitarSufijo(nombre, "." + kDescripcion)) {
            const std::string instancia = AntesDelUltimoGuion(nombre);
            if (!instancia.empty())
                restos[instancia].documentos[nombre].descripcion = entrada->d_name;
        } else if (QuitarSufijo(nombre, "." + extension)) {
            // Two cuts are needed here: 4120-17f3-2-5 gives the document 4120-17f3-2, and that
            // gives the instance 4120-17f3.
            const std::string documento = AntesDelUltimoGuion(nombre);
            const std::string instancia = AntesDelUltimoGuion(documento);
            if (!instancia.empty())
                restos[instancia].documentos[documento].copias.emplace_back(entrada->d_name);
        }
    }
    ::closedir(lista);
    return restos;
}

// Borra los ficheros de la carpeta cuyo nombre empieza por el prefijo.
void BorrarConPrefijo(const fs::path& carpeta, const std::string& prefijo)
{
    std::error_code error;
    // The names are gathered first and deleted afterwards, so the folder does not change while it
    // is being iterated.
    std::vector<fs::path> borrar;
    for (const fs::directory_entry& entrada : fs::directory_iterator(carpeta, error))
        if (entrada.path().filename().string().rfind(prefijo, 0) == 0)
            borrar.push_back(entrada.path());
    for (const fs::path& fichero : borrar)
        fs::remove(fichero, error);
}

// a es posterior a b (fecha de modificación, con nanosegundos).
bool Posterior(const struct stat& a, const struct stat& b)
{
    if (a.st_mtim.tv_sec != b.st_mtim.tv_sec)
        return a.st_mtim.tv_sec > b.st_mtim.tv_sec;
    return a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

} // namespace

std::string CarpetaRecuperacion(const std::string& programa)
{
    const char* estado = std::getenv("XDG_STATE_HOME");
    // Una ruta relativa no vale: se toma la de omisión.
    if (estado != nullptr && estado[0] == '/')
        return (fs::path(estado) / programa).string();
    const char* casa = std::getenv("HOME");
    return (fs::path(casa != nullptr ? casa : "/tmp") / ".local" / "state" / programa).string();
}

CCopiasRecuperacion::CCopiasRecuperacion(std::string carpeta, std::string extension, std::chrono::seconds intervalo)
    : m_carpeta(std::move(carpeta)), m_extension(std::move(extension)), m_intervalo(intervalo)
{
    // Las copias llevan los datos del usuario: sólo en una carpeta suya.
    std::string motivo;
    m_descriptorCarpeta = AbrirCarpetaPrivada(m_carpeta, motivo);
    if (m_descriptorCarpeta >= 0) {
        timespec ahora{};
        clock_gettime(CLOCK_REALTIME, &ahora);
        // Process number plus the time in nanoseconds: a process number that the system reuses
        // later still gives a different instance name.
        m_instancia = FormatoC("%d-%llx", static_cast<int>(getpid()),
                               static_cast<unsigned long long>(ahora.tv_sec) * 1000000000ULL +
                                   static_cast<unsigned long long>(ahora.tv_nsec));
        const std::string cerrojo = m_instancia + "." + kCerrojo;
        // O_EXCL fails if the name exists, so an instance does not adopt a lock file it did not
        // create. The descriptor stays open in m_cerrojo because closing it would release the
        // flock.
        const int fd = ::openat(m_descriptorCarpeta, cerrojo.c_str(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_cerrojo = fd;
            // The thread starts last, when the instance name that Escribir reads without the mutex
            // is already set.
            m_hilo = std::thread([this] { Escritor(); });
            return;
        }
        // The reason is taken from errno before close and unlinkat run, since either may overwrite
        // it.
        motivo = "no se ha podido crear el cerrojo de la instancia en la carpeta \"" + m_carpeta +
                 "\": " + RazonSistema(errno);
        if (fd >= 0) {
            ::close(fd);
            BorrarEnCarpeta(cerrojo);
        }
    }
    m_porQueInactivas = "No se harán copias de recuperación de los documentos: " + motivo +
                        ". Si el programa no termina bien, se perderá lo entrenado desde la última vez "
                        "que se guardó.";
}

CCopiasRecuperacion::~CCopiasRecuperacion()
{
    if (Activas()) {
        {
            std::lock_guard<std::mutex> cierre(m_mutex);
            // Copies still in the queue are dropped, as they would be deleted below anyway.
            // Escritor finishes the one it has in hand and leaves at its next wait.
            m_pendientes.clear();
            m_acabar = true;
        }
        m_cambio.notify_all();
        m_hilo.join();
        // After the join the writer can create no more files, so nothing deleted here comes back.
        // The lock is still held meanwhile, which keeps other processes from offering these
        // copies.
        for (const auto& [documento, numero] : m_numeros)
            Borrar(numero);
        BorrarEnCarpeta(m_instancia + "." + kCerrojo);
        ::close(m_cerrojo);
    }
    if (m_descriptorCarpeta >= 0)
        ::close(m_descriptorCarpeta);
}

void CCopiasRecuperacion::BorrarEnCarpeta(const std::string& nombre) const
{
    ::unlinkat(m_descriptorCarpeta, nombre.c_str(), 0);
}

std::string CCopiasRecuperacion::Descripcion(std::uint32_t numero) const
{
    return (fs::path(m_carpeta) / (m_instancia + "-" + std::to_string(numero) + "." + kDescripcion)).string();
}

void CCopiasRecuperacion::Borrar(std::uint32_t numero) const
{
    std::error_code error;
    // The description goes first: a death between the two steps leaves copies without a
    // description, which Recuperables clears away, and not a description that names a missing
    // copy.
    fs::remove(Descripcion(numero), error);
    // The closing dash keeps document 1 from matching the files of document 12.
    BorrarConPrefijo(m_carpeta, m_instancia + "-" + std::to_string(numero) + "-");
}

// Callers hold m_mutex. A known document keeps its number and a new one takes the next; numbering
// starts at 1, which leaves 0 free to mean that nothing is being written.
std::uint32_t CCopiasRecuperacion::NumeroDe(const CDocumentoEntrenable& documento)
{
    const auto [it, nuevo] = m_numeros.try_emplace(&documento, m_siguiente);
    if (nuevo)
        ++m_siguiente;
    return it->second;
}

void CCopiasRecuperacion::Copiar(const CDocumentoEntrenable& documento, std::vector<std::uint8_t> bytes,
                                 std::uint32_t epoca, bool /*alAcabar*/)
{
    if (!Activas())
        return;
    {
        std::lock_guard<std::mutex> cierre(m_mutex);
        // The description text is also built here, in the caller's thread, so Escritor works on
        // its own data and does not read the document.
        const std::uint32_t numero = NumeroDe(documento);
        // Una copia que aún no se escribió ya no vale: va la nueva.
        m_pendientes[numero] = Pendiente{numero, std::move(bytes), TextoDescripcion(documento, epoca)};
    }
    m_cambio.notify_all();
}

void CCopiasRecuperacion::Olvidar(const CDocumentoEntrenable& documento)
{
    if (!Activas())
        return;
    std::unique_lock<std::mutex> cierre(m_mutex);
    const auto it = m_numeros.find(&documento);
    if (it == m_numeros.end())
        return;
    const std::uint32_t numero = it->second;
    // Removed before the wait, which releases the mutex: otherwise Escritor could pick this copy
    // up in the meantime.
    m_pendientes.erase(numero);
    // La que se está escribiendo acaba antes de borrarla.
    m_cambio.wait(cierre, [&] { return m_escribiendo != numero; });
    // The key is an address, so it must go: another document created later at the same address
    // would inherit this number.
    m_numeros.erase(it);
    Borrar(numero);
}

std::vector<std::uint8_t> CCopiasRecuperacion::MemoriaParaCopia()
{
    std::lock_guard<std::mutex> cierre(m_mutex);
    // Moving leaves m_libre empty, so the same block is not handed out twice. The vector may still
    // hold the bytes of an old copy, and it is empty if there is no block to reuse.
    return std::move(m_libre);
}

void CCopiasRecuperacion::EsperarEscrituras()
{
    std::unique_lock<std::mutex> cierre(m_mutex);
    // An empty queue is not enough, because Escritor takes a copy out of it before writing it.
    m_cambio.wait(cierre, [&] { return m_pendientes.empty() && m_escribiendo == 0; });
}

void CCopiasRecuperacion::Escribir(const Pendiente& pendiente)
{
    // La copia nueva al lado de la anterior, después la descripción que la
    // nombra y al final se borra la anterior: la descripción nunca anuncia
    // una copia que falta ni la época de otra.
    const std::string prefijo = m_instancia + "-" + std::to_string(pendiente.numero) + "-";
    // Each write gets a new generation and so a new name, which leaves the previous copy intact
    // until the description stops naming it. The counter is atomic because Recuperar also calls
    // this method, outside the writer thread.
    const std::string nombre = prefijo + std::to_string(++m_generacion) + "." + m_extension;
    std::string error;
    // If the copy fails, the second call is not made and the old description keeps naming the old
    // copy.
    if (!EscribirFicheroSeguro((fs::path(m_carpeta) / nombre).string(), pendiente.bytes, error) ||
        !EscribirFicheroSeguro(Descripcion(pendiente.numero), pendiente.descripcion + "documento=" + nombre + "\n",
                               error)) {
        std::fprintf(stderr, "No se ha podido escribir la copia de recuperación en \"%s\": %s.\n", m_carpeta.c_str(),
                     error.c_str());
        return;
    }
    std::error_code fallo;
    for (const fs::directory_entry& entrada : fs::directory_iterator(m_carpeta, fallo)) {
        const std::string otro = entrada.path().filename().string();
        // The description is spared because its name has a dot after the number, not the dash that
        // ends the prefix.
        if (otro != nombre && otro.rfind(prefijo, 0) == 0)
            fs::remove(entrada.path(), fallo);
    }
}

void CCopiasRecuperacion::Escritor()
{
    std::unique_lock<std::mutex> cierre(m_mutex);
    for (;;) {
        // m_acabar is looked at first on waking, so an exit wins over copies still in the queue.
        m_cambio.wait(cierre, [&] { return m_acabar || !m_pendientes.empty(); });
        if (m_acabar)
            return;
        // Taken out before the mutex is released, so that Copiar can queue a newer copy of the
        // same document while this one is being written.
        Pendiente pendiente = std::move(m_pendientes.begin()->second);
        m_pendientes.erase(m_pendientes.begin());
        // Set under the same lock that empties the queue entry, so Olvidar and EsperarEscrituras
        // cannot see a moment when the copy is neither queued nor being written.
        m_escribiendo = pendiente.numero;
        cierre.unlock();
        Escribir(pendiente);
        cierre.lock();
        // The larger block is kept: one of 40 MB replaces one of 10 MB, but not the reverse.
        if (pendiente.bytes.capacity() > m_libre.capacity())
            m_libre = std::move(pendiente.bytes);
        m_escribiendo = 0;
        m_cambio.notify_all();
    }
}

bool CCopiasRecuperacion::InstanciaViva(const std::string& instancia) const
{
    if (instancia == m_instancia)
        return true;
    const int fd = ::openat(m_descriptorCarpeta, (instancia + "." + kCerrojo).c_str(),
                            O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Getting the lock means that its owner is gone, and the close below gives it back. LOCK_NB
    // makes a live owner show up as a failure instead of a wait.
    const bool libre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return !libre;
}

std::vector<CopiaRecuperable> CCopiasRecuperacion::Recuperables()
{
    std::vector<CopiaRecuperable> copias;
    // The counts belong to the latest scan, so Descartar should be given copies from the latest
    // call.
    m_descripcionesMuertas.clear();
    if (!Activas())
        return copias;
    for (const auto& [instancia, restos] : RestosPorInstancia(m_descriptorCarpeta, m_extension)) {
        if (InstanciaViva(instancia))
            continue;
        // Descriptions of this instance that stay on disk, whether offered or not understood. With
        // one of each the count is 2, and discarding the offered one leaves 1, so the lock file
        // stays.
        std::size_t quedan = 0;
        for (const auto& [documento, ficheros] : restos.documentos) {
            // Sin descripción: murió antes de escribirla y sus copias no valen.
            std::string seQueda;
            if (!ficheros.descripcion.empty()) {
                CopiaRecuperable copia;
                struct stat estadoCopia {};
                // The copy must be among the files seen for this same document, so a description
                // cannot lead to another document's file. fstatat does not follow links, and
                // S_ISREG then discards whatever is not a regular file.
                const bool leida =
                    LeerDescripcion(m_descriptorCarpeta, ficheros.descripcion, copia) &&
                    std::find(ficheros.copias.begin(), ficheros.copias.end(), copia.documento) != ficheros.copias.end() &&
                    ::fstatat(m_descriptorCarpeta, copia.documento.c_str(), &estadoCopia, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISREG(estadoCopia.st_mode);
                // Una que no se entiende ni se ofrece ni se toca.
                if (!leida) {
                    // The jump also skips the deletion loop below, so the copies beside this
                    // description stay too.
                    ++quedan;
                    continue;
                }
                struct stat estadoOriginal {};
                // Equal dates count as outdated, because Posterior is strict. A document without a
                // path, or whose file cannot be examined, still has its copy offered.
                const bool superada = !copia.ruta.empty() && ::stat(copia.ruta.c_str(), &estadoOriginal) == 0 &&
                                      !Posterior(estadoCopia, estadoOriginal);
                if (superada) {
                    // seQueda stays empty here, so the loop below deletes the copies as well,
                    // after their description.
                    BorrarEnCarpeta(ficheros.descripcion);
                } else {
                    seQueda = copia.documento;
                    copia.descripcion = (fs::path(m_carpeta) / ficheros.descripcion).string();
                    // Made a full path only now, since the checks above and seQueda work with the
                    // bare name.
                    copia.documento = (fs::path(m_carpeta) / copia.documento).string();
                    copias.push_back(std::move(copia));
                    ++quedan;
                }
            }
            for (const std::string& otra : ficheros.copias)
                if (otra != seQueda)
                    BorrarEnCarpeta(otra);
        }
        if (quedan > 0)
            m_descripcionesMuertas[instancia] = quedan;
        else if (restos.cerrojo)
            BorrarEnCarpeta(instancia + "." + kCerrojo);
    }
    std::sort(copias.begin(), copias.end(),
              [](const CopiaRecuperable& a, const CopiaRecuperable& b) { return a.hora > b.hora; });
    return copias;
}

void CCopiasRecuperacion::Descartar(const CopiaRecuperable& copia)
{
    // Cut down to bare names, because BorrarEnCarpeta resolves them against the open folder
    // descriptor.
    BorrarEnCarpeta(fs::path(copia.descripcion).filename().string());
    BorrarEnCarpeta(fs::path(copia.documento).filename().string());
    const auto instancia = m_descripcionesMuertas.find(InstanciaDe(copia.descripcion));
    // With two copies offered, the first discard goes from 2 to 1 and keeps the lock file; the
    // second reaches 0 and deletes it. The entry is erased last because its key supplies the file
    // name.
    if (instancia != m_descripcionesMuertas.end() && --instancia->second == 0) {
        BorrarEnCarpeta(instancia->first + "." + kCerrojo);
        m_descripcionesMuertas.erase(instancia);
    }
}

bool CCopiasRecuperacion::Recuperar(const CopiaRecuperable& copia, CDocumentoEntrenable& documento)
{
    if (!CargarDocumento(documento, copia.documento))
        return false;
    documento.SetPathName(copia.ruta);
    if (copia.ruta.empty())
        documento.SetTitle(copia.titulo);
    documento.SetModifiedFlag(true);
    documento.FijarDestinoCopias(this);
    // Pasa a ser una copia de esta instancia antes de borrar la vieja: si
    // el programa vuelve a caer, se ofrece otra vez.
    if (Activas()) {
        std::ifstream entrada(copia.documento, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
        // Needed for NumeroDe and released before the write, so that Copiar and Escritor are not
        // held up by the disk.
        std::unique_lock<std::mutex> cierre(m_mutex);
        const Pendiente propia{NumeroDe(documento), std::move(bytes), TextoDescripcion(documento, copia.epoca)};
        cierre.unlock();
        Escribir(propia);
    }
    Descartar(copia);
    return true;
}

} // namespace redes
