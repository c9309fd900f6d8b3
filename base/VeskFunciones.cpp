/*
 * Walks keyword lines token by token, builds the fixed-width number fields the writers need, and
 * converts between byte texts and bit strings. Encoding pads each byte's EnteroABinario digits to
 * eight with RellenaOchoBits. Decoding cuts the bit string into 8-bit groups and reads each one
 * with BinarioAValor in mode 1, so both directions rely on that width.
 */
#include "base/VeskFunciones.h"

#include <cmath>

#include "platform/clock/clock.h"
#include "platform/error/vberror.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"

// The caller's line keeps only the rest, so repeated calls walk along it one value at a time.
std::string SiguienteValor(std::string& linea) {
  linea = RestoLinea(linea);
  return PrimeraPalabra(linea);
}

// The array's size sets how many tokens are read, one per element from 1 on.
void SeparaValores(const std::string& linea, std::vector<std::string>& valores) {
  if (valores.size() < 2) throw corvane::VbError(corvane::kErrSubscript, "Subscript out of range");
  std::string resto = RestoLinea(linea);
  valores[1] = PrimeraPalabra(resto);
  for (std::size_t k = 2; k < valores.size(); ++k) {
    resto = RestoLinea(resto);
    valores[k] = PrimeraPalabra(resto);
  }
}

// Worked case: "2,5" with factor 100 becomes "2.5", then 250, then "250", then "00250".
std::string EscalaValor(std::int16_t factor, std::string& texto) {
  std::size_t coma = texto.find(',');
  if (coma != std::string::npos) texto[coma] = '.';
  double valor = corvane::text::Val(corvane::text::Trim(texto)) * factor;
  // A value near the top of a double's range leaves it when scaled: the runtime's Overflow.
  if (!std::isfinite(valor)) throw corvane::VbError(corvane::kErrOverflow, "Overflow");
  std::string campo = corvane::text::FormatGeneral(valor);
  // The field holds plain decimal text. The general format turns to an exponent ("1E-05",
  // "1E+15") only where the plain text would be longer than five characters anyway.
  if (campo.size() > 5 || campo.find('E') != std::string::npos)
    throw corvane::VbError(corvane::kErrInvalidCall, "Invalid procedure call or argument");
  return std::string(5 - campo.size(), '0') + campo;
}

std::size_t AnchoCampoNumerico(const std::string& texto) { return !texto.empty() && texto[0] == '-' ? 12 : 11; }

// "12" becomes "12." and then "12.00000000" (11 characters); "-3" becomes "-3." and then
// "-3.000000000" (12 characters).
std::string FormateaCampoNumerico(const std::string& texto) {
  std::string campo = texto;
  if (campo.find('.') == std::string::npos) campo += '.';
  const std::size_t ancho = AnchoCampoNumerico(campo);
  if (campo.size() < ancho) campo.append(ancho - campo.size(), '0');
  return campo;
}

// Padding never goes past the width. Only a text that is already too long fails, or one the added
// point pushes over, as "12345678901." does.
bool CabeEnCampoNumerico(const std::string& texto) {
  return FormateaCampoNumerico(texto).size() <= AnchoCampoNumerico(texto);
}

// Digits come out least significant first and are inserted at the front: 5 gives "1", then "01",
// then "101". Zero gives "0", because the first digit is written before the loop.
std::string EnteroABinario(std::int32_t valor) {
  std::string digitos(1, static_cast<char>('0' + valor % 2));
  valor /= 2;
  while (valor != 0) {
    digitos.insert(digitos.begin(), static_cast<char>('0' + valor % 2));
    valor /= 2;
  }
  return digitos;
}

// "101" becomes "00000101"; eight or more bits are returned unchanged.
std::string RellenaOchoBits(const std::string& bits) {
  return bits.size() >= 8 ? bits : std::string(8 - bits.size(), '0') + bits;
}

// Reading through unsigned char keeps bytes above 127 at 128 to 255, so each one gives exactly
// eight bits.
std::string TextoABits(const std::string& texto) {
  std::string bits;
  bits.reserve(texto.size() * 8);
  for (unsigned char c : texto) bits += RellenaOchoBits(EnteroABinario(c));
  return bits;
}

std::string BitsATexto(const std::string& bits) {
  // The group count is the length over 8, halves to the even neighbour.
  long grupos = std::lrint(static_cast<double>(bits.size()) / 8.0);
  std::string texto;
  for (long g = 1; g <= grupos; ++g) {
    // Mid counts from 1, so group g starts at 8g-7 (1, 9, 17). With 20 bits, 2.5 rounds to 2
    // groups and the last four bits are dropped.
    std::string grupo = corvane::text::Mid(bits, static_cast<std::size_t>(8 * g - 7), 8);
    texto += static_cast<char>(static_cast<unsigned char>(BinarioAValor(grupo, 1)));
  }
  return texto;
}

// In mode 1, the bit at position k weighs 2^(length-k): "101" gives 4+0+1 = 5.
float BinarioAValor(const std::string& bits, std::int16_t modo) {
  if (modo == 1) {
    float resultado = 0.0f;
    int longitud = static_cast<int>(bits.size());
    for (int k = 1; k <= longitud; ++k)
      if (bits[static_cast<std::size_t>(k - 1)] == '1') resultado = resultado + std::ldexp(1.0f, longitud - k);
    return resultado;
  }
  // The first character is the whole part and the second (the point) is skipped. From the third
  // on, character k weighs 2^-(k-2): "1.01" gives 1 + 0.25 = 1.25. An empty text gives 0.
  float entero = bits.empty() ? 0.0f : static_cast<float>(corvane::text::Val(bits.substr(0, 1)));
  float suma = 0.0f;
  for (std::size_t k = 3; k <= bits.size(); ++k) {
    corvane::DoEvents();
    if (bits[k - 1] == '1') suma = suma + std::ldexp(1.0f, -static_cast<int>(k - 2));
  }
  return entero + suma;
}
