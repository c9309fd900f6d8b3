#pragma once
// The header corrector's work on files: every header of a folder has its "ORGANIZATION OF: " line
// pointed at the binary file that has the header's own full path with the binary extension.
#include <string>
#include <vector>

namespace corvane::shell {

// The part of a line before its first ":", and the part after it; "BLANCO" when the line holds
// no ":".
std::string getkey(const std::string& linea);
std::string getvalor(const std::string& linea);

// What happened to one header file.
struct CorreccionCabecera {
  enum class Resultado { Corregida, YaCorrecta, SinOrganizacion, NoLeida, NoEscrita, NoIntentada };
  std::string ruta;
  std::string binario;      // the binary the header names now (or would name)
  Resultado resultado = Resultado::NoLeida;
  std::string descripcion;  // why it could not be read or written
  bool discoLleno = false;  // it could not be written for a full disc
};

// The binary of a header: its full path less the extension after its last "." (whatever its
// length), followed by the binary extension.
std::string BinarioDeCabecera(const std::string& cabecera, const std::string& extBinario);

// Corrects one header file: its ORGANIZATION lines name the binary (CabeceraConBinario,
// base/Procedimientos.h). The file is rewritten only when its text changes, through the safe
// replace (a temporary file, then the rename), so a file that cannot be written, or that is
// read-only, is left as it was; a header without an ORGANIZATION line is not touched, nor one
// whose binary's path is no path a header's field holds (paths::PathFault within
// kAnchoRutaMedida). Nothing is shown: the result says what happened.
CorreccionCabecera CorrigeCabecera(const std::string& ruta, const std::string& extBinario);

// Corrects every header of the folder (not of its subfolders), in name order: every file whose
// extension (after the last "." of its name) equals the header extension, letter case ignored.
// After a header the full disc refused, the others are not tried (NoIntentada): each would meet
// the same disc. A folder that cannot be listed raises the runtime's error.
std::vector<CorreccionCabecera> CorrigeCabeceras(const std::string& carpeta, const std::string& extCabecera,
                                                 const std::string& extBinario);

// The closing report: a line per kind of result with its count, then the files of that kind
// (the failed ones with what failed), so one box tells the operator about the whole folder. The
// names are quoted as a box quotes what it read, and listed as far as the box has room for them;
// the rest of a kind is counted ("... and 3 more").
std::string InformeCorreccion(const std::vector<CorreccionCabecera>& correcciones);

}  // namespace corvane::shell
