#!/usr/bin/env bash
# Compila los objetivos de libFuzzer con clang, ASan y UBSan y ejecuta cada uno
# SEGUNDOS segundos (120 por omisión), de uno en uno. El corpus que crece se
# queda en build-fuzz/corpus; lo que haga fallar a un objetivo queda en
# build-fuzz/fallos y debe copiarse a fuzz/corpus/OBJETIVO como regresión.
#   scripts/fuzz.sh [SEGUNDOS] [OBJETIVO...]
set -euo pipefail
cd "$(dirname "$0")/.."

segundos=${1:-120}
shift || true
objetivos=("$@")
if [ ${#objetivos[@]} -eq 0 ]; then
  objetivos=($(ls fuzz/corpus))
fi

CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSANITIZE="address;undefined" -DREDES_FUZZ=ON -DREDES_PRUEBAS=OFF -DREDES_VENTANAS=OFF -DREDES_BENCH=OFF
cmake --build build-fuzz -j 2 $(printf -- '--target fuzz_%s ' "${objetivos[@]}")

mkdir -p build-fuzz/fallos
for objetivo in "${objetivos[@]}"; do
  mkdir -p "build-fuzz/corpus/$objetivo"
  echo "== $objetivo ($segundos s)"
  ASAN_OPTIONS="abort_on_error=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    "build-fuzz/fuzz/fuzz_$objetivo" -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 \
    -malloc_limit_mb=1024 -max_len=16384 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/fallos/$objetivo-" \
    "build-fuzz/corpus/$objetivo" "fuzz/corpus/$objetivo"
done
