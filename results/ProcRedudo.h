#pragma once
// The control file of redudo (.GAI): one envelope-mask request, as the mask window writes it and
// redudo reads it (paths in 100 columns, comments from column 101).
#include <string>

namespace corvane::results {

// The six mask types, as the Markers menu sets them: the first three against theta in degrees,
// the "K" forms against k = sin(theta).
bool EsTipoGalibo(const std::string& tipo);
bool GaliboEnSeno(const std::string& tipo);
// The four ITU-R masks read D/lambda; the CTETH ones do not.
bool GaliboConDLambda(const std::string& tipo);

// D/lambda from the frequency (GHz) and the diameter (cm), as the file holds it: f * D / 30 in
// "0.00".
std::string RelacionDLambda(const std::string& frecuencia, const std::string& diametro);

// The samples redudo computes for a range: the whole part of (end - start) / step, plus one.
double MuestrasGalibo(const std::string& inicio, const std::string& fin, const std::string& paso);

struct PeticionGalibo {
  std::string carpeta, nombre;      // the mask pair is <carpeta>\<nombre>.CAB / .BIN
  std::string inicio, fin, paso;    // as the window's boxes show them
  std::string tipo;                 // TipoActual
  std::string diametro, frecuencia;
};

// The seven lines of the file, CR LF each. A path longer than the 100 columns redudo reads
// raises "Invalid procedure call or argument" with the path.
std::string TextoFicheroEntradaRedudo(const PeticionGalibo& p);

}  // namespace corvane::results
