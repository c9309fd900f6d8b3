/*
 * A keyword-line file is read whole into memory by the constructor and then walked with a
 * position, pos_. Two line numbers are kept: siguiente_ is the line pos_ lies on, and linea_ is
 * the line the last read took its text from. Every failure goes through Caja, which sets fallido_.
 * Falla lets only the first statement failure show a box, using sentenciaFallida_. Free helpers
 * parse counts, check paths, build print-zone lines and write files through paths::ReplaceFile
 * with one critical box on failure.
 */
#include "config/FicheroConfig.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "config/TiposConfig.h"
#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"

namespace corvane::config {

LectorConfig::LectorConfig(const std::string& ruta, std::string textoError, std::string titulo)
    : ruta_(ruta), textoError_(std::move(textoError)), titulo_(std::move(titulo)) {
  // When opening fails, abierto_ stays false. LeeLinea and LeeElemento then return at once and
  // FinFichero answers true, so no later step shows another box.
  try {
    contenido_ = paths::ReadAll(ruta);
    abierto_ = true;
  } catch (const VbError& e) {
    Caja(e.Description());
  }
}

void LectorConfig::Falla(const std::string& descripcion) {
  if (sentenciaFallida_) return;  // its box has been shown, and fallido_ set
  sentenciaFallida_ = true;
  Caja(descripcion);
}

void LectorConfig::Caja(const std::string& descripcion) {
  fallido_ = true;
  forms::MsgBox(textoError_ + std::string(text::kCrLf) + descripcion, forms::vbCritical | forms::vbOKOnly, titulo_);
}

std::string LectorConfig::FinInesperado() const {
  // A file of blanks only is reported as empty rather than by the line where it ends.
  if (contenido_.find_first_not_of(" \t\r\n") == std::string::npos) return text::QuoteForBox(ruta_) + " is empty.";
  return text::QuoteForBox(ruta_) + ": the file ends before line " + std::to_string(siguiente_) + ".";
}

void LectorConfig::NoEsDeSuTipo(const std::string& tipo) {
  if (contenido_.find_first_not_of(" \t\r\n") == std::string::npos) Falla(FinInesperado());
  else Falla(text::QuoteForBox(ruta_) + " holds no line of " + tipo + ".");
}

void LectorConfig::PasaFinLinea() {
  // fin is 0 at the end of the content or where no line end stands, such as a last line without
  // one. Only a real line end advances siguiente_.
  const std::size_t fin = pos_ < contenido_.size() ? text::LineEndSize(std::string_view(contenido_).substr(pos_)) : 0;
  pos_ += fin;
  if (fin != 0) ++siguiente_;
}

void LectorConfig::LeeLinea(std::string& linea) {
  if (!abierto_) return;
  if (pos_ >= contenido_.size()) {
    Falla(FinInesperado());
    return;
  }
  // linea_ takes the current line before siguiente_ advances, and NextLine moves pos_ past the
  // line and its end.
  linea_ = siguiente_++;
  linea = text::NextLine(contenido_, pos_);
  textoLinea_ = linea;
}

bool LectorConfig::LeeElemento(std::string& elemento) {
  if (!abierto_) return false;
  while (pos_ < contenido_.size() && (contenido_[pos_] == ' ' || contenido_[pos_] == '\t')) ++pos_;
  if (pos_ >= contenido_.size()) {
    Falla(FinInesperado());
    return false;
  }
  linea_ = siguiente_;
  auto saltaFinLinea = [this] { PasaFinLinea(); };
  if (contenido_[pos_] == '"') {
    // A quoted item runs to its closing quote, or to the line end when the quote is not closed on
    // its line. `"a,b"` gives a,b; `"ab` followed by CR gives ab.
    std::size_t cierre = contenido_.find('"', pos_ + 1);
    std::size_t finLinea = contenido_.find_first_of("\r\n", pos_ + 1);
    if (cierre == std::string::npos || (finLinea != std::string::npos && cierre > finLinea))
      cierre = finLinea == std::string::npos ? contenido_.size() : finLinea;
    elemento = contenido_.substr(pos_ + 1, cierre - pos_ - 1);
    textoLinea_ = elemento;
    // pos_ goes past the closing quote when there is one, otherwise it stays at the line end.
    pos_ = cierre < contenido_.size() && contenido_[cierre] == '"' ? cierre + 1 : cierre;
    // Whatever follows the closing quote up to the delimiter is passed over.
    std::size_t delim = contenido_.find_first_of(",\r\n", pos_);
    pos_ = delim == std::string::npos ? contenido_.size() : delim;
    // A comma is consumed. Otherwise the line end is passed over and counted, so the next item
    // starts on the next line.
    if (pos_ < contenido_.size() && contenido_[pos_] == ',') ++pos_;
    else saltaFinLinea();
    return true;
  }
  std::size_t delim = contenido_.find_first_of(",\r\n", pos_);
  if (delim == std::string::npos) delim = contenido_.size();
  std::string item = contenido_.substr(pos_, delim - pos_);
  std::size_t ultimo = item.find_last_not_of(" \t");
  // Only trailing blanks are trimmed here, since leading ones were skipped above: "  12 ,x" gives
  // "12", then "x".
  elemento = ultimo == std::string::npos ? "" : item.substr(0, ultimo + 1);
  textoLinea_ = elemento;
  pos_ = delim;
  if (pos_ < contenido_.size() && contenido_[pos_] == ',') ++pos_;
  else saltaFinLinea();
  return true;
}

bool LectorConfig::FinFichero() {
  if (!abierto_) return true;
  return pos_ >= contenido_.size();
}

std::string LectorConfig::Donde() const { return text::QuoteForBox(ruta_) + ", line " + std::to_string(linea_); }

std::string FalloCuenta(const std::string& clave, const std::string& palabra, long& cuenta) {
  const std::string citada = "the count \"" + text::QuoteForBox(palabra) + "\" of " + clave;
  // Digits only, as every writer writes a count.
  if (palabra.empty() || palabra.find_first_not_of("0123456789") != std::string::npos)
    return citada + " is not a whole number written in digits.";
  // cifras is the number of leading zeros, or the whole size for "000". Counting significant
  // digits first keeps stol from being called on a word too long for long. "0000012" passes;
  // "40000" has 5 digits but exceeds 32767.
  const std::size_t cifras = std::min(palabra.find_first_not_of('0'), palabra.size());
  if (palabra.size() - cifras > 5 || std::stol(palabra) > 32767) return citada + " is beyond 32767.";
  cuenta = std::stol(palabra);
  return "";
}

std::string FalloRuta(const std::string& clave, const std::string& ruta, std::size_t ancho) {
  const std::string fallo = paths::PathFault(ruta, ancho);
  if (fallo.empty()) return "";
  return "the path \"" + text::QuoteForBox(ruta) + "\" of " + clave + " cannot be used. " + fallo;
}

bool LectorConfig::Mira(std::string& linea) {
  // Works on a copy of pos_, so neither the position nor linea_ or siguiente_ moves.
  if (!abierto_ || pos_ >= contenido_.size()) return false;
  std::size_t pos = pos_;
  linea = text::NextLine(contenido_, pos);
  return true;
}

void LectorConfig::Toma() {
  std::string linea;
  // Goes through LeeLinea, so linea_ and siguiente_ advance as for any read.
  LeeLinea(linea);
}

// Any value other than 1 or 0, such as the grey state 2, writes an empty field.
std::string EscribeSN(int valor) { return valor == 1 ? "S" : valor == 0 ? "N" : ""; }

std::string SiguientePalabra(std::string& resto) {
  std::string palabra = PrimeraPalabra(resto);
  resto = RestoLinea(resto);
  return palabra;
}

std::string LineaNombresEje(const std::string& clave) {
  std::vector<std::string> campos{clave};
  campos.insert(campos.end(), kNombresEje.begin(), kNombresEje.end());
  return LineaZonas(campos);
}

std::string LineaZonas(const std::vector<std::string>& campos, bool lineaVacia) {
  text::PrintLine linea;
  for (std::size_t i = 0; i < campos.size(); ++i) {
    // Zone separates fields, so none comes before the first one.
    if (i > 0) linea.Zone();
    linea.Text(campos[i]);
  }
  if (lineaVacia) linea.Zone();
  return linea.str() + (lineaVacia ? std::string(text::kCrLf) : std::string());
}

bool GuardaFichero(const std::string& ruta, const std::string& contenido, const std::string& titulo,
                   const std::function<std::string()>& alFallar) {
  // Adapts the callback without an argument to the error-taking overload; the reference capture is
  // used only within this call.
  return GuardaFichero(ruta, contenido, titulo, [&alFallar](const VbError&) { return alFallar ? alFallar() : ""; });
}

bool GuardaFichero(const std::string& ruta, const std::string& contenido, const std::string& titulo,
                   const std::function<std::string(const VbError&)>& alFallar) {
  try {
    paths::ReplaceFile(ruta, contenido);
    return true;
  } catch (const VbError& e) {
    // alFallar is asked before the box, so its text follows the error's description.
    const std::string despues = alFallar ? alFallar(e) : "";
    forms::MsgBox("No se pudo guardar el fichero correctamente." + std::string(text::kCrLf) + text::QuoteForBox(ruta) +
               std::string(text::kCrLf) + e.Description() + despues,
           forms::vbCritical | forms::vbOKOnly, titulo);
    return false;
  }
}

std::string TextoEntradasIgnoradas(bool conBlancoFinal, const std::string& donde) {
  std::string texto = "Se han ignorado algunas entradas, compruebe la configuración";
  // The blank goes before the location line, so with both options set the text reads "...
  // configuración" + blank + CR LF + donde.
  if (conBlancoFinal) texto += " ";
  if (!donde.empty()) texto += std::string(text::kCrLf) + donde;
  return texto;
}

void AvisoEntradasIgnoradas(const std::string& titulo, bool conBlancoFinal, const std::string& donde) {
  forms::MsgBox(TextoEntradasIgnoradas(conBlancoFinal, donde), forms::vbInformation | forms::vbOKOnly, titulo);
}

}  // namespace corvane::config
