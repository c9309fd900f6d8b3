// A round trip: the pair this engine writes goes through the installed console tools as the
// processing run starts them. quindal reads it and its correction at the centre sample comes out
// of the values the engine stored (so the records were read in their places); karvo reads it
// and writes its listing and its far-field pair.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "acquisition/VeskG_datos.h"
#include "tests/acquisition/rango_adquisicion.h"
#include "tests/support/measurement_fixture.h"

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

// Runs a program of the tools folder in it, as corvane does, with drive C mapped to the range.
int Ejecuta(const fs::path& raiz, const std::string& programa, const std::string& argumentos, std::string& consola) {
  const std::string orden = "cd '" + (raiz / "CORVANE/EXE").string() + "' && CORVANE_DRIVES='C=" + raiz.string() +
                            "' '" + std::string(CORVANE_BUILD_DIR) + "/tools-bin/" + programa + "' " + argumentos +
                            " 2>&1";
  FILE* tubo = ::popen(orden.c_str(), "r");
  if (tubo == nullptr) return -1;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, tubo)) > 0;) consola.append(buf, n);
  int estado = ::pclose(tubo);
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

void Escribe(const fs::path& ruta, const std::vector<std::string>& lineas) {
  std::ofstream out(ruta, std::ios::binary);
  for (const std::string& l : lineas) out << l << "\r\n";
}

class IdaYVuelta : public ::testing::Test {
 protected:
  void SetUp() override {
    Definicion d;
    d.frecuencias = {"12"};
    ASSERT_TRUE(r.Carga(d));
    for (int pol = 1; pol <= 2; ++pol)
      for (int s = 1; s <= 2; ++s) MideBarrido(s, 1, pol);
    ASSERT_TRUE(GuardaMedidaFrecuencia(FrecuenciasMedida[1], 1));
    fs::create_directories(r.rango.Host("CORVANE/EXE"));
  }
  RangoAdquisicion r;
  const std::string cabecera = kCarpetaDatos + "\\AB_12000.CAB";
};

TEST_F(IdaYVuelta, QuindalReadsTheEnginesPair) {
  using C = std::complex<double>;
  Escribe(r.rango.Host("TMP/AB_12000.QUI"),
          {"#", text::Zoned({"'" + cabecera + "'", " NORDAT"}), text::Zoned({" 1 ", " IPOLD"}),
           text::Zoned({"'C:\\TMP\\AB_12000.RCF'", " NORRES"}), "'C:\\TMP\\AB_12000.BCF'"});
  std::string consola;
  ASSERT_EQ(Ejecuta(r.rango.Root(), "quindal-voru2", "'C:\\TMP\\AB_12000.QUI' 'C:\\TMP\\AB_12000.QUO'", consola), 0)
      << consola;
  EXPECT_NE(consola.find(" - FIN DEL PROGRAMA QUINDAL-COMPACTO-"), std::string::npos) << consola;

  // At the centre sample (THETA 0, point 91) the correction combines the two functions' values.
  std::vector<C> salida = ReadComplexBinary("C:\\TMP\\AB_12000.BCF");
  ASSERT_EQ(salida.size(), 2u * 181 * 2);
  auto en = [](int f, int i, int j) { return Valor(i, j, 1, f); };
  auto sal = [&salida](int i, int j, int k) { return salida[static_cast<std::size_t>(((k - 1) * 181 + (i - 1)) * 2 + (j - 1))]; };
  const C a1 = (en(1, 91, 1) - en(2, 91, 2)) / 2.0;
  const C a2 = (en(2, 91, 1) + en(1, 91, 2)) / 2.0;
  EXPECT_LT(std::abs(sal(91, 1, 1) - a1), 1e-9 * std::abs(a1));
  EXPECT_LT(std::abs(sal(91, 2, 2) + a1), 1e-9 * std::abs(a1));
  EXPECT_LT(std::abs(sal(91, 1, 2) - a2), 1e-9 * std::abs(a2));
}

TEST_F(IdaYVuelta, KarvoReadsTheEnginesPair) {
  Escribe(r.rango.Host("CORVANE/EXE/karvo.dat"),
          {"----------------- FICHEROS DE ENTRADA SALIDA ----------", "'" + cabecera + "'\t! corte inicial",
           "'C:\\TMP\\AB_12000.KRV'\t! fichero de salida para datos",
           "'C:\\TMP\\AB_12000.RFF'\t! fichero de salida cabecera",
           "'C:\\TMP\\AB_12000.BFF'\t! fichero de salida binario", "-------------------- DATOS DE LA MEDIDA ----------",
           "20.5\t! ganancia de sonda", "-30\t! valor de campo de sonda", "75\t! radio de la medida",
           "15\t! longitud de la antena en X", "10.5\t! longitud de la antena en Y"});
  std::string consola;
  // The engine's values are no antenna pattern: karvo may find no direction of the maximum, and
  // then writes its result with an AVISO and status 3. Either way the pair was read.
  const int estado = Ejecuta(r.rango.Root(), "KARVO.exe", "", consola);
  ASSERT_TRUE(estado == 0 || (estado == 3 && consola.find(" AVISO: ") != std::string::npos)) << consola;
  for (const char* f : {"TMP/AB_12000.KRV", "TMP/AB_12000.RFF", "TMP/AB_12000.BFF"})
    EXPECT_TRUE(fs::exists(r.rango.Host(f))) << f << "\n" << consola;
  EXPECT_EQ(SplitCrLf(ReadBytes("C:\\TMP\\AB_12000.RFF")).size(), 25u);
}

}  // namespace
}  // namespace corvane::test
