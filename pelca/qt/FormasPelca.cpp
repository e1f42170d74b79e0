/*
 * Lays out three fixed-size dialogs in code and registers a factory for each under its dialog id.
 * A shared base constructor sets title, font and size; each derived constructor then creates its
 * controls and places them at coordinates in dialog units. Those units scale with the font, so the
 * base has to finish before any control is placed. When the interface is asked for an id, the
 * matching factory builds the form around the dialog object it receives.
 */
#include "FormasPelca.h"

#include "Maqueta.h"

#include "pelca/CDatosEntrenamientoDlg.h"
#include "pelca/CResultadosVerificacionDlg.h"
#include "pelca/CVerificarRedDlg.h"
#include "plataforma/Mensajes.h"
#include "plataforma/qt/InterfazQt.h"
#include "plataforma/qt/UnidadesDialogo.h"
#include "shell/qt/CDialogoMatrizConfusion.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace redes::pelca {

// The font is set before the size because PixelesDialogo converts units to pixels with font();
// swapping the two calls would size the window for the previous font while its controls followed
// the 8-point one.
CFormaPelca::CFormaPelca(CDialogo& dialogo, QWidget* padre, const char* titulo, int ancho, int alto)
    : CFormaDialogo(dialogo, padre)
{
    setWindowTitle(QString::fromUtf8(titulo));
    UsarFuenteDeDialogo(*this);
    setFixedSize(PixelesDialogo(font(), ancho, alto));
}

void CFormaPelca::Etiqueta(const char* texto, int x, int y, int ancho)
{
    // The pelca:: qualifier is needed: inside the class the unqualified name finds this method,
    // not the free function that creates the label.
    pelca::Etiqueta(this, texto, x, y, ancho);
}

void CFormaPelca::BotonOK(int x, int y)
{
    QPushButton* ok = Boton(IDOK, "OK");
    // As the default button, it is triggered by Enter anywhere in the dialog.
    ok->setDefault(true);
    Colocar(ok, x, y, 50, 15);
}

CFormaDatosEntrenamiento::CFormaDatosEntrenamiento(CDatosEntrenamientoDlg& dialogo, QWidget* padre)
    : CFormaPelca(dialogo, padre, "Nuevo PELCA: Datos de entrenamiento", 415, 157)
{
    using D = CDatosEntrenamientoDlg;
    // Arriba los ficheros y las neuronas ocultas; bajo la raya, dos columnas de números.
    Etiqueta("Fichero de Entrenamiento", 7, 11, 92);
    // Rows are 20 units apart. A field starts 2 units above its label and a button 3 above, so
    // that heights of 10, 13 and 15 share nearly the same centre line: label 11, field 9, button
    // 8.
    Colocar(CampoTexto(D::IDC_FICHERO_ENTRENAMIENTO), 100, 9, 196, 13);
    Colocar(Boton(D::IDC_EXAMINAR_ENTRENAMIENTO, "Examinar..."), 301, 8, 50, 15);
    Etiqueta("Fichero de Verificación:", 7, 31, 92);
    Colocar(CampoTexto(D::IDC_FICHERO_VERIFICACION), 100, 29, 196, 13);
    Colocar(Boton(D::IDC_EXAMINAR_VERIFICACION, "Examinar..."), 301, 28, 50, 15);
    Etiqueta("Neuronas Ocultas:", 7, 51, 92);
    Colocar(CampoTexto(D::IDC_OCULTAS, true), 100, 49, 40, 13);

    // Runs from 7 to 7 + 344 = 351, the right edge of the Examinar buttons (301 + 50).
    Raya(this, QFrame::HLine, 7, 70, 344, 3);

    Etiqueta("Error Máximo por Muestra:", 7, 84, 100);
    Colocar(CampoTexto(D::IDC_ERROR_MAXIMO, true), 108, 82, 50, 13);
    Etiqueta("Número Máximo de Épocas:", 7, 104, 100);
    Colocar(CampoTexto(D::IDC_MAX_EPOCAS, true), 108, 102, 50, 13);
    Etiqueta("Factor de Aprendizaje:", 182, 84, 85);
    Colocar(CampoTexto(D::IDC_FACTOR_APRENDIZAJE, true), 268, 82, 50, 13);
    Etiqueta("Factor de Momento:", 182, 104, 85);
    Colocar(CampoTexto(D::IDC_FACTOR_MOMENTO, true), 268, 102, 50, 13);

    Colocar(Casilla(D::IDC_GUARDAR_VALORES, "Guardar valores"), 7, 136, 100, 12);
    BotonOK(358, 8);
    Colocar(Boton(IDCANCEL, "Cancel"), 358, 27, 50, 15);
}

// Both right-hand buttons end at 349 (296 + 53 and 299 + 50), which leaves the same 7-unit margin
// as on the left of the 356-unit width.
CFormaVerificarRed::CFormaVerificarRed(CVerificarRedDlg& dialogo, QWidget* padre)
    : CFormaPelca(dialogo, padre, "Verificar red...", 356, 73)
{
    Etiqueta("Fichero Datos:", 7, 17, 52);
    Colocar(CampoTexto(CVerificarRedDlg::IDC_FICHERO), 60, 15, 230, 13);
    Colocar(Boton(CVerificarRedDlg::IDC_EXAMINAR, "Examinar..."), 296, 14, 53, 15);
    BotonOK(240, 50);
    Colocar(Boton(IDCANCEL, "Cancel"), 299, 50, 50, 15);
}

CFormaResultadosVerificacion::CFormaResultadosVerificacion(CResultadosVerificacionDlg& dialogo, QWidget* padre)
    : CFormaPelca(dialogo, padre, "Resultados de Verificación", 364, 119)
{
    using D = CResultadosVerificacionDlg;
    // One entry per row: caption, control id and alignment. The file name is left-aligned and the
    // figures are centred.
    const struct {
        const char* etiqueta;
        int id;
        Qt::Alignment alineacion;
    } filas[] = {{"Fichero:", D::IDC_FICHERO, Qt::AlignLeft | Qt::AlignVCenter},
                 {"Nº Muestras:", D::IDC_MUESTRAS, Qt::AlignCenter},
                 {"Tasa Aciertos:", D::IDC_TASA_ACIERTOS, Qt::AlignCenter},
                 {"Error Total:", D::IDC_ERROR_TOTAL, Qt::AlignCenter}};
    // Rows fall at 12, 30, 48 and 66. A fifth row would start at 84 and end at 94, just above the
    // buttons at 96.
    int y = 12;
    for (const auto& fila : filas) {
        Etiqueta(fila.etiqueta, 10, y, 60);
        Colocar(TextoEstatico(fila.id, fila.alineacion), 72, y, 282, 10);
        y += 18;
    }
    // Centred: 157 + 50 + 157 = 364, the width of the form.
    BotonOK(157, 96);
    // A la derecha del OK, en la misma fila: la matriz de confusión.
    Colocar(BotonDetalles(this, dialogo.m_matriz, CResultadosVerificacionDlg::LineaDeAciertos()), 304, 96, 50, 15);
}

// Each factory casts without checking, so the id and the class in a pair must match: an id
// registered with another form would reinterpret the dialog as the wrong type.
void RegistrarFormasPelca(InterfazQt& interfaz)
{
    interfaz.RegistrarForma(CDatosEntrenamientoDlg::IDD, [](CDialogo& dialogo, QWidget* padre) {
        return std::make_unique<CFormaDatosEntrenamiento>(static_cast<CDatosEntrenamientoDlg&>(dialogo), padre);
    });
    interfaz.RegistrarForma(CVerificarRedDlg::IDD, [](CDialogo& dialogo, QWidget* padre) {
        return std::make_unique<CFormaVerificarRed>(static_cast<CVerificarRedDlg&>(dialogo), padre);
    });
    interfaz.RegistrarForma(CResultadosVerificacionDlg::IDD, [](CDialogo& dialogo, QWidget* padre) {
        return std::make_unique<CFormaResultadosVerificacion>(static_cast<CResultadosVerificacionDlg&>(dialogo),
                                                              padre);
    });
}

} // namespace redes::pelca
