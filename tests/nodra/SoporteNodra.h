#pragma once
// Ayudas de las pruebas de nodra: una vista que anota lo que recibe, la
// creación de un mapa respondiendo al diálogo y una carpeta de trabajo
// propia (el trabajador escribe "HNODRA.txt" en la carpeta actual).

#include "nodra/CNodraDoc.h"
#include "tests/nodra/AccesoMapa.h"
#include "soporte/Soporte.h"
#include "soporte/VistaFicticia.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace redes::nodra {

// La vista común de las pruebas que además lee lo que lee la vista de
// verdad (lo publicado y el historial por debajo de su longitud), también
// mientras el trabajador entrena.
class VistaNodraPrueba : public VistaFicticia {
public:
    void OnUpdate() override;

    std::int64_t sumaEtiquetas = 0;
};

class PruebaNodra : public PruebaEnCarpeta {
protected:
    // Documento con una vista, creado con esos campos del diálogo de mapa nuevo.
    std::unique_ptr<CNodraDoc> CrearMapa(const std::map<int, std::string>& campos,
                                         const std::map<int, int>& marcas = {});
    // Mapa 1 × 4 de una entrada y tres clases, entrenado una época y
    // etiquetado a mano sobre "tres.txt", que tiene kMuestrasTresClases:
    // cada muestra cae en una neurona sabida (SoporteNodra.cpp lo cuenta).
    std::unique_ptr<CNodraDoc> MapaTresClases();
    // Entrena hasta que el trabajador acaba, atendiendo la cola de mensajes.
    void EntrenarHastaFin(CNodraDoc& doc);
    // Atiende la cola hasta que la condición se cumpla (como mucho 60 s).
    void AtenderHasta(const std::function<bool()>& condicion);

    VistaNodraPrueba vista;
};

// Fichero ASCII de muestras: cada muestra es una línea de entradas y, si hay,
// una de salidas deseadas.
std::string FicheroDatos(const std::vector<std::vector<double>>& entradas,
                         const std::vector<std::vector<double>>& salidas = {});

// Las muestras de MapaTresClases.
std::string FicheroTresClases();

} // namespace redes::nodra
