#pragma once
// Lo que distingue a cada programa de ventanas: nombres, textos, menús,
// diálogo de cerrar todas, acerca de, ayuda y cómo crear su documento, su
// vista y las formas de sus diálogos. El marco es el mismo para los tres.

#include "shell/CDocumentoEntrenable.h"
#include "shell/CerrarTodas.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace redes {

class CVistaFormulario;
class InterfazQt;

// Entrada de menú: orden (id > 0), separador (id 0 sin submenú) o submenú.
struct EntradaMenu {
    int id = 0;
    std::string texto;      // con '&' y, tras un tabulador, el atajo: "&Nuevo...\tCtrl+N"
    std::string indicacion; // en la barra de estado mientras se señala
    std::vector<EntradaMenu> submenu;
};

struct DescripcionPrograma {
    std::string nombre;          // "pelca": título de los mensajes y nombre en la configuración
    std::string tituloPrincipal; // "Perceptrón Multicapa"
    std::string nombreDocumento; // "Pelca ": los documentos nuevos se llaman así y un número
    std::string filtroDocumento; // "PELCA Files (*.pelca)"
    std::string extension;       // "pelca", sin punto

    std::vector<EntradaMenu> archivoPrograma; // tras "Guardar c&omo..."
    // Archivo > Preparar datos..., con documento o sin él (id 0: no está).
    EntradaMenu prepararDatos;
    std::string tituloMenuPrograma;           // "&PELCA"
    std::vector<EntradaMenu> menuPrograma;
    std::vector<EntradaMenu> verPrograma;     // en "&Ver", tras las barras y un separador
    bool organizarIconos = false;             // "&Organizar iconos" en "Ven&tana"
    // Órdenes sólo con atajo de teclado, sin entrada de menú (imprimir en nodra).
    std::vector<EntradaMenu> ordenesSinMenu;
    EntradaMenu cerrarTodas;                  // id y texto de la orden
    EntradaMenu temasAyuda;
    DescripcionCerrarTodas dialogoCerrarTodas;

    std::string textoAcercaDe;  // del menú: "&Acerca de ondal..."
    std::string tituloAcercaDe; // "Acerca de PELCA..."
    std::string lineaAcercaDe;  // "Aplicación PELCA. Versión 1.0"
    std::string creditos;
    std::string icono;          // recurso Qt del icono del programa; vacío: el del estilo
    // Carpeta del manual; vacía: se busca junto al programa y en su instalación.
    std::string carpetaAyuda;

    std::function<std::unique_ptr<CDocumentoEntrenable>()> crearDocumento;
    // La vista se añade al documento al construirse.
    std::function<CVistaFormulario*(CDocumentoEntrenable&)> crearVista;
    std::function<void(InterfazQt&)> registrarFormas;
    // Si tras preparar unos datos se ofrece crear una red con ellos: el
    // diálogo de documento nuevo del programa toma los ficheros propuestos
    // (shell/FicherosPropuestos.h).
    bool redConDatosPreparados = false;
};

// La entrada de Preparar datos, la misma en los tres programas.
EntradaMenu EntradaPrepararDatos();

} // namespace redes
