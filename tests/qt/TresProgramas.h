#pragma once
// Los tres programas de ventanas, para las pruebas de lo que hacen igual:
// su descripción, los campos de ficheros del diálogo de red nueva, y
// Archivo > Preparar datos > Sí sobre una tabla que los tres pueden entrenar.

#include "AutomataModal.h"

#include "shell/qt/CVentanaPrincipal.h"
#include "shell/qt/DescripcionPrograma.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>

namespace redes {

struct ProgramaVentanas {
    const char* nombre;
    DescripcionPrograma (*descripcion)();
    int campoEntrenamiento;
    int campoVerificacion;
    int casillaGuardarValores;
    // La casilla que enseña el campo de verificación; 0 si se ve siempre.
    int casillaVerificacion;
};

extern const ProgramaVentanas kTresProgramas[3];

// Para los nombres de las pruebas con parámetros.
inline void PrintTo(const ProgramaVentanas& programa, std::ostream* salida)
{
    *salida << programa.nombre;
}

// Una tabla CSV de dos entradas y dos clases con filas de sobra para que,
// preparada, tenga más muestras de entrenamiento que unidades ocultas
// propone cualquier programa.
std::string TablaDosClases();

// Preparar datos con la tabla (opciones por omisión), "Sí", y en el diálogo
// de red nueva que se abre entonces, la respuesta dada.
void PrepararYCrear(CVentanaPrincipal& ventana, AutomataModal& automata, const std::string& tabla,
                    AutomataModal::Respuesta dialogoNuevo);

// Una prueba por programa y por cada valor de una condición, en una carpeta
// temporal que es la actual (un documento escribe allí su registro y una
// tabla con nombre relativo da ficheros relativos).
class EnTresProgramas : public ::testing::TestWithParam<std::tuple<ProgramaVentanas, bool>> {
public:
    // Los nombres de los casos: el programa y, según la condición, una de las dos marcas.
    static auto Nombres(const char* conCondicion, const char* sinCondicion)
    {
        return [=](const ::testing::TestParamInfo<ParamType>& caso) {
            return std::string(std::get<0>(caso.param).nombre) + "_" +
                   (std::get<1>(caso.param) ? conCondicion : sinCondicion);
        };
    }

protected:
    CarpetaTemporal carpeta;
    AutomataModal automata;

private:
    CarpetaActual m_actual{carpeta.Base()};
};

} // namespace redes
