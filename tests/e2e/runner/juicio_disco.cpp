#include "tests/e2e/runner/juicio_disco.h"

#include <functional>

#include "platform/error/vberror.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "tests/e2e/runner/script.h"
#include "tests/support/juicio_caja.h"

namespace corvane::e2e {
namespace {

namespace fs = std::filesystem;

std::string Windows(const std::string& host) { return paths::ToWindows(fs::path(host)); }

// A file's bytes as two runs of the same work write them: the time a program writes into a
// measurement header it makes (its CREATION line, the clock of the moment) left out.
std::string SinHora(const std::string& bytes) {
  std::string s;
  s.reserve(bytes.size());
  std::size_t desde = 0;
  while (desde < bytes.size()) {
    std::size_t fin = bytes.find('\n', desde);
    fin = fin == std::string::npos ? bytes.size() : fin + 1;
    if (bytes.compare(desde, 9, "CREATION:") == 0) s += "CREATION:\n";
    else s.append(bytes, desde, fin - desde);
    desde = fin;
  }
  return s;
}

std::string Citado(const std::string& s) { return "\"" + Shown(s) + "\""; }

// A line that is the name of a handler or of a routine where the run failed ("cmdExeRepr",
// "ExeVODREL", "frmVESK.cmdAceptar_Click"): one word of letters and digits in small letters and
// capitals, which no sentence, path or title of a box is.
bool NombreDeRutina(std::string_view linea) {
  if (test::NombreDeManejador(linea)) return true;
  bool minuscula = false, mayuscula = false;
  for (char c : linea) {
    if (c >= 'a' && c <= 'z') minuscula = true;
    else if (c >= 'A' && c <= 'Z') mayuscula = true;
    else if (!(c >= '0' && c <= '9') && c != '_') return false;
  }
  return minuscula && mayuscula;
}

// Whether a file is one the script says a stopped run may keep though the whole run removes it
// (the trace of an acquisition, for its resume; the measured working pairs of a calibration).
bool Conservable(const std::string& host, const std::vector<std::string>& patrones) {
  std::string fichero;
  try {
    fichero = text::UCase(Windows(host));
  } catch (const VbError&) {
    return false;
  }
  const std::size_t barra = fichero.rfind('\\');
  if (barra == std::string::npos) return false;
  for (const std::string& p : patrones) {
    std::string patron;
    try {
      patron = text::UCase(paths::Absolute(p));
    } catch (const VbError&) {
      continue;
    }
    const std::size_t corte = patron.rfind('\\');
    if (corte != std::string::npos && fichero.compare(0, barra, patron, 0, corte) == 0 && barra == corte &&
        paths::MatchesPattern(fichero.substr(barra + 1), patron.substr(corte + 1)))
      return true;
  }
  return false;
}

}  // namespace

Contenido DeBytes(const std::string& bytes) {
  const std::string comparable = SinHora(bytes);
  return {comparable.size(), std::hash<std::string>{}(comparable)};
}

constexpr std::uintmax_t kContenidoEscrito = 1 << 20;
Foto FotoDeUnidades(bool contenido) {
  Foto foto;
  const paths::DriveMap& unidades = paths::Drives();
  for (char letra : unidades.Letters()) foto.merge(Fotografia(*unidades.Root(letra), contenido ? kContenidoEscrito : 0));
  return foto;
}

std::vector<std::string> JuzgaFicheros(const Foto& antes, const Foto& referencia,
                                       const std::map<std::string, std::set<Contenido>>& versiones,
                                       const std::vector<std::string>& conservables) {
  std::vector<std::string> hallazgos;
  const Foto ahora = FotoDeUnidades(false);
  // The earlier files that are gone from their names: one of them found under a name the run does
  // not leave has been set aside (a failed step's earlier results), not left behind.
  std::set<Contenido> idos;
  for (const auto& [ruta, a] : antes)
    if (!a.carpeta && a.conContenido && ahora.count(ruta) == 0) idos.insert(DeBytes(a.contenido));
  std::set<Contenido> presentes;  // of the files the replay made or changed
  for (const auto& [ruta, e] : ahora) {
    if (e.carpeta) continue;
    const auto a = antes.find(ruta);
    if (a != antes.end() && !a->second.carpeta && a->second.tamano == e.tamano && a->second.hora == e.hora) continue;
    const std::string bytes = LeeBytes(ruta);
    const Contenido c = DeBytes(bytes);
    presentes.insert(c);
    if (a != antes.end() && a->second.conContenido && a->second.contenido == bytes) continue;
    const auto r = referencia.find(ruta);
    const std::string tamano = std::to_string(bytes.size()) + " bytes";
    const auto v = versiones.find(ruta);
    if (a == antes.end() && r == referencia.end() && idos.count(c) != 0) continue;
    if (a == antes.end() && r == referencia.end() && !Conservable(ruta, conservables)) {
      hallazgos.push_back("left behind: " + Windows(ruta) + " (" + tamano + "), which the run does not keep");
      continue;
    }
    const bool entero = (r != referencia.end() && r->second.conContenido && DeBytes(r->second.contenido) == c) ||
                        (v != versiones.end() && v->second.count(c) != 0);
    if (!entero)
      hallazgos.push_back("cut: " + Windows(ruta) + " (" + tamano + ") is neither as it was nor as the run writes it");
  }
  for (const auto& [ruta, a] : antes) {
    if (a.carpeta || ahora.count(ruta) != 0 || referencia.count(ruta) == 0) continue;
    // Set aside under another name (a file the replay made), it is kept.
    if (a.conContenido && presentes.count(DeBytes(a.contenido)) != 0) continue;
    hallazgos.push_back("gone: the earlier " + Windows(ruta) + ", which the run keeps, is no longer there");
  }
  return hallazgos;
}

// What is wrong with the one box a replay showed after the write that failed.
std::vector<std::string> JuzgaCaja(const std::string& titulo, const std::string& icono, const std::string& texto) {
  std::vector<std::string> hallazgos;
  const std::string caja = "the box " + Citado(titulo) + " " + Citado(texto);
  if (texto.find("Disk full") == std::string::npos) hallazgos.push_back(caja + " does not say that the disc is full");
  if (icono == "no icon") hallazgos.push_back(caja + " has no icon");
  if (const std::string falla = test::FallaDeCaja(texto); !falla.empty()) hallazgos.push_back(caja + " is " + falla);
  for (std::string_view linea : test::LineasDeCaja(texto))
    if (NombreDeRutina(test::PalabrasPropias(linea)))
      hallazgos.push_back(caja + " names a handler (" + std::string(linea) + ") instead of what failed");
  return hallazgos;
}

}  // namespace corvane::e2e
