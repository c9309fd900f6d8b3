#include "acquisition/VeskCalibraSonda.h"

#include "acquisition/VeskVariablesCom.h"
#include "platform/forms/msgbox.h"
#include "shell/Globales.h"

void CalibraSonda() {
  corvane::forms::MsgBox("The probe calibration can not be run yet: it is not part of this version of the program.",
                         corvane::forms::vbExclamation, TituloAplicacion);
  AdquisicionAbortada = 1;
}
