#pragma once
// The axis windows on the simulated range: the scripted operator and its virtual clock, the six
// drives behind the CAN calls with the test axes downloaded into them, the main window's axis
// labels as the windows leave them, and the frames each drive got.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/headless/headless.h"
#include "platform/forms/operator.h"
#include "positioner/ModosEje.h"
#include "positioner/ParametrosEje.h"
#include "positioner/ProcModoPosicion.h"
#include "positioner/ProcModoRegistro.h"
#include "positioner/ProcModoRelativo.h"
#include "positioner/VeskCanBus.h"
#include "sim/range.h"
#include "tests/positioner/can_fixture.h"
#include "tests/positioner/ejes_config.h"
#include "tests/support/tramas_can.h"
#include "tests/support/rechazos.h"

namespace corvane::test {

class VentanasEje : public ::testing::Test {
 protected:
  VentanasEje() {
    sim_.Install();
    ClearLinkGlobals();
    LimpiaEjes();
    EjePosicion = ObjetivoPosicion = 0;
    EjeRegistro = InicioRegistro = FinRegistro = PasoRegistro = 0;
    EjeRelativo = IncrementoRelativo = 0;
    VistaPrincipal.etiquetaEje = [this](int i, const std::string& c) { etiquetas[i] = c; };
    VistaPrincipal.colorEje = [this](int i, long c) { colores[i] = c; };
    EjesDePrueba();
    std::int32_t estado = -1;
    AbreBusCAN(estado);
    EXPECT_EQ(estado, 0);
    for (std::int16_t n = 1; n <= 6; ++n) {
      std::int16_t error = 0;
      CargaParametrosEje(n, error);
      EXPECT_EQ(error, 0) << n;
    }
  }
  // A command an instrument refused fails the test.
  void TearDown() override { ExpectNoRefusals(sim_); }
  ~VentanasEje() override {
    ClearLinkGlobals();
    LimpiaEjes();
  }

  // Opens the window modally and plays the operator's script in it.
  template <class Ventana>
  void Abre(std::function<void(Ventana&)> guion) {
    host.OnModal<Ventana>(std::move(guion));
    forms::The<Ventana>().Show(forms::vbModal);
  }
  // Runs `accion` at the first window-event round at which `condicion` holds.
  void Cuando(std::function<bool()> condicion, std::function<void()> accion) {
    host.OnNextDoEvents([this, condicion, accion] {
      if (condicion()) accion();
      else Cuando(condicion, accion);
    });
  }
  std::size_t Marca() const { return sim_.Can().sent.size(); }
  std::vector<std::string> Tramas(std::size_t desde, int nodo) const {
    return test::Tramas(sim_.Can().sent, desde, nodo);
  }
  // Whether a frame has been sent to the drive since the mark.
  std::function<bool()> Enviada(std::size_t desde, int nodo, const std::string& trama) const {
    return [this, desde, nodo, trama] {
      for (const std::string& t : Tramas(desde, nodo))
        if (t == trama) return true;
      return false;
    };
  }
  // Where a drive stands, in axis units as its status frame gives it.
  double PosicionDrive(int nodo) { return sim_.Drive(nodo).PositionAt(host.Clock().Now()) / 10000; }
  bool Parado(int nodo) { return (sim_.Drive(nodo).StatusAt(host.Clock().Now()).word & 8) == 0; }

  forms::HeadlessHost host;
  mutable sim::Range sim_;
  std::string etiquetas[6];
  long colores[6] = {};
};

}  // namespace corvane::test
