#pragma once
// The representation window: the measurement files and the marker file of a representation, the
// interpolation and graph switches with their configuration windows, the parameters to compute,
// the transformation of the field components and the output options. OK saves the definition as
// a .RDR file; CANCEL puts back the definition and the measurement file that were current.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "results/ProcResultados.h"

namespace corvane::results {

class frmResultados : public corvane::forms::Form {
 public:
  frmResultados();

  // ---- Measurement files and marker file
  corvane::forms::Label lblFicheros;
  corvane::forms::ListBox lstFicheros;
  corvane::forms::CommandButton cmdFicheros;
  corvane::forms::Label lblRedudo;
  corvane::forms::TextBox txtRedudo;
  corvane::forms::CommandButton cmdRedudo;
  corvane::forms::CheckBox chkComparacion;

  // ---- Interpolation and graphs
  corvane::forms::Frame fraInterp;
  corvane::forms::CheckBox chkInterp;
  corvane::forms::CommandButton cmdConfigInterp;
  corvane::forms::Frame fraGraficos;
  corvane::forms::CheckBox chkGraficos;
  corvane::forms::CommandButton cmdConfigGraficos;

  // ---- Parameters
  corvane::forms::Frame fraParam;
  corvane::forms::ControlArray<corvane::forms::CheckBox> chkParam{this, "chkParam"};
  corvane::forms::CommandButton cmdConfigGanancia;
  corvane::forms::CommandButton cmdConfigCentrofase;
  corvane::forms::Label lblDistancia;
  corvane::forms::TextBox txtDist;

  // ---- Transformation
  corvane::forms::Frame fraTransf;
  corvane::forms::Label lblOutCmptes;
  corvane::forms::ComboBox cboOutCmptes;
  corvane::forms::Label lblPolRef;
  corvane::forms::ComboBox cboPolRef;
  corvane::forms::ControlArray<corvane::forms::CheckBox> chkGiro{this, "chkGiro"};
  corvane::forms::Label lblAngulo;
  corvane::forms::TextBox txtAngulo;
  corvane::forms::Label lblEuler;
  corvane::forms::ControlArray<corvane::forms::Label> lblAng{this, "lblAng"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtAngE{this, "txtAngE"};
  corvane::forms::CheckBox chkCentraEuler;

  // ---- Output
  corvane::forms::Frame fraNormaliz;
  corvane::forms::ComboBox cboTNormaliz;
  corvane::forms::Label lblModulo;
  corvane::forms::TextBox txtModulo;
  corvane::forms::Frame fraFormato;
  corvane::forms::CheckBox chkFichOut;
  corvane::forms::OptionButton optDBG;
  corvane::forms::OptionButton optREIM;
  corvane::forms::CheckBox chkIntercambiar;

  corvane::forms::CommandButton cmdAceptar, cmdCancelar, cmdAyuda;
  corvane::forms::CommonDialog dlgResultados;

  // ---- State while the window is loaded
  // What the window showed at opening, which OK compares with: the definition its controls showed,
  // with the record's interpolation, graph, cut and phase-centre settings as they stood once Load's
  // checks had run on each.
  DefinicionRepresentacion ValoresIniciales;
  std::int16_t ErrorEnCampo = 0;
  std::string TituloCortesArg3, TituloCortesArg4;
  std::string FormatoGeometria;  // the number format of the interpolation values
  // A spherical measurement whose phi grid allows a theta range symmetric about 0 (theta from 0,
  // 180 on the grid but not first, the last phi 180 past the value just below 180): Load finds it,
  // and the interpolation and phase-centre windows widen their ranges by it.
  bool RangoThetaSimetrico = false;

  // ---- Handlers
  void Form_Load() override;
  void lstFicheros_DblClick();
  void lstFicheros_LostFocus();
  void cmdFicheros_Click();
  void txtRedudo_GotFocus();
  void txtRedudo_LostFocus();
  void cmdRedudo_Click();
  void chkInterp_Click();
  void chkGraficos_Click();
  void chkParam_Click(int index);
  void cmdConfigInterp_Click();
  void cmdConfigGraficos_Click();
  void cmdConfigGanancia_Click();
  void cmdConfigCentrofase_Click();
  void txtDist_KeyPress(int& KeyAscii);
  void txtDist_LostFocus();
  void cboOutCmptes_Click();
  void chkGiro_Click(int index);
  void txtAngulo_KeyPress(int& KeyAscii);
  void txtAngulo_LostFocus();
  void txtAngE_KeyPress(int index, int& KeyAscii);
  void txtAngE_LostFocus(int index);
  void chkCentraEuler_Click();
  void cboTNormaliz_Click();
  void txtModulo_KeyPress(int& KeyAscii);
  void txtModulo_LostFocus();
  void chkFichOut_Click();
  void cmdAceptar_Click();
  void cmdCancelar_Click();
  void cmdAyuda_Click();

  // The general settings the window shows, as the record holds them.
  corvane::results::RegistroRepresentacion Registro() const;
  // The definition the window shows: its settings, its files and its directivity distance, with
  // the record's other settings as they stand.
  DefinicionRepresentacion Definicion() const;
  // The choices of the output components and normalisation lists.
  corvane::results::ComponentesSalida Salida() const;
  corvane::results::Normalizacion TipoNormalizacion() const;

 private:
  void CargaDefinicion();
  void NuevaDefinicion();
  void PasosComunes();
  void RejillaPhi();
  void InterpolacionPorDefecto();
  void GraficosPorDefecto();
  void Guarda();
  void Cierra();
  // The focus, when the window can give it (a disabled or hidden control keeps it where it is).
  void Foco(corvane::forms::Control& control);
  // The control OK's checks name, and the own check of a number box as leaving it runs it (true
  // when it took the box's text).
  corvane::forms::Control& ControlDe(ControlResultados control, int indice);
  bool CompruebaCaja(ControlResultados caja, int indice);
  bool cargando_ = false;
  // While a definition whose reader has shown its box is loaded: the window adds no box of its own
  // for what that file gave.
  bool lecturaFallida_ = false;
  // The first listed file's header, as the list's check last analysed it, could be read: one that
  // could not has had its box, and is not analysed once more on opening.
  bool cabeceraLeida_ = false;
};

}  // namespace corvane::results
