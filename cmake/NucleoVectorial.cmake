# redes_nucleo_vectorial(objetivo fuente)
# Compila la fuente de un núcleo una vez por nivel vectorial (SSE2 básico,
# AVX2, AVX-512), cada vez en el espacio de nombres Basico, Avx2 o Avx512.
# El código común elige la variante al ejecutarse (NivelVectorial.h), así que
# el binario sigue siendo portable sin -march=native.
function(redes_nucleo_vectorial objetivo fuente)
  get_filename_component(base "${fuente}" NAME_WE)
  get_filename_component(ruta "${fuente}" ABSOLUTE)
  set(opciones_Basico "")
  set(opciones_Avx2 "-mavx2")
  set(opciones_Avx512 "-mavx512f")
  foreach(nivel IN ITEMS Basico Avx2 Avx512)
    set(salida "${CMAKE_CURRENT_BINARY_DIR}/${base}_${nivel}.cpp")
    file(CONFIGURE OUTPUT "${salida}"
      CONTENT "#define NIVEL_VECTORIAL ${nivel}\n#include \"${ruta}\"\n")
    target_sources(${objetivo} PRIVATE "${salida}")
    set_source_files_properties("${salida}" TARGET_DIRECTORY ${objetivo}
      PROPERTIES COMPILE_OPTIONS "${opciones_${nivel}}")
  endforeach()
endfunction()
