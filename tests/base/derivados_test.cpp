// What stands beside a measurement pair computed from it, by the names processing, representation,
// the listings and a calibration give it; and the pair set aside with it under one number.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/FicherosDerivados.h"
#include "platform/error/vberror.h"
#include "platform/paths/files.h"
#include "tests/support/temp_range.h"

namespace {

namespace paths = corvane::paths;

TEST(FicherosDerivados, WhatIsComputedFromThePairByItsName) {
  // A folder as the README's first day leaves it, and more: another frequency, another prefix,
  // the definitions, a second representation whose name begins with the pair's.
  const std::vector<std::string> carpeta = {
      "A1_10000.CAB", "A1_10000.BIN", "A1_10000.RDR", "A1_10000_01_X.RDR", "PRIMERA.MED", "A1_10000.PDD",
      "A1_11000.CAB", "A1_11000.BIN", "B1_10000.CAB"};
  struct Caso {
    const char* nombre;
    bool derivado;
  } casos[] = {
      // Its listing, and the processing tools' control files, listings and results at its base.
      {"A1_10000.CAB.ASC", true}, {"a1_10000.cab.asc", true}, {"A1_10000.QUI", true}, {"A1_10000.QUO", true},
      {"A1_10000.RCF", true}, {"A1_10000.BCF", true}, {"A1_10000.TRI", true}, {"A1_10000.TRO", true},
      {"A1_10000.MOI", true}, {"A1_10000.MOO", true}, {"A1_10000.DAT", true}, {"A1_10000.KRV", true},
      {"A1_10000.RAI", true}, {"A1_10000.RAO", true}, {"A1_10000.LSI", true}, {"A1_10000.LSO", true},
      {"A1_10000.BEI", true}, {"A1_10000.BEO", true}, {"A1_10000.RFF", true}, {"A1_10000.BFF", true},
      {"A1_10000.RUF", true}, {"A1_10000.BUF", true}, {"A1_10000.RFF.ASC", true}, {"A1_10000.RCF.ASC", true},
      {"A1_10000.RUF.ASC", true}, {"A1_10000.PRB", true},
      // What RESULTA draws for the representation named after it, and its summary.
      {"A1_10000_02_PHI_0.00_MOD.svg", true}, {"A1_10000_01_THETA_-90.00_FASE.svg", true},
      {"A1_10000_03_PHI_90.00_MOD_F2.svg", true}, {"A1_10000_12_SIN_TH_-0.50_MOD.svg", true},
      {"A1_10000_02_EJEY_10_MOD.SVG", true}, {"A1_10000_RESULTA.TXT", true},
      // The pair itself, and the definitions, stay.
      {"A1_10000.CAB", false}, {"A1_10000.BIN", false}, {"A1_10000.RDR", false}, {"A1_10000.PDD", false},
      {"A1_10000.MED", false}, {"PRIMERA.MED", false},
      // Another frequency, another prefix, a longer code.
      {"A1_11000.RFF", false}, {"A1_11000.CAB.ASC", false}, {"A1_11000_02_PHI_0.00_MOD.svg", false},
      {"B1_10000.RFF", false}, {"A1_100000.RFF", false}, {"A1_100000_02_PHI_0.00_MOD.svg", false},
      {"XA1_10000.RFF", false},
      // The listing of another kind of pair, of the binary, or named otherwise.
      {"A1_10000.RNF.ASC", false}, {"A1_10000.BIN.ASC", false}, {"A1_10000.ASC", false}, {"A1_10000.REF", false},
      {"A1_10000.RBF", false}, {"A1_10000_old1.RFF", false}, {"A1_10000_old1.CAB.ASC", false},
      // Names that are no plot of <B>.RDR: another representation's, or not of RESULTA's form.
      {"A1_10000_01_X_01_PHI_0.00_MOD.svg", false}, {"A1_10000_02_01_PHI_0.00_MOD.svg", false},
      {"A1_10000_2_PHI_0.00_MOD.svg", false}, {"A1_10000_02_PHI_ABC_MOD.svg", false},
      {"A1_10000_02_PHI_0.00_DB.svg", false}, {"A1_10000_02_PHI_0.00_MOD.png", false},
      {"A1_10000_02__0.00_MOD.svg", false}, {"A1_10000_02_PHI_0.00_MOD_F.svg", false},
      {"A1_10000_NOTAS.TXT", false}, {"A1_10000.TXT", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(DerivadoDePar(c.nombre, "A1_10000.CAB", carpeta), c.derivado) << c.nombre;

  // Beside another measurement of the same name (a near field A1_10000.RNF), processing and
  // representation results may be of either: only each pair's own listing is surely its.
  std::vector<std::string> ambas = carpeta;
  ambas.push_back("A1_10000.RNF");
  ambas.push_back("A1_10000.BNF");
  for (const char* nombre : {"A1_10000.RFF", "A1_10000.KRV", "A1_10000_02_PHI_0.00_MOD.svg", "A1_10000_RESULTA.TXT"}) {
    EXPECT_FALSE(DerivadoDePar(nombre, "A1_10000.CAB", ambas)) << nombre;
    EXPECT_FALSE(DerivadoDePar(nombre, "A1_10000.RNF", ambas)) << nombre;
  }
  EXPECT_TRUE(DerivadoDePar("A1_10000.CAB.ASC", "A1_10000.CAB", ambas));
  EXPECT_TRUE(DerivadoDePar("A1_10000.RNF.ASC", "A1_10000.RNF", ambas));
  EXPECT_FALSE(DerivadoDePar("A1_10000.RNF.ASC", "A1_10000.CAB", ambas));

  // A calibration's cut pair and the probe file beside it.
  EXPECT_TRUE(DerivadoDePar("S7_10000.PRB", "S7_10000.RNF", {"S7_10000.RNF", "S7_10000.BNF", "S7_10000.PRB"}));
  EXPECT_FALSE(DerivadoDePar("S7_12000.PRB", "S7_10000.RNF", {"S7_10000.RNF", "S7_12000.PRB"}));
}

std::string Lee(const std::string& ruta) { return paths::ReadAll(ruta); }

TEST(FicherosDerivados, ThePairAndWhatWasComputedFromItGoAsideUnderOneNumber) {
  corvane::test::TempRange range;
  const std::string d = "C:\\DATOS";
  paths::MkDir(d);
  for (const char* nombre : {"A1_10000.CAB", "A1_10000.BIN", "A1_10000.CAB.ASC", "A1_10000.RFF", "A1_10000.BFF",
                             "A1_10000.KRV", "A1_10000.DAT", "A1_10000_02_PHI_0.00_MOD.svg", "A1_10000_RESULTA.TXT",
                             "A1_10000.RDR", "A1_11000.CAB", "A1_11000.RFF", "A1_11000_02_PHI_0.00_MOD.svg"})
    paths::WriteAll(d + "\\" + nombre, nombre);
  // A failed processing step set an earlier far field aside as _old1: the pair and everything
  // with it take 2, so that no file under 1 passes for this pair's.
  paths::WriteAll(d + "\\A1_10000_old1.RFF", "anterior");

  const auto movidos = ApartaParConDerivados(d + "\\A1_10000.CAB", d + "\\A1_10000.BIN");
  const std::vector<std::pair<std::string, std::string>> esperados = {
      {d + "\\A1_10000.CAB", d + "\\A1_10000_old2.CAB"},
      {d + "\\A1_10000.BIN", d + "\\A1_10000_old2.BIN"},
      {d + "\\A1_10000.BFF", d + "\\A1_10000_old2.BFF"},
      {d + "\\A1_10000.CAB.ASC", d + "\\A1_10000_old2.CAB.ASC"},
      {d + "\\A1_10000.DAT", d + "\\A1_10000_old2.DAT"},
      {d + "\\A1_10000.KRV", d + "\\A1_10000_old2.KRV"},
      {d + "\\A1_10000.RFF", d + "\\A1_10000_old2.RFF"},
      {d + "\\A1_10000_02_PHI_0.00_MOD.svg", d + "\\A1_10000_old2_02_PHI_0.00_MOD.svg"},
      {d + "\\A1_10000_RESULTA.TXT", d + "\\A1_10000_old2_RESULTA.TXT"}};
  EXPECT_EQ(movidos, esperados);
  for (const auto& [de, a] : esperados) {
    EXPECT_FALSE(paths::FileExists(de)) << de;
    EXPECT_EQ(Lee(a), de.substr(d.size() + 1)) << a;
  }
  // The definition, the other frequency and the earlier far field stay as they were.
  for (const char* nombre : {"A1_10000.RDR", "A1_11000.CAB", "A1_11000.RFF", "A1_11000_02_PHI_0.00_MOD.svg"})
    EXPECT_EQ(Lee(d + "\\" + nombre), nombre);
  EXPECT_EQ(Lee(d + "\\A1_10000_old1.RFF"), "anterior");
  EXPECT_EQ(NotaFicherosApartados({movidos[0], movidos[7]}),
            "\r\nFICHEROS ANTERIORES APARTADOS:\r\n\tC:\\DATOS\\A1_10000.CAB -> A1_10000_old2.CAB\r\n\t"
            "C:\\DATOS\\A1_10000_02_PHI_0.00_MOD.svg -> A1_10000_old2_02_PHI_0.00_MOD.svg");

  // Nothing of a pair there: nothing moves. Only what was computed from it: that goes, numbered
  // as the pair would be.
  EXPECT_TRUE(ApartaParConDerivados(d + "\\A1_12000.CAB", d + "\\A1_12000.BIN").empty());
  paths::WriteAll(d + "\\A1_12000.RFF", "x");
  EXPECT_EQ(ApartaParConDerivados(d + "\\A1_12000.CAB", d + "\\A1_12000.BIN"),
            (std::vector<std::pair<std::string, std::string>>{{d + "\\A1_12000.RFF", d + "\\A1_12000_old1.RFF"}}));
}

}  // namespace
