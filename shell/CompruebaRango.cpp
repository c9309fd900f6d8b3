// The range checks of Funciones and the key filter of Procedimientos: the checks of numeric
// entries, in a file of their own.
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "shell/Funciones.h"
#include "shell/Procedimientos.h"

namespace {

// Entero refuses empty text and any "."; Real refuses empty text; RealVacioEsCero lets empty text
// through to the range test.
enum class Regla { Entero, Real, RealVacioEsCero };

std::optional<CajaRango> Fallido(Regla regla, const std::string& valor, const std::string& minimo,
                                 const std::string& maximo, const std::string& nombre, const std::string& simbolo,
                                 const std::string& unidades, const std::string& titulo) {
  // A number beyond the range of a double (Val's Overflow), or a text longer than any number
  // needs, is out of any range: it gets the box and is never converted.
  const auto v = corvane::text::ValInRange(valor);
  const auto vMin = corvane::text::ValInRange(minimo), vMax = corvane::text::ValInRange(maximo);
  // Both bounds are inclusive, and all three texts must convert: with bounds "0" and "90", "90"
  // passes and "90.5" fails.
  bool valido = v && vMin && vMax && *vMin <= *v && *v <= *vMax && corvane::text::NumeroLegible(valor);
  if (regla != Regla::RealVacioEsCero && valor.empty()) valido = false;
  // The test is on the text, so "5.0" is refused as an integer even though its value is whole.
  if (regla == Regla::Entero && valor.find('.') != std::string::npos) valido = false;
  if (valido) return std::nullopt;
  // The bounds come from configuration files: quoted as every box quotes what a file holds.
  using corvane::text::QuoteForBox;
  // With name "frecuencia", symbol "F", bounds "1" and "18" and units " GHz", the text is "El
  // rango válido de frecuencia es:", a line break, then the quoted "1", " <= F <= ", the quoted
  // "18" and " GHz"; an integer check's title ends in " (SIN DECIMALES)".
  return CajaRango{"El rango válido de " + nombre + " es:" + std::string(corvane::text::kCrLf) + QuoteForBox(minimo) +
                       " <= " + simbolo + " <= " + QuoteForBox(maximo) + unidades,
                   "FUERA DE RANGO " + titulo + (regla == Regla::Entero ? " (SIN DECIMALES)" : "")};
}

bool Comprueba(Regla regla, const std::string& valor, const std::string& minimo, const std::string& maximo,
               const std::string& nombre, const std::string& simbolo, const std::string& unidades,
               const std::string& titulo) {
  // The box shows an exclamation with OK only; true means the value passed and no box was shown.
  const std::optional<CajaRango> caja = Fallido(regla, valor, minimo, maximo, nombre, simbolo, unidades, titulo);
  if (!caja) return true;
  corvane::forms::MsgBox(caja->texto, corvane::forms::vbExclamation + corvane::forms::vbOKOnly, caja->titulo);
  return false;
}

}  // namespace

// Returns the box instead of showing it; an empty result means the value passed.
std::optional<CajaRango> RangoEnteroFallido(const std::string& valor, const std::string& minimo,
                                            const std::string& maximo, const std::string& nombre,
                                            const std::string& simbolo, const std::string& unidades,
                                            const std::string& titulo) {
  return Fallido(Regla::Entero, valor, minimo, maximo, nombre, simbolo, unidades, titulo);
}

std::optional<CajaRango> RangoRealFallido(const std::string& valor, const std::string& minimo,
                                          const std::string& maximo, const std::string& nombre,
                                          const std::string& simbolo, const std::string& unidades,
                                          const std::string& titulo) {
  return Fallido(Regla::Real, valor, minimo, maximo, nombre, simbolo, unidades, titulo);
}

bool CompruebaRangoEntero(const std::string& valor, const std::string& minimo, const std::string& maximo,
                          const std::string& nombre, const std::string& simbolo, const std::string& unidades,
                          const std::string& titulo) {
  return Comprueba(Regla::Entero, valor, minimo, maximo, nombre, simbolo, unidades, titulo);
}

// Same rule as CompruebaRangoEntero.
bool CompruebaRangoEnteroEje(const std::string& valor, const std::string& minimo, const std::string& maximo,
                             const std::string& nombre, const std::string& simbolo, const std::string& unidades,
                             const std::string& titulo) {
  return Comprueba(Regla::Entero, valor, minimo, maximo, nombre, simbolo, unidades, titulo);
}

bool CompruebaRangoReal(const std::string& valor, const std::string& minimo, const std::string& maximo,
                        const std::string& nombre, const std::string& simbolo, const std::string& unidades,
                        const std::string& titulo) {
  return Comprueba(Regla::Real, valor, minimo, maximo, nombre, simbolo, unidades, titulo);
}

// Unlike CompruebaRangoReal, an empty text is not refused by itself; it still faces the range
// test.
bool CompruebaRangoRealEje(const std::string& valor, const std::string& minimo, const std::string& maximo,
                           const std::string& nombre, const std::string& simbolo, const std::string& unidades,
                           const std::string& titulo) {
  return Comprueba(Regla::RealVacioEsCero, valor, minimo, maximo, nombre, simbolo, unidades, titulo);
}

// Key 8 (backspace) always passes and a digit passes; every other key, including "." and "-", is
// turned into 0.
void FiltraTeclaNumerica(int& KeyAscii) {
  if (KeyAscii == 8) return;
  static const std::string kDigitos = "01234567890";
  // Codes outside 1 to 255 are never looked up and are cleared.
  if (KeyAscii > 0 && KeyAscii < 256 && kDigitos.find(static_cast<char>(KeyAscii)) != std::string::npos) return;
  KeyAscii = 0;
}

// ASCII letters of either case pass; any other key goes through the numeric filter, so digits and
// backspace also pass.
void FiltraTeclaPrefijo(int& KeyAscii) {
  const bool letra = (KeyAscii >= 'A' && KeyAscii <= 'Z') || (KeyAscii >= 'a' && KeyAscii <= 'z');
  if (!letra) FiltraTeclaNumerica(KeyAscii);
}

bool CompruebaExtension(const std::string& ruta, const std::string& extension) {
  // The path's last characters, as many as the extension has, are compared ignoring case, so
  // "C:\A\X.med" with ".MED" passes.
  if (corvane::text::UCase(corvane::text::Right(ruta, extension.size())) == corvane::text::UCase(extension)) return true;
  // A refused path gets an exclamation box that quotes it, and the result is false.
  corvane::forms::MsgBox("Selected file is not a " + extension + " file." + std::string(corvane::text::kCrLf) +
                             corvane::text::QuoteForBox(ruta),
                         corvane::forms::vbExclamation + corvane::forms::vbOKOnly, "FILE ERROR");
  return false;
}
