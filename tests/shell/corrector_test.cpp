// The header corrector: the rewrite of one header's text, then the window over a folder as the
// operator uses it (a second pass changes nothing), and what it does with files it cannot read or
// write and with a folder that holds no header.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "config/CabeceraMedida.h"
#include "config/Configuracion.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/operator.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "shell/ProcCorrector.h"
#include "base/Procedimientos.h"
#include "shell/frmcorrector.h"
#include "shell/principal.h"
#include "tests/support/hostiles.h"
#include "tests/support/juicio_caja.h"
#include "tests/support/measurement_fixture.h"
#include "tests/support/range_template.h"
#include "tests/support/temp_range.h"
#include "tests/support/valores_clase.h"

namespace corvane::shell {
namespace {

namespace fs = std::filesystem;

const std::string kCarpeta = "C:\\CABECERAS";

// A measurement header's first lines around its ORGANIZATION line.
std::string Cabecera(const std::string& organizacion, const std::string& fin = corvane::text::kCrLf) {
  return "\f" + fin + "\f" + fin + "\f" + fin + fin + fin + organizacion + fin + "CREATION: 24/04/2006     10:11:12" + fin +
         "FREQUENCY         12.00000000       12.00000000     GHz     1 CMPLX" + fin;
}

TEST(Corrector, KeyAndValueOfALine) {
  EXPECT_EQ(getkey("ORGANIZATION OF: C:\\A:B"), "ORGANIZATION OF");
  EXPECT_EQ(getvalor("ORGANIZATION OF: C:\\A:B"), " C:\\A:B");
  EXPECT_EQ(getkey("FIN"), "BLANCO");
  EXPECT_EQ(getvalor("FIN"), "BLANCO");
  EXPECT_EQ(getkey(":x"), "");
}

TEST(Corrector, TheOrganizationLineNamesTheBinaryBesideTheHeader) {
  struct Caso {
    const char* nombre;
    std::string cabecera;
    const char* extBinario;
    std::string binario;  // what the header names afterwards
    std::string texto;    // the whole text afterwards
  };
  const std::string bin = "ORGANIZATION OF: C:\\H\\X_1.BIN";
  const std::vector<Caso> casos = {
      {"upper case", "C:\\H\\X_1.CAB", "BIN", "C:\\H\\X_1.BIN", Cabecera(bin)},
      // The extension's real length, not three characters.
      {"four letters", "C:\\H\\X_1.HEAD", "DATA", "C:\\H\\X_1.DATA", Cabecera("ORGANIZATION OF: C:\\H\\X_1.DATA")},
      {"two letters", "C:\\H\\X_1.HD", "BIN", "C:\\H\\X_1.BIN", Cabecera(bin)},
      {"dots in folders", "C:\\V1.2\\X.RNF", "BNF", "C:\\V1.2\\X.BNF", Cabecera("ORGANIZATION OF: C:\\V1.2\\X.BNF")},
      {"lower case name", "C:\\H\\x.cab", "BIN", "C:\\H\\x.BIN", Cabecera("ORGANIZATION OF: C:\\H\\x.BIN")},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(BinarioDeCabecera(c.cabecera, c.extBinario), c.binario) << c.nombre;
    bool tiene = false;
    EXPECT_EQ(CabeceraConBinario(Cabecera("ORGANIZATION OF: C:\\OTRA\\Y.BIN"), c.binario, tiene), c.texto) << c.nombre;
    EXPECT_TRUE(tiene) << c.nombre;
  }
  // The line is the one whose first word is ORGANIZATION, as the header's reader takes it, in any
  // letter case; a blank before it makes no such word.
  bool tiene = false;
  EXPECT_EQ(CabeceraConBinario(Cabecera("organization of:C:\\OTRA\\Y.BIN"), "C:\\H\\X_1.BIN", tiene), Cabecera(bin));
  EXPECT_TRUE(tiene);
  const std::string conBlanco = Cabecera(" ORGANIZATION OF: C:\\OTRA\\Y.BIN");
  EXPECT_EQ(CabeceraConBinario(conBlanco, "C:\\H\\X_1.BIN", tiene), conBlanco);
  EXPECT_FALSE(tiene);
  // LF line ends come out as CR LF; nothing is added after the last line, so a second pass gives
  // the same text.
  const std::string primera = CabeceraConBinario(Cabecera("ORGANIZATION OF: Y", "\n"), "C:\\H\\X_1.BIN", tiene);
  EXPECT_EQ(primera, Cabecera(bin));
  EXPECT_EQ(CabeceraConBinario(primera, "C:\\H\\X_1.BIN", tiene), primera);
}

// The forms of a header's binary line: which the corrector and the copy rewrite, and which the
// header's reader takes (its value after the ":", "" without one). Both rewriters take the line
// whose first word is the reader's key in any letter case, and give it the reader's form, so that
// a header they have rewritten names its binary to the reader as well.
TEST(Corrector, TheRewritersTakeTheLineTheReaderTakes) {
  struct Caso {
    const char* linea;
    bool reescrita;
    std::optional<std::string> leida;
  };
  const Caso casos[] = {
      {"ORGANIZATION OF: C:\\OTRA\\Y.BIN", true, "C:\\OTRA\\Y.BIN"},
      {"ORGANIZATION OF:C:\\OTRA\\Y.BIN", true, "C:\\OTRA\\Y.BIN"},
      {"organization of: C:\\OTRA\\Y.BIN", true, std::nullopt},
      {"Organization Of: C:\\OTRA\\Y.BIN", true, std::nullopt},
      {"ORGANIZATION  OF: C:\\OTRA\\Y.BIN", true, "C:\\OTRA\\Y.BIN"},
      {"ORGANIZATION\tOF: C:\\OTRA\\Y.BIN", true, "C:\\OTRA\\Y.BIN"},
      {"ORGANIZATION OF : C:\\OTRA\\Y.BIN", true, "C:\\OTRA\\Y.BIN"},
      {"ORGANIZATION OF Y.BIN", true, ""},
      {"ORGANIZATION", true, ""},
      {" ORGANIZATION OF: C:\\OTRA\\Y.BIN", false, std::nullopt},
      {"\tORGANIZATION OF: C:\\OTRA\\Y.BIN", false, std::nullopt},
      {"\fORGANIZATION OF: C:\\OTRA\\Y.BIN", false, std::nullopt},
      {"ORGANIZATION: C:\\OTRA\\Y.BIN", false, std::nullopt},
      {"ORGANIZATIONS OF: C:\\OTRA\\Y.BIN", false, std::nullopt},
  };
  for (const Caso& c : casos) {
    const std::string cabecera = Cabecera(c.linea);
    bool tiene = false;
    const std::string texto = CabeceraConBinario(cabecera, "C:\\H\\X_1.BIN", tiene);
    EXPECT_EQ(tiene, c.reescrita) << c.linea;
    EXPECT_EQ(texto, c.reescrita ? Cabecera("ORGANIZATION OF: C:\\H\\X_1.BIN") : cabecera) << c.linea;
    EXPECT_EQ(LeeTextoCabecera("C:\\H\\X_1.CAB", cabecera).cabecera.organizacion, c.leida) << c.linea;
  }
  // The copy that hands a pair to a tool rewrites by the same rule.
  test::TempRange range;
  paths::MkDir("C:\\H");
  paths::WriteAll("C:\\H\\X_1.CAB", Cabecera("organization of: C:\\OTRA\\Y.BIN"));
  EXPECT_EQ(TextoCabeceraOrganizacion("C:\\H\\X_1", "C:\\TMP\\temporal", ".CAB", ".BIN"),
            Cabecera("ORGANIZATION OF: C:\\TMP\\temporal.BIN"));
}

class CorrectorVentana : public ::testing::Test {
 protected:
  CorrectorVentana() {
    for (const char* c : {"C:\\CORVANE", "C:\\CLIENTES", "C:\\CALIBRACIONES", "C:\\CABECERAS"}) paths::MkDir(c);
    CarpetaPrograma = "C:\\CORVANE";
    DirectorioClientes = "C:\\CLIENTES";
    DirectorioCalibraciones = "C:\\CALIBRACIONES";
    test::InstalaConfiguracion(CarpetaPrograma, DirectorioCalibraciones, DirectorioClientes);
  }
  corvane::shell::frmPrincipal& Principal() {
    corvane::shell::frmPrincipal& p = forms::The<corvane::shell::frmPrincipal>();
    p.Show();
    return p;
  }
  void Escribe(const std::string& nombre, const std::string& contenido) { paths::WriteAll(kCarpeta + "\\" + nombre, contenido); }
  std::string Lee(const std::string& nombre) const { return test::ReadBytes(kCarpeta + "\\" + nombre); }
  // The operator goes up to C:\ and into the folder, as in the folder list.
  void Abre(corvane::shell::frmcorrector& f) {
    forms::Operator::OpenFolder(f.Dir1, "C:\\");
    forms::Operator::OpenFolder(f.Dir1, "CABECERAS");
  }
  // Opens the corrector from the main window and lets the operator act in it.
  void Corrector(corvane::shell::frmPrincipal& p, std::function<void(corvane::shell::frmcorrector&)> accion) {
    host.OnModal<corvane::shell::frmcorrector>(accion);
    forms::Operator::Shortcut(p, "Ctrl+T");
  }

  test::TempRange range;
  forms::HeadlessHost host;
};

TEST_F(CorrectorVentana, AFolderCorrectedTwice) {
  using corvane::text::kCrLf;
  using forms::Operator;
  Escribe("XY_10000.CAB", Cabecera("ORGANIZATION OF: C:\\ANTES\\XY_10000.BIN"));
  Escribe("x.cab", Cabecera("ORGANIZATION OF: C:\\ANTES\\x.BIN"));
  Escribe("LOW.CAB", Cabecera("organization of: C:\\ANTES\\LOW.BIN"));
  Escribe("BLANK.CAB", Cabecera(" ORGANIZATION OF: C:\\ANTES\\BLANK.BIN", "\n"));
  Escribe("NOORG.CAB", "sin cabecera\n");
  Escribe("OK.CAB", Cabecera("ORGANIZATION OF: C:\\CABECERAS\\OK.BIN"));
  Escribe("PAR.RNF", Cabecera("ORGANIZATION OF: C:\\ANTES\\PAR.BNF"));
  Escribe("CAB", Cabecera("ORGANIZATION OF: C:\\ANTES\\CAB.BIN"));
  const std::string blank = Lee("BLANK.CAB"), noorg = Lee("NOORG.CAB"), par = Lee("PAR.RNF"), sinPunto = Lee("CAB");
  corvane::shell::frmPrincipal& p = Principal();

  const std::string informe = kCrLf + "Fixed: 3" + kCrLf + "    LOW.CAB" + kCrLf + "    x.cab" + kCrLf + "    XY_10000.CAB" +
                              kCrLf + "Already correct: 1" + kCrLf + "    OK.CAB" + kCrLf +
                              "Without an ORGANIZATION OF line (left as they are): 2" + kCrLf + "    BLANK.CAB" + kCrLf +
                              "    NOORG.CAB";
  Corrector(p, [&](corvane::shell::frmcorrector& f) {
    EXPECT_EQ(f.Caption(), "Header corrector");
    EXPECT_EQ(f.txtcab.Text(), "CAB");
    EXPECT_EQ(f.txtbin.Text(), "BIN");
    EXPECT_EQ(f.File1.Pattern(), "*.CAB");
    Abre(f);
    EXPECT_EQ(f.File1.Path(), kCarpeta);
    EXPECT_EQ(f.File1.ListCount(), 6);
    host.ExpectBox("CORRECTOR", "Headers fixed correctly." + kCrLf + kCarpeta + informe);
    Operator::Click(f.Command1);
    EXPECT_EQ(host.Boxes().back().icon, forms::vbInformation);
    // A second pass finds everything right and changes no byte.
    const std::string xy = Lee("XY_10000.CAB");
    host.ExpectBox("CORRECTOR", "Headers fixed correctly." + kCrLf + kCarpeta + kCrLf + "Already correct: 4" + kCrLf +
                                    "    LOW.CAB" + kCrLf + "    OK.CAB" + kCrLf + "    x.cab" + kCrLf + "    XY_10000.CAB" +
                                    kCrLf + "Without an ORGANIZATION OF line (left as they are): 2" + kCrLf +
                                    "    BLANK.CAB" + kCrLf + "    NOORG.CAB");
    Operator::Click(f.Command1);
    EXPECT_EQ(Lee("XY_10000.CAB"), xy);
    Operator::Click(f.Command2);
  });
  host.VerifyAllUsed();
  EXPECT_EQ(Lee("XY_10000.CAB"), Cabecera("ORGANIZATION OF: C:\\CABECERAS\\XY_10000.BIN"));
  EXPECT_EQ(Lee("x.cab"), Cabecera("ORGANIZATION OF: C:\\CABECERAS\\x.BIN"));
  EXPECT_EQ(Lee("LOW.CAB"), Cabecera("ORGANIZATION OF: C:\\CABECERAS\\LOW.BIN"));
  EXPECT_EQ(Lee("OK.CAB"), Cabecera("ORGANIZATION OF: C:\\CABECERAS\\OK.BIN"));
  EXPECT_EQ(Lee("BLANK.CAB"), blank);
  EXPECT_EQ(Lee("NOORG.CAB"), noorg);
  EXPECT_EQ(Lee("PAR.RNF"), par);
  EXPECT_EQ(Lee("CAB"), sinPunto);

  // Near-field headers, with their own extensions typed in.
  Corrector(p, [&](corvane::shell::frmcorrector& f) {
    Abre(f);
    Operator::SetText(f.txtcab, "rnf");
    Operator::SetText(f.txtbin, "BNF");
    host.ExpectBox("CORRECTOR", "Headers fixed correctly." + kCrLf + kCarpeta + kCrLf + "Fixed: 1" + kCrLf + "    PAR.RNF");
    Operator::Click(f.Command1);
    Operator::Click(f.Command2);
  });
  EXPECT_EQ(Lee("PAR.RNF"), Cabecera("ORGANIZATION OF: C:\\CABECERAS\\PAR.BNF"));
  host.VerifyAllUsed();
}

// Headers that cannot be written (one read-only, one whose temporary file cannot be made) are
// named in the closing box with the reason and left as they were; the others are corrected. A
// folder without headers and extensions that cannot be used change nothing.
TEST_F(CorrectorVentana, FilesThatFailAndInputThatCannotBeUsed) {
  using corvane::text::kCrLf;
  using forms::Operator;
  Escribe("A.CAB", Cabecera("ORGANIZATION OF: C:\\ANTES\\A.BIN"));
  Escribe("B.CAB", Cabecera("ORGANIZATION OF: C:\\ANTES\\B.BIN"));
  Escribe("R.CAB", Cabecera("ORGANIZATION OF: C:\\ANTES\\R.BIN"));
  const std::string b = Lee("B.CAB"), r = Lee("R.CAB");
  // Where the save writes its temporary file stands a folder: B.CAB cannot be rewritten.
  fs::create_directory(range.Host("CABECERAS/.B.CAB.guardando"));
  fs::permissions(range.Host("CABECERAS/R.CAB"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  corvane::shell::frmPrincipal& p = Principal();

  Corrector(p, [&](corvane::shell::frmcorrector& f) {
    Abre(f);
    host.ExpectBox("CORRECTOR", "Some headers could not be fixed." + kCrLf + kCarpeta + kCrLf + "Fixed: 1" + kCrLf +
                                    "    A.CAB" + kCrLf + "Not fixed, could not be written (left as they were): 2" + kCrLf +
                                    "    B.CAB (Path/File access error: " + kCarpeta + "\\B.CAB)" + kCrLf +
                                    "    R.CAB (Permission denied: " + kCarpeta + "\\R.CAB)");
    Operator::Click(f.Command1);
    EXPECT_EQ(host.Boxes().back().icon, forms::vbCritical);

    // No header of the kind typed: a box, nothing changed.
    Operator::SetText(f.txtcab, "RCF");
    host.ExpectBox("CORRECTOR", "No header files (*.RCF) in the folder" + kCrLf + kCarpeta + kCrLf + "Nothing has been changed.");
    Operator::Click(f.Command1);

    // Extensions that cannot be used.
    for (const auto& [cab, binario] : std::vector<std::pair<std::string, std::string>>{{"", "BIN"}, {"CAB", ""}, {"C.A", "BIN"}, {"CAB", "B\\N"}}) {
      Operator::SetText(f.txtcab, cab);
      Operator::SetText(f.txtbin, binario);
      host.ExpectBox("WARNING CORRECTOR", "You have to enter the header and binary extensions without the dot" + kCrLf +
                                              "(letters and digits, as CAB and BIN)");
      Operator::Click(f.Command1);
    }
    Operator::SetText(f.txtcab, "CAB");
    Operator::SetText(f.txtbin, "cab");
    host.ExpectBox("WARNING CORRECTOR", "The binary extension has to be different from the header extension");
    Operator::Click(f.Command1);
    Operator::Click(f.Command2);
  });
  host.VerifyAllUsed();
  EXPECT_EQ(Lee("A.CAB"), Cabecera("ORGANIZATION OF: C:\\CABECERAS\\A.BIN"));
  EXPECT_EQ(Lee("B.CAB"), b);
  EXPECT_EQ(Lee("R.CAB"), r);

  // A header that is gone by the time it is read.
  const CorreccionCabecera c = CorrigeCabecera(kCarpeta + "\\IDO.CAB", "BIN");
  EXPECT_EQ(c.resultado, CorreccionCabecera::Resultado::NoLeida);
  EXPECT_NE(c.descripcion.find("IDO.CAB"), std::string::npos);
  EXPECT_NE(InformeCorreccion({c}).find("Not fixed, could not be read: 1" + kCrLf + "    IDO.CAB ("), std::string::npos);
}

// What the operator types and what the folder holds reach the boxes quoted and bounded
// (tests/support/juicio_caja.h): an extension of a thousand characters, one with control bytes, and a
// folder of sixty headers whose names are as long as a folder holds.
TEST_F(CorrectorVentana, EveryBoxIsBoundedWhateverItQuotes) {
  using corvane::text::kCrLf;
  using forms::Operator;
  for (int i = 10; i < 70; ++i) Escribe(std::string(232, 'N') + "_" + std::to_string(i) + ".CAB", "sin cabecera\r\n");
  corvane::shell::frmPrincipal& p = Principal();
  struct Caso {
    const char* nombre;
    std::string cab, titulo, dice;
  } casos[] = {
      {"an extension of a thousand characters", std::string(1000, 'X'), "CORRECTOR",
       "No header files (*." + std::string(200, 'X') + "...) in the folder" + kCrLf + kCarpeta + kCrLf},
      {"an extension with control bytes", std::string("C\x01\r\nB", 5), "WARNING CORRECTOR",
       "You have to enter the header and binary extensions without the dot"},
      {"sixty headers with names of 239 characters", "CAB", "CORRECTOR",
       "Without an ORGANIZATION OF line (left as they are): 60" + kCrLf + "    " + std::string(200, 'N') + "..." + kCrLf +
           "    " + std::string(200, 'N') + "..." + kCrLf + "    ... and 58 more"},
  };
  Corrector(p, [&](corvane::shell::frmcorrector& f) {
    Abre(f);
    for (const Caso& c : casos) {
      Operator::SetText(f.txtcab, c.cab);
      Operator::SetText(f.txtbin, "BIN");
      const std::size_t antes = host.Boxes().size();
      host.AnswerBox(forms::vbOK);
      Operator::Click(f.Command1);
      ASSERT_EQ(host.Boxes().size(), antes + 1) << c.nombre;
      const forms::BoxRecord& caja = host.Boxes().back();
      EXPECT_EQ(caja.title, c.titulo) << c.nombre;
      EXPECT_EQ(test::FallaDeCaja(caja.text), "") << c.nombre << ": " << caja.text.substr(0, 300);
      EXPECT_NE(caja.text.find(c.dice), std::string::npos) << c.nombre << ": " << caja.text;
    }
    Operator::Click(f.Command2);
  });
  host.VerifyAllUsed();
}

// Every text of the hostile table typed as either extension, over a folder with one header. An
// extension is letters and digits (what the box that refuses one says); a header extension that
// is one but names no header of the folder finds nothing; a binary extension that is one is
// written into the header, unless the binary's path so made is longer than a header's field holds
// (the 300 digits), when the header is named among those not fixed and left as it was.
TEST_F(CorrectorVentana, EveryHostileTextAsEitherExtension) {
  using forms::Operator;
  const std::string antes = Cabecera("ORGANIZATION OF: C:\\ANTES\\A.BIN");
  Escribe("A.CAB", antes);
  corvane::shell::frmPrincipal& p = Principal();
  Corrector(p, [&](corvane::shell::frmcorrector& f) {
    Abre(f);
    for (bool binario : {false, true}) {
      for (const test::ValorHostil& v : test::ValoresHostiles()) {
        SCOPED_TRACE(std::string(binario ? "binary " : "header ") + v.nombre);
        Escribe("A.CAB", antes);
        Operator::SetText(f.txtcab, binario ? "CAB" : v.texto);
        Operator::SetText(f.txtbin, binario ? v.texto : "BIN");
        const std::size_t cajas = host.Boxes().size();
        host.AnswerBox(forms::vbOK);
        Operator::Click(f.Command1);
        ASSERT_EQ(host.Boxes().size(), cajas + 1);
        const forms::BoxRecord& caja = host.Boxes().back();
        EXPECT_EQ(test::FallaDeCaja(caja.text), "");
        const std::string binarioNuevo = kCarpeta + "\\A." + v.texto;
        // An extension: letters and digits (of ASCII), at least one.
        const bool alfanumerico = !v.texto.empty() && std::all_of(v.texto.begin(), v.texto.end(), [](char ch) {
          return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        });
        const bool escrito = binario && alfanumerico && binarioNuevo.size() <= kAnchoRutaMedida;
        if (!alfanumerico) {
          EXPECT_EQ(caja.title, "WARNING CORRECTOR");
        } else if (!binario) {
          EXPECT_EQ(caja.title, "CORRECTOR");
          EXPECT_EQ(caja.text.rfind("No header files", 0), 0u) << caja.text;
        } else {
          EXPECT_EQ(caja.title, "CORRECTOR");
          EXPECT_EQ(caja.text.rfind(escrito ? "Headers fixed correctly." : "Some headers could not be fixed.", 0), 0u)
              << caja.text;
        }
        EXPECT_EQ(Lee("A.CAB"), escrito ? Cabecera("ORGANIZATION OF: " + binarioNuevo) : antes);
      }
    }
    // The list shows the headers of a header extension once it is one; a text that is none leaves
    // the list's pattern as it was at the next folder change.
    Operator::SetText(f.txtcab, "RNF");
    Operator::OpenFolder(f.Dir1, "C:\\");
    EXPECT_EQ(f.File1.Pattern(), "*.RNF");
    Operator::SetText(f.txtcab, "*;*.BIN");
    Operator::OpenFolder(f.Dir1, "CABECERAS");
    EXPECT_EQ(f.File1.Pattern(), "*.RNF");
    Operator::Click(f.Command2);
  });
  host.VerifyAllUsed();
}

}  // namespace
}  // namespace corvane::shell
