#pragma once
// The measurement types: one enum and one row per type. What the program calls a type (its key,
// its text in the type lists, the message line of its definition), the measurement files it writes
// and what the rules ask of it again and again are all read from this table, so that a type is
// described in one place and every room names it the same way.
#include <cstdint>
#include <span>
#include <string_view>

namespace corvane {

// A measurement type by the code TIPO_MEDIDA holds, 1 to 6; Ninguna is no type (0, and any code
// outside 1 to 6).
enum class TipoMedida : std::int16_t { Ninguna = 0, CLB = 1, CPCal = 2, CPEE = 3, CPEP = 4, CPCA = 5, CPPA = 6 };

// The names of the functions a measurement header gives, by the polarisation measured: the two of
// H/V (H, then V), the one of H or of V alone (both functions of a pair that measured one name it),
// and the two of C/X (co-polar, then cross-polar; empty for a type that measures no C/X).
struct FuncionesMedida {
  const char* hv[2];
  const char* h = "";
  const char* v = "";
  const char* cx[2] = {"", ""};
};

struct FilaTipoMedida {
  TipoMedida tipo;
  // Its key: the name of its default definition (DEFAULT\<key>.MED) and the word the rules and the
  // processing windows know it by. Its text in the type lists, and the message line a definition
  // file writes under TIPO_MEDIDA.
  const char* clave;
  const char* texto;
  const char* mensaje;
  // Its measurement pairs: the line the status box shows as a frequency's pair is written, the
  // extensions (without the dot) of the header and of the binary, and the function names.
  const char* tituloFichero;
  const char* extensionCabecera;
  const char* extensionBinario;
  FuncionesMedida funciones;
  // The probe calibration: rows BARR_THETA and BARR_PHI, the calibrations root, a writer and a run
  // of its own.
  bool calibracion = false;
  // NUMMODOS counts modes: the least the radius and the highest frequency need, the most the step
  // allows over the turn below.
  bool conModos = false;
  // The modes of a step are counted over a whole turn (360°, the cylinder's), else over half of one
  // (180°, the sphere's theta).
  bool vueltaEntera = false;
  // C/X may be measured: the far-field roll counter-rotated.
  bool copolarCruzada = false;
};

// The six rows in the order of their codes.
std::span<const FilaTipoMedida> TiposMedida();
// The row of a type, nullptr for Ninguna.
const FilaTipoMedida* FilaTipo(TipoMedida tipo);
// The row of a code as TIPO_MEDIDA holds it, nullptr outside 1 to 6.
const FilaTipoMedida* FilaTipo(int codigo);

// The type of a code (Ninguna outside 1 to 6), and of a key written as the table writes it (Ninguna
// for any other text).
TipoMedida MedidaDeCodigo(long codigo);
TipoMedida MedidaDeClave(std::string_view clave);
// The key of a type, "" for Ninguna.
std::string_view ClaveDe(TipoMedida tipo);

// What the rules ask of a type (the row's traits); Ninguna is none of them.
bool EsCalibracion(TipoMedida tipo);
bool ConModos(TipoMedida tipo);
bool AdmiteCopolarCruzada(TipoMedida tipo);
// The turn the most modes of a step are counted over, in degrees: 360 or 180.
int GiroModos(TipoMedida tipo);

}  // namespace corvane
