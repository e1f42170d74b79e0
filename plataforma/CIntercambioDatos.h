#pragma once
// Intercambio de datos entre los controles de un diálogo y sus miembros, con
// las comprobaciones de rango y los mensajes de la plataforma.

#include "Rango.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

namespace redes {

// Estado de un control tal como el usuario lo ve.
struct EstadoControl {
    std::string texto;
    int marca = 0; // casillas y botones de opción
    bool visible = true;
    bool habilitado = true;
};

class CControles {
public:
    EstadoControl& operator[](int id) { return m_controles[id]; }
    const std::map<int, EstadoControl>& Todos() const { return m_controles; }

private:
    std::map<int, EstadoControl> m_controles;
};

// Un campo no pasó su comprobación; el diálogo sigue abierto en ese campo.
struct CFalloIntercambio {
    int idControl;
};

class CIntercambioDatos {
public:
    CIntercambioDatos(CControles& controles, bool guardarYValidar)
        : m_controles(controles), m_bSaveAndValidate(guardarYValidar) {}

    // Campo al que irá el foco si la comprobación siguiente falla.
    void PrepararControl(int id) { m_idUltimoControl = id; }
    [[noreturn]] void Fail() const { throw CFalloIntercambio{m_idUltimoControl}; }

    CControles& m_controles;
    const bool m_bSaveAndValidate;

private:
    int m_idUltimoControl = 0;
};

void DDX_Text(CIntercambioDatos& dx, int id, std::string& valor);
// Entero sin signo: "Introduzca un número entero positivo." si no se puede leer.
void DDX_Text(CIntercambioDatos& dx, int id, std::uint32_t& valor);
// Real: "Introduzca un número." si no se puede leer; se muestra con 15 cifras.
void DDX_Text(CIntercambioDatos& dx, int id, double& valor);
void DDX_Check(CIntercambioDatos& dx, int id, bool& valor);
// Grupo de opciones: índice de la marcada en ids, o -1 si ninguna.
void DDX_Radio(CIntercambioDatos& dx, std::initializer_list<int> ids, int& valor);

// Comprobaciones de rango, sólo al guardar; siguen a su DDX_Text.
void DDV_MinMaxUInt(CIntercambioDatos& dx, std::uint32_t valor, std::uint32_t minimo, std::uint32_t maximo);
void DDV_MinMaxDouble(CIntercambioDatos& dx, double valor, double minimo, double maximo);
inline void DDV_MinMaxUInt(CIntercambioDatos& dx, std::uint32_t valor, Rango<std::uint32_t> rango)
{
    DDV_MinMaxUInt(dx, valor, rango.minimo, rango.maximo);
}
inline void DDV_MinMaxDouble(CIntercambioDatos& dx, double valor, Rango<double> rango)
{
    DDV_MinMaxDouble(dx, valor, rango.minimo, rango.maximo);
}

// Lectura y escritura de los campos numéricos, como las hace el intercambio.
bool LeerEnteroSinSigno(const std::string& texto, std::uint32_t& valor);
bool LeerReal(const std::string& texto, double& valor);
std::string TextoReal(double valor);

} // namespace redes
