#!/usr/bin/env bash
# Instala lo que falte, compila y ejecuta todas las pruebas: la compilación
# normal, todas otra vez con AddressSanitizer y UndefinedBehaviorSanitizer, y
# con ThreadSanitizer las del núcleo que usan hilos. Cualquier informe de un
# sanitizador hace fallar la prueba.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/dependencias.sh

nucleos=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$nucleos"
ctest --test-dir build --output-on-failure -j "$nucleos"

# Errores de memoria y comportamiento indefinido.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE="address;undefined" -DREDES_BENCH=OFF
cmake --build build-asan -j "$nucleos"
ASAN_OPTIONS="abort_on_error=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
  ctest --test-dir build-asan --output-on-failure -j "$nucleos"

# Condiciones de carrera en el control de las ejecuciones.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=thread -DREDES_BENCH=OFF
cmake --build build-tsan -j "$nucleos" --target pruebas_comun pruebas_shell pruebas_plataforma pruebas_nodra pruebas_pelca pruebas_vetra \
  pruebas_entrenar_detener
TSAN_OPTIONS="halt_on_error=1" ctest --test-dir build-tsan --output-on-failure -j "$nucleos" \
  -R '^(EquipoCalculo|ControlEntrenamiento|PublicacionEjecucion|EntrenamientoLotes|EntrenamientoPelca|Documento|IntercambioDatos|Comprobaciones|EntrenamientoVetra|MotorVetra|OrdenesVetra|EntrenamientoNodra|DocumentoNodra|EntrenarDetenerPelca|EntrenarDetenerVetra|MotorVectorialPelca|MotorMapa|MotorNodra)\.'
