#!/usr/bin/env python3
"""Conjuntos de datos para las medidas de rendimiento, en forma ASCII y binaria.

    python3 bench/generar_datos.py [CARPETA] [--escala F]

Escribe en CARPETA (bench/datos/ por omisión):
  digitos-entrenamiento / digitos-verificacion   1800 y 600 muestras, 64 entradas, 10 clases
  sintetico-entrenamiento / sintetico-verificacion  20000 y 5000 muestras, 100 entradas, 10 clases
  mapa-sintetico                                 las 10000 primeras muestras sintéticas, para nodra
cada uno como .txt (parejas de líneas entradas / salidas) y como .bin.
Las salidas marcan la clase con un 1 entre ceros: sirven a vetra y pelca como
salidas deseadas y a nodra como clases de etiquetado y verificación.

Semilla fija y sólo la biblioteca estándar: cada ejecución da los mismos
bytes. Los valores binarios son los del texto ya redondeado, así que las dos
formas de un conjunto se leen iguales. --escala reduce las muestras (pruebas).
"""

import argparse
import os
import random
import struct

SEMILLA = 20261215
CLASES = 10


class Familia:
    """Muestras de clases agrupadas alrededor de un prototipo por clase."""

    def __init__(self, azar, entradas, ruido, decimales, acotar):
        self.azar = azar
        self.entradas = entradas
        self.ruido = ruido
        self.formato = "%." + str(decimales) + "f"
        self.acotar = acotar
        self.prototipos = [[azar.random() for _ in range(entradas)] for _ in range(CLASES)]

    def muestras(self, cuantas):
        """Lista de (entradas como texto, clase); la clase va en ciclo."""
        resultado = []
        for s in range(cuantas):
            clase = (s * 7 + self.azar.randrange(CLASES)) % CLASES
            valores = []
            for centro in self.prototipos[clase]:
                v = self.azar.gauss(centro, self.ruido)
                if self.acotar:
                    v = min(1.0, max(0.0, v))
                valores.append(self.formato % v)
            resultado.append((valores, clase))
        return resultado


def salidas_de(clase):
    return ["1" if k == clase else "0" for k in range(CLASES)]


def escribir(carpeta, nombre, muestras):
    """nombre.txt y nombre.bin con las mismas muestras."""
    entradas = len(muestras[0][0]) if muestras else 0
    lineas = ["/* %s: %d muestras, %d entradas, %d salidas */" % (nombre, len(muestras), entradas, CLASES)]
    for valores, clase in muestras:
        lineas.append(" ".join(valores))
        lineas.append(" ".join(salidas_de(clase)))
    escribir_entero(os.path.join(carpeta, nombre + ".txt"), ("\n".join(lineas) + "\n").encode("ascii"))

    partes = [struct.pack("<III", entradas, CLASES, len(muestras))]
    for valores, clase in muestras:
        numeros = [float(v) for v in valores] + [float(v) for v in salidas_de(clase)]
        partes.append(struct.pack("<%dd" % len(numeros), *numeros))
    escribir_entero(os.path.join(carpeta, nombre + ".bin"), b"".join(partes))


def escribir_entero(ruta, contenido):
    """Se escribe aparte y se renombra: nunca queda un fichero a medias."""
    temporal = ruta + ".tmp"
    with open(temporal, "wb") as f:
        f.write(contenido)
    os.replace(temporal, ruta)


def main():
    raiz = os.path.dirname(os.path.abspath(__file__))
    argumentos = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    argumentos.add_argument("carpeta", nargs="?", default=os.path.join(raiz, "datos"))
    argumentos.add_argument("--escala", type=float, default=1.0)
    opciones = argumentos.parse_args()
    if not 0.0 < opciones.escala <= 1.0:
        argumentos.error("--escala debe estar en (0, 1]")

    def cuenta(n):
        return max(CLASES, int(n * opciones.escala))

    os.makedirs(opciones.carpeta, exist_ok=True)
    azar = random.Random(SEMILLA)

    # Como los dígitos escritos a mano: 64 intensidades en [0, 1].
    digitos = Familia(azar, 64, 0.18, 4, True)
    escribir(opciones.carpeta, "digitos-entrenamiento", digitos.muestras(cuenta(1800)))
    escribir(opciones.carpeta, "digitos-verificacion", digitos.muestras(cuenta(600)))

    sinteticos = Familia(azar, 100, 0.35, 6, False)
    entrenamiento = sinteticos.muestras(cuenta(20000))
    escribir(opciones.carpeta, "sintetico-entrenamiento", entrenamiento)
    escribir(opciones.carpeta, "sintetico-verificacion", sinteticos.muestras(cuenta(5000)))
    escribir(opciones.carpeta, "mapa-sintetico", entrenamiento[: cuenta(10000)])


if __name__ == "__main__":
    main()
