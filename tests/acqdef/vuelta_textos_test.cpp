// The definition window saves nothing its file's reader reads back otherwise: every text field the
// window offers for each type of measurement, given texts with blanks and the table of hostile
// values, either refuses the text with a box, or the window opened again on the file it saved shows
// what the field showed when OK saved it.
#include <gtest/gtest.h>

#include <set>

#include "acqdef/frmVESK.h"
#include "platform/paths/files.h"
#include "shell/Procedimientos.h"
#include "tests/acqdef/definicion_comun.h"
#include "tests/support/definicion_limpia.h"
#include "tests/support/range_template.h"
#include "tests/support/temp_range.h"
#include "tests/support/vuelta_textos.h"

using namespace corvane::forms;
using corvane::test::ValorHostil;

namespace {

class VueltaDefinicion : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace paths = corvane::paths;
    paths::MkDir("C:\\CORVANE");
    CarpetaPrograma = "C:\\CORVANE";
    Principal = EnlacePrincipal{};
    for (const char* n : {"EQUIPOS.EQU", "DIRECTOR.DIR", "LIMITES.LIM", "CONTROLADORES.CNT"})
      paths::WriteAll(std::string("C:\\CORVANE\\") + n, corvane::test::Plantilla(n));
    FicheroEquiposActual = "C:\\CORVANE\\EQUIPOS.EQU";
    FicheroDirectorActual = "C:\\CORVANE\\DIRECTOR.DIR";
    FicheroLimitesActual = "C:\\CORVANE\\LIMITES.LIM";
    FicheroControladoresActual = "C:\\CORVANE\\CONTROLADORES.CNT";
    ASSERT_TRUE(CargaEquipos(FicheroEquiposActual));
    ASSERT_TRUE(CargaDirector(FicheroDirectorActual));
    ASSERT_TRUE(CargaLimites(FicheroLimitesActual));
    ASSERT_TRUE(CargaControladores(FicheroControladoresActual));
    DirectorioDefecto = "C:\\CORVANE\\DEFAULT";
    DirectorioClientes = "C:\\CLIENTES";
    DirectorioCalibraciones = "C:\\CALIBRACIONES";
    for (const char* c : {"C:\\CORVANE\\DEFAULT", "C:\\CLIENTES", "C:\\CALIBRACIONES"}) paths::MkDir(c);
    for (const char* tipo : corvane::test::kTiposMedida)
      paths::WriteAll(std::string("C:\\CORVANE\\DEFAULT\\") + tipo + ".MED",
                      corvane::test::Plantilla("DEFAULT/" + std::string(tipo) + ".MED"));
  }
  void TearDown() override { Principal = EnlacePrincipal{}; }

  // A new definition of the type, opened as the project dialog leaves it.
  void Nueva(int codigo) {
    corvane::test::LimpiaDefinicionAdquisicion();
    CodigoTipoMedida = static_cast<std::int16_t>(codigo);
    AsignaTipoMedida();
    CargandoDefinicion = 0;
    NombreProceso = "PRUEBA";
    NombreCliente = "ACME";
    NombreProyecto = codigo == 2 ? "" : "RADAR";
    NombreAntena = codigo == 2 ? "" : "BOCINA";
    NombreFicheroDatos = "AB";
  }

  corvane::test::TempRange rango;
  corvane::test::HostRespondon host;
};

TEST_F(VueltaDefinicion, EveryTextFieldRefusesATextOrReadsItBackAsSaved) {
  std::set<std::string> hallazgos;
  int pruebas = 0, guardadas = 0;
  for (int codigo : {1, 2, 6}) {
    // The fields this type offers, found in the window.
    std::vector<std::string> campos;
    std::set<std::string> numerico;
    Nueva(codigo);
    host.OnModal<frmVESK>([&](frmVESK& f) {
      // (The frequency box is the list's entry: what it holds goes into the list by Add, not into
      // the file.)
      for (TextBox* c : corvane::test::CamposDeTexto(f))
        if (c != &f.txtFrecuencia) campos.push_back(c->FullName());
      Operator::CloseBox(f);
    });
    The<frmVESK>().Show(vbModal);
    ASSERT_FALSE(campos.empty());
    for (const std::string& nombre : campos)
      for (const ValorHostil& v : corvane::test::TextosDeVuelta()) {
        // A field that refuses a name with a blank is a field of numbers, whose values the tests
        // of its kind hold; the free-text fields get every text.
        if (&v != &corvane::test::TextosDeVuelta().front() && numerico.count(nombre) != 0) break;
        ++pruebas;
        Nueva(codigo);
        const std::string ruta = "C:\\CLIENTES\\VUELTA.MED";
        if (corvane::paths::FileExists(ruta)) corvane::paths::Kill(ruta);
        host.guardar = ruta;
        host.cajas.clear();
        std::string mostrado;
        bool rechazado = false;
        host.OnModal<frmVESK>([&](frmVESK& f) {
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
          // A box at OK other than the question whether to save refused the text.
          for (const std::string& c : host.cajas)
            if (c.find("Do you want to save") == std::string::npos) rechazado = true;
          if (IsLoaded<frmVESK>() && f.Visible()) Operator::CloseBox(f);
        });
        The<frmVESK>().Show(vbModal);
        if (rechazado && &v == &corvane::test::TextosDeVuelta().front()) numerico.insert(nombre);
        if (rechazado || !corvane::paths::FileExists(ruta)) continue;
        ++guardadas;
        // Opened again on the file it saved, as Load opens a definition.
        host.cajas.clear();
        host.guardar.clear();
        std::string leido;
        bool encontrado = false;
        corvane::test::LimpiaDefinicionAdquisicion();
        if (!AnalizaFicheroAdquisicion(ruta)) {
          hallazgos.insert(corvane::test::Hallazgo(std::to_string(codigo) + ":" + nombre, v, "Load refuses the file saved"));
          continue;
        }
        host.cajas.clear();
        FicheroProcesoActual = ruta;
        CargandoDefinicion = -1;
        host.OnModal<frmVESK>([&](frmVESK& f) {
          for (TextBox* c : corvane::test::CamposDeTexto(f))
            if (c->FullName() == nombre) {
              leido = c->Text();
              encontrado = true;
            }
          Operator::CloseBox(f);
        });
        The<frmVESK>().Show(vbModal);
        const std::string campo = std::to_string(codigo) + ":" + nombre;
        if (!host.cajas.empty()) hallazgos.insert(corvane::test::Hallazgo(campo, v, "reading back shows " + host.cajas[0]));
        else if (!encontrado) hallazgos.insert(corvane::test::Hallazgo(campo, v, "the field is gone after reading back"));
        else if (leido != mostrado)
          hallazgos.insert(corvane::test::Hallazgo(campo, v, "saved \"" + mostrado + "\", read back \"" + leido + "\""));
      }
  }
  std::cout << "definition window: " << pruebas << " fields x values, " << guardadas << " saved and read back\n";
  for (const std::string& h : hallazgos) ADD_FAILURE() << h;
}

}  // namespace
