#pragma once
// Identificadores de órdenes, diálogos y controles de nodra.

#include "shell/ReglasControl.h"

namespace redes::nodra {

// Órdenes del menú "&NODRA" y del menú de archivo. Entrenar es la orden que
// el control de las ejecuciones habilita y deshabilita en las vistas.
constexpr int ID_NODRA_ENTRENAR = ID_ENTRENAR;
constexpr int ID_NODRA_DETENER = 32772;
constexpr int ID_NODRA_VERIFICAR = 32773;
constexpr int ID_NODRA_FILTRO_POTENCIA = 32777;
constexpr int ID_NODRA_REENTRENAR = 32778;
constexpr int ID_NODRA_FILTRO_IDENTIDAD = 32779;
constexpr int ID_NODRA_GUARDAR_SALIDA = 32781;
constexpr int ID_NODRA_ETIQUETADO_GLOBAL = 32782;
constexpr int ID_NODRA_ETIQUETADO_NEURONAS = 32783;
constexpr int ID_NODRA_GUARDAR_HISTORIAL = 32784;
constexpr int ID_NODRA_GUARDAR_PESOS = 32788;
// Ver > Mapa y el botón Mapa de la vista: la ventana de capas del mapa.
constexpr int ID_NODRA_VER_MAPA = 32890;

// Diálogos.
constexpr int IDD_DATOS_ENTRENAMIENTO = 130;
constexpr int IDD_VERIFICACION = 132;
constexpr int IDD_CONTINUAR_REINICIAR = 134;
constexpr int IDD_PETICION_FICHERO = 136;
constexpr int IDD_EXPONENTE = 137;
constexpr int IDD_CERRAR_TODAS = 138;

// CDatosEntrenamientoDlg.
constexpr int IDC_FICHERO_DATOS = 1000;
constexpr int IDC_EXAMINAR_DATOS = 1001;
constexpr int IDC_FILAS = 1002;
constexpr int IDC_COLUMNAS = 1003;
constexpr int IDC_MAX_EPOCAS = 1004;
constexpr int IDC_FICHERO_VERIFICACION = 1005;
constexpr int IDC_EXAMINAR_VERIFICACION = 1006;
constexpr int IDC_CON_ETIQUETADO = 1018;
constexpr int IDC_CON_VERIFICACION = 1019;
constexpr int IDC_POR_NEURONAS = 1037;
constexpr int IDC_GUARDAR_VALORES = 1038;
constexpr int IDC_ROTULO_VERIFICACION = 1042;

// CContinuarReiniciarDlg.
constexpr int IDC_NUEVO_LIMITE = 1026;
constexpr int IDC_REINICIAR = 1030;
constexpr int IDC_CONTINUAR = 1031;

// CExponenteDlg (su campo de fichero es IDC_FICHERO_DATOS).
constexpr int IDC_EXPONENTE = 1035;
constexpr int IDC_EXAMINAR_EXPONENTE = 1046;

// CPeticionFicheroDlg.
constexpr int IDC_EXAMINAR_PETICION = 1027;
constexpr int IDC_FICHERO_PETICION = 1028;
constexpr int IDC_ROTULO_PETICION = 1036;

// CVerificacionDlg.
constexpr int IDC_VER_FICHERO_VERIFICACION = 1011;
constexpr int IDC_VER_FICHERO_ENTRENAMIENTO = 1012;
constexpr int IDC_VER_FICHERO_ETIQUETADO = 1013;
constexpr int IDC_VER_ACIERTOS = 1014;
constexpr int IDC_VER_MUESTRAS = 1015;

// Pregunta de Cerrar todas.
constexpr int IDC_CERRAR_TODAS_NO = 1044;
constexpr int IDC_CERRAR_TODAS_PREGUNTA = 1045;

} // namespace redes::nodra
