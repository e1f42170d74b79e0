#pragma once
// Documentos que abrir tiene que rechazar con un solo mensaje, "El fichero
// "RUTA" no es un documento válido: RAZÓN.", sin leer ni reservar lo que
// anuncian: los mismos casos para los tres programas, cada uno con sus bytes.

#include "plataforma/InterfazGuionada.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace redes {

struct DocumentoRechazado {
    std::string principio;
    std::uint64_t tamano; // 0: el principio solo; si no, disperso hasta ese tamaño
    std::string razon;
};

// Escribe cada caso en ruta y comprueba que abrir(ruta) lo rechaza con su
// mensaje y sin tocar el fichero; abrir hace además las comprobaciones
// propias del documento.
template <typename Abrir>
void ComprobarDocumentosRechazados(const std::vector<DocumentoRechazado>& casos, const std::string& ruta,
                                   InterfazGuionada& interfaz, Abrir abrir)
{
    for (const DocumentoRechazado& caso : casos) {
        if (caso.tamano == 0)
            EscribirFichero(ruta, caso.principio);
        else if (!EscribirFicheroDisperso(ruta, caso.principio, caso.tamano))
            GTEST_SKIP() << "el sistema de ficheros no admite ficheros dispersos de ese tamaño";
        interfaz.OlvidarMensajes();
        EXPECT_FALSE(abrir(ruta)) << caso.razon;
        EXPECT_EQ(interfaz.Mensajes(),
                  std::vector<std::string>{"El fichero \"" + ruta + "\" no es un documento válido: " + caso.razon + "."});
        if (caso.tamano == 0) {
            EXPECT_EQ(LeerFichero(ruta), caso.principio) << caso.razon;
        }
    }
}

} // namespace redes
