// The processing window saves nothing its file's reader reads back otherwise. Its own text field
// (the acquisition definition) is not typed into; every text field of each tool window, reached as
// the operator reaches it (the tool ticked, its button), given texts with blanks and the table of
// hostile values, either refuses the text with a box, or the tool window, opened again from the
// definition the processing window saved (as Load opens it), shows what the field showed when OK
// saved it.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include "platform/forms/operator.h"
#include "processing/ProcProcesado.h"
#include "processing/frmBENTRA.h"
#include "processing/frmKARVO.h"
#include "processing/frmLISOT.h"
#include "processing/frmProcesado.h"
#include "processing/frmRAVUN.h"
#include "processing/frmTRAMUL_MOLTEP.h"
#include "tests/acqdef/definicion_comun.h"
#include "tests/support/registro_procesado.h"
#include "tests/support/vuelta_textos.h"

namespace corvane::test {
namespace {

const std::string kCarpetaVuelta = "C:\\CLIENTES\\ACME\\RADAR\\BOCINA\\";

class VueltaProcesado : public EscenarioDefinicion {
 protected:
  void SetUp() override {
    EscenarioDefinicion::SetUp();
    for (const char* t : {"CLB", "CPCA", "CPEE", "CPPA"}) Instala(std::string(t) + ".MED", kCarpetaVuelta + t + ".MED");
  }
  // A new definition on the acquisition definition, as New data processing opens it.
  static void Nueva(const std::string& med) {
    DatosProcesado.SinHerramientas();
    DatosProcesado.frecuenciasEncontradas = false;
    FrecuenciasProcesado.clear();
    DatosLisot = registro::Lisot({});
    DatosBentra = registro::Bentra({});
    FicheroProcesoAnterior = FicheroProcesoActual = med;
    CargandoDefinicion = 0;
  }

  // One tool: the acquisition it is offered for, its tick box (and option) and its button.
  template <class Herramienta>
  void Prueba(const std::string& med, forms::CheckBox frmProcesado::*marca, forms::OptionButton frmProcesado::*opcion,
              forms::CommandButton frmProcesado::*boton) {
    VentanaDeVuelta v;
    v.nombre = med;
    v.ruta = kCarpetaVuelta + "VUELTA.PDD";
    v.prepara = [med] { Nueva(kCarpetaVuelta + med); };
    v.abre = [&](const std::function<bool(forms::Form&)>& en) {
      bool acepta = false;
      host.OnModal<Herramienta>([&](Herramienta& h) {
        acepta = en(h);
        if (!acepta) return forms::Operator::Click(h.cmdCancelar);
        forms::Operator::Click(h.cmdAceptar);
        if (forms::IsLoaded<Herramienta>() && h.Visible()) {
          acepta = false;
          forms::Operator::Click(h.cmdCancelar);
        }
      });
      host.OnModal<frmProcesado>([&](frmProcesado& f) {
        if ((f.*marca).Value() != forms::vbChecked) forms::Operator::Click(f.*marca);
        if (opcion != nullptr && !(f.*opcion).Value()) forms::Operator::Click(f.*opcion);
        forms::Operator::Click(f.*boton);
        forms::Operator::Click(acepta ? f.cmdAceptar : f.cmdCancelar);
        if (forms::IsLoaded<frmProcesado>() && f.Visible()) forms::Operator::Click(f.cmdCancelar);
      });
      forms::The<frmProcesado>().Show(forms::vbModal);
    };
    // Opened again on the file it saved, as Load opens a processing definition.
    v.relee = [ruta = v.ruta] {
      FicheroProcesoAnterior = FicheroProcesoActual = ruta;
      CargandoDefinicion = -1;
      return std::string();
    };
    PruebaVuelta(host, v, cuenta);
  }

  HostRespondon host;  // replaces the fixture's own operator
  CuentaVuelta cuenta;
};

TEST_F(VueltaProcesado, EveryTextFieldOfEveryToolRefusesATextOrReadsItBackAsSaved) {
  Prueba<frmKARVO>("CLB.MED", &frmProcesado::chkFresnel, nullptr, &frmProcesado::cmdKARVO);
  Prueba<frmTRAMUL_MOLTEP>("CPEE.MED", &frmProcesado::chkCPE, &frmProcesado::optTRAMUL, &frmProcesado::cmdTRAMUL_MOLTEP);
  Prueba<frmRAVUN>("CPCA.MED", &frmProcesado::chkCPC, nullptr, &frmProcesado::cmdRAVUN);
  Prueba<frmLISOT>("CPPA.MED", &frmProcesado::chkCPP, nullptr, &frmProcesado::cmdLISOT);
  Prueba<frmBENTRA>("CPPA.MED", &frmProcesado::chkCoord, nullptr, &frmProcesado::cmdBENTRA);
  std::cout << "processing tool windows: " << cuenta.pruebas << " fields x values, " << cuenta.guardadas
            << " saved and read back\n";
  for (const std::string& h : cuenta.hallazgos) ADD_FAILURE() << h;
}

}  // namespace
}  // namespace corvane::test
