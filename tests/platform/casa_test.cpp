// The plan of the house, read from the sources' own #include lines: each room (a top folder, or a
// program's folder under tools/ and standins/) includes only the rooms below it that the plan
// names, and no unit (a header and its source, one stem) reaches itself again through the units
// it includes. A circle ties its units into one: none of them can be read, tested or changed
// without the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The rooms each room may include, besides itself. corvane's rooms stand on the platform and on
// the base, the subsystems on the ones they build on, the main window on all of them; the console
// tools and the stand-ins are programs of their own, which share tools/common and nothing of
// corvane's but the platform. The base is the ground floor of corvane: the state and the helpers
// every subsystem shares, standing on the platform alone. It includes no subsystem: a value of a
// subsystem's type, or a record a subsystem owns, lives in that subsystem.
const std::map<std::string, std::set<std::string>>& Plano() {
  static const std::map<std::string, std::set<std::string>> plano = {
      {"platform", {}},
      {"base", {"platform"}},
      {"sim", {"platform"}},
      {"config", {"platform", "base"}},
      {"acqdef", {"platform", "base", "config"}},
      {"positioner", {"platform", "base", "config"}},
      {"acquisition", {"platform", "base", "config", "acqdef", "positioner"}},
      {"processing", {"platform", "base", "config", "acqdef", "acquisition"}},
      {"results", {"platform", "base", "config", "acqdef"}},
      {"shell", {"platform", "base", "config", "acqdef", "positioner", "acquisition", "processing", "results"}},
      {"app", {"platform", "base", "config", "shell", "sim"}},
      {"tools/common", {"platform"}},
      {"tools/dorero", {"platform", "tools/common"}},
      {"tools/karvo", {"platform", "tools/common"}},
      {"tools/plenvo", {"platform", "tools/common"}},
      {"tools/quindal", {"platform", "tools/common"}},
      {"tools/redudo", {"platform", "tools/common"}},
      {"standins/comun", {"platform", "tools/common"}},
      {"standins/procesado", {"platform", "tools/common", "standins/comun"}},
      {"standins/resulta", {"platform", "tools/common", "standins/comun"}},
      {"standins/tresgal", {"platform", "tools/common", "standins/comun"}},
      {"standins/vodrel", {"platform", "tools/common", "standins/comun"}},
  };
  return plano;
}

// The room of a path relative to the top of the tree.
std::string Habitacion(const std::string& relativo) {
  const std::size_t a = relativo.find('/');
  if (a == std::string::npos) return "";
  const std::string top = relativo.substr(0, a);
  if (top == "tools" || top == "standins") {
    const std::size_t b = relativo.find('/', a + 1);
    return b == std::string::npos ? top : relativo.substr(0, b);
  }
  return top;
}

// The unit of a file: its path without the extension (a header and its source are one unit).
std::string Unidad(const std::string& relativo) { return fs::path(relativo).replace_extension().generic_string(); }

// What the rework of the acquisition definition and of the acquisition has still to take apart:
// circles among these units, and these includes of a room above. A circle all of whose units are
// listed, or a listed include, is reported as known; any other fails. The lists only shrink, and
// the commit that breaks the last of them empties them.
const std::set<std::string>& UnidadesEnCirculoPendiente() {
  static const std::set<std::string> unidades;
  return unidades;
}
const std::set<std::pair<std::string, std::string>>& InclusionesPendientes() {
  static const std::set<std::pair<std::string, std::string>> inclusiones;
  return inclusiones;
}

struct Inclusion {
  std::string desde, hacia;  // files relative to the top
  int linea = 0;
};

// Every quoted #include of the product's files that names a file of the tree.
std::vector<Inclusion> Inclusiones(const fs::path& raiz, int& ficheros) {
  static const std::regex incluye(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Inclusion> todas;
  ficheros = 0;
  for (const auto& [habitacion, _] : Plano()) {
    const fs::path carpeta = raiz / habitacion;
    if (!fs::is_directory(carpeta)) continue;
    for (const auto& e : fs::recursive_directory_iterator(carpeta)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string relativo = e.path().lexically_relative(raiz).generic_string();
      if (Habitacion(relativo) != habitacion) continue;  // a program's folder is a room of its own
      ++ficheros;
      std::ifstream in(e.path(), std::ios::binary);
      std::string linea;
      int n = 0;
      std::smatch m;
      while (std::getline(in, linea)) {
        ++n;
        if (std::regex_search(linea, m, incluye) && fs::is_regular_file(raiz / m[1].str()))
          todas.push_back({relativo, m[1].str(), n});
      }
    }
  }
  return todas;
}

// The circles of a graph: its strongly connected components of more than one node, each sorted.
std::vector<std::vector<std::string>> Circulos(const std::map<std::string, std::set<std::string>>& grafo) {
  std::map<std::string, int> indice, bajo;
  std::vector<std::string> pila;
  std::set<std::string> enPila;
  std::vector<std::vector<std::string>> circulos;
  int siguiente = 0;
  std::function<void(const std::string&)> visita = [&](const std::string& v) {
    indice[v] = bajo[v] = siguiente++;
    pila.push_back(v);
    enPila.insert(v);
    if (auto it = grafo.find(v); it != grafo.end())
      for (const std::string& w : it->second) {
        if (!indice.count(w)) {
          visita(w);
          bajo[v] = std::min(bajo[v], bajo[w]);
        } else if (enPila.count(w)) {
          bajo[v] = std::min(bajo[v], indice[w]);
        }
      }
    if (bajo[v] != indice[v]) return;
    std::vector<std::string> componente;
    std::string w;
    do {
      w = pila.back();
      pila.pop_back();
      enPila.erase(w);
      componente.push_back(w);
    } while (w != v);
    if (componente.size() > 1) {
      std::sort(componente.begin(), componente.end());
      circulos.push_back(componente);
    }
  };
  for (const auto& [v, _] : grafo)
    if (!indice.count(v)) visita(v);
  std::sort(circulos.begin(), circulos.end());
  return circulos;
}

TEST(Casa, CirclesAreFoundInAGraphAndNothingElse) {
  using Grafo = std::map<std::string, std::set<std::string>>;
  EXPECT_TRUE(Circulos(Grafo{{"a", {"b"}}, {"b", {"c"}}, {"c", {}}}).empty());
  EXPECT_TRUE(Circulos(Grafo{{"a", {"b", "c"}}, {"b", {"c"}}, {"c", {}}}).empty()) << "a diamond is no circle";
  EXPECT_EQ(Circulos(Grafo{{"a", {"b"}}, {"b", {"a"}}}), (std::vector<std::vector<std::string>>{{"a", "b"}}));
  EXPECT_EQ(Circulos(Grafo{{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}, {"d", {"a"}}}),
            (std::vector<std::vector<std::string>>{{"a", "b", "c"}}));
  EXPECT_EQ(Circulos(Grafo{{"a", {"b"}}, {"b", {"a"}}, {"c", {"d"}}, {"d", {"c"}}}),
            (std::vector<std::vector<std::string>>{{"a", "b"}, {"c", "d"}}));
  EXPECT_EQ(Habitacion("tools/karvo/main.cpp"), "tools/karvo");
  EXPECT_EQ(Habitacion("platform/forms/qt/qt_host.cpp"), "platform");
  EXPECT_EQ(Unidad("acqdef/ProcVesk.cpp"), Unidad("acqdef/ProcVesk.h"));
}

TEST(Casa, NoRoomIncludesARoomThePlanDoesNotPutBelowIt) {
  int ficheros = 0;
  const std::vector<Inclusion> inclusiones = Inclusiones(CORVANE_SOURCE_DIR, ficheros);
  EXPECT_GT(ficheros, 300) << "the scan did not find the sources under " << CORVANE_SOURCE_DIR;
  std::string hallados;
  for (const Inclusion& i : inclusiones) {
    const std::string desde = Habitacion(i.desde), hacia = Habitacion(i.hacia);
    if (desde == hacia) continue;
    const auto plan = Plano().find(desde);
    if (plan != Plano().end() && plan->second.count(hacia)) continue;
    if (InclusionesPendientes().count({i.desde, i.hacia})) {
      std::cout << "known, still to take apart: " << i.desde << ":" << i.linea << " includes " << i.hacia << "\n";
      continue;
    }
    hallados += "\n  " + i.desde + ":" + std::to_string(i.linea) + " includes " + i.hacia;
  }
  EXPECT_TRUE(hallados.empty()) << "a room reaches a room the plan does not put below it:" << hallados;
}

TEST(Casa, NoUnitReachesItselfThroughWhatItIncludes) {
  int ficheros = 0;
  std::map<std::string, std::set<std::string>> grafo;
  for (const Inclusion& i : Inclusiones(CORVANE_SOURCE_DIR, ficheros)) {
    const std::string desde = Unidad(i.desde), hacia = Unidad(i.hacia);
    grafo[hacia];
    if (desde != hacia) grafo[desde].insert(hacia);
  }
  std::string hallados;
  for (const std::vector<std::string>& c : Circulos(grafo)) {
    std::string linea;
    for (const std::string& u : c) linea += " " + u;
    const bool conocido = std::all_of(c.begin(), c.end(), [](const std::string& u) {
      return UnidadesEnCirculoPendiente().count(u) != 0;
    });
    if (conocido) std::cout << "known, still to take apart:" << linea << "\n";
    else hallados += "\n " + linea;
  }
  EXPECT_TRUE(hallados.empty()) << "units that include one another, each line one circle:" << hallados;
}

// The instrument units stand below the run: a unit is given what it needs and gives back how its
// call ended, and the run turns a failure into its box. A unit that includes a file of the run (its
// state, its boxes, its moves, the live plot) reaches back up into it.
TEST(Casa, NoInstrumentUnitIncludesTheRun) {
  int ficheros = 0;
  const std::string unidades = "acquisition/instrumentos/";
  std::string hallados;
  int deUnidades = 0;
  for (const Inclusion& i : Inclusiones(CORVANE_SOURCE_DIR, ficheros)) {
    if (!i.desde.starts_with(unidades)) continue;
    ++deUnidades;
    if (i.hacia.starts_with("acquisition/") && !i.hacia.starts_with(unidades))
      hallados += "\n  " + i.desde + ":" + std::to_string(i.linea) + " includes " + i.hacia;
  }
  EXPECT_GT(deUnidades, 20) << "the scan found no includes of the units under " << CORVANE_SOURCE_DIR;
  EXPECT_TRUE(hallados.empty()) << "an instrument unit includes the run above it:" << hallados;
}

// The run sends an axis anywhere only as a step of its plan: every move goes through the one unit
// that carries a move of the plan out (acquisition/VeskPosicionador: MueveEje, and the positioner
// unit's Mueve it calls). Another file that commands a move would move an axis the rules never
// judged.
TEST(Casa, OneUnitOfTheRunCommandsTheAxes) {
  static const std::regex mueve(R"re((\bMueveEje\s*\(|\.Mueve\s*\())re");
  const fs::path raiz = CORVANE_SOURCE_DIR;
  std::string hallados;
  int ficheros = 0;
  for (const char* habitacion : {"acquisition", "acqdef", "shell", "processing", "results"}) {
    for (const auto& e : fs::recursive_directory_iterator(raiz / habitacion)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string relativo = e.path().lexically_relative(raiz).generic_string();
      ++ficheros;
      if (relativo.starts_with("acquisition/VeskPosicionador.")) continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::string linea;
      for (int n = 1; std::getline(in, linea); ++n) {
        const std::size_t comentario = linea.find("//");
        if (std::regex_search(comentario == std::string::npos ? linea : linea.substr(0, comentario), mueve))
          hallados += "\n  " + relativo + ":" + std::to_string(n);
      }
    }
  }
  EXPECT_GT(ficheros, 50) << "the scan found no sources under " << raiz;
  EXPECT_TRUE(hallados.empty()) << "a move commanded outside the one unit that carries the plan's moves out:" << hallados;
}

}  // namespace
