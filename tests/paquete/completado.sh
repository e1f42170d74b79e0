#!/usr/bin/env bash
# El completado de bash de "--lote", como lo llama bash al pulsar el
# tabulador: COMP_WORDS y COMP_CWORD puestos y la función registrada para
# cada programa; los programas, los recién compilados.
#   completado.sh completado-lotes.bash CARPETA_NODRA CARPETA_VETRA CARPETA_PELCA
set -uo pipefail
guion=$1
shift
for carpeta in "$@"; do PATH=$carpeta:$PATH; done
source "$guion"
fallos=0

# completa "palabras..." -> lo que propone para la última palabra
completa() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  local funcion
  funcion=$(complete -p "$1" | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
  "$funcion"
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

espera() {
  local esperado=$1; shift
  local obtenido
  obtenido=$(completa "$@")
  if [[ $obtenido != "$esperado" ]]; then
    echo "«$*»: se esperaba «$esperado» y salió «$obtenido»"; fallos=1
  fi
}

for programa in nodra vetra pelca; do
  complete -p "$programa" | grep -q -- '-o default' || { echo "$programa no completa ficheros"; fallos=1; }
  espera "--lote" "$programa" --l
  espera "--version" "$programa" --v
done
espera "crear entrenar etiquetar filtrar historial imagen pesos preparar resumen verificar" nodra --lote ""
espera "capa-oculta crear entrenar historial pesos preparar resumen verificar" vetra --lote ""
espera "crear entrenar historial pesos preparar resumen verificar" pelca --lote ""
espera "capa-oculta crear" vetra --lote c
espera "--aprendizaje --entrenamiento --epocas --error-maximo --momento --ocultas --salida --verificacion" \
  pelca --lote crear --
espera "--csv" pelca --lote resumen a.pelca --c
espera "--autoguardado --continuar --detener-tras --reiniciar --salida" nodra --lote entrenar mapa.nodra --
espera "aciertos componente etiquetas umatriz" nodra --lote imagen m.nodra --capa ""
espera "color" nodra --lote imagen m.nodra --paleta c

espera "ninguno" vetra --lote preparar t.csv --escalado n
# Un valor que no es de una lista, o un argumento: nombres de fichero (nada propio).
espera "" pelca --lote crear --salida ""
espera "" pelca --lote entrenar ""
# El programa de ventanas sólo recibe un documento.
espera "" pelca red.pelca
exit $fallos
