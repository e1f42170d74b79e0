#pragma once
// Identificadores de órdenes, diálogos y controles de vetra.

namespace redes::vetra {

constexpr int ID_DETENER = 32772;
constexpr int ID_SALIDA_OCULTA = 32774;
constexpr int ID_VERIFICAR = 32775;
constexpr int ID_GUARDAR_HISTORIAL = 32776;
constexpr int ID_GUARDAR_PESOS = 32777;
constexpr int ID_CERRAR_TODAS = 32778;
constexpr int ID_TEMAS_AYUDA = 32779;

// Diálogo 130: parámetros de una red nueva.
constexpr int IDD_DATOS_ENTRENAMIENTO = 130;
constexpr int IDC_FICHERO_ENTRENAMIENTO = 1000;
constexpr int IDC_FICHERO_VERIFICACION = 1001;
constexpr int IDC_OCULTAS = 1002;
constexpr int IDC_APRENDIZAJE = 1003;
constexpr int IDC_EPOCAS = 1004;
constexpr int IDC_EXAMINAR_ENTRENAMIENTO = 1005;
constexpr int IDC_EXAMINAR_VERIFICACION = 1006;
constexpr int IDC_GUARDAR_VALORES = 1028;

// Diálogo 134: salida de la capa oculta.
constexpr int IDD_SALIDA_OCULTA = 134;
constexpr int IDC_FICHERO_DATOS = 1019;
constexpr int IDC_FICHERO_SALIDA = 1020;
constexpr int IDC_EXAMINAR_DATOS = 1021;
constexpr int IDC_EXAMINAR_SALIDA = 1022;

// Diálogo 135: fichero de verificación.
constexpr int IDD_PETICION_FICHERO = 135;
constexpr int IDC_FICHERO_PETICION = 1023;
constexpr int IDC_EXAMINAR_PETICION = 1024;

// Diálogo 136: resultados de la verificación.
constexpr int IDD_RESULTADOS_VERIFICACION = 136;
constexpr int IDC_RESULTADO_FICHERO = 1025;
constexpr int IDC_RESULTADO_MUESTRAS = 1026;
constexpr int IDC_RESULTADO_ERROR_MAXIMO = 1012;
constexpr int IDC_RESULTADO_ERROR_TOTAL = 1027;
constexpr int IDC_RESULTADO_ACIERTOS = 1014;

// Diálogo 138: Cerrar todas.
constexpr int IDD_CERRAR_TODAS = 138;
constexpr int IDC_CERRAR_TODAS_NO = 1033;
constexpr int IDC_CERRAR_TODAS_PREGUNTA = 1034;

// Formulario 101: la vista. Textos y los tres gráficos.
constexpr int IDC_VISTA_ESTRUCTURA = 1035;
constexpr int IDC_VISTA_APRENDIZAJE = 1003;
constexpr int IDC_VISTA_ITERACION = 1022;
constexpr int IDC_VISTA_ESTADO = 1006;
constexpr int IDC_VISTA_EPOCA = 1007;
constexpr int IDC_VISTA_ERROR_MAXIMO = 1012;
constexpr int IDC_VISTA_ERROR_TOTAL = 1013;
constexpr int IDC_VISTA_ACIERTOS = 1014;
constexpr int IDC_VISTA_FICHERO_ENTRENAMIENTO = 1008;
constexpr int IDC_VISTA_FICHERO_VERIFICACION = 1009;
constexpr int IDC_GRAFICO_ERROR_MAXIMO = 1015;
constexpr int IDC_GRAFICO_ERROR_TOTAL = 1016;
constexpr int IDC_GRAFICO_ACIERTOS = 1017;

} // namespace redes::vetra
