#pragma once
// Ninguna salida de una orden del modo por lotes cae sobre lo que la orden
// lee ni sobre otra de sus salidas, se escriba como se escriba el nombre
// (MismoFichero): escribirla perdería los datos. Cada orden dice en su
// definición qué opciones nombran ficheros que lee y cuáles que escribe; sus
// argumentos siempre se leen. Se comprueba antes de ejecutarla y, si lee los
// ficheros de datos que nombra su documento, al abrirlo.

#include <string>
#include <vector>

namespace redes {

class CDocumentoEntrenable;
class CLineaOrdenes;

struct FicherosOrden {
    std::vector<std::string> entradas = {}; // opciones con un fichero que la orden lee
    std::vector<std::string> salidas = {};  // opciones con un fichero que la orden escribe
    // La salida que puede ser el documento del primer argumento: la orden lo
    // reescribe (entrenar, etiquetar).
    std::string reescribeDocumento = {};
    // La orden lee los ficheros de entrenamiento y de verificación que nombra
    // su documento.
    bool leeDatosDelDocumento = false;
};

// Las órdenes que guardan el documento de su primer argumento, en él o en
// --salida, y leen sus ficheros de datos (entrenar, etiquetar).
inline const FicherosOrden kFicherosGuardarDocumento{
    .salidas = {"--salida"}, .reescribeDocumento = "--salida", .leeDatosDelDocumento = true};
// Las exportaciones con --fichero-salida.
inline const FicherosOrden kFicherosExportar{.salidas = {"--fichero-salida"}};

// Antes de ejecutar la orden. Dos salidas con el mismo nombre son un error
// de uso (SALIDA_USO tras él); una salida que es una entrada, o dos salidas
// que son el mismo fichero con nombres distintos, un fallo (SALIDA_FALLO tras
// el mensaje). SALIDA_BIEN si ninguna.
int ComprobarFicherosDeLaLinea(const FicherosOrden& ficheros, const CLineaOrdenes& linea);

// Tras abrir el documento "ruta" de una orden que lee sus ficheros de datos:
// false tras el mensaje si una salida es uno de ellos.
bool ComprobarDatosDelDocumento(const FicherosOrden& ficheros, const CLineaOrdenes& linea,
                                const CDocumentoEntrenable& doc, const std::string& ruta);

} // namespace redes
