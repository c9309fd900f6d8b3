#pragma once
// The definition window: one acquisition or probe-calibration definition, field by field. Four
// frames one under the other (DATA, PROBE, PARAMETERS and the scan frame captioned with the type
// key) above OK, CANCEL and HELP. Always shown modally over the window that opens it.
#include <optional>
#include <string>
#include <vector>

#include "acqdef/ProcVesk.h"
#include "acqdef/ReglasVesk.h"
#include "platform/forms/forms.h"
#include "base/TipoMedida.h"

class frmVESK : public corvane::forms::Form {
 public:
  frmVESK();

  // ---- DATA
  corvane::forms::Frame fraDatos{this, "fraDatos", {120, 60, 8295, 2700}, "DATA"};
  corvane::forms::ControlArray<corvane::forms::Label> lblFecha{this, "lblFecha"};
  corvane::forms::ControlArray<corvane::forms::Label> lblHora{this, "lblHora"};
  corvane::forms::Label lblOperador{this, "lblOperador", {4200, 330, 1095, 255}, "Operator"};
  corvane::forms::TextBox txtOperador{this, "txtOperador", {5400, 300, 2700, 285}};
  corvane::forms::Label lblClasif{this, "lblClasif", {120, 720, 1320, 255}, "Security level"};
  corvane::forms::TextBox txtClasif{this, "txtClasif", {1440, 690, 2520, 285}};
  corvane::forms::Label lblFichDat{this, "lblFichDat", {4200, 720, 1095, 255}, "Data file:"};
  corvane::forms::TextBox txtFichDat{this, "txtFichDat", {5400, 690, 495, 285}};
  corvane::forms::Label lblDescrip{this, "lblDescrip", {120, 1110, 1320, 255}, "Description"};
  corvane::forms::TextBox txtDescrip{this, "txtDescrip", {1440, 1080, 6660, 855}};
  corvane::forms::CommandButton cmdLimites{this, "cmdLimites", {120, 2040, 1215, 375}, "&Límit"};
  corvane::forms::TextBox txtLimites{this, "txtLimites", {1440, 2040, 6660, 495}};

  // ---- PROBE
  corvane::forms::Frame fraSonda{this, "fraSonda", {120, 2820, 8295, 735}, "PROBE"};
  corvane::forms::Label lblTipo{this, "lblTipo", {120, 330, 615, 255}, "Type"};
  corvane::forms::ComboBox cboTipo{this, "cboTipo", {720, 300, 1335, 315}, corvane::forms::vbComboDropdownList};
  corvane::forms::Label lblPolarizacion{this, "lblPolarizacion", {2280, 330, 1035, 255}, "Polarization"};
  corvane::forms::ComboBox cboPolarizacion{this, "cboPolarizacion", {3360, 300, 2655, 315},
                                           corvane::forms::vbComboDropdownList};
  corvane::forms::Label lblCal{this, "lblCal", {6240, 330, 735, 255}, "Cal. Set"};
  // On the window itself, over the frame's right end, wide enough for "No Cal. set".
  corvane::forms::ComboBox cboCal{this, "cboCal", {7020, 3120, 1335, 315}, corvane::forms::vbComboDropdownList};

  // ---- PARAMETERS
  corvane::forms::Frame fraParametros{this, "fraParametros", {120, 3615, 8295, 2175}, "PARAMETERS"};
  corvane::forms::Label lblFrecuencia{this, "lblFrecuencia", {120, 300, 1455, 255}, "Frequency (GHz)"};
  corvane::forms::TextBox txtFrecuencia{this, "txtFrecuencia", {120, 570, 1455, 285}};
  corvane::forms::CommandButton cmdAñadirFrec{this, "cmdAñadirFrec", {120, 990, 1455, 375}, "&Add -->"};
  corvane::forms::CommandButton cmdQuitarFrec{this, "cmdQuitarFrec", {120, 1500, 1455, 375}, "--> &Erase"};
  corvane::forms::ListBox lstFrecuencias{this, "lstFrecuencias", {1740, 300, 1335, 1695}};
  corvane::forms::Label lblPotencia{this, "lblPotencia", {3360, 330, 1455, 255}, "Power (dBm)"};
  corvane::forms::TextBox txtPotencia{this, "txtPotencia", {4920, 300, 1095, 285}};
  corvane::forms::Label lblModo{this, "lblModo", {3360, 720, 1455, 255}, "Mode"};
  corvane::forms::ComboBox cboModo{this, "cboModo", {4920, 690, 2175, 315}, corvane::forms::vbComboDropdownList};
  corvane::forms::Label lblPromedios{this, "lblPromedios", {3360, 1110, 1455, 255}, "IF BW (Hz)"};
  corvane::forms::TextBox txtPromedios{this, "txtPromedios", {4920, 1080, 1095, 285}};
  corvane::forms::Label lblTipoDeMedida{this, "lblTipoDeMedida", {3360, 1500, 1530, 255}, "Measurement type"};
  corvane::forms::ComboBox cboTipoDeMedida{this, "cboTipoDeMedida", {4920, 1470, 3135, 315},
                                           corvane::forms::vbComboDropdownList};

  // ---- The scan frame ("Input" until the type key replaces it): the step row, the sweep row
  // and the type's further values.
  corvane::forms::Frame fraTipo{this, "fraTipo", {120, 5850, 8295, 3060}, "Input"};
  corvane::forms::ControlArray<corvane::forms::Label> lblSalto{this, "lblSalto"};
  corvane::forms::ControlArray<corvane::forms::Label> lblBarrido{this, "lblBarrido"};
  corvane::forms::ControlArray<corvane::forms::Label> lblEje{this, "lblEje"};
  corvane::forms::ControlArray<corvane::forms::ComboBox> cboEje{this, "cboEje"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtSalto{this, "txtSalto"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtBarrido{this, "txtBarrido"};
  corvane::forms::Label lblTipoDeBarrido{this, "lblTipoDeBarrido", {120, 1770, 1680, 255}, "Sweep type"};
  corvane::forms::ComboBox cboTipoDeBarrido{this, "cboTipoDeBarrido", {1800, 1740, 1455, 315},
                                            corvane::forms::vbComboDropdownList};
  corvane::forms::Label lblBarrTheta{this, "lblBarrTheta", {3480, 1770, 1575, 255}, "Theta sweep type"};
  corvane::forms::ComboBox cboBarrTheta{this, "cboBarrTheta", {5160, 1740, 1455, 315},
                                        corvane::forms::vbComboDropdownList};
  corvane::forms::Label lblDistancia{this, "lblDistancia", {120, 2220, 1575, 255}, "Distance (cm)"};
  corvane::forms::TextBox txtDistancia{this, "txtDistancia", {1800, 2190, 1095, 285}};
  corvane::forms::Label lblRadioABP{this, "lblRadioABP", {3120, 2220, 1455, 255}, "AUT Radius (cm)"};
  corvane::forms::TextBox txtRadioABP{this, "txtRadioABP", {4620, 2190, 1095, 285}};
  corvane::forms::Label lblNoModos{this, "lblNoModos", {5940, 2220, 1035, 255}, "Nº Modes"};
  corvane::forms::TextBox txtNoModos{this, "txtNoModos", {7020, 2190, 1095, 285}};
  corvane::forms::Label lblSoftware{this, "lblSoftware", {120, 2640, 1680, 255}, "Data processing SW"};
  corvane::forms::ComboBox cboSoftware{this, "cboSoftware", {1800, 2610, 1455, 315},
                                       corvane::forms::vbComboDropdownList};

  // ---- Buttons
  corvane::forms::CommandButton cmdAceptar{this, "cmdAceptar", {720, 9060, 1695, 375}, "&OK"};
  corvane::forms::CommandButton cmdCancelar{this, "cmdCancelar", {3420, 9060, 1695, 375}, "&CANCEL"};
  corvane::forms::CommandButton cmdAyuda{this, "cmdAyuda", {6120, 9060, 1695, 375}, "&HELP"};
  corvane::forms::CommonDialog dlgVESK{this, "dlgVESK"};

  // The definition the fields held right after opening (Instantanea), the flag a failed field
  // check sets (-1) and the flag OK holds while it validates.
  corvane::acqdef::DefinicionAdquisicion ValoresIniciales;
  int ErrorCampo = 0;
  bool ValidandoAceptar = false;

  void Form_Load() override;
  void Form_Unload(int& cancel) override;

  void txtFichDat_LostFocus();
  void txtLimites_LostFocus();
  void cmdLimites_Click();
  void cmdAñadirFrec_Click();
  void cmdQuitarFrec_Click();
  void txtFrecuencia_KeyPress(int& KeyAscii);
  void lstFrecuencias_KeyPress(int& KeyAscii);
  void txtPotencia_LostFocus();
  void txtPromedios_LostFocus();
  void cboModo_LostFocus();
  void cboEje_Click(int Index);
  void cboEje_LostFocus(int Index);
  void txtSalto_LostFocus(int Index);
  void txtBarrido_LostFocus(int Index);
  void txtDistancia_LostFocus();
  void txtRadioABP_LostFocus();
  void txtNoModos_LostFocus();
  void cmdAceptar_Click();
  void cmdCancelar_Click();
  void cmdAyuda_Click();

  std::vector<std::string> Frecuencias() const;
  // The definition the controls hold, each field read by the reader of its file key: what OK
  // writes (a field its reader does not take has no value).
  corvane::acqdef::DefinicionAdquisicion Definicion() const;
  // What OK compares with the opening's: Definicion without what the window does not edit (the
  // date and time, the folder and the type) and, for a type without modes, the modes box.
  corvane::acqdef::DefinicionAdquisicion Instantanea() const;

 private:
  enum class Fila { Salto, Barrido };
  void CompruebaFila(Fila fila, int n);
  // A step row that stands still has no increment to edit: its box is disabled, but while it holds
  // an increment its range refuses (written so in its file), or while its check has just put one
  // back (`corrigiendo`), which the operator is to correct.
  void HabilitaIncrementoSalto(bool corrigiendo = false);
  // The limits file the limits box names: one that is not there, or cannot be used, leaves the
  // limits in use in the box, and the box that says so is returned (LimitesNoDisponibles) for the
  // caller to show. Then the file the box names is made current and loaded (CargaLimitesVentana).
  std::optional<corvane::acqdef::AvisoDefinicion> JuzgaLimites();
  void CargaLimitesVentana();
  void RecalculaExtremos();
  // The prefix box holds as many characters as the prefix has: a longer text is cut to them after
  // the warning the opening gives a long prefix.
  void CortaPrefijo(const std::string& texto);
  // The frequency list as the definition holds it.
  std::vector<corvane::config::FrecuenciaMHz> FrecuenciasLista() const;
  void RecalculaModosMinimo();
  void ActualizaModosMaximo(double paso);
  // What the window's definition is checked against: the limits and the equipment in use, as RUN
  // takes them from their files (acqdef::EntornoDefinicion::De).
  corvane::acqdef::EntornoDefinicion Entorno() const;
  // The limits the fields' leave checks hold the rows and the frequencies to: the limits in use; for
  // processing, none (every axis free within the turn or the travel any axis of its kind has).
  corvane::acqdef::LimitesDefinicion LimitesVentana() const;
  void MuestraFalla(const corvane::acqdef::FallaDefinicion& falla);
  void QuitaFrecuenciasFueraDeMargen();
  void AceptaDefinicion();
  void DescartaDefinicion();

  // The type the window is laid out for as it opens: its type list, its C/X item, its frame's
  // caption and the boxes that frame shows.
  corvane::TipoMedida tipo_ = corvane::TipoMedida::Ninguna;
  bool filaCal_ = false;
  bool paraProcesado_ = false;  // opened by New data processing (DefinicionParaProcesado)
  bool nueva_ = false;       // opened on a new definition
  bool descartar_ = false;   // closing without taking the definition over runs the Cancel steps
  // What the reader of the file the window opened on passed over: the window's OK on the
  // definition as it was read says it after the rule's box, as Load and RUN say it (CajaLectura).
  std::string pasadaAlAbrir_;
  corvane::acqdef::DefinicionAdquisicion definicionAlAbrir_;
  std::vector<std::string> frecuenciasAlAbrir_;
  std::string limitesAlAbrir_;
};

// Set by New data processing for the definition window it opens (frmPrincipal::AbreDefinicion), so
// that the window judges the definition as processing judges it: by the rules of the definition
// alone, whatever the range in use can measure (the data are on disc). The window's opening takes
// it and leaves it false.
inline bool DefinicionParaProcesado = false;

// Makes the path the current process file and takes the window's definition into
// DefinicionVentana (the software as it was), NombreFicheroDatos and FrecuenciasAdquisicion.
void GuardaDatosAdquisicion(const std::string& ruta);
// Shows, hides and relabels the definition window's controls for ClaveTipoMedida.
void AjustaFormularioTipoMedida();
