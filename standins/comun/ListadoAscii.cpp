/*
 * Turns a measurement into its ASCII listing and reads such a listing back. LineasListado writes
 * the fixed-column layout the header describes, and LeeListado reads it line by line at the same
 * columns: each skip width before a field matches where LineasListado put it. Any line that does
 * not parse, a count out of range or an unknown column class ends the program through Falla.
 */
#include "standins/comun/ListadoAscii.h"

#include <cmath>

#include "standins/comun/Sustituto.h"
#include "tools/common/ficheros.h"
#include "tools/common/formato.h"

namespace corvane::standins {
namespace {

// Upper bound on N1 x N2 data lines read from a listing, so a corrupt count cannot make datos
// huge.
constexpr std::int64_t kMaxLineas = 50'000'000;

// A number in 11 columns with as many decimals as fit.
std::string Campo11(double v) {
  // Tries 8 decimals down to 0; FormatF marks a value that does not fit with '*'. For 1234.5, 8
  // and 7 decimals need 13 and 12 columns, and 6 decimals give "1234.500000", exactly 11.
  for (int d = 8; d >= 0; --d) {
    std::string f = tools::FormatF(v, 11, d);
    if (f.find('*') == std::string::npos) return f;
  }
  // Reached only when even 0 decimals overflow 11 columns; falls back to exponent form.
  return tools::FormatE(v, 11, 4);
}

// Eight decimals in exponent form give the nine significant digits of the layout.
std::string Valor15(double v) { return tools::FormatE(v, 15, 8); }

std::string Pad(const std::string& s, std::size_t w) { return tools::PadRight(s, w); }

}  // namespace

std::vector<std::string> LineasListado(const MedidaGeneral& m) {
  std::vector<std::string> l;
  const std::int32_t n1 = m.exterior.cuenta, n2 = m.interior.cuenta;
  l.push_back(Pad(" NUMERO DE VALORES DE LA VARIABLE EXTERIOR ........", 52) + tools::FormatI(n1, 5));
  l.push_back(Pad(" NUMERO DE VALORES DE LA VARIABLE INTERIOR ........", 52) + tools::FormatI(n2, 5));
  // A listing always holds a single frequency block.
  l.push_back(Pad(" NUMERO DE FRECUENCIAS ............................", 52) + tools::FormatI(1, 5));
  l.push_back(Pad(" NOMBRE DE LA VARIABLE EXTERIOR ...........................", 58) + Pad(m.exterior.nombre, 15));
  l.push_back(Pad(" NOMBRE DE LA VARIABLE INTERIOR ...........................", 58) + Pad(m.interior.nombre, 15));
  l.push_back(Pad(" TIPO DE VALOR DE LA MEDIDA .......................", 52) + m.tipoValor);
  l.push_back(Pad(" UNIDADES DE LAS VARIABLES ........................", 52) + Pad(m.exterior.unidad, 5) + " " +
              Pad(m.interior.unidad, 5));
  l.push_back(std::string(75, '='));
  l.push_back(std::string("=========== BLOQUE CORRES") + "PONDIENTE A LA FRECUENCIA " + Campo11(m.frecuencia) +
              " ============");
  l.push_back(std::string(75, '='));
  l.push_back("");
  // A measurement with fewer functions gets blank names, so the title line keeps its columns.
  const std::string f1 = m.funciones.empty() ? std::string() : m.funciones[0];
  const std::string f2 = m.funciones.size() > 1 ? m.funciones[1] : std::string();
  l.push_back(std::string(41, ' ') + Pad(f1, 15) + std::string(17, ' ') + Pad(f2, 15));
  l.push_back(" " + Pad(m.exterior.nombre, 11) + "     " + Pad(m.interior.nombre, 11));
  // Only "MPGH " gets modulus and phase titles; CMPLX and REAL both use real and imaginary parts.
  const bool moduloFase = m.tipoValor == "MPGH ";
  const std::string primero = moduloFase ? " MODULO" : "P. REAL";
  const std::string segundo = moduloFase ? "   FASE" : "P. IMAG";
  const std::string nueve(9, ' ');
  l.push_back(std::string(36, ' ') + primero + nueve + segundo + nueve + primero + nueve + segundo);
  l.push_back(std::string(96, '-'));
  const int nf = static_cast<int>(m.funciones.size());
  // Outer value by outer value, inner within it, the order ListadoAscii::En indexes.
  for (std::int32_t i = 1; i <= n1; ++i)
    for (std::int32_t j = 1; j <= n2; ++j) {
      const std::complex<double> v1 = m.Valor(1, i, j);
      // With one function the second pair is written as zeros.
      const std::complex<double> v2 = nf > 1 ? m.Valor(2, i, j) : std::complex<double>();
      l.push_back(" " + Campo11(m.exterior.Valor(i)) + "     " + Campo11(m.interior.Valor(j)) + "     " +
                  Valor15(v1.real()) + " " + Valor15(v1.imag()) + " " + Valor15(v2.real()) + " " + Valor15(v2.imag()));
    }
  return l;
}

ListadoAscii LeeListado(tools::Console& con, const std::string& nombre) {
  ListadoAscii a;
  a.nombre = nombre;
  tools::InputFile f;
  bool abierto = false;
  try {
    // An exception while opening is treated like a failed open, so both end in the same message.
    abierto = f.Open(nombre);
  } catch (const tools::FortranIoError&) {
  }
  if (!abierto) Falla(con, {"SE HA PRODUCIDO UN ERROR AL INTENTAR ABRIR", "EL LISTADO ASCII " + nombre});
  try {
    a.n1 = f.Read().X(52).I(5);
    a.n2 = f.Read().X(52).I(5);
    f.Read().X(52).I(5);
    a.exterior = tools::TrimBlanks(f.Read().X(58).A(15));
    a.interior = tools::TrimBlanks(f.Read().X(58).A(15));
    // Kept with its trailing blank, as compared below.
    a.tipoValor = f.Read().X(52).A(5);
    {
      auto l = f.Read();
      a.unidadExterior = tools::TrimBlanks(l.X(52).A(5));
      // After the outer unit in columns 53-57, one column is skipped so the inner unit is read
      // from 59-63.
      a.unidadInterior = tools::TrimBlanks(l.X(1).A(5));
    }
    f.Skip(1);
    a.frecuencia = f.Read().X(51).G(11, 5);
    f.Skip(2);
    {
      auto l = f.Read();
      a.funcion1 = tools::TrimBlanks(l.X(41).A(15));
      // 41 + 15 + 17 columns are passed, so function 2 is read from columns 74-88.
      a.funcion2 = tools::TrimBlanks(l.X(17).A(15));
    }
    f.Skip(1);
    const std::string clase = f.Read().X(36).A(7);
    f.Skip(1);
    if (clase != "P. REAL" && clase != " MODULO")
      Falla(con, {"EL LISTADO ASCII " + nombre + " NO TIENE LAS COLUMNAS ESPERADAS",
                  "LINEA 14: \"" + clase + "\" EN LAS COLUMNAS 37-43 (SE ESPERA \"P. REAL\" O \" MODULO\")"});
    // The class line decides, not the type line, whether values are modulus and phase.
    a.moduloFase = clase == " MODULO";
    // An unreadable type is replaced by the one the class line implies.
    if (a.tipoValor != "CMPLX" && a.tipoValor != "MPGH " && a.tipoValor != "REAL ")
      a.tipoValor = a.moduloFase ? "MPGH " : "CMPLX";
    // The product is taken in 64 bits so large counts cannot wrap before the bound is checked.
    if (a.n1 < 1 || a.n2 < 1 || static_cast<std::int64_t>(a.n1) * a.n2 > kMaxLineas)
      Falla(con, {"EL LISTADO ASCII " + nombre + " NO TIENE LAS COLUMNAS ESPERADAS",
                  "NUMERO DE VALORES FUERA DE MARGEN: " + std::to_string(a.n1) + " x " + std::to_string(a.n2)});
    a.datos.resize(static_cast<std::size_t>(a.n1) * static_cast<std::size_t>(a.n2));
    for (ListadoAscii::Dato& d : a.datos) {
      auto l = f.Read();
      // Skips of 1 and 5 put x in columns 2-12 and y in 18-28; the four values follow in 15-column
      // fields each after one blank.
      d.x = l.X(1).G(11, 10);
      d.y = l.X(5).G(11, 10);
      d.a = l.X(5).G(15, 5);
      d.b = l.X(1).G(15, 5);
      d.c = l.X(1).G(15, 5);
      d.d = l.X(1).G(15, 5);
    }
  } catch (const tools::FortranIoError& e) {
    Falla(con, {"EL LISTADO ASCII " + nombre + " NO TIENE LAS COLUMNAS ESPERADAS",
                "LINEA " + std::to_string(f.LineNumber()) + ": " + e.what()});
  }
  return a;
}

}  // namespace corvane::standins
