#pragma once
// Ayudas de las pruebas de nodra: una vista que anota lo que recibe, la
// creación de un mapa respondiendo al diálogo y una carpeta de trabajo
// propia (el trabajador escribe "HNODRA.txt" en la carpeta actual).

#include "nodra/CNodraDoc.h"
#include "plataforma/CVista.h"
#include "soporte/Soporte.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

class VistaNodraPrueba : public CVista {
public:
    // Lee lo que lee la vista de verdad, también mientras el trabajador escribe.
    void OnUpdate() override;
    void HabilitarBoton(int id, bool habilitar) override { botones[id] = habilitar; }
    void RecibirMensaje(unsigned mensaje) override;

    int actualizaciones = 0;
    std::int64_t sumaEtiquetas = 0;
    int terminados = 0;
    std::map<int, bool> botones;
};

class PruebaNodra : public PruebaConInterfaz {
protected:
    void SetUp() override;
    void TearDown() override;

    // Documento con una vista, creado con esos campos del diálogo de mapa nuevo.
    std::unique_ptr<CNodraDoc> CrearMapa(const std::map<int, std::string>& campos,
                                         const std::map<int, int>& marcas = {});
    // Entrena hasta que el trabajador acaba, atendiendo la cola de mensajes.
    void EntrenarHastaFin(CNodraDoc& doc);
    // Atiende la cola hasta que la condición se cumpla (como mucho 60 s).
    void AtenderHasta(const std::function<bool()>& condicion);

    VistaNodraPrueba vista;

private:
    std::filesystem::path m_carpetaAnterior;
};

// Fichero ASCII de muestras: cada muestra es una línea de entradas y, si hay,
// una de salidas deseadas.
std::string FicheroDatos(const std::vector<std::vector<double>>& entradas,
                         const std::vector<std::vector<double>>& salidas = {});
