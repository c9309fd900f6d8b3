// The representation definition file: a golden file with every block read and written back byte
// for byte through the representation window, the reader's rules on hand-written lines, and the
// writer's normalised fields read back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "results/ProcResultados.h"
#include "results/frmResultados.h"
#include "tests/results/resultados_comun.h"
#include "tests/support/registro_representacion.h"

namespace corvane::test {
namespace {

std::string Golden() {
  std::ifstream in(std::string(CORVANE_FIXTURES) + "/results/COMPLETA.RDR", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A definition file of the given lines (CR LF ends, Windows-1252).
void Escribe(const std::string& ruta, const std::vector<std::string>& lineas) {
  std::string s;
  for (const std::string& l : lineas) s += l + "\r\n";
  paths::WriteAll(ruta, s);
}

class FicheroRepresentacion : public Representacion {
 protected:
  // Reads lines through the reader.
  void Lee(const std::vector<std::string>& lineas) {
    Escribe("C:\\R.RDR", lineas);
    results::LeeFicheroRepresentacion("C:\\R.RDR");
  }
  // The lines after a list of one measurement, as every definition starts.
  void LeeTrasMedidas(std::vector<std::string> lineas) {
    lineas.insert(lineas.begin(), {"MEDIDAS        1            N", "              C:\\M\\A\\B\\AB_12000.RNF"});
    Lee(lineas);
  }
};

TEST_F(FicheroRepresentacion, GoldenFileWithEveryBlockRoundTripsThroughTheWindow) {
  const std::string carpeta = "C:\\CLIENTES\\ACME SA\\PROY 1\\ANT,2";
  Esferica(carpeta + "\\AB_12000.RNF");
  Esferica(carpeta + "\\AB_15000.RNF");
  paths::WriteAll(carpeta + "\\COMPLETA.RDR", Golden());
  CargandoDefinicion = -1;
  FicheroProcesoActual = carpeta + "\\COMPLETA.RDR";
  results::frmResultados& f = forms::The<results::frmResultados>();
  EXPECT_TRUE(host.Boxes().empty());

  // The paths came back whole, blanks and commas included, and named the project.
  ASSERT_EQ(f.lstFicheros.ListCount(), 2);
  EXPECT_EQ(f.lstFicheros.List(1), carpeta + "\\AB_15000.RNF");
  EXPECT_EQ(NombreFicheroDatos, "AB_12000.RNF");
  EXPECT_EQ(NombreAntena, "ANT,2");
  EXPECT_EQ(NombreProyecto, "PROY 1");
  EXPECT_EQ(NombreCliente, "ACME SA");
  EXPECT_EQ(corvane::test::rep::TextoGraficos(16), "Diagrama de prueba  ");
  EXPECT_EQ(corvane::test::rep::TextoGraficos(17), "Co polar");
  EXPECT_EQ(corvane::test::rep::TextoGraficos(18), "Cross polar");
  EXPECT_EQ(corvane::test::rep::TextoGraficos(19), "Gálibo ITU");

  // What OK saves: the window's definition copied into the record, then the record written.
  results::GuardaDatosRepresentacion("C:\\COPIA.RDR", f.Registro(), f.lstFicheros.Items());
  ASSERT_TRUE(results::EscribeFicheroRepresentacion("C:\\COPIA.RDR", results::DefinicionEnMemoria()));
  EXPECT_EQ(ReadBytes(rango.Host("COPIA.RDR").string()), Golden());
}

TEST_F(FicheroRepresentacion, MeasurementPathsAreReadWholeAndACountOfZeroKeepsTheList) {
  Lee({"MEDIDAS        3            N", "              C:\\A B\\C,D\\X_1.CAB", "  \"C:\\Q\\Y.RNF\"  ",
       "              C:\\E\\Z.RCF", "FIN"});
  EXPECT_EQ(results::DatosRepresentacion.ficheros, (std::vector<std::string>{"C:\\A B\\C,D\\X_1.CAB", "C:\\Q\\Y.RNF", "C:\\E\\Z.RCF"}));
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(0), "0");
  EXPECT_EQ(NombreAntena, "C,D");
  EXPECT_EQ(NombreProyecto, "A B");

  Lee({"MEDIDAS        0            S", "FIN"});
  EXPECT_EQ(results::DatosRepresentacion.ficheros.size(), 3u);
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(0), "1");
  EXPECT_EQ(NombreFicheroDatos, "X_1.CAB");
  EXPECT_TRUE(host.Boxes().empty());
}

// A count larger than its list: one box naming the file, the count's line, the count declared and
// the entries found, not a box for each missing entry (32,766 of them); the lines after the list
// are read as the keyword lines they are.
TEST_F(FicheroRepresentacion, ACountLargerThanItsListGivesOneBox) {
  const std::string kError = "No existe el fichero o está dañado\r\nC:\\R.RDR, line ";
  host.ExpectBox("ERROR RESULTADOS", kError + "1: MEDIDAS declares 32767 entries; the file holds 1.");
  Lee({"MEDIDAS        32767        S", "              C:\\M\\A\\B\\AB_12000.RNF", "", "",
       "REDUDO        C:\\MASCARAS\\ITUR5803.CAB", "", "FIN"});
  host.VerifyAllUsed();
  EXPECT_EQ(results::DatosRepresentacion.ficheros, (std::vector<std::string>{"C:\\M\\A\\B\\AB_12000.RNF"}));
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(0), "1");
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(2), "C:\\MASCARAS\\ITUR5803.CAB");
  EXPECT_EQ(NombreAntena, "B");

  // At the end of the file, and with no entry at all.
  host.ExpectBox("ERROR RESULTADOS", kError + "2: MEDIDAS declares 3 entries; the file holds 2.");
  Lee({"FIN", "MEDIDAS        3             N", "              C:\\X\\A.CAB", "              C:\\X\\B.CAB"});
  EXPECT_EQ(results::DatosRepresentacion.ficheros, (std::vector<std::string>{"C:\\X\\A.CAB", "C:\\X\\B.CAB"}));
  host.ExpectBox("ERROR RESULTADOS", kError + "1: MEDIDAS declares 1 entry; the file holds 0.");
  Lee({"MEDIDAS        1             N", "", "FIN"});

  // A cut list shorter than its count keeps the cuts it has.
  host.ExpectBox("ERROR RESULTADOS", kError + "2: ARG3_CTE declares 5 entries; the file holds 2.");
  Lee({"INI_GRAFICOS", "ARG3_CTE       5            10            20            ", "FIN"});
  EXPECT_EQ(corvane::test::rep::Textos(results::CortesArg3), (std::vector<std::string>{"10", "20"}));
  EXPECT_TRUE(results::DatosRepresentacion.secciones.cortesArg3);

  // A count no list can have is checked before it is converted: its box, and no list.
  host.ExpectBox("ERROR RESULTADOS", kError + "1: the count \"99999999999999999999\" of MEDIDAS is beyond 32767.");
  Lee({"MEDIDAS       99999999999999999999", "FIN"});
  host.ExpectBox("ERROR RESULTADOS", kError + "1: the count \"" + std::string(200, '7') + "...\" of ARG4_CTE is beyond 32767.");
  Lee({"ARG4_CTE      " + std::string(400, '7'), "FIN"});
  host.VerifyAllUsed();
  EXPECT_EQ(host.Boxes().size(), 6u);
}

TEST_F(FicheroRepresentacion, CutListsRotationsNormalisationAndFormats) {
  LeeTrasMedidas({"INI_GRAFICOS", "ARG3_CTE      T             ", "ARG4_CTE       2            10            20            ",
       "GIRO          15", "GIRO_EULER    0.00          0.00          0.00          S",
       "TNORMALIZ     MT            3.456", "ASCII         S             DBG", "FIN"});
  EXPECT_EQ(corvane::test::rep::TextoGraficos(3), "1");
  EXPECT_EQ(corvane::test::rep::TextoGraficos(4), "1");
  EXPECT_FALSE(results::DatosRepresentacion.secciones.cortesArg3);
  EXPECT_EQ(corvane::test::rep::TextoGraficos(6), "1");
  EXPECT_EQ(corvane::test::rep::TextoGraficos(7), "0");
  EXPECT_TRUE(results::DatosRepresentacion.secciones.cortesArg4);
  EXPECT_EQ(corvane::test::rep::Textos(results::CortesArg4), (std::vector<std::string>{"10", "20"}));
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(8), "15");
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(7), "1");
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(24), "0.00");
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(27), "1");
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(23), "1");
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(9), "Normalizado respecto Módulo Total");
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(10), "3.46");
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(11), "1");
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(12), "True");
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(13), "False");

  // Without a normalisation the writer leaves its code empty and the level comes first.
  LeeTrasMedidas({"ARG3_CTE      0", "GIRO          0.00", "GIRO_EULER    0             0             5",
       "TNORMALIZ                   2", "FIN"});
  EXPECT_EQ(corvane::test::rep::TextoGraficos(3), "0");
  EXPECT_EQ(corvane::test::rep::TextoGraficos(4), "0");
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(7), "0");
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(27), "0");
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(23), "1");
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(9), "");
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(10), "2.00");
  EXPECT_TRUE(host.Boxes().empty());

  // A level with a decimal comma, a code no table holds: the file is refused where they stand,
  // never read as 0.00 or as no normalisation.
  const std::string kError = "No existe el fichero o está dañado\r\nC:\\R.RDR, line ";
  host.ExpectBox("ERROR RESULTADOS", kError + "3: the value \"3,456\" of TNORMALIZ is not a number (digits with at most "
                                              "one \".\" and an optional \"-\", at most 24 characters).");
  LeeTrasMedidas({"TNORMALIZ     MT            3,456", "FIN"});
  host.ExpectBox("ERROR RESULTADOS", kError + "3: the value \"ZZ\" of TNORMALIZ is none of its codes.");
  LeeTrasMedidas({"TNORMALIZ     ZZ            2", "FIN"});
  host.VerifyAllUsed();
}

TEST_F(FicheroRepresentacion, GainLinesRegrowTheTableAndAFileWithoutThemKeepsIt) {
  LeeTrasMedidas({"-             1             2             3             4             5             6",
       "-             7             8             9             10            11            12", "FIN"});
  ASSERT_EQ(results::TablaGanancia.size(), 2u);
  EXPECT_EQ(results::TablaGanancia[1], (corvane::test::rep::FilaDe({"7", "8", "9", "10", "11", "12"})));
  LeeTrasMedidas({"GANANCIA      N", "FIN"});
  EXPECT_EQ(results::TablaGanancia.size(), 2u);
}

TEST_F(FicheroRepresentacion, ResetValuesAndTheReadersBoxes) {
  corvane::test::rep::PonRepresentacion(2, "viejo");
  LeeTrasMedidas({"FIN"});
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(2), "");
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(12), "False");
  EXPECT_EQ(corvane::test::rep::TextoGraficos(0), "2");
  EXPECT_EQ(corvane::test::rep::TextoGraficos(5), "0");
  EXPECT_EQ(corvane::test::rep::TextoGraficos(21), "2");
  EXPECT_TRUE(host.Boxes().empty());

  // The warning names where the first entry passed over stands.
  host.ExpectBox("AVISO RESULTADOS", "Se han ignorado algunas entradas, compruebe la configuración\r\n"
                                     "C:\\R.RDR, line 3: \"INTERPOLACION\" is no key of a representation definition.");
  LeeTrasMedidas({"INTERPOLACION", "CLAVE_RARA   1", "FIN"});

  // A missing file: the box of its open alone (nothing is read after it, so no box of a read
  // follows, "Bad file name or number" or another).
  host.ExpectBox("ERROR RESULTADOS", "No existe el fichero o está dañado\r\nFile not found: C:\\NO_ESTA.RDR");
  EXPECT_FALSE(results::LeeFicheroRepresentacion("C:\\NO_ESTA.RDR"));
  ASSERT_EQ(host.Boxes().size(), 2u);
  EXPECT_EQ(host.Boxes()[1].icon, forms::vbCritical);

  // An empty file: the first read fails, and says so.
  paths::WriteAll("C:\\VACIO.RDR", "");
  host.ExpectBox("ERROR RESULTADOS", "No existe el fichero o está dañado\r\nC:\\VACIO.RDR is empty.");
  EXPECT_FALSE(results::LeeFicheroRepresentacion("C:\\VACIO.RDR"));
  EXPECT_EQ(host.Boxes().size(), 3u);

  // A count no integer holds, on every line of the file: one box for the file.
  host.AnswerBox(forms::vbOK);
  Lee(std::vector<std::string>(40, "MEDIDAS       99999         N"));
  ASSERT_EQ(host.Boxes().size(), 4u);
  EXPECT_EQ(host.Boxes()[3].text,
            "No existe el fichero o está dañado\r\nC:\\R.RDR, line 1: the count \"99999\" of MEDIDAS is beyond 32767.");
}

// The writer's normalised fields, read back.
TEST_F(FicheroRepresentacion, WrittenFieldsReadBackAsTheWindowMeantThem) {
  for (std::size_t e = 0; e < 31; ++e)
    if (results::Marca* marca = corvane::test::rep::ElementoGraficos(e).marca) *marca = results::Marca::Ilegible;
  corvane::test::rep::PonGraficos(16, "");
  corvane::test::rep::PonGraficos(3, "0");
  results::DatosRepresentacion.secciones.cortesArg3 = true;
  results::CortesArg3 = corvane::test::rep::NumerosDe({"5", "15"});
  results::DefinicionRepresentacion d = results::DefinicionEnMemoria();
  d.ficheros = {"C:\\D\\A.CAB"};
  d.general.graficos = results::Marca::Si;
  d.general.componentesSalida = results::ComponentesSalida::CXTP;
  d.general.giroPolarizacion = results::Marca::Si;
  d.general.anguloGiro = text::NumeroDe("0");
  d.general.giroEuler = results::Marca::No;
  d.general.normalizacion = results::Normalizacion::SinNormalizar;
  const std::string texto = results::TextoFicheroRepresentacion(d);
  EXPECT_NE(texto.find("\r\nTITULO" + std::string(9, ' ') + "|\r\n"), std::string::npos);
  EXPECT_NE(texto.find("\r\n3D            \r\n"), std::string::npos);
  EXPECT_NE(texto.find("\r\nGIRO          0.00\r\n"), std::string::npos);
  EXPECT_NE(texto.find("\r\nGIRO_EULER    0             0             0             N\r\n"), std::string::npos);
  EXPECT_NE(texto.find("\r\nTNORMALIZ     SN            0.00\r\n"), std::string::npos);

  paths::WriteAll("C:\\W.RDR", texto);
  results::LeeFicheroRepresentacion("C:\\W.RDR");
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(5), "Copolar-Contrapolar ---> Theta-Phi");
  EXPECT_EQ(corvane::test::rep::TextoGraficos(16), "");
  EXPECT_EQ(corvane::test::rep::TextoGraficos(0), "2");
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(7), "0");
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(23), "0");
  EXPECT_EQ(corvane::test::rep::TextoGraficos(3), "1");
  EXPECT_EQ(corvane::test::rep::Textos(results::CortesArg3), (std::vector<std::string>{"5", "15"}));
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(FicheroRepresentacion, GainLinesOfFilesWithoutValuesKeepTheirPlace) {
  results::NumFicherosMedida = 2;
  results::TablaGanancia = {corvane::test::rep::FilaDe({"1", "2", "3", "4", "5", "6"})};
  results::DefinicionRepresentacion d = results::DefinicionEnMemoria();
  d.ficheros = {"C:\\D\\A.CAB", "C:\\D\\B.CAB"};
  d.general.parametros.ganancia = results::Marca::Si;
  const std::string texto = results::TextoFicheroRepresentacion(d);
  EXPECT_NE(texto.find("\r\n-             1             2             3             4             5             6\r\n-" +
                       std::string(83, ' ') + "\r\nANCHO_HAZ"),
            std::string::npos);
}

// A value the windows cannot take reports itself where it is read: one box for the file, naming
// its line and quoting the value, never a run-time error's text; its element keeps its reset
// value, which the window opens with: never "Subscript out of range", "'Text' property is
// read-only", "Type mismatch" or "Overflow", which a window would meet on such a value.
TEST_F(FicheroRepresentacion, ABadValueGivesOneBoxNamingItsLine) {
  const std::string kError = "No existe el fichero o está dañado\r\nC:\\R.RDR, line ";
  const std::string kMedida = "              C:\\M\\A\\B\\AB_12000.RNF";
  const std::string largo(41, '1');
  struct Caso {
    const char* nombre;
    std::vector<std::string> lineas;
    std::string caja;  // after kError
  } casos[] = {
      {"a count that is no number", {"MEDIDAS       X             N", kMedida, "", "FIN"},
       "1: the count \"X\" of MEDIDAS is not a whole number written in digits."},
      {"a count with a fraction", {"MEDIDAS       1.5           N", kMedida, "", "FIN"},
       "1: the count \"1.5\" of MEDIDAS is not a whole number written in digits."},
      {"a count of 0 with no list before", {"MEDIDAS        0            N", "", "FIN"}, "1: MEDIDAS lists no measurement file."},
      {"a count larger than its list, the keyword lines after it",
       {"MEDIDAS        3            N", kMedida, "REDUDO        C:\\X.CAB", "FIN"}, "1: MEDIDAS declares 3 entries; the file holds 1."},
      {"an output component code", {"MEDIDAS        1            N", kMedida, "", "CMPTES_OUT    XYXY", "FIN"},
       "4: the value \"XYXY\" of CMPTES_OUT is none of its codes."},
      {"a reference polarisation code", {"MEDIDAS        1            N", kMedida, "", "POL_REF       Q", "FIN"},
       "4: the value \"Q\" of POL_REF is none of its codes."},
      {"a swap that is neither S nor N", {"MEDIDAS        1            N", kMedida, "", "CAMBIACMPTES  Q", "FIN"},
       "4: the value \"Q\" of CAMBIACMPTES is neither S nor N."},
      {"a rotation beyond a double", {"MEDIDAS        1            N", kMedida, "", "GIRO          " + std::string(400, '9'), "FIN"},
       "4: the value \"" + std::string(200, '9') + "...\" of GIRO is not a number (digits with at most one \".\" and an optional \"-\", at most 24 characters)."},
      {"an interpolation value longer than a number", {"MEDIDAS        1            N", kMedida, "", "ARG3          " + largo, "FIN"},
       "4: the value \"" + largo + "\" of ARG3 is not a number (digits with at most one \".\" and an optional \"-\", at most 24 characters)."},
      {"an axis limit kept as text", {"MEDIDAS        1            N", kMedida, "", "EJEX          S             1E999", "FIN"},
       "4: the value \"1E999\" of EJEX is not a number (digits with at most one \".\" and an optional \"-\", at most 24 characters)."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    results::DatosRepresentacion.ficheros.clear();
    host.ExpectBox("ERROR RESULTADOS", kError + c.caja);
    Escribe("C:\\R.RDR", c.lineas);
    EXPECT_FALSE(results::LeeFicheroRepresentacion("C:\\R.RDR"));
    host.VerifyAllUsed();
  }
  EXPECT_EQ(corvane::test::rep::TextoGraficos(22), "");  // the refused axis limit
  // As the reset left them: the swap box not ticked, no output components chosen.
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(14), "0");
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(5), "");
  EXPECT_EQ(host.Boxes().size(), std::size(casos));

  // The writer's mark of no choice is no bad code, and a file of many bad values gives one box.
  Lee({"MEDIDAS        1            N", kMedida, "", "CMPTES_OUT    N", "POL_REF       N", "TNORMALIZ     0.00", "FIN"});
  EXPECT_EQ(host.Boxes().size(), std::size(casos));
  host.AnswerBox(forms::vbOK);
  std::vector<std::string> muchas{"MEDIDAS        1            N", kMedida, ""};
  for (int k = 0; k < 40; ++k) muchas.insert(muchas.end(), {"CAMBIACMPTES  Q", "CMPTES_OUT    XYXY", "CLAVE_RARA"});
  Lee(muchas);
  EXPECT_EQ(host.Boxes().size(), std::size(casos) + 1);
}

// What a line holds beyond its values, and a line outside any list, is passed over by the one rule
// of every keyword file: the values before it are taken, and the warning names the line, what was
// passed over and why: words after a line's last value, or after a cut list, do not refuse a
// .RDR, and a path after its list is not dropped without a word.
TEST_F(FicheroRepresentacion, WhatALinePassesOverIsNamedInTheWarning) {
  const std::string kAviso = "Se han ignorado algunas entradas, compruebe la configuración\r\nC:\\R.RDR, line ";
  struct Caso {
    const char* nombre;
    std::vector<std::string> lineas;  // after the list of one measurement
    std::string aviso;                // after kAviso
  } casos[] = {
      {"a rotation and a second one", {"GIRO          15            16", "FIN"},
       "3: GIRO holds one value: \"16\" follows it."},
      {"a cut list and one more cut", {"INI_GRAFICOS", "ARG3_CTE       2            10            20            30", "FIN"},
       "4: ARG3_CTE holds 3 values: \"30\" follows them."},
      {"all cuts and a word", {"INI_GRAFICOS", "ARG4_CTE      T             5", "FIN"},
       "4: ARG4_CTE holds one value: \"5\" follows it."},
      {"a level and a word", {"TNORMALIZ     MT            3.456         dB", "FIN"},
       "3: TNORMALIZ holds 2 values: \"dB\" follows them."},
      {"a block's start that holds a word", {"INI_TRANSF    S", "FIN"},
       "3: INI_TRANSF holds no value: \"S\" follows it."},
      {"a path after its list", {"              C:\\M\\A\\B\\AB_15000.RNF", "FIN"},
       "3: the line that begins \"C:\\M\\A\\B\\AB_15000.RNF\" holds no key: it is no entry of a list whose count is before it."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    host.ExpectBox("AVISO RESULTADOS", kAviso + c.aviso);
    LeeTrasMedidas(c.lineas);
    host.VerifyAllUsed();
  }
  // What the lines gave before the words passed over is taken.
  EXPECT_EQ(results::DatosRepresentacion.ficheros, (std::vector<std::string>{"C:\\M\\A\\B\\AB_12000.RNF"}));
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(8), "");  // reset by the last read
  host.ExpectBox("AVISO RESULTADOS", kAviso + "4: ARG3_CTE holds 3 values: \"30\" follows them.");
  LeeTrasMedidas({"GIRO          15", "ARG3_CTE       2            10            20            30",
                  "TNORMALIZ     MT            3.456         dB", "FIN"});
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(8), "15");
  EXPECT_EQ(corvane::test::rep::Textos(results::CortesArg3), (std::vector<std::string>{"10", "20"}));
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(10), "3.46");
}

// A file of binary bytes: one box, not one a line nor the ignored-entries warning after it.
TEST_F(FicheroRepresentacion, ABinaryFileGivesOneBox) {
  std::string basura;
  for (int i = 0; i < 4096; ++i) basura += static_cast<char>((i * 37 + 11) % 256);
  paths::WriteAll("C:\\R.RDR", "MEDIDAS       " + basura);
  host.AnswerBox(forms::vbOK);
  EXPECT_FALSE(results::LeeFicheroRepresentacion("C:\\R.RDR"));
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0].title, "ERROR RESULTADOS");
  EXPECT_LT(host.Boxes()[0].text.size(), 600u);
}

}  // namespace
}  // namespace corvane::test
