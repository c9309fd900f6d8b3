#pragma once
// The instruments of a run on the simulated range and a virtual clock: an analyzer at address 16
// and, where a test adds one, a controller at address 4 or the six LENZE drives; every box
// recorded and answered from a queue (OK when it is empty), the status and connection boxes and
// the beeps captured, the run state cleared before and after.
#include <gtest/gtest.h>

#include <bit>
#include <complex>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "acquisition/VeskVariablesCom.h"
#include "platform/clock/clock.h"
#include "platform/forms/msgbox.h"
#include "platform/gpib/gpib.h"
#include "positioner/VeskCanBus.h"
#include "base/Globales.h"
#include "sim/analyzer.h"
#include "sim/controller.h"
#include "sim/gpib_bus.h"
#include "sim/range.h"
#include "tests/positioner/can_fixture.h"
#include "tests/support/rechazos.h"
#include "tests/support/estado_run.h"

namespace corvane::test {

inline constexpr int kAnalizador = 16;
inline constexpr int kControlador = 4;

class Instrumentos : public ::testing::Test {
 protected:
  Instrumentos() {
    UseClock(&clock_);
    range_.Install();
    LimpiaEstadoRun();
    DireccionAnalizador = kAnalizador;
    DireccionControlador = kControlador;
    DireccionFuente = corvane::text::NumeroFormateado(19);
    forms::SetMessageBoxHandler([this](const forms::MessageBoxRequest& r) { return RecibeCaja(r); });
    VistaPrincipal.textoVesk = [this](const std::string& t) { vesk_ = t; };
    VistaPrincipal.textoConect = [this](const std::string& t) { conect_ = t; };
    VistaPrincipal.pitido = [this] { ++pitidos_; };
    VistaPrincipal.etiquetaEje = [this](int i, const std::string& t) { etiquetas_[i] = t; };
  }
  // A command an instrument refused fails the test.
  void TearDown() override { ExpectNoRefusals(range_); }
  ~Instrumentos() override {
    forms::SetMessageBoxHandler(nullptr);
    SetDoEventsHook(nullptr);
    LimpiaEstadoRun();
    UseClock(nullptr);
  }

  // One box: recorded in cajas_, answered from respuestas_ (OK when it is empty).
  int RecibeCaja(const forms::MessageBoxRequest& r) {
    cajas_.push_back(r);
    int respuesta = forms::vbOK;
    if (!respuestas_.empty()) {
      respuesta = respuestas_.front();
      respuestas_.pop_front();
    }
    if (stopTrasCaja_) clock_.After(0.0, [] { ParadaSolicitada = true; });
    return respuesta;
  }

  // STOP pressed after the given seconds of the run (the click is delivered by the next DoEvents).
  void PulsaStopA(double segundos) {
    clock_.After(segundos, [] { ParadaSolicitada = true; });
  }

  std::vector<std::string> Titulos() const {
    std::vector<std::string> t;
    for (const auto& c : cajas_) t.push_back(c.title);
    return t;
  }

  VirtualClock clock_;
  sim::Range range_;
  std::vector<forms::MessageBoxRequest> cajas_;
  std::deque<int> respuestas_;
  bool stopTrasCaja_ = false;
  std::string vesk_;
  std::string conect_;
  std::string etiquetas_[6];
  int pitidos_ = 0;
};

// The two doubles of a 16-byte sample, most significant byte first.
inline std::complex<double> DecodificaMuestra(const std::string& s) {
  auto doble = [&](std::size_t at) {
    std::uint64_t b = 0;
    for (std::size_t k = 0; k < 8; ++k) b = (b << 8) | static_cast<unsigned char>(s[at + k]);
    return std::bit_cast<double>(b);
  };
  return {doble(0), doble(8)};
}

inline std::string Lineas(const std::vector<std::string>& v) {
  std::string t;
  for (const std::string& s : v) t += "  " + s + "\n";
  return t;
}

// The identification query a model gets first, before its preset: "OUTPIDEN;" to the 8510 and
// 8530, "*IDN?" to the ZVA and PNA; and a command list with it in front.
inline std::string Identificacion(sim::Range::AnalyzerModel m) {
  return m == sim::Range::AnalyzerModel::Hp8510 || m == sim::Range::AnalyzerModel::Hp8530 ? "OUTPIDEN;" : "*IDN?";
}
inline std::vector<std::string> TrasIdentificacion(sim::Range::AnalyzerModel m, std::vector<std::string> comandos) {
  comandos.insert(comandos.begin(), Identificacion(m));
  return comandos;
}

#define EXPECT_COMANDOS(recibidos, esperados) \
  EXPECT_EQ((recibidos), (esperados)) << "got:\n" << ::corvane::test::Lineas(recibidos) << "expected:\n" << ::corvane::test::Lineas(esperados)

}  // namespace corvane::test
