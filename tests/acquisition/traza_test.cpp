// The trace file: written group by group as the measurement loops write it, interrupted after
// every group, and read back. A resume must measure exactly what the interrupted run had not
// stored: the reference is the next sweep block the loop would have written. The store must hold
// every recorded sample and nothing else. Traces that do not fit are refused and kept untouched.
// The record beside the trace says whose it is and what comes next; the saving of the pairs, cut
// at any file it writes and resumed, leaves the pairs of an uninterrupted run.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "acquisition/VeskConfiguracion.h"
#include "acquisition/VeskDuenoTraza.h"
#include "acquisition/VeskG_datos.h"
#include "acquisition/VeskRecuperacion.h"
#include "acquisition/VeskTraza.h"
#include "tests/acquisition/rango_adquisicion.h"
#include "tests/support/estado_run.h"
#include "tests/support/juicio_caja.h"

namespace corvane::test {
namespace {

// Where the step axis goes for the step a resumed run goes on at, as a box writes a position.
std::string PosicionReanudada() { return text::FormatSingle(PosicionPaso(static_cast<int>(PasoInicial))); }

// One group of lines as a loop writes it, and the sweep it records (slot, step; 0 for none).
struct Grupo {
  std::function<void()> escribe;
  int ranura = 0;
  int paso = 0;
};

// The groups of one measurement (frequency 1 in the single-frequency modes), in the loops' order.
// In the single-frequency modes `desfase` makes the samples those of another frequency.
std::vector<Grupo> Grupos(const std::string& pol, bool multi, int desfase = 0) {
  const int nf = multi ? NumeroFrecuenciasAdq() : 1;
  auto barrido = [nf, desfase](int s, int ranura) {
    for (int f = 1; f <= nf; ++f) MideBarrido(s, f, ranura, desfase);
  };
  std::vector<Grupo> g;
  auto linea = [&g](const std::string& l) { g.push_back({[l] { ASSERT_TRUE(EscribeTrazaLinea(l)); }}); };
  if (!multi) g.push_back({[] { ASSERT_TRUE(IniciaTrazaFrecuencia(1)); }});
  if (pol == "C/X") {
    linea(kTrazaCabeceraCX);
    for (int s = 1; s <= NumeroBarridos; ++s) {
      g.push_back({[=] { barrido(s, 1); ASSERT_TRUE(EscribeTrazaCopolar(s)); }, 1, s});
      g.push_back({[=] { barrido(s, 2); ASSERT_TRUE(EscribeTrazaContrapolar(s, multi)); }, 2, s});
    }
  } else {
    std::vector<std::pair<std::string, int>> pasadas;
    if (pol != "V") pasadas.push_back({"H", 1});
    if (pol != "H") pasadas.push_back({"V", pol == "H/V" ? 2 : 1});
    for (auto [letra, ranura] : pasadas) {
      linea(letra == "H" ? kTrazaPasadaH : kTrazaPasadaV);
      for (int s = 1; s <= NumeroBarridos; ++s)
        g.push_back({[=] { barrido(s, ranura); ASSERT_TRUE(EscribeTrazaPaso(s, ranura)); }, ranura, s});
      linea(!multi ? kTrazaFinPasada : letra == "H" ? kTrazaFinPasadaH : kTrazaFinPasadaV);
    }
  }
  linea(kTrazaFinMedida);
  return g;
}

struct Medicion {
  const char* nombre;
  std::string pol;
  std::string modo;
};

void PrintTo(const Medicion& m, std::ostream* os) { *os << m.nombre; }

class Traza : public ::testing::TestWithParam<Medicion> {
 protected:
  Definicion Def() const {
    Definicion d;
    d.polarizacion = GetParam().pol;
    d.modo = GetParam().modo;
    d.frecuencias = {"10", "11", "12"};
    d.salto = {"ROLL", "0", "20", "10", "50"};  // 3 steps
    d.barrido = {"AZIM", "0", "4", "1", "50", "20", "C"};  // 5 points
    return d;
  }
  RangoAdquisicion r;
};

TEST_P(Traza, ResumesAtTheFirstSweepNotRecordedAfterEveryInterruption) {
  const Medicion& m = GetParam();
  const bool multi = m.modo == "MF";
  ASSERT_TRUE(r.Carga(Def()));
  const std::size_t total = Grupos(m.pol, multi).size();
  for (std::size_t k = 1; k <= total; ++k) {
    SCOPED_TRACE("after group " + std::to_string(k));
    if (ExisteTraza()) paths::KillFile(FicheroTraza);
    ASSERT_TRUE(r.Carga(Def()));
    std::vector<Grupo> grupos = Grupos(m.pol, multi);
    std::set<std::pair<int, int>> grabados;
    for (std::size_t i = 0; i < k; ++i) {
      grupos[i].escribe();
      if (grupos[i].ranura != 0) grabados.insert({grupos[i].ranura, grupos[i].paso});
    }
    const std::string traza = Lee(FicheroTraza);

    RecuperandoAdquisicion = true;
    ASSERT_TRUE(RecuperaAdquisicion()) << (r.cajas.cajas.empty() ? "" : r.cajas.cajas.back().texto);
    EXPECT_EQ(Lee(FicheroTraza), traza);

    // The reference: the first sweep the loop had still to write.
    const Grupo* siguiente = nullptr;
    for (std::size_t i = k; i < grupos.size() && siguiente == nullptr; ++i)
      if (grupos[i].ranura != 0) siguiente = &grupos[i];
    if (siguiente == nullptr) {
      EXPECT_TRUE(MedidaTerminada);
      EXPECT_EQ(PasoInicial, 1.0f);
      EXPECT_EQ(acqdef::Codigo(Polarizacion), m.pol);
    } else {
      EXPECT_FALSE(MedidaTerminada);
      EXPECT_EQ(PasoInicial, static_cast<float>(siguiente->paso));
      EXPECT_EQ(PosicionReanudada(), siguiente->paso == 1 ? "0" : std::to_string(10 * (siguiente->paso - 1)));
      EXPECT_EQ(ContrapolarPendiente, m.pol == "C/X" && siguiente->ranura == 2);
      const bool soloV = m.pol == "H/V" && siguiente->ranura == 2;
      EXPECT_EQ(acqdef::Codigo(Polarizacion), soloV ? "V" : m.pol);
      EXPECT_EQ(DosFunciones, soloV);
    }
    EXPECT_FALSE(TrazaConFrecuencia);
    if (!multi) {
      EXPECT_EQ(FrecuenciaRecuperada, 1);
    }

    // The store holds exactly the recorded sweeps.
    const int nf = multi ? 3 : 1;
    for (int ranura = 1; ranura <= NumeroPolarizaciones(); ++ranura)
      for (int s = 1; s <= NumeroBarridos; ++s)
        for (int f = 1; f <= nf; ++f)
          for (int p = 1; p <= PuntosBarrido; ++p) {
            int a = 0, b = 0;
            IndicesMuestra(p, s, a, b);
            if (grabados.count({ranura, s}))
              ASSERT_EQ(MuestrasAdquisicion(a, b, f, ranura), Muestra(Valor(p, s, f, ranura))) << ranura << s << f << p;
            else
              ASSERT_EQ(MuestrasAdquisicion(a, b, f, ranura), "") << ranura << s << f << p;
          }
    EXPECT_TRUE(r.cajas.cajas.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Interrupciones, Traza,
                         ::testing::Values(Medicion{"CoCrossSingleFrequency", "C/X", "CW"},
                                           Medicion{"CoCrossMultifrequency", "C/X", "MF"},
                                           Medicion{"HVSingleFrequency", "H/V", "LF"},
                                           Medicion{"HVMultifrequency", "H/V", "MF"},
                                           Medicion{"HOnly", "H", "CW"}, Medicion{"VOnlyMultifrequency", "V", "MF"}),
                         [](const ::testing::TestParamInfo<Medicion>& i) { return std::string(i.param.nombre); });

class Recuperacion : public ::testing::Test {
 protected:
  Definicion Def(const std::string& pol, const std::string& modo = "CW") {
    Definicion d;
    d.polarizacion = pol;
    d.modo = modo;
    d.frecuencias = {"10", "11", "12"};
    d.salto = {"ROLL", "-90", "90", "90", "50"};  // 3 steps
    d.barrido = {"AZIM", "0", "4", "1", "50", "20", "C"};
    return d;
  }
  // Writes the first n groups of a fresh measurement.
  void Escribe(const std::string& pol, std::size_t n, const std::string& modo = "CW") {
    if (ExisteTraza()) paths::KillFile(FicheroTraza);
    ASSERT_TRUE(r.Carga(Def(pol, modo)));
    std::vector<Grupo> g = Grupos(pol, modo == "MF");
    for (std::size_t i = 0; i < n; ++i) g[i].escribe();
  }
  RangoAdquisicion r;
};

// The lines themselves, laid out by hand: 1.0 - 2.0i is 3FF0... and C000..., big-endian.
const std::string kBitsA = "- 0011111111110000" + std::string(48, '0') + "1100000000000000" + std::string(48, '0');
const std::string kBitsCero = "- " + std::string(128, '0');

TEST_F(Recuperacion, TheLoopsGroupsAreWrittenLineByLine) {
  Definicion d = Def("C/X");
  d.salto = {"ROLL", "0", "10", "10", "50"};
  d.barrido = {"ELEV", "0", "1", "1", "50", "20", "C"};  // 2 points, stored transposed
  ASSERT_TRUE(r.Carga(d));
  for (int s = 1; s <= 2; ++s)
    for (int p = 1; p <= 2; ++p) {
      MuestrasAdquisicion.Pon(s, p, 1, 1, Muestra({1.0, -2.0}));
      MuestrasAdquisicion.Pon(s, p, 1, 2, std::string(16, '\0'));
    }
  ASSERT_TRUE(IniciaTrazaFrecuencia(1));
  ASSERT_TRUE(EscribeTrazaLinea(kTrazaCabeceraCX));
  ASSERT_TRUE(EscribeTrazaCopolar(1));
  ASSERT_TRUE(EscribeTrazaContrapolar(1, false));
  ASSERT_TRUE(EscribeTrazaLinea(kTrazaFinMedida));
  EXPECT_EQ(Lee(FicheroTraza), "Frecuencia: 1\r\nPolarizacion: C/X \r\nSALTO: 1\r\nPolarización: C\r\n" + kBitsA + "\r\n" +
                                   kBitsA + "\r\nFINPOLcx1\r\nPolarización: X\r\n" + kBitsCero + "\r\n" + kBitsCero +
                                   "\r\nFINPOLcx\r\nFINMEDIDA\r\n");

  // Multifrequency: for each point one line per frequency; the cross-polar block has its SALTO.
  paths::KillFile(FicheroTraza);
  d.modo = "MF";
  d.frecuencias = {"10", "11"};
  ASSERT_TRUE(r.Carga(d));
  for (int p = 1; p <= 2; ++p) {
    MuestrasAdquisicion.Pon(2, p, 1, 2, Muestra({1.0, -2.0}));
    MuestrasAdquisicion.Pon(2, p, 2, 2, std::string(16, '\0'));
  }
  ASSERT_TRUE(EscribeTrazaContrapolar(2, true));
  const std::string multifrecuencia = "SALTO: 2\r\nPolarización: X\r\n" + kBitsA + "\r\n" + kBitsCero + "\r\n" + kBitsA +
                                      "\r\n" + kBitsCero + "\r\nFINPOLcx\r\n";
  EXPECT_EQ(Lee(FicheroTraza), multifrecuencia);
  // A multifrequency trace holds every frequency's sweeps: it stays whole while the pairs are
  // saved, and goes with the last.
  ASSERT_TRUE(ReiniciaTraza(1));
  EXPECT_EQ(Lee(FicheroTraza), multifrecuencia);
  ASSERT_TRUE(ReiniciaTraza(2));
  EXPECT_FALSE(ExisteTraza());
  EXPECT_FALSE(paths::FileExists(FicheroDuenoTraza));
}

TEST_F(Recuperacion, AResumedRunAppendsAndAReadingAfterItFindsTheWholeRecord) {
  // Stopped during step 2's cross-polar sweep, then resumed: "Frecuencia: 1" again, the
  // cross-polar block of step 2 without its SALTO line, then step 3.
  Escribe("C/X", 5);
  ASSERT_TRUE(RecuperaAdquisicion());
  ASSERT_EQ(PasoInicial, 2.0f);
  ASSERT_TRUE(ContrapolarPendiente);
  EXPECT_EQ(PosicionReanudada(), "0");
  ASSERT_TRUE(IniciaTrazaFrecuencia(1));
  MideBarrido(2, 1, 2);
  ASSERT_TRUE(EscribeTrazaContrapolar(2, false));
  MideBarrido(3, 1, 1);
  ASSERT_TRUE(EscribeTrazaCopolar(3));
  ASSERT_TRUE(RecuperaAdquisicion());
  EXPECT_EQ(PasoInicial, 3.0f);
  EXPECT_TRUE(ContrapolarPendiente);
  EXPECT_EQ(PosicionReanudada(), "90");
  int a = 0, b = 0;
  IndicesMuestra(5, 2, a, b);
  EXPECT_EQ(MuestrasAdquisicion(a, b, 1, 2), Muestra(Valor(5, 2, 1, 2)));
}

TEST_F(Recuperacion, AFrequencyNoteResumesTheNextFrequencyFromItsFirstStep) {
  ASSERT_TRUE(r.Carga(Def("H/V")));
  for (int s = 1; s <= 3; ++s) {
    MideBarrido(s, 1, 1);
    MideBarrido(s, 1, 2);
  }
  ASSERT_TRUE(GuardaMedidaFrecuencia(FrecuenciasMedida[1], 1));
  ASSERT_EQ(Lee(FicheroTraza), "FREC: 2\r\n");
  ASSERT_TRUE(RecuperaAdquisicion());
  EXPECT_EQ(FrecuenciaRecuperada, 2);
  EXPECT_TRUE(TrazaConFrecuencia);
  EXPECT_EQ(PasoInicial, 1.0f);
  EXPECT_EQ(PosicionReanudada(), "-90");
  EXPECT_FALSE(MedidaTerminada);
  // The loop starts frequency 2 on a new file, with a new record beside it.
  paths::WriteAll(FicheroDuenoTraza, "otro");
  ASSERT_TRUE(IniciaTrazaFrecuencia(2));
  EXPECT_EQ(Lee(FicheroTraza), "Frecuencia: 2\r\n");
  EXPECT_FALSE(TrazaConFrecuencia);
  EXPECT_EQ(DuenoDeTraza(kRutaMED, kRutaLimites), DuenoTraza::Propia);
}

TEST_F(Recuperacion, ASweepCutByACrashIsMeasuredAgain) {
  Escribe("H", 4);  // "Frecuencia: 1", the H line, steps 1 and 2
  std::string traza = Lee(FicheroTraza);
  // Cut inside the last sample line (no line end), and cut after a whole line inside the block.
  for (std::size_t quita : {std::size_t{40}, std::size_t{130 + 2}}) {
    paths::WriteAll(FicheroTraza, traza.substr(0, traza.size() - quita));
    ASSERT_TRUE(RecuperaAdquisicion()) << quita;
    EXPECT_EQ(PasoInicial, 2.0f) << quita;
    EXPECT_FALSE(MedidaTerminada);
  }
}

// Every step stands where the header says it is, start plus k - 1 increments, in a new run and
// in a resumed one alike: for increments that are no binary fraction, over thousands of steps, a
// drive (10000 counts a unit) is sent exactly (k - 1) increments' worth of counts.
TEST_F(Recuperacion, EveryStepStandsWhereTheHeaderSaysItIs) {
  const struct {
    const char* inicio;
    const char* incremento;
    int pasos;
    long cuentas;  // of one increment
    long cero;     // of the start
  } casos[] = {{"0", "0.1", 3601, 1000, 0}, {"0", "0.3", 167, 3000, 0}, {"-90", "0.1", 1801, 1000, -900000},
               {"10.7", "0.7", 500, 7000, 107000}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.inicio) + " by " + c.incremento);
    SaltoEnCurso().inicio = corvane::text::NumeroFormateado(std::stod(c.inicio));
    SaltoEnCurso().incremento = corvane::text::NumeroFormateado(std::stod(c.incremento));
    for (int k = 1; k <= c.pasos; ++k)
      ASSERT_EQ(std::lround(static_cast<double>(PosicionPaso(k)) * 10000), c.cero + (k - 1) * c.cuentas) << k;
  }
  // The resume says the same place for the step it goes on at.
  Escribe("H", 4);
  ASSERT_TRUE(RecuperaAdquisicion());
  EXPECT_EQ(PasoInicial, 3.0f);
  EXPECT_EQ(PosicionReanudada(), "90");
}

TEST_F(Recuperacion, AFinishedHOnlyRunIsNotNarrowedToV) {
  Escribe("H", 6);  // through the pass's FINPOL, without FINMEDIDA
  ASSERT_TRUE(RecuperaAdquisicion());
  EXPECT_EQ(Polarizacion, acqdef::ClasePolarizacion::H);
  EXPECT_TRUE(MedidaTerminada);
  EXPECT_FALSE(DosFunciones);
}

struct Dañada {
  const char* nombre;
  std::string pol;
  std::string modo;
  std::size_t grupos;
  std::function<std::string(const std::string&)> dana;
  std::string motivo;
};

std::string CambiaEnTraza(const std::string& s, const std::string& que, const std::string& por) {
  std::size_t at = s.find(que);
  EXPECT_NE(at, std::string::npos) << que;
  return at == std::string::npos ? s : s.substr(0, at) + por + s.substr(at + que.size());
}

class Rechazos : public Recuperacion, public ::testing::WithParamInterface<Dañada> {};

TEST_P(Rechazos, AreRefusedWithTheTraceKeptUntouched) {
  const Dañada& c = GetParam();
  Escribe(c.pol, c.grupos, c.modo);
  const std::string traza = c.dana(Lee(FicheroTraza));
  paths::WriteAll(FicheroTraza, traza);
  RecuperandoAdquisicion = true;
  std::string motivo;
  EXPECT_FALSE(RecuperaAdquisicion(&motivo));
  EXPECT_FALSE(RecuperandoAdquisicion);
  EXPECT_EQ(Lee(FicheroTraza), traza);
  // The caller's box says why; the reading shows none of its own.
  EXPECT_TRUE(r.cajas.cajas.empty());
  EXPECT_EQ(motivo, c.motivo);
}

const std::string kCeros(128, '0');
// A word of a damaged line, longer than a box quotes: the box shows its first 200 characters.
const std::string kLarga(3000, 'Q');
const std::string kCitada = std::string(200, 'Q') + "...";

INSTANTIATE_TEST_SUITE_P(
    Trazas, Rechazos,
    ::testing::Values(
        Dañada{"StepBeyondTheDefinition", "H", "CW", 3,
               [](const std::string& t) { return CambiaEnTraza(t, "SALTO: 1", "SALTO: 9"); },
               "line 3: the step 9 is outside 1 to 3 of the current definition"},
        Dañada{"ShortSampleLine", "H", "CW", 4,
               [](const std::string& t) { return CambiaEnTraza(t, "0\r\n- ", "\r\n- "); },
               "line 4: a sample line does not hold 128 bits"},
        Dañada{"PolarisationOfAnotherDefinition", "H/V", "CW", 3,
               [](const std::string& t) { return CambiaEnTraza(t, "Polarización:   H", "Polarización: C"); },
               "line 2: polarisation \"C\" in a measurement of polarisation H/V"},
        Dañada{"FrequencyBeyondTheList", "H", "CW", 3,
               [](const std::string& t) { return CambiaEnTraza(t, "Frecuencia: 1", "Frecuencia: 4"); },
               "line 1: the frequency 4 is outside 1 to 3 of the current definition"},
        Dañada{"MorePointsThanASweep", "H", "CW", 3,
               [](const std::string& t) { return t + "- " + kCeros + "\r\n"; },
               "line 9: step 1 has more samples than the definition's 5"},
        Dañada{"SampleBeforeAnyStep", "H", "CW", 2,
               [](const std::string& t) { return t + "- " + kCeros + "\r\n"; },
               "line 3: a sample comes before any SALTO line"},
        Dañada{"UnknownLine", "H", "CW", 3, [](const std::string& t) { return CambiaEnTraza(t, "SALTO: 1", "PASO: 1"); },
               "line 3: \"PASO:\" is no line of a trace file"},
        Dañada{"LongUnknownLine", "H", "CW", 3, [](const std::string& t) { return CambiaEnTraza(t, "SALTO: 1", kLarga); },
               "line 3: \"" + kCitada + "\" is no line of a trace file"},
        Dañada{"LongPolarisation", "H/V", "CW", 3,
               [](const std::string& t) { return CambiaEnTraza(t, "Polarización:   H", "Polarización: " + kLarga); },
               "line 2: polarisation \"" + kCitada + "\" is none of C, X, H and V"},
        Dañada{"LongStep", "H", "CW", 3, [](const std::string& t) { return CambiaEnTraza(t, "SALTO: 1", "SALTO: " + kLarga); },
               "line 3: the step \"" + kCitada + "\" is not a whole number"},
        Dañada{"Empty", "H", "CW", 1, [](const std::string&) { return std::string(); }, "the file is empty"},
        Dañada{"MarkerAfterACutSweep", "C/X", "CW", 3,
               [](const std::string& t) {
                 return t.substr(0, t.rfind("- ")) + "FINPOLcx1\r\n";
               },
               "line 9: FINPOLcx1 closes a sweep that is not whole"},
        Dañada{"MultifrequencyTraceOfASingleFrequencyDefinition", "H/V", "CW", 3,
               [](const std::string& t) { return CambiaEnTraza(t, "Frecuencia: 1\r\n", "") + "FINPOL1\r\n"; },
               "line 8: FINPOL1 written by another frequency mode"},
        Dañada{"FrequencyLineInAMultifrequencyTrace", "H/V", "MF", 2,
               [](const std::string& t) { return "Frecuencia: 1\r\n" + t; },
               "line 1: a frequency line in a multifrequency measurement"},
        Dañada{"AStepMissingBeforeARecordedOne", "H", "CW", 5,
               [](const std::string& t) { return CambiaEnTraza(t, "SALTO: 2", "SALTO: 3"); },
               "step 3 is recorded while an earlier one is missing"},
        Dañada{"AFinishedMarkOnAnUnfinishedMeasurement", "H", "CW", 3,
               [](const std::string& t) { return t + "FINMEDIDA\r\n"; },
               "FINMEDIDA closes a measurement that is not whole"},
        // What the box quotes of a damaged line: at most 200 characters, control characters as "?".
        Dañada{"AMegabyteLine", "H", "CW", 3,
               [](const std::string& t) { return CambiaEnTraza(t, "SALTO: 1", std::string(1 << 20, 'X')); },
               "line 3: \"" + std::string(200, 'X') + "...\" is no line of a trace file"},
        Dañada{"BinaryGarbage", "H", "CW", 3,
               [](const std::string& t) { return CambiaEnTraza(t, "SALTO: 1", std::string("\x01\x1b[2J\x07\x7f\xff\xd1") + "Z"); },
               "line 3: \"??[2J??\xff\xd1Z\" is no line of a trace file"},
        Dañada{"AStepOfAMegabyte", "H", "CW", 3,
               [](const std::string& t) { return CambiaEnTraza(t, "SALTO: 1", "SALTO: " + std::string(1 << 20, '7')); },
               "line 3: the step \"" + std::string(200, '7') + "...\" is not a whole number"},
        Dañada{"ANoteFollowedByMeasurements", "H", "CW", 3,
               [](const std::string& t) { return "FREC: 2\r\n" + CambiaEnTraza(t, "Frecuencia: 1\r\n", ""); },
               "line 2: a \"FREC:\" note is followed by other lines"}),
    [](const ::testing::TestParamInfo<Dañada>& i) { return std::string(i.param.nombre); });

TEST_F(Recuperacion, AProbeCalibrationIsNeverResumed) {
  Definicion d;
  d.tipo = "2";
  d.directorio = "SONDA7";
  d.salto = {"AZIM", "0", "90", "1", "50", "20", "C"};
  d.barrido = {"ROLL", "0", "359", "1", "50", "20", "C"};
  ASSERT_TRUE(r.Carga(d));
  paths::WriteAll(FicheroTraza, "FREC: 2\r\n");
  std::string motivo;
  EXPECT_FALSE(RecuperaAdquisicion(&motivo));
  EXPECT_EQ(motivo, "a probe calibration is never resumed");
}

// What a trace holds for a resume, from files laid out by hand: nothing measured (the heading
// lines a run writes before its first sweep), something to resume from (a point, a frequency note,
// the heading of a later frequency), and files that are no trace.
TEST_F(Recuperacion, WhatATraceHoldsForAResume) {
  ASSERT_TRUE(r.Carga(Def("H")));
  using enum ContenidoTraza;
  const std::string cabecera = "Frecuencia: 1\r\nPolarización:   H\r\n";
  const struct {
    const char* nombre;
    std::string contenido;
    ContenidoTraza esperado;
  } casos[] = {
      {"empty (a full temporary folder)", "", SinMedida},
      {"blank lines", "\r\n\r\n", SinMedida},
      {"the heading of frequency 1", cabecera, SinMedida},
      {"a step line and no point", cabecera + "SALTO: 1\r\n", SinMedida},
      {"the C/X heading of a multifrequency run", "Polarizacion: C/X \r\n", SinMedida},
      {"a point cut without its line end", cabecera + "SALTO: 1\r\n- 0011", SinMedida},
      {"one point", cabecera + "SALTO: 1\r\n" + kBitsA + "\r\n", ConMedida},
      {"a frequency note", "FREC: 2\r\n", ConMedida},
      {"the heading of frequency 2", "Frecuencia: 2\r\nPolarización:   H\r\n", ConMedida},
      {"a whole marker cut before its line end", cabecera + "SALTO: 1\r\n" + kBitsA + "\r\nFINPOL\r", ConMedida},
      {"a damaged line after the first", cabecera + "SALTO: 1\r\n" + kBitsA + "\r\nSALT0: 2\r\n", Ilegible},
      {"a sample line of a dash and garbage first", "- garbage\r\n", Ilegible},
      {"a marker with more on its line", cabecera + "SALTO: 1\r\n" + kBitsA + "\r\nFINPOL 2\r\n", Ilegible},
      {"5000 bytes above 127 without a line end", std::string(5000, '\xff'), Ilegible},
      {"a cut line that starts no line of a trace", cabecera + "SALTO: 1\r\n" + kBitsA + "\r\n- 01x", Ilegible},
      {"zeros a crash left", std::string(600, '\0'), Ilegible},
      {"binary bytes", std::string("\x7f\x01\xff\xfe\r\n", 6), Ilegible},
      {"the text of another file", "EQUIPOS       C:\\CORVANE\\EQUIPOS.EQU\r\n", Ilegible},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    paths::WriteAll(FicheroTraza, c.contenido);
    std::string motivo;
    EXPECT_EQ(ExaminaTraza(&motivo), c.esperado);
    EXPECT_EQ(motivo.empty(), c.esperado != Ilegible) << motivo;
  }
  paths::KillFile(FicheroTraza);
  EXPECT_EQ(ExaminaTraza(), Ninguno);
}

// Limits the room on the temporary folder's disc for the life of the guard.
struct DiscoLimitado {
  explicit DiscoLimitado(std::uintmax_t bytes) { paths::LimitFreeSpace("C:\\TMP", bytes); }
  ~DiscoLimitado() { paths::LimitFreeSpace("C:\\TMP", std::nullopt); }
};

// A line cut at the end of the trace (a crash while it was written) is no record: the next group
// goes after the last whole line, and the file then reads as one written without the cut.
TEST_F(Recuperacion, AGroupGoesAfterTheLastWholeLine) {
  Escribe("H", 3);  // "Frecuencia: 1", the H line, step 1
  const std::string entera = Lee(FicheroTraza);
  MideBarrido(2, 1, 1);
  ASSERT_TRUE(EscribeTrazaPaso(2, 1));
  const std::string referencia = Lee(FicheroTraza);
  for (const std::string& cortada : {kBitsA.substr(0, 40), std::string("SALTO: 2\r"), std::string("FINPO"), kBitsA + "\r"}) {
    SCOPED_TRACE(cortada);
    paths::WriteAll(FicheroTraza, entera + cortada);
    ASSERT_TRUE(EscribeTrazaPaso(2, 1));
    EXPECT_EQ(Lee(FicheroTraza), referencia);
    ASSERT_TRUE(RecuperaAdquisicion());
    EXPECT_EQ(PasoInicial, 3.0f);
  }
  EXPECT_TRUE(r.cajas.cajas.empty());
}

// A group the disc cannot take whole is taken off again: the file keeps the groups before it, and
// the box says whether what it holds can be resumed.
TEST_F(Recuperacion, AGroupTheDiscCannotTakeIsTakenOffAgain) {
  const struct {
    const char* nombre;
    std::size_t grupos;     // written before the full disc
    std::uintmax_t espacio;  // room left for the next group
    const char* final;
  } casos[] = {
      {"in a sample line, after a step", 3, 300, "The acquisition is stopped; what the file holds can be resumed."},
      {"in the first step's block", 2, 20,
       "The acquisition is stopped; nothing measured has been recorded in it, and there is nothing to resume."},
      {"in its SALTO line", 2, 4,
       "The acquisition is stopped; nothing measured has been recorded in it, and there is nothing to resume."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Escribe("H", c.grupos);
    const std::string antes = Lee(FicheroTraza);
    const int paso = c.grupos == 3 ? 2 : 1;
    MideBarrido(paso, 1, 1);
    r.cajas.cajas.clear();
    AdquisicionAbortada = false;
    {
      DiscoLimitado disco(c.espacio);
      EXPECT_FALSE(EscribeTrazaPaso(paso, 1));
    }
    EXPECT_TRUE(AdquisicionAbortada);
    EXPECT_EQ(Lee(FicheroTraza), antes);
    ASSERT_EQ(r.cajas.cajas.size(), 1u);
    EXPECT_EQ(r.cajas.cajas[0].texto,
              "The trace file C:\\TMP\\traza_temp.txt cannot be written:\r\nDisk full: C:\\TMP\\traza_temp.txt\r\n" +
                  std::string(c.final));
  }
  AdquisicionAbortada = false;
}

// The record beside the trace says whose it is: the definition and the limits file its run read,
// by path and fingerprint of the values their readers took, and the measurement's shape. A change
// that reads the same (the definition's descriptive lines, blanks, the order of the lines, the form
// of a number, a key the reader passes over) leaves the trace its own; a change of any value read,
// another definition file, or no record at all, does not; a record that does not read as its
// writer writes it is damaged.
TEST_F(Recuperacion, TheRecordBesideTheTraceSaysWhoseItIs) {
  Escribe("H", 3);
  const std::vector<std::string> registro = paths::ReadLines(FicheroDuenoTraza);
  ASSERT_EQ(registro.size(), 10u);
  EXPECT_EQ(registro[0], "DEFINICION    C:\\CLIENTES\\CLI\\PRO\\ANT\\AB.MED");
  EXPECT_EQ(registro[1].substr(0, 14), "HUELLA        ");
  EXPECT_EQ(registro[1].size(), 14u + 16u);
  EXPECT_EQ(registro[2], "LIMITES       C:\\CORVANE\\LIMITES.LIM");
  EXPECT_EQ(registro[3].substr(0, 14), "HUELLALIMITES ");
  EXPECT_EQ(registro[3].size(), 14u + 16u);
  EXPECT_EQ(registro[4], "BARRIDOS      3");
  EXPECT_EQ(registro[5], "PUNTOS        5");
  EXPECT_EQ(registro[6], "POLARIZACION  H");
  EXPECT_EQ(registro[7], "MODO          CW");
  EXPECT_EQ(registro[8], "FRECUENCIAS   10.000        11.000        12.000");
  EXPECT_EQ(registro[9], "FIN");
  const std::string med = Lee(kRutaMED);
  const std::string limites = Lee(kRutaLimites);
  const std::string dueno = Lee(FicheroDuenoTraza);
  const std::string otrosLimites = "C:\\CORVANE\\OTROS.LIM";
  const struct {
    const char* nombre;
    std::function<void()> cambia;
    std::string definicion;
    std::string limites;
    DuenoTraza esperado;
  } casos[] = {
      {"as it was", [] {}, kRutaMED, kRutaLimites, DuenoTraza::Propia},
      {"named in other letter case", [] {}, "c:\\clientes\\cli\\pro\\ant\\ab.med", "c:\\corvane\\limites.lim",
       DuenoTraza::Propia},
      {"another operator and description",
       [&] { paths::WriteAll(kRutaMED, CambiaEnTraza(CambiaEnTraza(med, "ana", "eva"), "prueba de adquisicion", "otra")); }, kRutaMED,
       kRutaLimites, DuenoTraza::Propia},
      {"saved on another day", [&] { paths::WriteAll(kRutaMED, CambiaEnTraza(med, "24/04/2006", "25/04/2006")); }, kRutaMED,
       kRutaLimites, DuenoTraza::Propia},
      {"blanks at the ends of its lines", [&] { paths::WriteAll(kRutaMED, text::Replace(med, "\r\n", " \t \r\n")); },
       kRutaMED, kRutaLimites, DuenoTraza::Propia},
      {"its numbers written another way",
       [&] {
         std::string t = CambiaEnTraza(med, "POTENCIA      0", "POTENCIA      -0.00");
         t = CambiaEnTraza(t, "NO_PROM       100", "NO_PROM       0100");
         t = CambiaEnTraza(t, "              10\r\n", "              10.000\r\n");
         paths::WriteAll(kRutaMED, CambiaEnTraza(t, "ROLL          -90", "ROLL          -90.00"));
       },
       kRutaMED, kRutaLimites, DuenoTraza::Propia},
      {"its lines in another order",
       [&] {
         const std::size_t potencia = med.find("POTENCIA"), fin = med.find("\r\n", potencia) + 2;
         const std::string linea = med.substr(potencia, fin - potencia);
         paths::WriteAll(kRutaMED, CambiaEnTraza(med.substr(0, potencia) + med.substr(fin), "FIN\r\n", linea + "FIN\r\n"));
       },
       kRutaMED, kRutaLimites, DuenoTraza::Propia},
      {"a key the reader passes over", [&] { paths::WriteAll(kRutaMED, CambiaEnTraza(med, "FIN\r\n", "COLOR         AZUL\r\nFIN\r\n")); },
       kRutaMED, kRutaLimites, DuenoTraza::Propia},
      {"a frequency of another value", [&] { paths::WriteAll(kRutaMED, CambiaEnTraza(med, "              10\r\n", "              10.001\r\n")); },
       kRutaMED, kRutaLimites, DuenoTraza::Cambiada},
      {"a key the limits reader passes over (its box is the run's to show)",
       [&] { paths::WriteAll(kRutaLimites, CambiaEnTraza(limites, "FIN\r\n", "COLOR         AZUL\r\nFIN\r\n")); }, kRutaMED,
       kRutaLimites, DuenoTraza::Propia},
      {"the limits with blanks at the ends of their lines and a number written another way",
       [&] {
         paths::WriteAll(kRutaLimites, text::Replace(CambiaEnTraza(limites, "PTOREPOSO     0.00          0.00", "PTOREPOSO     0             -0"),
                                                     "\r\n", "  \r\n"));
       },
       kRutaMED, kRutaLimites, DuenoTraza::Propia},
      {"another power", [&] { paths::WriteAll(kRutaMED, CambiaEnTraza(med, "POTENCIA      0", "POTENCIA      -5")); }, kRutaMED,
       kRutaLimites, DuenoTraza::Cambiada},
      {"a longer step range", [&] { paths::WriteAll(kRutaMED, CambiaEnTraza(med, "90            90", "180           90")); },
       kRutaMED, kRutaLimites, DuenoTraza::Cambiada},
      {"another rest point of ROLL",
       [&] { paths::WriteAll(kRutaLimites, CambiaEnTraza(limites, "PTOREPOSO     0.00          0.00", "PTOREPOSO     0.00          10.00")); },
       kRutaMED, kRutaLimites, DuenoTraza::LimitesCambiados},
      {"ELEV no longer limited",
       [&] { paths::WriteAll(kRutaLimites, CambiaEnTraza(limites, "N             N             S", "N             N             N")); },
       kRutaMED, kRutaLimites, DuenoTraza::LimitesCambiados},
      {"the same limits in another file", [&] { paths::WriteAll(otrosLimites, limites); }, kRutaMED, otrosLimites,
       DuenoTraza::Propia},
      {"other limits in another file",
       [&] { paths::WriteAll(otrosLimites, CambiaEnTraza(limites, "ANALIZADOR    PNA", "ANALIZADOR    ZVA")); }, kRutaMED,
       otrosLimites, DuenoTraza::LimitesCambiados},
      {"the same definition in another file", [&] { paths::WriteAll(kCarpetaDatos + "\\OTRA.MED", med); },
       kCarpetaDatos + "\\OTRA.MED", kRutaLimites, DuenoTraza::Ajena},
      {"no record beside the trace", [] { paths::KillFile(FicheroDuenoTraza); }, kRutaMED, kRutaLimites, DuenoTraza::Ninguno},
      {"a record of bytes that name nothing", [] { paths::WriteAll(FicheroDuenoTraza, std::string(300, '\xff')); }, kRutaMED,
       kRutaLimites, DuenoTraza::Danado},
      {"a damaged fingerprint", [&] { paths::WriteAll(FicheroDuenoTraza, CambiaEnTraza(dueno, "HUELLA        ", "HUELLA        x")); },
       kRutaMED, kRutaLimites, DuenoTraza::Danado},
      {"a record cut before its end", [&] { paths::WriteAll(FicheroDuenoTraza, dueno.substr(0, dueno.find("BARRIDOS"))); },
       kRutaMED, kRutaLimites, DuenoTraza::Danado},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    paths::WriteAll(kRutaMED, med);
    paths::WriteAll(kRutaLimites, limites);
    paths::WriteAll(FicheroDuenoTraza, dueno);
    c.cambia();
    DatosDueno datos;
    EXPECT_EQ(DuenoDeTraza(c.definicion, c.limites, &datos), c.esperado);
    if (c.esperado != DuenoTraza::Ninguno && c.esperado != DuenoTraza::Danado) {
      EXPECT_EQ(datos.definicion, kRutaMED);
      EXPECT_EQ(datos.limites, kRutaLimites);
    }
    EXPECT_EQ(datos.otrosLimites, c.limites == otrosLimites);
    EXPECT_EQ(datos.motivo.empty(), c.esperado != DuenoTraza::Danado) << datos.motivo;
    EXPECT_TRUE(r.cajas.cajas.empty()) << r.cajas.cajas.front().texto;
  }
}

// A record is read whole, as its writer writes it, or is damaged; the box names the first fault
// by its line, or what the record lacks.
TEST_F(Recuperacion, ADamagedRecordNamesItsFault) {
  Escribe("H", 3);
  const std::string dueno = Lee(FicheroDuenoTraza);
  const struct {
    const char* nombre;
    std::string que, por;  // a change of the record as written
    std::string motivo;    // "" for a record that still reads as this run's
  } casos[] = {
      {"a pair begun", "FIN\r\n", "PAR           1             24/04/2006    10:00:00\r\nFIN\r\n", ""},
      {"two pairs", "FIN\r\n", "PAR 1 24/04/2006 10:00:00\r\nPAR 2 24/04/2006 10:05:00\r\n\r\nFIN\r\n", ""},
      {"a count in words", "BARRIDOS      3", "BARRIDOS      siete", "line 5: \"siete\" is no count"},
      {"a count of none", "PUNTOS        5", "PUNTOS        0", "line 6: \"0\" is no count"},
      {"no count", "PUNTOS        5", "PUNTOS", "line 6: \"\" is no count"},
      {"a polarisation of no run", "POLARIZACION  H", "POLARIZACION  X", "line 7: \"X\" is no polarisation"},
      {"a mode of no run", "MODO          CW", "MODO          cw", "line 8: \"cw\" is no frequency mode"},
      {"a frequency in words", "11.000", "once", "line 9: \"once\" is no frequency"},
      {"no frequency", "FRECUENCIAS   10.000        11.000        12.000", "FRECUENCIAS", "line 9: FRECUENCIAS names no frequency"},
      // Each frequency as a definition takes one: to the MHz, below 100 GHz.
      {"a frequency below the MHz", "12.000", "12.2505", "line 9: \"12.2505\" is no frequency"},
      {"a frequency of 100 GHz", "12.000", "100.000", "line 9: \"100.000\" is no frequency"},
      {"a frequency to the MHz, zeros after", "12.000", "12.0000", ""},
      {"a frequency of none", "12.000", "0.000", "line 9: \"0.000\" is no frequency"},
      {"no definition", "DEFINICION    C:\\CLIENTES\\CLI\\PRO\\ANT\\AB.MED", "DEFINICION", "line 1: DEFINICION names no file"},
      {"a key twice", "FIN\r\n", "MODO          CW\r\nFIN\r\n", "line 10: MODO comes twice"},
      {"a key of no record", "FIN\r\n", "COLOR         AZUL\r\nFIN\r\n", "line 10: \"COLOR\" is no line of the record"},
      {"a comment", "FIN\r\n", "# nota\r\nFIN\r\n", "line 10: \"#\" is no line of the record"},
      {"a key after a blank", "MODO          CW", "  MODO          CW", "line 8: \"\" is no line of the record"},
      {"a line after FIN", "FIN\r\n", "FIN\r\nMODO          CW\r\n", "line 11: it follows FIN"},
      {"FIN with a word", "FIN\r\n", "FIN x\r\n", "line 10: \"FIN\" is no line of the record"},
      {"no FIN", "FIN\r\n", "", "it has no FIN line"},
      {"no PUNTOS", "PUNTOS        5\r\n", "", "it has no PUNTOS line"},
      {"a pair of no frequency", "FIN\r\n", "PAR 4 24/04/2006 10:00:00\r\nFIN\r\n", "it notes a pair of frequency 4 of 3"},
      {"a pair with a word more", "FIN\r\n", "PAR 1 24/04/2006 10:00:00 x\r\nFIN\r\n",
       "line 10: \"x\" follows the time of pair 1"},
      {"a pair without its date", "FIN\r\n", "PAR 1\r\nFIN\r\n", "line 10: pair 1 names no date"},
      {"a pair without its time", "FIN\r\n", "PAR 1 24/04/2006\r\nFIN\r\n", "line 10: pair 1 names no time"},
      {"a pair twice", "FIN\r\n", "PAR 1 24/04/2006 10:00:00\r\nPAR 1 24/04/2006 10:00:00\r\nFIN\r\n",
       "line 11: pair 1 comes twice"},
      {"a pair of place none", "FIN\r\n", "PAR x 24/04/2006 10:00:00\r\nFIN\r\n", "line 10: \"x\" is no count"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::string registro = CambiaEnTraza(dueno, c.que, c.por);
    paths::WriteAll(FicheroDuenoTraza, registro);
    DatosDueno datos;
    EXPECT_EQ(DuenoDeTraza(kRutaMED, kRutaLimites, &datos), c.motivo.empty() ? DuenoTraza::Propia : DuenoTraza::Danado);
    EXPECT_EQ(datos.motivo, c.motivo);
    // What the resume box says of the record names its fault, never a whole line of it.
    EXPECT_EQ(FallaDeCaja(datos.motivo, registro), "");
  }
}

// The record holds what the run loaded: a definition or a limits file edited while the run goes
// on does not become the trace's owner, however often the record is written again.
TEST_F(Recuperacion, TheRecordHoldsWhatTheRunRead) {
  for (const bool definicion : {true, false}) {
    SCOPED_TRACE(definicion ? "the definition" : "the limits file");
    Escribe("H", 3);
    const std::string ruta = definicion ? kRutaMED : kRutaLimites;
    const std::string antes = Lee(ruta);
    paths::WriteAll(ruta, definicion ? CambiaEnTraza(antes, "POTENCIA      0", "POTENCIA      -5")
                                     : CambiaEnTraza(antes, "PTOREPOSO     0.00          0.00", "PTOREPOSO     0.00          10.00"));
    MideBarrido(2, 1, 1);
    ASSERT_TRUE(EscribeTrazaPaso(2, 1));
    std::string fecha, hora;
    bool repetida = true;
    ASSERT_TRUE(AnotaParTraza(1, fecha, hora, repetida));  // the record written again
    EXPECT_FALSE(repetida);
    EXPECT_EQ(DuenoDeTraza(kRutaMED, kRutaLimites), definicion ? DuenoTraza::Cambiada : DuenoTraza::LimitesCambiados);
    paths::WriteAll(ruta, antes);
    EXPECT_EQ(DuenoDeTraza(kRutaMED, kRutaLimites), DuenoTraza::Propia);
  }
}

// What comes next in a trace's run, as the boxes say it: the first sweep not recorded whole, by
// its step, polarisation and frequency (in GHz too), as the record gives the measurement's shape;
// from the lines alone when no sound record is beside the trace.
TEST_F(Recuperacion, WhatComesNextIsToldFromTheTrace) {
  const std::string f1 = ", frequency 1 of 3, 10.000 GHz";
  Escribe("H", 4);
  EXPECT_EQ(ResumenTraza(), "next step 3 of 3, polarisation H" + f1);
  // A step that holds part of its points is measured again.
  const std::string entera = Lee(FicheroTraza);
  paths::WriteAll(FicheroTraza, entera.substr(0, entera.size() - 2 * 132));
  EXPECT_EQ(ResumenTraza(), "next step 2 of 3, polarisation H" + f1);
  // The H pass whole, nothing of the V pass: the V pass from its first step.
  Escribe("H/V", 6);
  EXPECT_EQ(ResumenTraza(), "next step 1 of 3, polarisation V" + f1);
  Escribe("H/V", 8);
  EXPECT_EQ(ResumenTraza(), "next step 2 of 3, polarisation V" + f1);
  Escribe("C/X", 2, "MF");  // the header, step 1 co-polar
  EXPECT_EQ(ResumenTraza(), "next step 1 of 3, cross-polar sweep, frequencies 10.000, 11.000, 12.000 GHz");
  Escribe("C/X", 3, "CW");  // the frequency's line, the header, step 1 co-polar
  EXPECT_EQ(ResumenTraza(), "next step 1 of 3, cross-polar sweep" + f1);
  // Every sweep of the first of three frequencies: the two others are still to sweep.
  Escribe("H", 7);
  EXPECT_EQ(ResumenTraza(), "every sweep of frequency 1 of 3, 10.000 GHz, recorded, next its measurement files, then "
                            "the sweeps of frequency 2 of 3, 11.000 GHz");
  // The same trace as the record of the second and of the last frequency: only after the last are
  // all the run's sweeps recorded.
  {
    const std::string entera = Lee(FicheroTraza);
    ASSERT_EQ(entera.rfind("Frecuencia: 1\r\n", 0), 0u);
    const std::pair<const char*, const char*> otras[] = {
        {"2", "every sweep of frequency 2 of 3, 11.000 GHz, recorded, next its measurement files, then the sweeps of "
              "frequency 3 of 3, 12.000 GHz"},
        {"3", "every sweep recorded, next the measurement files of frequency 3 of 3, 12.000 GHz"}};
    for (const auto& [n, texto] : otras) {
      paths::WriteAll(FicheroTraza, "Frecuencia: " + std::string(n) + entera.substr(std::string("Frecuencia: 1").size()));
      EXPECT_EQ(ResumenTraza(), texto) << n;
    }
  }
  Escribe("V", 6, "MF");
  EXPECT_EQ(ResumenTraza(), "every sweep recorded, next the measurement files of frequencies 10.000, 11.000, 12.000 GHz");
  // A multifrequency definition of one frequency names it as a single-frequency one does.
  {
    BorraFicherosTraza();
    Definicion una = Def("H", "MF");
    una.frecuencias = {"10.5"};
    ASSERT_TRUE(r.Carga(una));
    std::vector<Grupo> g = Grupos("H", true);
    for (std::size_t i = 0; i < 2; ++i) g[i].escribe();
    EXPECT_EQ(ResumenTraza(), "next step 2 of 3, polarisation H, frequency 1 of 1, 10.500 GHz");
    for (std::size_t i = 2; i < g.size(); ++i) g[i].escribe();
    EXPECT_EQ(ResumenTraza(), "every sweep recorded, next the measurement files of frequency 1 of 1, 10.500 GHz");
  }
  Escribe("H", 0);
  ASSERT_TRUE(ReiniciaTraza(1));  // the note after frequency 1 was saved
  EXPECT_EQ(ResumenTraza(), "next step 1 of 3, polarisation H, frequency 2 of 3, 11.000 GHz");
  // No record, or a damaged one: what the lines say.
  paths::KillFile(FicheroDuenoTraza);
  EXPECT_EQ(ResumenTraza(), "frequency 2 next, nothing of it recorded");
  Escribe("H", 4);
  paths::KillFile(FicheroDuenoTraza);
  EXPECT_EQ(ResumenTraza(), "recorded up to step 2, polarisation H, frequency 1");
  paths::WriteAll(FicheroDuenoTraza, "FIN\r\n");
  EXPECT_EQ(ResumenTraza(), "recorded up to step 2, polarisation H, frequency 1");
  Escribe("H", 7);
  paths::KillFile(FicheroDuenoTraza);
  EXPECT_EQ(ResumenTraza(), "every step recorded, polarisation H, frequency 1");
}

// Set aside, a trace keeps its record beside it, under the first number free for both; the
// clean-up of the temporary folder keeps them.
TEST_F(Recuperacion, ATraceSetAsideKeepsItsRecord) {
  Escribe("H", 3);
  const std::string traza = Lee(FicheroTraza), dueno = Lee(FicheroDuenoTraza);
  // A number is taken when a file or a folder holds either of its names.
  paths::WriteAll("C:\\TMP\\traza_temp_old1.txt", "otra");
  paths::WriteAll("C:\\TMP\\traza_temp_old2.def", "otro");
  paths::MkDir("C:\\TMP\\traza_temp_old3.def");
  paths::MkDir("C:\\TMP\\traza_temp_old4.txt");
  EXPECT_EQ(NombreTrazaApartada(), "C:\\TMP\\traza_temp_old5.txt");
  EXPECT_EQ(ApartaTraza(), "C:\\TMP\\traza_temp_old5.txt");
  EXPECT_FALSE(ExisteTraza());
  EXPECT_FALSE(paths::FileExists(FicheroDuenoTraza));
  EXPECT_EQ(Lee("C:\\TMP\\traza_temp_old5.txt"), traza);
  EXPECT_EQ(Lee("C:\\TMP\\traza_temp_old5.def"), dueno);
  EXPECT_TRUE(paths::FolderExists("C:\\TMP\\traza_temp_old3.def"));
  EXPECT_TRUE(paths::FolderExists("C:\\TMP\\traza_temp_old4.txt"));
  for (const char* ruta : {"C:\\TMP\\traza_temp.txt", "c:\\tmp\\TRAZA_TEMP.DEF", "C:\\TMP\\traza_temp_old12.txt",
                           "C:\\TMP\\traza_temp_old5.def"})
    EXPECT_TRUE(EsFicheroDeTraza(ruta)) << ruta;
  for (const char* ruta : {"C:\\TMP\\temporal.RNF", "C:\\TMP\\traza_temp.bak", "C:\\CLIENTES\\traza_temp.txt"})
    EXPECT_FALSE(EsFicheroDeTraza(ruta)) << ruta;
}

// The "FREC:" note of a run goes where another definition's trace is (a probe calibration run
// after an unfinished acquisition): that trace is set aside with its record, not replaced.
TEST_F(Recuperacion, ANoteNeverReplacesAnotherDefinitionsTrace) {
  Escribe("H", 4);
  const std::string traza = Lee(FicheroTraza);
  const std::string otra = kCarpetaDatos + "\\OTRA.MED";
  paths::WriteAll(otra, TextoMED(Def("V")));
  r.EscribeInstalacion(otra);
  ASSERT_TRUE(CargaConfiguracionAdquisicion());
  ASSERT_TRUE(ReiniciaTraza(1));
  EXPECT_EQ(Lee(FicheroTraza), "FREC: 2\r\n");
  EXPECT_EQ(DuenoDeTraza(otra, kRutaLimites), DuenoTraza::Propia);
  EXPECT_EQ(Lee("C:\\TMP\\traza_temp_old1.txt"), traza);
  EXPECT_EQ(paths::ReadLines("C:\\TMP\\traza_temp_old1.def")[0], "DEFINICION    " + kRutaMED);
  // Its own note is replaced as before.
  ASSERT_TRUE(ReiniciaTraza(2));
  EXPECT_EQ(Lee(FicheroTraza), "FREC: 3\r\n");
  EXPECT_FALSE(paths::FileExists("C:\\TMP\\traza_temp_old2.txt"));
  EXPECT_TRUE(r.cajas.cajas.empty());
}

TEST_F(Recuperacion, ATraceThatCannotBeWrittenStopsTheRun) {
  ASSERT_TRUE(r.Carga(Def("H")));
  paths::MkDir(FicheroTraza);  // a folder in the trace file's place
  MideBarrido(1, 1, 1);
  AdquisicionAbortada = false;
  EXPECT_FALSE(EscribeTrazaPaso(1, 1));
  EXPECT_TRUE(AdquisicionAbortada);
  ASSERT_EQ(r.cajas.cajas.size(), 1u);
  EXPECT_EQ(r.cajas.cajas[0].texto.find("The trace file C:\\TMP\\traza_temp.txt cannot be written:"), 0u);
}

// ---- Saving the pairs

// The power cut of a test: thrown where a write begins, before a byte of it is written.
struct Apagon {};

// Saving a run's pairs, cut at every file it writes (a crash there, or C:\TMP full from there on),
// then resumed: the pairs on disc are byte for byte those of an uninterrupted run, and none is set
// aside. Every file of the step is replaced whole (a temporary file, then a rename), so a full disc
// at any byte of one is a full disc as it begins. Two frequencies, two steps of three points; in
// the single-frequency modes the cuts fall from the saving of frequency 1 to the start of
// frequency 2, in multifrequency in the saving of each frequency.
class Guardado : public ::testing::TestWithParam<Medicion> {
 protected:
  using Salto = std::function<bool(const std::function<bool()>&)>;

  Definicion Def() const {
    Definicion d;
    d.polarizacion = GetParam().pol;
    d.modo = GetParam().modo;
    d.frecuencias = {"10", "11"};
    d.salto = {"ROLL", "0", "10", "10", "50"};
    d.barrido = {"AZIM", "0", "2", "1", "50", "20", "C"};
    return d;
  }
  bool Multi() const { return GetParam().modo == "MF"; }
  bool Guarda(int q) { return GuardaMedidaFrecuencia(FrecuenciasMedida[static_cast<std::size_t>(q)], q); }

  // The sweeps of frequency f (all of them in multifrequency), recorded as the loops record them.
  void Graba(int f) {
    std::vector<Grupo> g = Grupos(GetParam().pol, Multi(), Multi() ? 0 : f - 1);
    for (std::size_t i = Multi() ? 0 : 1; i < g.size(); ++i) g[i].escribe();
  }

  // What the loops of a run do to the files from where the resume state says: each frequency's
  // sweeps recorded (unless they all are), each frequency saved; the run ends where a step fails.
  // `salto` runs the step from frequency 1 to frequency 2 (single-frequency) or all the saving
  // (multifrequency), and says whether the run goes on.
  void Corre(const Salto& salto) {
    const bool reanudada = RecuperandoAdquisicion;
    RecuperandoAdquisicion = false;
    const bool grabada = reanudada && MedidaTerminada;
    if (Multi()) {
      if (!grabada) Graba(0);
      salto([&] { return Guarda(1) && Guarda(2); });
      return;
    }
    const int primera = reanudada ? FrecuenciaRecuperada : 1;
    if (primera == 1) {
      if (!grabada) {
        ASSERT_TRUE(IniciaTrazaFrecuencia(1));
        Graba(1);
      }
      if (!salto([&] { return Guarda(1) && IniciaTrazaFrecuencia(2); })) return;
    } else if (!grabada) {
      if (!IniciaTrazaFrecuencia(2)) return;
    }
    if (primera == 1 || !grabada) Graba(2);
    Guarda(2);
  }
  static bool Entero(const std::function<bool()>& paso) { return paso(); }

  // The pairs of the data folder, by name.
  std::map<std::string, std::string> Pares() const {
    std::map<std::string, std::string> pares;
    for (const std::string& n : paths::ListFiles(kCarpetaDatos))
      if (n != "AB.MED") pares[n] = Lee(kCarpetaDatos + "\\" + n);
    return pares;
  }
  void Limpia() {
    for (const auto& [n, contenido] : Pares()) paths::KillFile(kCarpetaDatos + "\\" + n);
    BorraFicherosTraza();
  }

  // Every cut: the run cut at its corte-th write of the step (`cortes` counts them), then resumed.
  void CortaYReanuda(bool apagon) {
    ASSERT_TRUE(r.Carga(Def()));
    std::vector<std::string> escrituras;
    Corre([&](const std::function<bool()>& paso) {
      paths::WatchWrites([&](const std::string& ruta) { escrituras.push_back(ruta); });
      const bool sigue = paso();
      paths::WatchWrites({});
      return sigue;
    });
    const std::map<std::string, std::string> referencia = Pares();
    ASSERT_EQ(referencia.size(), 4u);
    for (std::size_t corte = 0; corte < escrituras.size(); ++corte) {
      const bool temporal = escrituras[corte].starts_with("C:\\TMP\\");
      if (!apagon && !temporal) continue;
      SCOPED_TRACE(std::string(apagon ? "a crash" : "C:\\TMP full") + " as " + escrituras[corte] + " was to be written");
      Limpia();
      ASSERT_TRUE(r.Carga(Def()));
      r.cajas.Limpia();
      AdquisicionAbortada = false;
      bool cortada = false;
      Corre([&](const std::function<bool()>& paso) {
        std::size_t n = 0;
        paths::WatchWrites([&](const std::string&) {
          if (n++ != corte) return;
          cortada = true;
          if (apagon) throw Apagon{};
          paths::LimitFreeSpace("C:\\TMP", 0);
        });
        bool sigue = false;
        try {
          sigue = paso();
        } catch (const Apagon&) {
        }
        paths::WatchWrites({});
        paths::LimitFreeSpace("C:\\TMP", std::nullopt);
        return sigue;
      });
      ASSERT_TRUE(cortada);
      if (apagon) {
        EXPECT_TRUE(r.cajas.cajas.empty());
      } else {
        // The box says, as the trace's own does, that the run can be resumed.
        EXPECT_TRUE(AdquisicionAbortada);
        ASSERT_EQ(r.cajas.cajas.size(), 1u);
        EXPECT_EQ(r.cajas.cajas[0].texto, "The trace file C:\\TMP\\traza_temp.txt cannot be written:\r\nDisk full: " +
                                              escrituras[corte] +
                                              "\r\nThe acquisition is stopped; what the file holds can be resumed.");
      }
      r.cajas.Limpia();
      AdquisicionAbortada = false;
      ASSERT_TRUE(ExisteTraza());
      ASSERT_EQ(DuenoDeTraza(kRutaMED, kRutaLimites), DuenoTraza::Propia);
      RecuperandoAdquisicion = true;
      std::string motivo, siguiente;
      ASSERT_TRUE(RecuperaAdquisicion(&motivo, &siguiente)) << motivo;
      if (Multi()) {
        // The resume names the frequencies whose pairs are not on disc as the uninterrupted run
        // wrote them (creation time included: the clock is the test's), and no other.
        const std::map<std::string, std::string> ahora = Pares();
        std::vector<std::string> faltan;
        for (const auto& [codigo, ghz] : {std::pair{"10000", "10.000"}, std::pair{"11000", "11.000"}}) {
          bool entero = true;
          for (const auto& [n, bytes] : referencia)
            if (n.find(codigo) != std::string::npos && (!ahora.count(n) || ahora.at(n) != bytes)) entero = false;
          if (!entero) faltan.push_back(ghz);
        }
        const std::string esperado =
            faltan.empty()       ? "every sweep recorded, every measurement file written"
            : faltan.size() == 2 ? "every sweep recorded, next the measurement files of frequencies 10.000, 11.000 GHz"
                                 : "every sweep recorded, next the measurement files of frequency " +
                                       std::string(faltan[0] == "10.000" ? "1" : "2") + " of 2, " + faltan[0] + " GHz";
        EXPECT_EQ(siguiente, esperado);
      }
      RecuperandoAdquisicion = true;
      Corre(Entero);
      EXPECT_FALSE(AdquisicionAbortada) << (r.cajas.cajas.empty() ? "" : r.cajas.cajas.back().texto);
      EXPECT_TRUE(r.cajas.cajas.empty());
      EXPECT_FALSE(ExisteTraza());
      EXPECT_FALSE(paths::FileExists(FicheroDuenoTraza));
      EXPECT_EQ(Pares(), referencia);
    }
  }

  RangoAdquisicion r;
};

TEST_P(Guardado, ACrashAtAnyFileResumesIntoTheSavingAlone) { CortaYReanuda(true); }

TEST_P(Guardado, AFullTemporaryFolderAtAnyFileResumesIntoTheSavingAlone) { CortaYReanuda(false); }

INSTANTIATE_TEST_SUITE_P(Pares, Guardado,
                         ::testing::Values(Medicion{"HVSingleFrequency", "H/V", "CW"},
                                           Medicion{"CoCrossFrequencyList", "C/X", "LF"},
                                           Medicion{"HVMultifrequency", "H/V", "MF"},
                                           Medicion{"CoCrossMultifrequency", "C/X", "MF"}),
                         [](const ::testing::TestParamInfo<Medicion>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace corvane::test
