# Página de manual (sección 1) de un programa, escrita desde el texto de uso
# que el propio programa imprime con "--help": las órdenes del modo por lotes
# no se repiten en ningún otro sitio, y la página no se queda atrás. Se
# ejecuta como guion al compilar, sin pantalla (la ayuda del modo por lotes
# no la necesita), y deja la página comprimida como la quiere Debian.
#
#   cmake -DEJECUTABLE=... -DPROGRAMA=pelca -DNOMBRE="..." -DCOMENTARIO="..."
#         -DREGISTRO=HPELCA.TXT -DVERSION=1.0 -DGZIP=/usr/bin/gzip
#         -DSALIDA=.../pelca.1 -P PaginaManual.cmake
#
# Deja SALIDA (la página en roff, UTF-8) y SALIDA.gz.

foreach(variable EJECUTABLE PROGRAMA NOMBRE COMENTARIO REGISTRO VERSION GZIP SALIDA)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "PaginaManual.cmake: falta -D${variable}")
  endif()
endforeach()

execute_process(COMMAND ${EJECUTABLE} --help
  OUTPUT_VARIABLE uso RESULT_VARIABLE estado)
if(NOT estado EQUAL 0)
  message(FATAL_ERROR "${EJECUTABLE} --help acabó con ${estado}")
endif()

# Texto literal en roff: barras, guiones de las opciones y puntos al
# empezar una línea.
function(roff texto resultado)
  string(REPLACE "\\" "\\e" texto "${texto}")
  string(REPLACE "-" "\\-" texto "${texto}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" texto "${texto}")
  set(${resultado} "${texto}" PARENT_SCOPE)
endfunction()

# El uso: la línea "Uso: ...", una cabecera, las órdenes (sangradas dos
# espacios; sus líneas siguientes, más) hasta la primera línea vacía, y el pie
# (mensajes y estados de salida). Sin listas de CMake: los corchetes del uso
# las confundirían.
string(REGEX MATCH "^Uso: ([^\n]*)" sinopsis "${uso}")
set(sinopsis "${CMAKE_MATCH_1}")
set(ordenes "")
set(pie "")
string(FIND "${uso}" "\n  " inicio)
if(inicio GREATER -1)
  math(EXPR inicio "${inicio} + 1")
  string(SUBSTRING "${uso}" ${inicio} -1 resto)
  string(FIND "${resto}" "\n\n" fin)
  if(fin GREATER -1)
    math(EXPR longitud "${fin} + 1")
    string(SUBSTRING "${resto}" 0 ${longitud} ordenes)
    math(EXPR fin "${fin} + 2")
    string(SUBSTRING "${resto}" ${fin} -1 pie)
  endif()
endif()
if(sinopsis STREQUAL "" OR ordenes STREQUAL "")
  message(FATAL_ERROR "${EJECUTABLE} --help no da la forma de uso esperada:\n${uso}")
endif()

roff("${sinopsis}" sinopsis)
roff("${ordenes}" ordenes)
roff("${pie}" pie)
roff("${COMENTARIO}" comentario)
string(TOUPPER "${PROGRAMA}" titulo)
set(otros nodra vetra pelca)
list(REMOVE_ITEM otros ${PROGRAMA})
list(TRANSFORM otros APPEND " (1)")
list(JOIN otros ", " vease)
string(REPLACE " (1)" "\\fR(1)" vease "${vease}")
string(REGEX REPLACE "(^|, )([a-z]+)" "\\1\\\\fB\\2" vease "${vease}")

file(WRITE ${SALIDA} ".\\\" Generada desde \"${PROGRAMA} --help\"; no se edita a mano.
.TH ${titulo} 1 \"\" \"${PROGRAMA} ${VERSION}\" \"Órdenes de usuario\"
.SH NOMBRE
${PROGRAMA} \\- ${comentario}
.SH SINOPSIS
.B ${PROGRAMA}
.RB [ \\-\\- ]
.RI [ DOCUMENTO ]
.br
.B ${sinopsis}
.br
.B ${PROGRAMA} \\-\\-version
.SH DESCRIPCIÓN
Sin argumentos (o con un documento que abrir),
.B ${PROGRAMA}
es el programa de ventanas (${NOMBRE}); su menú Ayuda abre el manual completo.
Necesita pantalla gráfica: sin ella lo dice en una línea y acaba con estado 1.
Un documento cuyo nombre empieza por un guion va tras
.BR \\-\\- ;
cualquier otro argumento que empiece por un guion y no sea una opción es un
error de uso (estado 2).
.PP
Con
.B \\-\\-lote
hace sin ventanas lo mismo que los menús: el mismo documento, el mismo
entrenamiento en segundo plano, las mismas comprobaciones y los mismos
ficheros. No necesita pantalla. Cada campo de un diálogo sale de una opción
(con el valor del diálogo si se omite, y siempre con punto decimal), y cada
mensaje se escribe como una línea en la salida de error. Los nombres de
fichero se usan tal como se dan. Un guardado se escribe aparte y sustituye
al anterior sólo cuando está completo.
.SH ÓRDENES
.nf
${ordenes}.fi
.PP
${pie}.SH FICHEROS
.TP
.I ${REGISTRO}
En la carpeta actual: cada entrenamiento le añade su registro. Varias
ejecuciones pueden compartir carpeta: cada línea se añade de una vez y nunca
se mezcla con otra.
.TP
.I /usr/share/${PROGRAMA}/ayuda
El manual del programa de ventanas, en HTML.
.SH \"VÉASE TAMBIÉN\"
${vease}
")

execute_process(COMMAND ${GZIP} -9 -n -c ${SALIDA} OUTPUT_FILE ${SALIDA}.gz RESULT_VARIABLE estado)
if(NOT estado EQUAL 0)
  message(FATAL_ERROR "${GZIP} no pudo comprimir ${SALIDA}")
endif()
