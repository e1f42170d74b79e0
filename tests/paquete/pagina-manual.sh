#!/usr/bin/env bash
# La página de manual de un programa: man la lee sin avisos, y cada línea de
# cada orden de "PROGRAMA --help" está en ella, en el mismo orden.
#   pagina-manual.sh EJECUTABLE PAGINA.1.gz
set -euo pipefail
ejecutable=$1
pagina=$2
programa=$(basename "$ejecutable")

avisos=$(MANWIDTH=200 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$pagina" 2>&1 >/dev/null)
if [[ -n $avisos ]]; then
  echo "man avisa de $pagina:"; echo "$avisos"; exit 1
fi
# Sin partir líneas ni guiones, para compararla con el uso.
texto=$(MANWIDTH=200 LC_ALL=C.UTF-8 man -l "$pagina" 2>/dev/null | sed 's/^ *//')

grep -q "^$programa - " <<<"$texto" || { echo "falta el NOMBRE de $programa"; exit 1; }
faltan=0
resto=$texto
while IFS= read -r linea; do
  linea=$(sed 's/^ *//' <<<"$linea")
  [[ -z $linea ]] && continue
  # Lo que queda de la página tras la línea anterior ha de contener ésta.
  if [[ $resto != *"$linea"* ]]; then
    echo "falta en la página (o está fuera de orden): $linea"; faltan=1
    continue
  fi
  resto=${resto#*"$linea"}
done < <("$ejecutable" --help | grep '^  ')
exit $faltan
