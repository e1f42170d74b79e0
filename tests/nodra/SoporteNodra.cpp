/*
 * Builds maps with known answers and drives their training for the tests. A map is created by
 * queueing the dialog's reply and then opening a new document, to which the fixture's view is
 * attached. Training is awaited by serving the message queue on the test's own thread until the
 * document reports that it has stopped, while the view reads the published state at each update.
 */
#include "SoporteNodra.h"

#include "nodra/Etiquetado.h"
#include "nodra/IdentificadoresNodra.h"
#include "plataforma/BucleMensajes.h"
#include "plataforma/FormatoC.h"
#include "plataforma/Mensajes.h"

#include <algorithm>
#include <chrono>

namespace redes::nodra {

void VistaNodraPrueba::OnUpdate()
{
    VistaFicticia::OnUpdate();
    const auto* doc = dynamic_cast<const CNodraDoc*>(GetDocument());
    if (doc == nullptr)
        return;
    // A single snapshot is used for the whole update, so the labels, the figures and the history
    // length belong together even if the worker publishes again meanwhile.
    const InstantaneaEjecucion publicada = doc->Instantanea();
    for (std::int32_t etiqueta : publicada.etiquetas)
        sumaEtiquetas += etiqueta;
    for (std::uint32_t i = 0; i < publicada.longitudHistorial; ++i)
        sumaEtiquetas += static_cast<std::int64_t>(doc->HistorialAciertos(i));
    // The total has no meaning of its own; adding everything up ensures that each value is really
    // read.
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
    // The document refers to a view owned by the fixture. Tests hold the document in a local
    // variable, so it goes before the view does.
    doc->AddView(&vista);
    return doc;
}

// Con la entrada aumentada (x, 1)/√(1 + x²), la neurona de pesos (a, b)
// responde (a·x + b)/√(1 + x²), así que gana la mayor a·x + b. Con (2, −1),
// (0, 1), (−2, −1) y (4, −5): 1 < x < 2 → neurona 0; −1 < x < 1 → 1;
// x < −1 → 2; x > 2 → 3. Etiquetas 0, 1, errónea y libre:
//   x     clase  ganadora  etiqueta → columna
//   1.5   0      0         0
//   1.2   1      0         0
//   0.5   1      1         1
//  −0.5   0      1         1
//   0     1      1         1
//  −3     0      2         errónea → sin etiqueta
//   3     1      3         libre → sin etiqueta
// Ninguna muestra es de la clase 2 ni la toma: su fila y su columna, vacías.
std::string FicheroTresClases()
{
    return FicheroDatos({{1.5}, {1.2}, {0.5}, {-0.5}, {0}, {-3}, {3}},
                        {{1, 0, 0}, {0, 1, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}});
}

std::unique_ptr<CNodraDoc> PruebaNodra::MapaTresClases()
{
    const std::string datos = carpeta.Ruta("tres.txt");
    EscribirFichero(datos, FicheroTresClases());
    auto doc = CrearMapa({{IDC_FICHERO_DATOS, datos}, {IDC_FILAS, "1"}, {IDC_COLUMNAS, "4"}}, {{IDC_CON_ETIQUETADO, 1}});
    if (doc == nullptr)
        return nullptr;
    const double pesos[4][2] = {{2, -1}, {0, 1}, {-2, -1}, {4, -5}};
    // Two weights per neuron: one for the input and one for the constant component.
    for (std::uint32_t k = 0; k < 4; ++k)
        std::copy_n(pesos[k], 2, Mapa(*doc).m_pesos.m_ppFilas[k]);
    Mapa(*doc).m_nClases = 3;
    Mapa(*doc).m_epoca = 1;
    Mapa(*doc).m_etiquetado = true;
    Mapa(*doc).m_etiquetas = {0, 1, ETIQUETA_ERRONEA, ETIQUETA_LIBRE};
    Publicar(*doc);
    return doc;
}

void PruebaNodra::AtenderHasta(const std::function<bool()>& condicion)
{
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condicion()) {
        // A failed ASSERT only leaves this function; the caller carries on.
        ASSERT_LT(std::chrono::steady_clock::now(), limite) << "el entrenamiento no avanza";
        BucleMensajes::Instancia().EsperarPendientes(std::chrono::milliseconds(5));
        BucleMensajes::Instancia().ProcesarPendientes();
    }
    // Serves what may have arrived between the last round and the condition becoming true.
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
        // Seventeen significant digits are enough to read back exactly the same double.
        for (double v : entradas[s])
            texto += FormatoC("%.17g ", v);
        texto += "\n";
        // Samples beyond the end of salidas get no output line, which is how files without desired
        // outputs are made.
        if (s < salidas.size()) {
            for (double v : salidas[s])
                texto += FormatoC("%.17g ", v);
            texto += "\n";
        }
    }
    return texto;
}

} // namespace redes::nodra
