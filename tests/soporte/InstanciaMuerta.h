#pragma once
// Copias de recuperación de una instancia que ya no corre: un proceso hijo
// abre la instancia, entrega la copia de cada documento, espera a que estén
// escritas y muere sin despedirse (ni destructores ni salida), como tras
// SIGKILL. Su cerrojo queda libre.

#include "plataforma/CArchivo.h"
#include "shell/CDocumentoEntrenable.h"
#include "shell/CopiasRecuperacion.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace redes {

// documentos: lo que se copia, cada uno con su título, su ruta y su época
// ya puestos; la copia son los bytes que guardaría.
inline void DejarCopiasMuertas(const std::string& carpeta, const std::string& extension,
                               const std::vector<CDocumentoEntrenable*>& documentos)
{
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        CCopiasRecuperacion copias(carpeta, extension, std::chrono::seconds(60));
        for (CDocumentoEntrenable* documento : documentos) {
            CArchivo ar;
            documento->Serialize(ar);
            copias.Copiar(*documento, ar.Bytes(), documento->EpocaActual(), false);
        }
        copias.EsperarEscrituras();
        ::_exit(copias.Activas() ? 0 : 1);
    }
    int estado = -1;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "el hijo no dejó sus copias";
}

// La de un documento de prueba recién hecho (Documento(argumentos...)) con
// ese título, esa época y, si no es vacía, esa ruta, como si se hubiera
// guardado allí.
template <class Documento, class... Argumentos>
void DejarCopiaMuertaDe(const std::string& carpeta, const std::string& extension, const std::string& titulo,
                        const std::string& ruta, std::uint32_t epoca, Argumentos&&... argumentos)
{
    Documento documento(static_cast<Argumentos&&>(argumentos)...);
    documento.SetTitle(titulo);
    if (!ruta.empty())
        documento.SetPathName(ruta);
    documento.FijarEpoca(epoca);
    DejarCopiasMuertas(carpeta, extension, {&documento});
}

} // namespace redes
