// Every source of a target is compiled in unity batches: a using-declaration, using-directive or
// type alias written at namespace scope in one .cpp is seen by every later .cpp of its batch, so a
// source may compile only because another brought a name in, and an overload may resolve one way
// in one batch and another way alone. The sources keep their usings inside functions and classes.
// A header's using-declaration or using-directive at namespace scope reaches every file that
// includes it, however far down, in the same way; a header's type alias declares a name of its
// own namespace, which is what a header is for, and stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/codigo_fuente.h"

namespace fs = std::filesystem;

namespace {

// Whether the using that starts at `i` of the blanked code declares an alias (`using Name =`, with
// attributes between) rather than bringing names in.
bool EsAlias(const std::string& c, std::size_t i) {
  std::size_t k = i + 5;
  auto blancos = [&] {
    while (k < c.size() && std::isspace(static_cast<unsigned char>(c[k]))) ++k;
  };
  blancos();
  const std::size_t nombre = k;
  while (k < c.size() && corvane::test::Identificador(c[k])) ++k;
  if (k == nombre) return false;
  blancos();
  while (c.compare(k, 2, "[[") == 0) {
    const std::size_t cierre = c.find("]]", k);
    if (cierre == std::string::npos) return false;
    k = cierre + 2;
    blancos();
  }
  return k < c.size() && c[k] == '=';
}

// The lines (from 1) of the using statements of a source that stand at namespace scope: outside
// every brace, or inside namespace blocks and extern "C" blocks only. Without `conAlias`, only
// those that bring names in (declarations and directives), as a header is judged.
std::vector<int> UsosEnEspacioDeNombres(const std::string& fuente, bool conAlias = true) {
  const std::string c = corvane::test::SoloCodigo(fuente);
  std::vector<int> lineas;
  std::vector<bool> bloques;  // true for a namespace block
  std::string cabecera;       // the code since the last ';', '{' or '}'
  int linea = 1;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const char ch = c[i];
    if (ch == '\n') ++linea;
    if (ch == '{') {
      std::istringstream palabras(cabecera);
      std::string primera, segunda;
      palabras >> primera >> segunda;
      bloques.push_back(primera == "namespace" || (primera == "inline" && segunda == "namespace") ||
                        (primera == "extern" && segunda.empty()));
      cabecera.clear();
    } else if (ch == '}') {
      if (!bloques.empty()) bloques.pop_back();
      cabecera.clear();
    } else if (ch == ';') {
      cabecera.clear();
    } else {
      if (corvane::test::Identificador(ch) && (i == 0 || !corvane::test::Identificador(c[i - 1])) &&
          c.compare(i, 5, "using") == 0 && (i + 5 >= c.size() || !corvane::test::Identificador(c[i + 5])) &&
          std::all_of(bloques.begin(), bloques.end(), [](bool espacio) { return espacio; }) &&
          (conAlias || !EsAlias(c, i)))
        lineas.push_back(linea);
      cabecera += ch;
    }
  }
  return lineas;
}

struct Caso {
  const char* nombre;
  const char* fuente;
  std::vector<int> lineas;
};

TEST(UsosEnEspacioDeNombres, FindsWhatABatchWouldShareAndNothingElse) {
  const Caso casos[] = {
      {"declaration at file scope", "using corvane::text::kCrLf;\nint a;\n", {1}},
      {"directive at file scope", "#include <x>\nusing namespace corvane;\n", {2}},
      {"type alias at file scope", "using Lista = std::vector<std::string>;\n", {1}},
      {"alias template", "template <class T>\nusing Par = std::pair<T, T>;\n", {2}},
      {"inside an anonymous namespace", "namespace {\n\nusing text::Val;\n}  // namespace\n", {3}},
      {"inside nested named namespaces", "namespace corvane::x {\nnamespace y {\n  using std::string;\n}\n}\n", {3}},
      {"inside an inline namespace", "inline namespace v1 {\nusing A = int;\n}\n", {2}},
      {"after a closed function", "void f() {\n  using std::swap;\n}\nusing std::move;\n", {4}},
      {"inside a function body", "void f() {\n  using namespace std::chrono;\n  using C = int;\n}\n", {}},
      {"inside a lambda at file scope", "auto f = [] {\n  using std::swap;\n};\n", {}},
      {"inside a class body", "struct E : std::runtime_error {\n  using std::runtime_error::runtime_error;\n};\n", {}},
      {"inside a test body", "TEST(A, B) {\n  using Model = sim::Model;\n}\n", {}},
      {"in comments", "// using namespace corvane;\n/* using X = int;\n using std::y; */\nint a;\n", {}},
      {"in a string", "const char* s = \"using namespace std;\";\nconst char c = '{';\nusing X = int;\n", {3}},
      {"in a raw string", "const char* s = R\"(\n{ using A = int; }\n)\";\nusing B = int;\n", {4}},
      {"in a delimited raw string", "auto s = R\"x(\n)\" using A = int;\n)x\";\n", {}},
      {"in a preprocessor line", "#define USA \\\n  using namespace std;\nint a;\n", {}},
      {"a name that only starts with using", "int usingCount;\nint c = usingCount;\n", {}},
      {"digit separators and braces in characters", "int n = 1'000;\nchar c = '}';\nusing Y = int;\n", {3}},
  };
  for (const Caso& caso : casos) EXPECT_EQ(UsosEnEspacioDeNombres(caso.fuente), caso.lineas) << caso.nombre;
}

TEST(UsosEnEspacioDeNombres, InAHeaderFindsWhatBringsNamesInAndNotItsOwnAliases) {
  const Caso casos[] = {
      {"directive in the header's namespace", "namespace corvane::shell {\n\nusing namespace corvane::forms;\n}\n", {3}},
      {"declaration after the namespace closes", "namespace a {\nclass F {};\n}  // namespace a\n\nusing a::F;\n", {5}},
      {"declaration of a function", "namespace corvane::config {\nusing text::NumeroDe;\n}\n", {2}},
      {"using enum", "namespace a {\nusing enum Color;\n}\n", {2}},
      {"declarations spread over lines", "namespace a {\nusing b::c ;\nusing d\n::e;\n}\n", {2, 3}},
      {"type alias", "namespace a {\nusing Fallos = std::vector<Fallo>;\n}\n", {}},
      {"alias of another namespace's type", "namespace a {\nusing Codigo = config::Codigo;\n}\n", {}},
      {"alias template", "namespace a {\ntemplate <class T>\nusing Par = std::pair<T, T>;\n}\n", {}},
      {"alias with an attribute", "namespace a {\nusing Viejo [[deprecated]] = int;\n}\n", {}},
      {"alias and declaration on one line", "namespace a {\nusing A = int; using b::c;\n}\n", {2}},
      {"inheriting constructors", "struct E : B {\n  using B::B;\n};\n", {}},
  };
  for (const Caso& caso : casos) EXPECT_EQ(UsosEnEspacioDeNombres(caso.fuente, false), caso.lineas) << caso.nombre;
}

TEST(UsosEnEspacioDeNombres, NoSourceOfTheTreeSharesAUsingWithItsBatch) {
  const fs::path raiz = CORVANE_SOURCE_DIR;
  std::vector<std::string> hallados;
  int fuentes = 0;
  for (auto it = fs::recursive_directory_iterator(raiz); it != fs::recursive_directory_iterator(); ++it) {
    const std::string nombre = it->path().filename().string();
    if (it->is_directory() && (nombre.rfind("build", 0) == 0 || nombre.front() == '.' || nombre == "range" || nombre == "fixtures")) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || it->path().extension() != ".cpp") continue;
    ++fuentes;
    const std::string relativo = it->path().lexically_relative(raiz).generic_string();
    const std::vector<int> lineas = UsosEnEspacioDeNombres(corvane::test::LeeFuente(it->path()));
    for (int l : lineas) hallados.push_back(relativo + ":" + std::to_string(l));
  }
  EXPECT_GT(fuentes, 100) << "the scan did not find the sources under " << raiz;
  std::string lista;
  for (const std::string& h : hallados) lista += "\n  " + h;
  EXPECT_TRUE(hallados.empty()) << "a using at namespace scope is seen by the next source of a unity batch; "
                                   "qualify the name or move the using into the function that needs it:"
                                << lista;
}


TEST(UsosEnEspacioDeNombres, NoProductHeaderBringsNamesIntoItsIncluders) {
  const fs::path raiz = CORVANE_SOURCE_DIR;
  std::vector<std::string> hallados;
  int cabeceras = 0;
  for (auto it = fs::recursive_directory_iterator(raiz); it != fs::recursive_directory_iterator(); ++it) {
    const std::string nombre = it->path().filename().string();
    if (it->is_directory() && (nombre.rfind("build", 0) == 0 || nombre.front() == '.' || nombre == "range" ||
                               nombre == "fixtures" || it->path() == raiz / "tests")) {
      it.disable_recursion_pending();
      continue;
    }
    const std::string extension = it->path().extension().string();
    if (!it->is_regular_file() || (extension != ".h" && extension != ".hpp")) continue;
    ++cabeceras;
    const std::string relativo = it->path().lexically_relative(raiz).generic_string();
    const std::vector<int> lineas = UsosEnEspacioDeNombres(corvane::test::LeeFuente(it->path()), false);
    if (lineas.empty()) continue;
    for (int l : lineas) hallados.push_back(relativo + ":" + std::to_string(l));
  }
  EXPECT_GT(cabeceras, 100) << "the scan did not find the headers under " << raiz;
  std::string lista;
  for (const std::string& h : hallados) lista += "\n  " + h;
  EXPECT_TRUE(hallados.empty()) << "a header's using at namespace scope brings its names into every file that "
                                   "includes it; qualify the names, and let a source that wants them bring them "
                                   "in inside its functions:"
                                << lista;
}

}  // namespace
