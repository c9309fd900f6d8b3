#pragma once
// What the utilities share when they hand measurement files to the console tools: the binary twin
// of a header extension, names written as the tools read them, the check of the pair a tool says
// it wrote, and the old pair set aside while a tool writes the new one under the same names.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace corvane::shell {

// The binary extension of a header extension, given with or without its dot (".RNF" gives
// ".BNF", "rnf" gives "bnf"; the pairs .CAB/.BIN, .RNF/.BNF, .RCF/.BCF, .RFF/.BFF, .RBF/.BBF,
// .RUF/.BUF, .REF/.BEF). Letter case is ignored to find it; a header extension written in lower
// case gets its twin in lower case. Empty for any other extension.
std::string ExtensionBinariaDe(const std::string& extCabecera);

// The longest file name the console tools keep from their control files; a longer one would be
// cut short and name another file.
inline constexpr std::size_t kNombreMaximoHerramienta = 72;
// A name as one text item of a tool's control file: between apostrophes, an apostrophe of the
// name doubled, so that blanks, commas and slashes stay part of the name.
std::string NombreEntreApostrofes(const std::string& nombre);

// The pair an ASCII listing converts back to. A listing is named after its header's full name
// followed by ".ASC" (letter case ignored): for folder\X.RNF.ASC the header is folder\X.RNF and the
// binary folder\X.BNF, the extension found from the header's own name, whatever the folders hold.
// False for a name that is not <base>.<header extension>.ASC.
bool ParejaDeListado(const std::string& listado, std::string& cabecera, std::string& binario);
// plenvo's control file: "#", then the listing, the output header and the output binary, one a
// line between apostrophes, each line ended by CR LF.
std::string TextoFicheroPlenvo(const std::string& listado, const std::string& cabecera, const std::string& binario);

// Empty when the pair a tool was to write is there: the header and a binary that is not empty,
// and the header's ORGANIZATION OF line names that binary. Otherwise what is missing, in one line
// that quotes the file as a box quotes a name.
std::string FaltaEnPareja(const std::string& cabecera, const std::string& binario);

// A pair that a tool is about to write over, set aside first with what was computed from it
// (ApartaParConDerivados: all under one "_oldN", the representations of the folder that drew from it
// included, `excepto` left where it is, such as the listing the tool reads). When the tool wrote its
// new pair, Conserva keeps the earlier files so, beside it, and gives the lines that name them for
// the status box (NotaFicherosApartados); when it failed, Restaura removes whatever it left under the
// pair's names and puts every file back as it was (DevuelveApartados), so a failed run changes
// nothing. Setting aside raises the runtime's error (the files moved before it are put
// back first).
class FicherosApartados {
 public:
  FicherosApartados(const std::string& cabecera, const std::string& binario, const std::vector<std::string>& excepto = {});
  FicherosApartados(const FicherosApartados&) = delete;
  FicherosApartados& operator=(const FicherosApartados&) = delete;
  // Restores, unless Conserva or Restaura has run.
  ~FicherosApartados();
  std::string Conserva();
  void Restaura();

 private:
  std::string cabecera_, binario_;
  // The headers set aside with their binaries, with the bytes they held before they were pointed at
  // them; declared before `movidos_`, which the constructor fills with them.
  std::vector<std::pair<std::string, std::string>> cabecerasAntes_;
  std::vector<std::pair<std::string, std::string>> movidos_;
  bool hecho_ = false;
};

}  // namespace corvane::shell
