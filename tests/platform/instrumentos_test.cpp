// Which analyzer model or positioner kind the run has is known in two places only: the instrument
// units (acquisition/instrumentos/, each model and each kind a unit of its own, and the one table
// that maps a model or a kind to its unit), and the model tables of the configuration (what each
// model measures, what each kind takes). Everything else asks them. A rule, a window or a loop
// that names a model to branch on it would be one more place to mend when a model is added or
// changes, and the one the units know nothing of.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/codigo_fuente.h"

namespace fs = std::filesystem;

namespace modelos_en_unidades {

// The lines (1 on) of a source, comments left out, that `busca` finds something in.
std::vector<int> LineasDeCodigo(const std::string& fuente, const std::function<bool(const std::string&)>& busca) {
  std::vector<int> lineas;
  std::istringstream in(fuente);
  std::string linea;
  bool enComentario = false;
  for (int n = 1; std::getline(in, linea); ++n) {
    std::string codigo;
    for (std::size_t i = 0; i < linea.size(); ++i) {
      if (enComentario) {
        if (linea.compare(i, 2, "*/") == 0) {
          enComentario = false;
          ++i;
        }
        continue;
      }
      if (linea.compare(i, 2, "//") == 0) break;
      if (linea.compare(i, 2, "/*") == 0) {
        enComentario = true;
        ++i;
        continue;
      }
      codigo += linea[i];
    }
    if (busca(codigo)) lineas.push_back(n);
  }
  return lineas;
}

// The lines (1 on) of a source that name a model or a kind to tell it from the others: one of the
// enumerators of config::Analizador or config::Controlador other than Ninguno (which says that none
// is named, not which), or a comparison of a text with a model's or a kind's name. Comment lines
// are skipped.
std::vector<int> NombraModelo(const std::string& fuente) {
  static const std::regex enumerador(R"re(\b(Analizador|Controlador)\s*::\s*(HP8510|HP8530|ZVA|PNA|ORBIT|JAR|LENZE)\b)re");
  static const std::regex comparacion(
      R"re((==|!=)\s*"(8510|8530|ZVA|PNA|ORBIT|JAR|LENZE)"|"(8510|8530|ZVA|PNA|ORBIT|JAR|LENZE)"\s*(==|!=))re");
  return LineasDeCodigo(fuente, [](const std::string& codigo) {
    return std::regex_search(codigo, enumerador) || std::regex_search(codigo, comparacion);
  });
}

// The lines (1 on) of a source that write an analyzer model's name as a text of its own ("ZVA"): an
// item of a list of the models, a caption, a word to look up. The models are listed once, in their
// table (config::kModelosAnalizador), and everything else takes the names from its rows; a name in
// a sentence ("the 8510 analyzer") is no list. Comment lines are skipped.
std::vector<int> EscribeNombreDeModelo(const std::string& fuente) {
  static const std::regex nombre(R"re("(8510|8530|ZVA|PNA)")re");
  return LineasDeCodigo(fuente, [](const std::string& codigo) { return std::regex_search(codigo, nombre); });
}

struct Caso {
  const char* nombre;
  const char* fuente;
  std::vector<int> lineas;
};

TEST(ModelosEnUnidades, FindsABranchOnAModelOrAKindAndNothingElse) {
  const Caso casos[] = {
      {"a comparison with a model", "if (m == config::Analizador::HP8510) return;\n", {1}},
      {"a case of a kind", "switch (t) {\n  case Controlador::LENZE: break;\n}\n", {2}},
      {"a kind qualified with spaces", "bool j = t != config::Controlador :: JAR;\n", {1}},
      {"a text compared with a kind's name", "int a;\nif (nombre == \"ORBIT\") a = 1;\n", {2}},
      {"a name compared the other way round", "bool p = \"PNA\" != texto;\n", {1}},
      {"none named", "if (m == Analizador::Ninguno) return;\nControlador t = Controlador::Ninguno;\n", {}},
      {"a name in a message", "MsgBox(\"the 8510 analyzer\");\nconst char* k = \"LENZE\";\n", {}},
      {"a longer name", "int Analizador::ZVAS = 0;\nbool b = x == \"JARRA\";\n", {}},
      {"a comment", "// if (m == Analizador::PNA)\nint a; /* Controlador::ORBIT\n == \"JAR\" */ int b;\n", {}},
      {"code after a closed comment", "/* x */ if (t == Controlador::ORBIT) {}\n", {1}},
  };
  for (const Caso& caso : casos) EXPECT_EQ(NombraModelo(caso.fuente), caso.lineas) << caso.nombre;
}

TEST(ModelosEnUnidades, FindsAModelsNameWrittenOnItsOwnAndNothingElse) {
  const Caso casos[] = {
      {"a list of the models", "int a;\nconst char* m[] = {\"8510\", \"8530\", \"ZVA\", \"PNA\"};\n", {2}},
      {"a caption", "c.SetCaption(\"ZVA\");\n", {1}},
      {"a comparison", "if (t == \"PNA\") {}\n", {1}},
      {"a name in a sentence", "MsgBox(\"the 8510 analyzer\");\nq = \"(8510, 8530)\";\n", {}},
      {"a longer name", "bool z = id.starts_with(\"ZVA24\");\nint HP8510 = 0;\n", {}},
      {"a controller's name", "const char* k = \"LENZE\";\n", {}},
      {"a comment", "// {\"8510\", \"8530\"}\nint a; /* \"ZVA\" */\n", {}},
  };
  for (const Caso& caso : casos) EXPECT_EQ(EscribeNombreDeModelo(caso.fuente), caso.lineas) << caso.nombre;
}

// The places that may name a model or a kind: the instrument units, and the tables of what each
// model and each kind is (the enumerations, their names, their ranges and what each takes).
bool PuedeNombrarModelos(const std::string& relativo) {
  if (relativo.rfind("acquisition/instrumentos/", 0) == 0) return true;
  for (const char* tabla : {"config/ModelosAnalizador.", "config/ModelosPosicionador.", "config/TiposConfig."})
    if (relativo.rfind(tabla, 0) == 0) return true;
  return false;
}

// The lines `busca` finds in corvane's own product files, `file:line` each on a line of its own,
// leaving out the files `permitido` lets be; `fuentes` counts the files read. corvane's own rooms:
// the simulated range, the console tools and the stand-ins are programs of their own, which know
// nothing of corvane's models.
std::string Hallados(bool (*permitido)(const std::string&), std::vector<int> (*busca)(const std::string&), int& fuentes) {
  const fs::path raiz = CORVANE_SOURCE_DIR;
  std::string hallados;
  fuentes = 0;
  for (const char* habitacion : {"base", "config", "acqdef", "positioner", "acquisition", "processing", "results", "shell", "app"}) {
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(raiz / habitacion)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      ++fuentes;
      const std::string relativo = e.path().lexically_relative(raiz).generic_string();
      if (permitido(relativo)) continue;
      for (int l : busca(corvane::test::LeeFuente(e.path()))) hallados += "\n  " + relativo + ":" + std::to_string(l);
    }
  }
  return hallados;
}

TEST(ModelosEnUnidades, NoProductFileButTheUnitsAndTheTablesBranchesOnAModelOrAKind) {
  int fuentes = 0;
  const std::string hallados = Hallados(PuedeNombrarModelos, NombraModelo, fuentes);
  EXPECT_GT(fuentes, 100) << "the scan did not find the sources under " << CORVANE_SOURCE_DIR;
  EXPECT_TRUE(hallados.empty()) << "a model or a kind is told apart outside the instrument units and the model tables; "
                                   "ask the unit of the run's instrument or the model table instead:"
                                << hallados;
}

// A second list of the analyzer models (a window's captions, a reader's words, a writer's lines)
// would be one more place to mend when a model is added, and would fall out of step with the table
// that the rest follows. Only the table writes the names; the instrument units may, for the
// identities their instruments answer with.
TEST(ModelosEnUnidades, NoProductFileButTheModelTableListsTheAnalyzers) {
  int fuentes = 0;
  const std::string hallados = Hallados(
      [](const std::string& relativo) {
        return relativo.starts_with("config/ModelosAnalizador.") || relativo.starts_with("acquisition/instrumentos/");
      },
      EscribeNombreDeModelo, fuentes);
  EXPECT_GT(fuentes, 100) << "the scan did not find the sources under " << CORVANE_SOURCE_DIR;
  EXPECT_TRUE(hallados.empty()) << "an analyzer model's name is written outside the model table; take it from the "
                                   "table's rows (config::kModelosAnalizador) instead:"
                                << hallados;
}

}  // namespace modelos_en_unidades
