// Comprobaciones de los campos de fichero y los filtros de los diálogos.

#include "plataforma/CDialogo.h"
#include "plataforma/FicheroLectura.h"
#include "plataforma/Mensajes.h"
#include "shell/ComprobacionesFichero.h"
#include "shell/FiltrosFicheros.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace redes {

namespace {

// Diálogo con un fichero de entrenamiento y otro de verificación, como el de
// los tres programas.
class DialogoFicheros : public CDialogo {
public:
    DialogoFicheros() : CDialogo(130) {}
    std::string m_entrenamiento;
    std::string m_verificacion;
    bool m_activo = true;
    bool m_debeExistir = true;

protected:
    void DoDataExchange(CIntercambioDatos& dx) override
    {
        DDX_Text(dx, 1000, m_entrenamiento);
        DDV_Fichero(dx, m_entrenamiento, m_debeExistir);
        DDV_NombreGuardable(dx, m_entrenamiento);
        DDX_Text(dx, 1001, m_verificacion);
        DDV_Dimensiones(dx, m_verificacion, m_entrenamiento, m_activo);
        DDV_NombreGuardable(dx, m_verificacion, m_activo);
    }
};

class Comprobaciones : public PruebaConInterfaz {
protected:
    std::string Fichero(const std::string& nombre, const std::string& contenido)
    {
        const std::string ruta = carpeta.Ruta(nombre);
        EscribirFichero(ruta, contenido);
        return ruta;
    }

    // Resultado de pulsar OK: campo que falló (0 si se aceptó) y mensajes.
    std::pair<int, std::vector<std::string>> Confirmar(const std::string& entrenamiento,
                                                       const std::string& verificacion, bool activo = true,
                                                       bool debeExistir = true)
    {
        interfaz.OlvidarMensajes();
        DialogoFicheros dialogo;
        dialogo.m_activo = activo;
        dialogo.m_debeExistir = debeExistir;
        dialogo.m_controles[1000].texto = entrenamiento;
        dialogo.m_controles[1001].texto = verificacion;
        dialogo.OnOK();
        return {dialogo.ControlFallido(), interfaz.Mensajes()};
    }
};

using Resultado = std::pair<int, std::vector<std::string>>;

TEST_F(Comprobaciones, MensajesYOrden)
{
    const std::string entrenamiento = Fichero("e.txt", "1 2\n1\n3 4\n0\n");
    const std::string igual = Fichero("v.txt", "5 6\n1\n");
    const std::string otraEntrada = Fichero("otra.txt", "5 6 7\n1\n");
    const std::string otraSalida = Fichero("otras.txt", "5 6\n1 0\n");
    const std::string unaLinea = Fichero("una.txt", "5 6\n");
    const std::string falta = carpeta.Ruta("falta.txt");

    EXPECT_EQ(Confirmar(entrenamiento, igual), (Resultado{0, {}}));
    EXPECT_EQ(Confirmar("", igual), (Resultado{1000, {"No ha introducido un fichero"}}));
    EXPECT_EQ(Confirmar(falta, igual),
              (Resultado{1000, {"No se ha podido abrir el fichero o fichero inexistente"}}));
    EXPECT_EQ(Confirmar(carpeta.Base().string(), igual),
              (Resultado{1000, {MensajeNoRegular(carpeta.Base().string()),
                                "No se ha podido abrir el fichero o fichero inexistente"}}));
    EXPECT_EQ(Confirmar(entrenamiento, ""), (Resultado{1001, {"No ha introducido un fichero"}}));
    EXPECT_EQ(Confirmar(entrenamiento, otraEntrada), (Resultado{1001, {" Dimensiones incorrectas. "}}));
    EXPECT_EQ(Confirmar(entrenamiento, otraSalida), (Resultado{1001, {" Dimensiones incorrectas. "}}));
    EXPECT_EQ(Confirmar(entrenamiento, unaLinea),
              (Resultado{1001, {" No se han podido dimensionar los datos. "}}));
    EXPECT_EQ(Confirmar(entrenamiento, falta),
              (Resultado{1001, {" No se han podido dimensionar los datos. "}}));
    // Sin activar, el campo de verificación no se mira.
    EXPECT_EQ(Confirmar(entrenamiento, "", false), (Resultado{0, {}}));
    EXPECT_EQ(Confirmar(entrenamiento, falta, false), (Resultado{0, {}}));
    // Un fichero de salida que aún no existe.
    EXPECT_EQ(Confirmar(falta, "", false, false), (Resultado{0, {}}));
    EXPECT_EQ(Confirmar("", "", false, false), (Resultado{1000, {"No ha introducido un fichero"}}));
}

// Una FIFO no deja esperando al diálogo: no es un fichero regular, y se dice
// antes del mensaje de siempre.
TEST_F(Comprobaciones, UnaFifoSeRechazaSinEsperar)
{
    const std::string fifo = carpeta.Ruta("tuberia.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string igual = Fichero("v.txt", "5 6\n1\n");
    EXPECT_EQ(Confirmar(fifo, igual),
              (Resultado{1000, {MensajeNoRegular(fifo), "No se ha podido abrir el fichero o fichero inexistente"}}));
}

// Por qué no se pudo sondear un fichero se dice una vez, antes del mensaje
// del diálogo: el del campo si su sonda falla, el de la referencia si es lo
// que explica que las dimensiones no casen.
TEST_F(Comprobaciones, MotivoDeLaSondaAntesDelMensaje)
{
    const std::string bueno = Fichero("bueno.txt", "1 2\n1\n");
    const std::string cortado = Fichero("cortado.bin", BytesU32(2) + BytesU32(1) + BytesU32(2) + BytesDouble(1));
    const std::string tamano = "El tamaño del fichero binario no corresponde a las dimensiones de su cabecera.";
    EXPECT_EQ(Confirmar(bueno, cortado), (Resultado{1001, {tamano, " No se han podido dimensionar los datos. "}}));
    // Sin muestras, binario o ASCII sólo con comentarios: el mismo motivo.
    for (const std::string& vacio : {Fichero("vacio.bin", BytesU32(2) + BytesU32(1) + BytesU32(0)),
                                     Fichero("vacio.txt", "/ sin muestras\n")}) {
        const std::string sinMuestras = "El fichero \"" + vacio + "\" no tiene muestras.";
        EXPECT_EQ(Confirmar(vacio, bueno), (Resultado{1001, {sinMuestras, " Dimensiones incorrectas. "}}));
        EXPECT_EQ(Confirmar(vacio, vacio),
                  (Resultado{1001, {sinMuestras, " No se han podido dimensionar los datos. "}}));
    }
}

// Sólo se comparan las cuentas de la referencia: sin líneas de datos son 0 y 0.
TEST_F(Comprobaciones, ReferenciaSinLineasDeDatos)
{
    const std::string vacia = Fichero("vacia.txt", "/* sólo comentario */\n");
    const std::string vacia2 = Fichero("vacia2.txt", "   \n   \n");
    EXPECT_EQ(Confirmar(vacia, vacia2).first, 0);
}

// Un nombre que el documento guardaría cambiado (otro fichero al abrirlo)
// se rechaza tras la comprobación propia del campo, diciendo qué carácter o
// qué byte lo impide.
TEST_F(Comprobaciones, NombresQueElDocumentoNoPuedeGuardar)
{
    const std::string datos = "1 2\n1\n";
    const std::string bueno = Fichero("e.txt", datos);
    const auto caracter = [](const std::string& ruta, const std::string& c, const std::string& codigo) {
        return "El nombre \"" + ruta + "\" tiene el carácter \"" + c + "\" (U+" + codigo +
               "), que el documento no puede guardar. Cambie el nombre del fichero.";
    };
    struct Caso {
        std::string nombre;
        std::string mensaje; // vacío si se acepta
    };
    const Caso casos[] = {
        {"datos_π.txt", caracter(carpeta.Ruta("datos_π.txt"), "π", "03C0")},
        {"ver日.txt", caracter(carpeta.Ruta("ver日.txt"), "日", "65E5")},
        {"cara😀.txt", caracter(carpeta.Ruta("cara😀.txt"), "😀", "1F600")},
        {"latin1_\xE9.txt", "El nombre \"" + carpeta.Ruta("latin1_\\xE9.txt") +
                                "\" tiene el byte 0xE9, que no forma un carácter UTF-8 válido: el documento no lo "
                                "puede guardar. Cambie el nombre del fichero."},
        // Un "/" escrito con dos bytes no es UTF-8: sería otro nombre al leerlo.
        {"larga_\xC0\xAF.txt", "El nombre \"" + carpeta.Ruta("larga_\\xC0\\xAF.txt") +
                                    "\" tiene el byte 0xC0, que no forma un carácter UTF-8 válido: el documento no "
                                    "lo puede guardar. Cambie el nombre del fichero."},
        {"ñandú_€_Ÿ_œ.txt", ""},
    };
    for (const Caso& caso : casos) {
        const std::string ruta = Fichero(caso.nombre, datos);
        const Resultado comoEntrenamiento = Confirmar(ruta, bueno);
        const Resultado comoVerificacion = Confirmar(bueno, ruta);
        if (caso.mensaje.empty()) {
            EXPECT_EQ(comoEntrenamiento, (Resultado{0, {}})) << caso.nombre;
            EXPECT_EQ(comoVerificacion, (Resultado{0, {}})) << caso.nombre;
        } else {
            EXPECT_EQ(comoEntrenamiento, (Resultado{1000, {caso.mensaje}})) << caso.nombre;
            EXPECT_EQ(comoVerificacion, (Resultado{1001, {caso.mensaje}})) << caso.nombre;
        }
    }
    // La comprobación propia del campo va antes; sin activar no se mira el nombre.
    EXPECT_EQ(Confirmar(carpeta.Ruta("falta_π.txt"), bueno),
              (Resultado{1000, {"No se ha podido abrir el fichero o fichero inexistente"}}));
    EXPECT_EQ(Confirmar(bueno, carpeta.Ruta("ver日.txt"), false), (Resultado{0, {}}));
}

TEST_F(Comprobaciones, ExaminarYFiltros)
{
    std::string miembro = "antes.txt";
    interfaz.EncolarFichero(std::nullopt);
    EXPECT_FALSE(OnExaminar(AbrirDatos(), miembro));
    EXPECT_EQ(miembro, "antes.txt");
    interfaz.EncolarFichero("/datos/nuevo.bin");
    EXPECT_TRUE(OnExaminar(AbrirDatos("Examinar Archivos de Verificación"), miembro));
    EXPECT_EQ(miembro, "/datos/nuevo.bin");

    const auto peticiones = interfaz.PeticionesFichero();
    ASSERT_EQ(peticiones.size(), 2u);
    EXPECT_FALSE(peticiones[1].bGuardar);
    EXPECT_EQ(peticiones[1].titulo, "Examinar Archivos de Verificación");
    ASSERT_EQ(peticiones[1].filtros.size(), 3u);
    EXPECT_EQ(peticiones[1].filtros[1].descripcion, "Ficheros Binarios (*.ie3;*.bin)");
    EXPECT_EQ(peticiones[1].filtros[1].patron, "*.ie3;*.bin");

    EXPECT_EQ(FiltroDatosMayuscula().back().descripcion, "Todos los Ficheros (*.*)");
    const PeticionFichero documento = GuardarDocumento("pelca");
    EXPECT_TRUE(documento.bGuardar);
    EXPECT_EQ(documento.extensionDefecto, "pelca");
    EXPECT_EQ(documento.titulo, "Guardar Documento");
    EXPECT_EQ(documento.filtros[0].descripcion, "Ficheros PELCA (*.pelca)");
    EXPECT_EQ(documento.filtros[0].patron, "*.pelca");
    EXPECT_EQ(GuardarTxt(FiltroTexto(), "Examinar Archivos").filtros[0].descripcion, "Ficheros ASCII (*.txt)");
}

} // namespace

} // namespace redes
