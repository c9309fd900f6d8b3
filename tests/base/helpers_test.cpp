#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/error/vberror.h"
#include "platform/forms/headless/headless.h"
#include "platform/paths/files.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"
#include "base/VeskFunciones.h"
#include "tests/support/juicio_caja.h"
#include "tests/support/temp_range.h"

namespace fs = std::filesystem;

TEST(KeywordLines, KeywordAndValue) {
  struct Case {
    std::string line, keyword, value;
  } cases[] = {
      {"LIMITES\tC:\\CORVANE\\LIMITES.LIM", "LIMITES", "C:\\CORVANE\\LIMITES.LIM"},
      {"CLIENTES      two  words  \t", "CLIENTES", "two  words"},
      {"  A B ", "", "A B"},
      {"FIN", "FIN", ""},
      {"", "", ""},
      {"\fORGANIZATION OF: X", "\fORGANIZATION", "OF: X"},
      {" \t ", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrimeraPalabra(c.line), c.keyword) << c.line;
    EXPECT_EQ(RestoLinea(c.line), c.value) << c.line;
  }
}

TEST(NumericText, FilterAndComma) {
  EXPECT_EQ(FiltraNumero("-1.5"), "-1.5");
  EXPECT_EQ(FiltraNumero("1..2--"), "1..2--");
  EXPECT_EQ(FiltraNumero(""), "");
  for (const char* bad : {"+1", "1e5", "1 2", "1,5"}) EXPECT_EQ(FiltraNumero(bad), "") << bad;
  std::string twoCommas = "1,2,3";
  EXPECT_EQ(ComaAPunto(twoCommas), "1.2.3");
  EXPECT_EQ(twoCommas, "1,2,3");
}

TEST(NumericText, EscalaValorFillsFiveCharacters) {
  struct Case {
    std::int16_t factor;
    std::string text, field, after;
  } cases[] = {
      {1000, "0.8", "00800", "0.8"},    {1000, "10.5", "10500", "10.5"}, {100, "35.5", "03550", "35.5"},
      {100, "359.99", "35999", "359.99"}, {10, "0.05", "000.5", "0.05"}, {1, "-5", "000-5", "-5"},
      {1000, "10,5", "10500", "10.5"},  {1000, " 1,5,5 ", "01500", " 1.5,5 "}, {1, "12345", "12345", "12345"},
  };
  for (Case c : cases) {
    EXPECT_EQ(EscalaValor(c.factor, c.text), c.field) << c.text;
    EXPECT_EQ(c.text, c.after);
  }
  std::string tooLong = "150,0";
  try {
    EscalaValor(1000, tooLong);
    FAIL();
  } catch (const corvane::VbError& e) {
    EXPECT_EQ(e.Number(), corvane::kErrInvalidCall);
  }
  EXPECT_EQ(tooLong, "150.0");
}

// Texts the five-character field cannot hold as plain decimals fail, among them those the
// general format would write with an exponent; a value beyond a double fails with Overflow.
TEST(NumericText, EscalaValorFailsWithoutAnExponentForm) {
  struct Case {
    std::int16_t factor;
    std::string text;
    int error;  // 0: fits, giving `field`
    std::string field;
  } cases[] = {
      {1, "0.0001", 0, ".0001"},
      {10, "0.00001", 0, ".0001"},
      {1, "0.00001", corvane::kErrInvalidCall, ""},   // 1E-05
      {1, "0,00005", corvane::kErrInvalidCall, ""},   // 5E-05
      {1000, "1E12", corvane::kErrInvalidCall, ""},   // 1E+15
      {1, "1E15", corvane::kErrInvalidCall, ""},
      {-1, "0.00001", corvane::kErrInvalidCall, ""},  // -1E-05
      {1, "1E400", corvane::kErrOverflow, ""},
      {1, "1" + std::string(399, '0'), corvane::kErrOverflow, ""},
      {1000, "1E308", corvane::kErrOverflow, ""},     // the product leaves the range of a double
  };
  for (Case c : cases) {
    if (c.error == 0) {
      EXPECT_EQ(EscalaValor(c.factor, c.text), c.field) << c.text;
      continue;
    }
    try {
      std::string field = EscalaValor(c.factor, c.text);
      ADD_FAILURE() << c.text << " gave " << field;
    } catch (const corvane::VbError& e) {
      EXPECT_EQ(e.Number(), c.error) << c.text;
    }
  }
}

TEST(NumericText, FormateaCampoNumerico) {
  EXPECT_EQ(FormateaCampoNumerico("1"), "1.000000000");
  EXPECT_EQ(FormateaCampoNumerico("12.5"), "12.50000000");
  EXPECT_EQ(FormateaCampoNumerico("-3"), "-3.000000000");
  EXPECT_EQ(FormateaCampoNumerico("-12.25"), "-12.25000000");
  EXPECT_EQ(FormateaCampoNumerico("123456789012"), "123456789012.");
}

TEST(PathHelpers, NameAndFolder) {
  EXPECT_EQ(NombreFichero("C:\\A\\B.MED"), "B.MED");
  EXPECT_EQ(CarpetaFichero("C:\\A\\B.MED"), "C:\\A");
  EXPECT_EQ(NombreFichero("B.MED"), "");
  EXPECT_EQ(CarpetaFichero("B.MED"), "");
  EXPECT_EQ(NombreFichero("C:\\A\\"), "");
  EXPECT_EQ(CarpetaFichero("C:\\A\\"), "C:\\A");
  EXPECT_EQ(NombreFichero("C:\\A/B"), "A/B");
}

TEST(PathHelpers, ExisteFicheroAndCreaRutaCompleta) {
  corvane::test::TempRange range;
  corvane::paths::WriteAll("C:\\empty.txt", "");
  EXPECT_TRUE(ExisteFichero("C:\\empty.txt"));
  EXPECT_FALSE(ExisteFichero("C:\\missing.txt"));
  EXPECT_FALSE(ExisteFichero("Q:\\x.txt"));
  EXPECT_FALSE(ExisteFichero(""));
  EXPECT_FALSE(ExisteFichero("C:\\"));

  fs::create_directories(range.Host("A"));
  EXPECT_TRUE(CreaRutaCompleta("C:\\A\\B\\C"));
  EXPECT_TRUE(fs::is_directory(range.Host("A/B/C")));
  EXPECT_FALSE(CreaRutaCompleta("C:\\A\\B\\C"));
  EXPECT_FALSE(CreaRutaCompleta(""));
  EXPECT_FALSE(CreaRutaCompleta("C:\\X\\Y\\"));
  EXPECT_TRUE(fs::is_directory(range.Host("X/Y")));
  EXPECT_FALSE(CreaRutaCompleta("Q:\\X"));
  // An earlier answer does not leak into the next use.
  EXPECT_TRUE(CreaRutaCompleta("C:\\D"));
}

TEST(TipoMedida, NoDefinitionIsCurrentAfterItIsForgotten) {
  NombreProceso = "P.MED";
  NombreCliente = "CLIENTE";
  NombreProyecto = "PROYECTO";
  NombreAntena = "ANTENA";
  NombreFicheroDatos = "AB_12000.RNF";
  CodigoTipoMedida = 3;
  AsignaTipoMedida();
  FicheroProcesoActual = "C:\\P.MED";
  OlvidaDefinicionActual();
  EXPECT_EQ(NombreProceso + NombreCliente + NombreProyecto + NombreAntena + NombreFicheroDatos, "");
  EXPECT_EQ(CodigoTipoMedida, 0);
  EXPECT_EQ(ClaveTipoMedida + TextoTipoMedida + MensajeTipoMedida, "");
  // Which file is current is the caller's.
  EXPECT_EQ(FicheroProcesoActual, "C:\\P.MED");
  FicheroProcesoActual.clear();
}

TEST(TipoMedida, TableAndOutOfRangeCodes) {
  struct Case {
    std::int16_t code;
    const char *key, *text;
  } cases[] = {{1, "CLB", "Campo Lej. -Barr. Líneas"}, {2, "CPCal", "Campo Próx. -Calib."},
               {3, "CPEE", "Campo Próx. Esfér. -Ecuat."}, {4, "CPEP", "Campo Próx. Esfér. -Polar."},
               {5, "CPCA", "Campo Próx. Cilind. -Adqui."}, {6, "CPPA", "Campo Próx. Plano. -Adqui."}};
  for (const Case& c : cases) {
    CodigoTipoMedida = c.code;
    AsignaTipoMedida();
    EXPECT_EQ(ClaveTipoMedida, c.key);
    EXPECT_EQ(TextoTipoMedida, c.text);
  }
  EXPECT_EQ(MensajeTipoMedida, "MEDIDA DE CAMPO PROXIMO PLANO --> ADQUISICION");
  for (std::int16_t code : {0, 7, -1}) {
    CodigoTipoMedida = code;
    AsignaTipoMedida();
    EXPECT_EQ(CodigoTipoMedida, 0);
    EXPECT_EQ(ClaveTipoMedida + TextoTipoMedida + MensajeTipoMedida, "");
  }
}

// The box of a step that failed at run time, whatever run-time error reached the handler: a bare
// description (the name of its kind, which says nothing the operator can act on) becomes the
// program's words, never shown itself; one that names what it concerns is kept as it is. Every
// such box names the file and passes the box judge, which also flags any handler's name.
TEST(TextoFallo, EveryRunTimeErrorGivesABoxInTheProgramsWords) {
  const std::string ruta = "C:\\CLIENTES\\ACME\\HORN.MED";
  std::vector<corvane::VbError> errores;
  const std::pair<int, std::string_view> numeros[] = {
      {corvane::kErrInvalidCall, "Invalid procedure call or argument"}, {corvane::kErrOverflow, "Overflow"},
      {corvane::kErrSubscript, "Subscript out of range"},              {corvane::kErrUserInterrupt, "User interrupt occurred"},
      {corvane::kErrTypeMismatch, "Type mismatch"},                    {corvane::kErrFileNotFound, "File not found"},
      {corvane::kErrFileAlreadyOpen, "File already open"},             {corvane::kErrDiskFull, "Disk full"},
      {corvane::kErrInputPastEnd, "Input past end of file"},           {corvane::kErrFileExists, "File already exists"},
      {corvane::kErrTooManyFiles, "Too many files"},                   {corvane::kErrDeviceUnavailable, "Device unavailable"},
      {corvane::kErrPermissionDenied, "Permission denied"},            {corvane::kErrDiskNotReady, "Disk not ready"},
      {corvane::kErrPathFileAccess, "Path/File access error"},         {corvane::kErrPathNotFound, "Path not found"},
      {380, "Invalid property value"},                                 {340, "Control array element doesn't exist"},
      {7, "Out of memory"},
  };
  for (const auto& [numero, texto] : numeros) {
    const corvane::VbError e(numero, std::string(texto));
    for (const std::string& caja : {TextoFallo("The acquisition could not be run:\r\n" + ruta, e),
                                    TextoFalloFichero("ADQUISICIÓN", ruta, e), TextoFalloFichero("ADQUISICIÓN", "", e)}) {
      EXPECT_EQ(corvane::test::FallaDeCaja(caja), "") << caja;
      EXPECT_EQ(caja.find(texto), std::string::npos) << caja;
    }
    EXPECT_NE(TextoFalloFichero("ADQUISICIÓN", ruta, e).find(ruta), std::string::npos);
  }
  // A description that names what it concerns is the operator's best clue: kept whole.
  for (const corvane::VbError& e :
       {corvane::VbError(corvane::kErrPathNotFound, "Path not found: C:\\CLIENTES\\ACME"),
        corvane::VbError(corvane::kErrDiskFull, "Disk full: C:\\TMP\\traza_temp.txt"),
        corvane::VbError(corvane::kErrChildTimeout, "RESULTA did not end within 30 s and was ended")}) {
    const std::string caja = TextoFalloFichero("ADQUISICIÓN", ruta, e);
    EXPECT_EQ(caja, "No se pudo abrir el fichero de ADQUISICIÓN:\r\n" + ruta + "\r\n" + e.Description());
    EXPECT_EQ(corvane::test::FallaDeCaja(caja), "") << caja;
  }
  // An error no kind of which the program knows says its number, to be reported.
  EXPECT_NE(MotivoFallo(corvane::VbError(380, "Invalid property value")).find("380"), std::string::npos);
}

// Where the file is to be saved: a Cancel says nothing; a dialog that fails is no Cancel, and says
// in one box, in the program's words, which file could not be saved and why. Neither gives a
// name to be written, so the caller keeps the old file and the current one.
TEST(EligeFicheroGuardar, ACancelSaysNothingAFailedDialogGivesOneBox) {
  corvane::forms::HeadlessHost host;
  corvane::forms::Form ventana("frmPrueba", "PRUEBA");
  corvane::forms::CommonDialog dialogo(&ventana, "dlgPrueba");
  dialogo.FileName = "C:\\CLIENTES\\ACME\\HORN";
  host.CancelFileDialog();
  EXPECT_EQ(EligeFicheroGuardar(dialogo, "adquisición", "ERROR VESK"), "");
  EXPECT_TRUE(host.Boxes().empty());
  const std::pair<corvane::VbError, std::string> fallos[] = {
      {corvane::VbError(corvane::kErrDeviceUnavailable, "Device unavailable"), "The drive is not ready."},
      {corvane::VbError(corvane::kErrPathNotFound, "Path not found: C:\\NADA"), "Path not found: C:\\NADA"},
  };
  for (const auto& [error, porque] : fallos) {
    const std::size_t antes = host.Boxes().size();
    host.FailFileDialog(error);
    host.AnswerBox(corvane::forms::vbOK);
    EXPECT_EQ(EligeFicheroGuardar(dialogo, "adquisición", "ERROR VESK"), "") << porque;
    ASSERT_EQ(host.Boxes().size(), antes + 1) << porque;
    const corvane::forms::BoxRecord& caja = host.Boxes().back();
    EXPECT_EQ(caja.text, "No se pudo guardar el fichero de adquisición:\r\n" + porque);
    EXPECT_EQ(caja.title, "ERROR VESK");
    EXPECT_EQ(corvane::test::FallaDeCaja(caja.text), "") << caja.text;
  }
  host.AnswerFileDialog("C:\\CLIENTES\\ACME\\HORN.MED");
  EXPECT_EQ(EligeFicheroGuardar(dialogo, "adquisición", "ERROR VESK"), "C:\\CLIENTES\\ACME\\HORN.MED");
  EXPECT_EQ(host.Boxes().size(), 2u);
}
