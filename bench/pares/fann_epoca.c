/* Alternativa a pelca: FANN en doble precisión, entrenamiento incremental con
 * momento y, en cada época, la pasada de fann_test_data sobre el fichero de
 * verificación, como hace pelca.
 *
 *   fann_epoca ENTRENAMIENTO.bin VERIFICACION.bin OCULTAS EPOCAS
 *
 * Escribe los segundos por época. Los ficheros son la forma binaria de
 * nuestros conjuntos de datos (bench/generar_datos.py). */

#include <doublefann.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* Loads a data set laid out as three 32-bit integers (inputs, outputs, samples) and then, for each
   sample, its inputs followed by its outputs as doubles. With 2 inputs, 1 output and 4 samples
   that is 12 + 4 × 3 × 8 = 108 bytes. A short file ends the program; otherwise the caller owns the
   result and releases it with fann_destroy_train. */
static struct fann_train_data* Leer(const char* ruta)
{
    FILE* f = fopen(ruta, "rb");
    uint32_t cabecera[3];
    if (f == NULL || fread(cabecera, 4, 3, f) != 3) {
        fprintf(stderr, "fann_epoca: no se pudo leer %s\n", ruta);
        exit(1);
    }
    /* FANN takes the sample count first, while the header stores it last, hence the order 2, 0, 1. */
    struct fann_train_data* datos = fann_create_train(cabecera[2], cabecera[0], cabecera[1]);
    for (uint32_t s = 0; s < cabecera[2]; ++s) {
        /* Reading straight into FANN's rows relies on doublefann.h, where fann_type is double. */
        if (fread(datos->input[s], sizeof(double), cabecera[0], f) != cabecera[0] ||
            fread(datos->output[s], sizeof(double), cabecera[1], f) != cabecera[1]) {
            fprintf(stderr, "fann_epoca: %s está incompleto\n", ruta);
            exit(1);
        }
    }
    fclose(f);
    return datos;
}

static double Ahora(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

int main(int argc, char** argv)
{
    if (argc != 5) {
        fputs("uso: fann_epoca ENTRENAMIENTO.bin VERIFICACION.bin OCULTAS EPOCAS\n", stderr);
        return 2;
    }
    struct fann_train_data* entrenamiento = Leer(argv[1]);
    struct fann_train_data* verificacion = Leer(argv[2]);
    const unsigned ocultas = (unsigned)atoi(argv[3]);
    const int epocas = atoi(argv[4]);
    /* atoi gives 0 for text that is not a number, so that is rejected here too, and the division
       by epocas below never meets zero. */
    if (ocultas == 0 || epocas <= 0)
        return 2;

    srand(1);
    /* Layer widths come from the training set, so the verification file must have the same inputs
       and outputs. */
    struct fann* red = fann_create_standard(3, fann_num_input_train_data(entrenamiento), ocultas,
                                            fann_num_output_train_data(entrenamiento));
    fann_set_activation_function_hidden(red, FANN_SIGMOID);
    fann_set_activation_function_output(red, FANN_SIGMOID);
    fann_set_training_algorithm(red, FANN_TRAIN_INCREMENTAL);
    fann_set_learning_rate(red, 0.1f);
    fann_set_learning_momentum(red, 0.9f);

    double control = 0.0;
    /* Loading and network construction stay outside the measured interval. */
    const double inicio = Ahora();
    for (int e = 0; e < epocas; ++e) {
        fann_train_epoch(red, entrenamiento);
        control += fann_test_data(red, verificacion);
    }
    const double segundos = (Ahora() - inicio) / epocas;
    /* Only NaN differs from itself, and one NaN epoch is enough to make the whole sum NaN. */
    if (control != control)
        fputs("fann_epoca: error de verificación no finito\n", stderr);
    printf("%.6g\n", segundos);

    fann_destroy(red);
    fann_destroy_train(entrenamiento);
    fann_destroy_train(verificacion);
    return 0;
}
