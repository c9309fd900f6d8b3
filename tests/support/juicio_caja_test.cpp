// The judge of a box (juicio_caja.h) on boxes written by hand: what it must flag, where the
// program shows a raw run-time error text as its message, and what it must pass, where such
// words only stand inside what the program quotes or in a name it lists.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/juicio_caja.h"

namespace corvane::test {
namespace {

// Table-driven tests of FallaDeCaja, where each case pairs a box's text with the verdict expected:
// an empty string when the box passes, otherwise a sentence naming what was found. Four tests
// cover four kinds of text: raw run-time error descriptions and library exception texts; handler
// and control names on a line of their own; the same words where they stand inside a quote, a
// listed name or the program's own sentence; and lines of a file that the box quotes whole. The
// last test passes the file's text as a second argument, so the verdict can tell a whole line from
// its key or a few of its words.
struct Caso {
  // Label printed with a failing case, so the report says which row failed.
  const char* nombre;
  // The box's text as the program would show it, with its CR LF, LF or CR line ends as written.
  std::string caja;
  std::string veredicto;  // empty: the box passes
};

// Builds the verdict expected for a raw description: Cruda("Overflow") gives a box showing the
// run-time error "Overflow". As the rows show, the description is quoted without the blanks around
// it, a leading "Error:", the program's words before the last colon, or a closing full stop, so
// "The limits cannot be saved: Disk full." expects Cruda("Disk full").
std::string Cruda(const std::string& descripcion) { return "a box showing the run-time error \"" + descripcion + "\""; }

// Two rows expect other verdicts. A box longer than kTextoCaja characters is flagged by its length
// alone. A library exception's text is flagged with a wording of its own, quoted whole, so "Error:
// stoi" expects the library exception "stoi".
TEST(JuicioCaja, FlagsARawDescriptionWhereTheProgramShowsItAsItsMessage) {
  // The description sits in a different place in each row: alone, before a handler's or control's
  // name on the next line, after a colon, after "Error:", or over a path. A description that
  // concerns no file, such as "Type mismatch", is flagged even with a path below it, unlike "File
  // not found" in the passing test.
  const Caso casos[] = {
      {"alone", "Overflow", Cruda("Overflow")},
      {"alone between blanks", "   Type mismatch  ", Cruda("Type mismatch")},
      {"before the handler's name", "Overflow\r\nfrmEquip.cmdAceptar_Click", Cruda("Overflow")},
      {"before a form's handler", "Path/File access error\r\nfrmVESK.Form_Load", Cruda("Path/File access error")},
      {"before the handler's name, LF", "Subscript out of range\nfrmProcesado.cmdAceptar_Click", Cruda("Subscript out of range")},
      {"on a later line, CR", "No se pudo guardar\rPermission denied", Cruda("Permission denied")},
      {"alone before blank lines", "Path not found\r\n\r\n", Cruda("Path not found")},
      {"before a control's name", "File not found\r\nmnuArchivoCargarAdquisicion", Cruda("File not found")},
      {"one that concerns no file, over a path", "Type mismatch\r\nC:\\A.MED", Cruda("Type mismatch")},
      {"after Error:", "Error: Subscript out of range", Cruda("Subscript out of range")},
      {"at the end after a colon", "C:\\CLIENTES\\A.MED cannot be read: Type mismatch", Cruda("Type mismatch")},
      {"after a quoted path", "\"C:\\CLIENTES\\A.MED\" cannot be read: Type mismatch", Cruda("Type mismatch")},
      {"after a colon, with a full stop", "The limits cannot be saved: Disk full.", Cruda("Disk full")},
      {"after the second colon", "Line 3: frequency: Division by zero", Cruda("Division by zero")},
      {"an element that is not there", "Control array element '3' doesn't exist\r\nfrmVESK.Form_Load",
       Cruda("Control array element '3' doesn't exist")},
      {"an element, after a colon", "The axis cannot be shown: Control array element '-1' doesn't exist",
       Cruda("Control array element '-1' doesn't exist")},
      {"a description of the forms layer", "Invalid property value\r\nfrmLimites.cmdAceptar_Click",
       Cruda("Invalid property value")},
      {"a longer box than any quote needs", std::string(kTextoCaja + 1, 'A'),
       "a box of " + std::to_string(kTextoCaja + 1) + " characters"},
      // A quote inside the value quoted closes nothing: the description after the value is the
      // program's own words.
      {"after a quoted value that holds a quote", "the value \"A\"B\" of POTENCIA: Type mismatch", Cruda("Type mismatch")},
      {"after a quoted value that is a quote", "the value \"\"\" of POTENCIA: Overflow", Cruda("Overflow")},
      {"out of memory, alone", "Out of memory", Cruda("Out of memory")},
      {"out of memory, after a colon", "The listing cannot be read: Out of memory", Cruda("Out of memory")},
      // What the standard library's exceptions say, wherever the program's words hold it.
      {"a library exception alone", "basic_string::substr: __pos (which is 5) > this->size() (which is 3)",
       "a box showing the text of a library exception \"basic_string::substr: __pos (which is 5) > this->size() (which "
       "is 3)\""},
      {"a library exception under the run's words",
       "RUN DATA PROCESSING se ha detenido.\r\nHerramienta: KARVO\r\nstd::bad_alloc",
       "a box showing the text of a library exception \"std::bad_alloc\""},
      {"a failed stoi", "Error: stoi", "a box showing the text of a library exception \"stoi\""},
      {"a vector's range check", "The axis cannot be shown: vector::_M_range_check: __n (which is 7) >= this->size() (which is 6)",
       "a box showing the text of a library exception \"vector::_M_range_check: __n (which is 7) >= this->size() (which "
       "is 6)\""},
  };
  // EXPECT_EQ rather than ASSERT_EQ keeps the loop going past a failing row, and the streamed name
  // and box say which row failed.
  for (const Caso& c : casos) EXPECT_EQ(FallaDeCaja(c.caja), c.veredicto) << c.nombre << ": " << c.caja;
}

// A handler's or a control's name on a line of its own says where in the program the box was
// shown, whatever the lines above it say; a name of a file, a key or a typed word is none, and a
// name inside what the box quotes is the operator's.
TEST(JuicioCaja, FlagsAHandlersNameWhereverTheBoxShowsIt) {
  // Expected verdict for a handler or control name n, quoted as it stands on its line, with its
  // form's name and dot before it when the box shows one.
  auto manejador = [](const std::string& n) { return "a box naming the handler \"" + n + "\""; };
  // These names are flagged whether or not the lines above hold a description, and whether or not
  // the name carries its form, as with cmdAceptar_Click alone. A name between blanks on the first
  // line is quoted without the blanks.
  const Caso casos[] = {
      {"a form's Load under a description",
       "The largest theta of the scan cannot be computed:\r\nthe measurement distance is 0.\r\nfrmProcesado.Load",
       manejador("frmProcesado.Load")},
      {"a form's Unload", "The window could not be closed.\r\nfrmResultados.Unload", manejador("frmResultados.Unload")},
      {"a form's event procedure", "Something failed\r\nfrmVESK.Form_Load", manejador("frmVESK.Form_Load")},
      {"a form's event procedure alone", "Form_Unload", manejador("Form_Unload")},
      {"a button's event procedure", "No se pudo abrir.\r\nfrmEquip.cmdAceptar_Click", manejador("frmEquip.cmdAceptar_Click")},
      {"an event procedure without its form", "Algo falló\r\ncmdAceptar_Click", manejador("cmdAceptar_Click")},
      {"a button's name", "the measurement distance is 0.\r\ncmdExeProc", manejador("cmdExeProc")},
      {"a menu item's name", "Invalid file\r\nmnuArchivoCargarAdquisicion", manejador("mnuArchivoCargarAdquisicion")},
      {"a control of a form", "frmVESK.txtFrecuencia", manejador("frmVESK.txtFrecuencia")},
      {"between blanks, on the first line", "  cmdFichRNF  \r\nPlease select a new file", manejador("cmdFichRNF")},
  };
  for (const Caso& c : casos) EXPECT_EQ(FallaDeCaja(c.caja), c.veredicto) << c.nombre << ": " << c.caja;
  // Lines that look like names but must pass: a name with an extension, an upper-case key, a unit
  // or typed word, a name ending in a full stop, a name inside a quote or a sentence, and
  // Herramienta.Load, a dotted name of no form, beside the flagged frmProcesado.Load.
  const Caso pasan[] = {
      {"a file's name with its extension", "File not found\r\nHORN.MED\r\nPlease select a new file", ""},
      {"a measurement file's base", "No se copian sus resultados a\r\nAB_10000", ""},
      {"a file's name without extension", "Falta el fichero\r\ntraza_temp", ""},
      {"a key of a file", "Falta la línea\r\nFICH_RNF", ""},
      {"a program's name", "No se pudo ejecutar\r\nKARVO.exe", ""},
      {"a unit and a typed word", "dB\r\nNaN\r\nCON", ""},
      {"a sentence that ends in a full stop", "frmProcesado.Load.", ""},
      {"a name inside a quote", "The value \"cmdExeProc\" is not a number.", ""},
      {"a name inside a sentence", "Press cmdExeProc again.", ""},
      {"a dotted name of no form", "Herramienta.Load", ""},
  };
  for (const Caso& c : pasan) EXPECT_EQ(FallaDeCaja(c.caja), c.veredicto) << c.nombre << ": " << c.caja;
}

// Each row holds words that are flagged elsewhere in this file but stand here where they must
// pass. The one flagged row is the contrast: a library text after "Error: Overflow:" is flagged,
// while the same kind of text inside the path that follows "File not found:" passes.
TEST(JuicioCaja, PassesSuchWordsInsideWhatTheProgramQuotesOrLists) {
  // A quote the box cut, with no closing quote, still shields the description inside it. A box of
  // exactly kTextoCaja characters and an empty box pass, bounding the length row of the first
  // test.
  const Caso casos[] = {
      {"a quoted path holding the words", "The file \"C:\\Overflow\\A.MED\" is empty.", ""},
      {"a quoted path that is the words", "\"Overflow\"", ""},
      {"a quoted value at the end after a colon", "The frequency is not a number: \"Type mismatch\"", ""},
      {"a colon inside the quote", "The line \"A: Type mismatch\" is not a frequency.", ""},
      {"a quote the box cut", "Cannot read \"C:\\A: Subscript out of range", ""},
      {"a listed file named so", "Some headers could not be fixed.\r\n    Type mismatch.MED\r\n    Overflow.RNF", ""},
      {"a listed path that starts with the words", "Missing files:\r\nInvalid Row valueC:\\A.RNF", ""},
      {"a description followed by the path it concerns", "File not found: C:\\CLIENTES\\X.MED", ""},
      {"a description over the path it concerns and what to do",
       "File not found\r\nC:\\CALIBRACIONES\\SONDA1\\CPP\\SN_30000.RNF\r\nPlease select a new file", ""},
      {"the same, the path a bare name", "File not found\r\nHORN.MED\r\nPlease select a new file", ""},
      {"the same, the path empty", "File not found\r\n\r\nPlease select a new file", ""},
      {"the same, the path a typed word", "File not found\r\nNaN\r\nPlease select a new file", ""},
      {"the same, the path a file with no extension", "File not found\r\nCON\r\nPlease select a new file", ""},
      {"the words inside the program's own", "The value overflows the field; Overflow checks failed for AZIM", ""},
      {"a range box", "El rango válido de FRECUENCIA es:\r\n0.1 <= F <= 50 GHz", ""},
      {"an element that names no index", "Control array element 'x' doesn't exist", ""},
      {"a quoted value that holds a quote, then the program's words",
       "The value \"A\"B\" of POTENCIA is not a number.", ""},
      {"a line quoted to its end that holds a quote, a blank and the library's words",
       "C:\\CONFIG.TXT, line 2: \"EJE_ACT   S   \" S   stoi   S\"", ""},
      {"a quoted value that holds the library's words", "The file \"C:\\std\\basic_string.MED\" is empty.", ""},
      {"a path after the description it concerns that holds the library's words",
       "No se pudo analizar el fichero\r\nFile not found: C:\\A\\AB.MED   bad_optional_access", ""},
      {"the library's words after a description that takes no path", "Error: Overflow: std::bad_alloc",
       "a box showing the text of a library exception \"std::bad_alloc\""},
      {"such words inside the program's own words", "The historia of stoichiometry and the std deviation", ""},
      {"as long as a box may be", std::string(kTextoCaja, 'A'), ""},
      {"empty", "", ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(FallaDeCaja(c.caja), c.veredicto) << c.nombre << ": " << c.caja;
}

// A box shown on reading a file names the key or the words concerned, never a whole line of more
// than one word, whatever blanks stand at its ends and however the box shows a TAB or cuts a long
// line.
TEST(JuicioCaja, FlagsAWholeLineOfTheFileReadAndPassesItsKeyOrWords) {
  const std::string fichero = "POTENCIA   -10.00   -20.00\r\n  10.500  11.000 \r\nFIN\r\nOPERADOR\tJuan Perez\n" +
                              std::string(250, 'A') + " B\r\n";
  struct CasoFichero {
    const char* nombre;
    std::string caja, veredicto;
  };
  const std::string largo = std::string(200, 'A');
  const CasoFichero casos[] = {
      {"a key line quoted whole", "C:\\X.MED, line 1: \"POTENCIA   -10.00   -20.00\"",
       "a box quoting line 1 of the file whole \"POTENCIA   -10.00   -20.00\""},
      {"an entry line, its blanks at the ends left out", "line 2: \"10.500  11.000\"",
       "a box quoting line 2 of the file whole \"10.500  11.000\""},
      {"a TAB shown as QuoteForBox shows it", "line 4: \"OPERADOR?Juan Perez\"",
       "a box quoting line 4 of the file whole \"OPERADOR?Juan Perez\""},
      {"a TAB as it stands", "line 4: OPERADOR\tJuan Perez",
       "a box quoting line 4 of the file whole \"OPERADOR?Juan Perez\""},
      {"a long line cut at 200", "line 5: \"" + largo + "...\"",
       "a box quoting line 5 of the file whole \"" + std::string(80, 'A') + "\""},
      {"the words passed over", "C:\\X.MED, line 1: POTENCIA holds one value: \"-20.00\" follows it.", ""},
      {"a key alone", "C:\\X.MED, line 3: \"FIN\" is no key of a definition.", ""},
      {"an entry's first word", "line 2: the words from \"10.500\" on hold no key.", ""},
      {"part of a line", "the operator \"Juan Perez\"", ""},
  };
  // The second argument gives FallaDeCaja the file's text to hold each quote against.
  for (const CasoFichero& c : casos) EXPECT_EQ(FallaDeCaja(c.caja, fichero), c.veredicto) << c.nombre << ": " << c.caja;
}

}  // namespace
}  // namespace corvane::test
