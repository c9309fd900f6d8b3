// The range checks of Funciones and the key filter of Procedimientos: the checks of numeric
// entries, in a file of their own.
#include <cmath>

#include "platform/forms/forms.h"
#include "platform/forms/msgbox.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/Procedimientos.h"

namespace {

enum class Regla { Entero, Real, RealVacioEsCero };

// The value of a field by the one reader of its kind (text::ParseWhole for a whole number,
// text::ParseDecimal for a real one): a text that is not wholly a number of its kind ("1;PRES",
// "3.0.0", "9,5", "1 2", "1e400", "NaN", "12.0" for a whole number) has none, and is out of every
// range; it is never taken by its leading digits.
std::optional<double> Valor(Regla regla, const std::string& valor) {
  if (regla == Regla::RealVacioEsCero && valor.empty()) return 0.0;
  if (regla == Regla::Entero) {
    const std::optional<long> v = corvane::text::ParseWhole(valor);
    if (!v) return std::nullopt;
    return static_cast<double>(*v);
  }
  return corvane::text::ParseDecimal(valor);
}

// The box of a text that is no number of its kind: what it is named, the text quoted and the rule
// of the kind.
std::string TextoNoNumero(Regla regla, const std::string& valor, const std::string& nombre) {
  return "El valor de " + nombre + " no es un número:" + std::string(corvane::text::kCrLf) + "\"" +
         corvane::text::QuoteForBox(valor) + "\" " +
         std::string(regla == Regla::Entero ? corvane::text::kWholeRule : corvane::text::kDecimalRule) + ".";
}

// A value within its bounds, or the box that says the range. The bounds are shown as given.
std::optional<double> LeeValor(Regla regla, std::optional<double> v, const RangoNumerico& r,
                               std::optional<CajaRango>& caja) {
  if (v && r.minimo.valor && r.maximo.valor && *r.minimo.valor <= *v && *v <= *r.maximo.valor) return v;
  // The bounds come from configuration files: quoted as every box quotes what a file holds.
  using corvane::text::QuoteForBox;
  caja = CajaRango{"El rango válido de " + r.nombre + " es:" + std::string(corvane::text::kCrLf) +
                       QuoteForBox(r.minimo.texto) + " <= " + r.simbolo + " <= " + QuoteForBox(r.maximo.texto) + r.unidades,
                   "FUERA DE RANGO " + r.titulo + (regla == Regla::Entero ? " (SIN DECIMALES)" : "")};
  return std::nullopt;
}

// The value of a text within its bounds, or the box that says why not: the box of a text that is
// no number (the range says nothing of it: "9,5" is no number, not a number out of 0.1 to 50), else
// the range. An empty text has the range box, as the range checks always gave it, and so has a
// number with decimals in a whole field ("12.0"), whose title says it takes none. The bounds are
// the program's own texts or values of configuration files that their readers have checked.
std::optional<double> Lee(Regla regla, const std::string& valor, const RangoNumerico& r, std::optional<CajaRango>& caja) {
  const std::optional<double> v = Valor(regla, valor);
  if (!v && !valor.empty() && !(regla == Regla::Entero && corvane::text::ParseDecimal(valor))) {
    caja = CajaRango{TextoNoNumero(regla, valor, r.nombre),
                     "FUERA DE RANGO " + r.titulo + (regla == Regla::Entero ? " (SIN DECIMALES)" : "")};
    return std::nullopt;
  }
  return LeeValor(regla, v, r, caja);
}

bool MuestraCaja(const std::optional<CajaRango>& caja) {
  if (caja) corvane::forms::MsgBox(caja->texto, corvane::forms::vbExclamation + corvane::forms::vbOKOnly, caja->titulo);
  return !caja;
}

std::optional<CajaRango> Fallido(Regla regla, const std::string& valor, const RangoNumerico& r) {
  std::optional<CajaRango> caja;
  Lee(regla, valor, r, caja);
  return caja;
}

std::optional<double> LeeConCaja(Regla regla, const std::string& valor, const RangoNumerico& r) {
  std::optional<CajaRango> caja;
  const std::optional<double> v = Lee(regla, valor, r, caja);
  MuestraCaja(caja);
  return v;
}

}  // namespace

std::optional<CajaRango> RangoEnteroFallido(const std::string& valor, const RangoNumerico& rango) {
  return Fallido(Regla::Entero, valor, rango);
}

std::optional<CajaRango> RangoRealFallido(const std::string& valor, const RangoNumerico& rango) {
  return Fallido(Regla::Real, valor, rango);
}

std::optional<long> EnteroEnRango(const std::string& valor, const RangoNumerico& rango) {
  const std::optional<double> v = LeeConCaja(Regla::Entero, valor, rango);
  if (!v) return std::nullopt;
  return static_cast<long>(*v);
}

std::optional<double> RealEnRango(const std::string& valor, const RangoNumerico& rango) {
  return LeeConCaja(Regla::Real, valor, rango);
}

std::optional<double> RealEnRangoEje(const std::string& valor, const RangoNumerico& rango) {
  return LeeConCaja(Regla::RealVacioEsCero, valor, rango);
}

std::optional<double> RealSinRango(const std::string& valor, const std::string& nombre, std::string_view formato) {
  if (valor.empty()) return 0.0;
  const std::optional<double> v = corvane::text::ParseDecimal(valor);
  if (v && corvane::text::NumeroFormateado(*v, formato).Presente()) return v;
  // A number whose text the field would write back is longer than any number: the field would
  // hold a text its own check refuses ("1000000000000000000000000.00" for 24 nines).
  const std::string texto =
      v ? "El valor de " + nombre + " es demasiado grande:" + std::string(corvane::text::kCrLf) + "\"" +
              corvane::text::QuoteForBox(valor) + "\" written as the field writes it has more than " +
              std::to_string(corvane::text::kNumberTextMax) + " characters, more than a number may have."
        : TextoNoNumero(Regla::Real, valor, nombre);
  corvane::forms::MsgBox(texto, corvane::forms::vbExclamation + corvane::forms::vbOKOnly, "FUERA DE RANGO ");
  return std::nullopt;
}

bool CompruebaRangoEntero(const std::string& valor, const RangoNumerico& rango) {
  return LeeConCaja(Regla::Entero, valor, rango).has_value();
}

bool CompruebaRangoEnteroEje(const std::string& valor, const RangoNumerico& rango) {
  return LeeConCaja(Regla::Entero, valor, rango).has_value();
}

bool CompruebaRangoReal(const std::string& valor, const RangoNumerico& rango) {
  return LeeConCaja(Regla::Real, valor, rango).has_value();
}

bool CompruebaRangoRealEje(const std::string& valor, const RangoNumerico& rango) {
  return LeeConCaja(Regla::RealVacioEsCero, valor, rango).has_value();
}

CotaRango::CotaRango(const char* texto) : CotaRango(std::string(texto)) {}
CotaRango::CotaRango(const std::string& texto) : valor(corvane::text::ValInRange(texto)), texto(texto) {}
CotaRango::CotaRango(const corvane::text::Numero& numero)
    : valor(numero.Presente() ? std::optional<double>(numero.valor) : std::nullopt), texto(numero.texto) {}

bool CompruebaRangoReal(const corvane::text::Numero& valor, const RangoNumerico& rango) {
  std::optional<CajaRango> caja;
  const std::optional<double> v = valor.Presente() ? std::optional<double>(valor.valor) : std::nullopt;
  LeeValor(Regla::Real, v, rango, caja);
  return MuestraCaja(caja);
}

bool CompruebaRangoEntero(const corvane::text::Numero& valor, const RangoNumerico& rango) {
  std::optional<CajaRango> caja;
  const bool entero = valor.Presente() && std::isfinite(valor.valor) && std::trunc(valor.valor) == valor.valor;
  LeeValor(Regla::Entero, entero ? std::optional<double>(valor.valor) : std::nullopt, rango, caja);
  return MuestraCaja(caja);
}

void FiltraTeclaNumerica(int& KeyAscii) {
  if (KeyAscii == 8) return;
  static const std::string kDigitos = "01234567890";
  if (KeyAscii > 0 && KeyAscii < 256 && kDigitos.find(static_cast<char>(KeyAscii)) != std::string::npos) return;
  // A character the box does not take is dropped with the desktop's warning sound, so that "1e1"
  // typed into a number never becomes "11" unheard. Control keys (Enter, Esc) drop silently.
  if (KeyAscii >= 32) corvane::forms::Beep();
  KeyAscii = 0;
}

void FiltraTeclaPrefijo(int& KeyAscii) {
  const bool letra = (KeyAscii >= 'A' && KeyAscii <= 'Z') || (KeyAscii >= 'a' && KeyAscii <= 'z');
  if (!letra) FiltraTeclaNumerica(KeyAscii);
}

bool CompruebaExtension(const std::string& ruta, const std::string& extension) {
  if (corvane::text::UCase(corvane::text::Right(ruta, extension.size())) == corvane::text::UCase(extension)) return true;
  corvane::forms::MsgBox("Selected file is not a " + extension + " file." + std::string(corvane::text::kCrLf) +
                             corvane::text::QuoteForBox(ruta),
                         corvane::forms::vbExclamation + corvane::forms::vbOKOnly, "FILE ERROR");
  return false;
}

bool CompruebaRutaElegida(const std::string& ruta, std::size_t ancho, const std::string& titulo) {
  const std::string fallo = corvane::paths::PathFault(ruta, ancho);
  if (fallo.empty()) return true;
  corvane::forms::MsgBox("The file cannot be used:" + std::string(corvane::text::kCrLf) +
                             corvane::text::QuoteForBox(ruta) + std::string(corvane::text::kCrLf) + fallo,
                         corvane::forms::vbExclamation + corvane::forms::vbOKOnly, titulo);
  return false;
}
