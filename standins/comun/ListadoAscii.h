#pragma once
// The ASCII listing of a measurement (the header's full name followed by ".ASC"), in the layout
// that plenvo reads back (columns counted from 1):
//   1  " NUMERO DE VALORES DE LA VARIABLE EXTERIOR ..." and N1 in columns 53-57
//   2  the same for the inner variable, N2 in columns 53-57
//   3  the number of frequencies (1) in columns 53-57
//   4  the outer variable's name in columns 59-73
//   5  the inner variable's name in columns 59-73
//   6  the value type of the measurement ("CMPLX", "MPGH ", "REAL ") in columns 53-57
//   7  the units of the outer and the inner variable in columns 53-57 and 59-63
//   8  75 "="
//   9  "=========== BLOQUE CORRESPONDIENTE A LA FRECUENCIA ", the frequency in GHz in columns
//      52-62, " ============"
//  10  75 "="
//  11  empty
//  12  the names of function 1 (columns 42-56) and function 2 (columns 74-88)
//  13  column titles
//  14  what the values are: "P. REAL" (real and imaginary parts; also a REAL value, whose
//      imaginary part is 0) or " MODULO" (modulus and phase) in columns 37-43
//  15  96 "-"
//  16 on, N1 x N2 data lines, outer value by outer value: the outer coordinate in columns 2-12, the
//      inner one in 18-28, and function 1's two numbers in 34-48 and 50-64, function 2's in 66-80
//      and 82-96. A measurement with one function has an empty second name and zeros there.
// Coordinates and the frequency are written with as many decimals as their 11 columns hold, the
// values with nine significant digits in 15 columns.
#include <string>
#include <vector>

#include "standins/comun/MedidaGeneral.h"
#include "tools/common/consola.h"

namespace corvane::standins {

// The listing's lines (without line ends).
std::vector<std::string> LineasListado(const MedidaGeneral& m);

struct ListadoAscii {
  std::string nombre;
  std::int32_t n1 = 0, n2 = 0;
  std::string exterior, interior;             // variable names, without trailing blanks
  std::string unidadExterior, unidadInterior;  // without trailing blanks
  std::string tipoValor;                      // "CMPLX", "MPGH " or "REAL "
  double frecuencia = 0;
  std::string funcion1, funcion2;             // without trailing blanks; funcion2 empty for one function
  bool moduloFase = false;                    // " MODULO": modulus and phase
  struct Dato {
    double x = 0, y = 0, a = 0, b = 0, c = 0, d = 0;
  };
  std::vector<Dato> datos;  // N1 x N2, outer value by outer value
  const Dato& En(std::int32_t i, std::int32_t j) const {  // from 1
    return datos[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n2) + static_cast<std::size_t>(j - 1)];
  }
};

// Reads a listing. A listing that cannot be opened or whose columns do not hold what the layout
// says ends the program through Falla, naming the line.
ListadoAscii LeeListado(tools::Console& con, const std::string& nombre);

}  // namespace corvane::standins
