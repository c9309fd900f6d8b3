// The configuration editors save nothing their files' readers read back otherwise: every text field
// an editor offers, given texts with blanks and the table of hostile values, either refuses the
// text with a box, or the editor opened again on the file it saved shows what the field showed when
// OK saved it.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include "config/Configuracion.h"
#include "config/ProcContr.h"
#include "config/ProcDirector.h"
#include "config/ProcEquipos.h"
#include "config/ProcLimites.h"
#include "config/frmContr.h"
#include "config/frmDirector.h"
#include "config/frmEquip.h"
#include "config/frmLimites.h"
#include "platform/paths/files.h"
#include "base/Globales.h"
#include "tests/support/range_template.h"
#include "tests/support/temp_range.h"
#include "tests/support/vuelta_textos.h"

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

  // Every text field of the editor, every text; `ruta` is where its save dialog saves. The saved
  // file is the current one: the editor opens on it through its reader.
  template <class Editor>
  void Prueba(const std::string& ruta) {
    corvane::test::VentanaDeVuelta v;
    v.nombre = ruta;
    v.ruta = ruta;
    v.prepara = [this] { Restaura(); };
    v.abre = [this](const std::function<bool(corvane::forms::Form&)>& en) { corvane::test::AbreSola<Editor>(host, en); };
    v.relee = [] { return std::string(); };
    corvane::test::PruebaVuelta(host, v, cuenta);
  }

  corvane::test::TempRange rango;
  corvane::test::HostRespondon host;
  corvane::test::CuentaVuelta cuenta;
};

TEST_F(VueltaEditores, EveryTextFieldRefusesATextOrReadsItBackAsSaved) {
  Prueba<frmEquip>("C:\\CORVANE\\VUELTA.EQU");
  Prueba<frmDirector>("C:\\CORVANE\\VUELTA.DIR");
  Prueba<frmLimites>("C:\\CORVANE\\VUELTA.LIM");
  Prueba<frmContr>("C:\\CORVANE\\VUELTA.CNT");
  std::cout << "configuration editors: " << cuenta.pruebas << " fields x values, " << cuenta.guardadas
            << " saved and read back\n";
  for (const std::string& h : cuenta.hallazgos) ADD_FAILURE() << h;
}

}  // namespace
