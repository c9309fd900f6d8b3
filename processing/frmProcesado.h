#pragma once
// The processing definition window: which acquisition definition is processed, which of its
// frequencies, one compensation (QUINDAL or compact-range QUINDAL, with its excitation) and the
// transformations (TRAMUL or MOLTEP, KARVO, RAVUN, LISOT, BENTRA), each with its parameter window.
// Three frames one under the other (INPUT DATA, COMPENSATIONS, TRANSFORMATIONS) above OK, CANCEL
// and HELP. Shown modally over the main window, new (CargandoDefinicion 0: the current file is
// the acquisition definition) or on an existing .PDD (CargandoDefinicion not 0).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "acqdef/DefinicionAdquisicion.h"
#include "platform/forms/forms.h"
#include "processing/ComprobacionesProcesado.h"
#include "processing/ProcProcesado.h"
#include "processing/ReglasProcesado.h"

class frmProcesado : public corvane::forms::Form {
 public:
  frmProcesado();

  // ---- INPUT DATA
  corvane::forms::Frame fraVeskIn{this, "fraVeskIn", {120, 60, 6375, 2880}, "INPUT DATA"};
  corvane::forms::Label lblAdquisicion{this, "lblAdquisicion", {120, 270, 1335, 255}, "Acquisition"};
  corvane::forms::TextBox txtVesk{this, "txtVesk", {120, 510, 6135, 495}};
  corvane::forms::Label lblTipoDeMedida{this, "lblTipoDeMedida", {120, 1140, 1575, 255}, "Measurement type"};
  corvane::forms::ComboBox cboTipoDeMedida{this, "cboTipoDeMedida", {1800, 1110, 3135, 315},
                                           corvane::forms::vbComboDropdownList};
  corvane::forms::Label lblFrecuencias{this, "lblFrecuencias", {120, 1560, 1575, 255}, "Frequency (GHz)"};
  corvane::forms::ListBox lstFrecuencias{this, "lstFrecuencias", {1800, 1530, 1455, 1215}};
  corvane::forms::CommandButton cmdQuitarFrec{this, "cmdQuitarFrec", {3480, 1530, 1455, 375}, "--> Erase"};
  corvane::forms::CommonDialog dlgProcesado{this, "dlgProcesado"};

  // ---- COMPENSATIONS
  corvane::forms::Frame fraQUINDAL{this, "fraQUINDAL", {120, 3000, 6375, 1320}, "COMPENSATIONS"};
  corvane::forms::CheckBox chkQUINDAL{this, "chkQUINDAL", {120, 270, 6135, 255}, "Drift compensation"};
  corvane::forms::CheckBox chkQUINDALC{this, "chkQUINDALC", {120, 555, 6135, 255},
                                       "Compact range compensation (Fresnel zone measurementl)"};
  corvane::forms::Label lblTExcitacion{this, "lblTExcitacion", {120, 930, 1575, 255}, "Type of excitation"};
  corvane::forms::ComboBox cboTExcitacion{this, "cboTExcitacion", {1800, 900, 1815, 315},
                                          corvane::forms::vbComboDropdownList};

  // ---- TRANSFORMATIONS
  corvane::forms::Frame fraTransformaciones{this, "fraTransformaciones", {120, 4380, 6375, 3660}, "TRANSFORMATIONS"};
  corvane::forms::Frame fraCPE{this, "fraCPE", {120, 240, 6135, 1080}, "CPE"};
  corvane::forms::CheckBox chkCPE{this, "chkCPE", {120, 330, 2175, 255}, "CPE Transformation"};
  corvane::forms::Frame fraSoftware{this, "fraSoftware", {2400, 150, 3615, 840}, "Software"};
  corvane::forms::OptionButton optTRAMUL{this, "optTRAMUL", {120, 270, 1215, 255}, "TRAMU&L"};
  corvane::forms::OptionButton optMOLTEP{this, "optMOLTEP", {120, 525, 1215, 255}, "M&OLTEP"};
  corvane::forms::CommandButton cmdTRAMUL_MOLTEP{this, "cmdTRAMUL_MOLTEP", {1560, 300, 1935, 375}, "&TRAMUL / MOLTEP"};
  corvane::forms::Frame fraFresnel{this, "fraFresnel", {120, 1380, 6135, 600}, "FRESNEL ZONE"};
  corvane::forms::CheckBox chkFresnel{this, "chkFresnel", {120, 270, 3135, 255}, "Fresnel zone transformation"};
  corvane::forms::CommandButton cmdKARVO{this, "cmdKARVO", {3960, 180, 1935, 345}, "K&ARVO"};
  corvane::forms::Frame fraCPC{this, "fraCPC", {120, 2040, 6135, 600}, "CPC"};
  corvane::forms::CheckBox chkCPC{this, "chkCPC", {120, 270, 3135, 255}, "CPC transformation"};
  corvane::forms::CommandButton cmdRAVUN{this, "cmdRAVUN", {3960, 180, 1935, 345}, "&RAVUN"};
  corvane::forms::Frame fraCPP{this, "fraCPP", {120, 2700, 6135, 870}, "CPP"};
  corvane::forms::CheckBox chkCPP{this, "chkCPP", {120, 270, 3135, 255}, "CPP transformation"};
  corvane::forms::CommandButton cmdLISOT{this, "cmdLISOT", {3960, 180, 1935, 315}, "&LISOT"};
  corvane::forms::CheckBox chkCoord{this, "chkCoord", {120, 555, 3135, 255}, "CPP  coordinate change"};
  corvane::forms::CommandButton cmdBENTRA{this, "cmdBENTRA", {3960, 510, 1935, 315}, "B&ENTRA"};

  // ---- Buttons
  corvane::forms::CommandButton cmdAceptar{this, "cmdAceptar", {360, 8160, 1695, 375}, "&OK"};
  corvane::forms::CommandButton cmdCancelar{this, "cmdCancelar", {2520, 8160, 1695, 375}, "&CANCEL"};
  corvane::forms::CommandButton cmdAyuda{this, "cmdAyuda", {4680, 8160, 1695, 375}, "&HELP"};

  // The window as it opened, which OK compares with: the acquisition path, the boxes and
  // options, the excitation and the whole tool arrays (OK compares the elements the operator
  // edits); the frequencies in the record's own order; and the flag a failed check of the tool
  // being checked raises (-1).
  struct Instantanea {
    std::string vesk, excitacion;
    int quindal = 0, quindalCompacto = 0, esferica = 0, karvo = 0, ravun = 0, lisot = 0, bentra = 0;
    bool tramul = false, moltep = false;
    corvane::processing::ParametrosTramulMoltep tramulMoltep;
    corvane::processing::ParametrosKarvo datosKarvo;
    corvane::processing::ParametrosRavun datosRavun;
    corvane::processing::ParametrosLisot datosLisot;
    corvane::processing::ParametrosBentra datosBentra;
  };
  Instantanea ValoresIniciales;
  std::vector<corvane::processing::FrecuenciaProcesado> FrecuenciasIniciales;
  int HerramientaIncorrecta = 0;

  void Form_Load() override;

  void txtVesk_LostFocus();
  void chkQUINDAL_Click();
  void chkQUINDALC_Click();
  void chkCPE_Click();
  void optTRAMUL_Click();
  void optMOLTEP_Click();
  void chkFresnel_Click();
  void chkCPC_Click();
  void chkCPP_Click();
  void chkCoord_Click();
  void cmdTRAMUL_MOLTEP_Click();
  void cmdKARVO_Click();
  void cmdRAVUN_Click();
  void cmdLISOT_Click();
  void cmdBENTRA_Click();
  void cmdQuitarFrec_Click();
  void lstFrecuencias_KeyPress(int& KeyAscii);
  void cmdAceptar_Click();
  void cmdCancelar_Click();
  void cmdAyuda_Click();

  // Whether OK finds anything changed since the window opened.
  bool HayCambios() const;
  // The frequencies the list shows, in its order (by value), as their reader took them.
  const std::vector<corvane::processing::FrecuenciaProcesado>& Frecuencias() const { return frecuencias_; }

 private:
  // CANCEL: the previous current file made current again and read by its kind (`releer` false: a
  // processing definition is not read, being the file the window has just refused).
  void Cancela(bool releer);
  // Adds a frequency to the list after those of lower or equal value.
  void AñadeFrecuencia(const corvane::processing::FrecuenciaProcesado& frecuencia);
  void VaciaFrecuencias();
  // The tools the check boxes select and the frequencies of the list, as processing's own rules
  // (ReglasProcesado) take them.
  corvane::processing::SeleccionProcesado Seleccion() const;
  // Whether the window offers a tool: one the measurement type takes (HerramientasMedida), once the
  // acquisition step has found the type; before, as the window is created (the compensations).
  bool Ofrecida(corvane::processing::HerramientaProcesado herramienta) const;
  // A box its type does not offer that the operator unticks (one a definition written by hand
  // ticked, which the window leaves usable for that) is disabled, and its frame with it when the
  // frame offers nothing else and holds nothing ticked.
  void Retira(corvane::forms::CheckBox& casilla, corvane::processing::HerramientaProcesado herramienta,
              corvane::forms::Frame& marco, bool marcoUsado);
  bool analizada_ = false;  // the acquisition step took the acquisition definition
  // The measurement type whose tools the window offers; none until the acquisition step finds one.
  std::optional<corvane::TipoMedida> tipo_;
  // What the tools' checks judge against, as the opening found it (the acquisition definition and
  // the largest theta of its scan).
  corvane::processing::ContextoComprobacion contexto_;
  corvane::acqdef::DefinicionAdquisicion adquisicion_;  // the acquisition definition it took
  std::vector<corvane::processing::FrecuenciaProcesado> frecuencias_;  // what lstFrecuencias shows
};

// Opens the processing window modally over its owner, afresh. A definition that cannot be edited
// closes it while it opens; it is then not shown.
void MuestraProcesado(corvane::forms::Form* propietario);
