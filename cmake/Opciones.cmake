# Opciones comunes a todos los objetivos del proyecto.
add_library(redes_opciones INTERFACE)

# Resultados reproducibles bit a bit: nada de fusionar multiplicación y suma.
target_compile_options(redes_opciones INTERFACE
  -ffp-contract=off -fno-fast-math
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)

if(SANITIZE)
  string(REPLACE ";" "," _sanitizadores "${SANITIZE}")
  target_compile_options(redes_opciones INTERFACE
    -fsanitize=${_sanitizadores} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(redes_opciones INTERFACE -fsanitize=${_sanitizadores})
endif()

# Cobertura para libFuzzer en todo el código; el enlace con su main lo pide
# cada objetivo.
if(REDES_FUZZ)
  target_compile_options(redes_opciones INTERFACE -fsanitize=fuzzer-no-link)
endif()
