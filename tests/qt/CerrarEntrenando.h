#pragma once
// Cerrar todas y Salir mientras entrenan varios documentos, en la ventana de
// cualquiera de los programas: cada trabajador para tras su época, lo que se
// guarda es la red que había en memoria y se vuelve a abrir igual, el
// registro acaba con el cierre del bloque de cada ejecución y no sobrevive
// ningún hilo de trabajo a su documento.

#include "AutomataModal.h"

#include "shell/qt/CVentanaPrincipal.h"

#include <cstddef>
#include <string>

namespace redes {

struct ProgramaEntrenando {
    CVentanaPrincipal& ventana;
    AutomataModal& automata;
    const DescripcionPrograma& descripcion;
    std::string registro;  // "HPELCA.TXT", en la carpeta actual
    std::string finBloque; // cómo acaba en el registro el bloque de una ejecución
};

// Con tres documentos abiertos y sin guardar: los pone a entrenar, da Cerrar
// todas y responde Sí (guardando en ruta), No y Cancelar.
void ProbarCerrarTodasEntrenando(const ProgramaEntrenando& programa, const std::string& ruta);

// Con dos documentos abiertos y sin guardar: los pone a entrenar, da Salir y
// responde Sí (guardando en ruta) y No.
void ProbarSalirEntrenando(const ProgramaEntrenando& programa, const std::string& ruta);

} // namespace redes
