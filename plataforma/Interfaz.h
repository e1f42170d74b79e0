#pragma once
// Servicios que los documentos piden a la interfaz de usuario. Hay tres
// implementaciones: las ventanas Qt, el modo por lotes (mensajes a la salida
// de error, campos desde la línea de órdenes) y la guionada de las pruebas.

#include <string>
#include <utility>
#include <vector>

namespace redes {

class CDialogo;

struct FiltroFichero {
    std::string descripcion;
    std::string patron; // "*.txt;*.dat"
};
using ListaFiltros = std::vector<FiltroFichero>;

// Diálogo de fichero: forma abrir o guardar, extensión por omisión, filtros
// (el primero seleccionado) y título. Siempre oculta "sólo lectura" y pide
// confirmación antes de sobrescribir.
struct PeticionFichero {
    bool bGuardar = false;
    std::string extensionDefecto;
    ListaFiltros filtros;
    std::string titulo;
    // Al elegir otro filtro, la extensión por omisión pasa a ser la de su
    // primer patrón ("*.svg": "svg"), para los formatos que se eligen así.
    bool extensionSegunFiltro = false;
};

class Interfaz {
public:
    virtual ~Interfaz() = default;

    // Caja de mensaje: nombre del programa como título, icono de exclamación y
    // un botón Aceptar. Puede llamarse desde cualquier hilo; vuelve cuando el
    // usuario la cierra.
    virtual void MostrarMensaje(const std::string& texto) = 0;

    // Diálogo de fichero; true con la ruta completa si el usuario acepta.
    virtual bool PedirFichero(const PeticionFichero& peticion, std::string& ruta) = 0;

    // Diálogo modal; devuelve el identificador con que se cerró (IDOK,
    // IDCANCEL u otro botón). El diálogo valida sus campos con su propio
    // intercambio de datos antes de cerrarse con IDOK.
    virtual int MostrarDialogo(CDialogo& dialogo) = 0;
};

// La interfaz de la sesión abierta (Sesion.h).
Interfaz& InterfazActual();

// Atajo para la caja de mensaje de la interfaz actual.
inline void MostrarMensaje(const std::string& texto)
{
    InterfazActual().MostrarMensaje(texto);
}

} // namespace redes
