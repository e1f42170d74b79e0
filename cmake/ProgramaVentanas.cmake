# Instalación de un programa de ventanas según las costumbres del escritorio
# Linux: el ejecutable en bin, su manual en share/<programa>/ayuda (donde el
# programa lo busca), una entrada de escritorio y su icono. En la carpeta de
# compilación el manual se copia junto al ejecutable, en ayuda/<programa>,
# para que la ayuda funcione sin instalar.
#
#   redes_instalar_programa(pelca
#     NOMBRE "Perceptrón Multicapa" COMENTARIO "..." AYUDA carpeta ICONO fichero.png)
include(GNUInstallDirs)

function(redes_instalar_programa programa)
  cmake_parse_arguments(ARG "" "NOMBRE;COMENTARIO;AYUDA;ICONO" "" ${ARGN})
  install(TARGETS ${programa} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  # La copia se rehace cuando cambia una página, no sólo al enlazar el programa.
  file(GLOB paginas CONFIGURE_DEPENDS ${ARG_AYUDA}/*)
  set(copiado ${CMAKE_CURRENT_BINARY_DIR}/ayuda-${programa}.copiada)
  add_custom_command(OUTPUT ${copiado}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${ARG_AYUDA} $<TARGET_FILE_DIR:${programa}>/ayuda/${programa}
    COMMAND ${CMAKE_COMMAND} -E touch ${copiado}
    DEPENDS ${paginas})
  add_custom_target(${programa}_ayuda DEPENDS ${copiado})
  add_dependencies(${programa} ${programa}_ayuda)
  install(DIRECTORY ${ARG_AYUDA}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/${programa}/ayuda)

  set(NOMBRE ${ARG_NOMBRE})
  set(COMENTARIO ${ARG_COMENTARIO})
  set(PROGRAMA ${programa})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/programa.desktop.in ${CMAKE_CURRENT_BINARY_DIR}/${programa}.desktop @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${programa}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${ARG_ICONO} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps RENAME ${programa}.png)
endfunction()
