// The window crawler (runner/crawler.h) on two small windows written for it: a main window whose
// menu opens a dialog with a field, an option that shows a second field, an accept button that
// fails in the ways the crawl looks for, and a button whose handler never ends. What the crawl
// must find, and only that; what it must reach; that it puts the disc back; that the known list
// decides the verdict. And the rule of a name Windows takes, on names written by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

using namespace corvane::forms;
namespace fs = std::filesystem;

class frmDatos : public Form {
 public:
  TextBox txtValor{this, "txtValor", {120, 120, 1215, 285}};
  OptionButton optCorto{this, "optCorto", {120, 600, 1215, 255}, "Short"};
  OptionButton optLargo{this, "optLargo", {120, 900, 1215, 255}, "Long"};
  TextBox txtLargo{this, "txtLargo", {1500, 900, 1215, 285}};
  CommandButton cmdAceptar{this, "cmdAceptar", {120, 1500, 1215, 375}, "&OK"};
  CommandButton cmdCancelar{this, "cmdCancelar", {1500, 1500, 1215, 375}, "&CANCEL"};
  CommandButton cmdEspera{this, "cmdEspera", {2900, 1500, 1215, 375}, "Wait"};
  CommonDialog dlgDatos{this, "dlgDatos"};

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
      dlgDatos.ShowSave();
      paths::WriteAll(dlgDatos.FileName, "BASURA\r\n");
    } else if (v == "1e1") {
      paths::WriteAll("C:\\DATOS\\BIEN.TXT", "10");  // a file in its place with a good name
    } else if (!text::ParseDecimal(v) && v != "1") {
      MsgBox("The value " + text::QuoteForBox(v) + " is not a number.", vbExclamation, "DATA");
      return;
    }
    Unload(*this);
  }
};

class frmPrueba : public Form {
 public:
  Menu mnuArchivo{this, "mnuArchivo", "File"};
  Menu mnuDatos{this, "mnuDatos", "Data", &mnuArchivo};
  TextBox txtNota{this, "txtNota", {120, 120, 2000, 285}};
  frmPrueba() : Form("frmPrueba", "Test", {0, 0, 6000, 4000}) {
    mnuDatos.OnClick = [this] { The<frmDatos>().Show(vbModal, this); };
  }
};

// The host as the runner is while it crawls.
class Anfitrion : public HeadlessHost {
 public:
  Rastreador* r = nullptr;
  int MessageBox(const MessageBoxRequest& q) override { return r->Caja(q); }
  FileDialogAnswer FileDialog(const FileDialogRequest& q) override { return r->Dialogo(q); }
  void RunModal(Form& f) override { r->Modal(f); }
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
  std::vector<std::string> Recorre(const std::string& conocidos, std::string* fallo = nullptr, int parte = 1,
                                   int partes = 1) {
    const fs::path lista = base_.Root() / "known.txt";
    std::ofstream(lista, std::ios::binary) << "# known\n" << conocidos;
    std::vector<std::string> salida;
    Rastreador::Opciones opciones;
    opciones.conocidos = lista.string();
    opciones.parte = parte;
    opciones.partes = partes;
    Rastreador r(
        opciones, [](const std::string& motivo) { throw Fallo(motivo); },
        [&](const std::string& linea) { salida.push_back(linea); });
    host_.r = &r;
    frmPrueba& principal = The<frmPrueba>();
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
  ASSERT_EQ(h.size(), 4u) << todo;
  // In the order of their lines.
  EXPECT_EQ(h[0], "frmDatos.cmdEspera - : a handler was still busy after 3600 s of virtual time: corvane never gave the "
                  "window back");
  EXPECT_EQ(h[1], "frmDatos.txtValor \"1e400\" : a box showing the run-time error \"Overflow\": \"corvane\" "
                  "Overflow{CrLf}frmDatos.cmdAceptar_Click");
  // The reader's own box follows.
  const std::string guardado = "frmDatos.txtValor \"9,5\" : saved C:\\CRAWL\\CRAWL.LIM, which reads back with the box ";
  EXPECT_EQ(h[2].substr(0, guardado.size()), guardado);
  EXPECT_EQ(h[3], "frmDatos.txtValor \"CON\" : made C:\\DATOS\\CON.TXT: the device name CON");
  EXPECT_NE(fallo.find("4 finding(s) that"), std::string::npos) << fallo;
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
  EXPECT_EQ(paths::ReadAll("C:\\DATOS\\PREVIO.TXT"), "as it was");
}

TEST_F(Rastreo, TheKnownListDecides) {
  std::string fallo;
  const std::vector<std::string> h = Hallazgos(Recorre("", &fallo));
  ASSERT_EQ(h.size(), 4u);
  // All of them listed: the crawl passes, and says they are known.
  std::string lista;
  for (const std::string& l : h) lista += l + "\r\n";
  fallo.clear();
  const std::vector<std::string> salida = Recorre(lista, &fallo);
  EXPECT_EQ(fallo, "");
  EXPECT_EQ(std::count_if(salida.begin(), salida.end(),
                          [](const std::string& l) { return l.rfind("FINDING known: ", 0) == 0; }),
            4);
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
