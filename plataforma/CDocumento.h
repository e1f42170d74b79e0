#pragma once
// Documento: título, ruta, indicador de modificado y sus vistas. Abrir carga
// un CArchivo que lee el fichero a medida que el documento lo pide; guardar
// lo compone en memoria, lo escribe al lado del destino y renombra, así que
// un guardado fallido no destruye el anterior.

#include <atomic>
#include <string>
#include <vector>

namespace redes {

class CArchivo;
class CVista;

class CDocumento {
public:
    CDocumento() = default;
    CDocumento(const CDocumento&) = delete;
    CDocumento& operator=(const CDocumento&) = delete;
    virtual ~CDocumento();

    const std::string& GetTitle() const { return m_titulo; }
    void SetTitle(const std::string& titulo) { m_titulo = titulo; }
    const std::string& GetPathName() const { return m_ruta; }
    void SetPathName(const std::string& ruta);

    // El hilo de trabajo también marca el documento como modificado.
    bool IsModified() const { return m_modificado.load(std::memory_order_acquire); }
    void SetModifiedFlag(bool modificado = true) { m_modificado.store(modificado, std::memory_order_release); }

    void AddView(CVista* vista);
    void RemoveView(CVista* vista);
    const std::vector<CVista*>& Vistas() const { return m_vistas; }
    CVista* PrimeraVista() const { return m_vistas.empty() ? nullptr : m_vistas.front(); }
    // Todas las vistas vuelven a leer el documento (salvo la remitente).
    void UpdateAllViews(CVista* remitente = nullptr);

    virtual bool OnNewDocument();
    virtual void Serialize(CArchivo& ar) = 0;
    // Carga el documento del fichero (que tiene que ser un fichero regular);
    // un fallo, también la falta de memoria, se comunica con un mensaje y
    // devuelve false (el llamante descarta este documento).
    virtual bool OnOpenDocument(const std::string& ruta);
    // Guarda en la ruta; un fallo se comunica y deja el fichero anterior intacto.
    virtual bool OnSaveDocument(const std::string& ruta);

private:
    std::string m_titulo;
    std::string m_ruta;
    std::atomic<bool> m_modificado{false};
    std::vector<CVista*> m_vistas;
};

} // namespace redes
