#!/usr/bin/env python3
"""Alternativa al agrupamiento de vetra: KMeans de scikit-learn (Lloyd).

    python3 kmeans_iteracion.py FICHERO.bin CENTROS ITERACIONES HILOS

Centros iniciales: las primeras muestras, como vetra; una sola inicialización
y tolerancia 0. Escribe los segundos por iteración (el tiempo de fit dividido
por las iteraciones hechas) y, en la salida de error, las bibliotecas de hilos
en uso con su núcleo de cálculo.
"""

import sys
import time

import numpy as np
from sklearn.cluster import KMeans
from threadpoolctl import threadpool_info, threadpool_limits


def main():
    if len(sys.argv) != 5:
        sys.exit("uso: kmeans_iteracion.py FICHERO.bin CENTROS ITERACIONES HILOS")
    ruta, centros, iteraciones, hilos = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    with open(ruta, "rb") as f:
        entradas, salidas, muestras = np.frombuffer(f.read(12), dtype="<u4")
        valores = np.frombuffer(f.read(), dtype="<f8")
    datos = np.ascontiguousarray(valores.reshape(int(muestras), int(entradas + salidas))[:, : int(entradas)])

    agrupamiento = KMeans(n_clusters=centros, init=datos[:centros].copy(), n_init=1, algorithm="lloyd",
                          tol=0.0, max_iter=iteraciones)
    with threadpool_limits(limits=hilos):
        inicio = time.perf_counter()
        agrupamiento.fit(datos)
        segundos = time.perf_counter() - inicio
        # Tras el ajuste, cuando ya están cargadas todas las que usa.
        for biblioteca in threadpool_info():
            print("kmeans_iteracion: %s %s, %s hilos" % (biblioteca.get("internal_api"),
                  biblioteca.get("architecture", ""), biblioteca.get("num_threads")), file=sys.stderr)
    print("%.6g" % (segundos / agrupamiento.n_iter_))


if __name__ == "__main__":
    main()
