#pragma once
// Ventana principal de un programa: área de documentos con una ventana hija
// por documento, menús 128 (sin documento) y 129 (con un documento activo),
// barra de herramientas, barra de estado, lista de recientes y las órdenes
// del marco. Las órdenes que no son del marco van a la vista activa, que las
// pasa a su documento.

#include "DescripcionPrograma.h"
#include "IdentificadoresMarco.h"

#include "plataforma/Interfaz.h"
#include "plataforma/ListaRecientes.h"
#include "shell/qt/CVistaFormulario.h"

#include <QIcon>
#include <QMainWindow>
#include <QTimer>

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

namespace redes {

class CCopiasRecuperacion;
struct CopiaRecuperable;
class CMarcoHijo;
class CVentanaAyuda;

class CVentanaPrincipal : public QMainWindow {
public:
    // Con copias, cada documento que crea, abre o recupera las hace ahí
    // (que tienen que durar más que la ventana), con el intervalo de las
    // preferencias.
    explicit CVentanaPrincipal(DescripcionPrograma descripcion, CCopiasRecuperacion* copias = nullptr);
    ~CVentanaPrincipal() override;

    // Las órdenes como las da el usuario: sólo si están disponibles.
    bool EjecutarComando(int id);
    EstadoComando Estado(int id) const;
    // Vuelve a calcular la disponibilidad de las órdenes, los menús y los
    // títulos (se hace solo en cada momento de inactividad y al abrir un menú).
    void ActualizarComandos();

    bool NuevoDocumento();
    // Abre el documento o, si ya está abierto, activa su ventana.
    bool AbrirDocumento(const std::string& ruta);
    // Al arrancar: busca en otro hilo las copias que dejó una instancia que
    // no acabó bien (la ventana se puede usar mientras), las ofrece y abre
    // las recuperadas, modificadas y con el título marcado; sin copias, dice
    // por qué. BuscandoCopias() hasta que se han ofrecido.
    void RecuperarCopias();
    bool BuscandoCopias() const { return m_buscando; }

    std::vector<CMarcoHijo*> Marcos() const;
    CMarcoHijo* MarcoActivo() const;
    bool MenuConDocumento() const { return m_menuConDocumento; }
    const ListaRecientes& Recientes() const { return m_recientes; }
    QAction* Accion(int id) const;
    QLabel* PanelMensaje() const { return m_panelMensaje; }
    CVentanaAyuda* VentanaAyuda() const { return m_ventanaAyuda; }
    const QIcon& Icono() const { return m_icono; }

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    QAction* CrearAccion(const EntradaMenu& entrada);
    void AnadirEntradas(QMenu* menu, const std::vector<EntradaMenu>& entradas);
    void CrearMenus();
    void CrearBarras();
    // Los menús de Archivo y Ventana se rehacen cada vez que se abren.
    void VaciarMenu(QMenu* menu);
    void ConstruirArchivo(QMenu* menu, bool conDocumento);
    void AnadirRecientes(QMenu* menu);
    void ConstruirVentana(QMenu* menu);
    void CambiarMenus(bool conDocumento);

    CVistaFormulario* VistaActiva() const;
    CMarcoHijo* CrearMarco(std::unique_ptr<CDocumentoEntrenable> documento);
    void CerrarMarco(CMarcoHijo* marco);
    bool PuedeCerrarDocumento(CDocumentoEntrenable& documento);
    // Diálogos de fichero de los documentos, con el filtro del programa.
    PeticionFichero PeticionDocumento(bool guardar, const std::string& titulo) const;
    PeticionFichero PeticionGuardarComo() const;
    void AnotarReciente(const std::string& ruta);

    void OnAbrir();
    void OnGuardar(bool preguntarNombre);
    void OnAbrirReciente(std::size_t indice);
    void OnCerrarTodas();
    void OnAcercaDe();
    void OnPrepararDatos();
    void OnPreferencias();
    void OfrecerCopias(std::vector<CopiaRecuperable> halladas);
    void OnTemasAyuda();
    void OrganizarIconos();

    const DescripcionPrograma m_descripcion;
    CCopiasRecuperacion* const m_copias;
    std::thread m_busqueda; // la de las copias del arranque
    bool m_buscando = false;
    QIcon m_icono;
    QMdiArea* m_area = nullptr;
    std::map<int, QAction*> m_acciones;
    QMenu* m_archivoSinDocumento = nullptr;
    QMenu* m_archivoConDocumento = nullptr;
    QMenu* m_ver = nullptr;
    QMenu* m_ventana = nullptr;
    QMenu* m_programa = nullptr;
    QMenu* m_ayuda = nullptr;
    bool m_menuConDocumento = true; // se pone a false al crear los menús
    QToolBar* m_barraHerramientas = nullptr;
    QLabel* m_panelMensaje = nullptr;
    ListaRecientes m_recientes{kMaximoRecientes};
    int m_documentosSinTitulo = 0;
    QTimer m_inactividad;
    CVentanaAyuda* m_ventanaAyuda = nullptr;
};

} // namespace redes
