#pragma once
// Ayudas de las pruebas: carpeta temporal propia, ficheros de bytes y una
// sesión con una interfaz guionada mientras dura la prueba.

#include "plataforma/InterfazGuionada.h"
#include "plataforma/Sesion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace redes {

// Carpeta temporal que se borra al acabar.
class CarpetaTemporal {
public:
    CarpetaTemporal();
    ~CarpetaTemporal();
    std::string Ruta(const std::string& nombre) const;
    const std::filesystem::path& Base() const { return m_base; }

private:
    std::filesystem::path m_base;
};

void EscribirFichero(const std::string& ruta, const std::string& bytes);
std::string LeerFichero(const std::string& ruta);
// Fichero de tamano bytes que empieza por principio y sigue con ceros que no
// ocupan disco (un fichero disperso); false si el sistema de ficheros no lo admite.
bool EscribirFicheroDisperso(const std::string& ruta, const std::string& principio, std::uint64_t tamano);
// Un fichero disperso de 2 TiB: mayor que cualquier memoria.
constexpr std::uint64_t kDosTebibytes = std::uint64_t{2} << 40;
// Ruta de un fichero de tests/datos.
std::string DatoCompartido(const std::string& nombre);
// iris.txt cien veces seguidas (15000 muestras): con 400 épocas, una
// ejecución de cualquiera de los programas dura segundos.
std::string IrisLargo();

// Bytes little-endian, para componer ficheros binarios esperados.
std::string BytesU32(std::uint32_t v);
std::string BytesDouble(double v);

// Prueba en su propia sesión, con una interfaz guionada y el hilo de la
// prueba como hilo de interfaz: lo que recuerdan los diálogos empieza como
// al arrancar el programa y no pasa a la prueba siguiente.
class PruebaConInterfaz : public ::testing::Test {
protected:
    InterfazGuionada interfaz;
    CSesion sesion{interfaz};
    CarpetaTemporal carpeta;
};

// La carpeta actual es otra mientras vive; al morir vuelve la de antes.
class CarpetaActual {
public:
    explicit CarpetaActual(const std::filesystem::path& carpeta);
    CarpetaActual(const CarpetaActual&) = delete;
    CarpetaActual& operator=(const CarpetaActual&) = delete;
    ~CarpetaActual();

private:
    std::filesystem::path m_anterior;
};

// Además, la carpeta temporal es la carpeta actual durante la prueba: los
// programas añaden su registro de entrenamiento en la carpeta actual.
class PruebaEnCarpeta : public PruebaConInterfaz {
private:
    CarpetaActual m_actual{carpeta.Base()};
};

} // namespace redes
