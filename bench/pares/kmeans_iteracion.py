#!/usr/bin/env python3
"""Alternativa al agrupamiento de vetra: KMeans de scikit-learn.

    python3 kmeans_iteracion.py FICHERO.bin CENTROS ITERACIONES HILOS [ALGORITMO [MEDIDA]]

ALGORITMO es lloyd (por omisión) o elkan; MEDIDA, iteracion (por omisión:
los segundos del ajuste divididos por las iteraciones hechas) o ajuste (los
segundos del ajuste entero). Centros iniciales: las primeras muestras, como
vetra; una sola inicialización y tolerancia 0, así que el ajuste acaba cuando
ninguna muestra cambia de centro o tras ITERACIONES. Escribe los segundos
y, en la salida de error, las iteraciones hechas y las bibliotecas de hilos
en uso con su núcleo de cálculo (el que eligió OpenBLAS para este
procesador, si es OpenBLAS).
"""

import sys
import time

import numpy as np
from sklearn.cluster import KMeans
from threadpoolctl import threadpool_info, threadpool_limits


def main():
    if not 5 <= len(sys.argv) <= 7:
        sys.exit("uso: kmeans_iteracion.py FICHERO.bin CENTROS ITERACIONES HILOS [lloyd|elkan [iteracion|ajuste]]")
    ruta, centros, iteraciones, hilos = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    algoritmo = sys.argv[5] if len(sys.argv) > 5 else "lloyd"
    medida = sys.argv[6] if len(sys.argv) > 6 else "iteracion"
    if algoritmo not in ("lloyd", "elkan") or medida not in ("iteracion", "ajuste"):
        sys.exit("kmeans_iteracion.py: algoritmo lloyd o elkan; medida iteracion o ajuste")
    with open(ruta, "rb") as f:
        entradas, salidas, muestras = np.frombuffer(f.read(12), dtype="<u4")
        valores = np.frombuffer(f.read(), dtype="<f8")
    datos = np.ascontiguousarray(valores.reshape(int(muestras), int(entradas + salidas))[:, : int(entradas)])

    agrupamiento = KMeans(n_clusters=centros, init=datos[:centros].copy(), n_init=1, algorithm=algoritmo,
                          tol=0.0, max_iter=iteraciones)
    with threadpool_limits(limits=hilos):
        inicio = time.perf_counter()
        agrupamiento.fit(datos)
        segundos = time.perf_counter() - inicio
        # Tras el ajuste, cuando ya están cargadas todas las que usa.
        print("kmeans_iteracion: %s, %d iteraciones" % (algoritmo, agrupamiento.n_iter_), file=sys.stderr)
        for biblioteca in threadpool_info():
            print("kmeans_iteracion: %s %s, %s hilos" % (biblioteca.get("internal_api"),
                  biblioteca.get("architecture", ""), biblioteca.get("num_threads")), file=sys.stderr)
    print("%.6g" % (segundos / agrupamiento.n_iter_ if medida == "iteracion" else segundos))


if __name__ == "__main__":
    main()
