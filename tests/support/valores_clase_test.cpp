// The tables of values by kind (valores_clase.h) as the tests that use them rely on them: a row
// for every hostile value in every table, one row for each text, and the lists' rows made of the
// element tables' verdicts.
#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/hostiles.h"
#include "tests/support/valores_clase.h"

namespace corvane::test {
namespace {

template <class T>
void CompruebaTabla(const char* clase, const std::vector<Lectura<T>>& tabla) {
  SCOPED_TRACE(clase);
  std::set<std::string> textos;
  for (const Lectura<T>& l : tabla) EXPECT_TRUE(textos.insert(l.texto).second) << "two rows for \"" << l.texto << "\"";
  for (const ValorHostil& h : ValoresHostiles()) EXPECT_EQ(textos.count(h.texto), 1u) << "no row for " << h.nombre;
}

template <class T>
std::string Filas(const std::vector<Lectura<T>>& tabla) {
  std::size_t rechazos = 0;
  for (const Lectura<T>& l : tabla) rechazos += l.valor ? 0 : 1;
  return std::to_string(tabla.size()) + " (" + std::to_string(rechazos) + ")";
}

TEST(ValoresClase, EveryTableHasOneRowForEachTextAndEveryHostileValue) {
  CompruebaTabla("decimal", Decimales());
  CompruebaTabla("whole number", Enteros());
  CompruebaTabla("frequency", Frecuencias());
  CompruebaTabla("name", Nombres());
  CompruebaTabla("path", Rutas());
  CompruebaTabla("prefix", Prefijos());
  CompruebaTabla("code", CodigosTipoMedida());
  CompruebaTabla("answer", Respuestas());
  CompruebaTabla("header number", NumerosCabecera());
  CompruebaTabla("count of values", CuentasValores());
  std::set<std::string> listas;
  for (const LecturaLista& l : ListasFrecuencias()) EXPECT_TRUE(listas.insert(l.nombre).second) << l.nombre;
  // Each hostile value as one of the entries of a list.
  EXPECT_GE(ListasFrecuencias().size(), ValoresHostiles().size());
  std::cout << "VALUE TABLES (rows, of which refusals): decimal " << Filas(Decimales()) << ", whole number "
            << Filas(Enteros()) << ", frequency " << Filas(Frecuencias()) << ", name " << Filas(Nombres()) << ", path "
            << Filas(Rutas()) << ", prefix " << Filas(Prefijos()) << ", code " << Filas(CodigosTipoMedida())
            << ", answer " << Filas(Respuestas()) << ", header number " << Filas(NumerosCabecera())
            << ", count of values " << Filas(CuentasValores()) << ", frequency list " << ListasFrecuencias().size() << "; "
            << ValoresHostiles().size() << " hostile values" << std::endl;
}

TEST(ValoresClase, TheHostileValuesAreOneTableOfDistinctTexts) {
  std::set<std::string> textos, nombres;
  for (const ValorHostil& h : ValoresHostiles()) {
    EXPECT_TRUE(textos.insert(h.texto).second) << h.nombre;
    EXPECT_TRUE(nombres.insert(h.nombre).second) << h.nombre;
  }
  EXPECT_EQ(TextosHostiles().size(), ValoresHostiles().size());
}

// The values that only look like a number are none to the decimal and whole-number kinds, which
// every number field reads by: the window tests that expect each refused as no number rely on it.
TEST(ValoresClase, TheNumbersInAppearanceAreNoneOfTheNumberKinds) {
  EXPECT_GE(NumerosAparentes().size(), 10u);
  for (const ValorHostil& h : NumerosAparentes()) {
    EXPECT_FALSE(ValorDe(Decimales(), h.texto).has_value()) << h.nombre;
    EXPECT_FALSE(ValorDe(Enteros(), h.texto).has_value()) << h.nombre;
    EXPECT_FALSE(ValorDe(NumerosCabecera(), h.texto).has_value()) << h.nombre;
  }
}

}  // namespace
}  // namespace corvane::test
