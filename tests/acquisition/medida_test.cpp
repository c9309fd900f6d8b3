// The measurement file pair of one frequency: the header against a golden file laid out by hand
// and against the pairs the console tools' tests read, the binary's records, the "_oldN" renames,
// the variants of the sweep axes and types, the trace note after each frequency, a sample that
// cannot be written, and the decoding of a sample's parts.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>

#include "acquisition/VeskG_datos.h"
#include "acquisition/VeskTraza.h"
#include "platform/clock/clock.h"
#include "tests/acquisition/rango_adquisicion.h"
#include "tests/support/estado_run.h"
#include "tests/support/measurement_fixture.h"

namespace corvane::test {
namespace {

const std::string kBase = kCarpetaDatos + "\\AB_12000";

std::string Golden(const std::string& nombre) {
  std::ifstream in(std::string(CORVANE_FIXTURES) + "/acquisition/" + nombre, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Medida : public ::testing::Test {
 protected:
  // Loads the definition and measures every sweep of every frequency and polarisation.
  // `trasCarga` changes the run state the chain left before the sweeps.
  void Mide(const Definicion& d, int desfase = 0, const std::function<void()>& trasCarga = {}) {
    ASSERT_TRUE(r.Carga(d)) << (r.cajas.cajas.empty() ? "" : r.cajas.cajas[0].texto);
    if (trasCarga) trasCarga();
    const int nf = ModoMultifrecuencia() ? NumeroFrecuenciasAdq() : 1;
    for (int f = 1; f <= nf; ++f)
      for (int pol = 1; pol <= NumeroPolarizaciones(); ++pol)
        for (int s = 1; s <= NumeroBarridos; ++s) MideBarrido(s, f, pol, desfase);
  }
  bool Guarda(int q) { return GuardaMedidaFrecuencia(FrecuenciasMedida[static_cast<std::size_t>(q)], q, std::string(10, ' ')); }

  RangoAdquisicion r;
};

TEST_F(Medida, ACutOf181PointsAtTwoFrequenciesWithHAndV) {
  Mide(Definicion{});
  ASSERT_TRUE(Guarda(1));
  EXPECT_EQ(Lee(FicheroTraza), "FREC: 2\r\n");

  // The header, byte for byte: the golden file laid out by hand, and the pairs the tools read.
  const std::string cabecera = Lee(kBase + ".CAB");
  EXPECT_EQ(cabecera, Golden("AB_12000.CAB"));
  MeasurementPair par;
  par.header = kBase + ".CAB";
  par.binary = kBase + ".BIN";
  std::string esperada;
  for (const std::string& l : MeasurementHeaderLines(par)) esperada += l + "\r\n";
  EXPECT_EQ(cabecera, esperada);
  EXPECT_EQ(SplitCrLf(cabecera).size(), 25u);

  // The binary: n x N1 x N2 values of 16 bytes; record k of function b holds THETA point k, its
  // values the PHI steps; each value little-endian real then imaginary.
  std::vector<std::complex<double>> valores = ReadComplexBinary(kBase + ".BIN");
  EXPECT_EQ(Lee(kBase + ".BIN").size(), 2u * 181 * 2 * 16);
  ASSERT_EQ(valores.size(), 2u * 181 * 2);
  for (int b = 1; b <= 2; ++b)
    for (int k = 1; k <= 181; ++k)
      for (int j = 1; j <= 2; ++j)
        ASSERT_EQ(valores[static_cast<std::size_t>(((b - 1) * 181 + (k - 1)) * 2 + (j - 1))], Valor(k, j, 1, b))
            << b << " " << k << " " << j;
  EXPECT_EQ(PosicionBinario, 2 * 181 * 2 * 16 - 7);
  EXPECT_TRUE(DosFunciones);
  EXPECT_NE(r.vesk.find("CONFIGURACIÓN DEL FICHERO DE CABECERA\r\nMEDIDA EN CAMPO LEJANO. CADA FRECUENCIA SE ALMACENA "
                        "EN UN FICHERO.\r\nFICHERO PARA LA FRECUENCIA 12GHz"),
            std::string::npos);

  // The second (and last) frequency: its code is zero-padded and the trace file goes.
  ASSERT_TRUE(Guarda(2));
  EXPECT_FALSE(ExisteTraza());
  EXPECT_FALSE(DosFunciones);
  std::vector<std::string> segunda = SplitCrLf(Lee(kCarpetaDatos + "\\AB_09500.CAB"));
  EXPECT_EQ(segunda[5], "ORGANIZATION OF: C:\\CLIENTES\\CLI\\PRO\\ANT\\AB_09500.BIN");
  EXPECT_EQ(segunda[24], "FREQUENCY         9.500000000       9.500000000     GHz     1 CMPLX");
  EXPECT_TRUE(r.cajas.cajas.empty());
}

TEST_F(Medida, ExistingFilesAreMovedAsideBeforeAnythingIsWritten) {
  Mide(Definicion{});
  // A longer binary of the same name: the new one is not written over it.
  paths::WriteAll(kBase + ".BIN", std::string(50000, 'x'));
  paths::WriteAll(kBase + ".CAB", "cabecera antigua\r\n");
  ASSERT_TRUE(Guarda(1));
  Mide(Definicion{}, 5);
  ASSERT_TRUE(Guarda(1));
  EXPECT_EQ(Lee(kBase + "_old1.BIN"), std::string(50000, 'x'));
  EXPECT_EQ(Lee(kBase + "_old1.CAB"), "cabecera antigua\r\n");
  // The header set aside with its binary names it where it went; the rest of it is as written.
  std::string golden = Golden("AB_12000.CAB");
  const std::string organizacion = "ORGANIZATION OF: C:\\CLIENTES\\CLI\\PRO\\ANT\\AB_12000.BIN";
  ASSERT_NE(golden.find(organizacion), std::string::npos);
  golden.replace(golden.find(organizacion), organizacion.size(),
                 "ORGANIZATION OF: C:\\CLIENTES\\CLI\\PRO\\ANT\\AB_12000_old2.BIN");
  EXPECT_EQ(Lee(kBase + "_old2.CAB"), golden);
  EXPECT_EQ(ReadComplexBinary(kBase + "_old2.BIN")[0], Valor(1, 1, 1, 1));
  EXPECT_EQ(Lee(kBase + ".BIN").size(), 11584u);
  EXPECT_EQ(ReadComplexBinary(kBase + ".BIN")[0], Valor(1, 1, 6, 1));
  EXPECT_FALSE(paths::FileExists(kBase + "_old3.CAB"));
  // Whatever the length of the name.
  std::string largo = kCarpetaDatos + "\\" + std::string(120, 'n') + ".RNF";
  paths::WriteAll(largo, "a");
  EXPECT_EQ(NombreAntiguo(largo), kCarpetaDatos + "\\" + std::string(120, 'n') + "_old1.RNF");
  EXPECT_TRUE(ApartaFicheroExistente(largo));
  EXPECT_EQ(Lee(kCarpetaDatos + "\\" + std::string(120, 'n') + "_old1.RNF"), "a");
}

TEST_F(Medida, WhatWasComputedFromTheEarlierPairGoesAsideWithItUnderOneNumber) {
  Mide(Definicion{});
  // The earlier pair, its listing, its processing results and the plots of its representation.
  const std::vector<std::string> conPar = {".CAB", ".BIN", ".CAB.ASC", ".QUI", ".RFF", ".BFF", ".KRV", ".RFF.ASC",
                                           "_01_PHI_0.00_MOD.svg", "_RESULTA.TXT"};
  for (const std::string& e : conPar) paths::WriteAll(kBase + e, "anterior" + e);
  // A definition named after it, another frequency's result, another prefix's: they stay.
  const std::vector<std::string> quedan = {kBase + ".RDR", kCarpetaDatos + "\\AB_09500.RFF",
                                           kCarpetaDatos + "\\CD_12000.RFF", kCarpetaDatos + "\\AB_12000_01_X.RDR",
                                           kCarpetaDatos + "\\AB_12000_01_X_01_PHI_0.00_MOD.svg"};
  for (const std::string& r : quedan) paths::WriteAll(r, r);
  // A binary of an earlier run kept under 1 alone: the whole set takes 2, header and binary alike.
  paths::WriteAll(kBase + "_old1.BIN", "suelto");
  OlvidaApartados();
  ASSERT_TRUE(Guarda(1));
  for (const std::string& e : conPar) EXPECT_EQ(Lee(kBase + "_old2" + e), "anterior" + e) << e;
  for (const std::string& e : conPar) {
    if (e == ".CAB" || e == ".BIN") continue;
    EXPECT_FALSE(paths::FileExists(kBase + e)) << e;
  }
  for (const std::string& r : quedan) EXPECT_EQ(Lee(r), r);
  EXPECT_EQ(Lee(kBase + "_old1.BIN"), "suelto");
  EXPECT_FALSE(paths::FileExists(kBase + "_old1.CAB"));
  EXPECT_EQ(Lee(kBase + ".CAB"), Golden("AB_12000.CAB"));
  // The end of the run names each file and where it went, the pair first.
  const std::string nota = NotaApartados();
  EXPECT_EQ(nota.find("\r\nFICHEROS ANTERIORES APARTADOS:\r\n\t" + kBase + ".CAB -> AB_12000_old2.CAB\r\n\t" + kBase +
                      ".BIN -> AB_12000_old2.BIN\r\n"),
            0u)
      << nota;
  EXPECT_NE(nota.find("\t" + kBase + "_01_PHI_0.00_MOD.svg -> AB_12000_old2_01_PHI_0.00_MOD.svg"), std::string::npos) << nota;
  EXPECT_EQ(text::SplitLines(nota).size(), 2 + conPar.size());
}

TEST_F(Medida, ASampleThatCannotBeWrittenStopsTheRunAndLosesNothing) {
  for (bool nunca : {false, true}) {
    Mide(Definicion{});
    int a = 0, b = 0;
    IndicesMuestra(100, 2, a, b);
    if (nunca) {
      MuestrasAdquisicion.Dimensiona(181, 2, 2, 2);  // nothing measured yet
    } else {
      MuestrasAdquisicion.Pon(a, b, 1, 2, Muestra({std::numeric_limits<double>::quiet_NaN(), 1.0}));
    }
    paths::WriteAll(FicheroTraza, "Frecuencia: 1\r\n");
    r.cajas.Limpia();
    AdquisicionAbortada = false;
    EXPECT_FALSE(Guarda(1));
    EXPECT_TRUE(AdquisicionAbortada);
    EXPECT_EQ(r.vesk, "Error al representar los datos");
    ASSERT_EQ(r.cajas.cajas.size(), 1u);
    EXPECT_EQ(r.cajas.cajas[0].texto,
              std::string(nunca ? "The sample of point 1, step 1, function 1 of frequency 12.000 GHz was never measured"
                                : "The sample of point 100, step 2, function 2 of frequency 12.000 GHz is not a number") +
                  ": the measurement file pair has not been written.\r\nThe trace file has been kept, so nothing "
                  "measured is lost.");
    EXPECT_FALSE(paths::FileExists(kBase + ".CAB"));
    EXPECT_FALSE(paths::FileExists(kBase + ".BIN"));
    EXPECT_EQ(Lee(FicheroTraza), "Frecuencia: 1\r\n");
  }
}

TEST_F(Medida, AFailedWriteStopsTheRunAndKeepsTheTrace) {
  Mide(Definicion{});
  paths::WriteAll(FicheroTraza, "Frecuencia: 1\r\n");
  paths::MkDir(kBase + ".BIN");  // a folder where the binary should go
  EXPECT_FALSE(Guarda(1));
  EXPECT_TRUE(AdquisicionAbortada);
  ASSERT_FALSE(r.cajas.cajas.empty());
  EXPECT_EQ(r.cajas.cajas.back().titulo, "ERROR VESK");
  EXPECT_FALSE(paths::FileExists(kBase + ".CAB"));
  EXPECT_EQ(Lee(FicheroTraza), "Frecuencia: 1\r\n");
}

// A variable line by the readers' columns (from 1): name 1-18, start from 19, end field 36-47
// (a blank or "-" first), unit 52-56, count right-justified to 61, then " EQUI  S".
std::string Columnas(const std::string& nombre, const std::string& inicio, const std::string& fin,
                     const std::string& unidad, int cuenta) {
  std::string l = nombre + std::string(18 - nombre.size(), ' ') + inicio;
  l += std::string(35 - l.size(), ' ');
  l += (fin[0] == '-' ? "" : " ") + fin + "    " + unidad;
  std::string c = std::to_string(cuenta);
  return l + std::string(5 - c.size(), ' ') + c + " EQUI  S";
}

// Variable lines, function names and extensions of other axes and types, checked by hand.
// A near-field type steps by an increment that allows the modes its radius needs at 12 GHz.
struct Variante {
  const char* nombre;
  Definicion d;
  const char* fichero;
  std::vector<std::string> funciones;
  std::string exterior;
  std::string interior;
  // Texts of the limits file replaced first (the axes' limits a definition's values must keep).
  std::vector<std::pair<std::string, std::string>> limites = {};
  // The run state changed once the chain has read it.
  std::function<void()> trasCarga = {};
};

class Variantes : public Medida, public ::testing::WithParamInterface<Variante> {};

TEST_P(Variantes, LayTheirVariablesInTheReadersColumns) {
  const Variante& v = GetParam();
  for (const auto& [viejo, nuevo] : v.limites) {
    std::string t = Lee("C:\\CORVANE\\LIMITES.LIM");
    ASSERT_NE(t.find(viejo), std::string::npos) << viejo;
    paths::WriteAll("C:\\CORVANE\\LIMITES.LIM", t.replace(t.find(viejo), viejo.size(), nuevo));
  }
  Mide(v.d, 0, v.trasCarga);
  ASSERT_TRUE(Guarda(1)) << (r.cajas.cajas.empty() ? "" : r.cajas.cajas[0].texto);
  std::vector<std::string> l = SplitCrLf(Lee(kCarpetaDatos + "\\" + v.fichero));
  const std::size_t n = v.funciones.size();
  ASSERT_EQ(l.size(), 13 + 3 * n + 6);
  EXPECT_EQ(l[11], " " + std::to_string(n) + " SEQUENCES OF 1 FUNCTIONS");
  for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(l[13 + 3 * i].substr(0, 17), v.funciones[i] + std::string(17 - v.funciones[i].size(), ' '));
  EXPECT_EQ(l[15 + 3 * n], v.exterior);
  EXPECT_EQ(l[16 + 3 * n], v.interior);
}

Definicion Con(std::function<void(Definicion&)> cambio) {
  Definicion d;
  d.frecuencias = {"12"};
  cambio(d);
  return d;
}

const std::string kDeg = " Deg ", kMm = " mm  ";

INSTANTIATE_TEST_SUITE_P(
    Cabeceras, Variantes,
    ::testing::Values(
        Variante{"AzimuthSweepAcrossZero",
                 Con([](Definicion& d) { d.barrido = {"AZIM", "-10", "10", "1", "50", "20", "C"}; }), "AB_12000.CAB",
                 {"E_TH", "E_PH"}, Columnas("THETA", "-10.00000000", "10.00000000", kDeg, 21),
                 Columnas("PHI", "0.000000000", "90.00000000", kDeg, 2)},
        Variante{"RollSweepNegativeStart",
                 Con([](Definicion& d) {
                   d.salto = {"AZIM", "-30", "30", "30", "50"};
                   d.barrido = {"ROLL", "-90", "0", "45", "50", "20", "C"};
                 }),
                 "AB_12000.CAB", {"E_TH", "E_PH"}, Columnas("THETA", "-30.00000000", "30.00000000", kDeg, 3),
                 Columnas("PHI", "-90.00000000", "0.000000000", kDeg, 3)},
        // Negative coordinates of linear axes are written as they are. (A limits file whose linear
        // limits reach below 0 is refused where it is loaded and by the run: the run state is given
        // them once the chain has read the definition.)
        Variante{"PlanarLinearAxesFromNegativeCoordinates",
                 Con([](Definicion& d) {
                   d.tipo = "6";
                   d.polarizacion = "H";
                   d.salto = {"EJEY", "0", "20", "10", "50"};
                   d.barrido = {"EJEX", "0", "100", "25", "50", "20", "C"};
                 }),
                 "AB_12000.RNF", {"E_H"}, Columnas("EJEX", "-50.00000000", "50.00000000", kMm, 5),
                 Columnas("EJEY", "-10.00000000", "10.00000000", kMm, 3), {},
                 [] {
                   SaltoEnCurso().inicio = corvane::text::NumeroFormateado(-10), SaltoEnCurso().fin = corvane::text::NumeroFormateado(10);
                   BarridoEnCurso().inicio = corvane::text::NumeroFormateado(-50), BarridoEnCurso().fin = corvane::text::NumeroFormateado(50);
                 }},
        Variante{"SphericalSingleV",
                 Con([](Definicion& d) {
                   d.tipo = "3";
                   d.polarizacion = "V";
                   d.salto = {"AZIM", "0", "30", "15", "50"};
                   d.barrido = {"ELEV", "-45", "45", "45", "50", "20", "C"};
                   d.radio = "0.5";
                 }),
                 "AB_12000.RNF", {"E_TH"}, Columnas("THETA", "0.000000000", "30.00000000", kDeg, 3),
                 Columnas("PHI", "-45.00000000", "45.00000000", kDeg, 3)},
        Variante{"SphericalPolarSweepIsTheInnerVariable",
                 Con([](Definicion& d) {
                   d.tipo = "4";
                   d.salto = {"ROLL", "0", "15", "15", "50"};
                   d.barrido = {"AZIM", "-10", "10", "10", "50", "20", "C"};
                   d.radio = "0.5";
                 }),
                 "AB_12000.RNF", {"E_PH", "E_TH"}, Columnas("THETA", "0.000000000", "15.00000000", kDeg, 2),
                 Columnas("PHI", "-10.00000000", "10.00000000", kDeg, 3)},
        // The homing takes the limited ELEV to the middle of the steps: they stay within its 90 degrees.
        Variante{"CylindricalHV",
                 Con([](Definicion& d) {
                   d.tipo = "5";
                   d.salto = {"AZIM", "0", "170", "10", "50"};
                   d.barrido = {"EJEY", "0", "100", "50", "50", "20", "C"};
                   d.radio = "10";
                 }),
                 "AB_12000.RNF", {"E_PH", "E_Z"}, Columnas("EJEX", "0.000000000", "170.0000000", kMm, 18),
                 Columnas("EJEY", "0.000000000", "100.0000000", kMm, 3)},
        Variante{"CoPolarCrossPolar", Con([](Definicion& d) { d.polarizacion = "C/X"; }), "AB_12000.CAB",
                 {"E_CP", "E_XP"}, Columnas("THETA", "-90.00000000", "90.00000000", kDeg, 181),
                 Columnas("PHI", "0.000000000", "90.00000000", kDeg, 2)}),
    [](const ::testing::TestParamInfo<Variante>& i) { return std::string(i.param.nombre); });

// A sweep whose end lies below its start would wrap round the turn: the run refuses it with the box
// the definition window's OK gives, and measures and writes nothing.
TEST_F(Medida, ASweepThatWrapsRoundIsRefusedBeforeAnythingIsWritten) {
  Definicion d;
  d.barrido = {"AZIM", "350", "10", "1", "50", "20", "C"};
  EXPECT_FALSE(r.Carga(d));
  ASSERT_EQ(r.cajas.cajas.size(), 1u);
  EXPECT_EQ(r.cajas.cajas[0].titulo, "OUT OF RANGE: Sweep");
  EXPECT_EQ(r.cajas.cajas[0].texto, "Initial value must be lower than final value.\r\nIni. Coord. < Fin. Coord.");
  EXPECT_TRUE(paths::ListFiles(kCarpetaDatos, "AB_*").empty());
  EXPECT_FALSE(paths::FileExists(FicheroTraza));
}

TEST_F(Medida, ASphericalPolarBinaryFollowsItsHeader) {
  // Outer THETA = the ROLL steps, inner PHI = the AZIM sweep points: record k holds step k.
  Mide(Con([](Definicion& d) {
    d.tipo = "4";
    d.polarizacion = "H";
    d.salto = {"ROLL", "0", "30", "15", "50"};
    d.barrido = {"AZIM", "-10", "10", "10", "50", "20", "C"};
    d.radio = "0.5";
  }));
  ASSERT_TRUE(Guarda(1));
  std::vector<std::complex<double>> v = ReadComplexBinary(kCarpetaDatos + "\\AB_12000.BNF");
  ASSERT_EQ(v.size(), 9u);
  for (int k = 1; k <= 3; ++k)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(v[static_cast<std::size_t>((k - 1) * 3 + j - 1)], Valor(j, k, 1, 1));
}

TEST_F(Medida, AResumedHVRunNarrowedToItsVPassKeepsBothFunctionsAndTheirNames) {
  Mide(Con([](Definicion& d) { d.frecuencias = {"12", "13"}; }));
  Polarizacion = corvane::acqdef::ClasePolarizacion::V;
  DosFunciones = true;
  ASSERT_TRUE(Guarda(1));
  std::vector<std::string> l = SplitCrLf(Lee(kBase + ".CAB"));
  EXPECT_EQ(l[11], " 2 SEQUENCES OF 1 FUNCTIONS");
  EXPECT_EQ(l[13].substr(0, 4) + l[16].substr(0, 4), "E_THE_PH");
  EXPECT_TRUE(DosFunciones);  // the next frequency keeps two functions too
  EXPECT_EQ(ReadComplexBinary(kBase + ".BIN")[181 * 2], Valor(1, 1, 1, 2));
}


// The writers take a sample's parts from the one decoder, letting window events through once a
// part, and take none from a part that holds no value.
TEST(DecodificaMuestra, TakesTheDecodersValuesAndLetsEventsThroughOnceAPart) {
  auto muestra = [](std::uint64_t re, std::uint64_t im) {
    std::string b;
    for (std::uint64_t v : {re, im})
      for (int i = 7; i >= 0; --i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    return *corvane::acquisition::Muestra::De(b);
  };
  int eventos = 0;
  SetDoEventsHook([&] { ++eventos; });
  double re = 0, im = 0;
  EXPECT_TRUE(DecodificaMuestra(muestra(0x3FF0000000000000, 0xC004000000000000), re, im));
  EXPECT_EQ(re, 1.0);
  EXPECT_EQ(im, -2.5);
  EXPECT_EQ(eventos, 2);
  // 0.1 as the analyzer sends it is written as the decoder gives it, the float nearest 0.1.
  EXPECT_TRUE(DecodificaMuestra(muestra(0x3FB999999999999A, 0x3FF8000014000000), re, im));
  EXPECT_EQ(re, 13421773 * 0x1p-27);
  EXPECT_EQ(im, 1.5);
  EXPECT_FALSE(DecodificaMuestra(muestra(0x3FF0000000000000, 0x7FF8000000000000), re, im));
  EXPECT_FALSE(DecodificaMuestra(muestra(0x7FF0000000000000, 0x3FF0000000000000), re, im));
  SetDoEventsHook(nullptr);
}

}  // namespace
}  // namespace corvane::test
