#pragma once
// Archivo > Preparar datos...: elige una tabla (CSV o fichero de datos),
// enseña cómo está escrita, sus primeras filas y lo que se sabe de cada
// columna, deja dar un papel a cada columna y escribe los ficheros de
// entrenamiento, verificación y escalado con el mismo núcleo que la orden
// preparar del modo por lotes, todos o ninguno.

#include "shell/preparacion/LecturaTabla.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace redes {

class CDialogoPreparar : public QDialog {
public:
    // Papeles en el orden de sus listas desplegables.
    enum Papel { Entrada, Clase, Objetivo, Ignorada };
    // Filas de la tabla que se enseñan.
    static constexpr int kFilasMuestra = 20;

    // nombrePrograma titula las preguntas; con ofrecerRed, al acabar se
    // pregunta si crear una red con los ficheros escritos.
    CDialogoPreparar(const std::string& nombrePrograma, bool ofrecerRed, QWidget* padre);

    // Lee la tabla del campo de fichero y pone los papeles y los nombres de
    // salida por omisión; false (tras el mensaje) si no se pudo leer.
    bool Cargar();
    // Escribe los ficheros; false (tras el mensaje, sin escribir nada) si
    // algo no vale. Si fue bien, el diálogo se cierra aceptado.
    bool Preparar();

    // Tras aceptarse: si el usuario quiere una red nueva con estos ficheros.
    bool CrearRed() const { return m_crearRed; }
    std::string FicheroEntrenamiento() const;
    std::string FicheroVerificacion() const;

    // Los controles, para las pruebas.
    QLineEdit* CampoFichero() const { return m_fichero; }
    QLabel* RotuloFormato() const { return m_formato; }
    QTableWidget* TablaColumnas() const { return m_tabla; }
    QComboBox* PapelColumna(int columna) const;
    QLineEdit* CampoFraccion() const { return m_fraccion; }
    QRadioButton* OpcionBarajar() const { return m_barajar; }
    QRadioButton* OpcionEnOrden() const { return m_enOrden; }
    QLineEdit* CampoSemilla() const { return m_semilla; }
    QComboBox* ListaEscalado() const { return m_escalado; }
    QCheckBox* CasillaQuitarIncompletas() const { return m_quitarIncompletas; }
    QLineEdit* CampoEntrenamiento() const { return m_entrenamiento; }
    QLineEdit* CampoVerificacion() const { return m_verificacion; }
    QLineEdit* CampoEscalado() const { return m_ficheroEscalado; }
    QPushButton* BotonPreparar() const { return m_preparar; }

private:
    void Examinar();
    void MostrarTabla();
    void CambiarPapel(int columna);
    // El mensaje con el título del programa; devuelve false para los rechazos.
    bool Rechazar(const std::string& mensaje);

    std::string m_nombrePrograma;
    bool m_ofrecerRed;
    bool m_crearRed = false;
    // La tabla leída y el fichero del que se leyó.
    std::optional<ResultadoTabla> m_leida;
    std::string m_ficheroLeido;

    QLineEdit* m_fichero = nullptr;
    QLabel* m_formato = nullptr;
    QTableWidget* m_tabla = nullptr;
    std::vector<QComboBox*> m_papeles;
    QLineEdit* m_fraccion = nullptr;
    QRadioButton* m_barajar = nullptr;
    QRadioButton* m_enOrden = nullptr;
    QLineEdit* m_semilla = nullptr;
    QComboBox* m_escalado = nullptr;
    QCheckBox* m_quitarIncompletas = nullptr;
    QLineEdit* m_entrenamiento = nullptr;
    QLineEdit* m_verificacion = nullptr;
    QLineEdit* m_ficheroEscalado = nullptr;
    QPushButton* m_preparar = nullptr;
};

} // namespace redes
