// The definition window saves nothing its file's reader reads back otherwise: every text field the
// window offers for each type of measurement, given texts with blanks and the table of hostile
// values, either refuses the text with a box, or the window opened again on the file it saved shows
// what the field showed when OK saved it.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include "acqdef/frmVESK.h"
#include "platform/paths/files.h"
#include "base/Procedimientos.h"
#include "tests/acqdef/definicion_comun.h"
#include "tests/support/definicion_limpia.h"
#include "tests/support/range_template.h"
#include "tests/support/temp_range.h"
#include "tests/support/vuelta_textos.h"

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
  corvane::test::CuentaVuelta cuenta;
  for (int codigo : {1, 2, 6}) {
    corvane::test::VentanaDeVuelta v;
    v.nombre = std::to_string(codigo);
    v.ruta = "C:\\CLIENTES\\VUELTA.MED";
    v.prepara = [this, codigo] { Nueva(codigo); };
    v.abre = [this](const std::function<bool(corvane::forms::Form&)>& en) { corvane::test::AbreSola<frmVESK>(host, en); };
    // Opened again on the file it saved, as Load opens a definition.
    v.relee = [ruta = v.ruta] {
      corvane::test::LimpiaDefinicionAdquisicion();
      if (!AnalizaFicheroAdquisicion(ruta)) return std::string("Load refuses the file saved");
      FicheroProcesoActual = ruta;
      CargandoDefinicion = -1;
      return std::string();
    };
    // The frequency box is the list's entry: what it holds goes into the list by Add, not into the
    // file.
    v.fuera = [](const corvane::forms::TextBox& c) { return &c == &corvane::forms::The<frmVESK>().txtFrecuencia; };
    corvane::test::PruebaVuelta(host, v, cuenta);
  }
  std::cout << "definition window: " << cuenta.pruebas << " fields x values, " << cuenta.guardadas
            << " saved and read back\n";
  for (const std::string& h : cuenta.hallazgos) ADD_FAILURE() << h;
}

}  // namespace
