#include "base/FicherosDerivados.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <utility>

#include "base/Funciones.h"
#include "base/Procedimientos.h"
#include "platform/error/vberror.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"

namespace corvane {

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

// The headers of every measurement pair the program writes, each with its binary.
constexpr std::pair<const char*, const char*> kParejas[] = {{".CAB", ".BIN"}, {".RNF", ".BNF"}, {".RCF", ".BCF"},
                                                            {".RFF", ".BFF"}, {".RBF", ".BBF"}, {".RUF", ".BUF"},
                                                            {".REF", ".BEF"}};

bool EsDefinicionRepresentacion(const std::string& nombre) { return text::EqualsNoCase(text::Right(nombre, 4), ".RDR"); }

// A path as the program compares two of them: whole, letter case ignored.
std::string Comparable(const std::string& ruta) {
  try {
    return text::UCase(paths::Absolute(ruta));
  } catch (const VbError&) {
    return text::UCase(ruta);
  }
}

bool Contiene(const std::vector<std::string>& rutas, const std::string& ruta) {
  return std::any_of(rutas.begin(), rutas.end(), [&](const std::string& r) { return text::EqualsNoCase(r, ruta); });
}

// The binary extension of a measurement header's extension (letter case ignored, the answer in upper
// case); empty for any other.
std::string ExtensionBinariaDeCabecera(std::string_view extension) {
  for (const auto& [cabecera, binario] : kParejas)
    if (text::EqualsNoCase(extension, cabecera)) return binario;
  return "";
}

// Each measurement header among `anteriores` with the binary that goes aside with it (their
// indices).
std::vector<std::pair<std::size_t, std::size_t>> ParesApartados(const std::vector<FicheroApartable>& anteriores) {
  std::vector<std::pair<std::size_t, std::size_t>> pares;
  for (std::size_t i = 0; i < anteriores.size(); ++i) {
    const std::string& ruta = anteriores[i].ruta;
    const std::string binario = ExtensionBinariaDeCabecera(ExtensionDePar(ruta));
    if (binario.empty()) continue;
    for (std::size_t j = 0; j < anteriores.size(); ++j)
      if (text::EqualsNoCase(anteriores[j].ruta, BaseDePar(ruta) + binario)) pares.emplace_back(i, j);
  }
  return pares;
}

// A header's bytes, or nothing when it cannot be read (it then stays as it is).
std::optional<std::string> LeeCabecera(const std::string& ruta) {
  try {
    return paths::ReadAll(ruta);
  } catch (const VbError&) {
    return std::nullopt;
  }
}

}  // namespace

bool ApartarReescribeCabeceras(const std::vector<FicheroApartable>& anteriores) {
  for (const auto& [i, j] : ParesApartados(anteriores)) {
    const std::optional<std::string> contenido = LeeCabecera(anteriores[i].ruta);
    bool nombraBinario = false;
    if (contenido) CabeceraConBinario(*contenido, anteriores[j].ruta, nombraBinario);
    if (nombraBinario) return true;
  }
  return false;
}

std::vector<std::string> ApartaJuntosConCabeceras(const std::vector<FicheroApartable>& nombres,
                                                  const std::vector<FicheroApartable>& anteriores,
                                                  std::vector<std::pair<std::string, std::string>>* cabecerasAntes) {
  const std::vector<std::pair<std::size_t, std::size_t>> pares = ParesApartados(anteriores);
  const std::vector<std::string> nuevos = ApartaJuntos(nombres, anteriores);
  std::vector<std::pair<std::string, std::string>> reescritas, antes;
  for (const auto& [i, j] : pares) {
    std::optional<std::string> contenido = LeeCabecera(nuevos[i]);
    if (!contenido) continue;
    bool nombraBinario = false;
    std::string texto = CabeceraConBinario(*contenido, nuevos[j], nombraBinario);
    if (!nombraBinario || texto == *contenido) continue;
    reescritas.emplace_back(nuevos[i], std::move(texto));
    antes.emplace_back(nuevos[i], std::move(*contenido));
  }
  try {
    if (!reescritas.empty()) paths::ReplaceFiles(reescritas);
  } catch (const VbError&) {
    for (std::size_t k = 0; k < nuevos.size(); ++k) {
      try {
        paths::Rename(nuevos[k], anteriores[k].ruta);
      } catch (const VbError&) {
        // Kept under its other name: it is not lost, and the caller's box names the failure.
      }
    }
    throw;
  }
  if (cabecerasAntes != nullptr) cabecerasAntes->insert(cabecerasAntes->end(), antes.begin(), antes.end());
  return nuevos;
}

bool DibujadoPorRepresentacion(const std::string& nombre, const std::string& definicion,
                               const std::vector<std::string>& carpeta) {
  const std::string n = text::UCase(nombre);
  const std::string base = text::UCase(BaseDePar(definicion));
  if (base.empty() || !n.starts_with(base + "_")) return false;
  const std::string resto = n.substr(base.size());
  if (resto == "_RESULTA.TXT") return true;
  if (!RestoDeGrafico(std::string_view(resto).substr(1))) return false;
  // A plot whose name also begins with that of another representation of the folder (named after
  // this one and more) is that representation's.
  return std::none_of(carpeta.begin(), carpeta.end(), [&](const std::string& f) {
    const std::string otra = text::UCase(f);
    if (!EsDefinicionRepresentacion(otra)) return false;
    const std::string definicionOtra = BaseDePar(otra);
    return definicionOtra.size() > base.size() && definicionOtra.starts_with(base + "_") && n.starts_with(definicionOtra + "_");
  });
}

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
  // What RESULTA draws for the representation named after the pair.
  return DibujadoPorRepresentacion(nombre, BaseDePar(cabecera) + ".RDR", carpeta);
}

std::vector<FicheroApartable> FicherosDerivados(const std::string& cabecera, const MedidasDeDefinicion& medidas,
                                                const std::vector<std::string>& excepto) {
  const std::string carpeta = CarpetaFichero(cabecera);
  const std::string nombre = NombreFichero(cabecera);
  if (nombre.empty() || !paths::FolderExists(carpeta)) return {};
  const std::vector<std::string> nombres = paths::ListFiles(carpeta);
  const std::string base = BaseDePar(cabecera);
  // The headers a representation that drew from this pair names: the pair's own, and those of the
  // results computed from it (those that are not there included: a plot outlives its file).
  std::vector<std::string> cabeceras = {Comparable(cabecera)};
  for (const auto& pareja : kParejas) {
    const std::string resultado = BaseDePar(nombre) + pareja.first;
    if (DerivadoDePar(resultado, nombre, nombres)) cabeceras.push_back(Comparable(carpeta + "\\" + resultado));
  }
  // The representations of the folder that drew from it: the base of each one's files.
  std::vector<std::string> representaciones;
  if (medidas)
    for (const std::string& f : nombres) {
      if (!EsDefinicionRepresentacion(f)) continue;
      const std::vector<std::string> nombradas = medidas(carpeta + "\\" + f);
      if (std::any_of(nombradas.begin(), nombradas.end(),
                      [&](const std::string& m) { return Contiene(cabeceras, Comparable(m)); }))
        representaciones.push_back(f);
    }
  std::vector<FicheroApartable> derivados;
  for (const std::string& f : nombres) {
    const std::string ruta = carpeta + "\\" + f;
    if (Contiene(excepto, ruta)) continue;
    if (DerivadoDePar(f, nombre, nombres)) {
      derivados.push_back({ruta, base});
      continue;
    }
    for (const std::string& r : representaciones)
      if (DibujadoPorRepresentacion(f, r, nombres)) {
        derivados.push_back({ruta, carpeta + "\\" + BaseDePar(r)});
        break;
      }
  }
  return derivados;
}

std::vector<std::pair<std::string, std::string>> ApartaParConDerivados(
    const std::string& cabecera, const std::string& binario, const MedidasDeDefinicion& medidas,
    const std::vector<std::string>& excepto, std::vector<std::pair<std::string, std::string>>* cabecerasAntes) {
  const std::string base = BaseDePar(cabecera);
  std::vector<FicheroApartable> anteriores;
  for (const std::string* r : {&cabecera, &binario})
    if (paths::FileExists(*r)) anteriores.push_back({*r, base});
  const std::vector<FicheroApartable> derivados = FicherosDerivados(cabecera, medidas, excepto);
  anteriores.insert(anteriores.end(), derivados.begin(), derivados.end());
  if (anteriores.empty()) return {};
  // The number is free for the whole set: the pair, what is there, and every name the program
  // gives what it computes from a pair or a representation draws, so that no file set aside before
  // under that number (the results of a processing step that failed, say) stands as this pair's.
  std::vector<FicheroApartable> nombres = {{cabecera, base}, {binario, base}, {base + ExtensionDePar(cabecera) + ".ASC", base}};
  for (const char* t : kTrasLaBase) nombres.push_back({base + t, base});
  for (const FicheroApartable& d : derivados) {
    nombres.push_back(d);
    if (d.base != base) nombres.push_back({d.base + "_RESULTA.TXT", d.base});
  }
  const std::vector<std::string> nuevos = ApartaJuntosConCabeceras(nombres, anteriores, cabecerasAntes);
  std::vector<std::pair<std::string, std::string>> movidos;
  for (std::size_t k = 0; k < nuevos.size(); ++k) movidos.emplace_back(anteriores[k].ruta, nuevos[k]);
  return movidos;
}

void DevuelveApartados(const std::vector<std::pair<std::string, std::string>>& movidos,
                       const std::vector<std::pair<std::string, std::string>>& cabecerasAntes) {
  if (!cabecerasAntes.empty()) paths::ReplaceFiles(cabecerasAntes);
  for (const auto& [ruta, aparte] : movidos) paths::Rename(aparte, ruta);
}

std::string NotaFicherosApartados(const std::vector<std::pair<std::string, std::string>>& apartados) {
  if (apartados.empty()) return "";
  std::string nota = text::kCrLf + "FICHEROS ANTERIORES APARTADOS:";
  for (const auto& [ruta, destino] : apartados) nota += text::kCrLf + "\t" + ruta + " -> " + NombreFichero(destino);
  return nota;
}

}  // namespace corvane
