// STOP at every moment of a short run, on each controller with an analyzer of each family: a STOP
// is said as a STOP, whenever it falls. The moments are found by machine: the run's bus events
// (every GPIB call and every CAN frame the program writes), each a moment at which the operator
// may press STOP at the first window events after it, as the main window's STOP does (the
// positioner halted, the stop flag raised). The run is played once without STOP; at each moment a
// copy of the process goes on with the STOP, on its own copy of the range folder. A moment is sound
// when the run ends as stopped: no box (no bus error, no time-out, no message of a failed
// exchange), not abandoned, no controller or drive set going after the STOP, no axis moved.
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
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
    if (vistos.insert(momento).second && vistos.size() % kUnoDeCada == 0 && alMomento) alMomento();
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
    int tubo = -1;  // in a forked copy: where its verdict goes
    bool armado = false, pulsado = false;
    sim::SlotPositions tras{};
    m.alMomento = [&] {
      if (tubo >= 0) return;
      int t[2];
      if (::pipe(t) != 0) return;
      std::fflush(nullptr);
      const pid_t hijo = ::fork();
      if (hijo < 0) return;
      if (hijo == 0) {
        ::close(t[0]);
        tubo = t[1];
        armado = true;
        // A folder of its own, from where the reference stands now: no file of the run is open
        // while it talks to an instrument.
        const std::filesystem::path copia = r.rango.Root().string() + "-parada";
        std::filesystem::remove_all(copia);
        std::filesystem::copy(r.rango.Root(), copia, std::filesystem::copy_options::recursive);
        paths::DriveMap mapa;
        mapa.Set('C', copia);
        const std::string actual = paths::CurDir('C');
        paths::SetDriveMap(mapa);
        paths::ChDrive('C');
        paths::ChDir(actual);
        return;
      }
      ::close(t[1]);
      std::string leido;
      char bufer[4096];
      for (ssize_t n; (n = ::read(t[0], bufer, sizeof bufer)) > 0;) leido.append(bufer, static_cast<std::size_t>(n));
      ::close(t[0]);
      int estado = 0;
      ::waitpid(hijo, &estado, 0);
      ++res.momentos;
      if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) leido = "the run ended abnormally";
      if (!leido.empty()) res.malos.push_back("STOP after event " + std::to_string(m.eventos) + ", " + m.texto + ": " + leido);
    };
    std::size_t ordenesAntes = 0, tramasAntes = 0;
    SetDoEventsHook([&] {
      if (!armado) return;
      armado = false;
      pulsado = true;
      // The main window's STOP, as far as the instruments see it.
      acquisition::ControladorDeLaCorrida().Para();
      ParadaSolicitada = true;
      tras = range_.Positions();
      if (const sim::Controller* c = range_.TheController()) ordenesAntes = c->received.size();
      tramasAntes = range_.Can().sent.size();
    });
    EjecutaAdquisicion();
    SetDoEventsHook(nullptr);
    m.alMomento = nullptr;

    if (tubo < 0) {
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
    std::filesystem::remove_all(r.rango.Root().string() + "-parada");
    std::FILE* f = ::fdopen(tubo, "w");
    std::fputs(mal.c_str(), f);
    std::fclose(f);
    std::_Exit(0);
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

}  // namespace
}  // namespace corvane::test
