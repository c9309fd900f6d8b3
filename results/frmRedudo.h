#pragma once
// The envelope-mask window: where the mask pair goes and its name, the antenna diameter and the
// frequency (which give D/lambda), and the abscissa range and step, theta in degrees or
// k = sin(theta) by the mask type the Markers menu left in TipoActual. OK writes redudo's control
// file (.GAI) beside the pair, runs REDUDO on it and checks that the pair was written.
#include <string>

#include "platform/forms/forms.h"

namespace corvane::results {

class frmRedudo : public corvane::forms::Form {
 public:
  frmRedudo();

  corvane::forms::Frame fraNombre;
  corvane::forms::Label lblDirectorio;
  corvane::forms::TextBox txtDirectorio;
  corvane::forms::CommandButton cmdDirectorio;
  corvane::forms::Label lblFichero;
  corvane::forms::TextBox txtFichero;
  corvane::forms::Frame fraParam;
  corvane::forms::Label lblDiametro, lblFrecuencia;
  corvane::forms::TextBox txtDiametro, txtFrecuencia;
  corvane::forms::Frame fraSalida;
  corvane::forms::Label lblOutArg, lblOutArgI, lblOutArgF, lblOutArgIncrto;
  corvane::forms::TextBox txtOutArgI, txtOutArgF, txtOutArgIncrto;
  corvane::forms::CommandButton cmdAceptar, cmdCancelar, cmdAyuda;
  corvane::forms::CommonDialog dlgRedudo;

  std::int16_t ErrorEnCampo = 0;

  void Form_Load() override;
  void txtDiametro_LostFocus();
  void txtFrecuencia_LostFocus();
  void txtOutArgI_LostFocus();
  void txtOutArgF_LostFocus();
  void txtOutArgIncrto_LostFocus();
  void cmdDirectorio_Click();
  void cmdAceptar_Click();
  void cmdCancelar_Click();
  void cmdAyuda_Click();

 private:
  // The range checks of the Initial, Final and Step boxes, by abscissa.
  struct Rango {
    std::string minimo, maximo, nombre, simbolo, unidades, reinicio;
  };
  Rango RangoInicio() const;
  Rango RangoFin() const;
  bool Comprueba(corvane::forms::TextBox& caja, const Rango& r);
  void Orden(corvane::forms::TextBox& caja, const std::string& texto);
  // Refusals of what redudo cannot compute; true when one was shown.
  bool FueraDeRedudo();
  void Ejecuta();
  bool seno_ = false;
  std::string formato_;
  std::string pasoMinimo_;
};

}  // namespace corvane::results
