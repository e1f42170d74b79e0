/*
 * Builds the filter lists and file requests for the open and save dialogs, and handles the browse
 * button. The request builders combine a filter list with a mode flag, a default extension and a
 * title; OnExaminar then shows the request and stores the chosen path.
 */
#include "FiltrosFicheros.h"

#include <algorithm>

namespace redes {

ListaFiltros FiltroDatos()
{
    return {{"Ficheros ASCII (*.txt;*.dat)", "*.txt;*.dat"},
            {"Ficheros Binarios (*.ie3;*.bin)", "*.ie3;*.bin"},
            {"Todos los ficheros (*.*)", "*.*"}};
}

ListaFiltros FiltroDatosMayuscula()
{
    ListaFiltros filtros = FiltroDatos();
    // Relies on the all-files entry being last in FiltroDatos.
    filtros.back().descripcion = "Todos los Ficheros (*.*)";
    return filtros;
}

ListaFiltros FiltroTexto()
{
    return {{"Ficheros ASCII (*.txt)", "*.txt"}, {"Todos los ficheros (*.*)", "*.*"}};
}

ListaFiltros FiltroDocumentos(const std::string& extension)
{
    std::string mayusculas = extension;
    // Only ASCII a to z change ('n', 110, becomes 'N', 78); other bytes pass through untouched.
    std::transform(mayusculas.begin(), mayusculas.end(), mayusculas.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); });
    return {{"Ficheros " + mayusculas + " (*." + extension + ")", "*." + extension},
            {"Todos los ficheros (*.*)", "*.*"}};
}

PeticionFichero AbrirDatos(const std::string& titulo)
{
    return {false, "", FiltroDatos(), titulo};
}

PeticionFichero GuardarTxt(ListaFiltros filtros, const std::string& titulo)
{
    return {true, "txt", std::move(filtros), titulo};
}

PeticionFichero GuardarDocumento(const std::string& extension)
{
    return {true, extension, FiltroDocumentos(extension), "Guardar Documento"};
}

bool OnExaminar(const PeticionFichero& peticion, std::string& miembro)
{
    // The dialog fills a local, so cancelling leaves miembro as it was.
    std::string ruta;
    if (!InterfazActual().PedirFichero(peticion, ruta))
        return false;
    miembro = ruta;
    return true;
}

bool OnExaminar(CDialogo& dialogo, const PeticionFichero& peticion, std::string& miembro, int idCaja)
{
    if (!OnExaminar(peticion, miembro))
        return false;
    // Reached only after acceptance, which keeps field and box in step.
    dialogo.m_controles[idCaja].texto = miembro;
    return true;
}

} // namespace redes
