// Each configuration editor and the loader start-up reads its file with judge alike. Every word of
// every line of each of the range's four files is given, one at a time, the values at the edges of
// its check, found by machine: the bounds that the loader's range box names for a value far out
// (and one step beyond each), the values of the line's other words (a neighbour's limit, another
// word of its set), 0 and a word of no set. For each such file start-up's loader gives its verdict,
// and the file's editor is opened on it as its Load item opens it and accepted (OK; the question
// to save is answered Yes). What start-up refuses the editor never takes as it stands: it refuses
// it with a box or puts it right and saves; what start-up takes the editor does not refuse; and
// what the editor saves, start-up loads without a box.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/EditorComun.h"
#include "config/FicheroConfig.h"
#include "config/frmContr.h"
#include "config/frmDirector.h"
#include "config/frmEquip.h"
#include "config/frmLimites.h"
#include "platform/text/vbtext.h"
#include "tests/config/editores_comun.h"
#include "tests/support/juicio_caja.h"
#include "tests/support/temp_range.h"

namespace {

// The operator of these runs: a box is answered with OK, the question to save with Yes; a save
// dialog chooses C:\CORVANE\GUARDADO with the file's extension, an open dialog is cancelled.
class Operador : public corvane::forms::HeadlessHost {
 public:
  std::vector<corvane::forms::MessageBoxRequest> cajas;
  std::vector<std::string> guardados;  // the paths the save dialogs chose, in order

  int MessageBox(const corvane::forms::MessageBoxRequest& r) override {
    using namespace corvane::forms;
    cajas.push_back(r);
    // The editors' question whether to save ("... Do you want to save the changes?", the controller
    // editor's "... Do you like to save the changes?") is the one box with Yes.
    return r.Buttons() == vbYesNoCancel || r.Buttons() == vbYesNo ? vbYes : vbOK;
  }
  corvane::forms::FileDialogAnswer FileDialog(const corvane::forms::FileDialogRequest& r) override {
    using namespace corvane::forms;
    FileDialogAnswer a;
    if (r.kind != FileDialogKind::Save) return a;
    // "Fichero LÍMITES (*.LIM)|*.LIM|...": the pattern after the first "|*".
    const std::size_t p = r.filter.find("|*");
    const std::string ext = r.filter.substr(p + 2, r.filter.find('|', p + 1) - p - 2);
    a.cancelled = false;
    a.files = {"C:\\CORVANE\\GUARDADO" + ext};
    guardados.push_back(a.files[0]);
    return a;
  }
};

// One kind of file: the template's file, its loader (start-up's), its reader (the Load item's)
// and its editor.
struct Clase {
  const char* plantilla;
  const char* editor;  // the editor's form
  bool (*carga)(const std::string&);
  bool (*lee)(const std::string&);
  std::string extension;
  std::function<void()> muestra;
  std::function<std::string*()> actual;  // the current file of the kind
};

std::vector<std::string> Palabras(const std::string& linea) {
  std::vector<std::string> p;
  std::istringstream in(linea);
  for (std::string w; in >> w;) p.push_back(w);
  return p;
}

class Acuerdo : public ::testing::Test {
 protected:
  void SetUp() override {
    corvane::paths::MkDir("C:\\CORVANE");
    CarpetaPrograma = "C:\\CORVANE";
    Principal = EnlacePrincipal{};
    Principal.FicheroDialogo = [this] { return ficheroDialogo_; };
    for (const Clase& c : Clases()) corvane::paths::WriteAll(std::string("C:\\CORVANE\\") + c.plantilla, corvane::test::Plantilla(c.plantilla));
    // The editor accepted: OK, and closed with its close box when OK kept it open.
    Acepta<frmEquip>();
    Acepta<frmDirector>();
    Acepta<frmLimites>();
    Acepta<frmContr>();
    Restaura();
  }
  void TearDown() override { Principal = EnlacePrincipal{}; }

  template <class Editor>
  void Acepta() {
    using namespace corvane::forms;
    host_.OnEveryModal<Editor>([this](Editor& f) {
      Operator::Click(f.cmdAceptar);
      if (f.IsLoaded() && f.Visible()) {
        abiertoTrasAceptar_.insert(f.Name());
        Operator::CloseBox(f);
      }
    });
  }

  static const std::vector<Clase>& Clases() {
    using namespace corvane::forms;
    static const std::vector<Clase> clases = {
        {"EQUIPOS.EQU", "frmEquip", CargaEquipos, LeeFicheroEquipos, ".EQU", [] { The<frmEquip>().Show(vbModal); },
         [] { return &FicheroEquiposActual; }},
        {"DIRECTOR.DIR", "frmDirector", CargaDirector, LeeFicheroDirector, ".DIR", [] { The<frmDirector>().Show(vbModal); },
         [] { return &FicheroDirectorActual; }},
        {"LIMITES.LIM", "frmLimites", CargaLimites, LeeFicheroLimites, ".LIM", [] { The<frmLimites>().Show(vbModal); },
         [] { return &FicheroLimitesActual; }},
        {"CONTROLADORES.CNT", "frmContr", CargaControladores, LeeFicheroControladores, ".CNT",
         [] { The<frmContr>().Show(vbModal); }, [] { return &FicheroControladoresActual; }},
    };
    return clases;
  }

  // The range's configuration in use again, as start-up loaded it: every file, or what a case of
  // one kind can change (its own, and after the equipment the files its editor loads again).
  void Restaura(const Clase* tocada = nullptr) {
    CargandoDefinicion = 0;
    ficheroDialogo_.clear();
    const bool equipos = tocada != nullptr && tocada->carga == &CargaEquipos;
    for (const Clase& c : Clases()) {
      *c.actual() = std::string("C:\\CORVANE\\") + c.plantilla;
      if (tocada == nullptr || tocada == &c || (equipos && c.carga != &CargaDirector)) {
        ASSERT_TRUE(c.carga(*c.actual())) << c.plantilla;
      }
    }
    host_.cajas.clear();
    host_.guardados.clear();
    abiertoTrasAceptar_.clear();
  }

  // Start-up's verdict on a file: loaded without a box. The boxes are left in `cajas`.
  bool Arranca(const Clase& c, const std::string& ruta) {
    host_.cajas.clear();
    const bool cargado = c.carga(ruta);
    return cargado && host_.cajas.empty();
  }

  // The first range box start-up shows for a file: its bounds and whether they are whole numbers.
  struct Limites {
    std::string minimo, maximo;
    bool entero = false;
  };
  std::optional<Limites> Rango() const {
    for (const corvane::forms::MessageBoxRequest& r : host_.cajas) {
      const std::size_t a = r.prompt.find("es:\r\n");
      if (r.prompt.rfind("El rango válido de ", 0) != 0 || a == std::string::npos) continue;
      const std::string linea = r.prompt.substr(a + 5);
      const std::size_t primero = linea.find(" <= "), ultimo = linea.rfind(" <= ");
      if (primero == std::string::npos) continue;
      Limites l;
      l.minimo = linea.substr(0, primero);
      const std::string resto = linea.substr(ultimo + 4);
      l.maximo = resto.substr(0, resto.find_first_not_of("-0123456789."));
      l.entero = r.title.find("(SIN DECIMALES)") != std::string::npos;
      return l;
    }
    return std::nullopt;
  }

  // The file with word `w` of line `i` replaced.
  static std::string Cambia(const std::vector<std::string>& lineas, std::size_t i, std::size_t w, const std::string& v) {
    std::string t;
    for (std::size_t k = 0; k < lineas.size(); ++k) {
      if (k != i) {
        t += lineas[k] + "\r\n";
        continue;
      }
      std::vector<std::string> p = Palabras(lineas[k]);
      // A line that starts with a blank (an item of a list) keeps its empty first zone.
      if (!lineas[k].empty() && lineas[k][0] == ' ') p.insert(p.begin(), "");
      p[w] = v;
      t += corvane::config::LineaZonas(p) + "\r\n";
    }
    return t;
  }

  // The values a word is tried with.
  std::vector<std::string> Pruebas(const Clase& c, const std::vector<std::string>& lineas, std::size_t i,
                                   std::size_t w) {
    std::vector<std::string> p = Palabras(lineas[i]);
    if (!lineas[i].empty() && lineas[i][0] == ' ') p.insert(p.begin(), "");
    const std::string original = p[w];
    std::set<std::string> v{"0", "X"};
    for (std::size_t k = 1; k < p.size(); ++k) v.insert(p[k]);
    if (corvane::text::ParseDecimal(original)) {
      const std::string ruta = "C:\\CORVANE\\BORDES" + c.extension;
      corvane::paths::WriteAll(ruta, Cambia(lineas, i, w, "99999"));
      Arranca(c, ruta);
      if (const std::optional<Limites> l = Rango()) {
        const double paso = l->entero ? 1 : 0.01;
        for (const std::string& b : {l->minimo, l->maximo}) v.insert(b);
        if (const auto mn = corvane::text::ParseDecimal(l->minimo)) v.insert(corvane::text::FormatDecimal(*mn - paso));
        if (const auto mx = corvane::text::ParseDecimal(l->maximo)) v.insert(corvane::text::FormatDecimal(*mx + paso));
      }
      Restaura(&c);
    }
    v.erase(original);
    return {v.begin(), v.end()};
  }

  corvane::test::TempRange rango_;
  Operador host_;
  std::string ficheroDialogo_;
  std::set<std::string> abiertoTrasAceptar_;
};

TEST_F(Acuerdo, WhatStartUpRefusesTheEditorRefusesAndWhatTheEditorSavesStartUpLoads) {
  int casos = 0, rechazados = 0, guardados = 0;
  std::size_t juzgadas = 0;
  for (const Clase& c : Clases()) {
    const std::vector<std::string> lineas = corvane::text::SplitLines(corvane::test::Plantilla(c.plantilla));
    for (std::size_t i = 0; i < lineas.size(); ++i) {
      const std::size_t palabras = Palabras(lineas[i]).size() + (!lineas[i].empty() && lineas[i][0] == ' ' ? 1 : 0);
      // The key itself and FIN are not values.
      for (std::size_t w = 1; w < palabras; ++w) {
        for (const std::string& v : Pruebas(c, lineas, i, w)) {
          SCOPED_TRACE(std::string(c.plantilla) + " line " + std::to_string(i + 1) + " word " + std::to_string(w) + " = \"" + v + "\"");
          ++casos;
          const std::string ruta = std::string("C:\\CORVANE\\VARIANTE") + c.extension;
          const std::string fichero = Cambia(lineas, i, w, v);
          corvane::paths::WriteAll(ruta, fichero);
          // Every box of start-up, the reader and the editor is judged against the file read.
          auto juzga = [&] {
            for (const corvane::forms::MessageBoxRequest& r : host_.cajas) {
              ++juzgadas;
              EXPECT_EQ(corvane::test::FallaDeCaja(r.prompt, fichero), "") << r.prompt;
            }
          };
          // Refused: start-up forces the editor open (a value passed over with a warning and then
          // left out is not refused).
          host_.cajas.clear();
          const bool arranca = c.carga(ruta);
          juzga();
          rechazados += arranca ? 0 : 1;
          Restaura(&c);

          // The Load item: the reader, then the editor on what it read, accepted.
          CargandoDefinicion = -1;
          ficheroDialogo_ = ruta;
          host_.cajas.clear();
          c.lee(ruta);
          juzga();
          host_.cajas.clear();
          c.muestra();
          juzga();
          const std::string guardado = "C:\\CORVANE\\GUARDADO" + c.extension;
          bool guardo = false;
          for (const std::string& g : host_.guardados) guardo = guardo || g == guardado;
          const bool tomado = !guardo && abiertoTrasAceptar_.count(c.editor) == 0;
          if (!arranca) {
            EXPECT_FALSE(tomado) << "the editor took as it stands a file start-up refuses";
          } else {
            // One rule for both: what start-up takes, the editor does not refuse either.
            EXPECT_EQ(abiertoTrasAceptar_.count(c.editor), 0u) << "the editor refused a file start-up takes: "
                                                                << (host_.cajas.empty() ? "" : host_.cajas[0].prompt);
          }
          Restaura(&c);
          if (guardo) {
            ++guardados;
            EXPECT_TRUE(Arranca(c, guardado)) << "start-up refuses what the editor saved: "
                                              << (host_.cajas.empty() ? "" : host_.cajas[0].prompt);
            Restaura(&c);
          }
        }
      }
    }
  }
  // How much was tried, for the record.
  std::cout << "[ acuerdo ] " << casos << " files, " << rechazados << " refused by start-up, " << guardados
            << " saved by an editor, " << juzgadas << " boxes judged against the file read\n";
}

}  // namespace
