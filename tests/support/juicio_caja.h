#pragma once
// How a test judges a message box an operator is shown (the fuzz harnesses and the table of every
// reader alike): a box longer than kTextoCaja characters quotes a text whole, and a box that shows
// a raw run-time error text, or the text of an exception of the standard library, says what failed
// inside the program instead of what was wrong with the file or the entry.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::test {

// What one box may show. A quote of a text read from a file or typed by the operator is at most
// 200 characters and "..." (text::QuoteForBox); a box quotes at most three such texts (a path, a
// value, a second path), and its own words, the longest of which the program shows run to some
// 320 characters, take at most kTextoPropio. Anything longer quotes a text whole.
inline constexpr std::size_t kCita = 203;
inline constexpr std::size_t kCitasCaja = 3;
inline constexpr std::size_t kTextoPropio = 400;
inline constexpr std::size_t kTextoCaja = kCitasCaja * kCita + kTextoPropio;  // 1009

// The descriptions of the run-time errors (platform/error, platform/forms) that a box must never
// show as its message: they say what failed inside the program, not what was wrong with the
// file or the entry. A handler that traps one shows it alone on its line, before the handler's
// name; a message that passes one on shows it at the end of a line, after ": " ("... cannot be
// read: Type mismatch", "Error: Subscript out of range"). Those of kErroresConRuta may also be
// followed by the path they concern ("File not found: C:\X.MED", or the path on the next line),
// as the program's own words may be (FallaDeCaja says when they count).
inline constexpr std::array<std::string_view, 13> kErroresCrudos = {
    "Type mismatch", "Subscript out of range", "'Text' property is read-only", "Bad file name or number",
    "Invalid property value", "Invalid property array index", "Invalid Row value", "Invalid Col value",
    "Control array element doesn't exist", "Object already loaded", "Form already displayed; can't show modally",
    "Form already displayed", "Out of memory"};

// What the exceptions of the standard library say (std::out_of_range from a substr, a bad_alloc,
// a stoi that found no number): a box that shows one has let a fault of the program through as its
// message. Each is found where it stands as a word of the program's own words, or starts one.
inline constexpr std::array<std::string_view, 16> kTextosBiblioteca = {
    "basic_string", "std::", "vector::", "_M_range_check", "__pos", "bitset::", "array::at", "map::at",
    "_Map_base::at", "stoi", "stol", "stod", "bad_alloc", "bad_function_call", "bad_optional_access",
    "bad_variant_access"};
inline constexpr std::array<std::string_view, 15> kErroresConRuta = {
    "Overflow", "Division by zero", "Invalid procedure call or argument", "Input past end of file",
    "File not found", "Path not found", "Permission denied", "Disk full", "Path/File access error",
    "Device unavailable", "File already exists", "File already open", "Too many files", "Disk not ready",
    "User interrupt occurred"};

// Whether a text is the description of a control array element that is not there ("Control
// array element '3' doesn't exist").
inline bool ElementoInexistente(std::string_view linea) {
  constexpr std::string_view kAntes = "Control array element '", kDespues = "' doesn't exist";
  if (linea.size() <= kAntes.size() + kDespues.size() || linea.substr(0, kAntes.size()) != kAntes ||
      linea.substr(linea.size() - kDespues.size()) != kDespues)
    return false;
  const std::string_view indice = linea.substr(kAntes.size(), linea.size() - kAntes.size() - kDespues.size());
  return indice.find_first_not_of("-0123456789") == std::string_view::npos;
}

// A line of a box as the program's own words stand in it: what it quotes of a file or an entry,
// between the double quotes it puts around it, left out (the quotes stay, empty); a quote that
// the line does not close runs to its end. A quote closes where the program's words go on: at the
// end of the line, or before a blank or a mark that ends a quote (. , ; : ) ]); a quote inside the
// value quoted ("A"B") closes nothing, so that what follows the value is judged as the program's
// words. A line that ends with a quote quotes a text to its end (a line of a file quoted whole):
// a quote that opens before it closes there, whatever quotes and blanks the text holds. Blanks at
// both ends go too.
inline std::string PalabrasPropias(std::string_view linea) {
  std::string propias;
  bool citando = false;
  for (std::size_t i = 0; i < linea.size(); ++i) {
    const char c = linea[i];
    if (c == '"' && !citando && i + 1 < linea.size() && linea.back() == '"') {
      propias += "\"\"";
      break;
    }
    if (c == '"') {
      const bool cierra = i + 1 == linea.size() || std::string_view(" \t.,;:)]").find(linea[i + 1]) != std::string_view::npos;
      if (citando && !cierra) continue;
      citando = !citando;
      propias += c;
    } else if (!citando) {
      propias += c;
    }
  }
  const std::size_t desde = propias.find_first_not_of(' ');
  if (desde == std::string::npos) return "";
  return propias.substr(desde, propias.find_last_not_of(' ') - desde + 1);
}

inline bool EsCruda(std::string_view t) {
  for (std::string_view d : kErroresCrudos)
    if (t == d) return true;
  for (std::string_view d : kErroresConRuta)
    if (t == d) return true;
  return ElementoInexistente(t);
}

// The text of a library exception that the program's own words hold, from where it starts to the
// end of the line, or nothing.
inline std::string TextoDeBiblioteca(std::string_view propias) {
  auto letra = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; };
  for (std::string_view firma : kTextosBiblioteca)
    for (std::size_t p = propias.find(firma); p != std::string_view::npos; p = propias.find(firma, p + 1)) {
      const std::size_t fin = p + firma.size();
      const bool entera = !letra(firma.back()) || fin == propias.size() || !letra(propias[fin]);
      if ((p == 0 || !letra(propias[p - 1])) && entera) return std::string(propias.substr(p));
    }
  return "";
}

// The raw description at the end of a line of the program's own words, after ": " (a full stop
// after it changes nothing), or nothing.
inline std::string DescripcionAlFinal(std::string_view propias) {
  std::string_view fin = propias;
  if (!fin.empty() && fin.back() == '.') fin.remove_suffix(1);
  for (std::size_t p = fin.find(": "); p != std::string_view::npos; p = fin.find(": ", p + 1))
    if (EsCruda(fin.substr(p + 2))) return std::string(fin.substr(p + 2));
  return "";
}

// Whether a line is the name of a handler or a control, as a handler that traps an error shows it
// under the description: a control's event procedure ("frmEquip.cmdAceptar_Click",
// "cmdAceptar_Click"), a form's event ("frmVESK.Form_Load", "frmProcesado.Load",
// "frmResultados.Unload"), a control of a form ("frmVESK.txtFrecuencia"), or a control's name alone
// ("mnuArchivoCargarAdquisicion", "cmdExeProc": the three small letters of its kind, then its own
// name from a capital). A file's name ("HORN.MED", "AB_12000.RNF", "traza_temp"), a file's key
// ("FICH_RNF") or a typed word ("CON", "NaN", "dB") is none.
inline bool NombreDeManejador(std::string_view linea) {
  auto minuscula = [](char c) { return c >= 'a' && c <= 'z'; };
  auto mayuscula = [](char c) { return c >= 'A' && c <= 'Z'; };
  auto digito = [](char c) { return c >= '0' && c <= '9'; };
  if (linea.empty() || !(minuscula(linea.front()) || mayuscula(linea.front())) || linea.back() == '.') return false;
  for (char c : linea)
    if (!(c == '_' || c == '.' || digito(c) || minuscula(c) || mayuscula(c))) return false;
  // An event's name: a capital, then small letters ("Click", "Load", "LostFocus").
  auto evento = [&](std::string_view e) {
    return e.size() >= 2 && mayuscula(e.front()) && std::any_of(e.begin(), e.end(), minuscula) &&
           std::all_of(e.begin(), e.end(), [&](char c) { return minuscula(c) || mayuscula(c); });
  };
  // A control's or a form's name: the three small letters of its kind, then a capital.
  auto control = [&](std::string_view n) {
    return n.size() >= 4 && minuscula(n[0]) && minuscula(n[1]) && minuscula(n[2]) && mayuscula(n[3]) &&
           n.find('.') == std::string_view::npos;
  };
  const std::size_t punto = linea.find('.');
  if (punto != std::string_view::npos) {
    // "<form>.<member>": a form's event or a member of a form; one dot only.
    const std::string_view forma = linea.substr(0, punto), miembro = linea.substr(punto + 1);
    if (miembro.find('.') != std::string_view::npos || forma.substr(0, 3) != "frm" || !control(forma)) return false;
    const std::size_t guion = miembro.rfind('_');
    return guion == std::string_view::npos ? !miembro.empty() : evento(miembro.substr(guion + 1));
  }
  const std::size_t guion = linea.rfind('_');
  if (guion != std::string_view::npos) return evento(linea.substr(guion + 1)) && guion > 0;
  return control(linea);
}

// The lines of a box: CR LF, CR or LF ends one.
inline std::vector<std::string_view> LineasDeCaja(std::string_view texto) {
  std::vector<std::string_view> lineas;
  std::size_t inicio = 0;
  for (;;) {
    const std::size_t fin = texto.find_first_of("\r\n", inicio);
    if (fin == std::string_view::npos) {
      lineas.push_back(texto.substr(inicio));
      return lineas;
    }
    lineas.push_back(texto.substr(inicio, fin - inicio));
    inicio = fin + (texto[fin] == '\r' && fin + 1 < texto.size() && texto[fin + 1] == '\n' ? 2 : 1);
  }
}

// What is wrong with a box an operator is shown, or nothing. A description of kErroresCrudos is
// raw wherever it makes a line; one of kErroresConRuta when it stands alone (nothing but blank
// lines after it) or over a handler's name, while the program's own words may name the file it
// concerns on the next line and go on ("File not found" / the path / "Please select a new file").
// A line of the program's own words that is a handler's or a control's name (NombreDeManejador) is
// flagged wherever it stands: it says where the box was shown, never what was wrong.
inline std::string FallaDeCaja(const std::string& texto) {
  if (texto.size() > kTextoCaja) return "a box of " + std::to_string(texto.size()) + " characters";
  const std::vector<std::string_view> lineas = LineasDeCaja(texto);
  auto cruda = [](const std::string& d) { return "a box showing the run-time error \"" + d + "\""; };
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    const std::string propias = PalabrasPropias(lineas[i]);
    if (EsCruda(propias)) {
      bool conRuta = false;
      for (std::string_view d : kErroresConRuta) conRuta = conRuta || propias == d;
      std::size_t siguiente = i + 1;
      while (siguiente < lineas.size() && PalabrasPropias(lineas[siguiente]).empty()) ++siguiente;
      if (!conRuta || siguiente == lineas.size() || (siguiente == i + 1 && NombreDeManejador(PalabrasPropias(lineas[i + 1]))))
        return cruda(propias);
    }
    if (const std::string d = DescripcionAlFinal(propias); !d.empty()) return cruda(d);
    // Where in the program the box was shown tells the operator nothing of what was wrong.
    if (NombreDeManejador(propias)) return "a box naming the handler \"" + propias + "\"";
    // What follows a description of kErroresConRuta and ": " is the path it concerns ("File not
    // found: C:\X.MED"), whatever words the path holds.
    std::string_view palabras = propias;
    for (std::string_view d : kErroresConRuta)
      if (palabras.size() > d.size() + 2 && palabras.substr(0, d.size()) == d && palabras.substr(d.size(), 2) == ": ")
        palabras = palabras.substr(0, d.size());
    if (const std::string b = TextoDeBiblioteca(palabras); !b.empty())
      return "a box showing the text of a library exception \"" + b.substr(0, 80) + "\"";
  }
  return "";
}

// A line of the file a case read that a box quotes whole, or nothing. A box names what was wrong
// and where (the file, the line, the key or the words concerned), and never quotes a whole line of
// more than one word: a line may hold anything, and shown whole it hides which of its words was
// meant. A key, or any line of one word, may be quoted. A line counts without the blanks and TABs
// at its ends, as text::QuoteForBox shows it (control characters as "?", cut after 200
// characters) or as it stands.
inline std::string LineaEnteraCitada(std::string_view caja, std::string_view fichero) {
  constexpr std::string_view kBlancos = " \t";
  const std::vector<std::string_view> lineas = LineasDeCaja(fichero);
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    std::string_view l = lineas[i];
    const std::size_t desde = l.find_first_not_of(kBlancos);
    if (desde == std::string_view::npos) continue;
    l = l.substr(desde, l.find_last_not_of(kBlancos) - desde + 1);
    if (l.find_first_of(kBlancos) == std::string_view::npos) continue;  // one word
    const std::string_view tal = l.substr(0, std::min(l.size(), kCita - 3));
    std::string mostrada(tal);
    for (char& c : mostrada)
      if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    if (caja.find(tal) != std::string_view::npos || caja.find(mostrada) != std::string_view::npos)
      return "a box quoting line " + std::to_string(i + 1) + " of the file whole \"" + mostrada.substr(0, 80) + "\"";
  }
  return "";
}

// What is wrong with a box shown on reading a file whose text is `fichero`: FallaDeCaja, or a line
// of the file quoted whole.
inline std::string FallaDeCaja(const std::string& texto, std::string_view fichero) {
  if (std::string falla = FallaDeCaja(texto); !falla.empty()) return falla;
  return LineaEnteraCitada(texto, fichero);
}

}  // namespace corvane::test
