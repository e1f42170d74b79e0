#!/usr/bin/env bash
# Compila en build/, hace el paquete de Debian con CPack (cpack -G DEB) y lo
# revisa con lintian: la orden falla si lintian informa de algún error.
# Instala antes lo que falte (dpkg-dev para dpkg-shlibdeps, lintian).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencias.sh

faltan=()
for p in dpkg-dev lintian; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  sudo_si_hace_falta=()
  [ "$(id -u)" -ne 0 ] && sudo_si_hace_falta=(sudo)
  "${sudo_si_hace_falta[@]}" apt-get install -y -qq --no-install-recommends "${faltan[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DREDES_BENCH=OFF
cmake --build build
(cd build && cpack -G DEB)
paquete=$(ls build/redes-neuronales_*.deb)
lintian --fail-on error "$paquete"
echo "$paquete"
