#!/usr/bin/env bash
# Prueba el paquete en una máquina con sólo la base de Debian: una raíz
# mínima hecha con debootstrap (bookworm, variante minbase) en la que se
# instala con apt, se usa pelca desde el PATH (crear, entrenar, resumen), se
# lee "man pelca" y se comprueba el completado; después se quita con
# "apt remove --purge" y no ha de quedar ninguno de sus ficheros.
# Necesita ser administrador (chroot) y el paquete de debootstrap. No toca
# el sistema propio: todo ocurre dentro de la raíz, que se borra al acabar
# salvo si se da como segundo argumento (se reutiliza si ya existe).
#
#   sudo scripts/probar-paquete.sh build/redes-neuronales_1.0_amd64.deb [RAIZ]
set -euo pipefail
paquete=$(realpath "${1:?uso: probar-paquete.sh PAQUETE.deb [RAIZ]}")
datos=$(realpath "$(dirname "$0")/../tests/datos/iris.txt")
borrar=no
if [ $# -ge 2 ]; then
  raiz=$2
else
  raiz=$(mktemp -d /tmp/raiz-paquete.XXXXXX)
  borrar=si
fi
[ -x "$raiz/usr/bin/apt-get" ] ||
  debootstrap --variant=minbase bookworm "$raiz" http://deb.debian.org/debian
# /proc para dpkg y para las sustituciones de bash (/dev/fd).
mount -t proc proc "$raiz/proc"
limpiar() {
  umount "$raiz/proc"
  [ $borrar = no ] || rm -rf --one-file-system "$raiz"
}
trap limpiar EXIT

dentro() { chroot "$raiz" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
  DEBIAN_FRONTEND=noninteractive "$@"; }

cp "$paquete" "$raiz/tmp/paquete.deb"
cp "$datos" "$raiz/tmp/iris.txt"
dentro apt-get update -qq
# man-db sólo para leer la página: el paquete no depende de él.
dentro apt-get install -y -qq --no-install-recommends man-db >/dev/null
dentro dpkg-query -W -f='${Package}\n' | sort > "$raiz/tmp/antes.txt"

echo "== apt install ./paquete.deb"
dentro apt-get install -y -qq /tmp/paquete.deb >/dev/null
nombre=$(dpkg-deb -f "$paquete" Package)
dentro dpkg -L "$nombre" > "$raiz/tmp/ficheros.txt"

echo "== pelca desde el PATH"
[ "$(dentro sh -c 'command -v pelca')" = /usr/bin/pelca ]
dentro sh -c 'pelca --lote --help' | head -n 3
dentro sh -c 'cd /tmp && pelca --lote crear --salida red.pelca --entrenamiento iris.txt \
  --verificacion iris.txt --ocultas 10 --aprendizaje 0.02 --momento 0.5 --epocas 20 &&
  pelca --lote entrenar red.pelca 2>/dev/null && pelca --lote resumen red.pelca --csv resumen.csv &&
  grep -q "^red.pelca,4-10-3,0.02,0.5,20,20," resumen.csv && test -s HPELCA.TXT'

echo "== man pelca"
dentro sh -c 'MANWIDTH=80 man pelca 2>/dev/null | head -n 8'
dentro sh -c 'man pelca 2>/dev/null | grep -q "resumen RED.pelca"'

echo "== completado de bash"
dentro bash -c 'source /usr/share/bash-completion/completions/pelca &&
  COMP_WORDS=(pelca --lote res) COMP_CWORD=2 && _redes_lotes && [ "${COMPREPLY[*]}" = resumen ]'

echo "== apt remove --purge"
dentro apt-get remove --purge -y -qq "$nombre" >/dev/null
dentro apt-get autoremove --purge -y -qq >/dev/null
if dentro dpkg-query -W -f='${Status}\n' "$nombre" 2>/dev/null | grep -q installed; then
  echo "el paquete sigue instalado"; exit 1
fi
quedan=0
while IFS= read -r fichero; do
  # Las carpetas compartidas (/usr/share/man...) son de otros paquetes.
  if [ -e "$raiz$fichero" ] && [ ! -d "$raiz$fichero" ]; then echo "queda $fichero"; quedan=1; fi
  if [ -d "$raiz$fichero" ] && [[ $fichero == */$nombre || $fichero == /usr/share/*/ayuda ]]; then
    echo "queda $fichero"; quedan=1
  fi
done < "$raiz/tmp/ficheros.txt"
dentro dpkg-query -W -f='${Package}\n' | sort > "$raiz/tmp/despues.txt"
if ! diff "$raiz/tmp/antes.txt" "$raiz/tmp/despues.txt"; then
  echo "los paquetes instalados no son los de antes"; quedan=1
fi
[ $quedan -eq 0 ] && echo "== quitado del todo"
exit $quedan
