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

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace redes::pelca {

// O exclusivo con dos salidas (una por clase).
inline const char* const kXor = "0 0\n1 0\n0 1\n0 1\n1 0\n0 1\n1 1\n1 0\n";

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
