#!/usr/bin/env bash
# Tiempo de ejecuciones de entrenamiento enteras a través del modo por lotes
# de los programas reales: lectura de los ficheros, épocas, verificación de
# cada época, registro y guardado del documento.
#
#   bash bench/tiempos_lotes.sh [--grandes]
#
# Con --grandes se añaden los conjuntos sintéticos de 20000 muestras (minutos).
# Variables: CARPETA_BUILD (build), CARPETA_DATOS (bench/datos), EPOCAS
# (límite de épocas de cada red; 20 por omisión).
set -euo pipefail

raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "${CARPETA_BUILD:-$raiz/build}")"
datos="$(realpath -m "${CARPETA_DATOS:-$raiz/bench/datos}")"
epocas="${EPOCAS:-20}"
grandes=0
case "${1:-}" in
  --grandes) grandes=1 ;;
  "") ;;
  *) echo "uso: bash bench/tiempos_lotes.sh [--grandes]" >&2; exit 2 ;;
esac

for programa in nodra pelca vetra; do
  if [[ ! -x "$build/$programa/$programa" ]]; then
    echo "tiempos_lotes.sh: falta $build/$programa/$programa (cmake --build $build)" >&2
    exit 1
  fi
done
if [[ ! -f "$datos/mapa-sintetico.txt" ]]; then
  python3 "$raiz/bench/generar_datos.py" "$datos"
fi

# Los registros H*.txt y los documentos quedan en una carpeta de paso.
trabajo="$(mktemp -d)"
trap 'rm -rf "$trabajo"' EXIT
cd "$trabajo"

filas=()

# medir TITULO DOCUMENTO ORDEN_CREAR... : crea la red (sin medir) y mide
# `entrenar` hasta el límite de épocas.
medir() {
  local titulo="$1" programa="$2" documento="$3"
  shift 3
  "$build/$programa/$programa" --lote crear --salida "$documento" "$@" --epocas "$epocas" >/dev/null
  local inicio fin
  inicio="$(date +%s.%N)"
  "$build/$programa/$programa" --lote entrenar "$documento" >/dev/null 2>"$documento.progreso"
  fin="$(date +%s.%N)"
  filas+=("$(awk -v t="$titulo" -v a="$inicio" -v b="$fin" -v e="$epocas" \
    'BEGIN { printf "| %s | %d | %.2f s | %.1f ms |", t, e, b - a, (b - a) * 1000 / e }')")
  echo "tiempos_lotes.sh: $titulo" >&2
}

medir "nodra 40 × 40, dígitos, con verificación" nodra digitos.nodra \
  --datos "$datos/digitos-entrenamiento.txt" --verificacion "$datos/digitos-verificacion.txt" \
  --filas 40 --columnas 40
medir "pelca 64-128-10, dígitos" pelca digitos.pelca \
  --entrenamiento "$datos/digitos-entrenamiento.txt" --verificacion "$datos/digitos-verificacion.txt" \
  --ocultas 128 --error-maximo 0
medir "vetra 120 ocultas, dígitos" vetra digitos.vetra \
  --entrenamiento "$datos/digitos-entrenamiento.txt" --verificacion "$datos/digitos-verificacion.txt" \
  --ocultas 120
if ((grandes)); then
  medir "nodra 50 × 50, 10000 sintéticas, con verificación" nodra sintetico.nodra \
    --datos "$datos/mapa-sintetico.bin" --verificacion "$datos/sintetico-verificacion.bin" \
    --filas 50 --columnas 50
  medir "pelca 100-128-10, 20000 sintéticas" pelca sintetico.pelca \
    --entrenamiento "$datos/sintetico-entrenamiento.bin" --verificacion "$datos/sintetico-verificacion.bin" \
    --ocultas 128 --error-maximo 0
  medir "vetra 500 ocultas, 20000 sintéticas" vetra sintetico.vetra \
    --entrenamiento "$datos/sintetico-entrenamiento.bin" --verificacion "$datos/sintetico-verificacion.bin" \
    --ocultas 500
fi

echo
echo "Entrenamientos completos en modo por lotes ($(nproc) núcleos, $(date -u '+%Y-%m-%d %H:%M UTC'))."
echo "En vetra las épocas son las de la capa de salida; el agrupamiento va antes y entra en el tiempo."
echo
echo "| Ejecución | Épocas | Tiempo | Por época |"
echo "|---|---:|---:|---:|"
printf '%s\n' "${filas[@]}"
