// The window crawler (runner/crawler.h) on two small windows written for it: a main window whose
// menu opens a dialog with a field, an option that shows a second field, an accept button that
// fails in the ways the crawl looks for, and a button whose handler never ends. What the crawl
// must find, and only that; what it must reach; that it puts the disc back; that the known list
// decides the verdict. And the rule of a name Windows takes, on names written by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/error/vberror.h"
#include "platform/forms/headless/headless.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "tests/e2e/runner/crawler.h"
#include "tests/support/temp_range.h"

namespace corvane::e2e {
namespace {

namespace fs = std::filesystem;

class frmDatos : public forms::Form {
 public:
  forms::TextBox txtValor{this, "txtValor", {120, 120, 1215, 285}};
  forms::OptionButton optCorto{this, "optCorto", {120, 600, 1215, 255}, "Short"};
  forms::OptionButton optLargo{this, "optLargo", {120, 900, 1215, 255}, "Long"};
  forms::TextBox txtLargo{this, "txtLargo", {1500, 900, 1215, 285}};
  forms::CommandButton cmdAceptar{this, "cmdAceptar", {120, 1500, 1215, 375}, "&OK"};
  forms::CommandButton cmdCancelar{this, "cmdCancelar", {1500, 1500, 1215, 375}, "&CANCEL"};
  forms::CommandButton cmdEspera{this, "cmdEspera", {2900, 1500, 1215, 375}, "Wait"};
  forms::CommonDialog dlgDatos{this, "dlgDatos"};

  frmDatos() : Form("frmDatos", "DATA", {0, 0, 4800, 2400}) {
    optCorto.SetValue(true);
    txtLargo.SetVisible(false);
    cmdAceptar.SetDefault(true);
    cmdCancelar.SetCancel(true);
    optLargo.OnClick = [this] { txtLargo.SetVisible(true); };
    optCorto.OnClick = [this] { txtLargo.SetVisible(false); };
    cmdAceptar.OnClick = [this] { cmdAceptar_Click(); };
    cmdCancelar.OnClick = [this] { Unload(*this); };
    // A wait with no bound: it never gives the window back.
    cmdEspera.OnClick = [] {
      for (;;) TheClock().Sleep(1);
    };
  }

  void cmdAceptar_Click() {
    const std::string v = txtValor.Text();
    if (v == "1e400") throw VbError(kErrOverflow, "Overflow");  // a raw run-time error
    if (v == "CON") {
      paths::WriteAll("C:\\DATOS\\CON.TXT", "x");  // a name Windows does not take
    } else if (v == "9,5") {
      // A limits file its reader cannot take.
      dlgDatos.Filter = "Fichero LÍMITES (*.LIM)|*.LIM";
      dlgDatos.DefaultExt = "LIM";
      dlgDatos.ShowSave();
      paths::WriteAll(dlgDatos.FileName, "BASURA\r\n");
    } else if (v == "NaN") {
      // A save dialog that adds no extension to a name typed without one.
      dlgDatos.Filter = "Text (*.TXT)|*.TXT";
      dlgDatos.DefaultExt.clear();
      dlgDatos.ShowSave();
      paths::WriteAll(dlgDatos.FileName, "x");
    } else if (v == "1e1") {
      paths::WriteAll("C:\\DATOS\\BIEN.TXT", "10");  // a file in its place with a good name
    } else if (!text::ParseDecimal(v) && v != "1") {
      forms::MsgBox("The value " + text::QuoteForBox(v) + " is not a number.", forms::vbExclamation, "DATA");
      return;
    }
    Unload(*this);
  }
};

class frmPrueba : public forms::Form {
 public:
  forms::Menu mnuArchivo{this, "mnuArchivo", "File"};
  forms::Menu mnuDatos{this, "mnuDatos", "Data", &mnuArchivo};
  forms::TextBox txtNota{this, "txtNota", {120, 120, 2000, 285}};
  frmPrueba() : Form("frmPrueba", "Test", {0, 0, 6000, 4000}) {
    mnuDatos.OnClick = [this] { forms::The<frmDatos>().Show(forms::vbModal, this); };
  }
};

// A window of number fields, each wrong in one way that the crawl must find by what a field kept.
class frmNumeros : public forms::Form {
 public:
  // Has the focus as the window opens, its text selected by the window then and not by its
  // GotFocus: the first click into it puts the caret after the text.
  forms::TextBox txtAbre{this, "txtAbre", {120, 2300, 1215, 285}};
  forms::TextBox txtViejo{this, "txtViejo", {120, 120, 1215, 285}};      // drops a "." while its old text holds one
  forms::TextBox txtLargo{this, "txtLargo", {120, 500, 1215, 285}};      // writes any value back with two decimals
  forms::TextBox txtRango{this, "txtRango", {120, 900, 1215, 285}};      // a range box for what is no number
  forms::TextBox txtDigitos{this, "txtDigitos", {120, 1300, 1215, 285}};  // reads the leading digits, without a word
  forms::TextBox txtFrec{this, "txtFrec", {1500, 120, 1215, 285}};       // Enter adds its leading digits to the list
  forms::ListBox lstFrec{this, "lstFrec", {1500, 500, 1215, 900}};
  forms::TextBox txtBien{this, "txtBien", {1500, 1500, 1215, 285}};      // as a number field should be
  forms::TextBox txtSinFiltro{this, "txtSinFiltro", {1500, 1900, 1215, 285}};  // no key filter, a range box for what is no number
  forms::TextBox txtClic{this, "txtClic", {120, 1700, 1215, 285}};       // selects nothing when it takes the focus
  forms::CommandButton cmdAnadir{this, "cmdAnadir", {2900, 120, 1215, 375}, "Add"};
  forms::CommandButton cmdAceptar{this, "cmdAceptar", {2900, 1500, 1215, 375}, "&OK"};
  forms::CommandButton cmdCancelar{this, "cmdCancelar", {2900, 1900, 1215, 375}, "&CANCEL"};

  frmNumeros() : Form("frmNumeros", "NUMBERS", {0, 0, 4800, 2800}) {
    txtAbre.SetText("7.00");
    txtViejo.SetText("12.50");
    txtLargo.SetText("1.00");
    txtRango.SetText("5");
    txtDigitos.SetText("1.00");
    txtBien.SetText("2.00");
    txtClic.SetText("3.00");
    txtClic.OnKeyPress = [this](int& k) { Filtro(txtClic, k); };
    cmdAnadir.SetDefault(true);
    cmdCancelar.SetCancel(true);
    for (forms::TextBox* t : {&txtViejo, &txtLargo, &txtRango, &txtDigitos, &txtFrec, &txtBien}) {
      t->OnGotFocus = [t] {
        t->SetSelStart(0);
        t->SetSelLength(static_cast<int>(t->Text().size()));
      };
      t->OnKeyPress = [t](int& k) { Filtro(*t, k); };
    }
    txtViejo.OnKeyPress = [this](int& k) {
      if (k == ',') k = '.';
      if (k == '.' && txtViejo.Text().find('.') == std::string::npos) return;
      if (k < '0' || k > '9') k = 0;
    };
    txtViejo.OnLostFocus = [this] { txtViejo.SetText(text::Format(text::ParseDecimal(txtViejo.Text()).value_or(0), "0.00")); };
    txtLargo.OnLostFocus = [this] {
      if (const std::optional<double> v = text::ParseDecimal(txtLargo.Text())) txtLargo.SetText(text::Format(*v, "0.00"));
    };
    txtRango.OnLostFocus = [this] {
      const std::optional<double> v = text::ParseDecimal(txtRango.Text());
      if (v && *v >= 0 && *v <= 10) return;
      forms::MsgBox("El rango válido de RANGO es:\r\n0 <= R <= 10", forms::vbExclamation, "FUERA DE RANGO ");
      txtRango.SetText("5");
    };
    txtSinFiltro.SetText("5");
    txtSinFiltro.OnLostFocus = [this] {
      const std::optional<double> v = text::ParseDecimal(txtSinFiltro.Text());
      if (v && *v >= 0 && *v <= 10) return;
      forms::MsgBox("El rango válido de SIN FILTRO es:\r\n0 <= S <= 10", forms::vbExclamation, "FUERA DE RANGO ");
      txtSinFiltro.SetText("5");
    };
    txtDigitos.OnLostFocus = [this] { txtDigitos.SetText(text::Format(text::ValInRange(txtDigitos.Text()).value_or(0), "0.00")); };
    txtBien.OnLostFocus = [this] {
      const std::optional<double> v = text::ParseDecimal(txtBien.Text());
      if (!v || !text::NumeroFormateado(*v, "0.00").Presente()) {
        forms::MsgBox("El valor de BIEN no es un número.", forms::vbExclamation, "FUERA DE RANGO ");
        txtBien.SetText("2.00");
        return;
      }
      txtBien.SetText(text::Format(*v, "0.00"));
    };
    cmdAnadir.OnClick = [this] {
      lstFrec.AddItem(text::Format(text::ValInRange(txtFrec.Text()).value_or(0), "0.000"));
      txtFrec.SetText("");
    };
    cmdAceptar.OnClick = [this] { Unload(*this); };
    cmdCancelar.OnClick = [this] { Unload(*this); };
  }

  void Form_Activate() override {
    txtAbre.SetSelStart(0);
    txtAbre.SetSelLength(static_cast<int>(txtAbre.Text().size()));
  }

  // The key filter of a number field done right: the text that will stand after the key.
  static void Filtro(forms::TextBox& t, int& k) {
    if (k == ',') k = '.';
    if (k >= '0' && k <= '9') return;
    if (k == '.') {
      std::string despues = t.Text();
      despues.replace(static_cast<std::size_t>(t.SelStart()), static_cast<std::size_t>(t.SelLength()), ".");
      if (std::count(despues.begin(), despues.end(), '.') == 1) return;
    }
    k = 0;
  }
};

class frmNumerosPrincipal : public forms::Form {
 public:
  forms::Menu mnuArchivo{this, "mnuArchivo", "File"};
  forms::Menu mnuNumeros{this, "mnuNumeros", "Numbers", &mnuArchivo};
  frmNumerosPrincipal() : Form("frmNumerosPrincipal", "Test", {0, 0, 6000, 4000}) {
    mnuNumeros.OnClick = [this] { forms::The<frmNumeros>().Show(forms::vbModal, this); };
  }
};

// A table of numbers edited through a box laid over its current cell, as the gain table is: a key
// typed on the grid opens the edit with that key, a double click with the cell's text; Enter
// takes the edit into the cell. Column 1 is done wrong (the key that opens an edit goes in as
// typed, a comma included, and OK reads the cell by its leading digits without a word); column 2
// as it should be.
class frmRejilla : public forms::Form {
 public:
  forms::FlexGrid msfTabla{this, "msfTabla", {120, 120, 4000, 900}};
  forms::TextBox txtCelda{this, "txtCelda", {120, 120, 1200, 225}};
  forms::CommandButton cmdAceptar{this, "cmdAceptar", {120, 1500, 1215, 375}, "&OK"};
  forms::CommandButton cmdCancelar{this, "cmdCancelar", {1500, 1500, 1215, 375}, "&CANCEL"};

  frmRejilla() : Form("frmRejilla", "TABLE", {0, 0, 4800, 2400}) {
    msfTabla.SetCols(3);
    msfTabla.SetRows(2);
    msfTabla.SetTextMatrix(1, 1, "1.00");
    msfTabla.SetTextMatrix(1, 2, "2.00");
    txtCelda.SetVisible(false);
    cmdCancelar.SetCancel(true);
    msfTabla.OnKeyPress = [this](int& k) {
      if (k == ',' && msfTabla.Col() == 2) k = '.';
      Edita(std::string(1, static_cast<char>(k)));
    };
    msfTabla.OnDblClick = [this] { Edita(msfTabla.Text()); };
    msfTabla.OnGotFocus = [this] { Toma(); };
    msfTabla.OnLeaveCell = [this] { Toma(); };
    txtCelda.OnKeyPress = [this](int& k) {
      if (k == '\r') k = 0;
      else frmNumeros::Filtro(txtCelda, k);
    };
    txtCelda.OnKeyDown = [this](int& k, int) {
      if (k == forms::vbKeyReturn) msfTabla.SetFocus();
    };
    cmdAceptar.OnClick = [this] {
      // Column 2 read whole, with a box for what is no number; column 1 by its leading digits.
      const std::string b = msfTabla.TextMatrix(1, 2);
      if (!b.empty() && !text::ParseDecimal(b)) {
        forms::MsgBox("El valor de B no es un número.", forms::vbExclamation, "FUERA DE RANGO ");
        msfTabla.SetFocus();
        return;
      }
      (void)text::ValInRange(msfTabla.TextMatrix(1, 1));
      Unload(*this);
    };
    cmdCancelar.OnClick = [this] { Unload(*this); };
  }

  void Edita(const std::string& texto) {
    txtCelda.SetText(texto);
    txtCelda.SetSelStart(static_cast<int>(texto.size()));
    txtCelda.SetVisible(true);
    txtCelda.SetFocus();
  }
  void Toma() {
    if (!txtCelda.Visible()) return;
    msfTabla.SetText(txtCelda.Text());
    txtCelda.SetVisible(false);
  }
};

class frmRejillaPrincipal : public forms::Form {
 public:
  forms::Menu mnuArchivo{this, "mnuArchivo", "File"};
  forms::Menu mnuTabla{this, "mnuTabla", "Table", &mnuArchivo};
  frmRejillaPrincipal() : Form("frmRejillaPrincipal", "Test", {0, 0, 6000, 4000}) {
    mnuTabla.OnClick = [this] { forms::The<frmRejilla>().Show(forms::vbModal, this); };
  }
};

// A run that shows a window of its own while it goes on, as an acquisition shows its live plot:
// each of its five stages shows the window again and lets window events through. The window's
// closes are counted by how they came (its Exit button, its close box) and whether the run was
// going on then.
int g_salidasEnMarcha = 0, g_cierresEnMarcha = 0;
bool g_corriendo = false;

class frmVivo : public forms::Form {
 public:
  forms::CommandButton cmdSalir{this, "cmdSalir", {120, 120, 1215, 375}, "Exit"};
  frmVivo() : Form("frmVivo", "LIVE", {0, 0, 3000, 1500}) {
    cmdSalir.OnClick = [this] { Unload(*this); };
  }
  void Form_QueryUnload(int& /*cancel*/, int modo) override {
    if (!g_corriendo) return;
    ++(modo == forms::vbFormControlMenu ? g_cierresEnMarcha : g_salidasEnMarcha);
  }
};

class frmVivoPrincipal : public forms::Form {
 public:
  forms::CommandButton cmdCorre{this, "cmdCorre", {120, 120, 1215, 375}, "Run"};
  forms::CommandButton cmdOtro{this, "cmdOtro", {120, 600, 1215, 375}, "Other"};
  frmVivoPrincipal() : Form("frmVivoPrincipal", "Test", {0, 0, 6000, 4000}) {
    cmdCorre.OnClick = [] {
      g_corriendo = true;
      for (int etapa = 0; etapa < 5; ++etapa) {
        forms::The<frmVivo>().Show();
        for (int k = 0; k < 10; ++k) {
          TheClock().Sleep(1);
          DoEvents();
        }
      }
      g_corriendo = false;
    };
    cmdOtro.OnClick = [this] { forms::The<frmDatos>().Show(forms::vbModal, this); };
  }
};

// A main window of file buttons, whose open or save dialog the crawl makes fail: each traps the
// dialog's error in a way of its own.
class frmFicheros : public forms::Form {
 public:
  forms::CommandButton cmdBien{this, "cmdBien", {120, 120, 1215, 375}, "Open"};       // its box says what failed
  forms::CommandButton cmdNombra{this, "cmdNombra", {120, 600, 1215, 375}, "Name"};   // the description and its name
  forms::CommandButton cmdDeja{this, "cmdDeja", {120, 1080, 1215, 375}, "Let go"};    // traps nothing
  forms::CommandButton cmdGuarda{this, "cmdGuarda", {120, 1560, 1215, 375}, "Save"};  // a save dialog, trapped well
  forms::CommandButton cmdSinDialogo{this, "cmdSinDialogo", {120, 2040, 1215, 375}, "None"};
  forms::CommonDialog dlgFicheros{this, "dlgFicheros"};
  // Takes a failed save dialog for a Cancel, as a Cancel says nothing.
  forms::CommandButton cmdCalla{this, "cmdCalla", {120, 2520, 1215, 375}, "Quiet"};

  frmFicheros() : Form("frmFicheros", "FILES", {0, 0, 4800, 3000}) {
    cmdBien.OnClick = [this] { Abre(true, [](const VbError&) { return "The file cannot be chosen:\r\nThe drive is not ready."; }); };
    cmdNombra.OnClick = [this] { Abre(true, [](const VbError& e) { return e.Description() + "\r\ncmdNombra"; }); };
    cmdDeja.OnClick = [this] {
      dlgFicheros.Filter = "Text (*.TXT)|*.TXT";
      dlgFicheros.ShowOpen();
    };
    cmdGuarda.OnClick = [this] { Abre(false, [](const VbError&) { return "The file cannot be saved:\r\nThe drive is not ready."; }); };
    cmdSinDialogo.OnClick = [] { forms::MsgBox("Nothing to choose.", forms::vbInformation, "FILES"); };
    cmdCalla.OnClick = [this] {
      try {
        dlgFicheros.CancelError = true;
        dlgFicheros.Filter = "Text (*.TXT)|*.TXT";
        dlgFicheros.ShowSave();
      } catch (const VbError&) {
      }
    };
  }

  void Abre(bool abrir, const std::function<std::string(const VbError&)>& texto) {
    try {
      dlgFicheros.CancelError = true;
      dlgFicheros.Filter = "Text (*.TXT)|*.TXT";
      if (abrir) dlgFicheros.ShowOpen();
      else dlgFicheros.ShowSave();
    } catch (const VbError& e) {
      if (e.Number() != kErrCancel) forms::MsgBox(texto(e), forms::vbExclamation, "FILES");
    }
  }
};

// The host as the runner is while it crawls.
class Anfitrion : public forms::HeadlessHost {
 public:
  Rastreador* r = nullptr;
  int MessageBox(const forms::MessageBoxRequest& q) override { return r->Caja(q); }
  forms::FileDialogAnswer FileDialog(const forms::FileDialogRequest& q) override { return r->Dialogo(q); }
  void RunModal(forms::Form& f) override { r->Modal(f); }
  void DoEvents() override {
    HeadlessHost::DoEvents();
    if (r != nullptr && forms::EventScope::Depth() > 0) r->Eventos();
  }
  // The crawler acts at every round inside a handler.
  double QuietUntil() override {
    if (r != nullptr && forms::EventScope::Depth() > 0) return -std::numeric_limits<double>::infinity();
    return HeadlessHost::QuietUntil();
  }
};

struct Fallo : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Rastreo : public ::testing::Test {
 protected:
  Rastreo() {
    // The range in a folder of its own, so that nothing else appears beside it.
    fs::create_directories(base_.Root() / "range");
    paths::DriveMap mapa;
    mapa.Set('C', base_.Root() / "range");
    paths::SetDriveMap(mapa);
    paths::ChDrive('C');
    paths::ChDir("C:\\");
    paths::MkDir("C:\\DATOS");
    paths::WriteAll("C:\\DATOS\\PREVIO.TXT", "as it was");
  }

  // Crawls the test's main window with a known list; the lines it printed, and the verdict.
  template <class Principal = frmPrueba>
  std::vector<std::string> Recorre(const std::string& conocidos, std::string* fallo = nullptr, int parte = 1,
                                   int partes = 1, const std::string& desde = "") {
    const fs::path lista = base_.Root() / "known.txt";
    std::ofstream(lista, std::ios::binary) << "# known\n" << conocidos;
    std::vector<std::string> salida;
    Rastreador::Opciones opciones;
    opciones.conocidos = lista.string();
    opciones.parte = parte;
    opciones.partes = partes;
    opciones.desde = desde;
    Rastreador r(
        opciones, [](const std::string& motivo) { throw Fallo(motivo); },
        [&](const std::string& linea) { salida.push_back(linea); });
    host_.r = &r;
    Principal& principal = forms::The<Principal>();
    principal.Show();
    try {
      r.Recorre(principal);
    } catch (const Fallo& f) {
      if (fallo == nullptr) ADD_FAILURE() << f.what();
      else *fallo = f.what();
    }
    host_.r = nullptr;
    return salida;
  }

  static std::vector<std::string> Hallazgos(const std::vector<std::string>& salida) {
    std::vector<std::string> h;
    for (const std::string& l : salida) {
      for (const char* p : {"FINDING new: ", "FINDING known: "})
        if (l.rfind(p, 0) == 0) h.push_back(l.substr(std::string(p).size()));
    }
    return h;
  }

  test::TempRange base_;
  Anfitrion host_;
};

TEST_F(Rastreo, FindsWhatTheWindowsDoWrongAndOnlyThat) {
  std::string fallo;
  const std::vector<std::string> salida = Recorre("", &fallo);
  const std::vector<std::string> h = Hallazgos(salida);
  std::string todo;
  for (const std::string& l : salida) todo += l + "\n";
  ASSERT_EQ(h.size(), 5u) << todo;
  // In the order of their lines.
  EXPECT_EQ(h[0], "frmDatos.cmdEspera - : a handler was still busy after 3600 s of virtual time: corvane never gave the "
                  "window back");
  EXPECT_EQ(h[1], "frmDatos.txtValor \"1e400\" : a box showing the run-time error \"Overflow\": \"corvane\" "
                  "Overflow{CrLf}frmDatos.cmdAceptar_Click");
  // The reader's own box follows.
  const std::string guardado = "frmDatos.txtValor \"9,5\" : saved C:\\CRAWL\\CRAWL.LIM, which reads back with the box ";
  EXPECT_EQ(h[2].substr(0, guardado.size()), guardado);
  EXPECT_EQ(h[3], "frmDatos.txtValor \"CON\" : made C:\\DATOS\\CON.TXT: the device name CON");
  // The save answered with a name typed without an extension wrote the file without its kind's.
  EXPECT_EQ(h[4], "frmDatos.txtValor \"NaN\" : a save dialog answered \"CRAWL\" wrote C:\\CRAWL\\CRAWL: the extension "
                  ".TXT of its kind was not added to the name typed without one");
  EXPECT_NE(fallo.find("5 finding(s) that"), std::string::npos) << fallo;
}

TEST_F(Rastreo, ReachesEveryFieldWithEveryValueAndPutsTheDiscBack) {
  std::string fallo;
  const std::vector<std::string> salida = Recorre("", &fallo);
  const std::string resumen = salida.back();
  const std::size_t valores = test::ValoresHostiles().size();
  // The main window's note, the dialog's value and, once an option shows it, its second field:
  // each value typed once into each, none left out.
  EXPECT_NE(resumen.find("2 windows in 3 states, 3 fields (3 typed into here), " + std::to_string(valores) +
                         " values, " + std::to_string(3 * valores) + " values typed (0 left out)"),
            std::string::npos)
      << resumen;
  EXPECT_TRUE(std::any_of(salida.begin(), salida.end(), [](const std::string& l) {
    return l.rfind("WINDOW frmDatos \"DATA\" by frmPrueba.mnuDatos > frmDatos.optLargo: 2 fields", 0) == 0;
  }));
  // Every file as it was: the ones the values made are gone, the one that was there is whole.
  EXPECT_FALSE(paths::FileExists("C:\\DATOS\\CON.TXT"));
  EXPECT_FALSE(paths::FileExists("C:\\DATOS\\BIEN.TXT"));
  EXPECT_FALSE(paths::FileExists("C:\\CRAWL\\CRAWL.LIM"));
  EXPECT_FALSE(paths::FileExists("C:\\CRAWL\\CRAWL"));
  EXPECT_EQ(paths::ReadAll("C:\\DATOS\\PREVIO.TXT"), "as it was");
}

TEST_F(Rastreo, TheKnownListDecides) {
  std::string fallo;
  const std::vector<std::string> h = Hallazgos(Recorre("", &fallo));
  ASSERT_EQ(h.size(), 5u);
  // All of them listed: the crawl passes, and says they are known.
  std::string lista;
  for (const std::string& l : h) lista += l + "\r\n";
  fallo.clear();
  const std::vector<std::string> salida = Recorre(lista, &fallo);
  EXPECT_EQ(fallo, "");
  EXPECT_EQ(std::count_if(salida.begin(), salida.end(),
                          [](const std::string& l) { return l.rfind("FINDING known: ", 0) == 0; }),
            5);
  // One left out: the crawl fails on that one alone.
  lista.clear();
  for (std::size_t i = 1; i < h.size(); ++i) lista += h[i] + "\n";
  Recorre(lista, &fallo);
  EXPECT_NE(fallo.find("1 finding(s) that"), std::string::npos) << fallo;
  EXPECT_NE(fallo.find(h[0]), std::string::npos) << fallo;
}

// Played in parts, each field is typed into in one part and the findings of the parts together
// are those of the whole crawl.
TEST_F(Rastreo, ThePartsShareTheFieldsOut) {
  std::string fallo;
  const std::vector<std::string> todo = Hallazgos(Recorre("", &fallo));
  std::vector<std::string> juntos;
  long tecleados = 0;
  for (int parte = 1; parte <= 2; ++parte) {
    const std::vector<std::string> salida = Recorre("", &fallo, parte, 2);
    for (const std::string& h : Hallazgos(salida)) juntos.push_back(h);
    const std::string& resumen = salida.back();
    const std::size_t antes = resumen.find(" values typed");
    ASSERT_NE(antes, std::string::npos) << resumen;
    tecleados += std::stol(resumen.substr(resumen.rfind(' ', antes - 1) + 1));
  }
  std::sort(juntos.begin(), juntos.end());
  juntos.erase(std::unique(juntos.begin(), juntos.end()), juntos.end());
  EXPECT_EQ(juntos, todo);
  EXPECT_EQ(tecleados, static_cast<long>(3 * test::ValoresHostiles().size()));
}

// What number fields kept, by the table of their kind: each fault of the window of numbers is
// found, with the value that shows it, and the field done right gives no finding.
TEST_F(Rastreo, HoldsWhatEachNumberFieldKeptToItsKind) {
  std::string fallo;
  const std::vector<std::string> salida = Recorre<frmNumerosPrincipal>("", &fallo);
  const std::vector<std::string> h = Hallazgos(salida);
  std::string todo;
  for (const std::string& l : h) todo += l + "\n";
  auto halla = [&](const std::string& linea) { return std::find(h.begin(), h.end(), linea) != h.end(); };
  EXPECT_TRUE(halla("frmNumeros.txtViejo <,5 typed over the selection> : typing \",5\" over the selected \"12.50\" "
                    "left \"5\", not \".5\"")) << todo;
  EXPECT_TRUE(halla("frmNumeros.txtViejo <.5 typed over the selection> : typing \".5\" over the selected \"12.50\" "
                    "left \"5\", not \".5\"")) << todo;
  EXPECT_TRUE(halla("frmNumeros.txtLargo \"999999999999999999999999\" : the field wrote back "
                    "\"1000000000000000000000000.00\", which its own check refuses")) << todo;
  EXPECT_TRUE(halla("frmNumeros.txtRango \"9,5\" : a range box for a text that is no number: \"FUERA DE RANGO \" "
                    "El rango válido de RANGO es:{CrLf}0 <= R <= 10")) << todo;
  // A field that takes every key is held to the same rule when it checks a number.
  EXPECT_TRUE(halla("frmNumeros.txtSinFiltro \"9,5\" : a range box for a text that is no number: \"FUERA DE RANGO \" "
                    "El rango válido de SIN FILTRO es:{CrLf}0 <= S <= 10")) << todo;
  EXPECT_TRUE(halla("frmNumeros.txtDigitos \"1;PRES\" : the field turned a text that is no number into \"1.00\" "
                    "without a word")) << todo;
  EXPECT_TRUE(halla("frmNumeros.txtFrec \"1;PRES\" : Enter put \"1.000\" in the list for a text that is no number"))
      << todo;
  // A click into a number field must select its value, so that what is typed replaces it.
  EXPECT_TRUE(halla("frmNumeros.txtClic <.5 typed over the selection> : a click into the field holding \"3.00\" left "
                    "the caret at 4, not its whole text selected as entry by Tab does")) << todo;
  // The field the window opened with the focus in keeps its selection at the first click.
  EXPECT_TRUE(halla("frmNumeros.txtAbre <first click> : the first click into the field, which had the focus as its "
                    "window opened, holding \"7.00\", left the caret at 4, not its whole text selected as a click from "
                    "outside does")) << todo;
  for (const std::string& l : h) {
    if (l.find("txtClic") == std::string::npos) {
      EXPECT_EQ(l.find("a click into"), std::string::npos) << l;
    }
  }
  // The number typed is kept as the number it is: "9" in the range field, "3.0" into the list.
  for (const std::string& l : h) {
    EXPECT_EQ(l.find("txtBien"), std::string::npos) << l;
    EXPECT_EQ(l.find("txtRango \"9\""), std::string::npos) << l;
    EXPECT_EQ(l.find("txtSinFiltro \"9\""), std::string::npos) << l;
    EXPECT_EQ(l.find("txtFrec \"3.0\""), std::string::npos) << l;
  }
  const std::string& resumen = salida.back();
  EXPECT_NE(resumen.find("7 number fields"), std::string::npos) << resumen;
  EXPECT_NE(resumen.find(" 14 typed over a selection (14 entered by a click), 1 fields first clicked into where their "
                         "window opened with the focus, " + std::to_string(test::ValoresHostiles().size()) +
                         " entered into a list"),
            std::string::npos)
      << resumen;
}

// The cells of a grid the operator edits are fields of their own, typed into through the edit the
// grid opens: the cell done wrong is found by what it kept and by what OK made of it, the one done
// right gives no finding.
TEST_F(Rastreo, HoldsWhatEachCellOfAGridKeptToItsKind) {
  std::string fallo;
  const std::vector<std::string> salida = Recorre<frmRejillaPrincipal>("", &fallo);
  const std::vector<std::string> h = Hallazgos(salida);
  std::string todo;
  for (const std::string& l : h) todo += l + "\n";
  auto halla = [&](const std::string& linea) { return std::find(h.begin(), h.end(), linea) != h.end(); };
  EXPECT_TRUE(halla("frmRejilla.msfTabla(1,1) <,5 typed over the selection> : typing \",5\" over the selected cell "
                    "\"1.00\" left \",5\", not \".5\"")) << todo;
  EXPECT_TRUE(halla("frmRejilla.msfTabla(1,1) \"1;PRES\" : the accept button took a cell that holds no number "
                    "without a word")) << todo;
  for (const std::string& l : h) EXPECT_EQ(l.find("msfTabla(1,2)"), std::string::npos) << l;
  const std::string& resumen = salida.back();
  const std::size_t valores = test::ValoresHostiles().size();
  // Two cells, each a decimal field: every value pasted into each, the keys typed over each.
  EXPECT_NE(resumen.find("2 number fields (2 cells of grids)"), std::string::npos) << resumen;
  EXPECT_NE(resumen.find(std::to_string(2 * valores) + " values typed (0 left out)"), std::string::npos) << resumen;
  EXPECT_NE(resumen.find(" 4 typed over a selection"), std::string::npos) << resumen;
}

// A crawl from one action explores what it opens and nothing else; a window its handler shows
// modelessly is reached while the handler goes on, and its Exit button and close box are pressed
// then, as an operator presses them while a run draws its live plot.
TEST_F(Rastreo, ReachesAWindowARunningHandlerShowsWhileItRuns) {
  g_salidasEnMarcha = g_cierresEnMarcha = 0;
  std::string fallo;
  const std::vector<std::string> salida =
      Recorre<frmVivoPrincipal>("", &fallo, 1, 1, "frmVivoPrincipal.cmdCorre");
  std::string todo;
  for (const std::string& l : salida) todo += l + "\n";
  EXPECT_EQ(fallo, "") << todo;
  EXPECT_TRUE(Hallazgos(salida).empty()) << todo;
  EXPECT_NE(todo.find("WINDOW frmVivo \"LIVE\" by frmVivoPrincipal.cmdCorre: 0 fields, 2 actions"), std::string::npos)
      << todo;
  EXPECT_EQ(todo.find("frmDatos"), std::string::npos) << todo;
  EXPECT_EQ(g_salidasEnMarcha, 1) << todo;
  EXPECT_EQ(g_cierresEnMarcha, 1) << todo;
  EXPECT_NE(salida.back().find("2 windows in 2 states"), std::string::npos) << salida.back();
  // An action the main window does not have is refused.
  Recorre<frmVivoPrincipal>("", &fallo, 1, 1, "frmVivoPrincipal.cmdNinguno");
  EXPECT_NE(fallo.find("has no action frmVivoPrincipal.cmdNinguno"), std::string::npos) << fallo;
}

// Each action whose first file dialog, open or save, the crawl makes fail once: a handler that
// shows the error's own words or its name, traps nothing, or shows no box at all, is found; one whose box says what
// failed, and an action with no dialog, are not.
TEST_F(Rastreo, MakesTheFirstDialogOfEachActionFail) {
  std::string fallo;
  const std::vector<std::string> salida = Recorre<frmFicheros>("", &fallo);
  std::string todo;
  for (const std::string& l : salida) todo += l + "\n";
  const std::vector<std::string> h = Hallazgos(salida);
  ASSERT_EQ(h.size(), 3u) << todo;
  auto de = [&](const std::string& accion) {
    for (const std::string& l : h)
      if (l.rfind("frmFicheros." + accion + " - : ", 0) == 0) return l;
    return std::string();
  };
  EXPECT_NE(de("cmdNombra").find(": a box showing the run-time error \"Device unavailable\""), std::string::npos) << todo;
  EXPECT_NE(de("cmdDeja").find("Device unavailable"), std::string::npos) << todo;
  EXPECT_NE(de("cmdCalla").find(": a file dialog that failed was taken for a Cancel: no box said so"), std::string::npos) << todo;
  // Five dialogs failed, one for each action that shows one; the one without a dialog failed none.
  EXPECT_NE(salida.back().find("(5 failed on purpose, "), std::string::npos) << salida.back();
  EXPECT_EQ(todo.find("cmdSinDialogo dialog fails"), std::string::npos) << todo;
}

// Windows' rules for a name (one folder level or a file name), as Microsoft's "Naming Files,
// Paths, and Namespaces" gives them.
TEST(NombreWindows, TakesWhatWindowsTakes) {
  struct Caso {
    std::string nombre;
    bool vale;
  } casos[] = {
      {"HORN.MED", true},      {"ACME SA", true},        {"1;PRES", true},      {".CAB", true},
      {"9,5.GAI", true},       {"COM0", true},           {"CONSOLA", true},     {"LPT10", true},
      {std::string(255, 'A'), true},
      {"", false},             {"CON", false},           {"con.txt", false},    {"NUL.PRB", false},
      {"Aux", false},          {"COM1", false},          {"lpt9.x", false},     {"PRN.", false},
      {"A\"B", false},         {"a:b", false},           {"x?", false},         {"*", false},
      {"a<b", false},          {"a>b", false},           {"a|b", false},        {"a\\b", false},
      {"a/b", false},          {"name ", false},         {"name.", false},      {".", false},
      {"..", false},           {"5\x01", false},         {"tab\there", false},  {std::string(256, 'A'), false},
  };
  for (const Caso& c : casos) EXPECT_EQ(NombreNoWindows(c.nombre).empty(), c.vale) << "\"" << c.nombre << "\"";
}

}  // namespace
}  // namespace corvane::e2e
