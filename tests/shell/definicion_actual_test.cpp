// The main window shows the definition that RUN will run, whatever way the operator took there.
// Every action of the main window that opens a definition window is found in the window itself
// (each item of the File menu but Exit, each button of the configuration panel, and the process
// list's double click and pop-up Load on a definition of each kind), taken from a representation
// and from an acquisition the window shows, and the window it opens is closed in each of the three
// ways: OK, Cancel and its close box.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/forms/headless/headless.h"
#include "platform/forms/operator.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "processing/ProcProcesado.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "shell/principal.h"
#include "tests/support/definicion_limpia.h"
#include "tests/support/range_template.h"
#include "tests/support/representacion_fixture.h"
#include "tests/support/temp_range.h"

namespace corvane::shell {
namespace {

enum class Cierre { OK, Cancel, CloseBox };

const char* NombreCierre(Cierre c) {
  switch (c) {
    case Cierre::OK: return "OK";
    case Cierre::Cancel: return "Cancel";
    default: return "close box";
  }
}

const std::string kCarpetaMed = "C:\\CLIENTES\\ACME\\RADAR\\BOCINA";
const std::string kCarpetaRdr = "C:\\CLIENTES\\ACME SA\\PROY 1\\ANT";
const std::string kCarpetaCal = "C:\\CALIBRACIONES\\SONDA7";

// The operator of this test: boxes answered with Yes where they ask, else with their first button;
// an open dialog picks the definition of its filter's kind, a save dialog a new name beside the
// definitions; the project dialog is filled in and taken; every other window is closed the way
// the case says (and with its close box when that way left it open).
class Operador : public forms::HeadlessHost {
 public:
  Cierre cierre = Cierre::OK;
  std::vector<std::string> ventanas;  // the windows closed, in order
  std::string abre;                   // when set, the file every open dialog picks
  std::vector<std::string> cajas;     // the boxes shown: title, then text

  int MessageBox(const forms::MessageBoxRequest& r) override {
    cajas.push_back(r.title + ": " + r.prompt);
    switch (r.Buttons()) {
      case forms::vbYesNo:
      case forms::vbYesNoCancel: return forms::vbYes;
      case forms::vbRetryCancel: return forms::vbCancel;
      case forms::vbAbortRetryIgnore: return forms::vbAbort;
      default: return forms::vbOK;
    }
  }

  forms::FileDialogAnswer FileDialog(const forms::FileDialogRequest& r) override {
    forms::FileDialogAnswer a;
    a.cancelled = false;
    const std::string patron = text::UCase(r.filter.substr(r.filter.find('|') + 1, 5));
    if (r.kind != forms::FileDialogKind::Save && !abre.empty()) {
      a.files = {abre};
    } else if (r.kind == forms::FileDialogKind::Save) {
      const std::string ext = patron.substr(1, 4);
      a.files = {(ext == ".RDR" ? kCarpetaRdr : kCarpetaMed) + "\\NUEVA" + ext};
    } else if (patron == "*.MED") {
      a.files = {text::InStr(1, r.title, "calibration") != 0 ? kCarpetaCal + "\\CAL7.MED" : kCarpetaMed + "\\CLB.MED"};
    } else if (patron == "*.PDD") {
      a.files = {kCarpetaMed + "\\CLB.PDD"};
    } else if (patron == "*.RDR") {
      a.files = {kCarpetaRdr + "\\REPR.RDR"};
    } else {
      a.files = {kCarpetaRdr + "\\AB_12000.RNF"};
    }
    return a;
  }

  void RunModal(forms::Form& f) override {
    using forms::Operator;
    if (f.Name() == "frmProyecto") {
      for (const auto& [caja, texto] : std::map<std::string, std::string>{
               {"txtProceso", "NUEVA"}, {"txtCliente_Sonda", "ACME"}, {"txtProyecto", "RADAR"},
               {"txtAntena", "BOCINA"}, {"txtFichDat", "NU"}})
        if (forms::Control* c = f.FindControl(caja); c != nullptr && c->Usable()) Operator::SetText(*c, texto);
      if (auto* tipo = static_cast<forms::ComboBox*>(f.FindControl("cboTipoMedida")); tipo->Usable())
        Operator::Select(*tipo, 0);
      Operator::Click(*f.FindControl("cmdAceptar"));
    } else {
      ventanas.push_back(f.Name() + " " + NombreCierre(cierre));
      forms::Control* boton = cierre == Cierre::OK ? f.FindControl("cmdAceptar") : f.CancelButton();
      if (cierre == Cierre::CloseBox || boton == nullptr) Operator::CloseBox(f);
      else Operator::Click(*boton);
    }
    if (f.IsLoaded() && f.Visible()) Operator::CloseBox(f);
    if (f.IsLoaded() && f.Visible()) forms::Unload(f);
  }
};

class DefinicionActual : public ::testing::Test {
 protected:
  DefinicionActual() {
    test::InstalaRangoPlantilla();
    for (const std::string& c : {kCarpetaMed, kCarpetaRdr, kCarpetaCal, std::string("C:\\MASCARAS")}) CreaRutaCompleta(c);
    const std::string fx = CORVANE_FIXTURES;
    Copia(fx + "/acqdef/CLB.MED", kCarpetaMed + "\\CLB.MED");
    Copia(fx + "/processing/CLB.PDD", kCarpetaMed + "\\CLB.PDD");
    Copia(fx + "/acqdef/CPCal.MED", kCarpetaCal + "\\CAL7.MED");
    Copia(fx + "/results/NUEVA.RDR", kCarpetaRdr + "\\REPR.RDR");
    Copia(fx + "/results/AB_12000.RNF", kCarpetaRdr + "\\AB_12000.RNF");
    Copia(fx + "/results/AB_12000.BNF", kCarpetaRdr + "\\AB_12000.BNF");
    Copia(fx + "/results/ITUR5803.CAB", "C:\\MASCARAS\\ITUR5803.CAB");
    Copia(fx + "/results/ITUR5803.BIN", "C:\\MASCARAS\\ITUR5803.BIN");
  }
  ~DefinicionActual() override {
    test::LimpiaRepresentacion();
    test::LimpiaDefinicionAdquisicion();
    FrecuenciasProcesado.clear();
  }
  static void Copia(const std::string& desde, const std::string& hasta) {
    std::filesystem::copy_file(desde, paths::ToHost(hasta));
  }

  // The main window as start-up leaves it, then showing a definition loaded and taken with its
  // Load item: a representation or an acquisition.
  corvane::shell::frmPrincipal& Abre(bool representacion) {
    forms::ResetForms();
    test::LimpiaRepresentacion();
    test::LimpiaDefinicionAdquisicion();
    FrecuenciasProcesado.clear();
    corvane::shell::frmPrincipal& p = forms::The<corvane::shell::frmPrincipal>();
    p.Show();
    operador.cierre = Cierre::OK;
    forms::Operator::ChooseMenu(representacion ? p.mnuArchivoCargarRepresentacion : p.mnuArchivoCargarAdquisicion);
    return p;
  }

  test::TempRange rango;
  Operador operador;
};

// The kind of the current definition as the main window names it (the last four characters).
std::string Clase(const std::string& fichero) {
  const std::string ext = text::UCase(text::Right(fichero, 4));
  if (ext == ".MED") return ClaveTipoMedida == "CPCal" ? "FICHERO DE CALIBRACIÓN" : "FICHERO DE ADQUISICIÓN";
  if (ext == ".PDD") return "FICHERO DE PROCESADO";
  if (ext == ".RDR") return "FICHERO DE REPRESENTACIÓN";
  return "?";
}

TEST_F(DefinicionActual, TheMainWindowShowsTheDefinitionRunWillRunHoweverItsWindowClosed) {
  using forms::Operator;
  // The actions, found in the main window: what it takes to reach each, by name.
  struct Accion {
    std::string nombre;
    std::function<void(corvane::shell::frmPrincipal&)> toma;
  };
  std::vector<Accion> acciones;
  {
    corvane::shell::frmPrincipal& p = Abre(true);
    for (forms::Control* c : p.Controls()) {
      if (c->kind() == forms::Kind::Menu) {
        auto* m = static_cast<forms::Menu*>(c);
        if (m->ParentMenu() != &p.mnuArchivo || m->IsSeparator() || m == &p.mnuArchivoSalir) continue;
        acciones.push_back({m->Name(), [n = m->Name()](corvane::shell::frmPrincipal& q) {
                              Operator::ChooseMenu(*static_cast<forms::Menu*>(q.FindControl(n)));
                            }});
      } else if (c->kind() == forms::Kind::CommandButton && c->Container() == &p.fraConfiguracion) {
        acciones.push_back({c->Name(), [n = c->Name()](corvane::shell::frmPrincipal& q) { Operator::Click(*q.FindControl(n)); }});
      }
    }
    for (const std::string& ruta : {kCarpetaMed + "\\CLB.MED", kCarpetaMed + "\\CLB.PDD", kCarpetaRdr + "\\REPR.RDR"}) {
      for (bool emergente : {false, true}) {
        acciones.push_back({std::string(emergente ? "mnuPopUpCargar " : "filProcesos double click ") + NombreFichero(ruta),
                            [this, ruta, emergente](corvane::shell::frmPrincipal& q) {
                              Operator::SetText(q.txtDirTrabajo, CarpetaFichero(ruta));
                              Operator::Type(q, "\r");
                              Operator::Select(q.filProcesos, NombreFichero(ruta));
                              if (!emergente) {
                                Operator::DoubleClick(q.filProcesos);
                                return;
                              }
                              operador.ChoosePopupItem("mnuPopUpCargar");
                              Operator::MouseUp(q.filProcesos, forms::vbRightButton);
                            }});
      }
    }
  }
  // Eight File items, four buttons, a double click and a pop-up Load on each of three kinds.
  ASSERT_EQ(acciones.size(), 18u);
  int casos = 0;
  auto caso = [&](bool desdeRepresentacion, const Accion& a, Cierre cierre) {
    SCOPED_TRACE(a.nombre + ", closed with " + NombreCierre(cierre) + ", from " +
                 (desdeRepresentacion ? "REPR.RDR" : "CLB.MED"));
    corvane::shell::frmPrincipal& p = Abre(desdeRepresentacion);
    ASSERT_EQ(p.lblFichProceso[1].Caption(), desdeRepresentacion ? "REPR.RDR" : "CLB.MED");
    operador.ventanas.clear();
    operador.cierre = cierre;
    a.toma(p);
    ++casos;
    EXPECT_FALSE(operador.ventanas.empty()) << "no definition window opened";
    std::string cerradas;
    for (const std::string& v : operador.ventanas) cerradas += v + "; ";
    EXPECT_EQ(p.lblFichProceso[1].Caption(), NombreFichero(FicheroProcesoActual)) << cerradas;
    EXPECT_EQ(p.lblFichProceso[0].Caption(), Clase(FicheroProcesoActual)) << cerradas;
  };
  for (bool desdeRepresentacion : {true, false})
    for (const Accion& a : acciones)
      for (Cierre cierre : {Cierre::OK, Cierre::Cancel, Cierre::CloseBox}) caso(desdeRepresentacion, a, cierre);
  EXPECT_EQ(casos, 108);
}

// A definition window's Cancel makes the file that was current before it current again; when that
// file has been damaged on disc meanwhile, every window does the same: its reader's box (one) says
// what is wrong with it, and it stops being current, the project and the type with it, rather than
// stay current over the names and type of the definition the window was opened on. Each window
// (opened with its Load item on a sound definition), over a damaged definition of each kind; and
// the processing window on the very processing definition that was current, refused as it opens.
TEST_F(DefinicionActual, CancelOverACurrentFileDamagedMeanwhileLeavesNoneCurrentInEveryWindow) {
  using forms::Operator;
  const std::string antesMed = kCarpetaMed + "\\ANTES.MED", antesPdd = kCarpetaMed + "\\ANTES.PDD",
                    antesRdr = kCarpetaRdr + "\\ANTES.RDR";
  const std::string fx = CORVANE_FIXTURES;
  Copia(fx + "/acqdef/CLB.MED", antesMed);
  Copia(fx + "/processing/CLB.PDD", antesPdd);
  Copia(fx + "/results/NUEVA.RDR", antesRdr);
  // The measurement the processing definitions name, so that the one box is the damaged file's.
  for (const char* par : {"AB_10000.CAB", "AB_10000.BIN", "AB_12500.CAB", "AB_12500.BIN"})
    Copia(fx + "/processing/" + par, kCarpetaMed + "\\" + par);
  struct Caso {
    const char* ventana;   // none: the window refuses its file as it opens, and does not show
    std::string anterior;  // current, then damaged
    std::string abre;      // the definition the window is opened on
    std::string titulo;    // of the one box
  };
  // The load item of a definition's kind.
  auto carga = [](corvane::shell::frmPrincipal& p, const std::string& ruta) {
    const std::string ext = text::UCase(text::Right(ruta, 4));
    Operator::ChooseMenu(ext == ".MED"   ? p.mnuArchivoCargarAdquisicion
                         : ext == ".PDD" ? p.mnuArchivoCargarProcesado
                                         : p.mnuArchivoCargarRepresentacion);
  };
  const std::string med = kCarpetaMed + "\\CLB.MED", pdd = kCarpetaMed + "\\CLB.PDD", rdr = kCarpetaRdr + "\\REPR.RDR";
  const std::string vesk = "ERROR VESK", procesado = "ERROR PROCESADO DE DATOS", resultados = "ERROR RESULTADOS";
  const Caso casos[] = {
      {"frmVESK", antesMed, med, vesk},
      {"frmVESK", antesPdd, med, procesado},
      {"frmVESK", antesRdr, med, resultados},
      {"frmProcesado", antesMed, pdd, vesk},
      {"frmProcesado", antesPdd, pdd, procesado},
      {"frmProcesado", antesRdr, pdd, resultados},
      {"", antesPdd, antesPdd, procesado},
      {"frmResultados", antesMed, rdr, vesk},
      {"frmResultados", antesPdd, rdr, procesado},
      {"frmResultados", antesRdr, rdr, resultados},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.ventana) + " on " + NombreFichero(c.abre) + " over " + NombreFichero(c.anterior));
    forms::ResetForms();
    test::LimpiaRepresentacion();
    test::LimpiaDefinicionAdquisicion();
    FrecuenciasProcesado.clear();
    corvane::shell::frmPrincipal& p = forms::The<corvane::shell::frmPrincipal>();
    p.Show();
    const std::string sano = paths::ReadAll(c.anterior);
    operador.abre = c.anterior;
    operador.cierre = Cierre::OK;
    carga(p, c.anterior);
    ASSERT_EQ(FicheroProcesoActual, c.anterior);
    ASSERT_EQ(p.lblFichProceso[1].Caption(), NombreFichero(c.anterior));
    paths::WriteAll(c.anterior, "DAÑADO\r\n");
    operador.abre = c.abre;
    operador.cierre = Cierre::Cancel;
    operador.ventanas.clear();
    operador.cajas.clear();
    carga(p, c.abre);
    EXPECT_EQ(operador.ventanas, *c.ventana == 0 ? std::vector<std::string>{}
                                                 : std::vector<std::string>{std::string(c.ventana) + " Cancel"});
    ASSERT_EQ(operador.cajas.size(), 1u) << (operador.cajas.empty() ? "" : operador.cajas[0]);
    EXPECT_TRUE(operador.cajas[0].starts_with(c.titulo + ": ")) << operador.cajas[0];
    EXPECT_NE(operador.cajas[0].find(c.anterior), std::string::npos) << operador.cajas[0];
    EXPECT_EQ(FicheroProcesoActual, "");
    EXPECT_EQ(NombreCliente, "");
    EXPECT_EQ(ClaveTipoMedida, "");
    EXPECT_EQ(p.lblFichProceso[1].Caption(), "");
    EXPECT_EQ(p.lblTMedida[1].Caption(), "");
    EXPECT_EQ(p.lblFichDat[1].Caption(), "");
    paths::WriteAll(c.anterior, sano);
  }
  operador.abre.clear();
}

}  // namespace
}  // namespace corvane::shell
