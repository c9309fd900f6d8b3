// The equipment, path and limits files read at start-up and read again by RUN ACQUISITION, after
// the file has been changed on disc: every value of every key the readers declare is replaced in
// turn by each of a table of hostile words. Start-up and the run must give the same verdict, the
// run the boxes start-up shows up to the one that refuses the file (the boxes of start-up's
// loaders and of the limits editor forced open on a refused file), and a run the files let go on
// must set up its instruments without one command an instrument refuses.
#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "acquisition/VeskAnalizador.h"
#include "acquisition/VeskInicializa.h"
#include "config/FicheroConfig.h"
#include "config/LectoresConfig.h"
#include "config/ProcDirector.h"
#include "config/ProcEquipos.h"
#include "config/ProcLimites.h"
#include "config/frmLimites.h"
#include "tests/acquisition/corrida.h"
#include "tests/support/hostiles.h"

namespace corvane::test {
namespace {

const std::string kEquipos = "C:\\CORVANE\\EQUIPOS.EQU";
const std::string kDirector = "C:\\CORVANE\\DIRECTOR.DIR";
const std::string kLimites = "C:\\CORVANE\\LIMITES.LIM";


// One value of one key of one file.
struct Posicion {
  std::string fichero;  // the file's path
  std::string clave;
  std::size_t valor;  // 0 for the first value after the key
  bool resto;         // the value is the whole rest of the line
};

std::string Nombre(const ::testing::TestParamInfo<Posicion>& i) {
  std::string n = corvane::text::Mid(i.param.fichero, 12, 3) + "_" + i.param.clave + "_" + std::to_string(i.param.valor);
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

template <class T>
void Anade(std::vector<Posicion>& p, const std::string& fichero, const std::vector<config::Clave<T>>& claves) {
  for (const auto& c : claves)
    for (std::size_t k = 0; k < c.campos.size(); ++k)
      p.push_back({fichero, std::string(c.clave), k, c.campos[k].resto || c.campos[k].clase == config::Clase::Lista});
}

std::vector<Posicion> Posiciones() {
  std::vector<Posicion> p;
  Anade(p, kEquipos, config::ClavesEquipos());
  Anade(p, kDirector, config::ClavesDirector());
  Anade(p, kLimites, config::ClavesLimites());
  return p;
}

// The file with value `k` of the key's first line replaced by `palabra` (the whole rest of the
// line for a value that is the rest of it; a count's word for a list).
std::string Muta(const std::string& texto, const Posicion& p, const std::string& palabra) {
  std::vector<std::string> lineas = corvane::text::SplitLines(texto);
  for (std::string& linea : lineas) {
    if (PrimeraPalabra(linea) != p.clave) continue;
    std::string resto = RestoLinea(linea);
    if (p.resto) {
      linea = p.clave + "  " + palabra;
    } else {
      std::vector<std::string> palabras;
      while (!resto.empty()) palabras.push_back(config::SiguientePalabra(resto));
      if (p.valor < palabras.size()) palabras[p.valor] = palabra;
      linea = p.clave;
      for (const std::string& w : palabras) linea += " " + w;
    }
    break;
  }
  std::string t;
  for (const std::string& l : lineas) t += l + "\r\n";
  return t;
}

class Veredicto : public CorridaSimulada, public ::testing::WithParamInterface<Posicion> {
 protected:
  void SetUp() override {
    range_.AddAnalyzer(sim::Range::AnalyzerModel::Pna, kAnalizador);
    ASSERT_TRUE(CargaControladores("C:\\CORVANE\\CONTROLADORES.CNT"));
    std::int32_t estado = -1;
    AbreBusCAN(estado);
    ASSERT_EQ(estado, 0);
    r.PonDefinicion(Definicion{});
    for (const std::string& f : {kEquipos, kDirector, kLimites}) plantilla_.push_back(paths::ReadAll(f));
  }
  void TearDown() override {
    CierraBusCAN();
    CorridaSimulada::TearDown();
  }
  void Restaura() {
    const std::string ficheros[] = {kEquipos, kDirector, kLimites};
    for (std::size_t i = 0; i < 3; ++i) paths::WriteAll(ficheros[i], plantilla_[i]);
  }
  std::string Plantilla(const std::string& fichero) const {
    return plantilla_[fichero == kEquipos ? 0 : fichero == kDirector ? 1 : 2];
  }

  // Start-up's loads of the three files in its order, each file's boxes apart; a refused limits
  // file opens its editor, whose opening adds its own boxes. True when all three loaded.
  bool Arranque(std::vector<std::vector<Caja>>& cajas, std::vector<bool>& cargado) {
    cajas.clear();
    cargado.clear();
    auto carga = [&](bool ok, bool editor) {
      if (!ok && editor) {
        CargandoDefinicion = 0;
        forms::The<frmLimites>();
        forms::UnloadForm<frmLimites>();
      }
      cajas.push_back(r.cajas.cajas);
      cargado.push_back(ok);
      r.cajas.Limpia();
    };
    r.cajas.Limpia();
    carga(CargaEquipos(kEquipos), false);
    carga(CargaDirector(kDirector), false);
    carga(CargaLimites(kLimites), true);
    return cargado[0] && cargado[1] && cargado[2];
  }

  std::vector<std::string> plantilla_;
};

std::string Describe(const std::vector<Caja>& cajas) {
  std::string t;
  for (const Caja& c : cajas) t += "  [" + c.titulo + "] " + corvane::text::QuoteForBox(c.texto, 400) + "\n";
  return t.empty() ? "  (none)\n" : t;
}

bool Iguales(const std::vector<Caja>& a, const std::vector<Caja>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].titulo != b[i].titulo || a[i].texto != b[i].texto || a[i].estilo != b[i].estilo) return false;
  return true;
}

TEST_P(Veredicto, StartUpAndTheRunAgree) {
  const Posicion& p = GetParam();
  for (const std::string& hostil : corvane::test::TextosHostiles()) {
    SCOPED_TRACE(p.clave + " value " + std::to_string(p.valor + 1) + " = \"" + corvane::text::QuoteForBox(hostil, 20) + "\"");
    // Started on the template's files, which load clean; then the file changes on disc.
    Restaura();
    std::vector<std::vector<Caja>> porFichero;
    std::vector<bool> cargado;
    ASSERT_TRUE(Arranque(porFichero, cargado));
    paths::WriteAll(p.fichero, Muta(Plantilla(p.fichero), p, hostil));
    // Every box the run and start-up show of the three files is judged against them.
    r.cajas.Juzga(paths::ReadAll(kEquipos) + paths::ReadAll(kDirector) + paths::ReadAll(kLimites));

    RecuperandoAdquisicion = false;
    const bool corre = LeeFicheroInstalacion();
    const std::vector<Caja> cadena = r.cajas.cajas;
    r.cajas.Limpia();
    if (corre) {
      // The files let the run go on: its instruments are set up from what was read, and none of
      // them refuses a command. Boxes of instruments that do not answer (an address changed) are
      // answered and passed over.
      CalculaPuntosMedida();
      InicializaControladores();
      InicializaProgramador();
      InicializaAnalizador();
      if (!AdquisicionAbortada) PreparaAnalizadorMedida(1);
      ExpectNoRefusals(range_);
      AdquisicionAbortada = false;
      r.cajas.Limpia();
    }

    // Start-up on the changed file, and what the run should have shown of it: start-up's boxes in
    // the files' order, up to the first refused file, and of its boxes those up to the first that
    // is no mere warning (the one that says why).
    const bool aceptado = Arranque(porFichero, cargado);
    std::vector<Caja> esperadas;
    for (std::size_t f = 0; f < 3; ++f) {
      for (const Caja& c : porFichero[f]) {
        esperadas.push_back(c);
        if (!cargado[f] && (c.estilo & 0x70) != forms::vbInformation) break;
      }
      if (!cargado[f]) break;
    }
    EXPECT_EQ(corre, aceptado);
    EXPECT_TRUE(Iguales(cadena, esperadas)) << "start-up showed:\n" << Describe(esperadas) << "the run showed:\n"
                                            << Describe(cadena);
  }
}

INSTANTIATE_TEST_SUITE_P(CadaValor, Veredicto, ::testing::ValuesIn(Posiciones()), Nombre);

// How much the table tries: every place of every declared key of the three files, each value.
TEST(VeredictoConfiguracion, SaysHowMuchItTries) {
  const std::vector<Posicion> p = Posiciones();
  std::set<std::string> claves;
  for (const Posicion& q : p) claves.insert(q.fichero + " " + q.clave);
  std::cout << "VERDICT TABLE equipment, path and limits files: " << claves.size() << " keys, " << p.size()
            << " places, " << corvane::test::ValoresHostiles().size() << " values, "
            << p.size() * corvane::test::ValoresHostiles().size() << " cases at start-up and at RUN" << std::endl;
  EXPECT_GT(claves.size(), 20u);
}

}  // namespace
}  // namespace corvane::test
