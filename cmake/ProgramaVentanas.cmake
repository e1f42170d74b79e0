# Instalación de un programa de ventanas según las costumbres del escritorio
# Linux: el ejecutable en bin, su manual (con las páginas comunes de
# shell/qt/ayuda) en share/<programa>/ayuda (donde el programa lo busca),
# una entrada de escritorio y su icono, su página de manual (man 1, escrita
# desde su "--help" por cmake/PaginaManual.cmake) y el completado de bash de
# "--lote" (shell/lotes/completado-lotes.bash, el mismo para los tres). En la carpeta de compilación el
# manual se copia junto al ejecutable, en ayuda/<programa>, para que la ayuda
# funcione sin instalar.
#
#   redes_instalar_programa(pelca
#     NOMBRE "Perceptrón Multicapa" COMENTARIO "..." REGISTRO HPELCA.TXT
#     AYUDA carpeta ICONO fichero.png)
#
# redes_programa declara uno de los tres programas desde su carpeta: main.cpp
# y su modo por lotes sobre <programa>_nucleo y, con REDES_VENTANAS, sus
# ventanas (la subcarpeta qt, que define <programa>_qt), su manual qt/ayuda y
# su icono qt/recursos/<programa>.png. RECURSOS añade ficheros .qrc al
# ejecutable.
#
#   redes_programa(pelca LOTES LotesPelca.cpp NOMBRE "..." COMENTARIO "..." REGISTRO HPELCA.TXT)
include(GNUInstallDirs)
find_program(REDES_GZIP gzip REQUIRED)

function(redes_instalar_programa programa)
  cmake_parse_arguments(ARG "" "NOMBRE;COMENTARIO;REGISTRO;AYUDA;ICONO" "" ${ARGN})
  install(TARGETS ${programa} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  # Las páginas comunes a los tres (shell/qt/ayuda/*.html.in) se escriben
  # con el nombre del programa y se unen a las suyas.
  set(PROGRAMA ${programa})
  file(GLOB plantillas CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/shell/qt/ayuda/*.html.in)
  set(comunes ${CMAKE_CURRENT_BINARY_DIR}/ayuda-comun-${programa})
  foreach(plantilla ${plantillas})
    get_filename_component(pagina ${plantilla} NAME_WLE)
    configure_file(${plantilla} ${comunes}/${pagina} @ONLY)
  endforeach()

  # La copia se rehace cuando cambia una página, no sólo al enlazar el programa.
  file(GLOB paginas CONFIGURE_DEPENDS ${ARG_AYUDA}/*)
  set(copiado ${CMAKE_CURRENT_BINARY_DIR}/ayuda-${programa}.copiada)
  add_custom_command(OUTPUT ${copiado}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${ARG_AYUDA} $<TARGET_FILE_DIR:${programa}>/ayuda/${programa}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${comunes} $<TARGET_FILE_DIR:${programa}>/ayuda/${programa}
    COMMAND ${CMAKE_COMMAND} -E touch ${copiado}
    DEPENDS ${paginas} ${plantillas})
  add_custom_target(${programa}_ayuda DEPENDS ${copiado})
  add_dependencies(${programa} ${programa}_ayuda)
  install(DIRECTORY ${ARG_AYUDA}/ ${comunes}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/${programa}/ayuda)

  set(NOMBRE ${ARG_NOMBRE})
  set(COMENTARIO ${ARG_COMENTARIO})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/programa.desktop.in ${CMAKE_CURRENT_BINARY_DIR}/${programa}.desktop @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${programa}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${ARG_ICONO} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps RENAME ${programa}.png)

  set(pagina ${CMAKE_CURRENT_BINARY_DIR}/${programa}.1)
  set(guion ${PROJECT_SOURCE_DIR}/cmake/PaginaManual.cmake)
  add_custom_command(OUTPUT ${pagina} ${pagina}.gz
    COMMAND ${CMAKE_COMMAND} -DEJECUTABLE=$<TARGET_FILE:${programa}> -DPROGRAMA=${programa}
            "-DNOMBRE=${ARG_NOMBRE}" "-DCOMENTARIO=${ARG_COMENTARIO}" -DREGISTRO=${ARG_REGISTRO}
            -DVERSION=${PROJECT_VERSION} -DGZIP=${REDES_GZIP} -DSALIDA=${pagina} -P ${guion}
    DEPENDS ${programa} ${guion}
    COMMENT "Página de manual de ${programa}")
  add_custom_target(${programa}_man ALL DEPENDS ${pagina} ${pagina}.gz)
  install(FILES ${pagina}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/shell/lotes/completado-lotes.bash
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ${programa})
endfunction()

function(redes_programa programa)
  cmake_parse_arguments(ARG "" "LOTES;NOMBRE;COMENTARIO;REGISTRO" "RECURSOS" ${ARGN})
  add_executable(${programa} main.cpp ${ARG_LOTES})
  target_link_libraries(${programa} PRIVATE ${programa}_nucleo shell_lotes redes_opciones)
  if(NOT REDES_VENTANAS)
    return()
  endif()
  add_subdirectory(qt)
  if(ARG_RECURSOS)
    target_sources(${programa} PRIVATE ${ARG_RECURSOS})
    set_target_properties(${programa} PROPERTIES AUTORCC ON)
  endif()
  target_link_libraries(${programa} PRIVATE ${programa}_qt)
  target_compile_definitions(${programa} PRIVATE REDES_VENTANAS)
  redes_instalar_programa(${programa}
    NOMBRE "${ARG_NOMBRE}"
    COMENTARIO "${ARG_COMENTARIO}"
    REGISTRO ${ARG_REGISTRO}
    AYUDA ${CMAKE_CURRENT_SOURCE_DIR}/qt/ayuda
    ICONO ${CMAKE_CURRENT_SOURCE_DIR}/qt/recursos/${programa}.png)
endfunction()
