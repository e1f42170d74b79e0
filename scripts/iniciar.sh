#!/usr/bin/env bash
# Compila lo necesario y arranca un programa de ventanas: pelca si no se
# nombra otro. Los demás argumentos pasan al programa (por ejemplo, la ruta
# de un documento que abrir).
#
#   scripts/iniciar.sh                 # pelca
#   scripts/iniciar.sh vetra
#   scripts/iniciar.sh pelca red.pelca
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"

programa=pelca
case "${1:-}" in
  nodra|vetra|pelca) programa=$1; shift ;;
esac

"$raiz/scripts/dependencias.sh"

nucleos=$(nproc 2>/dev/null || echo 2)
if [ ! -f "$raiz/build/CMakeCache.txt" ]; then
  cmake -S "$raiz" -B "$raiz/build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$raiz/build" -j "$nucleos" --target "$programa"

ejecutable="$raiz/build/$programa/$programa"
if [ "${1:-}" != "--lote" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<AVISO
No hay pantalla gráfica (ni DISPLAY ni WAYLAND_DISPLAY): $programa está compilado en
  $ejecutable
pero no puede abrir su ventana aquí. Puede:
  - conectarse con reenvío de X (ssh -X) y volver a ejecutar esta orden;
  - trabajar sin ventanas con el modo por lotes: $ejecutable --ayuda
  - o arrancarlo en una pantalla virtual: xvfb-run -a $ejecutable
AVISO
  exit 1
fi
exec "$ejecutable" "$@"
