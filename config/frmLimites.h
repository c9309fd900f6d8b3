#pragma once
// The limits editor: per positioner axis the programmer, speed, tolerance, rest point and travel
// limits; the analyzer and controller; frequency and power limits; test set and harmonic mode.
#include <array>
#include <string>

#include "config/ProcLimites.h"
#include "platform/forms/forms.h"

class frmLimites : public corvane::forms::Form {
 public:
  frmLimites();

  corvane::forms::Frame fraControlador, fraAnalizador, fraSenal;
  corvane::forms::ControlArray<corvane::forms::Label> lblEje{this, "lblEje"};
  corvane::forms::ControlArray<corvane::forms::Label> lblFila{this, "lblFila"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtProg{this, "txtProg"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtVelMax{this, "txtVelMax"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtTolera{this, "txtTolera"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtPtoRep{this, "txtPtoRep"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtLimIda{this, "txtLimIda"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtLimRet{this, "txtLimRet"};
  corvane::forms::ControlArray<corvane::forms::CheckBox> chkLimitarEje{this, "chkLimitarEje"};
  corvane::forms::ComboBox cboAnalizador, cboPosicionador;
  corvane::forms::ControlArray<corvane::forms::TextBox> txtLimFrec{this, "txtLimFrec"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtLimPot{this, "txtLimPot"};
  corvane::forms::TextBox txtFrecMin, txtFrecMax;
  corvane::forms::ControlArray<corvane::forms::Label> lblSenal{this, "lblSenal"};
  corvane::forms::ControlArray<corvane::forms::ComboBox> cboTestSet{this, "cboTestSet"};
  corvane::forms::ComboBox cboArmonico;
  corvane::forms::Label lblFactorMultip, lblSubArmon;
  corvane::forms::TextBox txtFactorMultip, txtSubArmon;
  corvane::forms::CommandButton cmdAceptar, cmdCancelar, cmdAyuda;
  corvane::forms::CommonDialog dlgLimites;

  // The values the window loaded: OK asks to save when its values differ.
  corvane::config::ValoresLimites ValoresIniciales;
  int ErrorCampo = 0;

  void Form_Load() override;
  void cmdAceptar_Click();
  void cmdCancelar_Click();
  void cmdAyuda_Click();
  void chkLimitarEje_Click(int i);
  void cboArmonico_Click();

  // The checks of the boxes, as on losing the focus.
  void CompruebaProg(int i);
  void CompruebaVelMax(int i);
  void CompruebaTolera(int i);
  void CompruebaPtoRep(int i);
  void CompruebaLimIda(int i);
  void CompruebaLimRet(int i);
  void CompruebaLimFrec(int i);
  void CompruebaLimPot(int i);
  void CompruebaFrecMin();
  void CompruebaFrecMax();
  void CompruebaFactorMultip();
  void CompruebaSubArmon();

  // The controls' values, as the writer and the assigner take them.
  corvane::config::ValoresLimites Valores() const;

 private:
  bool EjeEnUsoLocal(int i) const;
};
