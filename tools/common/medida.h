#pragma once
// The measurement file pair in the tools: LEE_CABECERA reads a header and its binary into a field
// array; ESCRIBE_CABECERA and ESCRIBE_BINARIO write a result pair.
#include <array>
#include <complex>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tools/common/consola.h"
#include "tools/common/ficheros.h"

namespace corvane::tools {

// Field array E(i, j, k): function k (1 or 2) at outer index i and inner index j, all from 1.
// It holds zeros when made. The values come from the system already zeroed, and a large field in
// huge pages, so that its memory costs little until it is written.
class Campo {
 public:
  Campo() = default;
  Campo(int n1, int n2)
      : n1_(n1), n2_(n2), values_(Reserve(static_cast<std::size_t>(n1) * static_cast<std::size_t>(n2) * 2)) {}
  Campo(const Campo& other) : n1_(other.n1_), n2_(other.n2_), values_(Reserve(other.Size())) {
    if (Size() > 0) std::memcpy(values_.get(), other.values_.get(), Size() * sizeof(std::complex<double>));
  }
  Campo(Campo&&) noexcept = default;
  Campo& operator=(const Campo& other) {
    if (this != &other) *this = Campo(other);
    return *this;
  }
  Campo& operator=(Campo&&) noexcept = default;

  int N1() const { return n1_; }
  int N2() const { return n2_; }  // inner slots held (at least the N2 of the header)
  std::complex<double>& operator()(int i, int j, int k) { return values_[Index(i, j, k)]; }
  const std::complex<double>& operator()(int i, int j, int k) const { return values_[Index(i, j, k)]; }
  // The values in the binary's record order: function 1's records, then function 2's, N2 slots
  // each.
  std::complex<double>* Data() { return values_.get(); }
  const std::complex<double>* Data() const { return values_.get(); }

 private:
  // Returns memory of the system: from calloc, or a mapping of its own for a large field.
  struct Release {
    Release() : bytes(0) {}
    explicit Release(std::size_t b) : bytes(b) {}
    void operator()(std::complex<double>* p) const;
    std::size_t bytes;  // of a mapping; 0 for calloc
  };
  using Storage = std::unique_ptr<std::complex<double>[], Release>;
  static Storage Reserve(std::size_t n);
  std::size_t Size() const { return static_cast<std::size_t>(n1_) * static_cast<std::size_t>(n2_) * 2; }
  std::size_t Index(int i, int j, int k) const {
    return (static_cast<std::size_t>(k - 1) * n1_ + (i - 1)) * n2_ + (j - 1);
  }
  int n1_ = 0;
  int n2_ = 0;
  Storage values_;
};

// What LEE_CABECERA returns besides the field, as read from the header (degrees, GHz).
struct DescripcionMedida {
  double inicioInterior = 0, finInterior = 0;  // inner variable (PHI)
  double inicioExterior = 0, finExterior = 0;  // outer variable (THETA)
  std::int32_t n2 = 0;                          // inner count
  std::int32_t n1 = 0;                          // outer count (records per function)
  double frecuencia = 0;                        // the end field of the frequency line
};

// The limits of the reading program: karvo and quindal hold 801 x 2; dorero 1601 x 1601 and it
// does not echo the name.
struct LimitesLectura {
  std::int32_t maxExterior = 801;
  std::int32_t maxInterior = 2;
  std::int32_t minInterior = 2;  // inner slots the field always has (karvo and quindal write 2)
  bool ecoNombre = true;
};

struct Medida {
  DescripcionMedida d;
  Campo e;
};

// Reads a pair. Every failure ends the program: a header that cannot be opened (the messages
// "SE HA PRODUCIDO UN ERROR AL INTENTAR ABRIR" / "EL FICHERO DE CABECERA <name>" and the stop
// "NO SE GENERA EL FICHERO DE SALIDA"); a header that breaks off or holds a bad number (file-layer
// error); and, checked once the header is read, a value type other than "CMPLX", fewer than two
// functions, more than 3 sequences or 5 functions in one, counts outside the limits, a binary that
// is missing or shorter than 2 x N1 records (a clear message and the same stop). A binary longer
// than the header declares is read as declared, with an AVISO: its records are likely of another
// length, and the values then do not belong where they land.
Medida LEE_CABECERA(Console& con, std::string_view nombreCabecera,
                    const LimitesLectura& limites = {});

// A number of a G field: a real, or an integer written like an I field (redudo's UNUSED lines).
using NumeroCampo = std::variant<double, std::int64_t>;

struct FuncionCabecera {
  std::string nombre;                 // A15
  double valor1 = 1.0;                // G15.8 of the first line
  std::array<int, 5> enteros1{1, 1, 1, 1, 1};
  double valor2 = 1.0;                // G15.8 of the second line
  std::array<int, 5> enteros2{1, 1, 1, 1, 1};
};

struct VariableCabecera {
  std::string nombre;                 // A15
  NumeroCampo inicio = 0.0;           // G17.10
  NumeroCampo fin = 0.0;              // G17.10
  std::string unidad = " Deg";        // A4
  std::int32_t cuenta = 0;            // I4
  std::string tipo = "EQUI ";         // A5: spacing word, or the value type on the frequency line
  std::string bandera = "S   ";       // A4
};

// Layout variants of the result header.
enum class FormaCabecera {
  Herramientas,  // karvo, quindal, dorero, plenvo: console line, "  " lines 4-5, name in W
                 // columns right-aligned in 100, date right-aligned in 11 columns
  Redudo,        // no console line, empty lines 4-5, "LEVEL OF RECORDS:  1", date from column 11
};

struct CabeceraSalida {
  std::string binario;                // the binary's name as the program holds it
  std::size_t anchoBinario = 72;      // W: the width of the program's text holding it
  std::string titulo;                 // A80
  std::array<FuncionCabecera, 2> funciones;
  VariableCabecera unused;            // written twice
  VariableCabecera exterior;
  VariableCabecera interior;
  VariableCabecera frecuencia;        // "FREQUENCY", f, f, " GHz", 1, value type, "u   "
  FechaHora creacion;
  FormaCabecera forma = FormaCabecera::Herramientas;
};

// The header as karvo, quindal, dorero and plenvo fill it: E_TH (1 1 1 1 1) and E_PH (1 1 1 2 1),
// the UNUSED lines, outer THETA and inner PHI in degrees, "FREQUENCY" with value type "CMPLX".
CabeceraSalida CabeceraHerramientas(std::string_view binario, std::size_t anchoBinario,
                                    std::string_view titulo, double inicioTheta, double finTheta,
                                    std::int32_t n1, double inicioPhi, double finPhi,
                                    std::int32_t n2, double frecuencia, const FechaHora& creacion);

// The lines of a result header (without line ends).
std::vector<std::string> LineasCabecera(const CabeceraSalida& c);
// Writes the header file of a result (CR LF lines); the console line first unless the form is
// Redudo. A file that cannot be created ends the program as every output does
// (ImposibleAbrirSalida: "FICHERO DE CABECERA DE SALIDA"); a write that fails, with the file
// layer's error.
void ESCRIBE_CABECERA(Console& con, Result& resultado, std::string_view nombreCabecera,
                      const CabeceraSalida& c);

// The 100-column field of the binary's name on the ORGANIZATION line and in the error block:
// the name padded to W characters, right-aligned in 100 columns.
std::string CampoNombreBinario(std::string_view binario, std::size_t anchoBinario);

// Writes the binary of a result: records 1..N1 (function 1) and N1+1..2*N1 (function 2), N2
// complex values each. A binary that cannot be created gives the "## ERROR ##" block (twice)
// naming it in its 100-column field and the stop "EJECUCION INTERRUMPIDA" with the status of a
// file error (ImposibleAbrirSalida: "FICHERO BINARIO DE SALIDA").
void ESCRIBE_BINARIO(Console& con, Result& resultado, std::string_view binario,
                     std::size_t anchoBinario, std::int32_t n1, std::int32_t n2, const Campo& e);

}  // namespace corvane::tools
