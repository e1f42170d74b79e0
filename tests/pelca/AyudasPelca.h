#pragma once
// Ayudas de las pruebas de pelca: ficheros de datos pequeños, redes creadas
// con el diálogo como lo haría el usuario, una vista que atiende la cola y
// la carpeta temporal como carpeta de trabajo (HPELCA.TXT se escribe ahí).

#include "pelca/CDatosEntrenamientoDlg.h"
#include "pelca/COndalDoc.h"
#include "tests/pelca/AccesoPerceptron.h"
#include "plataforma/BucleMensajes.h"
#include "soporte/Soporte.h"
#include "soporte/VistaFicticia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace redes::pelca {

// O exclusivo con dos salidas (una por clase).
inline const char* const kXor = "0 0\n1 0\n0 1\n0 1\n1 0\n0 1\n1 1\n1 0\n";

// Muestras de RedTresClases: x y su salida deseada; en el comentario, la
// clase deseada y la que sale de la red.
inline const char* const kTresClases = "3\n1 0 0\n"  // 0 → 0
                                       "3\n0 0 1\n"  // 2 → 0
                                       "-3\n0 1 0\n" // 1 → 1
                                       "0\n0 0 1\n"  // 2 → 2
                                       "0\n0 1 0\n"; // 1 → 2

class PruebaPelca : public PruebaEnCarpeta {
protected:
    void SetUp() override
    {
        PruebaEnCarpeta::SetUp();
        EscribirFichero(carpeta.Ruta("xor.txt"), kXor);
    }

    // Red creada con el diálogo: los campos dados y los valores iniciales en los demás.
    std::unique_ptr<COndalDoc> CrearRed(std::map<int, std::string> campos)
    {
        interfaz.EncolarDialogo(ResponderCampos(std::move(campos)));
        auto doc = std::make_unique<COndalDoc>();
        if (!doc->OnNewDocument())
            return nullptr;
        return doc;
    }

    std::unique_ptr<COndalDoc> CrearRedXor(const std::string& maxEpocas, const std::string& errorMaximo)
    {
        const std::string xor_ = carpeta.Ruta("xor.txt");
        return CrearRed({{CDatosEntrenamientoDlg::IDC_FICHERO_ENTRENAMIENTO, xor_},
                         {CDatosEntrenamientoDlg::IDC_FICHERO_VERIFICACION, xor_},
                         {CDatosEntrenamientoDlg::IDC_OCULTAS, "3"},
                         {CDatosEntrenamientoDlg::IDC_MAX_EPOCAS, maxEpocas},
                         {CDatosEntrenamientoDlg::IDC_ERROR_MAXIMO, errorMaximo}});
    }

    // Una entrada, dos ocultas y tres salidas con pesos a mano (s es la
    // sigmoide): h_0 = s(8x − 8) vale casi 1 con x > 1 y casi 0 con x < 0;
    // h_1 = s(−8x − 8), al revés; y_0 = s(8h_0 − 4), y_1 = s(8h_1 − 4) e
    // y_2 = s(2 − 4h_0 − 4h_1). Con x = 3 gana y_0 (s(4) frente a s(−4) y
    // s(−2)), con x = −3 gana y_1 y con x = 0 gana y_2 (s(2) frente a s(−4)).
    // Creada sobre kTresClases, que queda en "tres.txt".
    std::unique_ptr<COndalDoc> RedTresClases()
    {
        const std::string datos = carpeta.Ruta("tres.txt");
        EscribirFichero(datos, kTresClases);
        auto doc = CrearRed({{CDatosEntrenamientoDlg::IDC_FICHERO_ENTRENAMIENTO, datos},
                             {CDatosEntrenamientoDlg::IDC_FICHERO_VERIFICACION, datos},
                             {CDatosEntrenamientoDlg::IDC_OCULTAS, "2"}});
        if (doc == nullptr)
            return nullptr;
        ContenidoPerceptron& red = Contenido(*doc);
        const double oculta[2][2] = {{8, -8}, {-8, -8}};
        const double salida[3][3] = {{8, 0, -4}, {0, 8, -4}, {-4, -4, 2}};
        for (int j = 0; j < 2; ++j)
            std::copy_n(oculta[j], 2, red.m_pesosOculta.m_ppFilas[j]);
        for (int k = 0; k < 3; ++k)
            std::copy_n(salida[k], 3, red.m_pesosSalida.m_ppFilas[k]);
        Publicar(*doc);
        return doc;
    }

    VistaFicticia& Vista(COndalDoc& doc)
    {
        m_vistas.push_back(std::make_unique<VistaFicticia>());
        doc.AddView(m_vistas.back().get());
        return *m_vistas.back();
    }

    // Atiende la cola como el bucle de eventos hasta que el trabajador acabe.
    void EntrenarHastaElFinal(COndalDoc& doc)
    {
        using namespace std::chrono_literals;
        doc.OnEntrenar();
        const auto limite = std::chrono::steady_clock::now() + 60s;
        while (doc.TrabajadorActivo()) {
            ASSERT_LT(std::chrono::steady_clock::now(), limite) << "la ejecución no acaba";
            BucleMensajes::Instancia().EsperarPendientes(5ms);
            BucleMensajes::Instancia().ProcesarPendientes();
        }
        BucleMensajes::Instancia().ProcesarPendientes();
    }

private:
    std::vector<std::unique_ptr<VistaFicticia>> m_vistas;
};

} // namespace redes::pelca
