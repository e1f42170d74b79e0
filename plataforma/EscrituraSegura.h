#pragma once
// Escritura que nunca destruye el fichero anterior: se escribe al lado, se
// vuelca al disco y se renombra encima.
// Un enlace simbólico como destino se sigue (se sustituye el fichero al que
// lleva y el enlace se queda); un destino que no es un fichero normal
// (dispositivo, tubería, carpeta) se rechaza sin tocarlo.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace redes {

bool EscribirFicheroSeguro(const std::string& ruta, std::string_view bytes, std::string& error);
// Escribe los n bytes en el descriptor, seguidos aunque una escritura se
// quede corta o la interrumpa una señal; false con errno si falla. En
// "escritos", si se da, los que llegaron a escribirse.
bool EscribirCompleto(int fd, const char* datos, std::size_t n, std::size_t* escritos = nullptr);
bool EscribirFicheroSeguro(const std::string& ruta, const std::vector<std::uint8_t>& bytes,
                           std::string& error);

// Lo que un guardado en "ruta" sustituye: el fichero de ese nombre o, si es
// un enlace simbólico, el fichero al que lleva; uno que aún no existe vale.
// Un dispositivo, una tubería o una carpeta no: false con la razón.
bool FicheroDelGuardado(const std::filesystem::path& ruta, std::filesystem::path& fichero, std::string& error);

// Si un guardado en "ruta" podría acabar, antes de componer nada: lo que
// sustituiría vale (arriba) y su carpeta existe, es una carpeta y admite
// ficheros nuevos. false con la razón si no.
bool DestinoGuardable(const std::string& ruta, std::string& error);

} // namespace redes
