#pragma once
// A measurement file pair of any kind, as the stand-ins read it: the engine's and the console
// tools' pairs (value type "CMPLX" or "MPGH ", one or two functions) and redudo's envelope masks
// ("REAL ", functions CP and XP). The header is read by its structure (the three form feeds, the
// ORGANIZATION line, the sequences line, one name line per function, the UNUSED lines, the outer,
// inner and frequency lines) and the variable lines by their blank-separated fields, so that
// every writer's column variant reads alike.
#include <complex>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/common/consola.h"

namespace corvane::standins {

struct VariableMedida {
  std::string nombre;  // without trailing blanks: "THETA", "PHI", "EJEX", "TH", "SIN(TH)", ...
  std::string unidad;  // "Deg", "mm", or empty when the line has none
  double inicio = 0, fin = 0;
  std::int32_t cuenta = 0;
  // Value k (from 1) of the equally spaced variable.
  double Valor(std::int32_t k) const;
};

struct MedidaGeneral {
  std::string cabecera;  // the header's name as given
  std::string binario;   // the binary's name from the ORGANIZATION line
  std::vector<std::string> funciones;  // names in header order, without trailing blanks
  std::string tipoValor;               // "CMPLX", "MPGH " or "REAL "
  VariableMedida exterior, interior;
  double frecuencia = 0;  // GHz
  // Values function by function, outer value by outer value, inner value by inner value. A "REAL "
  // value has no imaginary part; a "MPGH " value holds the modulus and the phase.
  std::vector<std::complex<double>> valores;
  const std::complex<double>& Valor(int funcion, std::int32_t i, std::int32_t j) const;  // all from 1
  bool Real() const { return tipoValor == "REAL "; }
};

// Reads a pair. A header that is not a measurement header, a value type it does not know, counts
// out of range and a binary missing or shorter than its header says end the program through
// Falla with the reason; nothing is written.
MedidaGeneral LeeMedidaGeneral(tools::Console& con, const std::string& cabecera);

}  // namespace corvane::standins
