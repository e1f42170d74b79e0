#pragma once
// Ayudas de las pruebas de vetra: una carpeta de trabajo propia (el
// trabajador escribe "HVETRA.txt" en la carpeta actual), documentos creados
// por el diálogo o a mano y ejecuciones completas atendiendo la cola.

#include "plataforma/CVista.h"
#include "soporte/Soporte.h"
#include "tests/vetra/AccesoRed.h"
#include "vetra/CVetraDoc.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace redes::vetra {

// Vista que anota lo que recibe del trabajador.
class VistaPrueba : public CVista {
public:
    void OnUpdate() override {}
    void HabilitarBoton(int id, bool habilitar) override { botones[id] = habilitar; }
    void RecibirMensaje(unsigned mensaje) override { ++recibidos[mensaje]; }

    std::map<int, bool> botones;
    std::map<unsigned, int> recibidos;
};

// Red hecha a mano: tamaños y campos a cero, historiales de maxEpocas entradas.
std::unique_ptr<CVetraDoc> RedManual(std::uint32_t n, std::uint32_t h, std::uint32_t m, std::uint32_t maxEpocas = 5);

// Red a mano de una entrada, dos unidades y tres salidas, con la capa oculta
// entrenada, que da a cada muestra de kTresClases una clase sabida.
std::unique_ptr<CVetraDoc> RedTresClases();
// Muestras de RedTresClases (x y su salida deseada).
extern const char* const kTresClases;

// Bloque de "HVETRA.txt" que escribe una ejecución de las épocas
// [primera, ultima] del documento, con factor de aprendizaje 0.1.
std::string BloqueHistorial(const CVetraDoc& doc, std::uint32_t primera, std::uint32_t ultima);

class PruebaVetra : public PruebaEnCarpeta {
protected:
    // Escribe un fichero de datos ASCII en la carpeta de la prueba y da su ruta.
    std::string Datos(const std::string& nombre, const std::string& contenido);
    // Fichero binario de datos: cabecera y los valores de cada muestra seguidos.
    std::string DatosBinarios(const std::string& nombre, std::uint32_t n, std::uint32_t m,
                              const std::vector<double>& valores);

    // Documento nuevo por el diálogo 130 con esos campos (sólo los dados).
    std::unique_ptr<CVetraDoc> Crear(const std::map<int, std::string>& campos);

    // Entrena hasta que el trabajador acaba; con detenerTras, como Detener
    // durante esa época de la ejecución.
    void Entrenar(CVetraDoc& doc, std::optional<std::uint32_t> detenerTras = std::nullopt);
};

} // namespace redes::vetra
