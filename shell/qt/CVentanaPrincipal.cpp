/*
 * Implements the main window of the program: menus, toolbar, status bar and an MDI area with one
 * frame per open document. Each order is a single QAction per identifier, and triggering it leads
 * to EjecutarComando, which checks Estado and either handles the order here or passes it to the
 * active view. ActualizarComandos copies the same Estado to the actions, the menus and the titles,
 * from a timer and around each order. New, opened and recovered documents all enter through
 * CrearMarco. What varies between programs comes from m_descripcion, and the recovery copies, if
 * there are any, from m_copias.
 */
#include "CVentanaPrincipal.h"

#include "AlmacenPreferencias.h"
#include "Ayuda.h"
#include "CDialogoAcercaDe.h"
#include "CDialogoPreparar.h"
#include "CMarcoHijo.h"
#include "IdentificadoresMarco.h"

#include "plataforma/FormatoC.h"
#include "plataforma/Mensajes.h"
#include "plataforma/MismoFichero.h"
#include "plataforma/qt/AlmacenRecientes.h"
#include "plataforma/qt/InterfazQt.h"
#include "shell/CopiasRecuperacion.h"
#include "shell/CreacionDocumento.h"
#include "shell/FicherosPropuestos.h"
#include "shell/GuardadoDocumento.h"
#include "shell/Preferencias.h"
#include "shell/RecuperacionInicio.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <filesystem>

namespace redes {

namespace {

// Órdenes propias del marco, con sus indicaciones para la barra de estado.
const EntradaMenu kNuevo{ID_ARCHIVO_NUEVO, "&Nuevo...\tCtrl+N", "Crea un documento nuevo", {}};
// The tab separates the label from the shortcut: CrearAccion turns this text into the label
// "&Abrir..." and the key sequence Ctrl+A. The last field is the submenu, empty in a plain order.
const EntradaMenu kAbrir{ID_ARCHIVO_ABRIR, "&Abrir...\tCtrl+A", "Abre un documento existente", {}};
const EntradaMenu kCerrar{ID_ARCHIVO_CERRAR, "&Cerrar", "Cierra el documento activo", {}};
const EntradaMenu kGuardar{ID_ARCHIVO_GUARDAR, "&Guardar\tCtrl+G", "Guarda el documento activo", {}};
const EntradaMenu kGuardarComo{ID_ARCHIVO_GUARDAR_COMO, "Guardar c&omo...",
                               "Guarda el documento activo con otro nombre", {}};
const EntradaMenu kPreferencias{ID_PREFERENCIAS, "Pr&eferencias...",
                                "Cambia cada cuántos minutos se guarda una copia de recuperación de los documentos "
                                "que entrenan", {}};
const EntradaMenu kSalir{ID_SALIR, "&Salir", "Sale del programa; pregunta si guardar los documentos", {}};
const EntradaMenu kBarraHerramientas{ID_VER_BARRA_HERRAMIENTAS, "Barra de &herramientas",
                                     "Muestra u oculta la barra de herramientas", {}};
const EntradaMenu kBarraEstado{ID_VER_BARRA_ESTADO, "Barra de &estado", "Muestra u oculta la barra de estado", {}};
const EntradaMenu kCascada{ID_VENTANA_CASCADA, "&Cascada", "Organiza las ventanas superpuestas", {}};
const EntradaMenu kMosaico{ID_VENTANA_MOSAICO, "&Mosaico", "Organiza las ventanas en mosaico, sin superponerlas", {}};
const EntradaMenu kOrganizar{ID_VENTANA_ORGANIZAR, "&Organizar iconos",
                             "Organiza los iconos de las ventanas minimizadas", {}};
const EntradaMenu kGraficas{ID_VER_GRAFICAS, "&Gráficas",
                             "Muestra las gráficas del historial del documento activo", {}};
const EntradaMenu kExportarGrafica{ID_EXPORTAR_GRAFICA, "Exportar gráf&ica...",
                                   "Guarda la gráfica del historial como imagen PNG o SVG", {}};
const EntradaMenu kExportarCsv{ID_EXPORTAR_HISTORIAL_CSV, "Exportar historial CS&V...",
                               "Guarda el historial de entrenamiento en un fichero CSV", {}};
// An entry with identifier 0 and no submenu is what AnadirEntradas draws as a separator, so no
// real order may use 0.
const EntradaMenu kSeparador{};

// The recent files take kMaximoRecientes consecutive identifiers from ID_ARCHIVO_RECIENTE_1, the
// upper end excluded. Subtracting the first one gives the index in m_recientes, so no other order
// may fall inside the range.
bool EsReciente(int id)
{
    return id >= ID_ARCHIVO_RECIENTE_1 && id < ID_ARCHIVO_RECIENTE_1 + static_cast<int>(kMaximoRecientes);
}

std::string RutaAbsoluta(const std::string& ruta)
{
    // The error_code overload does not throw for a failed lookup; in that case the path is
    // returned as it came. lexically_normal works on the text alone: from /datos/uno, "../dos/a"
    // becomes /datos/dos/a without resolving symbolic links.
    std::error_code error;
    const std::filesystem::path absoluta = std::filesystem::absolute(ruta, error);
    return error ? ruta : absoluta.lexically_normal().string();
}

// Texto de menú sin '&' ni atajo, para las ayudas emergentes.
QString TextoLimpio(const std::string& texto)
{
    // "&Abrir...\tCtrl+A" is cut at the tab to "&Abrir..." and ends as "Abrir...".
    QString limpio = QString::fromStdString(texto).section('\t', 0, 0);
    return limpio.remove('&');
}

// El título del documento y, si viene de una copia y no se ha guardado, la marca.
QString TituloMarco(const CMarcoHijo& marco)
{
    const QString titulo = QString::fromStdString(marco.Documento().GetTitle());
    return marco.Recuperado() ? titulo + " (recuperado, sin guardar)" : titulo;
}

} // namespace

// Ready-made entry for the prepararDatos field of a program description. Its identifier is what
// turns the order on: with 0 in that field neither the action nor the menu entry is created.
EntradaMenu EntradaPrepararDatos()
{
    return {ID_PREPARAR_DATOS, "Preparar &datos...",
            "Reparte una tabla de datos en ficheros de entrenamiento y verificación", {}};
}

// copias may be null, and then the program works without recovery copies. The window does not own
// it: the search thread and the documents use the pointer, so it has to outlive them.
CVentanaPrincipal::CVentanaPrincipal(DescripcionPrograma descripcion, CCopiasRecuperacion* copias)
    : m_descripcion(std::move(descripcion)), m_copias(copias)
{
    if (m_copias != nullptr)
        m_copias->FijarIntervalo(std::chrono::minutes(CargarMinutosRecuperacion(m_descripcion.nombre)));
    m_icono = m_descripcion.icono.empty() ? style()->standardIcon(QStyle::SP_ComputerIcon)
                                          : QIcon(QString::fromStdString(m_descripcion.icono));
    setWindowIcon(m_icono);
    m_area = new QMdiArea(this);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    connect(m_area, &QMdiArea::subWindowActivated, this, [this] { ActualizarComandos(); });

    // The recent files are loaded before the menus because CrearMenus already fills both File
    // menus with them. The bars come after the menus because they reuse their actions, and the
    // first ActualizarComandos goes last because Estado asks the toolbar whether it is hidden.
    CargarRecientes(m_descripcion.nombre, m_recientes);
    CrearMenus();
    CrearBarras();
    ActualizarComandos();
    resize(900, 640);

    // Como la actualización de las órdenes en los momentos de inactividad.
    connect(&m_inactividad, &QTimer::timeout, this, [this] { ActualizarComandos(); });
    // Polling ten times a second picks up changes that nobody announces to this window, such as a
    // document that becomes modified or changes its title.
    m_inactividad.start(100);
}

CVentanaPrincipal::~CVentanaPrincipal()
{
    // The search thread uses m_copias and this window, so it is waited for before anything is
    // taken down. Destroying a std::thread that is still joinable would also end the program.
    if (m_busqueda.joinable())
        m_busqueda.join();
    m_inactividad.stop();
    // Cada documento se cierra con su vista antes que la ventana.
    for (QMdiSubWindow* ventana : m_area->subWindowList(QMdiArea::CreationOrder))
        delete ventana;
}

QAction* CVentanaPrincipal::CrearAccion(const EntradaMenu& entrada)
{
    // One action per identifier: a second request returns the first action, whatever text the new
    // entry carries. That is how both File menus and the toolbar share an action, and how enabling
    // it once changes it everywhere.
    if (const auto it = m_acciones.find(entrada.id); it != m_acciones.end())
        return it->second;
    const QString texto = QString::fromStdString(entrada.texto);
    auto* accion = new QAction(texto.section('\t', 0, 0), this);
    const QString atajo = texto.section('\t', 1);
    if (!atajo.isEmpty())
        accion->setShortcut(QKeySequence(atajo));
    accion->setStatusTip(QString::fromStdString(entrada.indicacion));
    accion->setToolTip(TextoLimpio(entrada.texto));
    const int id = entrada.id;
    // The action keeps only the identifier. Menu, toolbar and shortcut therefore end in the same
    // EjecutarComando and pass the same check of the state.
    connect(accion, &QAction::triggered, this, [this, id] { EjecutarComando(id); });
    m_acciones[id] = accion;
    return accion;
}

// Returns null for an identifier that CrearAccion has not seen; the callers in this class use the
// result directly, so they depend on CrearMenus having created the action.
QAction* CVentanaPrincipal::Accion(int id) const
{
    const auto it = m_acciones.find(id);
    return it == m_acciones.end() ? nullptr : it->second;
}

void CVentanaPrincipal::AnadirEntradas(QMenu* menu, const std::vector<EntradaMenu>& entradas)
{
    // An entry with a submenu is expanded recursively and its identifier is ignored; that is why
    // the submenu is tested before the separator. The submenu refreshes the orders when it opens,
    // just as the menus of the bar do.
    for (const EntradaMenu& entrada : entradas) {
        if (!entrada.submenu.empty()) {
            QMenu* submenu = menu->addMenu(QString::fromStdString(entrada.texto));
            connect(submenu, &QMenu::aboutToShow, this, [this] { ActualizarComandos(); });
            AnadirEntradas(submenu, entrada.submenu);
        } else if (entrada.id == 0) {
            menu->addSeparator();
        } else {
            menu->addAction(CrearAccion(entrada));
        }
    }
}

void CVentanaPrincipal::CrearMenus()
{
    const EntradaMenu acercaDe{ID_ACERCA_DE, m_descripcion.textoAcercaDe,
                               "Muestra la información del programa, su versión y sus autores", {}};
    // Todas las órdenes existen desde el principio para que sus atajos
    // funcionen aunque su menú no se haya abierto.
    for (const EntradaMenu& entrada : {kNuevo, kAbrir, kCerrar, kGuardar, kGuardarComo, kPreferencias, kSalir,
                                       kBarraHerramientas,
                                       kBarraEstado, kGraficas, kExportarGrafica, kExportarCsv, kCascada,
                                       kMosaico, kOrganizar, acercaDe,
                                       m_descripcion.cerrarTodas, m_descripcion.temasAyuda})
        CrearAccion(entrada);
    if (m_descripcion.prepararDatos.id != 0)
        CrearAccion(m_descripcion.prepararDatos);
    // Las órdenes sin menú se añaden a la ventana para que su atajo funcione.
    for (const EntradaMenu& entrada : m_descripcion.ordenesSinMenu)
        addAction(CrearAccion(entrada));
    Accion(ID_VER_BARRA_HERRAMIENTAS)->setCheckable(true);
    Accion(ID_VER_BARRA_ESTADO)->setCheckable(true);
    // The recent file actions are born without text, since the list changes while the program
    // runs; AnadirRecientes writes the path when it fills a menu.
    for (std::size_t i = 0; i < kMaximoRecientes; ++i)
        CrearAccion({ID_ARCHIVO_RECIENTE_1 + static_cast<int>(i), "", "Abre este documento", {}});

    m_archivoSinDocumento = new QMenu("&Archivo", this);
    m_archivoConDocumento = new QMenu("&Archivo", this);
    connect(m_archivoSinDocumento, &QMenu::aboutToShow, this, [this] { ConstruirArchivo(m_archivoSinDocumento, false); });
    connect(m_archivoConDocumento, &QMenu::aboutToShow, this, [this] { ConstruirArchivo(m_archivoConDocumento, true); });
    // The menus are filled now as well as at each opening. Qt fires the shortcut of an action only
    // if it is attached to a widget, so without this first fill Ctrl+A would not answer until the
    // File menu had been opened.
    ConstruirArchivo(m_archivoSinDocumento, false);
    ConstruirArchivo(m_archivoConDocumento, true);

    m_ver = new QMenu("&Ver", this);
    AnadirEntradas(m_ver, {kBarraHerramientas, kBarraEstado, kSeparador, kGraficas});
    if (!m_descripcion.verPrograma.empty())
        AnadirEntradas(m_ver, m_descripcion.verPrograma);

    m_ventana = new QMenu("Ven&tana", this);
    connect(m_ventana, &QMenu::aboutToShow, this, [this] { ConstruirVentana(m_ventana); });
    ConstruirVentana(m_ventana);

    m_programa = new QMenu(QString::fromStdString(m_descripcion.tituloMenuPrograma), this);
    AnadirEntradas(m_programa, m_descripcion.menuPrograma);

    m_ayuda = new QMenu("Ay&uda", this);
    AnadirEntradas(m_ayuda, {acercaDe, m_descripcion.temasAyuda});

    // Connected after the slots that rebuild File and Window, because Qt calls the slots in the
    // order of connection: first the menu gets its entries and then their state is brought up to
    // date.
    for (QMenu* menu : {m_archivoSinDocumento, m_archivoConDocumento, m_ver, m_ventana, m_programa, m_ayuda})
        connect(menu, &QMenu::aboutToShow, this, [this] { ActualizarComandos(); });
    CambiarMenus(false);
}

void CVentanaPrincipal::VaciarMenu(QMenu* menu)
{
    // clear() quita las acciones pero no los submenús que el menú creó.
    qDeleteAll(menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    // clear() deletes the actions that belong to the menu itself, such as the entries of the open
    // windows. The orders made by CrearAccion belong to the main window and survive, ready to be
    // added again.
    menu->clear();
}

void CVentanaPrincipal::ConstruirArchivo(QMenu* menu, bool conDocumento)
{
    // Rebuilt from nothing at each opening, so the recent files shown are those of the moment. The
    // version without a document leaves out closing, saving, the program's own entries and the
    // exports.
    VaciarMenu(menu);
    if (conDocumento) {
        AnadirEntradas(menu, {kNuevo, kAbrir, kCerrar, kGuardar, kGuardarComo});
        AnadirEntradas(menu, m_descripcion.archivoPrograma);
        AnadirEntradas(menu, {kSeparador, kExportarGrafica, kExportarCsv});
    } else {
        AnadirEntradas(menu, {kNuevo, kAbrir});
    }
    if (m_descripcion.prepararDatos.id != 0)
        AnadirEntradas(menu, {kSeparador, m_descripcion.prepararDatos});
    menu->addSeparator();
    AnadirRecientes(menu);
    AnadirEntradas(menu, {kSeparador, kPreferencias, kSeparador, kSalir});
}

void CVentanaPrincipal::AnadirRecientes(QMenu* menu)
{
    // With no recent files a disabled entry takes their place, so the section between the
    // separators is not left empty.
    if (m_recientes.Rutas().empty()) {
        QAction* vacia = menu->addAction("Archivo reciente");
        vacia->setEnabled(false);
        return;
    }
    for (std::size_t i = 0; i < m_recientes.Rutas().size(); ++i) {
        QAction* accion = Accion(ID_ARCHIVO_RECIENTE_1 + static_cast<int>(i));
        QString ruta = QDir::toNativeSeparators(QString::fromStdString(m_recientes.Rutas()[i]));
        // Each '&' of the path is doubled so that the menu shows it instead of taking it as a
        // mnemonic: the first path, /datos/a&b, gives "&1 /datos/a&&b". The path is the last
        // argument put in, so a "%1" inside it is not replaced.
        accion->setText(QString("&%1 %2").arg(i + 1).arg(ruta.replace('&', "&&")));
        menu->addAction(accion);
    }
}

void CVentanaPrincipal::ConstruirVentana(QMenu* menu)
{
    VaciarMenu(menu);
    AnadirEntradas(menu, {kCascada, kMosaico});
    if (m_descripcion.organizarIconos)
        AnadirEntradas(menu, {kOrganizar});
    AnadirEntradas(menu, {m_descripcion.cerrarTodas});
    // Las ventanas abiertas, la activa marcada.
    const std::vector<CMarcoHijo*> marcos = Marcos();
    if (!marcos.empty())
        menu->addSeparator();
    for (std::size_t i = 0; i < marcos.size(); ++i) {
        CMarcoHijo* marco = marcos[i];
        QString titulo = marco->windowTitle();
        QAction* accion = menu->addAction(QString("&%1 %2").arg(i + 1).arg(titulo.replace('&', "&&")));
        accion->setCheckable(true);
        accion->setChecked(marco == MarcoActivo());
        // The entry keeps a bare pointer to the frame. Rebuilding the list at each opening is what
        // renews these pointers, so the entries must not be kept from one opening to another.
        connect(accion, &QAction::triggered, this, [this, marco] { m_area->setActiveSubWindow(marco); });
    }
}

void CVentanaPrincipal::CambiarMenus(bool conDocumento)
{
    // ActualizarComandos calls this at every tick; leaving early avoids emptying and refilling the
    // menu bar when the kind of menu has not changed.
    if (conDocumento == m_menuConDocumento)
        return;
    m_menuConDocumento = conDocumento;
    // Only takes the menus off the bar. They are children of the main window, so they stay alive
    // and can be put back when a document is opened or the last one is closed.
    menuBar()->clear();
    if (conDocumento) {
        for (QMenu* menu : {m_archivoConDocumento, m_ver, m_ventana, m_programa, m_ayuda})
            menuBar()->addMenu(menu);
    } else {
        for (QMenu* menu : {m_archivoSinDocumento, m_ver, m_ayuda})
            menuBar()->addMenu(menu);
    }
}

void CVentanaPrincipal::CrearBarras()
{
    m_barraHerramientas = addToolBar("Barra de herramientas");
    m_barraHerramientas->setObjectName("BarraHerramientas");
    m_barraHerramientas->setIconSize(QSize(16, 15));
    m_barraHerramientas->setAllowedAreas(Qt::AllToolBarAreas);
    Accion(ID_ARCHIVO_NUEVO)->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    Accion(ID_ARCHIVO_ABRIR)->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    Accion(ID_ARCHIVO_GUARDAR)->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Accion(ID_ACERCA_DE)->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    // The actions are shared with the menus, so the icon meant for the toolbar would also appear
    // there if it were not turned off.
    for (int id : {ID_ARCHIVO_NUEVO, ID_ARCHIVO_ABRIR, ID_ARCHIVO_GUARDAR, ID_ACERCA_DE})
        Accion(id)->setIconVisibleInMenu(false);
    m_barraHerramientas->addAction(Accion(ID_ARCHIVO_NUEVO));
    m_barraHerramientas->addAction(Accion(ID_ARCHIVO_ABRIR));
    m_barraHerramientas->addAction(Accion(ID_ARCHIVO_GUARDAR));
    m_barraHerramientas->addSeparator();
    m_barraHerramientas->addAction(Accion(ID_ACERCA_DE));

    // El panel de mensajes dice "Preparado" salvo mientras se señala una
    // orden, que muestra su indicación encima.
    m_panelMensaje = new QLabel("Preparado", this);
    statusBar()->addWidget(m_panelMensaje, 1);
    // Qt no dice si las teclas de bloqueo están activas: los indicadores se
    // ven atenuados, como apagados.
    for (const char* panel : {"MAY", "NUM", "DESP"}) {
        auto* indicador = new QLabel(panel, this);
        indicador->setEnabled(false);
        indicador->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        indicador->setAlignment(Qt::AlignCenter);
        // The three indicators take the width of "DESP" plus 8 pixels as their minimum, so the
        // shorter texts get boxes as wide as the longest one.
        indicador->setMinimumWidth(indicador->fontMetrics().horizontalAdvance("DESP") + 8);
        statusBar()->addPermanentWidget(indicador);
    }
}

std::vector<CMarcoHijo*> CVentanaPrincipal::Marcos() const
{
    // Frames already marked as closed may still be in the area and are left out. The result is a
    // separate list in order of creation, so a caller may delete frames while it goes through it,
    // as closeEvent does.
    std::vector<CMarcoHijo*> marcos;
    for (QMdiSubWindow* ventana : m_area->subWindowList(QMdiArea::CreationOrder))
        if (auto* marco = dynamic_cast<CMarcoHijo*>(ventana); marco != nullptr && !marco->Cerrado())
            marcos.push_back(marco);
    return marcos;
}

CMarcoHijo* CVentanaPrincipal::MarcoActivo() const
{
    // currentSubWindow keeps its answer when the application loses the focus, whereas
    // activeSubWindow would give null. Null here means that there is no frame or that the current
    // one is already closed.
    auto* marco = dynamic_cast<CMarcoHijo*>(m_area->currentSubWindow());
    return marco != nullptr && !marco->Cerrado() ? marco : nullptr;
}

CVistaFormulario* CVentanaPrincipal::VistaActiva() const
{
    CMarcoHijo* marco = MarcoActivo();
    return marco != nullptr ? marco->Vista() : nullptr;
}

EstadoComando CVentanaPrincipal::Estado(int id) const
{
    // Decides the state of an order as the pair enabled and checked. The fixed orders go first,
    // then those named in the description, then the recent files, and the rest is asked of the
    // active view. EjecutarComando follows the same division, so an order added to one must be
    // added to the other.
    const bool hayDocumento = MarcoActivo() != nullptr;
    switch (id) {
    case ID_ARCHIVO_NUEVO:
    case ID_ARCHIVO_ABRIR:
    case ID_PREFERENCIAS:
    case ID_SALIR:
    case ID_ACERCA_DE:
        return {true, false};
    case ID_ARCHIVO_CERRAR:
    case ID_ARCHIVO_GUARDAR:
    case ID_ARCHIVO_GUARDAR_COMO:
    case ID_VENTANA_CASCADA:
    case ID_VENTANA_MOSAICO:
    case ID_VENTANA_ORGANIZAR:
        return {hayDocumento, false};
    case ID_VER_BARRA_HERRAMIENTAS:
        // isHidden tells the state of the bar itself. isVisible would also be false while the main
        // window is not shown, and the menu would lose its mark.
        return {true, !m_barraHerramientas->isHidden()};
    case ID_VER_BARRA_ESTADO:
        return {true, !statusBar()->isHidden()};
    default:
        break;
    }
    if (id == m_descripcion.cerrarTodas.id || id == m_descripcion.temasAyuda.id ||
        (id == m_descripcion.prepararDatos.id && id != 0))
        return {true, false};
    // With three recent files, indices 0 to 2 are enabled and the remaining identifiers of the
    // range are not.
    if (EsReciente(id))
        return {static_cast<std::size_t>(id - ID_ARCHIVO_RECIENTE_1) < m_recientes.Rutas().size(), false};
    // An order that the view does not know comes back without a value and gets the default state,
    // the same as when there is no document.
    if (CVistaFormulario* vista = VistaActiva())
        return vista->OnUpdateComando(id).value_or(EstadoComando{});
    return {};
}

void CVentanaPrincipal::ActualizarComandos()
{
    for (const auto& [id, accion] : m_acciones) {
        const EstadoComando estado = Estado(id);
        accion->setEnabled(estado.habilitado);
        // An order of the view becomes checkable the first time it is reported as checked and
        // remains so, which allows the mark to be removed later. setChecked emits toggled but not
        // triggered, so updating the mark does not execute the order.
        if (accion->isCheckable() || estado.marcado) {
            accion->setCheckable(true);
            accion->setChecked(estado.marcado);
        }
    }
    CMarcoHijo* activo = MarcoActivo();
    CambiarMenus(activo != nullptr);
    for (CMarcoHijo* marco : Marcos()) {
        // Guardado: ya no es sólo la copia.
        if (marco->Recuperado() && !marco->Documento().IsModified())
            marco->MarcarRecuperado(false);
        const QString titulo = TituloMarco(*marco);
        if (marco->windowTitle() != titulo)
            marco->setWindowTitle(titulo);
    }
    QString titulo = QString::fromStdString(m_descripcion.tituloPrincipal);
    if (activo != nullptr) {
        // Con la hija maximizada su título va entre corchetes.
        const QString documento = TituloMarco(*activo);
        // For a program titled "Redes" with the document "Red1", the title is "Redes - Red1", or
        // "Redes - [Red1]" with the frame maximized.
        titulo += activo->isMaximized() ? " - [" + documento + "]" : " - " + documento;
    }
    // Titles are written only when they differ, because this runs ten times a second.
    if (windowTitle() != titulo)
        setWindowTitle(titulo);
}

bool CVentanaPrincipal::EjecutarComando(int id)
{
    // A shortcut may arrive between two ticks, so the state is refreshed and asked again before
    // acting. Returns false, having executed nothing, if the order is not enabled.
    ActualizarComandos();
    if (!Estado(id).habilitado)
        return false;
    switch (id) {
    case ID_ARCHIVO_NUEVO:
        NuevoDocumento();
        break;
    case ID_ARCHIVO_ABRIR:
        OnAbrir();
        break;
    case ID_ARCHIVO_CERRAR:
        // Estado enables closing and saving only with an active document, so MarcoActivo is not
        // null in these cases.
        MarcoActivo()->close();
        break;
    case ID_ARCHIVO_GUARDAR:
        OnGuardar(false);
        break;
    case ID_ARCHIVO_GUARDAR_COMO:
        OnGuardar(true);
        break;
    case ID_SALIR:
        close();
        break;
    case ID_VER_BARRA_HERRAMIENTAS:
        // Shows the bar if it was hidden and hides it if not; the mark in the menu follows in the
        // ActualizarComandos at the end.
        m_barraHerramientas->setVisible(m_barraHerramientas->isHidden());
        break;
    case ID_VER_BARRA_ESTADO:
        statusBar()->setVisible(statusBar()->isHidden());
        break;
    case ID_VENTANA_CASCADA:
        m_area->cascadeSubWindows();
        break;
    case ID_VENTANA_MOSAICO:
        m_area->tileSubWindows();
        break;
    case ID_VENTANA_ORGANIZAR:
        OrganizarIconos();
        break;
    case ID_ACERCA_DE:
        OnAcercaDe();
        break;
    case ID_PREFERENCIAS:
        OnPreferencias();
        break;
    default:
        // These identifiers come from the description and are not constants for the switch. The
        // view goes last, so it receives only what the main window does not handle.
        if (id == m_descripcion.cerrarTodas.id)
            OnCerrarTodas();
        else if (id == m_descripcion.temasAyuda.id)
            OnTemasAyuda();
        else if (id == m_descripcion.prepararDatos.id)
            OnPrepararDatos();
        else if (EsReciente(id))
            OnAbrirReciente(static_cast<std::size_t>(id - ID_ARCHIVO_RECIENTE_1));
        else if (CVistaFormulario* vista = VistaActiva())
            vista->EjecutarComando(id);
        break;
    }
    ActualizarComandos();
    return true;
}

bool CVentanaPrincipal::NuevoDocumento()
{
    // If CrearDocumento returns false the document is released here and the counter stays as it
    // was: after "Red1", a cancelled "Red2" leaves that same title for the next attempt.
    std::unique_ptr<CDocumentoEntrenable> documento = m_descripcion.crearDocumento();
    // El número sólo se gasta si el documento llega a crearse.
    documento->SetTitle(m_descripcion.nombreDocumento + std::to_string(m_documentosSinTitulo + 1));
    if (!CrearDocumento(*documento))
        return false;
    ++m_documentosSinTitulo;
    CrearMarco(std::move(documento));
    return true;
}

bool CVentanaPrincipal::AbrirDocumento(const std::string& ruta)
{
    // A file that is already open is not loaded twice: its frame is activated and that counts as
    // success. Documents without a path have not been saved yet and are not compared.
    for (CMarcoHijo* marco : Marcos()) {
        if (!marco->Documento().GetPathName().empty() && MismoFichero(marco->Documento().GetPathName(), ruta)) {
            m_area->setActiveSubWindow(marco);
            return true;
        }
    }
    std::unique_ptr<CDocumentoEntrenable> documento = m_descripcion.crearDocumento();
    // Loaded by its absolute path, since a relative one would stop leading to the same file if the
    // working directory changed.
    if (!CargarDocumento(*documento, RutaAbsoluta(ruta)))
        return false;
    AnotarReciente(documento->GetPathName());
    CrearMarco(std::move(documento));
    return true;
}

void CVentanaPrincipal::RecuperarCopias()
{
    if (m_copias == nullptr)
        return;
    if (!m_copias->Activas()) {
        MostrarMensaje(m_copias->PorQueInactivas());
        return;
    }
    // Con muchas copias en la carpeta la búsqueda tarda: fuera del hilo de
    // interfaz. Lo hallado vuelve a él por la cola de eventos.
    m_buscando = true;
    // Needs that no earlier search is pending, because assigning to a std::thread that is still
    // joinable ends the program. The thread only searches; documents and windows are created in
    // the interface thread.
    m_busqueda = std::thread([this] {
        std::vector<CopiaRecuperable> halladas = m_copias->Recuperables();
        QMetaObject::invokeMethod(
            this,
            [this, halladas = std::move(halladas)]() mutable {
                // Runs in the interface thread, when the search has already posted its result, so
                // the wait is short. After the join the destructor finds nothing left to wait for.
                m_busqueda.join();
                OfrecerCopias(std::move(halladas));
            },
            Qt::QueuedConnection);
    });
}

void CVentanaPrincipal::OfrecerCopias(std::vector<CopiaRecuperable> halladas)
{
    for (std::unique_ptr<CDocumentoEntrenable>& documento :
         OfrecerRecuperables(*m_copias, std::move(halladas), m_descripcion.crearDocumento))
        CrearMarco(std::move(documento))->MarcarRecuperado(true);
    m_buscando = false;
    // CrearMarco updated the titles before the frame was marked as recovered; this call is the one
    // that adds the mark to them.
    ActualizarComandos();
}

CMarcoHijo* CVentanaPrincipal::CrearMarco(std::unique_ptr<CDocumentoEntrenable> documento)
{
    // The reference is taken before the document passes to the frame, because the pointer is empty
    // after the move. The frame receives PuedeCerrarDocumento as a callback that uses this window,
    // which is why the destructor deletes the frames first.
    CDocumentoEntrenable& doc = *documento;
    doc.FijarDestinoCopias(m_copias);
    auto* marco = new CMarcoHijo(std::move(documento),
                                 [this](CDocumentoEntrenable& d) { return PuedeCerrarDocumento(d); });
    marco->FijarVista(m_descripcion.crearVista(doc));
    marco->setWindowIcon(m_icono);
    marco->setWindowTitle(QString::fromStdString(doc.GetTitle()));
    m_area->addSubWindow(marco);
    // The initial update goes after the frame is in the area and before adjustSize, so that what
    // it changes in the view counts for the size.
    marco->Vista()->OnInitialUpdate();
    marco->adjustSize();
    marco->show();
    m_area->setActiveSubWindow(marco);
    ActualizarComandos();
    return marco;
}

void CVentanaPrincipal::CerrarMarco(CMarcoHijo* marco)
{
    // Closes without asking: the caller must have settled the unsaved changes beforehand.
    // removeSubWindow only takes the frame out of the area, so it has to be deleted here, and
    // references to its document must not be used afterwards.
    m_area->removeSubWindow(marco);
    delete marco;
}

bool CVentanaPrincipal::PuedeCerrarDocumento(CDocumentoEntrenable& documento)
{
    if (!documento.IsModified())
        return true;
    QMessageBox pregunta(QMessageBox::Warning, QString::fromStdString(m_descripcion.nombre),
                         QString::fromStdString(FormatoC("¿Desea guardar los cambios efectuados en %s?",
                                                         documento.GetTitle().c_str())),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, VentanaPropietaria());
    pregunta.button(QMessageBox::Yes)->setText("Sí");
    pregunta.button(QMessageBox::No)->setText("No");
    pregunta.button(QMessageBox::Cancel)->setText("Cancelar");
    pregunta.setDefaultButton(QMessageBox::Yes);
    // True means that the document may be closed. Answering Yes gives true only if the file was
    // really saved, No discards the changes, and Cancel or closing the question keeps the document
    // open.
    switch (pregunta.exec()) {
    case QMessageBox::Yes:
        if (!GuardarConRuta(documento, PeticionGuardarComo()))
            return false;
        AnotarReciente(documento.GetPathName());
        return true;
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void CVentanaPrincipal::AnotarReciente(const std::string& ruta)
{
    // The list is stored at each change and not on leaving, so it does not depend on how the
    // program ends.
    m_recientes.Anadir(ruta);
    GuardarRecientes(m_descripcion.nombre, m_recientes);
}

PeticionFichero CVentanaPrincipal::PeticionDocumento(bool guardar, const std::string& titulo) const
{
    return {guardar,
            m_descripcion.extension,
            {{m_descripcion.filtroDocumento, "*." + m_descripcion.extension}, {"Todos los ficheros (*.*)", "*.*"}},
            titulo};
}

PeticionFichero CVentanaPrincipal::PeticionGuardarComo() const
{
    return PeticionDocumento(true, "Guardar como");
}

void CVentanaPrincipal::OnAbrir()
{
    std::string ruta;
    if (InterfazActual().PedirFichero(PeticionDocumento(false, "Abrir"), ruta))
        AbrirDocumento(ruta);
}

void CVentanaPrincipal::OnGuardar(bool preguntarNombre)
{
    CDocumentoEntrenable& documento = MarcoActivo()->Documento();
    // GuardarComo asks for a name; GuardarConRuta also receives the request, for a document that
    // has no path yet. Only a successful save reaches the recent files.
    const bool guardado = preguntarNombre ? GuardarComo(documento, PeticionGuardarComo())
                                          : GuardarConRuta(documento, PeticionGuardarComo());
    if (guardado)
        AnotarReciente(documento.GetPathName());
}

void CVentanaPrincipal::OnAbrirReciente(std::size_t indice)
{
    // A copy and not a reference: AbrirDocumento and Quitar change the list, and a reference to
    // one of its elements could stop being valid halfway.
    const std::string ruta = m_recientes.Rutas()[indice];
    if (AbrirDocumento(ruta))
        return;
    // Un reciente que ya no se puede abrir sale de la lista.
    m_recientes.Quitar(ruta);
    GuardarRecientes(m_descripcion.nombre, m_recientes);
}

void CVentanaPrincipal::OnCerrarTodas()
{
    std::vector<CDocumentoEntrenable*> documentos;
    // The paths from before the question, to tell afterwards which documents were given a new
    // name.
    std::map<const CDocumentoEntrenable*, std::string> rutas;
    for (CMarcoHijo* marco : Marcos()) {
        documentos.push_back(&marco->Documento());
        rutas[&marco->Documento()] = marco->Documento().GetPathName();
    }
    // The qualifier chooses the free function of the namespace; without it the name would be that
    // of this same method. The callback notes the path before closing the frame, because the
    // document goes with it.
    redes::OnCerrarTodas(documentos, m_descripcion.dialogoCerrarTodas, [this, &rutas](CDocumentoEntrenable& documento) {
        // Guardado con un nombre nuevo al preguntar: entra en los recientes
        // como al guardar desde el menú.
        if (!documento.GetPathName().empty() && documento.GetPathName() != rutas[&documento])
            AnotarReciente(documento.GetPathName());
        for (CMarcoHijo* marco : Marcos())
            if (&marco->Documento() == &documento)
                CerrarMarco(marco);
    });
}

void CVentanaPrincipal::OnAcercaDe()
{
    CDialogoAcercaDe dialogo(m_descripcion, m_icono, this);
    dialogo.exec();
}

void CVentanaPrincipal::OnPrepararDatos()
{
    CDialogoPreparar dialogo(m_descripcion.nombre, m_descripcion.redConDatosPreparados, this);
    // Accepting the dialog without asking for a network ends here: the data files are prepared and
    // no document is created.
    if (dialogo.exec() != QDialog::Accepted || !dialogo.CrearRed())
        return;
    // Para el diálogo de la red que se crea ahora, no para los siguientes.
    const CPropuestaFicheros propuesta({dialogo.FicheroEntrenamiento(), dialogo.FicheroVerificacion()});
    NuevoDocumento();
}

void CVentanaPrincipal::OnPreferencias()
{
    CPreferenciasDlg dlg;
    dlg.m_minutosRecuperacion = CargarMinutosRecuperacion(m_descripcion.nombre);
    // Without recovery copies the dialog can still be used: the folder is worked out from the
    // extension and the minutes are stored for the next start.
    dlg.m_carpetaRecuperacion =
        m_copias != nullptr ? m_copias->Carpeta() : CarpetaRecuperacion(m_descripcion.extension);
    if (m_copias != nullptr)
        dlg.m_copiasDesactivadas = m_copias->PorQueInactivas();
    if (dlg.DoModal() != IDOK)
        return;
    // Stored for the next start, when the constructor reads it, and then applied to the copies in
    // use, so the change does not need a restart.
    GuardarMinutosRecuperacion(m_descripcion.nombre, dlg.m_minutosRecuperacion);
    if (m_copias != nullptr)
        m_copias->FijarIntervalo(std::chrono::minutes(dlg.m_minutosRecuperacion));
}

void CVentanaPrincipal::OnTemasAyuda()
{
    // The help window is created at the first request and reused afterwards; it is a child of the
    // main window and is released with it.
    if (m_ventanaAyuda == nullptr)
        m_ventanaAyuda = new CVentanaAyuda("Ayuda de " + QString::fromStdString(m_descripcion.nombre), this);
    // El manual se instala con el nombre del ejecutable, que no siempre es
    // el del programa ("vetra" frente a "VETRA").
    const std::string ejecutable = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
    m_ventanaAyuda->MostrarTema(CarpetaAyuda(ejecutable, m_descripcion.carpetaAyuda), 102);
}

void CVentanaPrincipal::OrganizarIconos()
{
    // Las ventanas minimizadas, en fila a lo largo del borde inferior.
    int x = 0;
    for (CMarcoHijo* marco : Marcos()) {
        if (!marco->isMinimized())
            continue;
        // Two minimized frames 160 pixels wide are placed at x = 0 and x = 160, with their lower
        // edge on that of the visible area. The row does not wrap when it reaches the right side.
        marco->move(x, m_area->viewport()->height() - marco->height());
        x += marco->width();
    }
}

void CVentanaPrincipal::closeEvent(QCloseEvent* evento)
{
    // All the questions come before the first frame is closed. A Cancel at the third document
    // leaves all the windows open, although what was saved for the first two remains saved.
    for (CMarcoHijo* marco : Marcos()) {
        if (!PuedeCerrarDocumento(marco->Documento())) {
            evento->ignore();
            return;
        }
    }
    // CerrarMarco is used instead of close() because the question has already been answered: a
    // document whose changes were discarded is still modified and would ask again.
    for (CMarcoHijo* marco : Marcos())
        CerrarMarco(marco);
    if (m_ventanaAyuda != nullptr)
        m_ventanaAyuda->close();
    evento->accept();
}

} // namespace redes
