#pragma once
// Cuenta las reservas con new de todos los hilos mientras vive un
// CContarReservas; el ejecutable que enlaza ContadorReservas.cpp sustituye
// el operator new global (fuera de esos tramos sólo pasa a malloc).

#include <cstdint>

namespace redes {

class CContarReservas {
public:
    CContarReservas();
    ~CContarReservas();
    CContarReservas(const CContarReservas&) = delete;
    CContarReservas& operator=(const CContarReservas&) = delete;

    // Reservas desde que se creó.
    std::uint64_t Contadas() const;
};

} // namespace redes
