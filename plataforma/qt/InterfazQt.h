#pragma once
// La Interfaz de los programas de ventanas: cajas de mensaje con el nombre
// del programa, diálogos de fichero de Qt con los filtros de las tablas y
// las formas Qt de los diálogos del núcleo. Todo corre en el hilo de
// interfaz: desde otro hilo la petición pasa por BucleMensajes::Enviar, que
// también atiende la espera de Detener.

#include "CFormaDialogo.h"

#include "plataforma/Interfaz.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

class QWidget;

namespace redes {

class InterfazQt : public Interfaz {
public:
    using FabricaForma = std::function<std::unique_ptr<CFormaDialogo>(CDialogo&, QWidget* padre)>;

    explicit InterfazQt(std::string programa);

    void MostrarMensaje(const std::string& texto) override;
    bool PedirFichero(const PeticionFichero& peticion, std::string& ruta) override;
    int MostrarDialogo(CDialogo& dialogo) override;

    // La forma que muestra los diálogos de esa plantilla.
    void RegistrarForma(int idPlantilla, FabricaForma fabrica);
    const std::string& Programa() const { return m_programa; }

private:
    std::string m_programa;
    std::map<int, FabricaForma> m_formas;
    QString m_ultimaCarpeta; // cada diálogo de fichero empieza donde acabó el anterior
};

// Filtro de un diálogo de fichero de Qt: la descripción tal cual se ve y los
// patrones separados por blancos ("*.*" es "*": en Linux un fichero puede no
// tener punto).
QString FiltroQt(const FiltroFichero& filtro);

// Ventana de la que cuelgan los diálogos: la activa o, si no hay, la principal.
QWidget* VentanaPropietaria();

} // namespace redes
