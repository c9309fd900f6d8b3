// A STOP at every moment of a run, and the run resumed: every resumed pair equals the pair of the
// uninterrupted run byte for byte. The moments are found by machine: the run is played once
// without STOP and its pairs kept (the reference); the same run is played again, and at every
// moment a fixed spell of virtual time apart (at the first window events from it, as the main
// window's STOP is heard) a copy of the process goes on with the STOP, on its own copy of the range
// folder, and then does as the operator does: RUN again and Yes to the resume question when a trace
// is kept, RUN again when none is (nothing was measured), nothing when every pair was written. A
// moment is sound when that ends "FINALIZADO" (or complete with every pair written), with no box,
// no trace left, nothing set aside, and every pair the reference's (the header's creation line
// aside). Each definition sweeps a free azimuth across 0 (or a limited elevation, or a linear axis)
// on the range template's drives and the PNA, as the drives of a range move them.
//
// ctest runs a small table at moments two seconds apart. The whole search, every type with every
// polarisation and frequency mode at moments a fifth of a second apart, runs by hand:
//   CORVANE_REANUDACION_COMPLETA=1 build/tests/acquisition/acquisition_resume_test
// (about an hour on one core; gtest's sharding, GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX, spreads
// it over several processes). Each case prints its counts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "acquisition/VeskAdquisicion.h"
#include "acquisition/VeskRecuperacion.h"
#include "acquisition/VeskTraza.h"
#include "acquisition/instrumentos/UnidadControlador.h"
#include "config/ProcContr.h"
#include "platform/paths/files.h"
#include "tests/acquisition/copia_proceso.h"
#include "tests/acquisition/corrida.h"
#include "tests/support/measurement_fixture.h"

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

bool Completa() { return std::getenv("CORVANE_REANUDACION_COMPLETA") != nullptr; }

// Seconds between two moments: a fifth of a second in the whole search; two in the table of ctest,
// twenty in the sanitizer build, which runs some ten times slower and pays more for each copy.
double Paso() {
  if (Completa()) return 0.2;
#if defined(__SANITIZE_ADDRESS__)
  return 20;
#else
  return 2;
#endif
}

struct CasoReanudacion {
  std::string nombre;
  Definicion definicion;
};

// A small definition of each type, as New acquisition gives it made small: the sweep crosses 0 at
// 20 % of the template's speeds.
Definicion DeTipo(const std::string& tipo) {
  Definicion d;
  d.tipo = tipo;
  static const std::map<std::string, std::string> kMensajes = {
      {"1", "MEDIDA DE CAMPO LEJANO --> BARRIDO POR LINEAS"},
      {"3", "MEDIDA DE CAMPO PROXIMO ESFERICO --> ECUATORIAL"},
      {"4", "MEDIDA DE CAMPO PROXIMO ESFERICO --> POLAR"},
      {"5", "MEDIDA DE CAMPO PROXIMO CILINDRICO --> ADQUISICION"},
      {"6", "MEDIDA DE CAMPO PROXIMO PLANO --> ADQUISICION"}};
  d.mensaje = kMensajes.at(tipo);
  if (tipo == "1") d.salto = {"ELEV", "-2", "2", "2", "50"}, d.barrido = {"AZIM", "-25", "25", "1", "50", "20", "C"};
  if (tipo == "3") d.salto = {"POL", "0", "4", "2", "50"}, d.barrido = {"AZIM", "-25", "25", "1", "50", "20", "C"};
  if (tipo == "4") d.salto = {"AZIM", "0", "4", "2", "50"}, d.barrido = {"ELEV", "-25", "25", "1", "50", "20", "C"};
  if (tipo == "5") d.salto = {"EJEY", "2", "14", "4", "50"}, d.barrido = {"AZIM", "-25", "25", "1", "50", "20", "C"};
  if (tipo == "6") d.salto = {"EJEY", "0", "4", "2", "50"}, d.barrido = {"EJEX", "10", "30", "1", "50", "20", "C"};
  return d;
}

// Every type with every polarisation it takes and each frequency mode: one frequency, a list of two
// measured one after the other, three in multifrequency.
std::vector<CasoReanudacion> Todos() {
  std::vector<CasoReanudacion> c;
  const std::pair<const char*, const char*> tipos[] = {{"1", "CLB"}, {"3", "CPEE"}, {"4", "CPEP"}, {"5", "CPCA"}, {"6", "CPPA"}};
  for (const auto& [tipo, clave] : tipos)
    for (const char* pol : {"H", "V", "H/V", "C/X"}) {
      if (std::string(pol) == "C/X" && std::string(tipo) != "1") continue;
      for (const char* modo : {"CW", "LF", "MF"}) {
        Definicion d = DeTipo(tipo);
        d.polarizacion = pol;
        d.modo = modo == std::string("MF") ? "MF" : "CW";
        d.frecuencias = modo == std::string("CW") ? std::vector<std::string>{"10"}
                        : modo == std::string("LF") ? std::vector<std::string>{"10", "12"}
                                                    : std::vector<std::string>{"10", "11", "12"};
        c.push_back({std::string(clave) + " " + pol + " " + modo, d});
      }
    }
  return c;
}

// The table ctest runs: the cylinder whose resumed pair once differed in a sample, a line sweep
// in C/X and a plane, each in another frequency mode.
std::vector<CasoReanudacion> Tabla() {
  if (Completa()) return Todos();
  std::vector<CasoReanudacion> c;
  for (const CasoReanudacion& k : Todos())
    if (k.nombre == "CPCA H/V LF" || k.nombre == "CLB C/X MF" || k.nombre == "CPPA V CW") c.push_back(k);
  return c;
}

const std::vector<CasoReanudacion>& Casos() {
  static const std::vector<CasoReanudacion> casos = Tabla();
  return casos;
}

// The pairs of the run (header and binary of every frequency) in the data folder of the range at
// `raiz`, by name.
std::map<std::string, std::string> Pares(const fs::path& raiz) {
  std::map<std::string, std::string> pares;
  const fs::path carpeta = raiz / "CLIENTES" / "CLI" / "PRO" / "ANT";
  for (const auto& e : fs::directory_iterator(carpeta)) {
    const std::string nombre = e.path().filename().string();
    if (nombre.rfind("AB_", 0) == 0) pares[nombre] = paths::ReadAll(e.path().string());
  }
  return pares;
}

// How the pairs at `raiz` differ from the reference's: empty when they are the same, each header's
// creation line aside.
std::string Diferencias(const std::map<std::string, std::string>& referencia, const fs::path& raiz) {
  const std::map<std::string, std::string> pares = Pares(raiz);
  std::string mal;
  for (const auto& [nombre, bytes] : pares)
    if (!referencia.count(nombre)) mal += nombre + " is not a file of the uninterrupted run; ";
  for (const auto& [nombre, bytes] : referencia) {
    auto it = pares.find(nombre);
    if (it == pares.end()) {
      mal += nombre + " is missing; ";
      continue;
    }
    if (it->second == bytes) continue;
    const bool binario = nombre.ends_with(".BIN") || nombre.ends_with(".BNF");
    if (!binario) {
      std::vector<std::string> a = SplitCrLf(bytes), b = SplitCrLf(it->second);
      bool igual = a.size() == b.size();
      for (std::size_t i = 0; igual && i < a.size(); ++i) igual = a[i] == b[i] || a[i].rfind("CREATION", 0) == 0;
      if (igual) continue;
      mal += nombre + " differs; ";
      continue;
    }
    std::size_t k = 0;
    while (k < bytes.size() && k < it->second.size() && bytes[k] == it->second[k]) ++k;
    int muestras = 0;
    for (std::size_t m = 0; m + 16 <= bytes.size() && m + 16 <= it->second.size(); m += 16)
      muestras += bytes.compare(m, 16, it->second, m, 16) != 0 ? 1 : 0;
    mal += nombre + " differs from sample " + std::to_string(k / 16) + " on, in " + std::to_string(muestras) + " of its " +
           std::to_string(bytes.size() / 16) + " samples; ";
  }
  return mal;
}

class Reanudacion : public CorridaSimulada, public ::testing::WithParamInterface<std::size_t> {
 protected:
  // The moments a STOP was tried at, and how the operator went on after it.
  struct Cuentas {
    long momentos = 0, reanudadas = 0, deNuevo = 0, completas = 0;
    double segundos = 0;  // from the measurement's heading to the run's end
    std::vector<std::string> malos;
  };

  void Prepara(const Definicion& d) {
    range_.AddAnalyzer(sim::Range::AnalyzerModel::Pna, kAnalizador);
    ASSERT_TRUE(CargaControladores("C:\\CORVANE\\CONTROLADORES.CNT"));
    std::int32_t estado = -1;
    AbreBusCAN(estado);
    ASSERT_EQ(estado, 0);
    r.PonDefinicion(d);
  }

  // The pairs of a run as one text, and back: each its name, its length and its bytes.
  static std::string Empaqueta(const std::map<std::string, std::string>& pares) {
    std::string t;
    for (const auto& [nombre, bytes] : pares) t += nombre + "\n" + std::to_string(bytes.size()) + "\n" + bytes;
    return t;
  }
  static std::map<std::string, std::string> Desempaqueta(const std::string& t) {
    std::map<std::string, std::string> pares;
    for (std::size_t at = 0; at < t.size();) {
      const std::size_t fin = t.find('\n', at), largo = t.find('\n', fin + 1);
      if (fin == std::string::npos || largo == std::string::npos) break;
      const std::size_t n = std::stoul(t.substr(fin + 1, largo - fin - 1));
      pares[t.substr(at, fin - at)] = t.substr(largo + 1, n);
      at = largo + 1 + n;
    }
    return pares;
  }

  // The run without STOP, in a copy of the process from where this one stands: its pairs. `mal`
  // says what went wrong with it.
  std::map<std::string, std::string> Referencia(std::string& mal) {
    CopiaProceso copia(r.rango.Root(), "referencia");
    const std::optional<std::string> pares = copia.Bifurca();
    if (copia.EnLaCopia()) {
      EjecutaAdquisicion();
      if (r.vesk != "FINALIZADO EL PROCESO DE MEDIDA" || !cajas_.empty()) std::_Exit(1);
      copia.Informa(Empaqueta(Pares(copia.Carpeta())));
    }
    if (!pares || *pares == "the run ended abnormally") {
      mal = "the run without STOP did not end FINALIZADO without a box";
      return {};
    }
    return Desempaqueta(*pares);
  }

  // What the operator does after the STOP, in the copy: RUN again (Yes to the resume question) and
  // the pairs against the reference.
  std::string TrasLaParada(const std::map<std::string, std::string>& referencia, const fs::path& copia) {
    std::string mal;
    if (!cajas_.empty()) mal += "the stopped run showed a box: \"" + cajas_[0].prompt + "\"; ";
    if (r.vesk.find("ABANDONAD") != std::string::npos) mal += "the stopped run says \"" + r.vesk + "\"; ";
    std::string como;
    if (ExisteTraza()) {
      como = "resumed";
      RecuperandoAdquisicion = true;
      if (!RecuperaAdquisicion()) return mal + "the trace kept could not be resumed";
      EjecutaAdquisicion();
    } else if (r.vesk.starts_with("MEDIDA COMPLETA")) {
      como = "complete";
    } else {
      como = "run again";
      EjecutaAdquisicion();
    }
    if (como != "complete" && r.vesk != "FINALIZADO EL PROCESO DE MEDIDA") mal += "the run " + como + " ended \"" + r.vesk + "\"; ";
    if (!cajas_.empty()) mal += "a box: \"" + cajas_[0].prompt + "\"; ";
    if (ExisteTraza()) mal += "a trace is left; ";
    for (const auto& e : fs::directory_iterator(copia / "CLIENTES" / "CLI" / "PRO" / "ANT"))
      if (e.path().filename().string().find("_old") != std::string::npos) mal += e.path().filename().string() + " set aside; ";
    mal += Diferencias(referencia, copia);
    return mal.empty() ? como : "(" + como + ") " + mal;
  }

  // The run played again with a STOP at every moment `paso` seconds apart, each in a copy of the
  // process that then goes on as the operator does.
  Cuentas Juega(double paso) {
    Cuentas cuentas;
    std::string mal;
    const std::map<std::string, std::string> referencia = Referencia(mal);
    if (!mal.empty()) {
      cuentas.malos.push_back(mal);
      return cuentas;
    }
    double proximo = TheClock().Now();
    bool medida = false;
    CopiaProceso copia(r.rango.Root(), "parada");
    SetDoEventsHook([&] {
      // The moments of the measurement: from its heading on (a STOP in the set-up or the homing
      // leaves nothing measured to resume).
      if (copia.EnLaCopia() || TheClock().Now() < proximo) return;
      if (!medida && r.vesk.starts_with("MIDIENDO")) medida = true, inicio_ = TheClock().Now();
      if (!medida) return;
      while (proximo <= TheClock().Now()) proximo += paso;
      const double momento = TheClock().Now() - inicio_;
      const std::optional<std::string> leido = copia.Bifurca();
      if (copia.EnLaCopia()) {
        PulsaStop();
        return;
      }
      if (!leido) return;
      ++cuentas.momentos;
      if (*leido == "resumed") ++cuentas.reanudadas;
      else if (*leido == "run again") ++cuentas.deNuevo;
      else if (*leido == "complete") ++cuentas.completas;
      else cuentas.malos.push_back("STOP at " + std::to_string(momento) + " s: " + *leido);
    });
    EjecutaAdquisicion();
    SetDoEventsHook(nullptr);
    if (!copia.EnLaCopia()) {
      cuentas.segundos = TheClock().Now() - inicio_;
      return cuentas;
    }
    copia.Informa(TrasLaParada(referencia, copia.Carpeta()));
  }

  double inicio_ = 0;
};

TEST_P(Reanudacion, AfterAStopAtEveryMomentTheResumedPairsAreTheUninterruptedRunsBytes) {
  const CasoReanudacion& c = Casos()[GetParam()];
  SCOPED_TRACE(c.nombre);
  Prepara(c.definicion);
  const Cuentas cuentas = Juega(Paso());
  std::printf("%s: %.0f s measured, %ld moments, %ld resumed, %ld run again, %ld complete at the STOP, %zu unsound\n", c.nombre.c_str(),
              cuentas.segundos, cuentas.momentos, cuentas.reanudadas, cuentas.deNuevo, cuentas.completas, cuentas.malos.size());
  // A moment in every spell of the measurement: the window events come that often.
  EXPECT_GE(cuentas.momentos, static_cast<long>(cuentas.segundos / Paso()));
  for (std::size_t i = 0; i < cuentas.malos.size() && i < 10; ++i) ADD_FAILURE() << cuentas.malos[i];
  EXPECT_EQ(cuentas.malos.size(), 0u) << "of " << cuentas.momentos << " moments";
}

INSTANTIATE_TEST_SUITE_P(Tabla, Reanudacion, ::testing::Range<std::size_t>(0, Casos().size()));

}  // namespace
}  // namespace corvane::test
