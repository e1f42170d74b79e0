#pragma once
// Escritura que nunca destruye el fichero anterior: se escribe al lado, se
// vuelca al disco y se renombra encima.
// Un enlace simbólico como destino se sigue (se sustituye el fichero al que
// lleva y el enlace se queda); un destino que no es un fichero normal
// (dispositivo, tubería, carpeta) se rechaza sin tocarlo.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

bool EscribirFicheroSeguro(const std::string& ruta, std::string_view bytes, std::string& error);
bool EscribirFicheroSeguro(const std::string& ruta, const std::vector<std::uint8_t>& bytes,
                           std::string& error);
