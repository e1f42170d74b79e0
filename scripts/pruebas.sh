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

# Condiciones de carrera: las pruebas con la etiqueta "hilos", que llevan
# los ejecutables declarados con HILOS en tests/.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=thread -DREDES_BENCH=OFF
cmake --build build-tsan -j "$nucleos" --target pruebas_hilos
TSAN_OPTIONS="halt_on_error=1" ctest --test-dir build-tsan --output-on-failure -j "$nucleos" -L '^hilos$'
