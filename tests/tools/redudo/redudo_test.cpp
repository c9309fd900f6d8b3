// redudo end to end: a .GAI as the mask window writes it, the mask pair and the console report;
// the refused requests and their blocks.
#include "tools/redudo/Redudo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <numbers>
#include <sstream>

#include "tests/support/temp_range.h"
#include "tests/tools/redudo/referencia_s580.h"
#include "tools/common/consola.h"

namespace {

const char* const kTipos =
    "! TIPO DE REDUDO ( ITU-R 580-3, ITU-R 580-5, CTETH-213, ITU-R 580-3K, ITU-R 580-5K, CTETH-213K)";

// Puts the value in columns 1 to 100 and the comment from column 101; for "66.67" that is 95
// blanks, and v must not be longer than 100.
std::string Valor100(const std::string& v, const std::string& comentario) {
  return v + std::string(100 - v.size(), ' ') + comentario;
}

// The mask control file, line by line as the envelope-mask window writes it.
struct Peticion {
  // The folder where both outputs are written, as the C: name of the range's MASCARAS.
  std::string carpeta = "C:\\MASCARAS";
  std::string nombre;
  std::string tipo;
  std::string inicial, final, paso;
  std::string dl = "66.67";
  bool seno = false;

  // Seven lines in order: header name, binary name, comment, separator, start/end/step, type and
  // D/lambda; the separator is 36 + 7 + 36 = 79 columns.
  std::vector<std::string> Lineas() const {
    return {Valor100(carpeta + "\\" + nombre + ".CAB", "! FICHERO DE CABECERA"),
            Valor100(carpeta + "\\" + nombre + ".BIN", "! FICHERO BINARIO"),
            Valor100("", "! COMENTARIO"),
            std::string(36, '-') + " DATOS " + std::string(36, '-'),
            Valor100(inicial + "    " + final + "     " + paso,
                     seno ? "! KIN, KFIN, KINC (k=SIN(th))" : "! THIN, THFIN, THINC"),
            Valor100(tipo, kTipos),
            Valor100(dl, "! RELACION D/LAMBDA")};
  }
};

// The type name stripped of '-' and ' ' becomes the file name, so "ITU-R 580-5" writes
// ITUR5805.CAB and ITUR5805.BIN; a trailing 'K' selects the sine form.
Peticion Defecto(const std::string& tipo) {
  Peticion p;
  p.tipo = tipo;
  p.seno = tipo.back() == 'K';
  p.nombre = tipo;
  p.nombre.erase(std::remove_if(p.nombre.begin(), p.nombre.end(),
                                [](char c) { return c == '-' || c == ' '; }),
                 p.nombre.end());
  // The sine range gives 51 samples and the degree range 301.
  if (p.seno) {
    p.inicial = "-0.2500000000", p.final = "0.2500000000", p.paso = "0.0100000000";
  } else {
    p.inicial = "-15.00", p.final = "15.00", p.paso = "0.10";
  }
  return p;
}

std::string Lee(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// A trailing piece without CR LF fails the test, so every header line must end in CR LF.
std::vector<std::string> LineasCrLf(const std::string& texto) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < texto.size()) {
    const std::size_t fin = texto.find("\r\n", pos);
    if (fin == std::string::npos) {
      ADD_FAILURE() << "line without CR LF: " << texto.substr(pos);
      break;
    }
    out.push_back(texto.substr(pos, fin - pos));
    pos = fin + 2;
  }
  return out;
}

std::vector<std::string> LineasConsola(const std::string& texto) {
  std::vector<std::string> out;
  std::istringstream s(texto);
  for (std::string l; std::getline(s, l);) out.push_back(l);
  return out;
}

// bytes.size() / 8 doubles in host byte order; any remainder is dropped.
std::vector<double> Doubles(const std::string& bytes) {
  std::vector<double> v(bytes.size() / 8);
  std::memcpy(v.data(), bytes.data(), v.size() * 8);
  return v;
}

class Redudo : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(range_.Host("MASCARAS"));
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from zero; every run in this fixture shows this fixed
    // moment on its header and console.
    t.tm_year = 106, t.tm_mon = 3, t.tm_mday = 24, t.tm_hour = 10, t.tm_min = 11, t.tm_sec = 12;
    corvane::tools::FijaHoraHerramienta(t);
  }
  void TearDown() override { corvane::tools::FijaHoraHerramienta(std::nullopt); }

  // Writes the lines with CR LF into MASCARAS/<nombre>.GAI and runs the tool on its C: name.
  int Ejecuta(const std::vector<std::string>& lineas, const std::string& nombre = "PRUEBA") {
    std::ofstream f(range_.Host("MASCARAS/" + nombre + ".GAI"), std::ios::binary);
    for (const auto& l : lineas) f << l << "\r\n";
    f.close();
    return EjecutaSobre("C:\\MASCARAS\\" + nombre + ".GAI");
  }
  int EjecutaSobre(const std::string& control) {
    std::ostringstream out;
    // The argument list starts with the program name, and the control file comes second.
    const int rc = corvane::redudo::PROGRAMA_REDUDO({"REDUDO", control}, out);
    consola_ = out.str();
    return rc;
  }
  // Everything in MASCARAS except .GAI files: the output files, and any folder a test creates.
  std::vector<std::string> Salidas() const {
    std::vector<std::string> v;
    for (const auto& e : std::filesystem::directory_iterator(range_.Host("MASCARAS")))
      if (e.path().extension() != ".GAI") v.push_back(e.path().filename().string());
    return v;
  }

  corvane::test::TempRange range_;
  std::string consola_;
};

struct Tipo {
  const char* tipo;
  bool seno;
  bool cteth;
  // Only the CTETH-213K type leaves its echo line empty.
  const char* eco;  // the echo line, empty for none
};

// Gives the expected co-polar value at x and sets xp, which stays 0 for the ITU masks; dl is
// 66.67, as in Peticion's default.
double Referencia(const Tipo& t, double x, double& xp) {
  using namespace corvane::redudo::test;
  const double th = t.seno ? std::asin(std::fabs(x)) * 180.0 / std::numbers::pi : std::fabs(x);
  xp = 0.0;
  if (t.cteth) {
    const Cteth c = RefCteth213(th);
    xp = c.xp;
    return c.cp;
  }
  return std::string(t.tipo).find("580-5") != std::string::npos ? RefItu5805(th, 66.67)
                                                                  : RefItu5803(th, 66.67);
}

// A variable line: its seven fields with one blank between them.
std::string Variable(const std::string& nombre, const std::string& inicio, const std::string& fin,
                     const std::string& unidad, const std::string& cuenta, const std::string& tipo,
                     const std::string& bandera) {
  return nombre + " " + inicio + " " + fin + " " + unidad + " " + cuenta + " " + tipo + " " + bandera;
}
// The variable line of an unused slot: zero range, count 0 and dashes in the unit, type and flag
// fields.
const std::string kUnused = Variable("UNUSED         ", std::string(16, ' ') + "0",
                                     std::string(16, ' ') + "0", "----", "   0", "-----", "-   ");

// Edges of all three masks at dl 66.67 (100/dl and dl/5 included); grid points this close are
// skipped, as the order of the tests decides there.
bool CercaDeBorde(double th) {
  for (double e : {1.0, 100.0 / 66.67, 66.67 / 5.0, 7.0, 20.0, 21.4, 26.3, 48.0})
    if (std::fabs(th - e) < 1e-6) return true;
  return false;
}

TEST_F(Redudo, EverySixTypesGivesItsMaskPairAndReport) {
  const std::vector<Tipo> tipos = {{"ITU-R 580-3", false, false, "ITU-R 580-3"},
                                   {"ITU-R 580-5", false, false, "ITU-R 580-5"},
                                   {"CTETH-213", false, true, "CTETH-213  "},
                                   {"ITU-R 580-3K", true, false, "ITU-R 580-3"},
                                   {"ITU-R 580-5K", true, false, "ITU-R 580-5"},
                                   {"CTETH-213K", true, true, ""}};
  for (const Tipo& t : tipos) {
    SCOPED_TRACE(t.tipo);
    const Peticion p = Defecto(t.tipo);
    ASSERT_EQ(Ejecuta(p.Lineas(), p.nombre), 0) << consola_;
    const int n = t.seno ? 51 : 301;
    const double inicio = t.seno ? -0.25 : -15.0, paso = t.seno ? 0.01 : 0.1;

    // Binary: record 1 CP, record 2 XP, N doubles each.
    const std::string bytes = Lee(range_.Host("MASCARAS/" + p.nombre + ".BIN"));
    // Two records of n doubles, 8 bytes each: CP first, then XP.
    ASSERT_EQ(bytes.size(), 16u * n);
    const std::vector<double> v = Doubles(bytes);
    for (int j = 0; j < n; ++j) {
      const double x = j * paso + inicio;
      const double th = t.seno ? std::asin(std::fabs(x)) * 180.0 / std::numbers::pi : std::fabs(x);
      if (CercaDeBorde(th)) continue;
      double xp = 0.0;
      const double cp = Referencia(t, x, xp);
      EXPECT_NEAR(v[j], cp, 1e-9) << "x = " << x;
      EXPECT_NEAR(v[n + j], xp, 2e-6) << "x = " << x;
    }

    // Statistics of each function, from the binary: integer parts, first index wins.
    struct Est { double vmax = -1e30, vmin = 1e30; int imax = 0, imin = 0; };
    Est est[2];
    for (int k = 0; k < 2; ++k)
      for (int j = 0; j < n; ++j) {
        // The conversion to long long cuts toward zero, so -4.928 counts as -4.
        const double e = static_cast<double>(static_cast<long long>(v[k * n + j]));
        // Strict comparisons keep the first index on ties.
        if (e > est[k].vmax) est[k].vmax = e, est[k].imax = j + 1;
        if (e < est[k].vmin) est[k].vmin = e, est[k].imin = j + 1;
      }
    // The ITU masks write an all-zero XP record, so its maximum is 0 at index 1 and its minimum
    // also sits at index 1.
    if (!t.cteth) {
      EXPECT_EQ(est[1].vmax, 0.0);
      EXPECT_EQ(est[1].imax, 1);
      EXPECT_EQ(est[1].imin, 1);
    }

    // Header: redudo's own variant of the result header.
    const auto h = LineasCrLf(Lee(range_.Host("MASCARAS/" + p.nombre + ".CAB")));
    ASSERT_EQ(h.size(), 25u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(h[i], "\f");
    EXPECT_EQ(h[3], "");
    EXPECT_EQ(h[4], "");
    const std::string binario = "C:\\MASCARAS\\" + p.nombre + ".BIN";
    // The binary name is padded to its 100 columns.
    EXPECT_EQ(h[5], "ORGANIZATION OF: " + binario + std::string(100 - binario.size(), ' '));
    EXPECT_EQ(h[6], "CREATION: 24-APR-06     10:11:12");
    EXPECT_EQ(h[7], std::string(80, ' '));
    EXPECT_EQ(h[8], "");
    EXPECT_EQ(h[9], "LEVEL OF RECORDS:  1");
    EXPECT_EQ(h[10], "");
    EXPECT_EQ(h[11], " 2 SEQUENCES OF 1 FUNCTIONS");
    EXPECT_EQ(h[12], "");
    const char* nombres[2] = {"CP ............", "XP ............"};
    for (int k = 0; k < 2; ++k) {
      const std::string& l1 = h[13 + 3 * k];
      const std::string& l2 = h[14 + 3 * k];
      EXPECT_EQ(l1.substr(0, 16), std::string(nombres[k]) + " ");
      // The 15-column value field must hold the integer-part maximum computed from the binary.
      EXPECT_EQ(std::stod(l1.substr(16, 15)), est[k].vmax);
      char esperado[64];
      // Five index columns of width 4, the third one holding the index of the extreme.
      std::snprintf(esperado, sizeof esperado, " %4d %4d %4d %4d %4d", 1, 1, est[k].imax, 1, 1);
      EXPECT_EQ(l1.substr(31), esperado);
      EXPECT_EQ(l2.substr(0, 16), std::string(16, ' '));
      EXPECT_EQ(std::stod(l2.substr(16, 15)), est[k].vmin);
      std::snprintf(esperado, sizeof esperado, " %4d %4d %4d %4d %4d", 1, 1, est[k].imin, 1, 1);
      EXPECT_EQ(l2.substr(31), esperado);
      EXPECT_EQ(h[15 + 3 * k], "");
    }
    EXPECT_EQ(h[19], kUnused);
    EXPECT_EQ(h[20], kUnused);
    EXPECT_EQ(h[21], Variable("PH             ", "  0.000000000    ", "  0.000000000    ", "    ",
                              "   1", "EQUI ", "S   "));
    if (t.seno)
      EXPECT_EQ(h[22], Variable("SIN(TH)        ", "-0.2500000000    ", " 0.2500000000    ",
                                "    ", "  51", "EQUI ", "S   "));
    else
      EXPECT_EQ(h[22], Variable("TH             ", " -15.00000000    ", "  15.00000000    ",
                                "    ", " 301", "EQUI ", "S   "));
    EXPECT_EQ(h[23], " ");
    EXPECT_EQ(h[24], Variable("FRECUENCIA ....", "  10.00000000    ", "  10.00000000    ", "GHz ",
                              "   1", "REAL ", "dB  "));

    // Console: echo, summary, report and the final text.
    const auto c = LineasConsola(consola_);
    ASSERT_FALSE(c.empty());
    // An empty eco means the console starts with an empty line.
    if (*t.eco)
      EXPECT_EQ(c[0], t.eco);
    else
      EXPECT_EQ(c[0], "");
    EXPECT_NE(std::find(c.begin(), c.end(),
                        std::string("NUMERO DE MUESTRAS ANGULARES .................. : ") +
                            (t.seno ? "  51" : " 301")),
              c.end());
    const std::string coord = t.seno ? "COORDENADA SIN(TH) DE LA MAXIMA " : "COORDENADA TH DE LA MAXIMA ";
    for (int k = 0; k < 2; ++k) {
      char linea[128];
      std::snprintf(linea, sizeof linea, "MAXIMA COMPONENTE %s.......... : %10.5f dB  ", nombres[k],
                    est[k].vmax);
      EXPECT_NE(std::find(c.begin(), c.end(), linea), c.end()) << linea;
      std::snprintf(linea, sizeof linea, "%s%s.. : %10.5f", coord.c_str(), nombres[k],
                    (est[k].imax - 1) * paso + inicio);
      EXPECT_NE(std::find(c.begin(), c.end(), linea), c.end()) << linea;
    }
    EXPECT_EQ(c.back(), "FIN DE LA EJECUCION DEL PROGRAMA REDUDO");
  }
}

TEST_F(Redudo, ConsoleOfARunLineByLine) {
  Peticion p = Defecto("ITU-R 580-5");
  // 0, 30 and 60 degrees: three samples, small enough to write the whole console out.
  p.inicial = "0.00", p.final = "60.00", p.paso = "30.00";
  ASSERT_EQ(Ejecuta(p.Lineas(), p.nombre), 0) << consola_;
  const std::string x10(10, ' '), x5(5, ' ');
  const std::string vacia = x10 + "XXXXX" + std::string(38, ' ') + "XXXXX";
  const std::string cab = "C:\\MASCARAS\\ITUR5805.CAB", bin = "C:\\MASCARAS\\ITUR5805.BIN";
  const std::vector<std::string> esperado = {
      "ITU-R 580-5", "", "",
      x10 + std::string(48, 'X'), vacia,
      x10 + "XXXXX            REDUDO                    XXXXX",
      x10 + "XXXXX       =================              XXXXX", vacia,
      x10 + "XXXXX   DIA: 24-APR-06" + std::string(21, ' ') + "XXXXX",
      x10 + "XXXXX   HORA: 10:11:12" + std::string(21, ' ') + "XXXXX", vacia,
      x10 + std::string(48, 'X'), "", "", "", "", "", "",
      x5 + std::string(40, '#'), x5 + "# DATOS DEL FICHERO DE COMPONENTES A-E #",
      x5 + std::string(40, '#'), "", "",
      "FICHERO DE CABECERA    : " + cab + std::string(100 - cab.size(), ' '),
      "FICHERO BINARIO        : " + bin + std::string(100 - bin.size(), ' '),
      "NUMERO DE MUESTRAS ANGULARES .................. :    3",
      "INTERVALO DE MUESTREO ANGULAR ................. :   30.00000",
      "MINIMA COORDENADA MUESTREADA .................. :    0.00000",
      "MAXIMA COORDENADA MUESTREADA .................. :   60.00000", "", "", "",
      "", "", "",
      x5 + std::string(31, '#'), x5 + "# DATOS DEL FICHERO DE SALIDA #", x5 + std::string(31, '#'),
      "", std::string(80, ' '), "",
      "FICHERO DE CABECERA    : " + cab + std::string(100 - cab.size(), ' '),
      "FICHERO BINARIO        : " + bin + std::string(100 - bin.size(), ' '),
      "DIA Y HORA DE CREACION : 24-APR-06     10:11:12",
      // th 0 gives 100, 30 gives -4.928 (integer -4), 60 gives -10.
      std::string("MAXIMA COMPONENTE ") + "CP ............" + ".......... : " + " 100.00000" + " dB  ",
      std::string("COORDENADA TH DE LA MAXIMA ") + "CP ............" + ".. : " + "   0.00000",
      std::string("MAXIMA COMPONENTE ") + "XP ............" + ".......... : " + "   0.00000" + " dB  ",
      std::string("COORDENADA TH DE LA MAXIMA ") + "XP ............" + ".. : " + "   0.00000",
      "", "", "",
      "FIN DE LA EJECUCION DEL PROGRAMA REDUDO"};
  EXPECT_EQ(LineasConsola(consola_), esperado);
  const auto v = Doubles(Lee(range_.Host("MASCARAS/ITUR5805.BIN")));
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[0], 100.0);
  // At 30 degrees CP is 32 - 25 log10(30), about -4.928, which the header counts as -4.
  EXPECT_NEAR(v[1], 32.0 - 25.0 * std::log10(30.0), 1e-12);
  EXPECT_EQ(v[2], -10.0);
  const auto h = LineasCrLf(Lee(range_.Host("MASCARAS/ITUR5805.CAB")));
  // The header prints the integer parts: maximum 100 at index 1, minimum -10 at index 3.
  EXPECT_EQ(h[13], "CP ............   100.00000        1    1    1    1    1");
  EXPECT_EQ(h[14], "                 -10.000000        1    1    3    1    1");
  EXPECT_EQ(h[16], "XP ............   0.0000000        1    1    1    1    1");
}

// The error block as the console shows it: two empty lines, the marker and an empty line before
// each copy, and the stop message after the second.
std::vector<std::string> DosVeces(const std::vector<std::string>& bloque) {
  std::vector<std::string> v;
  for (int i = 0; i < 2; ++i) {
    v.insert(v.end(), {"", "", "## ERROR ##", ""});
    v.insert(v.end(), bloque.begin(), bloque.end());
  }
  v.push_back("EJECUCION INTERRUMPIDA");
  return v;
}

// One refused request: its type, range and D/lambda as written in the control file, and the whole
// expected console.
struct Rechazo {
  const char* caso;
  std::string tipo, inicial, final, paso, dl;
  std::vector<std::string> consola;  // expected console, the echo line included
};

TEST_F(Redudo, RefusedRequestsWriteTheirBlockTwiceAndNoOutput) {
  const std::string margen = "MARGEN ANGULAR PAR EL CALCULO DEL REDUDO INCORRECTO";
  auto angular = [&](const char* i, const char* f, const char* s) {
    return std::vector<std::string>{margen, std::string("ANGULO INICIAL =") + i,
                                    std::string("ANGULO FINAL =") + f,
                                    std::string("INCREMENTO ANGULAR =") + s, ""};
  };
  // Adds the echo line in front of the two blocks when the case has one.
  auto con = [](std::string eco, std::vector<std::string> bloque) {
    auto v = DosVeces(bloque);
    if (!eco.empty()) v.insert(v.begin(), eco);
    return v;
  };
  // An unknown type is refused before any echo, and the CTETH rows leave D/lambda empty because it
  // is never read for them; in the last row -360.0000 needs nine columns, so its eight-column
  // field prints asterisks.
  const std::vector<Rechazo> tabla = {
      {"name in lower case", "itu-r 580-5", "-15.00", "15.00", "0.10", "66.67",
       con("", {"REDUDO NO CONTEMPLADO. REDUDO :itu-r 580-5"})},
      {"negative D/lambda", "ITU-R 580-3", "-15.00", "15.00", "0.10", "-1",
       con("ITU-R 580-3", {"LA RELACION D/WAVELENGTH = -1.0000 ES INCORRECTA", ""})},
      {"D/lambda written as 0.00", "ITU-R 580-5K", "-0.25", "0.25", "0.01", "0.00",
       con("ITU-R 580-5", {"LA RELACION D/WAVELENGTH =  0.0000 ES INCORRECTA", ""})},
      {"start equal to end", "ITU-R 580-5", "10.00", "10.00", "0.10", "66.67",
       con("ITU-R 580-5", angular(" 10.0000", " 10.0000", "  0.1000"))},
      {"range smaller than the step", "CTETH-213", "0.00", "0.05", "0.10", "",
       con("CTETH-213  ", angular("  0.0000", "  0.0500", "  0.1000"))},
      {"end below start", "CTETH-213", "5.00", "-5.00", "0.10", "",
       con("CTETH-213  ", angular("  5.0000", " -5.0000", "  0.1000"))},
      {"step of zero", "ITU-R 580-5", "-15.00", "15.00", "0", "66.67",
       con("ITU-R 580-5", angular("-15.0000", " 15.0000", "  0.0000"))},
      {"negative step", "CTETH-213", "-15.00", "15.00", "-0.1", "",
       con("CTETH-213  ", angular("-15.0000", " 15.0000", " -0.1000"))},
      {"k beyond 1", "CTETH-213K", "-0.25", "1.0001", "0.01", "",
       con("", {"MARGEN ANGULAR DE SIN(TH) INCORRECTO", "SIN(TH) INICIAL = -0.2500",
                "SIN(TH) FINAL =  1.0001", "INCREMENTO K =  0.0100", ""})},
      {"602 samples", "ITU-R 580-5", "0.00", "300.50", "0.50", "66.67",
       con("ITU-R 580-5", {"NUMERO DE MUESTRAS ANGULARES MAYOR QUE 601", "ANGULO INICIAL =  0.0000",
                           "ANGULO FINAL =300.5000", "INCREMENTO ANGULAR =  0.5000", ""})},
      {"far too many samples", "ITU-R 580-5", "-360.00", "360.00", "0.001", "66.67",
       con("ITU-R 580-5", {"NUMERO DE MUESTRAS ANGULARES MAYOR QUE 601", "ANGULO INICIAL =********",
                           "ANGULO FINAL =360.0000", "INCREMENTO ANGULAR =  0.0010", ""})},
  };
  for (const auto& r : tabla) {
    SCOPED_TRACE(r.caso);
    Peticion p;
    p.nombre = "MALA";
    // Every case uses MALA.GAI, overwritten on each pass, and Salidas() skips it.
    p.tipo = r.tipo, p.inicial = r.inicial, p.final = r.final, p.paso = r.paso, p.dl = r.dl;
    // Only a nonzero status is required here, not a particular one.
    EXPECT_NE(Ejecuta(p.Lineas()), 0);
    EXPECT_EQ(LineasConsola(consola_), r.consola);
    // A refused request writes neither a header nor a binary.
    EXPECT_TRUE(Salidas().empty());
  }
}

TEST_F(Redudo, SamplesUpTo601AreTaken) {
  Peticion p = Defecto("ITU-R 580-5");
  // 0 to 300 in steps of 0.5 gives 601 samples, the most accepted; the "602 samples" refusal lies
  // one step further.
  p.inicial = "0.00", p.final = "300.00", p.paso = "0.50";
  ASSERT_EQ(Ejecuta(p.Lineas(), p.nombre), 0) << consola_;
  EXPECT_EQ(Lee(range_.Host("MASCARAS/ITUR5805.BIN")).size(), 16u * 601);
}

// No control file is ever written here, so no echo comes before the block, and the name appears
// padded to its 100 columns.
TEST_F(Redudo, AMissingControlFileStopsWithItsBlock) {
  const std::string nombre = "C:\\MASCARAS\\NOHAY.GAI";
  EXPECT_NE(EjecutaSobre(nombre), 0);
  EXPECT_EQ(LineasConsola(consola_),
            DosVeces({"IMPOSIBLE ABRIR EL FICHERO DE CONTROL DE ENTRADA. FICHERO :",
                      nombre + std::string(100 - nombre.size(), ' ')}));
  EXPECT_TRUE(Salidas().empty());
}

// A control file saved by an editor with other line ends than the mask window's CR LF: every end
// of corvane's table reads as the same seven lines, and the same mask pair comes out.
TEST_F(Redudo, AControlFileOfAnyLineEndsGivesTheSameMask) {
  // The CR LF run gives the reference header and binary for the loop below.
  const Peticion p = Defecto("ITU-R 580-5");
  ASSERT_EQ(Ejecuta(p.Lineas(), p.nombre), 0) << consola_;
  const std::string cabecera = Lee(range_.Host("MASCARAS/ITUR5805.CAB"));
  const std::string binario = Lee(range_.Host("MASCARAS/ITUR5805.BIN"));
  for (const char* fin : {"\n", "\r", "\r\r\n", "\n\r"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(fin)));
    // The outputs are removed before each pass, so a file left over cannot pass the comparison.
    std::filesystem::remove(range_.Host("MASCARAS/ITUR5805.CAB"));
    std::filesystem::remove(range_.Host("MASCARAS/ITUR5805.BIN"));
    // The control file is OTRA.GAI, but its lines still name ITUR5805, so the outputs land where
    // the reference was read.
    std::ofstream f(range_.Host("MASCARAS/OTRA.GAI"), std::ios::binary);
    for (const auto& l : p.Lineas()) f << l << fin;
    f.close();
    ASSERT_EQ(EjecutaSobre("C:\\MASCARAS\\OTRA.GAI"), 0) << consola_;
    EXPECT_EQ(Lee(range_.Host("MASCARAS/ITUR5805.CAB")), cabecera);
    EXPECT_EQ(Lee(range_.Host("MASCARAS/ITUR5805.BIN")), binario);
  }
}

TEST_F(Redudo, LineSevenIsReadForTheItuMasksOnly) {
  Peticion cteth = Defecto("CTETH-213");
  // A non-numeric D/lambda is harmless for CTETH-213, because that line is not read for it.
  cteth.dl = "basura";
  EXPECT_EQ(Ejecuta(cteth.Lineas(), cteth.nombre), 0) << consola_;

  Peticion itu = Defecto("ITU-R 580-3");
  auto lineas = itu.Lineas();
  lineas.pop_back();
  EXPECT_EQ(Ejecuta(lineas, "SINLINEA7"), corvane::tools::kExitIoError);
  EXPECT_FALSE(std::filesystem::exists(range_.Host("MASCARAS/ITUR5803.CAB")));
}

// A path longer than its 100 columns would be cut to another file's name: redudo refuses it
// before any output, whether it is the control file's name or a path the control file gives
// (running on past column 100 where the comment should begin with "!").
TEST_F(Redudo, APathLongerThanItsHundredColumnsIsRefusedBeforeAnyOutput) {
  // 12 + 95 + 4 = 111 characters: cut at column 100 it would still name a file in C:\MASCARAS.
  const std::string larga = "C:\\MASCARAS\\" + std::string(95, 'L');
  // The four console lines of a name refused for length, which come before any output.
  auto refusal = [](const std::string& que, const std::string& nombre) {
    return std::vector<std::string>{"", " EL NOMBRE DEL " + que + " TIENE MAS DE 100 CARACTERES:", " " + nombre,
                                    "NO SE GENERA EL FICHERO DE SALIDA"};
  };
  struct Caso {
    const char* caso;
    int linea;  // the line of the control file replaced (0: none)
    std::string texto;
    std::vector<std::string> consola;
  } casos[] = {
      {"a header path without a comment", 0, larga + ".CAB", refusal("FICHERO DE CABECERA", larga + ".CAB")},
      {"a header path with the comment right after it", 0, larga + ".CAB! FICHERO DE CABECERA",
       refusal("FICHERO DE CABECERA", larga + ".CAB! FICHERO DE CABECERA")},
      {"a blank in column 101", 0, "C:\\MASCARAS\\" + std::string(88, 'B') + " SA.CAB",
       refusal("FICHERO DE CABECERA", "C:\\MASCARAS\\" + std::string(88, 'B') + " SA.CAB")},
      {"a binary path", 1, larga + ".BIN", refusal("FICHERO BINARIO", larga + ".BIN")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    Peticion p = Defecto("ITU-R 580-5");
    auto lineas = p.Lineas();
    lineas[static_cast<std::size_t>(c.linea)] = c.texto;
    EXPECT_EQ(Ejecuta(lineas), corvane::tools::kExitIoError);
    EXPECT_EQ(LineasConsola(consola_), c.consola);
    EXPECT_TRUE(Salidas().empty());
  }

  // The control file's own name: 101 characters are refused, not cut to the 100 of another file.
  std::filesystem::create_directories(range_.Host("MASCARAS/" + std::string(80, 'C')));
  // 12 + 80 + 1 + 4 + 4 = 101 characters.
  const std::string control = "C:\\MASCARAS\\" + std::string(80, 'C') + "\\" + std::string(4, 'G') + ".GAI";
  ASSERT_EQ(control.size(), 101u);
  {
    // Creates the file named by the first 100 characters, ending in ".GA", a valid control file
    // that cutting the name would open; the run must refuse instead.
    std::ofstream cortado(range_.Host("MASCARAS/" + std::string(80, 'C') + "/GGGG.GA"), std::ios::binary);
    for (const auto& l : Defecto("ITU-R 580-5").Lineas()) cortado << l << "\r\n";
  }
  EXPECT_EQ(EjecutaSobre(control), corvane::tools::kExitIoError);
  EXPECT_EQ(LineasConsola(consola_), refusal("FICHERO DE CONTROL", control));
  // Nothing but the folder created above may be in MASCARAS.
  EXPECT_TRUE(Salidas().size() == 1u && Salidas()[0] == std::string(80, 'C'));
}

TEST_F(Redudo, APathOfExactlyAHundredColumnsRunsWithItsCommentRightAfterIt) {
  Peticion p = Defecto("CTETH-213");
  // 12 + 84 + 4 = 100 characters with the extension, which exactly fills the field, so the "!" of
  // the comment falls in column 101.
  const std::string cien = "C:\\MASCARAS\\" + std::string(84, 'M');
  ASSERT_EQ((cien + ".CAB").size(), 100u);
  auto lineas = p.Lineas();
  lineas[0] = cien + ".CAB! FICHERO DE CABECERA";
  lineas[1] = cien + ".BIN! FICHERO BINARIO";
  ASSERT_EQ(Ejecuta(lineas), 0) << consola_;
  EXPECT_TRUE(std::filesystem::exists(range_.Host("MASCARAS/" + std::string(84, 'M') + ".CAB")));
  // 301 samples, two records of 8-byte doubles each.
  EXPECT_EQ(Lee(range_.Host("MASCARAS/" + std::string(84, 'M') + ".BIN")).size(), 16u * 301);
}

}  // namespace
