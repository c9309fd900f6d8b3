/*
 * Checks a numeric entry, given as text, against bounds also given as text, and on failure shows a
 * warning box that states the valid range; the whole-number and real checks share one routine,
 * which differs only in refusing a decimal point. A key filter for digit-only boxes sits
 * alongside.
 */
#include "config/ComprobacionRango.h"

#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"

namespace {

bool Comprueba(bool entero, const std::string& valor, const std::string& minimo, const std::string& maximo,
               const std::string& nombre, const std::string& simbolo, const std::string& unidades,
               const std::string& titulo) {
  using corvane::text::Val;
  double v = Val(valor);
  // An empty entry always fails; otherwise the text is converted with Val and compared against
  // both bounds inclusively.
  bool valido = !valor.empty() && Val(minimo) <= v && v <= Val(maximo);
  // For example, "5.0" against 1 and 10 is in range but still fails as a whole number, and the box
  // title gets " (SIN DECIMALES)".
  if (entero && valor.find('.') != std::string::npos) valido = false;
  if (valido) return true;
  corvane::forms::MsgBox("El rango válido de " + nombre + " es:" + std::string(corvane::text::kCrLf) + minimo +
                             " <= " + simbolo + " <= " + maximo + unidades,
                         corvane::forms::vbExclamation | corvane::forms::vbOKOnly,
                         "FUERA DE RANGO " + titulo + (entero ? " (SIN DECIMALES)" : ""));
  return false;
}

}  // namespace

bool CompruebaRangoEntero(const std::string& valor, const std::string& minimo, const std::string& maximo,
                          const std::string& nombre, const std::string& simbolo, const std::string& unidades,
                          const std::string& titulo) {
  return Comprueba(true, valor, minimo, maximo, nombre, simbolo, unidades, titulo);
}

bool CompruebaRangoReal(const std::string& valor, const std::string& minimo, const std::string& maximo,
                        const std::string& nombre, const std::string& simbolo, const std::string& unidades,
                        const std::string& titulo) {
  return Comprueba(false, valor, minimo, maximo, nombre, simbolo, unidades, titulo);
}

void FiltraTeclaNumerica(int& tecla) {
  // Code 8 is backspace, so editing stays possible.
  if (tecla == 8) return;
  if (tecla >= '0' && tecla <= '9') return;
  tecla = 0;
}
