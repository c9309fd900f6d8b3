// One table of hostile values put into every value of every key a representation definition
// declares (ClavesRepresentacion), in the golden definition of every block: the reader (the one
// the window's opening, RUN REPRESENTATION and the results program share) refuses the file with
// one box that names where, or takes it with every number of the record a plain decimal that
// reads back, never the text as it stood.
#include <gtest/gtest.h>

#include <iostream>

#include <fstream>
#include <sstream>

#include "config/FicheroConfig.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "results/ProcResultados.h"
#include "tests/results/resultados_comun.h"
#include "tests/support/hostiles.h"
#include "tests/support/juicio_caja.h"
#include "tests/support/registro_representacion.h"

namespace corvane::test {
namespace {

const std::vector<std::string>& Hostiles() { return TextosHostiles(); }

std::vector<std::string> LineasGolden() {
  std::ifstream in(std::string(CORVANE_FIXTURES) + "/results/COMPLETA.RDR", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return text::SplitLines(s.str());
}

// Every number the record keeps that a window or the results program reads as one.
std::vector<std::string> Numeros() {
  std::vector<std::string> n;
  for (std::size_t e = 6; e <= 13; ++e) n.push_back(corvane::test::rep::TextoInterpolacion(e));
  for (std::size_t e : {22, 23, 24, 26, 27, 28}) n.push_back(corvane::test::rep::TextoGraficos(e));
  for (std::size_t e : {8, 10, 24, 25, 26}) n.push_back(corvane::test::rep::TextoRepresentacion(e));
  for (const results::FilaGanancia& f : results::TablaGanancia)
    for (const std::string& t : corvane::test::rep::Textos(f)) n.push_back(t);
  for (const auto& lista : {corvane::test::rep::Textos(results::DatosCentroFase), corvane::test::rep::Textos(results::CortesArg3),
                            corvane::test::rep::Textos(results::CortesArg4)})
    n.insert(n.end(), lista.begin(), lista.end());
  n.push_back(results::DistanciaDirectividad.texto);
  return n;
}

TEST_F(Representacion, EveryKeyOfADefinitionWithEveryHostileValue) {
  const std::vector<std::string> golden = LineasGolden();
  const std::string ruta = "C:\\H.RDR";
  auto escribe = [&](const std::vector<std::string>& lineas) {
    std::string s;
    for (const std::string& l : lineas) s += l + "\r\n";
    paths::WriteAll(ruta, s);
    return s;
  };
  // The golden file as it stands is read without a box.
  escribe(golden);
  ASSERT_TRUE(results::LeeFicheroRepresentacion(ruta));
  ASSERT_TRUE(host.Boxes().empty());

  std::size_t tomadas = 0, rechazadas = 0, pendientes = 0;
  for (const results::ClaveRepresentacion& d : results::ClavesRepresentacion()) {
    // A block's title under its line of stars is no value of the record.
    if (d.campos.empty() || d.campos[0].clase == corvane::config::Clase::Titulo) continue;
    std::size_t k = 0;
    while (k < golden.size() && PrimeraPalabra(golden[k]) != d.clave) ++k;
    ASSERT_LT(k, golden.size()) << d.clave << " is declared but the golden definition holds no line of it";
    // The values of the line as the writer laid them out, one field each; the rest of a line that
    // is one text is one field.
    std::vector<std::string> valores;
    const bool texto = d.campos.size() == 1 && (d.campos[0].resto || d.campos[0].clase == corvane::config::Clase::Linea);
    std::string resto = RestoLinea(golden[k]);
    if (texto) valores.push_back(resto);
    else
      while (!resto.empty()) valores.push_back(corvane::config::SiguientePalabra(resto));
    const std::size_t huecos = std::max<std::size_t>(1, std::min(valores.size(), d.campos.size()));
    for (std::size_t hueco = 0; hueco < huecos; ++hueco) {
      for (const std::string& valor : Hostiles()) {
        SCOPED_TRACE(std::string(d.clave) + " value " + std::to_string(hueco + 1) + " = " +
                     ::testing::PrintToString(text::QuoteForBox(valor, 40)));
        std::vector<std::string> campos = valores;
        if (campos.empty()) campos.push_back("");
        campos[hueco] = valor;
        campos.insert(campos.begin(), std::string(d.clave));
        std::vector<std::string> lineas = golden;
        lineas[k] = corvane::config::LineaZonas(campos);
        const std::string contenido = escribe(lineas);
        while (pendientes < 2) {
          host.AnswerBox(forms::vbOK);
          ++pendientes;
        }
        const std::size_t antes = host.Boxes().size();
        const bool leida = results::LeeFicheroRepresentacion(ruta);
        const std::vector<forms::BoxRecord> cajas(host.Boxes().begin() + static_cast<std::ptrdiff_t>(antes), host.Boxes().end());
        pendientes -= cajas.size();
        // One box at most, for the file: the reader's refusal or its warning.
        ASSERT_LE(cajas.size(), 1u);
        for (const forms::BoxRecord& b : cajas) EXPECT_EQ(FallaDeCaja(b.text, contenido), "") << b.text;
        if (!leida) {
          ++rechazadas;
          ASSERT_EQ(cajas.size(), 1u);
          EXPECT_EQ(cajas[0].title, "ERROR RESULTADOS");
          EXPECT_NE(cajas[0].text.find(ruta + ", line " + std::to_string(k + 1)), std::string::npos) << cajas[0].text;
          continue;
        }
        ++tomadas;
        for (const std::string& n : Numeros()) EXPECT_TRUE(n.empty() || text::ParseDecimal(n)) << n;
      }
    }
  }
  std::size_t claves = 0;
  for (const results::ClaveRepresentacion& d : results::ClavesRepresentacion())
    claves += d.campos.empty() || d.campos[0].clase == corvane::config::Clase::Titulo ? 0 : 1;
  std::cout << "VERDICT TABLE representation definition: " << claves << " keys, " << Hostiles().size() << " values, "
            << tomadas + rechazadas << " cases: " << rechazadas << " refused, " << tomadas << " taken" << std::endl;
  EXPECT_GT(tomadas, 0u);
  EXPECT_GT(rechazadas, tomadas);
  // The answers queued for boxes that did not come.
  for (; pendientes > 0; --pendientes) forms::MsgBox("fin", forms::vbOKOnly, "fin");
}

}  // namespace
}  // namespace corvane::test
