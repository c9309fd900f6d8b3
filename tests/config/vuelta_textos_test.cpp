// The configuration editors save nothing their files' readers read back otherwise: every text field
// an editor offers, given texts with blanks and the table of hostile values, either refuses the
// text with a box, or the editor opened again on the file it saved shows what the field showed when
// OK saved it.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "config/Configuracion.h"
#include "config/ProcContr.h"
#include "config/ProcDirector.h"
#include "config/ProcEquipos.h"
#include "config/ProcLimites.h"
#include "config/frmContr.h"
#include "config/frmDirector.h"
#include "config/frmEquip.h"
#include "config/frmLimites.h"
#include "platform/forms/operator.h"
#include "platform/paths/files.h"
#include "shell/Globales.h"
#include "tests/support/range_template.h"
#include "tests/support/temp_range.h"
#include "tests/support/vuelta_textos.h"

using namespace corvane::forms;
using corvane::test::ValorHostil;

namespace {

class VueltaEditores : public ::testing::Test {
 protected:
  void SetUp() override {
    corvane::paths::MkDir("C:\\CORVANE");
    CarpetaPrograma = "C:\\CORVANE";
    CargandoDefinicion = 0;
    Principal = EnlacePrincipal{};
  }
  void TearDown() override { Principal = EnlacePrincipal{}; }
  // The range's four files as the template holds them, each current.
  void Restaura() {
    for (const char* n : {"EQUIPOS.EQU", "DIRECTOR.DIR", "LIMITES.LIM", "CONTROLADORES.CNT"})
      corvane::paths::WriteAll(std::string("C:\\CORVANE\\") + n, corvane::test::Plantilla(n));
    FicheroEquiposActual = "C:\\CORVANE\\EQUIPOS.EQU";
    FicheroDirectorActual = "C:\\CORVANE\\DIRECTOR.DIR";
    FicheroLimitesActual = "C:\\CORVANE\\LIMITES.LIM";
    FicheroControladoresActual = "C:\\CORVANE\\CONTROLADORES.CNT";
    ASSERT_TRUE(CargaEquipos(FicheroEquiposActual));
    ASSERT_TRUE(CargaDirector(FicheroDirectorActual));
    ASSERT_TRUE(CargaLimites(FicheroLimitesActual));
    ASSERT_TRUE(CargaControladores(FicheroControladoresActual));
  }

  // Every text field of the editor, every text; `ruta` is where its save dialog saves.
  template <class Editor>
  void Prueba(const std::string& ruta) {
    std::vector<std::string> campos;
    std::set<std::string> numerico;
    Restaura();
    host.OnModal<Editor>([&](Editor& f) {
      for (TextBox* c : corvane::test::CamposDeTexto(f)) campos.push_back(c->FullName());
      Operator::CloseBox(f);
    });
    The<Editor>().Show(vbModal);
    ASSERT_FALSE(campos.empty());
    for (const std::string& nombre : campos)
      for (const ValorHostil& v : corvane::test::TextosDeVuelta()) {
        // A field that refuses a name with a blank is a field of numbers, whose values the tests
        // of its kind hold; the free-text fields get every text.
        if (&v != &corvane::test::TextosDeVuelta().front() && numerico.count(nombre) != 0) break;
        ++pruebas;
        Restaura();
        if (corvane::paths::FileExists(ruta)) corvane::paths::Kill(ruta);
        host.guardar = ruta;
        host.cajas.clear();
        std::string mostrado;
        bool rechazado = false;
        host.OnModal<Editor>([&](Editor& f) {
          TextBox* caja = nullptr;
          for (TextBox* c : corvane::test::CamposDeTexto(f))
            if (c->FullName() == nombre) caja = c;
          if (caja == nullptr) return Operator::CloseBox(f);
          Operator::SetText(*caja, v.texto);
          Operator::Focus(f.cmdAyuda);
          mostrado = caja->Text();
          rechazado = !host.cajas.empty();
          if (rechazado) return Operator::CloseBox(f);
          Operator::Click(f.cmdAceptar);
          for (const std::string& c : host.cajas)
            if (c.find("Do you want to save") == std::string::npos) rechazado = true;
          if (IsLoaded<Editor>() && f.Visible()) Operator::CloseBox(f);
        });
        The<Editor>().Show(vbModal);
        if (rechazado && &v == &corvane::test::TextosDeVuelta().front()) numerico.insert(nombre);
        if (rechazado || !corvane::paths::FileExists(ruta)) continue;
        ++guardadas;
        // The saved file is the current one: the editor opens on it through its reader.
        host.cajas.clear();
        host.guardar.clear();
        std::string leido;
        bool encontrado = false;
        host.OnModal<Editor>([&](Editor& f) {
          for (TextBox* c : corvane::test::CamposDeTexto(f))
            if (c->FullName() == nombre) {
              leido = c->Text();
              encontrado = true;
            }
          Operator::CloseBox(f);
        });
        The<Editor>().Show(vbModal);
        const std::string campo = ruta + ":" + nombre;
        if (!host.cajas.empty()) hallazgos.insert(corvane::test::Hallazgo(campo, v, "reading back shows " + host.cajas[0]));
        else if (!encontrado) hallazgos.insert(corvane::test::Hallazgo(campo, v, "the field is gone after reading back"));
        else if (leido != mostrado)
          hallazgos.insert(corvane::test::Hallazgo(campo, v, "saved \"" + mostrado + "\", read back \"" + leido + "\""));
      }
  }

  corvane::test::TempRange rango;
  corvane::test::HostRespondon host;
  std::set<std::string> hallazgos;
  int pruebas = 0, guardadas = 0;
};

TEST_F(VueltaEditores, EveryTextFieldRefusesATextOrReadsItBackAsSaved) {
  Prueba<frmEquip>("C:\\CORVANE\\VUELTA.EQU");
  Prueba<frmDirector>("C:\\CORVANE\\VUELTA.DIR");
  Prueba<frmLimites>("C:\\CORVANE\\VUELTA.LIM");
  Prueba<frmContr>("C:\\CORVANE\\VUELTA.CNT");
  std::cout << "configuration editors: " << pruebas << " fields x values, " << guardadas << " saved and read back\n";
  for (const std::string& h : hallazgos) ADD_FAILURE() << h;
}

}  // namespace
