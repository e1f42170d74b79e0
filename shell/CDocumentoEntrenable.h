#pragma once
// Control de las ejecuciones de entrenamiento, común a los tres programas:
// Entrenar arranca un hilo de trabajo sobre el documento, Detener le pide que
// acabe tras su época y espera, y el trabajador informa a la primera vista
// sólo con mensajes en su cola. Cada programa pone el cuerpo del trabajador
// (HiloEntrenamiento) y sus reglas.
//
// El documento no es un canal entre hilos: durante una ejecución sólo el
// trabajador toca su contenido, y lo que los demás ven de ella es lo que
// publica (PublicacionEjecucion.h). El hilo es de un CControlEjecucion que
// cada documento declara como su último miembro (ControlEjecucion.h).

#include "ControlEjecucion.h"
#include "DestinoCopias.h"
#include "HistorialGraficas.h"
#include "PublicacionEjecucion.h"
#include "ReglasControl.h"

#include "plataforma/CDocumento.h"
#include "plataforma/CerrojoEntrenamiento.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace redes {

class CArchivo;

class CDocumentoEntrenable : public CDocumento {
public:
    explicit CDocumentoEntrenable(const ReglasControl& reglas);
    // Su copia, si la hay, ya no hace falta.
    ~CDocumentoEntrenable() override;

    // Entrenar: arranca el trabajador si no hay ejecución ni está finalizado
    // y ajusta los botones de la primera vista.
    virtual void OnEntrenar();
    // Detener: pide el final, espera al trabajador atendiendo lo que éste
    // envíe (y con las ventanas pintadas), lo suelta y ajusta los botones.
    void OnDetener();
    bool OnUpdateEntrenar() const;
    bool OnUpdateDetener() const;

    // Lo último publicado, desde cualquier hilo.
    InstantaneaEjecucion Instantanea() const { return m_publicacion.Leer(); }
    CifrasEjecucion Cifras() const { return m_publicacion.Cifras(); }
    // Entradas del historial que ya no cambian.
    std::uint32_t LongitudHistorial() const { return m_publicacion.LongitudHistorial(); }
    // Texto de estado ("ESTADO:"), publicado en cuanto cambia.
    std::string Estado() const { return m_publicacion.Estado(); }
    void FijarEstado(const std::string& estado);
    bool Entrenando() const { return Ejecucion().Entrenando(); }
    bool HayHilo() const { return Ejecucion().HayHilo(); }
    // El trabajador sigue corriendo (no ha vuelto de su procedimiento).
    bool TrabajadorActivo() const { return Ejecucion().TrabajadorActivo(); }
    // Parada programada: el trabajador la ve en su sondeo en cuanto el
    // contador de épocas llega a la dada, como si el usuario hubiera pulsado
    // Detener durante esa época (el modo por lotes la usa para parar y
    // reanudar de forma determinista). 0 la anula.
    void PedirParadaEnEpoca(std::uint32_t epoca) { Ejecucion().PedirParadaEnEpoca(epoca); }

    // Estado de la ejecución según cada programa.
    virtual bool Finalizado() const { return m_publicacion.Finalizado(); }
    virtual std::uint32_t EpocaActual() const { return m_publicacion.Epoca(); }
    virtual std::uint32_t LimiteEpocas() const = 0;
    // Los ficheros de datos que nombra el documento y que lee su entrenamiento;
    // vacío el que no tiene.
    virtual const std::string& FicheroEntrenamiento() const = 0;
    virtual const std::string& FicheroVerificacion() const = 0;

    // Lo que lee una gráfica del historial: la longitud publicada, las curvas,
    // el límite y el estado de la ejecución. Sólo en el hilo de interfaz, que
    // es el único que cambia los historiales de sitio.
    HistorialGraficas HistorialParaGraficas() const;
    // Las curvas que tiene el programa y su línea de referencia.
    virtual CurvasGraficas CurvasParaGraficas() const = 0;

    const ReglasControl& Reglas() const { return m_reglas; }

    // Copias de las ejecuciones (recuperación o autoguardado); nulo, ninguna.
    // Sólo sin ejecución; el destino tiene que durar más que el documento.
    void FijarDestinoCopias(CDestinoCopias* destino) { m_destinoCopias = destino; }
    CDestinoCopias* DestinoCopias() const { return m_destinoCopias; }
    // Guardado con éxito: la copia sobra.
    bool OnSaveDocument(const std::string& ruta) override;

    // Modo por lotes: antes de leer el documento, lo reserva para toda la
    // orden con el fichero donde la orden lo guardará; false tras el mensaje
    // si otro proceso lo está entrenando. Se suelta al destruirse.
    bool ReservarParaLaOrden(const std::string& ruta);
    // La última ejecución no pudo escribir entero su historial (H*.txt); su
    // mensaje ya salió.
    bool HistorialIncompleto() const { return m_historialIncompleto.load(std::memory_order_acquire); }

protected:
    // Cuerpo del trabajador a partir de la preparación de la ejecución; el
    // marco ya reinició el evento de fin, descartó un documento finalizado y
    // marcó el documento como modificado, y señala el evento de fin al volver.
    virtual void HiloEntrenamiento() = 0;

    // Cambia la instantánea publicada (ver CPublicacionEjecucion::Publicar).
    template <typename Cambio>
    void Publicar(Cambio&& cambio)
    {
        m_publicacion.Publicar(static_cast<Cambio&&>(cambio));
    }

    // Ayudas para el trabajador.
    bool PararSolicitado() { return Ejecucion().PararSolicitado(); }
    void Postar(unsigned mensaje) { Ejecucion().Postar(mensaje); }
    void HabilitarBotonVista(int id, bool habilitar);
    // "Entrenando..." y un refresco, antes de la primera época.
    void EmpezarEpocas();
    // Final común (nodra, pelca): sin ejecución; por su condición, el texto
    // final, Detener deshabilitado y WM_TRAINING_FINISHED; si no,
    // "Entrenamiento Detenido". Después un refresco.
    void TerminarEjecucion(bool porCondicion, const std::string& textoFinal);
    void MarcarSinEjecucion() { Ejecucion().MarcarSinEjecucion(); }
    // En el trabajador, cuando la red deja de ser finita y la ejecución acaba
    // por su cuenta: el mensaje, y los botones de la vista como tras Detener
    // (nadie lo pulsó), con Entrenar para seguir desde la última época buena.
    void AvisarDivergencia(const std::string& mensaje);

    // En el trabajador, tras publicar una época completa: si pasó el
    // intervalo del destino desde la última copia, hace otra.
    void CopiarSiToca()
    {
        if (m_destinoCopias != nullptr && std::chrono::steady_clock::now() - m_ultimaCopia >= m_intervaloCopias)
            Copiar(false);
    }
    // Al terminar la ejecución, con su estado final: copia siempre.
    void CopiarAlAcabar();
    // El documento tal como lo escribiría Guardar si la ejecución se
    // detuviera ahora, sin detenerla (Serialize la detiene): lo llama el
    // trabajador, dueño del contenido, en la frontera de una época.
    virtual void GuardarComoDetenido(CArchivo& ar) = 0;

    // Sin ejecución: reserva el fichero del documento (si lo tiene) para la
    // que va a arrancar, salvo que la orden ya lo reservara; false tras el
    // mensaje si otro proceso lo está entrenando. El trabajador la suelta al
    // volver; si no llega a arrancar, SoltarReservaDeEjecucion.
    bool ReservarParaEntrenar();
    void SoltarReservaDeEjecucion();

    // Arranca el trabajador sin más comprobaciones (pasos 3 a 5 de Entrenar).
    void ArrancarHilo();
    // Botones de la primera vista tras arrancar (Entrenar no, Detener sí).
    void BotonesEnEjecucion();

private:
    friend class CControlEjecucion;
    friend class CHistorialEntrenamiento; // anota que no pudo escribir

    void AnotarHistorialIncompleto() { m_historialIncompleto.store(true, std::memory_order_release); }

    // El del documento derivado (REDES_CONTROL_EJECUCION_AL_FINAL).
    virtual CControlEjecucion& Ejecucion() const = 0;
    bool EntrenarDisponibleSegunRegla() const;

    void Copiar(bool alAcabar);

    const ReglasControl m_reglas;
    CPublicacionEjecucion m_publicacion;
    CDestinoCopias* m_destinoCopias = nullptr;
    // El cerrojo del fichero que guardará la ejecución o, en el modo por
    // lotes, la orden (ver CerrojoEntrenamiento.h).
    CCerrojoEntrenamiento m_cerrojo;
    bool m_reservadoPorLaOrden = false;
    std::atomic<bool> m_historialIncompleto{false};
    // Del trabajador: cuándo se hizo la última copia y el intervalo leído al arrancar.
    std::chrono::steady_clock::time_point m_ultimaCopia;
    std::chrono::steady_clock::duration m_intervaloCopias{};
};

} // namespace redes
