#include "InterfazQt.h"

#include "plataforma/BucleMensajes.h"
#include "plataforma/Mensajes.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace redes {

namespace {

// Ejecuta la función en el hilo de interfaz y espera su resultado.
template <typename Funcion> auto EnHiloInterfaz(Funcion funcion)
{
    decltype(funcion()) resultado{};
    BucleMensajes::Instancia().Enviar([&] { resultado = funcion(); });
    return resultado;
}

} // namespace

QString FiltroQt(const FiltroFichero& filtro)
{
    QStringList patrones = QString::fromStdString(filtro.patron).split(';', Qt::SkipEmptyParts);
    for (QString& patron : patrones)
        if (patron == "*.*")
            patron = "*";
    // Qt toma los patrones del último paréntesis y, con HideNameFilterDetails,
    // sólo muestra lo que hay delante: la descripción de la tabla.
    return QString::fromStdString(filtro.descripcion) + " (" + patrones.join(' ') + ")";
}

QWidget* VentanaPropietaria()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* activa = QApplication::activeWindow())
        return activa;
    for (QWidget* ventana : QApplication::topLevelWidgets())
        if (ventana->isVisible() && ventana->inherits("QMainWindow"))
            return ventana;
    return nullptr;
}

InterfazQt::InterfazQt(std::string programa) : m_programa(std::move(programa)) {}

void InterfazQt::MostrarMensaje(const std::string& texto)
{
    EnHiloInterfaz([&] {
        QMessageBox caja(QMessageBox::Warning, QString::fromStdString(m_programa), QString::fromStdString(texto),
                         QMessageBox::Ok, VentanaPropietaria());
        caja.setTextFormat(Qt::PlainText);
        // "OK", como en los diálogos de los programas, aunque Qt esté en español.
        caja.button(QMessageBox::Ok)->setText("OK");
        return caja.exec();
    });
}

bool InterfazQt::PedirFichero(const PeticionFichero& peticion, std::string& ruta)
{
    return EnHiloInterfaz([&] {
        QFileDialog dialogo(VentanaPropietaria(), QString::fromStdString(peticion.titulo));
        // El diálogo propio de Qt: igual en todos los escritorios y sin
        // opciones que no pedimos.
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        dialogo.setOption(QFileDialog::HideNameFilterDetails);
        dialogo.setAcceptMode(peticion.bGuardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // También al abrir se acepta un nombre escrito que no exista: lo
        // comprueba quien lo pide, con su propio mensaje.
        dialogo.setFileMode(QFileDialog::AnyFile);
        if (!m_ultimaCarpeta.isEmpty())
            dialogo.setDirectory(m_ultimaCarpeta);
        if (!peticion.extensionDefecto.empty())
            dialogo.setDefaultSuffix(QString::fromStdString(peticion.extensionDefecto));
        QStringList filtros;
        for (const FiltroFichero& filtro : peticion.filtros)
            filtros << FiltroQt(filtro);
        dialogo.setNameFilters(filtros);
        if (!filtros.isEmpty())
            dialogo.selectNameFilter(filtros.front());
        if (peticion.extensionSegunFiltro) {
            // La señal trae el filtro como se ve, sin los patrones que oculta
            // el diálogo: vale cualquiera de las dos formas.
            QObject::connect(&dialogo, &QFileDialog::filterSelected, &dialogo, [&dialogo, &peticion](const QString& elegido) {
                for (const FiltroFichero& filtro : peticion.filtros) {
                    const QString patron = QString::fromStdString(filtro.patron).section(';', 0, 0);
                    const bool este = elegido == FiltroQt(filtro) || elegido == QString::fromStdString(filtro.descripcion);
                    if (este && patron.startsWith("*.") && patron != "*.*")
                        dialogo.setDefaultSuffix(patron.mid(2));
                }
            });
        }
        if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
            return false;
        const QString elegido = dialogo.selectedFiles().front();
        m_ultimaCarpeta = QFileInfo(elegido).absolutePath();
        ruta = elegido.toStdString();
        return true;
    });
}

int InterfazQt::MostrarDialogo(CDialogo& dialogo)
{
    return EnHiloInterfaz([&] {
        const auto it = m_formas.find(dialogo.IdPlantilla());
        if (it == m_formas.end()) {
            // Error de programación: un diálogo sin forma registrada.
            qFatal("Diálogo %d sin forma", dialogo.IdPlantilla());
        }
        const std::unique_ptr<CFormaDialogo> forma = it->second(dialogo, VentanaPropietaria());
        return forma->Ejecutar();
    });
}

void InterfazQt::RegistrarForma(int idPlantilla, FabricaForma fabrica)
{
    m_formas[idPlantilla] = std::move(fabrica);
}

} // namespace redes
