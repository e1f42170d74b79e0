#include "SoporteNodra.h"

#include "plataforma/BucleMensajes.h"
#include "plataforma/FormatoC.h"
#include "plataforma/Mensajes.h"

#include <chrono>

namespace redes::nodra {

void VistaNodraPrueba::OnUpdate()
{
    VistaFicticia::OnUpdate();
    const auto* doc = dynamic_cast<const CNodraDoc*>(GetDocument());
    if (doc == nullptr)
        return;
    const InstantaneaEjecucion publicada = doc->Instantanea();
    for (std::int32_t etiqueta : publicada.etiquetas)
        sumaEtiquetas += etiqueta;
    for (std::uint32_t i = 0; i < publicada.longitudHistorial; ++i)
        sumaEtiquetas += static_cast<std::int64_t>(doc->HistorialAciertos(i));
    sumaEtiquetas +=
        publicada.cifras.radio + static_cast<std::int64_t>(publicada.cifras.aciertos) + publicada.estado.size();
}

std::unique_ptr<CNodraDoc> PruebaNodra::CrearMapa(const std::map<int, std::string>& campos,
                                                  const std::map<int, int>& marcas)
{
    auto doc = std::make_unique<CNodraDoc>();
    interfaz.EncolarDialogo(ResponderCampos(campos, marcas));
    if (!doc->OnNewDocument())
        return nullptr;
    doc->AddView(&vista);
    return doc;
}

void PruebaNodra::AtenderHasta(const std::function<bool()>& condicion)
{
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condicion()) {
        ASSERT_LT(std::chrono::steady_clock::now(), limite) << "el entrenamiento no avanza";
        BucleMensajes::Instancia().EsperarPendientes(std::chrono::milliseconds(5));
        BucleMensajes::Instancia().ProcesarPendientes();
    }
    BucleMensajes::Instancia().ProcesarPendientes();
}

void PruebaNodra::EntrenarHastaFin(CNodraDoc& doc)
{
    doc.OnEntrenar();
    AtenderHasta([&] { return !doc.Entrenando(); });
    doc.OnDetener();
    // Lo que el trabajador dejó en la cola al acabar.
    BucleMensajes::Instancia().ProcesarPendientes();
}

std::string FicheroDatos(const std::vector<std::vector<double>>& entradas,
                         const std::vector<std::vector<double>>& salidas)
{
    std::string texto = "/* prueba */\n";
    for (std::size_t s = 0; s < entradas.size(); ++s) {
        for (double v : entradas[s])
            texto += FormatoC("%.17g ", v);
        texto += "\n";
        if (s < salidas.size()) {
            for (double v : salidas[s])
                texto += FormatoC("%.17g ", v);
            texto += "\n";
        }
    }
    return texto;
}

} // namespace redes::nodra
