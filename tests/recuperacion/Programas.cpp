#include "Programas.h"

#include "nodra/qt/DescripcionNodra.h"
#include "pelca/qt/DescripcionPelca.h"
#include "vetra/qt/DescripcionVetra.h"

namespace redes {

namespace {

// Unos 3 ms por época: el hijo muere hacia la época 3, muy lejos del límite.
constexpr std::uint32_t kEpocas = 100;

DescripcionPrograma Pelca()
{
    return pelca::DescripcionPelca();
}

} // namespace

const std::vector<ProgramaProbado>& ProgramasProbados()
{
    static const std::vector<ProgramaProbado> programas{
        {"nodra", nodra::DescripcionNodra, PROGRAMA_NODRA,
         {"--datos", "DATOS", "--filas", "12", "--columnas", "12", "--epocas", std::to_string(kEpocas)}, kEpocas, 600, false},
        {"vetra", vetra::DescripcionVetra, PROGRAMA_VETRA,
         {"--entrenamiento", "DATOS", "--verificacion", "VERIFICACION", "--ocultas", "40", "--epocas",
          std::to_string(kEpocas)},
         kEpocas, 600, true},
        // Con un error máximo imposible, sólo para en su límite de épocas.
        {"pelca", Pelca, PROGRAMA_PELCA,
         {"--entrenamiento", "DATOS", "--verificacion", "VERIFICACION", "--ocultas", "40", "--error-maximo",
          "0.000001", "--epocas", std::to_string(kEpocas)},
         kEpocas, 600, true},
    };
    return programas;
}

const ProgramaProbado* BuscarPrograma(const std::string& nombre)
{
    for (const ProgramaProbado& programa : ProgramasProbados())
        if (programa.nombre == nombre)
            return &programa;
    return nullptr;
}

} // namespace redes
