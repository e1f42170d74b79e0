# Alternativa a nodra: kohonen::som en modo en línea sobre un mapa
# rectangular.
#
#   Rscript kohonen_epoca.R FICHERO.bin FILAS COLUMNAS EPOCAS
#
# Escribe los segundos por época: som() con rlen = 1 + EPOCAS menos som()
# con rlen = 1, dividido por EPOCAS, para dejar fuera lo que som() prepara
# antes de la primera época (las distancias entre neuronas, la muestra
# inicial). El radio fijo de 1.5 alcanza en la rejilla las 3 x 3 neuronas
# del radio 1 de nodra. La rejilla no es toroidal: en R sus distancias
# tardan segundos en calcularse y se repetirían en cada medida; en el borde
# kohonen mueve así menos neuronas que nodra, nunca más.
suppressPackageStartupMessages(library(kohonen))

argumentos <- commandArgs(trailingOnly = TRUE)
if (length(argumentos) != 4) {
  message("uso: Rscript kohonen_epoca.R FICHERO.bin FILAS COLUMNAS EPOCAS")
  quit(status = 2)
}
filas <- as.integer(argumentos[2])
columnas <- as.integer(argumentos[3])
epocas <- as.integer(argumentos[4])

fichero <- file(argumentos[1], "rb")
cabecera <- readBin(fichero, "integer", n = 3, size = 4, endian = "little")
valores <- readBin(fichero, "double", n = (cabecera[1] + cabecera[2]) * cabecera[3], size = 8, endian = "little")
close(fichero)
muestras <- matrix(valores, nrow = cabecera[3], byrow = TRUE)
entradas <- muestras[, seq_len(cabecera[1]), drop = FALSE]

rejilla <- somgrid(xdim = columnas, ydim = filas, topo = "rectangular", toroidal = FALSE)
entrenar <- function(rlen) {
  set.seed(1)
  system.time(
    som(entradas, grid = rejilla, rlen = rlen, radius = c(1.5, 1.5), mode = "online", keep.data = FALSE)
  )[["elapsed"]]
}
preparacion <- entrenar(1)
total <- entrenar(1 + epocas)
cat(sprintf("%.6g\n", max(total - preparacion, 0) / epocas))
