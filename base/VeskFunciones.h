#pragma once
// Helpers of the acquisition's command builders and writers: value lists of keyword lines, scaled
// and padded number fields, and the bit codec that keeps analyzer samples as texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Drops the line's first token and the separators after it, and returns the next token.
std::string SiguienteValor(std::string& linea);
// Elements 1 to the upper bound receive the tokens after the keyword; element 0 is untouched.
// Raises "Subscript out of range" when the array has no element 1.
void SeparaValores(const std::string& linea, std::vector<std::string>& valores);
// The text's value times the factor as a five-character zero-padded field ("10.5", 1000 ->
// "10500"). The first "," of the text becomes "." in the caller's text. Raises "Invalid procedure
// call or argument" when the field does not fit in five characters.
std::string EscalaValor(std::int16_t factor, std::string& texto);
// A decimal point and trailing zeros up to 11 characters (12 with a leading "-"): a measurement
// header's value field. A longer text is returned whole, wider than the field.
std::string FormateaCampoNumerico(const std::string& texto);
// The width of that field for the text: 12 for a text with a leading "-", 11 otherwise.
std::size_t AnchoCampoNumerico(const std::string& texto);
// Whether the text, so formatted, fits its field.
bool CabeEnCampoNumerico(const std::string& texto);

// The bit codec: byte texts <-> strings of "0"/"1", most significant bit first.
std::string TextoABits(const std::string& texto);
std::string BitsATexto(const std::string& bits);
std::string EnteroABinario(std::int32_t valor);
std::string RellenaOchoBits(const std::string& bits);
// Mode 1: the bits as an unsigned whole number; any other mode: a fraction text "d.bbb...".
// Single precision throughout; the fraction mode lets window events through after each bit.
float BinarioAValor(const std::string& bits, std::int16_t modo);
