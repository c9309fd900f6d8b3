#include "shell/ProcUtilidades.h"

#include <utility>

#include "platform/error/vberror.h"
#include "platform/paths/files.h"
#include "platform/text/vbtext.h"
#include "config/CabeceraMedida.h"
#include "base/Funciones.h"

namespace corvane::shell {

namespace {

namespace paths = corvane::paths;
namespace text = corvane::text;

// A hidden name beside the file that no other file has yet.
std::string NombreAparte(const std::string& ruta) {
  const std::size_t barra = ruta.rfind('\\');
  const std::string carpeta = barra == std::string::npos ? "" : ruta.substr(0, barra + 1);
  const std::string nombre = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
  std::string aparte = carpeta + "." + nombre + ".anterior";
  for (int n = 1; paths::FileExists(aparte); ++n) aparte = carpeta + "." + nombre + ".anterior" + std::to_string(n);
  return aparte;
}

}  // namespace

std::string ExtensionBinariaDe(const std::string& extCabecera) {
  static const std::pair<const char*, const char*> kParejas[] = {{"CAB", "BIN"}, {"RNF", "BNF"}, {"RCF", "BCF"},
                                                                 {"RFF", "BFF"}, {"RBF", "BBF"}, {"RUF", "BUF"},
                                                                 {"REF", "BEF"}};
  const bool conPunto = !extCabecera.empty() && extCabecera.front() == '.';
  const std::string ext = conPunto ? extCabecera.substr(1) : extCabecera;
  for (const auto& [cabecera, binario] : kParejas) {
    if (!text::EqualsNoCase(ext, cabecera)) continue;
    const std::string gemela = ext == text::LCase(ext) ? text::LCase(binario) : binario;
    return (conPunto ? "." : "") + gemela;
  }
  return "";
}

std::string NombreEntreApostrofes(const std::string& nombre) {
  return "'" + text::Replace(nombre, "'", "''") + "'";
}

bool ParejaDeListado(const std::string& listado, std::string& cabecera, std::string& binario) {
  if (listado.size() <= 4 || !text::EqualsNoCase(text::Right(listado, 4), ".ASC")) return false;
  const std::string header = listado.substr(0, listado.size() - 4);
  const std::string nombre = NombreFichero(header).empty() ? header : NombreFichero(header);
  const std::size_t punto = nombre.rfind('.');
  if (punto == std::string::npos || punto == 0) return false;
  const std::string extension = nombre.substr(punto + 1);
  const std::string gemela = ExtensionBinariaDe(extension);
  if (gemela.empty()) return false;
  cabecera = header;
  binario = header.substr(0, header.size() - extension.size()) + gemela;
  return true;
}

std::string TextoFicheroPlenvo(const std::string& listado, const std::string& cabecera, const std::string& binario) {
  const std::string fin(text::kCrLf);
  return "#" + fin + NombreEntreApostrofes(listado) + fin + NombreEntreApostrofes(cabecera) + fin +
         NombreEntreApostrofes(binario) + fin;
}

std::string FaltaEnPareja(const std::string& cabecera, const std::string& binario) {
  if (!ExisteFichero(cabecera)) return "No new header was written: " + text::QuoteForBox(cabecera);
  if (!ExisteFichero(binario) || paths::FileLen(binario) == 0)
    return "No new binary file was written: " + text::QuoteForBox(binario);
  // The header as corvane reads every header: one whose values are damaged is no sound pair.
  const LecturaCabecera l = LeeCabeceraMedida(cabecera);
  if (l.Rechazada()) return l.fallo;
  if (l.cabecera.organizacion && text::EqualsNoCase(*l.cabecera.organizacion, binario)) return "";
  return "The new header does not name its binary file " + text::QuoteForBox(binario);
}

FicherosApartados::FicherosApartados(const std::vector<std::string>& rutas) {
  for (const std::string& ruta : rutas) {
    Apartado a{ruta, "", paths::FileExists(ruta)};
    if (a.existia) {
      a.aparte = NombreAparte(ruta);
      try {
        paths::Rename(ruta, a.aparte);
      } catch (const corvane::VbError&) {
        Restaura();
        throw;
      }
    }
    apartados_.push_back(std::move(a));
  }
}

FicherosApartados::~FicherosApartados() {
  if (hecho_) return;
  try {
    Restaura();
  } catch (const corvane::VbError&) {
    // Nothing more can be done on the way out; the old files keep their hidden names.
  }
}

void FicherosApartados::Descarta() {
  hecho_ = true;
  for (const Apartado& a : apartados_)
    if (a.existia) paths::KillFileIfExists(a.aparte);
}

void FicherosApartados::Restaura() {
  hecho_ = true;
  for (const Apartado& a : apartados_) {
    paths::KillFileIfExists(a.ruta);
    if (a.existia) paths::Rename(a.aparte, a.ruta);
  }
}

}  // namespace corvane::shell
