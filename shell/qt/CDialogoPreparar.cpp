/*
 * Builds the controls once and then works in two phases that share m_leida (the table) and
 * m_ficheroLeido (the path it came from). Cargar reads the file named in the field, and
 * MostrarTabla rebuilds the grid, its statistics and one role list per column from the result.
 * Preparar turns the controls into options and a column request, then extracts the samples, splits
 * them and writes the files, stopping at the first error. Failures reach the user through
 * Rechazar, whose false travels back as the result of the method.
 */
#include "CDialogoPreparar.h"

#include "plataforma/CIntercambioDatos.h"
#include "plataforma/FormatoC.h"
#include "plataforma/Interfaz.h"
#include "shell/preparacion/EscrituraConjunta.h"
#include "shell/preparacion/EstadisticasColumnas.h"
#include "shell/preparacion/Muestras.h"
#include "shell/preparacion/RepartoFicheros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace redes {

namespace {

// Filas de la tabla antes de las del fichero: el papel y las estadísticas.
enum FilaFija { FilaPapel, FilaMinimo, FilaMaximo, FilaMedia, FilaVacias, FilasFijas };

// List positions double as values of Papel: the selected index is compared with Clase, Objetivo
// and Ignorada, so both must keep the same order.
const char* const kPapeles[] = {"Entrada", "Clase", "Objetivo", "Ignorar"};
// En el orden de TipoEscalado.
const char* const kEscalados[] = {"Ninguno", "[0, 1]", "[-1, 1]", "Tipificado"};

QString NombreSeparador(char separador)
{
    switch (separador) {
    case ',':
        return "coma";
    case ';':
        return "punto y coma";
    case '\t':
        return "tabulador";
    // Whatever is not a comma, semicolon or tab is described as spaces.
    default:
        return "espacios";
    }
}

// Cómo nombrar la columna j ante ExtraerMuestras, que busca primero por
// nombre y después por número: por su nombre si no se repite, si no por
// su número.
std::string ReferenciaColumna(const Tabla& tabla, std::size_t j)
{
    // With the names x, y, x, column 1 is referred to as "y", while columns 0 and 2 become "1" and
    // "3", because "x" would not tell them apart.
    if (std::count(tabla.nombres.begin(), tabla.nombres.end(), tabla.nombres[j]) == 1)
        return tabla.nombres[j];
    // Numbers start at 1 here, while j starts at 0.
    return std::to_string(j + 1);
}

// Una fracción como número ("0.25") o como cociente ("1/3").
bool LeerFraccion(const std::string& texto, double& fraccion)
{
    // For "1/3" the bar is at position 1, so the two halves are "1" and "3" and the result is
    // 0.333... The range is left to the caller: "3/2" yields 1.5 and true, and Preparar refuses
    // it.
    const std::size_t barra = texto.find('/');
    if (barra == std::string::npos)
        return LeerReal(texto, fraccion);
    double numerador = 0;
    double denominador = 0;
    // A zero denominator is refused before dividing, and in this branch a failure leaves fraccion
    // as it was.
    if (!LeerReal(texto.substr(0, barra), numerador) || !LeerReal(texto.substr(barra + 1), denominador) ||
        denominador == 0)
        return false;
    fraccion = numerador / denominador;
    return true;
}

QTableWidgetItem* CeldaFija(const QString& texto)
{
    auto* celda = new QTableWidgetItem(texto);
    // Enabled alone, without the selectable or editable flags: the cell looks normal but can be
    // neither selected nor changed.
    celda->setFlags(Qt::ItemIsEnabled);
    return celda;
}

} // namespace

// No file is read here, so the output names stay empty and the grid has no columns until Cargar
// runs. The controls have the dialog as their ancestor, and Qt deletes them with it.
CDialogoPreparar::CDialogoPreparar(const std::string& nombrePrograma, bool ofrecerRed, QWidget* padre)
    : QDialog(padre), m_nombrePrograma(nombrePrograma), m_ofrecerRed(ofrecerRed)
{
    setWindowTitle("Preparar datos");

    m_fichero = new QLineEdit(this);
    auto* examinar = new QPushButton("&Examinar...", this);
    // Buttons inside a QDialog are auto-default unless told otherwise, and Intro in a text field
    // would press this one.
    examinar->setAutoDefault(false);
    connect(examinar, &QPushButton::clicked, this, [this] { Examinar(); });
    // Un nombre escrito a mano se lee al pulsar Intro o al dejar el campo.
    connect(m_fichero, &QLineEdit::editingFinished, this, [this] {
        // Intro and the later loss of focus both emit editingFinished; comparing with the last
        // path tried avoids reading the same file, or showing the same error, twice.
        if (!m_fichero->text().isEmpty() && m_fichero->text().toStdString() != m_ficheroLeido)
            Cargar();
    });
    auto* filaFichero = new QHBoxLayout;
    filaFichero->addWidget(new QLabel("&Fichero:", this));
    filaFichero->addWidget(m_fichero, 1);
    filaFichero->addWidget(examinar);
    // The cast relies on the label being the first item of the row. The buddy link makes its
    // mnemonic move the focus to the field.
    static_cast<QLabel*>(filaFichero->itemAt(0)->widget())->setBuddy(m_fichero);

    m_formato = new QLabel("Elija una tabla de texto (CSV) o un fichero de datos.", this);
    m_tabla = new QTableWidget(this);
    m_tabla->setMinimumHeight(260);
    m_tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_fraccion = new QLineEdit("1/3", this);
    m_barajar = new QRadioButton("&Barajar con la semilla", this);
    m_barajar->setChecked(true);
    m_semilla = new QLineEdit(QString::number(kSemillaPreparar), this);
    m_enOrden = new QRadioButton("En el &orden del fichero", this);
    // The seed can be edited only while shuffling is chosen. The field starts enabled, which
    // agrees with the option checked above, so no initial signal is needed.
    connect(m_barajar, &QRadioButton::toggled, m_semilla, &QLineEdit::setEnabled);
    auto* filaSemilla = new QHBoxLayout;
    filaSemilla->addWidget(m_barajar);
    filaSemilla->addWidget(m_semilla);
    auto* reparto = new QGroupBox("Reparto", this);
    auto* formaReparto = new QFormLayout(reparto);
    formaReparto->addRow("Fracción para &verificación:", m_fraccion);
    formaReparto->addRow(filaSemilla);
    formaReparto->addRow(m_enOrden);

    m_escalado = new QComboBox(this);
    // Preparar casts the selected index straight to TipoEscalado, so the items must not be sorted
    // or have others inserted among them.
    for (const char* escalado : kEscalados)
        m_escalado->addItem(escalado);
    m_quitarIncompletas = new QCheckBox("&Quitar filas incompletas", this);
    auto* entradas = new QGroupBox("Entradas", this);
    auto* formaEntradas = new QFormLayout(entradas);
    formaEntradas->addRow("E&scalado:", m_escalado);
    formaEntradas->addRow(m_quitarIncompletas);

    m_entrenamiento = new QLineEdit(this);
    m_verificacion = new QLineEdit(this);
    m_ficheroEscalado = new QLineEdit(this);
    auto* salida = new QGroupBox("Ficheros de salida", this);
    auto* formaSalida = new QFormLayout(salida);
    formaSalida->addRow("E&ntrenamiento:", m_entrenamiento);
    formaSalida->addRow("Ve&rificación:", m_verificacion);
    m_ficheroEscalado->setPlaceholderText("(sin fichero de escalado)");
    formaSalida->addRow("Esca&lado:", m_ficheroEscalado);

    auto* opciones = new QHBoxLayout;
    // Fields take the full width of their group whatever the platform style prefers, which leaves
    // room for long paths.
    for (QFormLayout* forma : {formaReparto, formaEntradas, formaSalida})
        forma->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    opciones->addWidget(reparto);
    opciones->addWidget(entradas);
    opciones->addWidget(salida, 2);

    // Sin botón por omisión (una caja de botones pondría uno): Intro en el
    // campo del fichero sólo lo lee, no escribe nada.
    m_preparar = new QPushButton("&Preparar", this);
    auto* cerrar = new QPushButton("Cerrar", this);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* boton : {m_preparar, cerrar}) {
        boton->setAutoDefault(false);
        botones->addWidget(boton);
    }
    // Preparar cierra el diálogo sólo si los ficheros se escribieron.
    connect(m_preparar, &QPushButton::clicked, this, [this] { Preparar(); });
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(filaFichero);
    disposicion->addWidget(m_formato);
    disposicion->addWidget(m_tabla, 1);
    disposicion->addLayout(opciones);
    disposicion->addLayout(botones);
    resize(860, 620);
}

// at() throws std::out_of_range for a column that does not exist, including a negative one, and
// for any column when no table is loaded. The pointer is good only until MostrarTabla next
// rebuilds the lists.
QComboBox* CDialogoPreparar::PapelColumna(int columna) const
{
    return m_papeles.at(static_cast<std::size_t>(columna));
}

// Read from the control itself, so the dialog object must still exist when the caller asks after
// closing it.
std::string CDialogoPreparar::FicheroEntrenamiento() const
{
    return m_entrenamiento->text().toStdString();
}

std::string CDialogoPreparar::FicheroVerificacion() const
{
    return m_verificacion->text().toStdString();
}

// The constant false lets a caller show the message and leave in a single return statement.
bool CDialogoPreparar::Rechazar(const std::string& mensaje)
{
    MostrarMensaje(mensaje);
    return false;
}

void CDialogoPreparar::Examinar()
{
    const PeticionFichero peticion{false,
                                   "",
                                   {{"Tablas de datos (*.csv;*.txt;*.dat)", "*.csv;*.txt;*.dat"},
                                    {"Todos los ficheros (*.*)", "*.*"}},
                                   "Preparar datos"};
    std::string ruta;
    // Cancelling leaves the field, the table and the chosen roles untouched.
    if (!InterfazActual().PedirFichero(peticion, ruta))
        return;
    m_fichero->setText(QString::fromStdString(ruta));
    // setText does not emit editingFinished, so the reading has to be started by hand.
    Cargar();
}

// A successful reading replaces the roles and the three output names, even those typed by hand. A
// failed one empties the grid but leaves the output names alone.
bool CDialogoPreparar::Cargar()
{
    const std::string fichero = m_fichero->text().toStdString();
    // Recorded before reading, even if the reading fails: the error box takes the focus from the
    // field, and editingFinished would otherwise call Cargar again for the same path.
    m_ficheroLeido = fichero;
    ResultadoTabla leida = LeerTabla(fichero);
    if (!leida.error.empty()) {
        // Dropping the previous table keeps it from being prepared under the new name, and makes
        // Preparar try the reading again.
        m_leida.reset();
        MostrarTabla();
        return Rechazar(leida.error);
    }
    m_leida = std::move(leida);
    MostrarTabla();

    // Los ficheros de salida, junto a la tabla y con su nombre.
    const QFileInfo entrada(QString::fromStdString(fichero));
    // Only the last extension is removed: "datos.2.csv" gives "datos.2-entrenamiento.txt" in the
    // same folder.
    const QString base = entrada.dir().filePath(entrada.completeBaseName());
    m_entrenamiento->setText(base + "-entrenamiento.txt");
    m_verificacion->setText(base + "-verificacion.txt");
    m_ficheroEscalado->setText(base + "-escalado.txt");
    return true;
}

void CDialogoPreparar::MostrarTabla()
{
    m_tabla->clear();
    // These are plain pointers to lists that belong to the grid, and their position is the column
    // number; leftovers would shift the columns added below.
    m_papeles.clear();
    if (!m_leida) {
        m_tabla->setRowCount(0);
        m_tabla->setColumnCount(0);
        m_formato->setText("No hay ninguna tabla leída.");
        return;
    }
    const Tabla& tabla = m_leida->tabla;
    const std::size_t columnas = tabla.nombres.size();
    // The cap keeps the subtraction in the label and the iterator arithmetic on papeles from
    // passing the beginning when there are fewer columns than declared outputs.
    const std::size_t salidasDeseadas = std::min(m_leida->salidasDeseadas, columnas);
    QString formato;
    if (salidasDeseadas != 0)
        formato = QString("Fichero de datos: %1 entradas y %2 salidas deseadas").arg(columnas - salidasDeseadas)
                      .arg(salidasDeseadas);
    else
        formato = QString("Separador: %1. Cabecera: %2. Marca decimal: %3")
                      .arg(NombreSeparador(tabla.formato.separador), tabla.formato.conCabecera ? "sí" : "no",
                           tabla.formato.comaDecimal ? "coma" : "punto");
    m_formato->setText(formato + QString(". %1 filas y %2 columnas.").arg(tabla.filas.size()).arg(columnas));

    // Only the sample is cut to kFilasMuestra rows; the statistics below are computed from the
    // whole table. With 150 rows the grid gets 5 + 20 = 25, and with 3 it gets 8.
    const int muestra = static_cast<int>(std::min<std::size_t>(tabla.filas.size(), kFilasMuestra));
    m_tabla->setColumnCount(static_cast<int>(columnas));
    m_tabla->setRowCount(FilasFijas + muestra);
    QStringList cabecera;
    for (const std::string& nombre : tabla.nombres)
        cabecera << QString::fromStdString(nombre);
    m_tabla->setHorizontalHeaderLabels(cabecera);
    // The first five labels follow the order of FilaFija, and the sample rows come after them.
    QStringList rotulos{"Papel", "Mínimo", "Máximo", "Media", "Vacías"};
    for (int i = 0; i < muestra; ++i)
        rotulos << QString("Línea %1").arg(tabla.lineas[static_cast<std::size_t>(i)]);
    m_tabla->setVerticalHeaderLabels(rotulos);

    // Papeles por omisión: las salidas deseadas de un fichero de datos son
    // objetivos; en una tabla, la última columna con textos es la clase.
    const std::vector<EstadisticasColumna> estadisticas = CalcularEstadisticas(tabla);
    std::vector<Papel> papeles(columnas, Entrada);
    if (salidasDeseadas != 0) {
        // With 6 columns and 2 desired outputs, columns 4 and 5 become Objetivo and the first four
        // stay as Entrada.
        std::fill(papeles.end() - static_cast<std::ptrdiff_t>(salidasDeseadas), papeles.end(), Objetivo);
    } else {
        // The index is tested before it is decremented, so the unsigned counter ends cleanly at
        // column 0. With text counts 0, 3, 0, 1 the class is column 3 and column 1 stays an input;
        // without any text there is no class.
        for (std::size_t j = columnas; j-- > 0;)
            if (estadisticas[j].textos != 0) {
                papeles[j] = Clase;
                break;
            }
    }
    QFont negrita = m_tabla->font();
    negrita.setBold(true);
    for (std::size_t j = 0; j < columnas; ++j) {
        const int c = static_cast<int>(j);
        auto* papel = new QComboBox(m_tabla);
        for (const char* texto : kPapeles)
            papel->addItem(texto);
        // Set before connecting the signal: CambiarPapel would look up this column in m_papeles,
        // where it is not yet stored.
        papel->setCurrentIndex(papeles[j]);
        connect(papel, &QComboBox::currentIndexChanged, this, [this, c] { CambiarPapel(c); });
        m_tabla->setCellWidget(FilaPapel, c, papel);
        m_papeles.push_back(papel);

        const EstadisticasColumna& e = estadisticas[j];
        // A column without numbers has no minimum, maximum or mean to show, so those cells stay
        // blank. "%g" keeps six significant digits, as in 0.333333.
        const auto numero = [&e](double valor) {
            return e.numeros == 0 ? QString() : QString::fromStdString(FormatoC("%g", valor));
        };
        const QString fijas[] = {numero(e.minimo), numero(e.maximo), numero(e.media), QString::number(e.vacias)};
        for (int f = FilaMinimo; f < FilasFijas; ++f) {
            QTableWidgetItem* celda = CeldaFija(fijas[f - FilaMinimo]);
            celda->setFont(negrita);
            m_tabla->setItem(f, c, celda);
        }
        for (int i = 0; i < muestra; ++i) {
            const FilasTabla::Fila fila = tabla.filas[static_cast<std::size_t>(i)];
            // A row shorter than the header shows blanks in its missing columns instead of being
            // read past its end.
            const std::string_view celda = j < fila.size() ? fila[j] : std::string_view();
            // The length is passed explicitly because a string_view need not end in a null
            // character.
            m_tabla->setItem(FilasFijas + i, c,
                             CeldaFija(QString::fromUtf8(celda.data(), static_cast<qsizetype>(celda.size()))));
        }
    }
    m_tabla->resizeColumnsToContents();
}

void CDialogoPreparar::CambiarPapel(int columna)
{
    // Una sola columna de clase: la anterior vuelve a ser entrada.
    if (m_papeles[static_cast<std::size_t>(columna)]->currentIndex() != Clase)
        return;
    // Choosing Clase in column 1 while column 4 has it returns column 4 to Entrada. That change
    // calls this method again for column 4, which leaves at the check above, so the recursion
    // stops there.
    for (std::size_t j = 0; j < m_papeles.size(); ++j)
        if (static_cast<int>(j) != columna && m_papeles[j]->currentIndex() == Clase)
            m_papeles[j]->setCurrentIndex(Entrada);
}

// Every check and computation comes before the writing, the last step that can fail. The dialog
// stays open after a refusal, so the user can correct the value and try again.
bool CDialogoPreparar::Preparar()
{
    // The field may have changed since the last reading, or that reading may have failed. Cargar
    // also restores the default roles and output names, and the rest of the method uses those.
    if (m_fichero->text().toStdString() != m_ficheroLeido || !m_leida) {
        if (m_fichero->text().isEmpty())
            return Rechazar("Elija el fichero con la tabla de datos.");
        if (!Cargar())
            return false;
    }
    OpcionesReparto opciones;
    // Both ends are excluded: "1/3" passes, while "0" and "1/1" do not. Written as a negated
    // range, the test also refuses a NaN, for which both comparisons are false.
    if (!LeerFraccion(m_fraccion->text().toStdString(), opciones.fraccion) ||
        !(opciones.fraccion > 0.0 && opciones.fraccion < 1.0))
        return Rechazar("La fracción para verificación debe ser un número mayor que 0 y menor que 1 "
                        "(por ejemplo 0.25 o 1/3).");
    if (m_barajar->isChecked()) {
        std::uint32_t semilla = 0;
        if (!LeerEnteroSinSigno(m_semilla->text().toStdString(), semilla))
            return Rechazar("La semilla debe ser un número entero entre 0 y 4294967295.");
        opciones.semilla = semilla;
    } else {
        // An empty seed is what stands for file order, so it is cleared explicitly whatever value
        // the options start with.
        opciones.semilla.reset();
    }
    opciones.escalado = static_cast<TipoEscalado>(m_escalado->currentIndex());
    opciones.entrenamiento = m_entrenamiento->text().toStdString();
    opciones.verificacion = m_verificacion->text().toStdString();
    opciones.ficheroEscalado = m_ficheroEscalado->text().toStdString();
    if (opciones.entrenamiento.empty() || opciones.verificacion.empty())
        return Rechazar("Escriba los nombres de los ficheros de entrenamiento y de verificación.");
    std::vector<std::string> salidas{opciones.entrenamiento, opciones.verificacion};
    // The scaling file is optional: a blank field takes no part in the name checks.
    if (!opciones.ficheroEscalado.empty())
        salidas.push_back(opciones.ficheroEscalado);
    if (const std::string* repetido = SalidaRepetida(salidas))
        return Rechazar("Dos ficheros de salida tienen el mismo nombre: \"" + *repetido + "\".");
    // Keeps the table just read from being overwritten by one of its own results.
    if (const std::string* pisada = SalidaSobreEntrada(salidas, {m_ficheroLeido}))
        return Rechazar(MensajeSalidaSobreEntrada(*pisada));

    // Los papeles elegidos van todos explícitos: las salidas deseadas de un
    // fichero de datos ya salen como objetivos en las listas.
    const Tabla& tabla = m_leida->tabla;
    PeticionColumnas peticion;
    // Inputs are not listed in the request. With the uniquely named columns a, b, c set to
    // Entrada, Clase and Ignorar, clase is "b" and ignoradas holds "c".
    for (std::size_t j = 0; j < m_papeles.size(); ++j) {
        const std::string columna = ReferenciaColumna(tabla, j);
        switch (m_papeles[j]->currentIndex()) {
        case Clase:
            // A plain assignment is enough because CambiarPapel leaves at most one column with
            // this role.
            peticion.clase = columna;
            break;
        case Objetivo:
            peticion.objetivos.push_back(columna);
            break;
        case Ignorada:
            peticion.ignoradas.push_back(columna);
            break;
        default:
            break;
        }
    }
    peticion.quitarIncompletas = m_quitarIncompletas->isChecked();
    Muestras muestras;
    // The 0 goes in place of m_leida->salidasDeseadas, so a data file's outputs count only where
    // their lists still say Objetivo.
    if (std::string error = ExtraerMuestras(m_ficheroLeido, tabla, 0, peticion, muestras); !error.empty())
        return Rechazar(error);
    FicherosRepartidos repartidos;
    if (std::string error = RepartirFicheros(muestras, opciones, repartidos); !error.empty())
        return Rechazar(error);
    // All the contents are handed over in one call, so that a failure in one file does not leave
    // the others half done.
    if (std::string error = EscribirTodosONinguno(repartidos.ficheros); !error.empty())
        return Rechazar(error);

    std::string resumen = "Se han escrito los ficheros:\n";
    for (const auto& [ruta, bytes] : repartidos.ficheros)
        resumen += "    " + ruta + "\n";
    resumen += "\n" + ResumenReparto(repartidos, opciones);
    if (muestras.quitadas != 0)
        resumen += FormatoC("Filas incompletas quitadas: %zu\n", muestras.quitadas);
    // El diálogo se cierra antes de la respuesta: la caja queda sobre la
    // ventana que lo abrió, sin otra ventana modal debajo.
    accept();
    // accept() has already emitted its signals, so m_crearRed is not settled for a slot connected
    // to them; read it once exec() or Preparar has returned.
    if (m_ofrecerRed) {
        QMessageBox pregunta(QMessageBox::Question, QString::fromStdString(m_nombrePrograma),
                             QString::fromStdString(resumen + "\n¿Desea crear una red nueva con estos ficheros?"),
                             QMessageBox::Yes | QMessageBox::No, parentWidget());
        // Paths go into the text, and plain format stops Qt from taking any characters in them for
        // markup.
        pregunta.setTextFormat(Qt::PlainText);
        pregunta.button(QMessageBox::Yes)->setText("Sí");
        pregunta.button(QMessageBox::No)->setText("No");
        pregunta.setDefaultButton(QMessageBox::Yes);
        // Closing the box with Escape counts as No, the only button with that role.
        m_crearRed = pregunta.exec() == QMessageBox::Yes;
    } else {
        QMessageBox aviso(QMessageBox::Information, QString::fromStdString(m_nombrePrograma),
                          QString::fromStdString(resumen), QMessageBox::Ok, parentWidget());
        aviso.setTextFormat(Qt::PlainText);
        aviso.button(QMessageBox::Ok)->setText("OK");
        aviso.exec();
    }
    // True means the files were written, whatever the user answered about the new network.
    return true;
}

} // namespace redes
