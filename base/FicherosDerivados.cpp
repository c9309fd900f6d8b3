#include "base/FicherosDerivados.h"

#include <algorithm>
#include <cctype>

#include "base/Funciones.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"

namespace text = corvane::text;
namespace paths = corvane::paths;

namespace {

// What follows <B> in the names of the files the program computes from the pair <B>: the
// processing tools' control files, listings and result pairs at the destination base <B>, the
// listings of those results, RESULTA's summary of the representation <B>.RDR, and a calibration's
// probe file.
constexpr const char* kTrasLaBase[] = {
    ".QUI", ".QUO", ".RCF", ".BCF",  // QUINDAL (either)
    ".TRI", ".TRO", ".MOI", ".MOO",  // TRAMUL, MOLTEP
    ".DAT", ".KRV",                  // KARVO
    ".RAI", ".RAO",                  // RAVUN
    ".LSI", ".LSO",                  // LISOT
    ".BEI", ".BEO", ".RUF", ".BUF",  // BENTRA
    ".RFF", ".BFF",                  // the transformed field
    ".RCF.ASC", ".RFF.ASC", ".RUF.ASC", "_RESULTA.TXT", ".PRB"};

// The headers of the pairs a run measures: another of them under the same name is another
// measurement, whose processing and representation would have written the same names.
constexpr const char* kCabecerasMedida[] = {".CAB", ".RNF"};

bool Digitos(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// A value as RESULTA writes a cut's value into a plot's name: a number, "-" before it when
// negative, a point and decimals when it has them.
bool Cifra(std::string_view s) {
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  const std::size_t punto = s.find('.');
  if (punto == std::string_view::npos) return Digitos(s);
  return Digitos(s.substr(0, punto)) && Digitos(s.substr(punto + 1));
}

// Takes "_<last part>" off the end of `s` when `parte` accepts that part.
template <class F>
bool QuitaUltima(std::string_view& s, F parte) {
  const std::size_t guion = s.rfind('_');
  if (guion == std::string_view::npos || !parte(s.substr(guion + 1))) return false;
  s = s.substr(0, guion);
  return true;
}

// Whether `resto`, what follows "<B>_" in an upper-case name, is the rest of a plot's name:
// "NN_<variable>_<value>_MOD.SVG" or "_FASE.SVG", either also ending "_F<k>" before ".SVG" (the
// plots of each file of a representation that does not compare them). The variable is the
// measurement's own name with each character other than a letter, digit, point or "-" written "_"
// ("SIN(TH)" gives "SIN_TH_"), and begins with a letter.
bool RestoDeGrafico(std::string_view resto) {
  constexpr std::string_view kSvg = ".SVG";
  if (!resto.ends_with(kSvg)) return false;
  resto.remove_suffix(kSvg.size());
  QuitaUltima(resto, [](std::string_view p) { return p.size() > 1 && p.front() == 'F' && Digitos(p.substr(1)); });
  if (!QuitaUltima(resto, [](std::string_view p) { return p == "MOD" || p == "FASE"; })) return false;
  if (!QuitaUltima(resto, Cifra)) return false;
  const std::size_t guion = resto.find('_');
  if (guion == std::string_view::npos || guion < 2 || !Digitos(resto.substr(0, guion))) return false;
  const std::string_view variable = resto.substr(guion + 1);
  return !variable.empty() && std::isalpha(static_cast<unsigned char>(variable.front())) != 0 &&
         std::all_of(variable.begin(), variable.end(), [](unsigned char c) {
           return std::isalnum(c) != 0 || c == '.' || c == '-' || c == '_';
         });
}

// A header's name or path without its extension (its last four characters, the dot included), as
// the program names what it computes from the pair; and that extension.
std::string BaseDePar(const std::string& cabecera) { return text::Left(cabecera, cabecera.size() >= 4 ? cabecera.size() - 4 : 0); }
std::string ExtensionDePar(const std::string& cabecera) { return text::Right(cabecera, 4); }

}  // namespace

bool DerivadoDePar(const std::string& nombre, const std::string& cabecera, const std::vector<std::string>& carpeta) {
  const std::string n = text::UCase(nombre);
  const std::string base = text::UCase(BaseDePar(cabecera));
  const std::string ext = text::UCase(ExtensionDePar(cabecera));
  if (base.empty() || !n.starts_with(base)) return false;
  const std::string resto = n.substr(base.size());
  // Its own listing is surely of this pair.
  if (resto == ext + ".ASC") return true;
  // Another measurement pair of the same name: what processing and representation wrote under
  // it may be of either.
  for (const char* otra : kCabecerasMedida)
    if (otra != ext && std::any_of(carpeta.begin(), carpeta.end(),
                                   [&](const std::string& f) { return text::EqualsNoCase(f, BaseDePar(cabecera) + otra); }))
      return false;
  if (std::any_of(std::begin(kTrasLaBase), std::end(kTrasLaBase), [&](const char* t) { return resto == t; })) return true;
  if (!resto.starts_with("_") || !RestoDeGrafico(std::string_view(resto).substr(1))) return false;
  // A plot whose name also begins with that of another representation of the folder (named after
  // this one and more) is that representation's.
  return std::none_of(carpeta.begin(), carpeta.end(), [&](const std::string& f) {
    const std::string otra = text::UCase(f);
    if (!otra.ends_with(".RDR")) return false;
    const std::string definicion = BaseDePar(otra);
    return definicion.size() > base.size() && definicion.starts_with(base + "_") && n.starts_with(definicion + "_");
  });
}

std::vector<std::string> FicherosDerivados(const std::string& cabecera, const std::vector<std::string>& excepto) {
  const std::string carpeta = CarpetaFichero(cabecera);
  const std::string nombre = NombreFichero(cabecera);
  if (nombre.empty() || !paths::FolderExists(carpeta)) return {};
  const std::vector<std::string> nombres = paths::ListFiles(carpeta);
  std::vector<std::string> derivados;
  for (const std::string& f : nombres) {
    const std::string ruta = carpeta + "\\" + f;
    if (!DerivadoDePar(f, nombre, nombres)) continue;
    if (std::any_of(excepto.begin(), excepto.end(), [&](const std::string& e) { return text::EqualsNoCase(e, ruta); }))
      continue;
    derivados.push_back(ruta);
  }
  return derivados;
}

std::vector<std::pair<std::string, std::string>> ApartaParConDerivados(const std::string& cabecera,
                                                                       const std::string& binario,
                                                                       const std::vector<std::string>& excepto) {
  const std::string base = BaseDePar(cabecera);
  std::vector<std::string> anteriores;
  for (const std::string* r : {&cabecera, &binario})
    if (paths::FileExists(*r)) anteriores.push_back(*r);
  const std::vector<std::string> derivados = FicherosDerivados(cabecera, excepto);
  anteriores.insert(anteriores.end(), derivados.begin(), derivados.end());
  if (anteriores.empty()) return {};
  // The number is free for the whole set: the pair, what is there, and every name the program
  // gives what it computes from a pair, so that no file set aside before under that number (the
  // results of a processing step that failed, say) stands as this pair's.
  std::vector<std::string> nombres = {cabecera, binario, base + ExtensionDePar(cabecera) + ".ASC"};
  for (const char* t : kTrasLaBase) nombres.push_back(base + t);
  nombres.insert(nombres.end(), derivados.begin(), derivados.end());
  const std::vector<std::string> nuevos = ApartaJuntos(nombres, anteriores, base);
  std::vector<std::pair<std::string, std::string>> movidos;
  for (std::size_t k = 0; k < nuevos.size(); ++k) movidos.emplace_back(anteriores[k], nuevos[k]);
  return movidos;
}

std::string NotaFicherosApartados(const std::vector<std::pair<std::string, std::string>>& apartados) {
  if (apartados.empty()) return "";
  std::string nota = text::kCrLf + "FICHEROS ANTERIORES APARTADOS:";
  for (const auto& [ruta, destino] : apartados) nota += text::kCrLf + "\t" + ruta + " -> " + NombreFichero(destino);
  return nota;
}
