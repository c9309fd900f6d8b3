#pragma once
// Change of acquisition system: the chosen spherical acquisition's definition and the
// configuration it changes to are shown; the operator types the new data-file prefix, and OK runs
// dorero ("CHANGE") once per frequency, each run writing the new pair beside the old one.
#include <string>

#include "platform/forms/forms.h"

namespace corvane::shell {

class frmDoreroSistema : public forms::Form {
 public:
  frmDoreroSistema();

  // ---- The definition
  forms::Frame fraDatos{this, "fraDatos", {120, 120, 9255, 2295}};
  forms::ControlArray<forms::Label> lblFecha{this, "lblFecha"};
  forms::ControlArray<forms::Label> lblHora{this, "lblHora"};
  forms::Label lblOperador{this, "lblOperador", {4560, 360, 975, 255}, "Operator"};
  forms::TextBox txtOperador{this, "txtOperador", {5580, 330, 3495, 285}};
  forms::Label lblClasif{this, "lblClasif", {240, 780, 1335, 255}, "Security Level"};
  forms::TextBox txtClasif{this, "txtClasif", {1620, 750, 2775, 285}};
  forms::Label lblFichDat{this, "lblFichDat", {4560, 780, 975, 255}, "Data file:"};
  forms::TextBox txtFichDat{this, "txtFichDat", {5580, 750, 495, 285}};
  forms::Label lblDescrip{this, "lblDescrip", {240, 1200, 1335, 255}, "Description"};
  forms::TextBox txtDescrip{this, "txtDescrip", {1620, 1170, 7455, 975}};

  // ---- Initial configuration and the one it changes to: one row for the step axis and one for
  // the sweep axis; start, end and increment in columns. txtSalto(1..3) and txtBarrido(1..3) are
  // the definition's, txtSalto(0, 4, 5) and txtBarrido(4, 0, 5) the changed ones.
  forms::Frame fraTipoINI{this, "fraTipoINI", {120, 2520, 4575, 1575}, " Initial configuration"};
  forms::Frame fraTipoDORERO{this, "fraTipoDORERO", {4800, 2520, 4575, 1575}, " Change acquisition system configuration"};
  forms::ControlArray<forms::Label> lblColumna{this, "lblColumna"};
  forms::ControlArray<forms::Label> lblFila{this, "lblFila"};
  forms::TextBox txtEJE_saltoIni{this, "txtEJE_saltoIni", {840, 600, 855, 285}};
  forms::TextBox txtEJE_barridoIni{this, "txtEJE_barridoIni", {840, 1020, 855, 285}};
  forms::TextBox txtEJE_saltoDorero{this, "txtEJE_saltoDorero", {840, 600, 855, 285}};
  forms::TextBox txtEJE_barridoDorero{this, "txtEJE_barridoDorero", {840, 1020, 855, 285}};
  forms::ControlArray<forms::TextBox> txtSalto{this, "txtSalto"};
  forms::ControlArray<forms::TextBox> txtBarrido{this, "txtBarrido"};

  // ---- The new data file and the frequencies
  forms::Frame fraParametros{this, "fraParametros", {120, 4200, 9255, 2175}};
  forms::Label lblNuevoNombre{this, "lblNuevoNombre", {240, 360, 1455, 255}, "New data file:"};
  forms::TextBox txtNuevoNombre{this, "txtNuevoNombre", {1740, 330, 495, 285}};
  forms::TextBox txtTituloFrecuencias{this, "txtTituloFrecuencias", {4560, 300, 2415, 285}, "LISTA DE FRECUENCIAS"};
  forms::ListBox lstFrecuencias{this, "lstFrecuencias", {4560, 585, 2415, 1455}};

  forms::CommandButton cmdAceptar{this, "cmdAceptar", {2280, 6540, 1575, 375}, "&OK"};
  forms::CommandButton cmdCancelar{this, "cmdCancelar", {5520, 6540, 1575, 375}, "&CANCEL"};

  // Fills the window for a change in the case chosen ("1", "2" or "3"): the definition
  // FicheroDatosActual and the configuration the change leads to. The case window calls it before
  // it shows this one.
  void Prepara(const std::string& caso);
  void cmdAceptar_Click();
  void cmdCancelar_Click();

 private:
  std::string caso_;  // the case the change is made in, which dorero's control file gives it
  void MuestraDefinicion();
  void MuestraConfiguracionNueva();
  // One frequency's run of dorero; empty when it wrote the new pair, otherwise what failed, with
  // what dorero printed last in `salida` (SalidaPrograma). An earlier pair under the new names, and
  // what was computed from it, is kept under its "_oldN" names once dorero has written the new one:
  // `apartados` then holds the lines that name them (NotaFicherosApartados). `detiene` says that no
  // later frequency is to be tried: the control file could not be written, or dorero could not
  // write its files (a full disc the next one would meet too).
  std::string CambiaSistemaFrecuencia(const std::string& frecuencia, const std::string& prefijoNuevo,
                                      std::string& salida, std::string& apartados, bool& detiene);
};

}  // namespace corvane::shell
