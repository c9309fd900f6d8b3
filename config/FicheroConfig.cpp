#include "config/FicheroConfig.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "shell/Funciones.h"

namespace corvane::config {

LectorConfig::LectorConfig(const std::string& ruta, std::string textoError, std::string titulo)
    : ruta_(ruta), textoError_(std::move(textoError)), titulo_(std::move(titulo)) {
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
  if (contenido_.find_first_not_of(" \t\r\n") == std::string::npos) return text::QuoteForBox(ruta_) + " is empty.";
  return text::QuoteForBox(ruta_) + ": the file ends before line " + std::to_string(siguiente_) + ".";
}

bool LectorConfig::FallaSiVacio() {
  if (!abierto_ || pos_ < contenido_.size()) return false;
  Falla(FinInesperado());
  return true;
}

void LectorConfig::NoEsDeSuTipo(const std::string& tipo) {
  if (contenido_.find_first_not_of(" \t\r\n") == std::string::npos) Falla(FinInesperado());
  else Falla(text::QuoteForBox(ruta_) + " holds no line of " + tipo + ".");
}

void LectorConfig::PasaFinLinea() {
  const std::size_t fin = pos_ < contenido_.size() ? text::LineEndSize(std::string_view(contenido_).substr(pos_)) : 0;
  pos_ += fin;
  if (fin != 0) ++siguiente_;
}

void LectorConfig::LeeLinea(std::string& linea) {
  if (!abierto_) return;
  AnotaIgnorada();
  if (pos_ >= contenido_.size()) {
    Falla(FinInesperado());
    return;
  }
  linea_ = siguiente_++;
  linea = text::NextLine(contenido_, pos_);
  textoLinea_ = linea;
}

void LectorConfig::Vigila(const bool& ignoradas) { ignoradas_ = &ignoradas; }

void LectorConfig::PasaPorAlto(const std::string& porque) {
  if (primeraIgnorada_.empty() && linea_ != 0) primeraIgnorada_ = Donde() + ": " + porque;
}

void LectorConfig::AnotaIgnorada() {
  if (ignoradas_ == nullptr || !*ignoradas_ || !primeraIgnorada_.empty() || linea_ == 0) return;
  // The readers that watch a flag raise it for a key they do not know: the key names the line.
  primeraIgnorada_ = Donde() + ": \"" + text::QuoteForBox(PrimeraPalabra(textoLinea_)) + "\" is no key of this file.";
}

void LectorConfig::AvisaIgnoradas(const std::string& titulo, bool conBlancoFinal) {
  AnotaIgnorada();
  if (ignoradas_ == nullptr || !*ignoradas_ || fallido_) return;
  AvisoEntradasIgnoradas(titulo, conBlancoFinal, primeraIgnorada_);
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
    std::size_t cierre = contenido_.find('"', pos_ + 1);
    std::size_t finLinea = contenido_.find_first_of("\r\n", pos_ + 1);
    if (cierre == std::string::npos || (finLinea != std::string::npos && cierre > finLinea))
      cierre = finLinea == std::string::npos ? contenido_.size() : finLinea;
    elemento = contenido_.substr(pos_ + 1, cierre - pos_ - 1);
    textoLinea_ = elemento;
    pos_ = cierre < contenido_.size() && contenido_[cierre] == '"' ? cierre + 1 : cierre;
    // Whatever follows the closing quote up to the delimiter is passed over.
    std::size_t delim = contenido_.find_first_of(",\r\n", pos_);
    pos_ = delim == std::string::npos ? contenido_.size() : delim;
    if (pos_ < contenido_.size() && contenido_[pos_] == ',') ++pos_;
    else saltaFinLinea();
    return true;
  }
  std::size_t delim = contenido_.find_first_of(",\r\n", pos_);
  if (delim == std::string::npos) delim = contenido_.size();
  std::string item = contenido_.substr(pos_, delim - pos_);
  std::size_t ultimo = item.find_last_not_of(" \t");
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

namespace {

// A list shorter than its count, as every box says it.
std::string ListaCorta(const std::string& clave, long declaradas, long encontradas) {
  return clave + " declares " + std::to_string(declaradas) + (declaradas == 1 ? " entry" : " entries") +
         "; the file holds " + std::to_string(encontradas) + ".";
}

}  // namespace

void LectorConfig::ListaIncompleta(const std::string& clave, std::size_t lineaCuenta, long declaradas, long encontradas) {
  Falla(text::QuoteForBox(ruta_) + ", line " + std::to_string(lineaCuenta) + ": " + ListaCorta(clave, declaradas, encontradas));
}

namespace {

bool LineaEnBlanco(const std::string& linea) { return linea.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

bool EsClaveListaNumeros(const std::string& palabra) {
  return !palabra.empty() && std::string_view("0123456789.+-,").find(palabra[0]) == std::string_view::npos;
}

ListaDeclarada LeeListaDeclarada(FuenteLineas& fuente, long declaradas, const EsClaveFichero& esClave,
                                 const TomaEntrada& toma) {
  ListaDeclarada l;
  std::string linea;
  while (static_cast<long>(l.tomadas) < declaradas) {
    if (!fuente.Mira(linea) || esClave(PrimeraPalabra(linea))) {
      l.fallo = ListaDeclarada::Fallo::Corta;
      return l;
    }
    fuente.Toma();
    if (LineaEnBlanco(linea)) continue;
    if (std::string porque = toma(linea); !porque.empty()) {
      l.fallo = ListaDeclarada::Fallo::Entrada;
      l.linea = fuente.Linea();
      l.porque = std::move(porque);
      return l;
    }
    ++l.tomadas;
  }
  return l;
}

std::string ListaDeclarada::Motivo(const std::string& clave, long declaradas) const {
  if (fallo == Fallo::Corta) return ListaCorta(clave, declaradas, static_cast<long>(tomadas));
  return porque;
}

std::string ListaDeclarada::Describe(const std::string& ruta, const std::string& clave, std::size_t lineaCuenta,
                                     long declaradas) const {
  return text::QuoteForBox(ruta) + ", line " + std::to_string(LineaFallo(lineaCuenta)) + ": " + Motivo(clave, declaradas);
}

std::string FalloCuenta(const std::string& clave, const std::string& palabra, long& cuenta) {
  const std::string citada = "the count \"" + text::QuoteForBox(palabra) + "\" of " + clave;
  // Digits only, as every writer writes a count.
  if (palabra.empty() || palabra.find_first_not_of("0123456789") != std::string::npos)
    return citada + " is not a whole number written in digits.";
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

bool LectorConfig::CompruebaRuta(const std::string& clave, const std::string& ruta, std::size_t ancho) {
  const std::string fallo = FalloRuta(clave, ruta, ancho);
  if (fallo.empty()) return true;
  Falla(Donde() + ": " + fallo);
  return false;
}

std::optional<long> LectorConfig::Cuenta(const std::string& clave, const std::string& palabra) {
  long n = 0;
  if (std::string fallo = FalloCuenta(clave, palabra, n); !fallo.empty()) {
    Falla(Donde() + ": " + fallo);
    return std::nullopt;
  }
  return n;
}

bool LectorConfig::LeeLista(const std::string& clave, std::size_t lineaCuenta, long declaradas,
                            const EsClaveFichero& esClave, const TomaEntrada& toma) {
  const ListaDeclarada l = LeeListaDeclarada(*this, declaradas, esClave, toma);
  if (l.fallo == ListaDeclarada::Fallo::Ninguno) return true;
  Falla(l.Describe(ruta_, clave, lineaCuenta, declaradas));
  return false;
}

bool LectorConfig::Mira(std::string& linea) {
  if (!abierto_ || pos_ >= contenido_.size()) return false;
  std::size_t pos = pos_;
  linea = text::NextLine(contenido_, pos);
  return true;
}

void LectorConfig::Toma() {
  std::string linea;
  LeeLinea(linea);
}

std::string EscribeSN(int valor) { return valor == 1 ? "S" : valor == 0 ? "N" : ""; }

std::string SiguientePalabra(std::string& resto) {
  std::string palabra = PrimeraPalabra(resto);
  resto = RestoLinea(resto);
  return palabra;
}

std::string LineaZonas(const std::vector<std::string>& campos, bool lineaVacia) {
  text::PrintLine linea;
  for (std::size_t i = 0; i < campos.size(); ++i) {
    if (i > 0) linea.Zone();
    linea.Text(campos[i]);
  }
  if (lineaVacia) linea.Zone();
  return linea.str() + (lineaVacia ? std::string(text::kCrLf) : std::string());
}

bool GuardaFichero(const std::string& ruta, const std::string& contenido, const std::string& titulo) {
  try {
    paths::ReplaceFile(ruta, contenido);
    return true;
  } catch (const VbError& e) {
    forms::MsgBox("No se pudo guardar el fichero correctamente." + std::string(text::kCrLf) + text::QuoteForBox(ruta) +
               std::string(text::kCrLf) + e.Description(),
           forms::vbCritical | forms::vbOKOnly, titulo);
    return false;
  }
}

void AvisoEntradasIgnoradas(const std::string& titulo, bool conBlancoFinal, const std::string& donde) {
  std::string texto = "Se han ignorado algunas entradas, compruebe la configuración";
  if (conBlancoFinal) texto += " ";
  if (!donde.empty()) texto += std::string(text::kCrLf) + donde;
  forms::MsgBox(texto, forms::vbInformation | forms::vbOKOnly, titulo);
}

bool TerminaLectura(LectorConfig& f, bool suya, const std::string& tipo, const std::string& tituloAviso,
                    bool conBlancoFinal) {
  if (f.Abierto() && !suya) f.NoEsDeSuTipo(tipo);
  f.AvisaIgnoradas(tituloAviso, conBlancoFinal);
  return !f.Fallido();
}

bool ValorNumericoCompleto(const std::string& texto, double& valor) {
  std::string t = text::Trim(texto);
  if (t.empty()) return false;
  const char* inicio = t.data();
  if (*inicio == '+') ++inicio;
  auto [fin, ec] = std::from_chars(inicio, t.data() + t.size(), valor);
  return ec == std::errc() && fin == t.data() + t.size();
}

}  // namespace corvane::config
