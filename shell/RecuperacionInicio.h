#pragma once
// Al arrancar un programa de ventanas: si quedaron copias de recuperación de
// una instancia que no acabó bien, un diálogo lista las más nuevas (las que
// caben en una pantalla) y el usuario elige, para cada una, recuperarla o
// descartarla. Las demás, y todas con Cancelar, se quedan para el próximo
// arranque. La forma del diálogo es de la interfaz; aquí quedan sus campos y
// la lógica.

#include "CDocumentoEntrenable.h"
#include "CopiasRecuperacion.h"

#include "plataforma/CDialogo.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace redes {

constexpr int IDD_RECUPERACION = 241;
constexpr int IDC_RECUPERACION_EXPLICACION = 1210;
// Cada copia ocupa tres identificadores desde aquí: su texto, Recuperar y Descartar.
constexpr int IDC_PRIMERA_COPIA = 1300;

// Las que ofrece un arranque: una pantalla.
constexpr std::size_t kCopiasOfrecidas = 10;

class CRecuperacionDlg : public CDialogo {
public:
    enum Eleccion { kRecuperar = 0, kDescartar = 1, kConservar = -1 };

    // Las copias que se ofrecen y cuántas más quedan para otro arranque.
    CRecuperacionDlg(const std::vector<CopiaRecuperable>& copias, std::size_t restantes);

    static int IdTexto(std::size_t copia) { return IDC_PRIMERA_COPIA + 3 * static_cast<int>(copia); }
    static int IdRecuperar(std::size_t copia) { return IdTexto(copia) + 1; }
    static int IdDescartar(std::size_t copia) { return IdTexto(copia) + 2; }

    std::size_t Copias() const { return m_textos.size(); }
    int OnComando(int id) override;

    std::vector<std::string> m_textos;
    // Una por copia; todas empiezan en Recuperar.
    std::vector<int> m_elecciones;
    std::size_t m_restantes;

protected:
    void DoDataExchange(CIntercambioDatos& dx) override;
};

// "iris.vetra — época 37 — 16/12/2026 10:05:36", con la hora local.
std::string TextoCopia(const CopiaRecuperable& copia);

// Con las que encontró copias.Recuperables() (la búsqueda puede correr en
// otro hilo): muestra el diálogo si hay alguna, descarta las que el usuario
// descarta y devuelve los documentos recuperados (modificados, con la ruta y
// el título del original), en el orden de la lista.
std::vector<std::unique_ptr<CDocumentoEntrenable>>
OfrecerRecuperables(CCopiasRecuperacion& copias, std::vector<CopiaRecuperable> recuperables,
                    const std::function<std::unique_ptr<CDocumentoEntrenable>()>& crearDocumento);

} // namespace redes
