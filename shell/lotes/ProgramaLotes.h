#pragma once
// Modo por lotes ("PROGRAMA --lote ORDEN ..."): análisis de la línea de
// órdenes, la interfaz sin ventanas que escribe cada mensaje en la salida de
// error y las ayudas para abrir y guardar documentos. Cada programa declara
// sus órdenes y las ejecuta con el mismo código de documento que los menús.

#include "FicherosOrden.h"
#include "plataforma/InterfazGuionada.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace redes {

class CDocumento;
struct ProgramaLotes;

// Lo que siguió a "--lote".
class CLineaOrdenes {
public:
    // El programa que la ejecuta (su nombre y su uso para los errores de uso);
    // nulo si sólo se analizó.
    const ProgramaLotes* Programa() const { return m_programa; }
    const std::string& Orden() const { return m_orden; }
    const std::vector<std::string>& Posicionales() const { return m_posicionales; }
    bool Tiene(const std::string& opcion) const;
    std::optional<std::string> Valor(const std::string& opcion) const;
    // "--help" o "--ayuda" en cualquier sitio tras la orden: sólo se pide su uso.
    bool PideAyuda() const { return m_ayuda; }

private:
    friend class CAnalizadorLotes;
    friend int EjecutarLotes(const ProgramaLotes& programa, int argc, char** argv);
    const ProgramaLotes* m_programa = nullptr;
    bool m_ayuda = false;
    std::string m_orden;
    std::vector<std::string> m_posicionales;
    std::map<std::string, std::string> m_valores;
    std::set<std::string> m_banderas;
};

struct DefinicionOrden {
    std::string nombre;
    std::size_t posicionales = 0;
    std::vector<std::string> opcionesConValor;
    std::vector<std::string> banderas;
    std::function<int(const CLineaOrdenes&)> ejecutar; // estado de salida, 0 o 1
    // Sus líneas en el texto de uso, desde el nombre de la orden; las
    // siguientes llevan su propia sangría.
    std::string uso;
    // La orden toma `posicionales` o más (resumen DOC...).
    bool posicionalesDeMas = false;
    // Qué opciones nombran ficheros que lee y cuáles que escribe.
    FicherosOrden ficheros = {};
};

// Texto de uso de las órdenes de un programa: la cabecera, las líneas de
// cada orden sangradas dos espacios y el pie.
struct TextoUso {
    std::string cabecera;
    std::string pie;
};
std::string UsoDeOrdenes(const TextoUso& texto, const std::vector<DefinicionOrden>& ordenes);

// Un programa con modo por lotes: el nombre con que firma sus mensajes, su
// texto de uso y sus órdenes.
struct ProgramaLotes {
    std::string nombre;
    TextoUso texto;
    std::vector<DefinicionOrden> ordenes;

    // El de todas las órdenes y, al final, el del programa de ventanas y la versión.
    std::string Uso() const;
};

// Estados de salida del modo por lotes.
constexpr int SALIDA_BIEN = 0;
constexpr int SALIDA_FALLO = 1;
constexpr int SALIDA_USO = 2;

// Punto de entrada del modo por lotes (ArrancarPrograma, con "--lote",
// "--help" o "--ayuda" primero). Abre la sesión de la orden con la
// interfaz de lotes y este hilo como el de interfaz; antes de ejecutarla
// comprueba que ninguna salida cae sobre otro de sus ficheros.
// "--help" solo muestra el uso de todas las órdenes; tras una orden, el de
// esa orden.
int EjecutarLotes(const ProgramaLotes& programa, int argc, char** argv);

// Un programa compilado sin ventanas que no recibe "--lote": el uso en la
// salida de error y SALIDA_USO.
int UsoSinVentanas(const ProgramaLotes& programa);

// Analiza los argumentos que siguen a "--lote"; nullopt con el error de uso.
std::optional<CLineaOrdenes> AnalizarLineaOrdenes(const std::vector<std::string>& argumentos,
                                                  const std::vector<DefinicionOrden>& ordenes,
                                                  std::string& error);

// La interfaz de la sesión que abre EjecutarLotes: respuestas a diálogos y
// ficheros. Sólo mientras se ejecuta la orden.
InterfazGuionada& InterfazLotes();

// Fallo de una orden cuyo motivo quizá ya dijo el programa (un diálogo que
// rechazó su campo, un fichero que no se abrió): la línea propia del modo por
// lotes sólo sale si durante la orden no salió ningún mensaje, para que
// ningún rechazo se diga dos veces. Devuelve SALIDA_FALLO.
int FalloSiNadaDicho(const std::string& texto);

// Crea el documento como Archivo Nuevo; false si un diálogo o una
// comprobación lo rechazó, tras su mensaje.
bool CrearDocumentoLotes(CDocumento& doc);
// Abre el documento como lo abre Archivo Abrir; false tras un mensaje claro.
// Si la orden en curso lee los ficheros de datos que nombra el documento,
// también false tras el mensaje si escribiría sobre uno de ellos.
bool AbrirDocumentoLotes(CDocumento& doc, const std::string& ruta);
// Lo guarda sin destruir el anterior si falla; false tras el mensaje.
bool GuardarDocumentoLotes(CDocumento& doc, const std::string& ruta);

} // namespace redes
