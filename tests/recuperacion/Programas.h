#pragma once
// Los tres programas en las pruebas de recuperación: su descripción de
// ventanas (la que usa el proceso hijo), su ejecutable para el modo por
// lotes y cómo se crea un documento que tarda en entrenar lo justo.

#include "shell/qt/DescripcionPrograma.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace redes {

struct ProgramaProbado {
    std::string nombre; // también la extensión de sus documentos
    DescripcionPrograma (*descripcion)();
    std::string ejecutable;
    // Opciones de "crear" tras --salida, con DATOS y VERIFICACION por sus ficheros.
    std::vector<std::string> crear;
    std::uint32_t limiteEpocas;
    std::uint32_t muestras;  // del fichero de entrenamiento
    bool conSalidas;         // sus muestras llevan las salidas deseadas
};

// El nombre, en los mensajes de gtest.
inline void PrintTo(const ProgramaProbado& programa, std::ostream* salida)
{
    *salida << programa.nombre;
}

const std::vector<ProgramaProbado>& ProgramasProbados();
const ProgramaProbado* BuscarPrograma(const std::string& nombre);

// El proceso hijo: lo reconoce main por estas variables de entorno.
inline constexpr const char* kVariablePrograma = "REDES_RECUPERACION_PROGRAMA";
inline constexpr const char* kVariableDocumento = "REDES_RECUPERACION_DOCUMENTO";

} // namespace redes
