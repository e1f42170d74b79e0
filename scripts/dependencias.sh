#!/usr/bin/env bash
# Instala desde los paquetes de Debian lo que falte para compilar y probar.
set -euo pipefail

# ccache: la caché de compilación de scripts/pruebas.sh; qt6-translations-l10n:
# los textos propios de Qt en español; xvfb y xauth: capturas de pantalla de
# las ventanas sin escritorio; libcsv-dev: la lectura de tablas de la orden
# preparar; qt6-charts-dev y qt6-svg-dev: la ventana de gráficas y su
# exportación a SVG (Qt Charts pide además los ficheros de CMake de Qt
# OpenGL, que su paquete no trae: libqt6opengl6-dev); man-db: la prueba de
# las páginas de manual; locales: las fuentes de es_ES.UTF-8, que las pruebas
# compilan para probar el punto decimal con una configuración de coma;
# x11-apps (xwd), openbox y xdotool: capturas de las ventanas con un gestor de
# ventanas, que es el que las coloca (dónde sale un diálogo), y pulsaciones
# para llegar a un diálogo. Lo que sólo pide el paquete de Debian lo instala
# scripts/paquete.sh.
paquetes=(cmake ninja-build ccache g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libcsv-dev qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
          qt6-translations-l10n xvfb xauth x11-apps openbox xdotool man-db locales)

faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done
[ ${#faltan[@]} -eq 0 ] && exit 0

echo "Instalando: ${faltan[*]}"
sudo_si_hace_falta=()
[ "$(id -u)" -ne 0 ] && sudo_si_hace_falta=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_si_hace_falta[@]}" apt-get update -qq
"${sudo_si_hace_falta[@]}" apt-get install -y -qq --no-install-recommends "${faltan[@]}"
