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

# conjunto NOMBRE TITULO DATOS_MAPA ENTRENAMIENTO VERIFICACION LADO ENTRADAS OCULTAS_VETRA:
# las tres redes sobre un mismo conjunto (nodra con verificación en cada época).
conjunto() {
  local nombre="$1" titulo="$2" mapa="$3" entrenamiento="$4" verificacion="$5"
  local lado="$6" entradas="$7" ocultas="$8"
  medir "nodra $lado × $lado, $titulo, con verificación" nodra "$nombre.nodra" \
    --datos "$mapa" --verificacion "$verificacion" --filas "$lado" --columnas "$lado"
  medir "pelca $entradas-128-10, $titulo" pelca "$nombre.pelca" \
    --entrenamiento "$entrenamiento" --verificacion "$verificacion" --ocultas 128 --error-maximo 0
  medir "vetra $ocultas ocultas, $titulo" vetra "$nombre.vetra" \
    --entrenamiento "$entrenamiento" --verificacion "$verificacion" --ocultas "$ocultas"
}

conjunto digitos "dígitos" "$datos/digitos-entrenamiento.txt" "$datos/digitos-entrenamiento.txt" \
  "$datos/digitos-verificacion.txt" 40 64 120
if ((grandes)); then
  conjunto sintetico "20000 sintéticas (nodra: 10000)" "$datos/mapa-sintetico.bin" \
    "$datos/sintetico-entrenamiento.bin" "$datos/sintetico-verificacion.bin" 50 100 500
fi

echo
echo "Entrenamientos completos en modo por lotes ($(nproc) núcleos, $(date -u '+%Y-%m-%d %H:%M UTC'))."
echo "En vetra las épocas son las de la capa de salida; el agrupamiento va antes y entra en el tiempo."
echo
echo "| Ejecución | Épocas | Tiempo | Por época |"
echo "|---|---:|---:|---:|"
printf '%s\n' "${filas[@]}"
