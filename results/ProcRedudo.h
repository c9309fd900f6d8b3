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
std::string RelacionDLambda(double frecuencia, double diametro);

// The samples redudo computes for a range: the whole part of (end - start) / step, plus one.
double MuestrasGalibo(double inicio, double fin, double paso);
// The most samples a mask can have: what redudo's arrays hold. The window refuses a longer range
// before it writes anything.
inline constexpr int kMuestrasMaximasGalibo = 601;

// One mask request, as the window's checks took its values: numbers, never the boxes' texts.
struct PeticionGalibo {
  std::string carpeta, nombre;  // the mask pair is <carpeta>\<nombre>.CAB / .BIN
  double inicio = 0, fin = 0, paso = 0;
  std::string tipo;             // TipoActual, one of the six mask types
  double diametro = 0, frecuencia = 0;
};

// The range of a request as the window shows it and the file holds it: theta in "0.00", k in
// "0.0000000000", a step with the decimals its smallest value needs.
std::string TextoArgumentoGalibo(double valor, const std::string& tipo);
std::string TextoPasoGalibo(double paso, const std::string& tipo);

// The seven lines of the file, CR LF each, written from the request's values in the formats the
// window shows. A path longer than the 100 columns redudo reads raises "Invalid procedure call or
// argument" with the path; a type that is none of the six, "Invalid procedure call or argument"
// naming it.
std::string TextoFicheroEntradaRedudo(const PeticionGalibo& p);

}  // namespace corvane::results
