// Pregunta de Cerrar todas: cada respuesta, el diálogo de guardar de un
// documento sin ruta y un guardado que falla.

#include "DocumentoFicticio.h"
#include "shell/CCerrarTodasDlg.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const PlantillaCerrarTodas kPlantilla{138, 1033, 1034, "vetra"};

class CerrarTodas : public PruebaConInterfaz {
protected:
    DocumentoFicticio doc{kReglasPelca};
};

TEST_F(CerrarTodas, RespuestasDelDialogo)
{
    const std::string ruta = carpeta.Ruta("red.vetra");
    doc.SetPathName(ruta);
    interfaz.EncolarDialogo([](CDialogo& d) {
        d.OnInitDialog();
        EXPECT_EQ(d.m_controles[1034].texto, "¿ Guardar cambios en red.vetra ?");
        return d.OnComando(1033);
    });
    EXPECT_FALSE(PreguntarGuardarDocumento(doc, kPlantilla)); // No: se cierra sin guardar
    EXPECT_FALSE(std::filesystem::exists(ruta));

    interfaz.EncolarDialogo(ResponderBoton(IDCANCEL));
    EXPECT_TRUE(PreguntarGuardarDocumento(doc, kPlantilla));
    EXPECT_FALSE(std::filesystem::exists(ruta));

    doc.SetModifiedFlag();
    interfaz.EncolarDialogo(ResponderBoton(IDOK));
    EXPECT_FALSE(PreguntarGuardarDocumento(doc, kPlantilla)); // Sí con ruta: guarda allí
    EXPECT_TRUE(std::filesystem::exists(ruta));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(interfaz.PeticionesFichero().empty());
    EXPECT_EQ(interfaz.DialogosMostrados(), (std::vector<int>{138, 138, 138}));
}

TEST_F(CerrarTodas, SinRutaPideElFichero)
{
    interfaz.EncolarDialogo(ResponderBoton(IDOK));
    interfaz.EncolarFichero(std::nullopt);
    EXPECT_TRUE(PreguntarGuardarDocumento(doc, kPlantilla)); // guardar cancelado: sigue abierto
    const PeticionFichero peticion = interfaz.PeticionesFichero().at(0);
    EXPECT_TRUE(peticion.bGuardar);
    EXPECT_EQ(peticion.extensionDefecto, "vetra");
    EXPECT_EQ(peticion.titulo, "Guardar Documento");
    EXPECT_EQ(peticion.filtros.at(0).descripcion, "Ficheros VETRA (*.vetra)");

    interfaz.EncolarDialogo(ResponderBoton(IDOK));
    interfaz.EncolarFichero(carpeta.Ruta("no-existe/red.vetra"));
    EXPECT_TRUE(PreguntarGuardarDocumento(doc, kPlantilla)); // guardado fallido: sigue abierto
    EXPECT_EQ(interfaz.Mensajes().size(), 1u);

    interfaz.EncolarDialogo(ResponderBoton(IDOK));
    interfaz.EncolarFichero(carpeta.Ruta("nueva.vetra"));
    EXPECT_FALSE(PreguntarGuardarDocumento(doc, kPlantilla));
    EXPECT_EQ(doc.GetPathName(), carpeta.Ruta("nueva.vetra"));
}

} // namespace
