#pragma once
// What the utilities share when they hand measurement files to the console tools: the binary twin
// of a header extension, names written as the tools read them, the check of the pair a tool says
// it wrote, and the old pair kept aside while a tool writes the new one under the same names.
#include <cstddef>
#include <string>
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

// Files that a tool is about to write over, moved aside first: hidden names beside them keep the
// old files while the tool runs. When the tool wrote its new files, Descarta removes the old ones;
// when it failed, Restaura removes whatever it left under the names and puts the old files back,
// so a failed run changes nothing. A file that does not exist is not moved and, on a failure, a
// file the tool left under its name is removed. Moving a file aside raises the runtime's error
// (the files moved before it are put back first).
class FicherosApartados {
 public:
  explicit FicherosApartados(const std::vector<std::string>& rutas);
  FicherosApartados(const FicherosApartados&) = delete;
  FicherosApartados& operator=(const FicherosApartados&) = delete;
  // Restores, unless Descarta or Restaura has run.
  ~FicherosApartados();
  void Descarta();
  void Restaura();

 private:
  struct Apartado {
    std::string ruta, aparte;
    bool existia = false;
  };
  std::vector<Apartado> apartados_;
  bool hecho_ = false;
};

}  // namespace corvane::shell
