#pragma once
// What the checks of the house read from a source: its bytes, and its code alone, with comments,
// string and character literals and preprocessor lines blanked (newlines kept, so that what is
// left stands at the lines it stands on in the file); or with its literals kept, for a check that
// looks for what the code compares with.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace corvane::test {

inline bool Identificador(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

inline std::string LeeFuente(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string SoloCodigo(const std::string& s, bool conLiterales = false) {
  std::string c = s;
  const std::size_t n = s.size();
  auto blanquea = [&c](std::size_t a, std::size_t b) {
    for (std::size_t k = a; k < b && k < c.size(); ++k)
      if (c[k] != '\n') c[k] = ' ';
  };
  bool inicioLinea = true;
  std::size_t i = 0;
  while (i < n) {
    if (inicioLinea) {
      std::size_t j = i;
      while (j < n && (s[j] == ' ' || s[j] == '\t')) ++j;
      inicioLinea = false;
      if (j < n && s[j] == '#') {
        std::size_t k = j;
        while (k < n && !(s[k] == '\n' && s[k - 1] != '\\')) ++k;
        blanquea(j, k);
        i = k;
        continue;
      }
    }
    const char ch = s[i];
    if (ch == '\n') {
      inicioLinea = true;
      ++i;
    } else if (s.compare(i, 2, "//") == 0) {
      std::size_t k = s.find('\n', i);
      if (k == std::string::npos) k = n;
      blanquea(i, k);
      i = k;
    } else if (s.compare(i, 2, "/*") == 0) {
      std::size_t k = s.find("*/", i + 2);
      k = k == std::string::npos ? n : k + 2;
      blanquea(i, k);
      i = k;
    } else if (ch == 'R' && i + 1 < n && s[i + 1] == '"' && (i == 0 || !Identificador(s[i - 1]) || s[i - 1] == '8' ||
                                                              s[i - 1] == 'u' || s[i - 1] == 'U' || s[i - 1] == 'L')) {
      const std::size_t abre = s.find('(', i + 2);
      if (abre == std::string::npos) {
        blanquea(i, n);
        break;
      }
      const std::string cierre = ")" + s.substr(i + 2, abre - i - 2) + "\"";
      std::size_t k = s.find(cierre, abre + 1);
      k = k == std::string::npos ? n : k + cierre.size();
      if (!conLiterales) blanquea(i, k);
      i = k;
    } else if (ch == '"' || (ch == '\'' && (i == 0 || !std::isxdigit(static_cast<unsigned char>(s[i - 1]))))) {
      std::size_t k = i + 1;
      while (k < n && s[k] != ch && s[k] != '\n') k += s[k] == '\\' ? 2 : 1;
      k = std::min(k + 1, n);
      if (!conLiterales) blanquea(i, k);
      i = k;
    } else {
      ++i;
    }
  }
  return c;
}

}  // namespace corvane::test
