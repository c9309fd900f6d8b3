#include "shell/frmDoreroSistema.h"

#include <cmath>
#include <optional>
#include <vector>

#include "acqdef/ProcVesk.h"
#include "config/Configuracion.h"
#include "config/FicheroConfig.h"
#include "platform/forms/msgbox.h"
#include "platform/paths/files.h"
#include "platform/process/process.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "shell/ProcDorero.h"
#include "shell/ProcUtilidades.h"
#include "base/Procedimientos.h"
#include "shell/frmPrincipal.h"

namespace corvane::shell {

namespace {

namespace text = corvane::text;
namespace paths = corvane::paths;

const std::string kAviso = "WARNING CHANGE ACQUISITION SYSTEM";
// What the lists of a box may take of it: the pairs that exist, the frequencies that failed (the
// output of the first failed run comes after them).
constexpr std::size_t kListaEnCaja = 600;
constexpr std::size_t kFallosEnCaja = 400;

void AvisoVesk(const std::string& texto) { forms::MsgBox(texto, forms::vbExclamation, "WARNING VESK"); }

frmPrincipal* VentanaPrincipal() { return forms::Existing<frmPrincipal>(); }

void TextoVesk(const std::string& texto) {
  if (frmPrincipal* p = VentanaPrincipal()) p->txtVesk.SetText(texto);
}

}  // namespace

frmDoreroSistema::frmDoreroSistema() : Form("frmDoreroSistema", "Change acquisition system", {0, 0, 9615, 7500}) {
  using namespace corvane::forms;
  SetBorderStyle(vbFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(vbStartUpOwner);

  lblFecha.Add(0, Rect{240, 360, 615, 255}, "Date:").SetContainer(&fraDatos);
  lblFecha.Add(1, Rect{900, 360, 1335, 255}, "").SetContainer(&fraDatos);
  lblHora.Add(0, Rect{2400, 360, 615, 255}, "Hour:").SetContainer(&fraDatos);
  lblHora.Add(1, Rect{3060, 360, 1335, 255}, "").SetContainer(&fraDatos);
  for (Control* c : std::initializer_list<Control*>{&lblOperador, &txtOperador, &lblClasif, &txtClasif, &lblFichDat,
                                                    &txtFichDat, &lblDescrip, &txtDescrip})
    c->SetContainer(&fraDatos);
  txtDescrip.SetMultiLine(true);
  txtDescrip.SetScrollBars(2);

  // The two configuration frames: the column titles, the row titles and the boxes.
  const char* columnas[] = {"AXIS", "I. ANG.  (°)", "F. ANG.  (°)", "STEP (°)"};
  Frame* marcos[] = {&fraTipoINI, &fraTipoDORERO};
  for (int m = 0; m < 2; ++m) {
    for (int c = 0; c < 4; ++c) {
      // Centred over its column of boxes and as wide as the column's pitch.
      Label& l = lblColumna.Add(m * 4 + c, Rect{802 + c * 900, 330, 930, 255}, columnas[c]);
      l.SetContainer(marcos[m]);
      l.SetAlignment(vbCenter);
    }
    lblFila.Add(m * 2, Rect{120, 630, 690, 255}, "Step").SetContainer(marcos[m]);
    lblFila.Add(m * 2 + 1, Rect{120, 1050, 690, 255}, "Sweep").SetContainer(marcos[m]);
  }
  txtEJE_saltoIni.SetContainer(&fraTipoINI);
  txtEJE_barridoIni.SetContainer(&fraTipoINI);
  txtEJE_saltoDorero.SetContainer(&fraTipoDORERO);
  txtEJE_barridoDorero.SetContainer(&fraTipoDORERO);
  // The column of each box (1 start, 2 end, 3 increment); elements 1 to 3 are the definition's.
  const int columnaSalto[6] = {1, 1, 2, 3, 2, 3};
  const int columnaBarrido[6] = {2, 1, 2, 3, 1, 3};
  for (int i = 0; i < 6; ++i) {
    Frame* marco = (i >= 1 && i <= 3) ? &fraTipoINI : &fraTipoDORERO;
    txtSalto.Add(i, Rect{840 + columnaSalto[i] * 900, 600, 855, 285}, "").SetContainer(marco);
    txtBarrido.Add(i, Rect{840 + columnaBarrido[i] * 900, 1020, 855, 285}, "").SetContainer(marco);
  }
  for (TextBox* t : {&txtEJE_saltoIni, &txtEJE_barridoIni, &txtEJE_saltoDorero, &txtEJE_barridoDorero})
    t->SetAlignment(vbCenter);
  for (int i = 0; i < 6; ++i) {
    txtSalto[i].SetAlignment(vbCenter);
    txtBarrido[i].SetAlignment(vbCenter);
  }

  for (Control* c : std::initializer_list<Control*>{&lblNuevoNombre, &txtNuevoNombre, &txtTituloFrecuencias, &lstFrecuencias})
    c->SetContainer(&fraParametros);
  txtNuevoNombre.SetMaxLength(2);
  txtNuevoNombre.SetAlignment(vbCenter);
  txtTituloFrecuencias.SetAlignment(vbCenter);

  // Every box but the new name only shows values.
  for (TextBox* t : {&txtOperador, &txtClasif, &txtFichDat, &txtDescrip, &txtEJE_saltoIni, &txtEJE_barridoIni,
                     &txtEJE_saltoDorero, &txtEJE_barridoDorero, &txtTituloFrecuencias})
    t->SetEnabled(false);
  for (int i = 0; i < 6; ++i) {
    txtSalto[i].SetEnabled(false);
    txtBarrido[i].SetEnabled(false);
  }
  txtNuevoNombre.SetTabIndex(0);

  cmdAceptar.SetDefault(true);
  cmdCancelar.SetCancel(true);
  cmdAceptar.OnClick = [this] { cmdAceptar_Click(); };
  cmdCancelar.OnClick = [this] { cmdCancelar_Click(); };
}

void frmDoreroSistema::Prepara(const std::string& caso) {
  caso_ = caso;
  MuestraDefinicion();
  MuestraConfiguracionNueva();
}

void frmDoreroSistema::MuestraDefinicion() {
  using text::kCrLf;
  if (caso_ == "1") fraDatos.SetCaption("DATOS CASO 1: barrido en theta por delante --> barrido en phi");
  else if (caso_ == "2") fraDatos.SetCaption("DATOS CASO 2: barrido en theta por detrás --> barrido en phi");
  else if (caso_ == "3") fraDatos.SetCaption("DATOS CASO 3: barrido en phi por detrás --> barrido en phi");
  fraTipoINI.SetCaption(" Initial configuration");
  fraTipoDORERO.SetCaption(" Change acquisition system configuration");

  LeeFicheroAdquisicion(FicheroDatosActual);
  corvane::acqdef::DefinicionAdquisicion& d = DefinicionVentana;
  d.fichDatos = NombreFicheroDatos;

  lblFecha[1].SetCaption(d.fecha);
  lblHora[1].SetCaption(d.hora);
  txtOperador.SetText(d.operador);
  txtClasif.SetText(d.clasificacion);
  txtFichDat.SetText(NombreFicheroDatos);
  txtDescrip.SetText(d.descripcion);
  lstFrecuencias.Clear();
  for (const std::string& f : FrecuenciasAdquisicion) lstFrecuencias.AddItem(f);

  if (d.salto.eje != corvane::acqdef::ClaseEje::Ninguno) txtEJE_saltoIni.SetText(std::string(corvane::acqdef::NombreEje(d.salto.eje)));
  else AvisoVesk("Step axis " + kCrLf + "is not available." + kCrLf + "Please select one of the list.");
  for (int i = 1; i <= 3; ++i) txtSalto[i].SetText(d.salto.Caja(i).texto);
  if (d.barrido.eje != corvane::acqdef::ClaseEje::Ninguno) txtEJE_barridoIni.SetText(std::string(corvane::acqdef::NombreEje(d.barrido.eje)));
  else AvisoVesk("Sweep axis" + kCrLf + "is not available." + kCrLf + "Please select one of the list.");
  for (int i = 1; i <= 3; ++i) txtBarrido[i].SetText(d.barrido.Caja(i).texto);

  const bool calibracion = EsCalibracion(TipoMedidaActual());
  if (d.barrido.tipo == corvane::acqdef::ClaseBarrido::Ninguno) {
    if (calibracion) AvisoVesk("Selected phi sweep" + kCrLf + "is not available." + kCrLf + "Please select one of the list");
    else AvisoVesk("Selected sweep type" + kCrLf + "is not available." + kCrLf + "Please select one of the list.");
  }
  if (d.salto.tipo == corvane::acqdef::ClaseBarrido::Ninguno && calibracion)
    AvisoVesk("Selected theta sweep" + kCrLf + "is not available." + kCrLf + "Please select one of the list");
  if (d.software == corvane::acqdef::ClaseSoftware::Ninguno && calibracion)
    AvisoVesk("Selected processing SW" + kCrLf + "is not available." + kCrLf + "Please select one of the list");

  // Lowest and highest frequency.
  corvane::acqdef::ExtremosFrecuencia(FrecuenciasAdquisicion, FrecuenciaMinima, FrecuenciaMaxima);
}

// The configuration the change leads to (shown only): the step and sweep axes swap roles.
void frmDoreroSistema::MuestraConfiguracionNueva() {
  txtEJE_saltoDorero.SetText(txtEJE_barridoIni.Text());
  txtEJE_barridoDorero.SetText(txtEJE_saltoIni.Text());
  txtSalto[0].SetText("0.00");
  txtSalto[4].SetText(caso_ == "3" ? "360.00" : txtBarrido[2].Text());
  txtSalto[5].SetText(txtBarrido[3].Text());
  txtBarrido[4].SetText("0.00");
  txtBarrido[5].SetText(txtSalto[3].Text());
  // The sweep ends one hundredth of the step increment short of the full turn, to the whole degree.
  // The increment is the definition's, as its reader took it; a definition without one (its reader
  // found none, or no number) gives no end to show.
  const std::optional<double> leido = text::ParseDecimal(txtSalto[3].Text());
  if (!leido) {
    txtBarrido[0].SetText("");
    return;
  }
  double incremento = *leido;
  if (caso_ == "1") incremento = std::nearbyint(incremento);
  txtBarrido[0].SetText(text::Format(std::nearbyint(360 - incremento / 100), "0") + ".00");
}

void frmDoreroSistema::cmdAceptar_Click() {
  using namespace corvane::forms;
  using text::kCrLf;
  const std::string nuevo = txtNuevoNombre.Text();
  auto aviso = [this](const std::string& texto) {
    MsgBox(texto, vbExclamation, kAviso);
    txtNuevoNombre.SetFocus();
  };
  if (nuevo.empty()) return aviso("You have to enter a name for the new acquisition file");
  if (text::UCase(nuevo) == text::UCase(txtFichDat.Text()))
    return aviso("You have to enter a different name to the acquisition file");
  // The prefix becomes part of file names: a separator or a dot would put them elsewhere.
  if (!PrefijoDatosValido(nuevo)) return aviso("The name of the new acquisition file may only hold letters and digits");
  if (FrecuenciasAdquisicion.empty()) return aviso("The acquisition definition has no frequency: there is nothing to change");

  // Every name must reach dorero whole, and an existing pair is replaced only when the operator
  // says so.
  std::vector<std::string> existentes;
  for (const std::string& f : FrecuenciasAdquisicion) {
    const NombresDorero n = NombresCambioSistema(FicheroDatosActual, NombreFicheroDatos, nuevo, f);
    for (const std::string* nombre : {&n.entrada, &n.cabecera, &n.binario})
      if (nombre->size() > kNombreMaximoHerramienta)
        return aviso("The file names are longer than CHANGE accepts (" + std::to_string(kNombreMaximoHerramienta) +
                     " characters):" + kCrLf + text::QuoteForBox(*nombre));
    for (const std::string* nombre : {&n.cabecera, &n.binario})
      if (ExisteFichero(*nombre)) existentes.push_back(text::QuoteForBox(*nombre));
  }
  std::size_t espacioExistentes = kListaEnCaja;
  if (!existentes.empty() &&
      MsgBox("The new acquisition files already exist:" + text::ListForBox(existentes, espacioExistentes) + kCrLf +
                 "Do you want to replace them?",
             vbYesNo + vbExclamation + vbDefaultButton2, kAviso) != vbYes) {
    txtNuevoNombre.SetFocus();
    return;
  }

  std::vector<std::string> fallos;
  std::string salidaPrimerFallo;
  bool detenido = false;
  std::size_t hechas = 0;
  // Each frequency's files and how its change ended, for the status box of a change of several.
  std::string cambios;
  for (const std::string& f : FrecuenciasAdquisicion) {
    const NombresDorero n = NombresCambioSistema(FicheroDatosActual, NombreFicheroDatos, nuevo, f);
    std::string salida, apartados;
    const std::string motivo = CambiaSistemaFrecuencia(f, nuevo, salida, apartados, detenido);
    ++hechas;
    const std::string fin =
        motivo.empty() ? "PROCESS COMPLETED" + apartados + kCrLf : "PROCESS NOT COMPLETED" + kCrLf + motivo + kCrLf;
    cambios += "Change file:" + kCrLf + n.cabecera + kCrLf + n.binario + kCrLf + fin;
    if (!motivo.empty()) {
      if (fallos.empty()) salidaPrimerFallo = salida;
      fallos.push_back(text::QuoteForBox(n.entrada) + kCrLf + "    " + motivo);
    }
    TextoVesk(" " + kCrLf + "CHANGE ACQUISITION SYSTEM" + kCrLf + "Change file:" + kCrLf + n.cabecera + kCrLf + n.binario +
              kCrLf + " " + kCrLf + fin);
    if (detenido) break;
  }
  // A change of several frequencies ends with all of them in the box, and its last line tells of
  // the whole change, not of the last frequency alone.
  const std::size_t total = FrecuenciasAdquisicion.size();
  if (total > 1) {
    const std::size_t cambiadas = hechas - fallos.size();
    TextoVesk(" " + kCrLf + "CHANGE ACQUISITION SYSTEM" + kCrLf + cambios + " " + kCrLf +
              (cambiadas == total ? "PROCESS COMPLETED"
                                  : "PROCESS NOT COMPLETED: " + std::to_string(cambiadas) + " OF " +
                                        std::to_string(total) + " FREQUENCIES CHANGED") +
              kCrLf);
  }
  std::size_t espacioFallos = kFallosEnCaja;
  const bool quedan = hechas < total;
  if (!fallos.empty())
    MsgBox("The change of acquisition system failed for:" + text::ListForBox(fallos, espacioFallos) + salidaPrimerFallo +
               kCrLf + "No file of these was changed." +
               (quedan ? kCrLf + "The change stopped there: the frequencies after it were not changed." : std::string()),
           vbCritical, "ERROR CHANGE ACQUISITION SYSTEM");
  Unload(*this);
}

std::string frmDoreroSistema::CambiaSistemaFrecuencia(const std::string& frecuencia, const std::string& prefijoNuevo,
                                                      std::string& salida, std::string& apartados, bool& detiene) {
  salida.clear();
  apartados.clear();
  detiene = false;
  const NombresDorero n = NombresCambioSistema(FicheroDatosActual, NombreFicheroDatos, prefijoNuevo, frecuencia);
  if (!ExisteFichero(n.entrada)) return "The measurement file is not there: " + text::QuoteForBox(n.entrada);
  // Said once, in the box that ends the change.
  try {
    corvane::paths::ReplaceFile(FicheroEntradaDorero, TextoFicheroDorero(n, caso_));
  } catch (const VbError& e) {
    detiene = true;
    return "The control file could not be written: " + e.Description();
  }
  std::string motivo;
  try {
    // An old pair under the new names goes aside, with what was computed from it, before dorero
    // writes the new one; it is kept so once dorero has, and comes back when it has not.
    FicherosApartados anteriores(n.cabecera, n.binario);
    frmPrincipal::Indicador("Cambiando sistema ADQ");
    const int codigo = EjecutaYEspera("CHANGE " + ArgumentoRuta(FicheroEntradaDorero),
                                      corvane::process::WindowStyle::MinimizedNoFocus, CarpetaRetorno::Anterior);
    motivo = codigo != 0 ? "CHANGE ended with code " + std::to_string(codigo) : FaltaEnPareja(n.cabecera, n.binario);
    detiene = codigo == kErrorDeFicheroHerramienta;
    if (!motivo.empty()) salida = SalidaPrograma();
    if (motivo.empty()) apartados = anteriores.Conserva();
    else anteriores.Restaura();
  } catch (const VbError& e) {
    motivo = e.Description();
  }
  frmPrincipal::Indicador("");
  try {
    paths::KillFileIfExists(FicheroEntradaDorero);
  } catch (const VbError&) {
    // A control file left behind is written anew by the next run.
  }
  return motivo;
}

void frmDoreroSistema::cmdCancelar_Click() { Unload(*this); }

}  // namespace corvane::shell
