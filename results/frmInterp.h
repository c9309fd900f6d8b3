#pragma once
// The interpolation window: for each argument of the measurement the expansion factor and the
// output start, end and step, beside the measurement's own ranges, and the interpolation type.
// OK writes the interpolation values of the representation record; nothing goes to disc here.
#include <string>

#include "platform/forms/forms.h"

namespace corvane::results {

class frmInterp : public corvane::forms::Form {
 public:
  frmInterp();

  corvane::forms::Frame fraEntrada;
  corvane::forms::Label lblInArg3, lblInArg3I, lblInArg3F, lblInArg3Incrto;
  corvane::forms::TextBox txtInArg3I, txtInArg3F, txtInArg3Incrto;
  corvane::forms::Label lblInArg4, lblInArg4I, lblInArg4F, lblInArg4Incrto;
  corvane::forms::TextBox txtInArg4I, txtInArg4F, txtInArg4Incrto;

  corvane::forms::Frame fraSalida;
  corvane::forms::ControlArray<corvane::forms::Label> lblFactExp{this, "lblFactExp"};
  corvane::forms::Label lblOutArg3, lblOutArg3I, lblOutArg3F, lblOutArg3Incrto;
  corvane::forms::TextBox txtOutArg3FactExp, txtOutArg3I, txtOutArg3F, txtOutArg3Incrto;
  corvane::forms::Label lblOutArg4, lblOutArg4I, lblOutArg4F, lblOutArg4Incrto;
  corvane::forms::TextBox txtOutArg4FactExp, txtOutArg4I, txtOutArg4F, txtOutArg4Incrto;

  corvane::forms::Label lblTipoInterp;
  corvane::forms::ControlArray<corvane::forms::OptionButton> optTipoInterp{this, "optTipoInterp"};
  corvane::forms::CommandButton cmdAceptar, cmdCancelar, cmdAyuda;
  corvane::forms::CommonDialog dlgInterp;

  // Set by a field check that failed; OK clears it before each check and stops on it.
  std::int16_t ErrorEnCampo = 0;
  // The box of the window that opened this one which a new definition's Cancel unticks (the
  // representation window's "2D"); none when the window was opened with none to take back.
  corvane::forms::CheckBox* CasillaQueDesmarca = nullptr;
  // The measurement allows a theta range symmetric about 0, as the representation window that
  // opens this one found it: the output ranges then take theta from minus its end.
  bool RangoThetaSimetrico = false;

  void Form_Load() override;
  void txtOutArg3FactExp_LostFocus();
  void txtOutArg3I_LostFocus();
  void txtOutArg3F_LostFocus();
  void txtOutArg3Incrto_LostFocus();
  void txtOutArg4FactExp_LostFocus();
  void txtOutArg4I_LostFocus();
  void txtOutArg4F_LostFocus();
  void txtOutArg4Incrto_LostFocus();
  void cmdAceptar_Click();
  void cmdCancelar_Click();
  void cmdAyuda_Click();

 private:
  // The boxes of one argument (0: Arg3, 1: Arg4).
  struct Argumento {
    corvane::forms::Label* titulo;
    corvane::forms::TextBox* factor;
    corvane::forms::TextBox* inicio;
    corvane::forms::TextBox* fin;
    corvane::forms::TextBox* paso;
  };
  Argumento Arg(int k);
  // The measurement's step of the argument.
  static double PasoMedida(int k);
  void CompruebaExtremo(int k, bool inicio);
  void ReglaFactor(int k);
  void CompruebaPaso(int k);
  std::string formato_;
  std::string pasoMinimo_;
  int geometria_ = -1;  // row of the geometry table, -1 for none of the four
};

}  // namespace corvane::results
