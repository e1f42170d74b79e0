# Paquete de Debian con CPack ("cpack -G DEB" en la carpeta de compilación):
# lo que instala "cmake --install" (los tres programas, sus entradas de
# escritorio, iconos, manuales, páginas de manual y completado de bash) más
# el copyright y el changelog que pide Debian. Las dependencias salen de los
# ejecutables con dpkg-shlibdeps (paquete dpkg-dev).
# El mantenedor es quien hace el paquete, como en las herramientas de Debian:
# DEBFULLNAME y DEBEMAIL o, si faltan, el nombre y el correo de git de esta
# copia. Sin ninguno queda vacío y cpack se niega a hacer el paquete; con
# -DREDES_MANTENEDOR="Nombre <correo>" se fija a mano.
function(redes_identidad_git clave salida)
  execute_process(COMMAND git config --get ${clave} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE valor OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE estado)
  if(NOT estado EQUAL 0)
    set(valor "")
  endif()
  set(${salida} "${valor}" PARENT_SCOPE)
endfunction()
if(NOT DEFINED CACHE{REDES_MANTENEDOR})
  set(_nombre "$ENV{DEBFULLNAME}")
  set(_correo "$ENV{DEBEMAIL}")
  if(_nombre STREQUAL "")
    redes_identidad_git(user.name _nombre)
  endif()
  if(_correo STREQUAL "")
    redes_identidad_git(user.email _correo)
  endif()
  set(_mantenedor "")
  if(NOT _nombre STREQUAL "" AND NOT _correo STREQUAL "")
    set(_mantenedor "${_nombre} <${_correo}>")
  endif()
  set(REDES_MANTENEDOR "${_mantenedor}" CACHE STRING "Mantenedor del paquete de Debian: \"Nombre <correo>\"")
endif()

set(CPACK_PACKAGE_NAME redes-neuronales)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${REDES_MANTENEDOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mapas autoorganizados, redes de base radial y perceptrones")
set(CPACK_PACKAGE_DESCRIPTION
  "Tres programas de escritorio para construir, entrenar, probar e inspeccionar\n"
  "redes neuronales sobre conjuntos de datos numéricos: nodra (mapa\n"
  "autoorganizado de Kohonen), vetra (red de funciones de base radial) y pelca\n"
  "(perceptrón con una capa oculta). Cada uno tiene además un modo por lotes\n"
  "sin ventanas (--lote) para entrenar y verificar desde guiones, con su\n"
  "página de manual y completado de bash.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${REDES_MANTENEDOR}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(documentacion ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
configure_file(${PROJECT_SOURCE_DIR}/cmake/paquete/copyright.in ${PROJECT_BINARY_DIR}/paquete/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/paquete/changelog.in ${PROJECT_BINARY_DIR}/paquete/changelog @ONLY)
execute_process(COMMAND ${REDES_GZIP} -9 -n -c ${PROJECT_BINARY_DIR}/paquete/changelog
                OUTPUT_FILE ${PROJECT_BINARY_DIR}/paquete/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/paquete/copyright ${PROJECT_BINARY_DIR}/paquete/changelog.gz
        DESTINATION ${documentacion})

include(CPack)
