#!/usr/bin/env bash
# Compara los motores de nodra, pelca y vetra con las bibliotecas que un
# usuario usaría en su lugar, sobre los mismos ficheros y la misma unidad de
# trabajo, alternando las medidas, e imprime una tabla Markdown de medianas.
#
#   bash bench/comparar.sh
#
# Variables: REPETICIONES (5 por omisión), CARPETA_DATOS (bench/datos),
# CARPETA_BUILD (build-rendimiento), RAPIDO=1 (una sola repetición: sólo
# para comprobar que todo funciona), TOPE_VETRA (iteraciones como mucho en
# las filas de una iteración de vetra; 1000 por omisión, una ejecución entera),
# SOLO_CARGA=1 (sólo las filas de los hilos por omisión con la máquina
# ocupada, sin las bibliotecas).
set -euo pipefail

raiz="$(cd "$(dirname "$0")/.." && pwd)"
repeticiones="${REPETICIONES:-5}"
datos="${CARPETA_DATOS:-$raiz/bench/datos}"
build="${CARPETA_BUILD:-$raiz/build-rendimiento}"
if [[ "${RAPIDO:-0}" == 1 ]]; then
  repeticiones=1
fi

aviso() { echo "comparar.sh: $*" >&2; }

# Las bibliotecas BLAS y LAPACK de Debian se eligen con update-alternatives;
# instalar OpenBLAS la haría la del sistema. Cada proceso de scikit-learn
# elige la suya con LD_LIBRARY_PATH y la del sistema queda como estaba.
multiarch="$(gcc -print-multiarch 2>/dev/null || echo x86_64-linux-gnu)"
lib="/usr/lib/$multiarch"
alternativas_blas=("libblas.so.3-$multiarch" "liblapack.so.3-$multiarch")

instalar_alternativas() {
  local paquetes=(libfann-dev r-cran-kohonen python3-sklearn libopenblas0-pthread)
  local faltan=()
  for p in "${paquetes[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
  done
  ((${#faltan[@]} == 0)) && return
  aviso "instalando ${faltan[*]}"
  local sudo=()
  [[ "$(id -u)" == 0 ]] || sudo=(sudo)
  local antes=()
  for a in "${alternativas_blas[@]}"; do
    antes+=("$(update-alternatives --query "$a" 2>/dev/null | sed -n 's/^Value: //p')")
  done
  "${sudo[@]}" apt-get install -y "${faltan[@]}"
  for i in "${!alternativas_blas[@]}"; do
    local ahora
    ahora="$(update-alternatives --query "${alternativas_blas[$i]}" 2>/dev/null | sed -n 's/^Value: //p')"
    if [[ -n "${antes[$i]}" && "$ahora" != "${antes[$i]}" ]]; then
      "${sudo[@]}" update-alternatives --set "${alternativas_blas[$i]}" "${antes[$i]}"
    fi
  done
}

compilar() {
  cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DREDES_PRUEBAS=OFF -DREDES_VENTANAS=OFF -DREDES_BENCH=ON >/dev/null
  cmake --build "$build" -j2 --target bench_motores >/dev/null
  cc -O2 -o "$build/fann_epoca" "$raiz/bench/pares/fann_epoca.c" -ldoublefann -lm
}

generar_datos() {
  if [[ ! -f "$datos/mapa-sintetico.bin" ]]; then
    aviso "generando los datos en $datos"
    python3 "$raiz/bench/generar_datos.py" "$datos"
  fi
}

# El numpy de Debian: el python3 del PATH puede ser otro sin él. scikit usa
# el BLAS de referencia y scikit_openblas, OpenBLAS; sólo en esta orden se
# quitan OPENBLAS_CORETYPE y OPENBLAS_L2_SIZE, que algunas máquinas fijan para
# OpenBLAS antiguos: así OpenBLAS elige los núcleos de este procesador.
scikit() {
  LD_LIBRARY_PATH="$lib/blas:$lib/lapack" /usr/bin/python3 "$raiz/bench/pares/kmeans_iteracion.py" "$@" \
    2>>"$build/bibliotecas-scikit.txt"
}
scikit_openblas() {
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE LD_LIBRARY_PATH="$lib/openblas-pthread" \
    /usr/bin/python3 "$raiz/bench/pares/kmeans_iteracion.py" "$@" 2>>"$build/bibliotecas-openblas.txt"
}
kohonen() { Rscript "$raiz/bench/pares/kohonen_epoca.R" "$@"; }
fann() { "$build/fann_epoca" "$@"; }
nuestro() { "$build/bench/bench_motores" "$@" 2>>"$build/iteraciones-nuestras.txt"; }

mediana() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

milisegundos() { awk -v s="$1" 'BEGIN { printf "%.1f ms", s * 1000 }'; }

filas_tabla=()

# caso TITULO OBJETIVO RAZON_CON(1|2) "ORDEN ALTERNATIVA" "ORDEN NUESTRA CON {HILOS}"
# Alterna alternativa, nuestro con 1 hilo y nuestro con 2 en cada repetición.
caso() {
  local titulo="$1" objetivo="$2" razon_con="$3" alternativa="$4" nuestra="$5"
  local par=() uno=() dos=()
  aviso "$titulo"
  for ((r = 1; r <= repeticiones; r++)); do
    par+=("$(eval "$alternativa")")
    uno+=("$(eval "${nuestra//\{HILOS\}/1}")")
    dos+=("$(eval "${nuestra//\{HILOS\}/2}")")
  done
  local mp m1 m2 razon aceleracion
  mp="$(printf '%s\n' "${par[@]}" | mediana)"
  m1="$(printf '%s\n' "${uno[@]}" | mediana)"
  m2="$(printf '%s\n' "${dos[@]}" | mediana)"
  if [[ "$razon_con" == 1 ]]; then
    razon="$(awk -v a="$m1" -v b="$mp" 'BEGIN { printf "%.3f", a / b }')"
  else
    razon="$(awk -v a="$m2" -v b="$mp" 'BEGIN { printf "%.3f", a / b }')"
  fi
  aceleracion="$(awk -v a="$m1" -v b="$m2" 'BEGIN { printf "%.2f", a / b }')"
  filas_tabla+=("| $titulo | $(milisegundos "$mp") | $(milisegundos "$m1") | $(milisegundos "$m2") | $aceleracion | $razon | $objetivo |")
}

filas_carga=()

# carga TITULO "ORDEN NUESTRA CON {HILOS}": los hilos por omisión (que siguen
# la carga) frente a uno, con la máquina parada y con un bucle ocupado que
# no hace nada más en el núcleo 1, como un escritorio con otro programa
# trabajando. Alterna las medidas.
carga() {
  local titulo="$1" nuestra="$2"
  local uno=() omision=() uno_ocupada=() omision_ocupada=()
  aviso "$titulo"
  for ((r = 1; r <= repeticiones; r++)); do
    uno+=("$(eval "${nuestra//\{HILOS\}/1}")")
    omision+=("$(eval "${nuestra//\{HILOS\}/omision}")")
  done
  taskset -c 1 sh -c 'while :; do :; done' &
  local ocupado=$!
  for ((r = 1; r <= repeticiones; r++)); do
    uno_ocupada+=("$(eval "${nuestra//\{HILOS\}/1}")")
    omision_ocupada+=("$(eval "${nuestra//\{HILOS\}/omision}")")
  done
  kill "$ocupado"
  wait "$ocupado" 2>/dev/null || true
  local m1 mo m1o moo
  m1="$(printf '%s\n' "${uno[@]}" | mediana)"
  mo="$(printf '%s\n' "${omision[@]}" | mediana)"
  m1o="$(printf '%s\n' "${uno_ocupada[@]}" | mediana)"
  moo="$(printf '%s\n' "${omision_ocupada[@]}" | mediana)"
  filas_carga+=("| $titulo | $(milisegundos "$m1") | $(milisegundos "$mo") | $(awk -v a="$m1" -v b="$mo" 'BEGIN { printf "%.2f", a / b }') | $(milisegundos "$m1o") | $(milisegundos "$moo") | $(awk -v a="$moo" -v b="$m1o" 'BEGIN { printf "%.2f", a / b }') | ≤ 1,1 |")
}

[[ "${SOLO_CARGA:-0}" == 1 ]] || instalar_alternativas
compilar
generar_datos
: >"$build/bibliotecas-scikit.txt"
: >"$build/bibliotecas-openblas.txt"
: >"$build/iteraciones-nuestras.txt"

# Rutas ya escapadas: las órdenes de cada caso pasan por eval.
# Cada medida dura de décimas de segundo a unos segundos: en una máquina
# virtual un núcleo se detiene a veces unos milisegundos, y en medidas más
# cortas esas paradas pesan más que el cálculo (sobre todo con 2 hilos, que
# se esperan en cada muestra).
dig_e="$(printf '%q' "$datos/digitos-entrenamiento.bin")"
dig_v="$(printf '%q' "$datos/digitos-verificacion.bin")"
sin_e="$(printf '%q' "$datos/sintetico-entrenamiento.bin")"
sin_v="$(printf '%q' "$datos/sintetico-verificacion.bin")"
mapa="$(printf '%q' "$datos/mapa-sintetico.bin")"

if [[ "${SOLO_CARGA:-0}" != 1 ]]; then
e=20
caso "nodra 40 × 40, dígitos (kohonen)" "≤ 0,25; 2 hilos ≥ 1,7 veces más rápido" 1 \
  "kohonen $dig_e 40 40 $e" "nuestro nodra $dig_e 40 40 $e 1 {HILOS}"
e=3
caso "nodra 50 × 50, 10000 sintéticas (kohonen)" "≤ 0,25; 2 hilos ≥ 1,7 veces más rápido" 1 \
  "kohonen $mapa 50 50 $e" "nuestro nodra $mapa 50 50 $e 1 {HILOS}"
e=40
caso "pelca 64-128-10, dígitos (FANN)" "≤ 0,5" 1 \
  "fann $dig_e $dig_v 128 $e" "nuestro pelca $dig_e $dig_v 128 $e {HILOS}"
e=5
caso "pelca 100-128-10, 20000 sintéticas (FANN)" "≤ 0,5" 1 \
  "fann $sin_e $sin_v 128 $e" "nuestro pelca $sin_e $sin_v 128 $e {HILOS}"
# vetra: una iteración (la media de las de una ejecución entera: el tope no
# se alcanza, salvo que TOPE_VETRA lo baje), con los dos BLAS, y la fase
# oculta entera frente al ajuste de Elkan.
e="${TOPE_VETRA:-1000}"
caso "vetra 120 centros, dígitos (scikit-learn, 1 hilo)" "≤ 0,5" 1 \
  "scikit $dig_e 120 $e 1" "nuestro vetra $dig_e 120 $e {HILOS}"
caso "vetra 120 centros, dígitos (scikit-learn, 2 hilos)" "≤ 0,5" 2 \
  "scikit $dig_e 120 $e 2" "nuestro vetra $dig_e 120 $e {HILOS}"
caso "vetra 120 centros, dígitos (scikit-learn + OpenBLAS, 1 hilo)" "≤ 0,5" 1 \
  "scikit_openblas $dig_e 120 $e 1" "nuestro vetra $dig_e 120 $e {HILOS}"
caso "vetra 120 centros, dígitos (scikit-learn + OpenBLAS, 2 hilos)" "≤ 0,5" 2 \
  "scikit_openblas $dig_e 120 $e 2" "nuestro vetra $dig_e 120 $e {HILOS}"
caso "vetra 500 centros, 20000 sintéticas (scikit-learn, 1 hilo)" "≤ 0,5" 1 \
  "scikit $sin_e 500 $e 1" "nuestro vetra $sin_e 500 $e {HILOS}"
caso "vetra 500 centros, 20000 sintéticas (scikit-learn, 2 hilos)" "≤ 0,5" 2 \
  "scikit $sin_e 500 $e 2" "nuestro vetra $sin_e 500 $e {HILOS}"
caso "vetra 500 centros, 20000 sintéticas (scikit-learn + OpenBLAS, 1 hilo)" "≤ 0,5" 1 \
  "scikit_openblas $sin_e 500 $e 1" "nuestro vetra $sin_e 500 $e {HILOS}"
caso "vetra 500 centros, 20000 sintéticas (scikit-learn + OpenBLAS, 2 hilos)" "≤ 0,5" 2 \
  "scikit_openblas $sin_e 500 $e 2" "nuestro vetra $sin_e 500 $e {HILOS}"
e=1000
caso "vetra fase oculta, 120 centros, dígitos (Elkan + OpenBLAS, 1 hilo)" "≤ 0,25" 1 \
  "scikit_openblas $dig_e 120 $e 1 elkan ajuste" "nuestro vetra-fase $dig_e 120 {HILOS}"
caso "vetra fase oculta, 120 centros, dígitos (Elkan + OpenBLAS, 2 hilos)" "≤ 0,25" 2 \
  "scikit_openblas $dig_e 120 $e 2 elkan ajuste" "nuestro vetra-fase $dig_e 120 {HILOS}"
caso "vetra fase oculta, 500 centros, 20000 sintéticas (Elkan + OpenBLAS, 1 hilo)" "≤ 0,25" 1 \
  "scikit_openblas $sin_e 500 $e 1 elkan ajuste" "nuestro vetra-fase $sin_e 500 {HILOS}"
caso "vetra fase oculta, 500 centros, 20000 sintéticas (Elkan + OpenBLAS, 2 hilos)" "≤ 0,25" 2 \
  "scikit_openblas $sin_e 500 $e 2 elkan ajuste" "nuestro vetra-fase $sin_e 500 {HILOS}"
fi

# Con la máquina ocupada: los hilos por omisión no pueden ser más lentos que uno.
carga "nodra 40 × 40, dígitos, 10 épocas" "nuestro nodra $dig_e 40 40 10 1 {HILOS}"
carga "vetra 200 centros, dígitos, 20 iteraciones" "nuestro vetra $dig_e 200 20 {HILOS}"

echo
echo "Medianas de $repeticiones medidas alternadas; $(nproc) núcleos, $(date -u '+%Y-%m-%d %H:%M UTC')."
if [[ "${SOLO_CARGA:-0}" != 1 ]]; then
echo "Unidad: una época (nodra; pelca con su verificación), una iteración del agrupamiento (vetra: la media"
echo "de las hechas hasta converger o hasta el tope) o la fase oculta entera de vetra frente al ajuste de Elkan."
echo
echo "| Caso | Alternativa | Nuestro, 1 hilo | Nuestro, 2 hilos | 1 hilo / 2 hilos | Razón | Objetivo |"
echo "|---|---:|---:|---:|---:|---:|---:|"
printf '%s\n' "${filas_tabla[@]}"
echo
echo "Razón: nuestro tiempo entre el de la alternativa, con 1 hilo; en las filas de"
echo "scikit-learn con 2 hilos, los dos con 2 hilos."
echo "scikit-learn con el BLAS de referencia: $(sort -u "$build/bibliotecas-scikit.txt" | tr '\n' ';')"
echo "scikit-learn con OpenBLAS: $(sort -u "$build/bibliotecas-openblas.txt" | tr '\n' ';')"
echo "Nuestro: $(sort -u "$build/iteraciones-nuestras.txt" | tr '\n' ';')"
fi
echo
echo "Hilos por omisión (siguen la carga) frente a uno, con la máquina parada y con un bucle ocupado en el núcleo 1:"
echo
echo "| Caso | Parada, 1 hilo | Parada, omisión | 1 hilo / omisión | Ocupada, 1 hilo | Ocupada, omisión | Omisión / 1 hilo | Objetivo |"
echo "|---|---:|---:|---:|---:|---:|---:|---:|"
printf '%s\n' "${filas_carga[@]}"
