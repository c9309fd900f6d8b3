#pragma once
// The change of acquisition system's files: the names of one frequency's input and output pairs
// and dorero's control file (C:\FichDorero.txt), written anew for each frequency.
#include <string>

namespace corvane::shell {

// dorero's control file, at a fixed path.
inline const std::string FicheroEntradaDorero = "C:\\FichDorero.txt";

// The pairs of one frequency: the acquisition's own near-field header in the definition's folder
// (F + data-file prefix + "_" + five-digit MHz code + ".RNF") and the new pair under the new
// prefix beside it (".RNF" and ".BNF").
struct NombresDorero {
  std::string entrada;
  std::string cabecera;
  std::string binario;
};
// F is the folder of the definition file with its final "\".
NombresDorero NombresCambioSistema(const std::string& definicion, const std::string& prefijoDatos,
                                   const std::string& prefijoNuevo, const std::string& frecuencia);

// The five lines of the control file, each ended by CR LF: "#", the input header, the case, the
// output header and the output binary; the names between apostrophes (one inside a name doubled).
std::string TextoFicheroDorero(const NombresDorero& nombres, const std::string& caso);

}  // namespace corvane::shell
