// STOP at every moment of a short run, on each controller with an analyzer of each family: a STOP
// is said as a STOP, whenever it falls. The moments are found by machine: the run's bus events
// (every GPIB call and every CAN frame the program writes), each a moment at which the operator
// may press STOP at the first window events after it, as the main window's STOP does (the
// positioner halted, the stop flag raised). The run is played once without STOP; at each moment a
// copy of the process goes on with the STOP, on its own copy of the range folder. A moment is sound
// when the run ends as stopped: no box (no bus error, no time-out, no message of a failed
// exchange), not abandoned, no controller or drive set going after the STOP, no axis moved.
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "acquisition/VeskAdquisicion.h"
#include "acquisition/VeskEquipos.h"
#include "acquisition/instrumentos/UnidadControlador.h"
#include "platform/can/can.h"
#include "platform/clock/clock.h"
#include "platform/gpib/gpib.h"
#include "platform/paths/paths.h"
#include "tests/acquisition/copia_proceso.h"
#include "tests/acquisition/corrida.h"
#include "tests/support/tramas_can.h"

namespace corvane::test {
namespace {

// The moments of a run: its bus events as they come, each a moment at which the run goes on
// twice. The reference goes on as the operator leaves it; a copy of the whole process, forked
// there, goes on as the operator presses STOP at the first window events after it, on its own
// copy of the range folder, and reports its verdict through a pipe before the reference goes on.
// A moment like one tried before (the same event after the same event, their numbers aside: the
// next point of a sweep, the same command of the next step) finds the run at the same place and is
// not tried again; nor is a serial poll that answers what the poll before it answered.
// The sanitizer build runs some ten times slower, and a forked copy costs it more: there one moment
// in ten is tried. The first pass of the tests tries them all.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kUnoDeCada = 10;
#else
constexpr std::size_t kUnoDeCada = 1;
#endif

struct Momentos {
  std::function<void()> alMomento;
  bool cadaUno = false;  // every event a moment, however like one tried before
  long eventos = 0;
  std::string texto;  // the event as it came, for the findings
  std::string ultimo;
  std::set<std::string> vistos;
  // `texto` says what the event was; its numbers are set aside in its key but for `cuenta`, those
  // that tell one kind of event from another (a status byte, a frame's control byte).
  void Evento(const std::string& evento, const std::string& cuenta, bool sondeo) {
    std::string clave = evento;
    for (char& c : clave)
      if (c >= '0' && c <= '9') c = '#';
    clave += " / " + cuenta;
    if (sondeo && clave == ultimo) return;
    const std::string momento = ultimo + " | " + clave;
    ultimo = clave;
    texto = evento + (cuenta.empty() ? "" : " (" + cuenta + ")");
    ++eventos;
    if (cadaUno ? alMomento && eventos % static_cast<long>(kUnoDeCada) == 0
                : vistos.insert(momento).second && vistos.size() % kUnoDeCada == 0 && alMomento)
      alMomento();
  }
};

// A GPIB device as the events name it.
std::string Equipo(int ud) {
  if (ud == DispositivoAnalizador) return "the analyzer";
  if (ud == DispositivoControlador) return "the controller";
  return "device " + std::to_string(ud);
}

class ContadorGPIB : public gpib::Backend {
 public:
  ContadorGPIB(gpib::Backend& bus, Momentos& m) : bus_(bus), m_(m) {}
  int Dev(int b, int p, int s, int t, int eot, int eos, gpib::Result& r) override {
    const int ud = bus_.Dev(b, p, s, t, eot, eos, r);
    m_.Evento("open address " + std::to_string(p), std::to_string(p), false);
    return ud;
  }
  void Clear(int ud, gpib::Result& r) override {
    bus_.Clear(ud, r);
    m_.Evento("clear " + Equipo(ud), std::to_string(r.sta), false);
  }
  void Online(int ud, int v, gpib::Result& r) override {
    bus_.Online(ud, v, r);
    m_.Evento("online " + std::to_string(v) + " " + Equipo(ud), std::to_string(v), false);
  }
  void Write(int ud, std::string_view d, gpib::Result& r) override {
    bus_.Write(ud, d, r);
    m_.Evento("write \"" + std::string(d) + "\" to " + Equipo(ud), std::to_string(r.sta), false);
  }
  void Read(int ud, char* b, long c, gpib::Result& r) override {
    bus_.Read(ud, b, c, r);
    m_.Evento("read " + Equipo(ud), std::to_string(r.sta), false);
  }
  void SerialPoll(int ud, int& s, gpib::Result& r) override {
    bus_.SerialPoll(ud, s, r);
    m_.Evento("serial poll of " + Equipo(ud), std::to_string(s) + " " + std::to_string(r.sta), true);
  }

 private:
  gpib::Backend& bus_;
  Momentos& m_;
};

class ContadorCAN : public can::Backend {
 public:
  ContadorCAN(can::Backend& bus, Momentos& m) : bus_(bus), m_(m) {}
  std::uint32_t Init(std::uint16_t b, int t) override { return bus_.Init(b, t); }
  std::uint32_t Write(const can::CanMsg& msg) override {
    const std::uint32_t r = bus_.Write(msg);
    m_.Evento("CAN frame to " + std::to_string(msg.ID), std::to_string(msg.ID) + " " + std::to_string(msg.DATA[0]), false);
    return r;
  }
  std::uint32_t Read(can::CanMsg& msg) override { return bus_.Read(msg); }
  std::uint32_t Status() override { return bus_.Status(); }
  std::uint32_t Close() override { return bus_.Close(); }

 private:
  can::Backend& bus_;
  Momentos& m_;
};

// Two steps of ROLL, three points of AZIM. A drive sweeps at 1 % (60 degrees a second on the
// drives of these runs), with a run-up its register can take.
Definicion Corta(const char* polarizacion, const char* modo, std::vector<std::string> frecuencias, bool drive = false) {
  Definicion d;
  d.polarizacion = polarizacion;
  d.modo = modo;
  d.frecuencias = std::move(frecuencias);
  d.salto = {"ROLL", "0", "90", "90", "50"};
  d.barrido = {"AZIM", "-2", "2", "2", "50", drive ? "1" : "50", "C"};
  return d;
}

// Each controller with an analyzer of each family (the 8510 and 8530 say a measurement is made in
// their status byte, the ZVA and PNA answer "*OPC?"), in a single-frequency run and a
// multifrequency one.
std::vector<Caso> Casos() {
  using M = sim::Range::AnalyzerModel;
  std::vector<Caso> c;
  c.push_back({"C/X MF, 8530, ORBIT", M::Hp8530, "8530", "ORBIT", Corta("C/X", "MF", {"10", "11"}), sim::ROLL, {Copolar, Contrapolar}});
  c.push_back({"C/X CW, PNA, ORBIT", M::Pna, "PNA", "ORBIT", Corta("C/X", "CW", {"10"}), sim::ROLL, {Copolar, Contrapolar}});
  c.push_back({"C/X MF, 8510, JAR", M::Hp8510, "8510", "JAR", Corta("C/X", "MF", {"10", "11"}), sim::ROLL, {Copolar, Contrapolar}});
  c.push_back({"H CW, ZVA, JAR", M::Zva, "ZVA", "JAR", Corta("H", "CW", {"10"}), sim::ROLL, {Cero}});
  c.push_back({"C/X CW, 8530, LENZE", M::Hp8530, "8530", "LENZE", Corta("C/X", "CW", {"10"}, true), sim::ROLL, {Copolar, Contrapolar}});
  c.push_back({"H/V MF, PNA, LENZE", M::Pna, "PNA", "LENZE", Corta("H/V", "MF", {"10", "11"}, true), sim::ROLL, {Cero, Noventa}});
  return c;
}

class Parada : public CorridaSimulada, public ::testing::WithParamInterface<std::size_t> {
 protected:
  struct Resultado {
    long momentos = 0;
    std::vector<std::string> malos;  // "STOP after event k: what was wrong"
    std::string referencia;          // what was wrong with the run without STOP
  };

  // The run without STOP, and at each of its moments the same run with STOP pressed there.
  Resultado Juega() {
    Resultado res;
    Momentos m;
    gpib::UseBackend(std::make_unique<ContadorGPIB>(range_.Gpib(), m));
    can::UseBackend(std::make_unique<ContadorCAN>(range_.Can(), m));
    CopiaProceso copia(r.rango.Root(), "parada");
    bool armado = false, pulsado = false;
    sim::SlotPositions tras{};
    m.alMomento = [&] {
      if (copia.EnLaCopia()) return;
      const std::optional<std::string> leido = copia.Bifurca();
      if (copia.EnLaCopia()) armado = true;
      if (!leido) return;
      ++res.momentos;
      if (!leido->empty()) res.malos.push_back("STOP after event " + std::to_string(m.eventos) + ", " + m.texto + ": " + *leido);
    };
    std::size_t ordenesAntes = 0, tramasAntes = 0;
    SetDoEventsHook([&] {
      if (!armado) return;
      armado = false;
      pulsado = true;
      PulsaStop();
      tras = range_.Positions();
      if (const sim::Controller* c = range_.TheController()) ordenesAntes = c->received.size();
      tramasAntes = range_.Can().sent.size();
    });
    EjecutaAdquisicion();
    SetDoEventsHook(nullptr);
    m.alMomento = nullptr;

    if (!copia.EnLaCopia()) {
      if (r.vesk != "FINALIZADO EL PROCESO DE MEDIDA")
        res.referencia = "the run without STOP ended \"" + r.vesk + "\"" + (cajas_.empty() ? "" : ", its box \"" + cajas_[0].prompt + "\"");
      return res;
    }
    std::string mal;
    // After the last window events of the run no STOP can come: the run ends as it would.
    if (!pulsado && r.vesk != "FINALIZADO EL PROCESO DE MEDIDA") mal += "STOP was never pressed, and the run ended \"" + r.vesk + "\"; ";
    for (const forms::MessageBoxRequest& caja : cajas_) mal += "a box: \"" + caja.prompt + "\"; ";
    if (r.vesk.find("ABANDONAD") != std::string::npos) mal += "the status says \"" + r.vesk + "\"; ";
    // Nothing is set going after the STOP: no controller gets its start ("G"), no drive the start
    // bit (8) of its control byte. (An axis already where it is sent does not move: the command
    // tells what the position may not.)
    if (const sim::Controller* c = range_.TheController(); c && pulsado)
      for (std::size_t k = ordenesAntes; k < c->received.size(); ++k)
        if (c->received[k] == "G" || c->received[k] == "G<") mal += "the controller got \"" + c->received[k] + "\" after the STOP; ";
    if (pulsado)
      for (int eje = 1; eje <= 6; ++eje)
        for (const std::string& t : Filtra(Tramas(range_.Can().sent, tramasAntes, eje), "C"))
          if ((std::stoi(t.substr(1)) & 8) != 0) mal += "drive " + std::to_string(eje) + " got control byte " + t.substr(1) + " after the STOP; ";
    const sim::SlotPositions fin = range_.Positions();
    for (std::size_t s = 0; s < 6; ++s)
      if (pulsado && std::fabs(fin[s] - tras[s]) > 1e-6)
        mal += "slot " + std::to_string(s) + " moved after the STOP, from " + std::to_string(tras[s]) + " to " +
               std::to_string(fin[s]) + "; ";
    copia.Informa(mal);
  }
};

const std::vector<Caso>& Tabla() {
  static const std::vector<Caso> casos = Casos();
  return casos;
}

TEST_P(Parada, AtEveryMomentOfTheRunIsSaidAsAStop) {
  const Caso& c = Tabla()[GetParam()];
  SCOPED_TRACE(c.nombre);
  Prepara(c);
  const Resultado res = Juega();
  ASSERT_EQ(res.referencia, "");
  EXPECT_GT(res.momentos, static_cast<long>(50 / kUnoDeCada));
  for (std::size_t i = 0; i < res.malos.size() && i < 10; ++i) ADD_FAILURE() << res.malos[i];
  EXPECT_EQ(res.malos.size(), 0u) << "of " << res.momentos << " moments";
}

INSTANTIATE_TEST_SUITE_P(Tabla, Parada, ::testing::Range<std::size_t>(0, Tabla().size()));

// STOP at every frame of the drives' start-up and set-up: each frame the program writes while the
// status box names the positioner's check or the axes' set-up is a moment, tried in a copy of the process as above, with
// STOP at the first window events after it. The set-up ends within a second of the STOP, as a
// sweep does: after the STOP's own frames no drive is sent anything but the stop byte with which
// the stopped run halts its axes, and the run ends stopped, without a box.
TEST_F(CorridaSimulada, StopAtEveryFrameOfTheDrivesSetUpEndsItWithinASecond) {
  const Caso c{"H CW, PNA, LENZE", sim::Range::AnalyzerModel::Pna, "PNA", "LENZE", Corta("H", "CW", {"10"}, true),
               sim::ROLL, {Cero}};
  Prepara(c);
  Momentos m;
  m.cadaUno = true;
  can::UseBackend(std::make_unique<ContadorCAN>(range_.Can(), m));
  CopiaProceso copia(r.rango.Root(), "parada");
  long momentos = 0;
  std::vector<std::string> malos;
  bool armado = false, pulsado = false;
  double momentoParada = 0;
  std::size_t tramasAntes = 0;
  m.alMomento = [&] {
    // The start-up and the set-up, as the status box names them.
    const bool preparando = r.vesk.starts_with("COMPROBANDO EL POSICIONADOR") || r.vesk.starts_with("PREPARANDO LOS EJES");
    if (copia.EnLaCopia() || !preparando) return;
    const std::optional<std::string> leido = copia.Bifurca();
    if (copia.EnLaCopia()) armado = true;
    if (!leido) return;
    ++momentos;
    if (!leido->empty()) malos.push_back("STOP after frame " + std::to_string(m.eventos) + ", " + m.texto + ": " + *leido);
  };
  SetDoEventsHook([&] {
    if (!armado) return;
    armado = false;
    pulsado = true;
    PulsaStop();
    momentoParada = TheClock().Now();
    tramasAntes = range_.Can().sent.size();
  });
  EjecutaAdquisicion();
  SetDoEventsHook(nullptr);
  m.alMomento = nullptr;

  if (!copia.EnLaCopia()) {
    ASSERT_EQ(r.vesk, "FINALIZADO EL PROCESO DE MEDIDA") << (cajas_.empty() ? "" : cajas_[0].prompt);
    EXPECT_GT(momentos, static_cast<long>(100 / kUnoDeCada));
    for (std::size_t i = 0; i < malos.size() && i < 10; ++i) ADD_FAILURE() << malos[i];
    EXPECT_EQ(malos.size(), 0u) << "of " << momentos << " frames";
    return;
  }
  std::string mal;
  if (!pulsado) mal += "STOP was never pressed; ";
  for (const forms::MessageBoxRequest& caja : cajas_) mal += "a box: \"" + caja.prompt + "\"; ";
  if (!r.vesk.starts_with("MEDIDA DETENIDA")) mal += "the status says \"" + r.vesk + "\"; ";
  if (pulsado && TheClock().Now() - momentoParada > 1.0)
    mal += "the run ended " + std::to_string(TheClock().Now() - momentoParada) + " s after the STOP; ";
  const std::vector<sim::SimCanBus::Sent>& enviadas = range_.Can().sent;
  for (std::size_t k = tramasAntes; pulsado && k < enviadas.size(); ++k)
    if (enviadas[k].msg.ID == 0) mal += "a network-management frame after the STOP; ";
  for (int eje = 1; pulsado && eje <= 6; ++eje)
    for (const std::string& t : Tramas(enviadas, tramasAntes, eje))
      if (t != "C2") mal += "drive " + std::to_string(eje) + " got " + t + " after the STOP; ";
  copia.Informa(mal);
}

}  // namespace
}  // namespace corvane::test
