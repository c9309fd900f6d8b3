#pragma once
// The boxes of a number field, written from their rules: the box of a text that is no number of
// the field's kind, and the range box of a number out of the field's range. A field's check shows
// the first for every text its kind refuses (a text the range says nothing of) and the second for
// an empty text, a number out of range and, in a whole field, a number with decimals.
#include <string>

#include "platform/text/vbtext.h"

namespace corvane::test {

inline std::string CajaNoNumero(const std::string& nombre, const std::string& texto, bool entero) {
  return "El valor de " + nombre + " no es un número:\r\n\"" + text::QuoteForBox(texto) + "\" " +
         (entero ? "is not a whole number (digits and an optional \"-\")."
                 : "is not a number (digits with at most one \".\" and an optional \"-\", at most 24 characters).");
}

// The name a range box gives its field ("El rango válido de <name> es:..."), for the box of a text
// that is no number of the same field.
inline std::string NombreDeRango(const std::string& cajaRango) {
  const std::string antes = "El rango válido de ", despues = " es:";
  if (cajaRango.rfind(antes, 0) != 0) return "";
  return cajaRango.substr(antes.size(), cajaRango.find(despues) - antes.size());
}

}  // namespace corvane::test
