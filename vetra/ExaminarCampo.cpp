/*
 * The box text changes only when OnExaminar returns true, so a false return leaves it as it was.
 */
#include "ExaminarCampo.h"

#include "shell/FiltrosFicheros.h"

void ExaminarCampo(CDialogo& dialogo, const PeticionFichero& peticion, std::string& miembro, int idCaja)
{
    if (OnExaminar(peticion, miembro))
        dialogo.m_controles[idCaja].texto = miembro;
}
