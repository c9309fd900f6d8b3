// One verdict for a definition, wherever it is read. Every value of every key the definition's
// reader declares (acqdef::ClavesDefinicion) is given hostile texts, one at a time, in a definition
// the window wrote: Load (the parser, then the window's reader) and RUN (the configuration chain,
// reading the file changed on disc after Load) refuse or pass over the same values with the same
// box, take what they take with the same meaning, and what RUN takes reaches the simulated
// analyzers without a refused command. Then the cases measured before the one reader existed.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <set>
#include <optional>

#include "acqdef/DefinicionAdquisicion.h"
#include "acqdef/ProcVesk.h"
#include "acquisition/VeskAnalizador.h"
#include "acquisition/VeskConfiguracion.h"
#include "acquisition/VeskInicializa.h"
#include "config/FicheroConfig.h"
#include "config/ProcEquipos.h"
#include "config/ProcLimites.h"
#include "tests/acquisition/instrumentos.h"
#include "tests/acquisition/rango_adquisicion.h"
#include "tests/support/hostiles.h"

namespace corvane::test {
namespace {

using acqdef::CampoClave;
using acqdef::ClaveDefinicion;
using Model = sim::Range::AnalyzerModel;

const std::string kCrLf = "\r\n";

// Texts no value of a definition should be taken as, and a few that are, in another form.
const std::vector<std::string>& Hostiles() { return corvane::test::TextosHostiles(); }

// The definitions every key is found in: a far-field line sweep (its SALTO and BARRIDO) and a
// probe calibration (its BARR_THETA, BARR_PHI, distance, radius, modes and software), each with a
// cal set.
std::string Base(bool calibracion) {
  Definicion d;
  if (calibracion) {
    d.tipo = "2";
    d.directorio = "SONDA7";
    d.salto = {"AZIM", "0", "90", "1", "50", "20", "C"};
    d.barrido = {"ROLL", "0", "359", "1", "50", "20", "C"};
  }
  std::string t = TextoMED(d);
  const std::string sonda = text::Zoned({"SONDA", "D", d.polarizacion, ""});
  t.replace(t.find(sonda), sonda.size(), text::Zoned({"SONDA", "D", d.polarizacion, "3"}));
  return t;
}

// The text with value `campo` of the first line of `clave` replaced by `valor` (the rest of the
// line from that word, for a value that takes it); a key the text lacks gets a line before FIN,
// its earlier values "X". An empty value leaves its word out, as a file with an empty field reads.
std::string ConValor(const std::string& texto, const std::string& clave, const CampoClave& campo,
                     const std::string& valor) {
  std::vector<std::string> lineas = text::SplitLines(texto);
  auto pon = [&](std::vector<std::string> palabras) {
    palabras.resize(std::max<std::size_t>(palabras.size(), campo.palabra), "X");
    palabras[campo.palabra - 1u] = valor;
    if (campo.resto) palabras.resize(campo.palabra);
    text::PrintLine l;
    l.Text(clave);
    for (const std::string& p : palabras) l.Zone().Text(p);
    return l.str();
  };
  for (std::string& l : lineas)
    if (PrimeraPalabra(l) == clave) {
      std::vector<std::string> palabras;
      for (std::string resto = RestoLinea(l); !resto.empty();) palabras.push_back(config::SiguientePalabra(resto));
      l = pon(palabras);
      std::string t;
      for (const std::string& x : lineas) t += x + kCrLf;
      return t;
    }
  std::string t;
  for (const std::string& x : lineas) t += (x == "FIN" ? pon({}) + kCrLf : "") + x + kCrLf;
  return t;
}

// The first frequency of the list replaced by `valor`.
std::string ConFrecuencia(const std::string& texto, const std::string& valor) {
  std::string t = texto;
  const std::string primera = text::Zoned({"", "12"});
  t.replace(t.find(primera), primera.size(), text::Zoned({"", valor}));
  return t;
}

bool Igual(const Caja& a, const Caja& b) { return a.titulo == b.titulo && a.texto == b.texto && a.estilo == b.estilo; }

std::string Texto(const std::vector<Caja>& cajas) {
  std::string t;
  for (const Caja& c : cajas) t += "[" + c.titulo + "] " + c.texto.substr(0, 300) + "\n";
  return t;
}

// The boxes of the definition window's OK (its field checks), which RUN gives a definition that
// lacks what the reader passed over.
bool CajaDeAceptar(const Caja& c) {
  for (const char* t : {"WARNING VESK", "AVISO VESK", "VESK: AXIS", "FUERA DE RANGO", "OUT OF RANGE"})
    if (c.titulo.rfind(t, 0) == 0) return true;
  return false;
}

class Veredicto : public Instrumentos {
 protected:
  // Load works on the configuration loaded when the program started: the range's equipment (the
  // axes its window offers) and limits.
  Veredicto() {
    EXPECT_TRUE(CargaEquipos("C:\\CORVANE\\EQUIPOS.EQU"));
    EXPECT_TRUE(CargaLimites("C:\\CORVANE\\LIMITES.LIM"));
    DirectorioClientes = "C:\\CLIENTES";
    DirectorioCalibraciones = "C:\\CALIBRACIONES";
  }

  // Load as the main window's Load menu reads a file: the parser, then the window's reader.
  std::vector<Caja> Carga(bool& aceptada) {
    r.cajas.Limpia();
    aceptada = AnalizaFicheroAdquisicion(kRutaMED);
    if (aceptada) LeeFicheroAdquisicion(kRutaMED);
    return r.cajas.cajas;
  }
  // RUN on the file as it is on disc.
  std::vector<Caja> Corre(bool& corre) {
    r.cajas.Limpia();
    RecuperandoAdquisicion = 0;
    corre = CargaConfiguracionAdquisicion();
    return r.cajas.cajas;
  }
  // What Load's record shows and what the run state holds mean the same.
  void MismoSignificado() {
    using namespace acqdef;
    const Datos& d = DatosAdquisicion;
    EXPECT_EQ(ClaveTipoMedida, ClaveDe(TipoMedidaAdq));
    EXPECT_EQ(d[kTipoSonda], TextoVentana(TipoSonda));
    EXPECT_EQ(d[kPolarizacion], TextoVentana(Polarizacion));
    EXPECT_EQ(d[kCalSet], CalSetAdq ? std::to_string(*CalSetAdq) : "No Cal. Set");
    EXPECT_EQ(d[kModo], TextoVentana(ModoFrecuencia));
    EXPECT_EQ(text::ParseDecimal(d[kPotencia]), PotenciaAdq);
    EXPECT_EQ(d[kPromedios], std::to_string(AnchoBandaFI));
    std::vector<std::string> frecuencias;
    for (std::size_t i = 1; i < FrecuenciasMedida.size(); ++i) frecuencias.push_back(FrecuenciasMedida[i].Texto());
    EXPECT_EQ(FrecuenciasAdquisicion, frecuencias);
    const bool calibracion = TipoMedidaAdq == ClaseMedida::CPCal;
    const std::array<double, 5> salto = calibracion ? std::array{InicioBarridoTheta, FinBarridoTheta, IncrementoBarridoTheta,
                                                                 VelPosBarridoTheta, VelBarridoTheta}
                                                    : std::array{InicioSalto, FinSalto, IncrementoSalto, VelPosSalto, 0.0};
    const std::array<double, 5> barrido = {InicioBarrido, FinBarrido, IncrementoBarrido, VelPosBarrido, VelBarrido};
    for (int k = 0; k < 5; ++k) {
      if (calibracion || k < 4) {
        EXPECT_EQ(text::ParseDecimal(d[kSalto + k]), salto[static_cast<std::size_t>(k)]) << k;
      }
      EXPECT_EQ(text::ParseDecimal(d[kBarrido + k]), barrido[static_cast<std::size_t>(k)]) << k;
    }
    EXPECT_EQ(d[kEjeBarrido], NombreEje(EjeBarrido));
    EXPECT_EQ(d[kTipoBarrido], TextoVentana(TipoBarrido));
  }
  // What the analyzers are given of a definition.
  static std::string ParaAnalizador() {
    std::string t = text::FormatDecimal(PotenciaAdq) + "|" + std::to_string(AnchoBandaFI) + "|" +
                    std::to_string(CalSetAdq.value_or(0)) + "|" + std::string(acqdef::Codigo(ModoFrecuencia)) + "|" +
                    std::to_string(PuntosBarrido) + "|" + text::FormatDecimal(InicioBarrido) + "|" +
                    text::FormatDecimal(FinBarrido) + "|" + text::FormatDecimal(IncrementoBarrido) + "|" +
                    text::FormatDecimal(VelBarrido);
    for (const acqdef::FrecuenciaMHz& f : FrecuenciasMedida) t += "|" + std::to_string(f.mhz);
    return t;
  }
  // What RUN took reaches each analyzer's preset and set-up without a refused command.
  void SinRechazos() {
    for (auto [modelo, nombre] : {std::pair{Model::Hp8510, corvane::config::Analizador::HP8510}, std::pair{Model::Pna, corvane::config::Analizador::PNA}}) {
      range_.AddAnalyzer(modelo, kAnalizador);
      ModeloAnalizador = nombre;
      CalSetActivo = 0;
      AdquisicionAbortada = 0;
      r.cajas.Limpia();
      InicializaAnalizador();
      PreparaAnalizadorMedida(1);
      EXPECT_EQ(AdquisicionAbortada, 0) << corvane::config::NombreAnalizador(nombre) << "\n" << Texto(r.cajas.cajas);
      ExpectNoRefusals(range_);
    }
  }

  RangoAdquisicion r;
};

TEST_F(Veredicto, EveryValueOfEveryKeyGetsOneVerdictAtLoadAndAtRun) {
  const std::string bases[] = {Base(false), Base(true)};
  int casos = 0, rechazadas = 0, pasadas = 0, tomadas = 0;
  std::set<std::string> enviados;
  auto prueba = [&](const std::string& texto, const std::string& que) {
    SCOPED_TRACE(que);
    ++casos;
    // Load reads the definition as it is on disc.
    paths::WriteAll(kRutaMED, texto);
    bool aceptada = false;
    const std::vector<Caja> carga = Carga(aceptada);
    // RUN reads it again: Load may have been made on the clean file before it was changed.
    bool corre = false;
    const std::vector<Caja> run = Corre(corre);
    if (!aceptada) {
      ++rechazadas;
      EXPECT_FALSE(corre);
      ASSERT_EQ(run.size(), 1u) << Texto(run);
      ASSERT_FALSE(carga.empty());
      EXPECT_TRUE(Igual(run[0], carga[0])) << "Load:\n" << Texto(carga) << "RUN:\n" << Texto(run);
      return;
    }
    // What Load passed over (its one "AVISO VESK" box), RUN passes over with the same box first.
    const auto aviso = std::find_if(carga.begin(), carga.end(), [](const Caja& c) { return c.titulo == "AVISO VESK"; });
    std::size_t propias = 0;
    if (aviso != carga.end()) {
      ++pasadas;
      ASSERT_FALSE(run.empty());
      EXPECT_TRUE(Igual(run[0], *aviso)) << "Load:\n" << Texto(carga) << "RUN:\n" << Texto(run);
      propias = 1;
    }
    if (!corre) {
      // A value the run lacks: the box of the definition window's OK, alone after the reader's.
      ASSERT_EQ(run.size(), propias + 1) << Texto(run);
      EXPECT_TRUE(CajaDeAceptar(run.back())) << Texto(run);
      return;
    }
    ++tomadas;
    EXPECT_EQ(run.size(), propias) << Texto(run);
    MismoSignificado();
    // Each set of values the analyzers are given goes to them once.
    if (enviados.insert(ParaAnalizador()).second) SinRechazos();
    MuestrasAdquisicion.Libera();
    TerminaAdquisicion();
  };

  for (const ClaveDefinicion& clave : acqdef::ClavesDefinicion()) {
    const std::string* base = &bases[0];
    if (bases[0].find(kCrLf + clave.clave + " ") == std::string::npos &&
        bases[1].find(kCrLf + clave.clave + " ") != std::string::npos)
      base = &bases[1];
    for (const CampoClave& campo : clave.campos)
      for (const std::string& valor : Hostiles())
        prueba(ConValor(*base, clave.clave, campo, valor),
               std::string(clave.clave) + " " + campo.nombre + " \"" + text::QuoteForBox(valor, 20) + "\"");
    if (clave.lista)
      for (const std::string& valor : Hostiles())
        prueba(ConFrecuencia(*base, valor), std::string(clave.clave) + " frequency \"" + text::QuoteForBox(valor, 20) + "\"");
  }
  std::size_t claves = 0, sitios = 0;
  for (const ClaveDefinicion& clave : acqdef::ClavesDefinicion()) {
    ++claves;
    sitios += clave.campos.size() + (clave.lista ? 1 : 0);
  }
  std::cout << "VERDICT TABLE acquisition definition: " << claves << " keys, " << sitios << " places, "
            << Hostiles().size() << " values, " << casos << " cases at Load and at RUN: " << rechazadas
            << " refused, " << pasadas << " with an entry passed over, " << tomadas << " run on the analyzers" << std::endl;
  // Every kind of verdict was met: the cases are not all of one kind.
  EXPECT_GT(rechazadas, 0);
  EXPECT_GT(pasadas, 0);
  EXPECT_GT(tomadas, 0);
  EXPECT_GT(casos, 500);
}

// The cases measured when Load, the parser and RUN read a definition each in their own way: each
// now has one verdict. A measurement type "3.0" is type 3 for both. A frequency finer than the MHz
// has no measurement file of its own: refused by both. A probe type or a sweep type of no code is
// passed over by both with the same box, and RUN, which needs it, refuses the run with the box OK
// gives. A cal set of no analyzer's range ("1;PRES", "Q") is passed over by both with the same box
// and the run goes without one: the 8510 is never preset in the middle of its set-up, and the PNA
// is never asked for a user cal set "USER0Q". A cal set of the range reaches both as its number.
struct Medido {
  const char* nombre;
  Definicion d;
  std::pair<std::string, std::string> cambio;       // a text of the file and what replaces it
  std::vector<std::pair<std::string, std::string>> carga;  // Load's boxes: title, text
  std::vector<std::pair<std::string, std::string>> run;    // RUN's boxes
  std::function<void()> tomada;                            // what Load and RUN took, when RUN runs
  std::vector<std::string> hp8510, pna;                    // commands each analyzer must have been sent
  std::vector<std::string> nunca;                          // words no analyzer may have been sent
};

const std::string kIgnoradas = "Se han ignorado algunas entradas, compruebe la configuración\r\n" + kRutaMED + ", line ";

Definicion Cpee() {
  Definicion d;
  d.tipo = "3";
  d.salto = {"POL", "0", "90", "90", "50"};
  d.mensaje = "MEDIDA DE CAMPO PROXIMO ESFERICO --> ECUATORIAL";
  return d;
}

const Medido kMedidos[] = {
    {"TypeWithAFractionOfZeros", Cpee(), {"TIPO_MEDIDA    3 ", "TIPO_MEDIDA   3.0"}, {}, {},
     [] {
       EXPECT_EQ(ClaveTipoMedida, "CPEE");
       EXPECT_EQ(TipoMedidaAdq, acqdef::ClaseMedida::CPEE);
     },
     {}, {}, {}},
    {"FrequencyFinerThanTheMegahertz", Definicion{}, {"              9.5", "              9.5001"},
     {{"ERROR VESK", "No se pudo analizar el fichero\r\nPuede estar dañado\r\n" + kRutaMED +
                         ", line 12: the frequency \"9.5001\" is not given to the MHz below 100 GHz, as the five-digit "
                         "MHz code of the measurement file names needs."}},
     {{"ERROR VESK", "No se pudo analizar el fichero\r\nPuede estar dañado\r\n" + kRutaMED +
                         ", line 12: the frequency \"9.5001\" is not given to the MHz below 100 GHz, as the five-digit "
                         "MHz code of the measurement file names needs."}},
     nullptr, {}, {}, {}},
    {"ProbeTypeOfNoCode", Definicion{}, {"SONDA         D", "SONDA         X"},
     {{"AVISO VESK", kIgnoradas + "8: \"SONDA         X             H/V\"\r\nthe probe type \"X\" is none of D, S."}},
     {{"AVISO VESK", kIgnoradas + "8: \"SONDA         X             H/V\"\r\nthe probe type \"X\" is none of D, S."},
      {"AVISO VESK", "El TIPO de SONDA especificado\r\nno se encuentra disponible.\r\nPor favor seleccione uno de la lista"}},
     nullptr, {}, {}, {}},
    {"SweepTypeOfNoCode", Definicion{}, {"20            C", "20            Z"},
     {{"AVISO VESK", kIgnoradas + "18: \"BARRIDO       AZIM          -90           90            1             50            20            Z\"\r\n"
                                  "the sweep type \"Z\" is none of C."}},
     {{"AVISO VESK", kIgnoradas + "18: \"BARRIDO       AZIM          -90           90            1             50            20            Z\"\r\n"
                                  "the sweep type \"Z\" is none of C."},
      {"WARNING VESK", "The selected sweep type\r\nis not available.\r\nPlease select one of the list."}},
     nullptr, {}, {}, {}},
    {"CalSetWithACommandAfterIt", Definicion{}, {"H/V           \r\n", "H/V           1;PRES\r\n"},
     {{"AVISO VESK", kIgnoradas + "8: \"SONDA         D             H/V           1;PRES\"\r\n"
                                  "the cal set \"1;PRES\" is none of the cal sets 1 to 8."}},
     {{"AVISO VESK", kIgnoradas + "8: \"SONDA         D             H/V           1;PRES\"\r\n"
                                  "the cal set \"1;PRES\" is none of the cal sets 1 to 8."}},
     [] {
       EXPECT_EQ(DatosAdquisicion[acqdef::kCalSet], "No Cal. Set");
       EXPECT_FALSE(CalSetAdq.has_value());
     },
     {}, {}, {"CALS", "CSET", "CORRON"}},
    {"CalSetOfALetter", Definicion{}, {"H/V           \r\n", "H/V           Q\r\n"},
     {{"AVISO VESK", kIgnoradas + "8: \"SONDA         D             H/V           Q\"\r\n"
                                  "the cal set \"Q\" is none of the cal sets 1 to 8."}},
     {{"AVISO VESK", kIgnoradas + "8: \"SONDA         D             H/V           Q\"\r\n"
                                  "the cal set \"Q\" is none of the cal sets 1 to 8."}},
     [] { EXPECT_FALSE(CalSetAdq.has_value()); }, {}, {}, {"CALS", "CSET", "USER0Q"}},
    {"CalSetOfTheRange", Definicion{}, {"H/V           \r\n", "H/V           3\r\n"}, {}, {},
     [] {
       EXPECT_EQ(DatosAdquisicion[acqdef::kCalSet], "3");
       EXPECT_EQ(CalSetAdq, std::optional<std::int16_t>(3));
     },
     {"CORRON;", "CALS3;"}, {"SENS:CORR:CSET USER03"}, {}},
};

class Medidos : public Veredicto, public ::testing::WithParamInterface<Medido> {};

TEST_P(Medidos, HaveOneVerdictAtLoadAndAtRun) {
  const Medido& m = GetParam();
  std::string t = TextoMED(m.d);
  const std::size_t at = t.find(m.cambio.first);
  ASSERT_NE(at, std::string::npos) << m.cambio.first;
  t.replace(at, m.cambio.first.size(), m.cambio.second);
  paths::WriteAll(kRutaMED, t);
  auto comprueba = [](const std::vector<Caja>& cajas, const std::vector<std::pair<std::string, std::string>>& esperadas) {
    ASSERT_EQ(cajas.size(), esperadas.size()) << Texto(cajas);
    for (std::size_t i = 0; i < cajas.size(); ++i) {
      EXPECT_EQ(cajas[i].titulo, esperadas[i].first);
      EXPECT_EQ(cajas[i].texto, esperadas[i].second);
    }
  };
  bool aceptada = false, corre = false;
  comprueba(Carga(aceptada), m.carga);
  comprueba(Corre(corre), m.run);
  EXPECT_EQ(corre, m.tomada != nullptr);
  if (!corre) return;
  m.tomada();
  for (auto [modelo, nombre, esperados] : {std::tuple{Model::Hp8510, corvane::config::Analizador::HP8510, m.hp8510}, std::tuple{Model::Pna, corvane::config::Analizador::PNA, m.pna}}) {
    SCOPED_TRACE(corvane::config::NombreAnalizador(nombre));
    sim::Analyzer& a = range_.AddAnalyzer(modelo, kAnalizador);
    ModeloAnalizador = nombre;
    CalSetActivo = 0;
    InicializaAnalizador();
    PreparaAnalizadorMedida(1);
    EXPECT_EQ(AdquisicionAbortada, 0);
    ExpectNoRefusals(range_);
    // The preset is the only one: nothing the definition gave presets the analyzer again.
    EXPECT_EQ(a.core.presets, 1);
    for (const std::string& c : esperados)
      EXPECT_NE(std::find(a.received.begin(), a.received.end(), c), a.received.end()) << c << "\n" << Lineas(a.received);
    for (const std::string& c : a.received)
      for (const std::string& nunca : m.nunca) EXPECT_EQ(c.find(nunca), std::string::npos) << c;
  }
}

INSTANTIATE_TEST_SUITE_P(Definiciones, Medidos, ::testing::ValuesIn(kMedidos),
                         [](const ::testing::TestParamInfo<Medido>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace corvane::test
