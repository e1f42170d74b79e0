#pragma once
// Archivo > Preparar datos > Sí: los ficheros recién escritos llenan el
// diálogo de red nueva que se abre a continuación, y sólo ése. Lo que los
// diálogos de red nueva recuerdan sigue su casilla "Guardar valores": si el
// usuario no la marca, el diálogo siguiente vuelve a los valores de antes.

#include <string>

namespace redes {

struct FicherosPropuestos {
    std::string entrenamiento;
    std::string verificacion;
};

// Mientras vive, el primer diálogo de red nueva que se construya toma los
// ficheros; al morir retira los que nadie tomó (la red no llegó a pedirse).
class CPropuestaFicheros {
public:
    explicit CPropuestaFicheros(FicherosPropuestos ficheros);
    CPropuestaFicheros(const CPropuestaFicheros&) = delete;
    CPropuestaFicheros& operator=(const CPropuestaFicheros&) = delete;
    ~CPropuestaFicheros();
};

// Para el constructor del diálogo de red nueva: si hay ficheros propuestos
// los pone en sus campos, y dejan de estarlo; true si los había.
bool TomarFicherosPropuestos(std::string& entrenamiento, std::string& verificacion);

} // namespace redes
