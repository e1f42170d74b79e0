/*
 * Keeps a document's path, modified flag and view list in step while it is created, loaded and
 * saved. Loading and saving both go through the derived class's Serialize, once with an archive
 * over the open file and once with an archive in memory. Either operation changes the path and
 * clears the flag only after all its other steps have succeeded; the failures handled here are
 * shown to the user and returned as false.
 */
#include "CDocumento.h"

#include "CArchivo.h"
#include "CVista.h"
#include "EscrituraSegura.h"
#include "FicheroLectura.h"
#include "RazonSistema.h"
#include "Interfaz.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <new>

namespace redes {

CDocumento::~CDocumento()
{
    // A view that outlives the document must not call RemoveView on it from its own destructor, so
    // its back pointer is cleared here.
    for (CVista* vista : m_vistas)
        vista->m_pDocumento = nullptr;
}

void CDocumento::SetPathName(const std::string& ruta)
{
    m_ruta = ruta;
    m_titulo = std::filesystem::path(ruta).filename().string();
}

void CDocumento::AddView(CVista* vista)
{
    m_vistas.push_back(vista);
    vista->m_pDocumento = this;
}

void CDocumento::RemoveView(CVista* vista)
{
    m_vistas.erase(std::remove(m_vistas.begin(), m_vistas.end(), vista), m_vistas.end());
    vista->m_pDocumento = nullptr;
}

void CDocumento::UpdateAllViews(CVista* remitente)
{
    // OnUpdate must not add or remove views of this document, since that would invalidate the
    // iterators of this loop.
    for (CVista* vista : m_vistas)
        if (vista != remitente)
            vista->OnUpdate();
}

bool CDocumento::OnNewDocument()
{
    m_ruta.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocumento::OnOpenDocument(const std::string& ruta)
{
    CFicheroLectura fichero;
    switch (fichero.Abrir(ruta)) {
    case CFicheroLectura::Apertura::Abierto:
        break;
    case CFicheroLectura::Apertura::NoSePuedeAbrir:
        MostrarMensaje("No se ha podido abrir el documento \"" + ruta + "\": " + RazonSistema(errno) + ".");
        return false;
    case CFicheroLectura::Apertura::NoRegular:
        MostrarMensaje("No se ha podido abrir el documento \"" + ruta + "\": no es un fichero regular.");
        return false;
    }
    try {
        CArchivo ar(fichero);
        Serialize(ar);
    } catch (const CExcepcionArchivo& e) {
        MostrarMensaje("El fichero \"" + ruta + "\" no es un documento válido: " + e.what() + ".");
        return false;
    } catch (const std::bad_alloc&) {
        MostrarMensaje("No hay memoria suficiente para abrir \"" + ruta + "\".");
        return false;
    }
    SetPathName(ruta);
    SetModifiedFlag(false);
    return true;
}

bool CDocumento::OnSaveDocument(const std::string& ruta)
{
    // Serialize finishes in memory before the destination is touched, so running out of memory
    // here leaves the existing file as it was.
    CArchivo ar;
    try {
        Serialize(ar);
    } catch (const std::bad_alloc&) {
        MostrarMensaje("No hay memoria suficiente para guardar \"" + ruta + "\".");
        return false;
    }
    std::string error;
    if (!EscribirFicheroSeguro(ruta, ar.Bytes(), error)) {
        MostrarMensaje("No se ha podido guardar el documento \"" + ruta + "\": " + error + ".");
        return false;
    }
    SetPathName(ruta);
    SetModifiedFlag(false);
    return true;
}

} // namespace redes
