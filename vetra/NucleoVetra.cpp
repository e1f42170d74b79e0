/*
 * Builds the table of kernels through which a motor calls the variants of the active vector level.
 */
#include "NucleoVetra.h"

#include "common/NivelVectorial.h"

namespace redes::vetra {

FuncionesVetra FuncionesDelNivel()
{
    // The values are matched to the fields of FuncionesVetra by position, so both orders must
    // change together.
    return {SegunNivel(&Basico::AsignarMuestras, &Avx2::AsignarMuestras, &Avx512::AsignarMuestras),
            SegunNivel(&Basico::DistanciasCuadradas, &Avx2::DistanciasCuadradas, &Avx512::DistanciasCuadradas),
            SegunNivel(&Basico::DistanciasBloque, &Avx2::DistanciasBloque, &Avx512::DistanciasBloque),
            SegunNivel(&Basico::SalidasLineales, &Avx2::SalidasLineales, &Avx512::SalidasLineales),
            SegunNivel(&Basico::ActualizarPesos, &Avx2::ActualizarPesos, &Avx512::ActualizarPesos)};
}

} // namespace redes::vetra
