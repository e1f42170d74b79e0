#pragma once
// Las llamadas a umask() de este ejecutable, contadas: la escritura segura no
// puede cambiar la máscara del proceso ni un momento, porque otros hilos
// crean ficheros a la vez y quedarían abiertos a cualquiera.

namespace redes {

unsigned LlamadasUmask();

} // namespace redes
