// Copies a C++ source so that a compiler without -fexec-charset=CP1252 builds the same bytes into
// the program: every character beyond ASCII inside a narrow string or character literal becomes
// the octal escape of its Windows-1252 byte ("LÍMITES" becomes "L\315MITES"). Only literals change:
// an identifier such as cmdAñadirFrec stays as it is written (an escape there is no identifier),
// comments keep their text, and the u8, u, U and L literals, which -fexec-charset leaves alone,
// are copied as they stand. A raw string holding such a character is written as an ordinary
// literal with escapes, since a raw string takes none.
//
//   ascii_escapes <source> <copy>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

// Windows-1252 bytes 0x80..0x9F by their Unicode code points; 0xA0..0xFF are Latin-1.
constexpr char32_t kAltos[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int ByteOf(char32_t cp) {
  if (cp >= 0xA0 && cp <= 0xFF) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i)
    if (kAltos[i] != 0 && kAltos[i] == cp) return 0x80 + i;
  return -1;
}

bool Alto(char c) { return static_cast<unsigned char>(c) >= 0x80; }
bool Identificador(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || Alto(c); }

class Copia {
 public:
  Copia(std::string_view fuente, const char* nombre) : s_(fuente), nombre_(nombre) {}

  // False after a message on stderr: a literal holds a character that Windows-1252 does not have.
  bool Escribe(std::string& out) {
    out.reserve(s_.size());
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (c == '/' && Sigue('/')) {
        ComentarioLinea(out);
      } else if (c == '/' && Sigue('*')) {
        ComentarioBloque(out);
      } else if (c == '"' || c == '\'') {
        if (!Literal(out, "")) return false;
      } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                 (c == '.' && i_ + 1 < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_ + 1])))) {
        Numero(out);
      } else if (Identificador(c)) {
        const std::size_t inicio = i_;
        while (i_ < s_.size() && Identificador(s_[i_])) ++i_;
        const std::string_view palabra = s_.substr(inicio, i_ - inicio);
        const bool prefijo = palabra == "R" || palabra == "L" || palabra == "u" || palabra == "U" || palabra == "u8" ||
                             palabra == "LR" || palabra == "uR" || palabra == "UR" || palabra == "u8R";
        if (prefijo && i_ < s_.size() && (s_[i_] == '"' || (s_[i_] == '\'' && palabra.back() != 'R'))) {
          if (!Literal(out, palabra)) return false;
        } else {
          out += palabra;
        }
      } else {
        out += c;
        ++i_;
      }
    }
    return true;
  }

 private:
  bool Sigue(char c) const { return i_ + 1 < s_.size() && s_[i_ + 1] == c; }

  void ComentarioLinea(std::string& out) {
    // A backslash at the end of the line carries the comment on to the next one.
    while (i_ < s_.size() && !(s_[i_] == '\n' && !(i_ > 0 && s_[i_ - 1] == '\\'))) out += s_[i_++];
  }

  void ComentarioBloque(std::string& out) {
    const std::size_t fin = s_.find("*/", i_ + 2);
    const std::size_t hasta = fin == std::string_view::npos ? s_.size() : fin + 2;
    out += s_.substr(i_, hasta - i_);
    i_ = hasta;
  }

  // A preprocessing number: digits, letters, dots, digit separators and the sign of an exponent.
  void Numero(std::string& out) {
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.') {
        out += c;
        ++i_;
      } else if (c == '\'' && i_ + 1 < s_.size() && std::isalnum(static_cast<unsigned char>(s_[i_ + 1]))) {
        out += c;
        ++i_;
      } else if ((c == '+' || c == '-') && std::string_view("eEpP").find(s_[i_ - 1]) != std::string_view::npos) {
        out += c;
        ++i_;
      } else {
        break;
      }
    }
  }

  // One UTF-8 character at i_ as its Windows-1252 byte, or -1.
  int Byte(std::size_t& longitud) const {
    const unsigned char c = static_cast<unsigned char>(s_[i_]);
    longitud = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    char32_t cp = longitud == 2 ? (c & 0x1F) : longitud == 3 ? (c & 0x0F) : (c & 0x07);
    bool valido = longitud > 0 && i_ + longitud <= s_.size();
    for (std::size_t k = 1; valido && k < longitud; ++k) {
      const unsigned char t = static_cast<unsigned char>(s_[i_ + k]);
      valido = (t & 0xC0) == 0x80;
      cp = (cp << 6) | (t & 0x3F);
    }
    if (!valido) longitud = 1;
    return valido ? ByteOf(cp) : -1;
  }

  bool Escapa(std::string& out) {
    std::size_t longitud = 0;
    const int byte = Byte(longitud);
    if (byte < 0) {
      std::fprintf(stderr, "%s:%d: a character that Windows-1252 does not hold\n", nombre_, Linea());
      return false;
    }
    char esc[5];
    std::snprintf(esc, sizeof esc, "\\%03o", byte);
    out += esc;
    i_ += longitud;
    return true;
  }

  int Linea() const {
    int linea = 1;
    for (std::size_t k = 0; k < i_ && k < s_.size(); ++k) linea += s_[k] == '\n';
    return linea;
  }

  // A literal at i_ (its opening quote) after the prefix already read.
  bool Literal(std::string& out, std::string_view prefijo) {
    const bool crudo = !prefijo.empty() && prefijo.back() == 'R';
    const bool estrecho = prefijo.empty() || prefijo == "R";
    if (crudo) return Crudo(out, prefijo, estrecho);
    const char comilla = s_[i_];
    out += prefijo;
    out += comilla;
    ++i_;
    while (i_ < s_.size() && s_[i_] != comilla && s_[i_] != '\n') {
      if (s_[i_] == '\\' && i_ + 1 < s_.size()) {
        out += s_[i_++];
        if (estrecho && Alto(s_[i_])) {
          if (!Escapa(out)) return false;
        } else {
          out += s_[i_++];
        }
      } else if (estrecho && Alto(s_[i_])) {
        if (!Escapa(out)) return false;
      } else {
        out += s_[i_++];
      }
    }
    if (i_ < s_.size() && s_[i_] == comilla) out += s_[i_++];
    return true;
  }

  bool Crudo(std::string& out, std::string_view prefijo, bool estrecho) {
    const std::size_t abre = s_.find('(', i_);
    if (abre == std::string_view::npos) {
      out += prefijo;
      out += s_.substr(i_);
      i_ = s_.size();
      return true;
    }
    const std::string cierre = ")" + std::string(s_.substr(i_ + 1, abre - i_ - 1)) + "\"";
    const std::size_t fin = s_.find(cierre, abre + 1);
    const std::size_t hasta = fin == std::string_view::npos ? s_.size() : fin + cierre.size();
    const std::string_view cuerpo = s_.substr(abre + 1, (fin == std::string_view::npos ? s_.size() : fin) - abre - 1);
    bool alto = false;
    for (const char c : cuerpo) alto = alto || Alto(c);
    if (!estrecho || !alto) {
      out += prefijo;
      out += s_.substr(i_, hasta - i_);
      i_ = hasta;
      return true;
    }
    out += '"';
    for (i_ = abre + 1; i_ < abre + 1 + cuerpo.size();) {
      const char c = s_[i_];
      if (Alto(c)) {
        if (!Escapa(out)) return false;
        continue;
      }
      if (c == '\n') {
        out += "\\n";
      } else if (c == '\r') {
        out += "\\r";
      } else if (c == '\\' || c == '"') {
        out += '\\';
        out += c;
      } else if (c == '?') {
        out += "\\?";
      } else {
        out += c;
      }
      ++i_;
    }
    out += '"';
    i_ = hasta;
    return true;
  }

  std::string_view s_;
  const char* nombre_;
  std::size_t i_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: ascii_escapes <source> <copy>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "ascii_escapes: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string out;
  if (!Copia(s, argv[1]).Escribe(out)) return 1;
  const std::filesystem::path carpeta = std::filesystem::path(argv[2]).parent_path();
  if (!carpeta.empty()) std::filesystem::create_directories(carpeta);
  std::ofstream(argv[2], std::ios::binary | std::ios::trunc) << out;
  return 0;
}
