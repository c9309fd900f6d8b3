#pragma once
// Keyword lines, numeric text and paths: the small helpers every reader and editor uses.
#include <string>

// Keyword of a line: the characters before the first TAB or blank.
std::string PrimeraPalabra(const std::string& linea);
// Value of a line: what follows the keyword, without leading or trailing TABs and blanks.
std::string RestoLinea(const std::string& linea);
// The text when each character is "-", "." or a digit, otherwise an empty text.
std::string FiltraNumero(const std::string& texto);
// A copy with every "," turned into ".".
std::string ComaAPunto(const std::string& texto);

// The text after the last "\" of a path, and the text before it; both empty without a "\".
std::string NombreFichero(const std::string& ruta);
std::string CarpetaFichero(const std::string& ruta);
// True when the size of the file can be read; never raises an error.
bool ExisteFichero(const std::string& ruta);
// Creates every missing folder of a path; true only when it created the last one itself.
bool CreaRutaCompleta(const std::string& ruta);
