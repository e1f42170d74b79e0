#pragma once
// Anchura vectorial con la que corren los núcleos de cálculo. El binario es
// portable: cada núcleo se compila una vez por nivel (véase
// cmake/NucleoVectorial.cmake) y se elige al ejecutarse. Todos los niveles
// dan los mismos bits: cada carril lleva una suma completa en su orden.

namespace redes {

enum class NivelVectorial { Basico, Avx2, Avx512 };

// El más ancho que admiten este procesador y su sistema.
NivelVectorial NivelDelProcesador();

// El que usan los núcleos: el del procesador, salvo que un tope lo estreche.
// La variable de entorno REDES_NIVEL_VECTORIAL (basico, avx2, avx512) fija el
// tope inicial; LimitarNivelVectorial lo cambia (pruebas y medidas).
NivelVectorial NivelVectorialActivo();
void LimitarNivelVectorial(NivelVectorial tope);

const char* NombreNivel(NivelVectorial nivel);

// Elige entre las variantes de una función compiladas para cada nivel.
template <class F>
F SegunNivel(F basico, F avx2, F avx512)
{
    switch (NivelVectorialActivo()) {
    case NivelVectorial::Avx512:
        return avx512;
    case NivelVectorial::Avx2:
        return avx2;
    case NivelVectorial::Basico:
        break;
    }
    return basico;
}

} // namespace redes
