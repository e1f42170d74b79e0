#!/usr/bin/env bash
# Instala lo que falte, compila y ejecuta todas las pruebas: la compilación
# normal, todas otra vez con AddressSanitizer y UndefinedBehaviorSanitizer, y
# con ThreadSanitizer las del núcleo que usan hilos. Cualquier informe de un
# sanitizador hace fallar la prueba. Al final, aunque algo falle, escribe
# cuánto duró cada etapa.
set -euo pipefail
cd "$(dirname "$0")/.."

etapas=()
# cronometrar NOMBRE ORDEN...: ejecuta la orden y anota su duración.
cronometrar() {
  local nombre=$1 desde=$SECONDS
  shift
  if "$@"; then
    etapas+=("$(printf '%-36s %5d s' "$nombre" $((SECONDS - desde)))")
  else
    local estado=$?
    etapas+=("$(printf '%-36s %5d s  (falló)' "$nombre" $((SECONDS - desde)))")
    return $estado
  fi
}
informe() {
  echo "== Duración de cada etapa"
  printf '  %s\n' "${etapas[@]}"
  printf '  %-36s %5d s\n' "total" "$SECONDS"
}
trap informe EXIT

cronometrar "dependencias" scripts/dependencias.sh

# Ninguna prueba ni herramienta escribe en la copia del proyecto (los
# registros de entrenamiento van a la carpeta actual: la de cada prueba es
# temporal). Lo que git ve al final ha de ser lo mismo que al empezar.
estado_copia() { git status --porcelain --untracked-files=all 2>/dev/null || true; }
copia_al_empezar=$(estado_copia)
copia_intacta() {
  local ahora
  ahora=$(estado_copia)
  [ "$ahora" = "$copia_al_empezar" ] && return 0
  echo "Las pruebas han cambiado la copia del proyecto:"
  diff <(echo "$copia_al_empezar") <(echo "$ahora") || true
  return 1
}

# Caché de compilación de todas las copias del proyecto en esta máquina: con
# las rutas relativas a la carpeta del proyecto y sin contar la carpeta de
# trabajo, un clon en otra carpeta aprovecha lo compilado por el primero.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
nucleos=$(nproc 2>/dev/null || echo 2)
comunes=(-G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Los sanitizadores no necesitan más optimización que -O1, y sus informes sólo
# las líneas (-g1): así se compila en algo más de la mitad de tiempo.
sanitizado=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DREDES_BENCH=OFF)

# configurar CARPETA OPCIONES...: la carpeta de compilación con esas opciones.
configurar() {
  local carpeta=$1
  shift
  cmake -S . -B "$carpeta" "${comunes[@]}" "$@"
}

cronometrar "configurar (normal)" configurar build -DCMAKE_BUILD_TYPE=Release
cronometrar "compilar (normal)" cmake --build build -j "$nucleos"
cronometrar "pruebas (normal)" ctest --test-dir build --output-on-failure -j "$nucleos"

# Errores de memoria y comportamiento indefinido.
cronometrar "configurar (ASan+UBSan)" configurar build-asan "${sanitizado[@]}" -DSANITIZE="address;undefined"
cronometrar "compilar (ASan+UBSan)" cmake --build build-asan -j "$nucleos"
export ASAN_OPTIONS="abort_on_error=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cronometrar "pruebas (ASan+UBSan)" ctest --test-dir build-asan --output-on-failure -j "$nucleos"
unset ASAN_OPTIONS UBSAN_OPTIONS

# Condiciones de carrera: las pruebas con la etiqueta "hilos", que llevan
# los ejecutables declarados con HILOS en tests/; sólo se compilan ésos.
cronometrar "configurar (TSan)" configurar build-tsan "${sanitizado[@]}" -DSANITIZE=thread
cronometrar "compilar (TSan)" cmake --build build-tsan -j "$nucleos" --target pruebas_hilos
export TSAN_OPTIONS="halt_on_error=1"
cronometrar "pruebas (TSan)" ctest --test-dir build-tsan --output-on-failure -j "$nucleos" -L '^hilos$'

cronometrar "copia del proyecto intacta" copia_intacta
