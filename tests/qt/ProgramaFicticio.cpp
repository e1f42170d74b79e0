/*
 * Builds the smallest complete program that the window tests can run: a document that asks for its
 * epoch limit in a dialog, a view that shows its progress, and the description that ties them
 * together. DescripcionFicticia hands over factories for the document, the view and the dialog's
 * form, so the dialog and its widgets meet only through ID_DIALOGO_EPOCAS and ID_CAMPO_EPOCAS. The
 * number typed travels from the field to CEpocasDlg, and from there to the document once OK closes
 * the dialog. The static flag s_sinMemoria makes New, Open and Print throw bad_alloc, and it stays
 * set until someone clears it.
 */
#include "ProgramaFicticio.h"

#include "plataforma/FormatoC.h"
#include "plataforma/Mensajes.h"
#include "plataforma/qt/InterfazQt.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <new>

namespace redes {

void CEpocasDlg::DoDataExchange(CIntercambioDatos& dx)
{
    // The range check takes the member that this line fills from the field, so the exchange has to
    // come first.
    DDX_Text(dx, ID_CAMPO_EPOCAS, m_maxEpocas);
    DDV_MinMaxUInt(dx, m_maxEpocas, 1, 1000);
}

CFormaEpocas::CFormaEpocas(CDialogo& dialogo, QWidget* padre) : CFormaDialogo(dialogo, padre)
{
    setWindowTitle("Épocas");
    auto* columna = new QVBoxLayout(this);
    columna->addWidget(CampoTexto(ID_CAMPO_EPOCAS, true));
    columna->addWidget(Boton(IDOK, "OK"));
    columna->addWidget(Boton(IDCANCEL, "Cancel"));
}

bool CDocumentoPrueba::OnNewDocument()
{
    // Thrown before the base class runs or the dialog opens, so a failed New has changed nothing
    // here.
    if (s_sinMemoria)
        throw std::bad_alloc();
    if (!CDocumento::OnNewDocument())
        return false;
    CEpocasDlg dlg;
    // Any result other than OK abandons the new document and leaves its m_maxEpocas as it was.
    if (dlg.DoModal() != IDOK)
        return false;
    m_maxEpocas = dlg.m_maxEpocas;
    return true;
}

bool CDocumentoPrueba::OnOpenDocument(const std::string& ruta)
{
    if (s_sinMemoria)
        throw std::bad_alloc();
    return DocumentoFicticio::OnOpenDocument(ruta);
}

CVistaPrueba::CVistaPrueba(CDocumentoEntrenable& documento) : CVistaFormulario(documento)
{
    auto* columna = new QVBoxLayout(this);
    m_epoca = new QLabel(this);
    m_estado = new QLabel(this);
    columna->addWidget(m_epoca);
    columna->addWidget(m_estado);
    columna->addWidget(BotonComando(ID_ENTRENAR, "Entrenar"));
    columna->addWidget(BotonComando(ID_DETENER_FICTICIO, "Detener"));
}

void CVistaPrueba::OnInitialUpdate()
{
    CVistaFormulario::OnInitialUpdate();
    // Detener starts disabled because no training is under way when the view first appears.
    HabilitarBoton(ID_DETENER_FICTICIO, false);
}

void CVistaPrueba::OnUpdate()
{
    // At epoch 3 with a limit of 10 the label reads "3 / 10".
    m_epoca->setText(QString::fromStdString(
        FormatoC("%u / %u", Documento().EpocaActual(), Documento().LimiteEpocas())));
    m_estado->setText(QString::fromStdString(Documento().Estado()));
}

bool CVistaPrueba::OnComando(int id)
{
    if (id != ID_IMPRIMIR)
        return CVistaFormulario::OnComando(id);
    // The throw precedes the count, so m_impresiones holds only the prints that succeeded.
    if (CDocumentoPrueba::s_sinMemoria)
        throw std::bad_alloc();
    ++m_impresiones;
    return true;
}

std::optional<EstadoComando> CVistaPrueba::OnUpdateComando(int id) const
{
    // Fixed answer: it depends neither on the document nor on s_sinMemoria.
    if (id == ID_IMPRIMIR)
        return EstadoComando{true, false};
    return CVistaFormulario::OnUpdateComando(id);
}

void CVistaPrueba::OnTrainingFinished()
{
    MostrarMensaje("Terminado entrenamiento");
}

DescripcionPrograma DescripcionFicticia(const std::string& carpetaAyuda)
{
    DescripcionPrograma d;
    d.nombre = "ficticio";
    d.tituloPrincipal = "Programa Ficticio";
    d.nombreDocumento = "Ficticio ";
    d.filtroDocumento = "FICT Files (*.fict)";
    d.extension = "fict";
    d.archivoPrograma = {{32778, "Guardar &historial...", "Guarda el historial", {}}};
    d.tituloMenuPrograma = "&FICTICIO";
    d.menuPrograma = {{ID_ENTRENAR, "&Entrenar", "Entrena la red", {}},
                      {ID_DETENER_FICTICIO, "&Detener", "Detiene el entrenamiento", {}}};
    d.ordenesSinMenu = {{ID_IMPRIMIR, "&Imprimir\tCtrl+P", "Imprime el documento activo", {}}};
    d.cerrarTodas = {32777, "C&errar todas", "Cierra todos los documentos", {}};
    d.temasAyuda = {32779, "&Temas de ayuda", "Muestra el manual", {}};
    d.dialogoCerrarTodas = {139, "Cerrar todas", "SI", "No", "Cancel", 1035, 1036, "fict"};
    d.textoAcercaDe = "&Acerca de ficticio...";
    d.tituloAcercaDe = "Acerca de FICTICIO...";
    d.lineaAcercaDe = "Aplicación FICTICIO. Versión 1.0";
    d.creditos = "Programa de prueba.";
    d.carpetaAyuda = carpetaAyuda;
    d.crearDocumento = [] { return std::make_unique<CDocumentoPrueba>(); };
    d.crearVista = [](CDocumentoEntrenable& documento) { return new CVistaPrueba(documento); };
    d.registrarFormas = [](InterfazQt& interfaz) {
        // The identifier must be the one CEpocasDlg passes to CDialogo, since it is what pairs the
        // dialog with this form.
        interfaz.RegistrarForma(ID_DIALOGO_EPOCAS, [](CDialogo& dialogo, QWidget* padre) {
            return std::make_unique<CFormaEpocas>(dialogo, padre);
        });
    };
    return d;
}

} // namespace redes
