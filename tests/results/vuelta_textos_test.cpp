// The representation window saves nothing its file's reader reads back otherwise: every text field
// it offers for a new definition over a spherical measurement, given texts with blanks and the
// table of hostile values, either refuses the text with a box, or the window opened again on the
// file it saved, as Load opens it, shows what the field showed when OK saved it.
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <iostream>

#include "platform/forms/operator.h"
#include "platform/paths/files.h"
#include "results/ProcResultados.h"
#include "results/frmResultados.h"
#include "tests/results/resultados_comun.h"
#include "tests/support/vuelta_textos.h"

namespace corvane::test {
namespace {

const std::string kCarpetaVuelta = "C:\\CLIENTES\\ACME\\PROY\\ANT";

class VueltaRepresentacion : public Representacion {
 protected:
  VueltaRepresentacion() { Esferica(kCabecera); }
  // A new definition over the measurement, as New result representation opens it.
  void Nueva() {
    LimpiaRepresentacion();
    FicheroProcesoActual = FicheroProcesoAnterior = "";
    FicheroDatosActual = kCabecera;
    results::AnalizaCabeceraMedida(kCabecera);
    CargandoDefinicion = 0;
  }

  const std::string kCabecera = kCarpetaVuelta + "\\AB_12000.RNF";
  // The operator of these cases; it replaces the fixture's own.
  HostRespondon respondon;
};

TEST_F(VueltaRepresentacion, EveryTextFieldRefusesATextOrReadsItBackAsSaved) {
  CuentaVuelta cuenta;
  VentanaDeVuelta v;
  v.nombre = "representation";
  v.ruta = kCarpetaVuelta + "\\VUELTA.RDR";
  v.prepara = [this] { Nueva(); };
  v.abre = [this](const std::function<bool(forms::Form&)>& en) {
    respondon.OnModal<results::frmResultados>([&](results::frmResultados& f) {
      // A spherical measurement needs its output components before OK takes anything.
      if (f.cboOutCmptes.Text().empty()) forms::Operator::Select(f.cboOutCmptes, "Theta-Phi ---> Theta-Phi");
      if (!en(f)) return forms::Operator::Click(f.cmdCancelar);
      forms::Operator::Click(f.cmdAceptar);
      if (forms::IsLoaded<results::frmResultados>() && f.Visible()) forms::Operator::Click(f.cmdCancelar);
    });
    forms::The<results::frmResultados>().Show(forms::vbModal);
  };
  // Opened again on the file it saved, as Load opens a representation definition.
  v.relee = [ruta = v.ruta] {
    LimpiaRepresentacion();
    FicheroProcesoAnterior = FicheroProcesoActual;
    FicheroProcesoActual = ruta;
    CargandoDefinicion = -1;
    return std::string();
  };
  // The mask file field names a mask pair that is there: the text is its name.
  v.tecleado = [](const forms::TextBox& caja, const std::string& texto) {
    if (caja.Name() != "txtRedudo") return texto;
    const std::string ruta = "C:\\MASCARAS\\" + texto + ".CAB";
    try {
      paths::WriteAll(ruta, "");
    } catch (const std::exception&) {
      // A name the disc refuses: the field finds no such file, and says so.
    }
    return ruta;
  };
  CreaRutaCompleta("C:\\MASCARAS");
  PruebaVuelta(respondon, v, cuenta);
  std::cout << "representation window: " << cuenta.pruebas << " fields x values, " << cuenta.guardadas
            << " saved and read back\n";
  for (const std::string& h : cuenta.hallazgos) ADD_FAILURE() << h;
}

}  // namespace
}  // namespace corvane::test
