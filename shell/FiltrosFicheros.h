#pragma once
// Filtros y títulos de los diálogos de fichero de los tres programas.

#include "plataforma/CDialogo.h"
#include "plataforma/Interfaz.h"

#include <string>

namespace redes {

// Ficheros de datos: ASCII, binarios y todos.
ListaFiltros FiltroDatos();
// Igual, con "Todos los Ficheros (*.*)" en mayúscula (verificación de nodra).
ListaFiltros FiltroDatosMayuscula();
// Ficheros de texto: ASCII y todos.
ListaFiltros FiltroTexto();
// Documentos del programa: "Ficheros NODRA (*.nodra)" y todos, para la extensión "nodra".
ListaFiltros FiltroDocumentos(const std::string& extension);

// Diálogo de abrir un fichero de datos con ese título.
PeticionFichero AbrirDatos(const std::string& titulo = "Examinar Archivos");
// Diálogo de guardar con extensión "txt", los filtros y el título dados.
PeticionFichero GuardarTxt(ListaFiltros filtros, const std::string& titulo);
// Diálogo de guardar un documento al cerrar todas: "Guardar Documento".
PeticionFichero GuardarDocumento(const std::string& extension);

// Botón Examinar: muestra el diálogo y, si el usuario acepta, deja la ruta
// completa en el miembro. true si cambió.
bool OnExaminar(const PeticionFichero& peticion, std::string& miembro);
// Igual, y la ruta elegida pasa también al texto de la caja del campo (los
// demás controles conservan lo escrito).
bool OnExaminar(CDialogo& dialogo, const PeticionFichero& peticion, std::string& miembro, int idCaja);

} // namespace redes
