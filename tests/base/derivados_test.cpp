// What stands beside a measurement pair computed from it, by the names processing, representation,
// the listings and a calibration give it; and the pair set aside with it under one number.
#include <gtest/gtest.h>

#include <map>
#include <optional>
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
  for (const Caso& c : casos) EXPECT_EQ(corvane::DerivadoDePar(c.nombre, "A1_10000.CAB", carpeta), c.derivado) << c.nombre;

  // Beside another measurement of the same name (a near field A1_10000.RNF), processing and
  // representation results may be of either: only each pair's own listing is surely its.
  std::vector<std::string> ambas = carpeta;
  ambas.push_back("A1_10000.RNF");
  ambas.push_back("A1_10000.BNF");
  for (const char* nombre : {"A1_10000.RFF", "A1_10000.KRV", "A1_10000_02_PHI_0.00_MOD.svg", "A1_10000_RESULTA.TXT"}) {
    EXPECT_FALSE(corvane::DerivadoDePar(nombre, "A1_10000.CAB", ambas)) << nombre;
    EXPECT_FALSE(corvane::DerivadoDePar(nombre, "A1_10000.RNF", ambas)) << nombre;
  }
  EXPECT_TRUE(corvane::DerivadoDePar("A1_10000.CAB.ASC", "A1_10000.CAB", ambas));
  EXPECT_TRUE(corvane::DerivadoDePar("A1_10000.RNF.ASC", "A1_10000.RNF", ambas));
  EXPECT_FALSE(corvane::DerivadoDePar("A1_10000.RNF.ASC", "A1_10000.CAB", ambas));

  // A calibration's cut pair and the probe file beside it.
  EXPECT_TRUE(corvane::DerivadoDePar("S7_10000.PRB", "S7_10000.RNF", {"S7_10000.RNF", "S7_10000.BNF", "S7_10000.PRB"}));
  EXPECT_FALSE(corvane::DerivadoDePar("S7_12000.PRB", "S7_10000.RNF", {"S7_10000.RNF", "S7_12000.PRB"}));
}

std::string Lee(const std::string& ruta) { return paths::ReadAll(ruta); }

// A folder whose representation definitions name nothing.
std::vector<std::string> SinDefiniciones(const std::string&) { return {}; }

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

  const auto movidos = corvane::ApartaParConDerivados(d + "\\A1_10000.CAB", d + "\\A1_10000.BIN", SinDefiniciones);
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
  EXPECT_EQ(corvane::NotaFicherosApartados({movidos[0], movidos[7]}),
            "\r\nFICHEROS ANTERIORES APARTADOS:\r\n\tC:\\DATOS\\A1_10000.CAB -> A1_10000_old2.CAB\r\n\t"
            "C:\\DATOS\\A1_10000_02_PHI_0.00_MOD.svg -> A1_10000_old2_02_PHI_0.00_MOD.svg");

  // Nothing of a pair there: nothing moves. Only what was computed from it: that goes, numbered
  // as the pair would be.
  EXPECT_TRUE(corvane::ApartaParConDerivados(d + "\\A1_12000.CAB", d + "\\A1_12000.BIN", SinDefiniciones).empty());
  paths::WriteAll(d + "\\A1_12000.RFF", "x");
  EXPECT_EQ(corvane::ApartaParConDerivados(d + "\\A1_12000.CAB", d + "\\A1_12000.BIN", SinDefiniciones),
            (std::vector<std::pair<std::string, std::string>>{{d + "\\A1_12000.RFF", d + "\\A1_12000_old1.RFF"}}));
}

// A measurement header as the acquisition writes it, naming its binary on line 6.
std::string Cabecera(const std::string& binario) {
  return "\f\r\n\f\r\n\f\r\n\r\n\r\nORGANIZATION OF: " + binario +
         "\r\nCREATION: 24/04/2006     10:11:12\r\nver PATH\r\n\r\nLEVEL OF RECORDS: 1\r\n";
}

// The representation definitions of a folder and what each names, as their reader gives it.
corvane::MedidasDeDefinicion Definiciones(std::map<std::string, std::vector<std::string>> nombradas) {
  return [nombradas](const std::string& definicion) {
    const auto d = nombradas.find(definicion);
    return d == nombradas.end() ? std::vector<std::string>{} : d->second;
  };
}

// A representation saved under a name of its own drew from every file it names: the plots and the
// summary of each one of the folder that names the pair, or a result computed from it, go aside
// with the pair under the same number and keep the representation's name; each header set aside
// with its binary names it where it went. What another pair's representation drew, another
// representation's named after this one and more, and a representation of another folder stay.
TEST(FicherosDerivados, WhatARepresentationOfThePairDrewGoesAsideUnderItsName) {
  corvane::test::TempRange range;
  const std::string d = "C:\\DATOS";
  paths::MkDir(d);
  paths::MkDir("C:\\OTRO");
  paths::WriteAll(d + "\\A1_10000.CAB", Cabecera(d + "\\A1_10000.BIN"));
  paths::WriteAll(d + "\\A1_10000.RFF", Cabecera(d + "\\A1_10000.BFF"));
  // A result header whose binary is not there, and one that names no binary.
  paths::WriteAll(d + "\\A1_10000.RCF", Cabecera(d + "\\A1_10000.BCF"));
  paths::WriteAll(d + "\\A1_10000.RUF", "no es una cabecera");
  paths::WriteAll(d + "\\A1_10000.BUF", "A1_10000.BUF");
  for (const char* nombre : {"A1_10000.BIN", "A1_10000.BFF", "PATRON.RDR", "PATRON_01_PHI_-10.00_MOD.svg",
                             "PATRON_02_PHI_10.00_MOD.svg", "PATRON_RESULTA.TXT", "LEJANO.RDR", "LEJANO_01_PHI_0.00_MOD.svg",
                             "LEJANO_RESULTA.TXT", "MASCARA.RDR", "MASCARA_RESULTA.TXT", "OTRA.RDR", "OTRA_01_PHI_0.00_MOD.svg",
                             "OTRA_RESULTA.TXT", "PATRON_B.RDR", "PATRON_B_01_PHI_0.00_MOD.svg", "NADA.RDR",
                             "NADA_RESULTA.TXT"})
    paths::WriteAll(d + "\\" + nombre, nombre);
  paths::WriteAll("C:\\OTRO\\LEJOS.RDR", "LEJOS.RDR");
  paths::WriteAll("C:\\OTRO\\LEJOS_RESULTA.TXT", "LEJOS_RESULTA.TXT");
  // An earlier setting aside of the far field's representation: the whole set takes 2.
  paths::WriteAll(d + "\\LEJANO_old1_RESULTA.TXT", "anterior");

  const corvane::MedidasDeDefinicion medidas = Definiciones({
      {d + "\\PATRON.RDR", {d + "\\A1_10000.CAB"}},
      // The far field computed from the pair, named in another letter case.
      {d + "\\LEJANO.RDR", {"c:\\datos\\a1_10000.rff"}},
      // Another pair, and the pair as a marker file.
      {d + "\\MASCARA.RDR", {d + "\\A1_12000.CAB", d + "\\A1_10000.CAB"}},
      {d + "\\OTRA.RDR", {d + "\\A1_12000.CAB"}},
      {d + "\\PATRON_B.RDR", {d + "\\A1_12000.CAB"}},
      {"C:\\OTRO\\LEJOS.RDR", {d + "\\A1_10000.CAB"}},
  });
  std::vector<std::pair<std::string, std::string>> antes;
  const auto movidos = corvane::ApartaParConDerivados(d + "\\A1_10000.CAB", d + "\\A1_10000.BIN", medidas, {}, &antes);
  const std::vector<std::pair<std::string, std::string>> esperados = {
      {d + "\\A1_10000.CAB", d + "\\A1_10000_old2.CAB"},
      {d + "\\A1_10000.BIN", d + "\\A1_10000_old2.BIN"},
      {d + "\\A1_10000.BFF", d + "\\A1_10000_old2.BFF"},
      {d + "\\A1_10000.BUF", d + "\\A1_10000_old2.BUF"},
      {d + "\\A1_10000.RCF", d + "\\A1_10000_old2.RCF"},
      {d + "\\A1_10000.RFF", d + "\\A1_10000_old2.RFF"},
      {d + "\\A1_10000.RUF", d + "\\A1_10000_old2.RUF"},
      {d + "\\LEJANO_01_PHI_0.00_MOD.svg", d + "\\LEJANO_old2_01_PHI_0.00_MOD.svg"},
      {d + "\\LEJANO_RESULTA.TXT", d + "\\LEJANO_old2_RESULTA.TXT"},
      {d + "\\MASCARA_RESULTA.TXT", d + "\\MASCARA_old2_RESULTA.TXT"},
      {d + "\\PATRON_01_PHI_-10.00_MOD.svg", d + "\\PATRON_old2_01_PHI_-10.00_MOD.svg"},
      {d + "\\PATRON_02_PHI_10.00_MOD.svg", d + "\\PATRON_old2_02_PHI_10.00_MOD.svg"},
      {d + "\\PATRON_RESULTA.TXT", d + "\\PATRON_old2_RESULTA.TXT"}};
  EXPECT_EQ(movidos, esperados);
  for (const auto& [de, a] : esperados) EXPECT_FALSE(paths::FileExists(de)) << de;
  for (std::size_t k = 7; k < esperados.size(); ++k)
    EXPECT_EQ(Lee(esperados[k].second), esperados[k].first.substr(d.size() + 1)) << esperados[k].second;
  // The headers whose binaries went with them name them where they went; the rest of each is as
  // it was. The one whose binary was not there, and the one that names none, are as they were.
  EXPECT_EQ(Lee(d + "\\A1_10000_old2.CAB"), Cabecera(d + "\\A1_10000_old2.BIN"));
  EXPECT_EQ(Lee(d + "\\A1_10000_old2.RFF"), Cabecera(d + "\\A1_10000_old2.BFF"));
  EXPECT_EQ(Lee(d + "\\A1_10000_old2.RCF"), Cabecera(d + "\\A1_10000.BCF"));
  EXPECT_EQ(Lee(d + "\\A1_10000_old2.RUF"), "no es una cabecera");
  EXPECT_EQ(antes, (std::vector<std::pair<std::string, std::string>>{
                       {d + "\\A1_10000_old2.CAB", Cabecera(d + "\\A1_10000.BIN")},
                       {d + "\\A1_10000_old2.RFF", Cabecera(d + "\\A1_10000.BFF")}}));
  // The definitions stay, and so does what they did not draw from this pair.
  for (const char* nombre : {"PATRON.RDR", "LEJANO.RDR", "MASCARA.RDR", "OTRA.RDR", "OTRA_01_PHI_0.00_MOD.svg",
                             "OTRA_RESULTA.TXT", "PATRON_B.RDR", "PATRON_B_01_PHI_0.00_MOD.svg", "NADA_RESULTA.TXT"})
    EXPECT_EQ(Lee(d + "\\" + nombre), nombre);
  EXPECT_EQ(Lee(d + "\\LEJANO_old1_RESULTA.TXT"), "anterior");
  EXPECT_EQ(Lee("C:\\OTRO\\LEJOS_RESULTA.TXT"), "LEJOS_RESULTA.TXT");

  // Put back as it was: each header its bytes, each file its name.
  corvane::DevuelveApartados(movidos, antes);
  for (const auto& [de, a] : esperados) EXPECT_FALSE(paths::FileExists(a)) << a;
  EXPECT_EQ(Lee(d + "\\A1_10000.CAB"), Cabecera(d + "\\A1_10000.BIN"));
  EXPECT_EQ(Lee(d + "\\A1_10000.RFF"), Cabecera(d + "\\A1_10000.BFF"));
  EXPECT_EQ(Lee(d + "\\PATRON_RESULTA.TXT"), "PATRON_RESULTA.TXT");
}

// A header set aside that cannot name its binary anew (the disc fills up as it is written): every
// file of the set is back under its name as it was, and the error is raised.
TEST(FicherosDerivados, AHeaderThatCannotBeWrittenLeavesEverythingWhereItWas) {
  corvane::test::TempRange range;
  const std::string d = "C:\\DATOS";
  paths::MkDir(d);
  paths::WriteAll(d + "\\A1_10000.CAB", Cabecera(d + "\\A1_10000.BIN"));
  paths::WriteAll(d + "\\A1_10000.RFF", Cabecera(d + "\\A1_10000.BFF"));
  for (const char* nombre : {"A1_10000.BIN", "A1_10000.BFF", "PATRON.RDR", "PATRON_RESULTA.TXT"})
    paths::WriteAll(d + "\\" + nombre, nombre);
  const std::vector<std::string> carpeta = paths::ListFiles(d);
  paths::FillDiscAt(d + "\\A1_10000_old1.CAB");
  try {
    corvane::ApartaParConDerivados(d + "\\A1_10000.CAB", d + "\\A1_10000.BIN",
                                   Definiciones({{d + "\\PATRON.RDR", {d + "\\A1_10000.CAB"}}}));
    ADD_FAILURE() << "the full disc was not met";
  } catch (const corvane::VbError& e) {
    EXPECT_NE(e.Description().find("Disk full"), std::string::npos) << e.Description();
  }
  paths::LimitFreeSpace(d, std::nullopt);
  EXPECT_EQ(paths::ListFiles(d), carpeta);
  EXPECT_EQ(Lee(d + "\\A1_10000.CAB"), Cabecera(d + "\\A1_10000.BIN"));
  EXPECT_EQ(Lee(d + "\\A1_10000.RFF"), Cabecera(d + "\\A1_10000.BFF"));
  EXPECT_EQ(Lee(d + "\\PATRON_RESULTA.TXT"), "PATRON_RESULTA.TXT");
}

}  // namespace
