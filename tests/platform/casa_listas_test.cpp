// Three rules of the house that the sources do not keep everywhere yet, each with the list of the
// places that still break it, in a text file under tests/platform/casa/:
//
// - every header declares its names inside a namespace of corvane (corvane::<room>; the base in
//   corvane itself), so that a name says where it lives and two rooms cannot clash;
// - a header declares no changeable variable: state lives in the record or the unit that owns it
//   and is handed to whoever needs it, never in a global every includer can change;
// - an instrument or drive unit never reaches the operator's screen or the run's state: no box, no
//   pumping of the window, no hook of the main window, no stop flag of the run;
// - a measurement type is asked of its enum and its row of traits (base/TipoMedida.h), never
//   compared by one of its texts, so that what a type is and does is written in one place.
//
// A place that breaks a rule and is not listed fails its check; so does a listed place that keeps
// the rule now, until its line is deleted. The lists thus only shrink, each commit that mends a
// place takes its line out, and a line that stays says why after a `#`.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/codigo_fuente.h"

namespace casa_listas {

namespace fs = std::filesystem;

// ---- The statements of a header at namespace scope

// A statement that stands at namespace scope or at file scope: the line it begins on, its code
// with blanks folded (up to its `;`, or up to the `{` that opens its body: a class, a function, an
// enumeration; an initialiser's braces are part of it, as `{}`), and whether a namespace is open
// around it.
struct Sentencia {
  int linea = 0;
  std::string texto;
  bool enEspacio = false;
};

enum class Ambito { Espacio, Externo, Cuerpo, Inicializador };

// Whether the code before a `{` leaves an expression open: a lone `=` outside parentheses and angle
// brackets (not an operator's name), or a parenthesis not closed. Its braces are then the
// statement's initialiser (a lambda, a braced list), and the statement goes on after them.
bool AbreInicializador(const std::string& cabecera) {
  if (cabecera.find("operator") != std::string::npos && std::regex_search(cabecera, std::regex(R"(\boperator\b)")))
    return false;
  int parentesis = 0, angulos = 0;
  bool igual = false;
  for (std::size_t i = 0; i < cabecera.size(); ++i) {
    const char ch = cabecera[i];
    if (ch == '(') ++parentesis;
    else if (ch == ')') --parentesis;
    else if (ch == '<') ++angulos;
    else if (ch == '>' && angulos > 0) --angulos;
    else if (ch == '=' && parentesis == 0 && angulos == 0 &&
             (i == 0 || std::string("=!<>+-*/%&|^").find(cabecera[i - 1]) == std::string::npos) &&
             (i + 1 == cabecera.size() || cabecera[i + 1] != '='))
      igual = true;
  }
  return igual || parentesis > 0;
}

// The statements of a source at namespace or file scope, its comments, strings and preprocessor
// lines left out. A namespace block (named, nested `a::b`, inline or anonymous) opens a namespace;
// an `extern "C"` block is transparent (what it holds stands where the block stands); any other
// brace opens a body whose statements are not at namespace scope.
std::vector<Sentencia> Sentencias(const std::string& fuente) {
  const std::string c = corvane::test::SoloCodigo(fuente);
  std::vector<Sentencia> sentencias;
  std::vector<Ambito> ambitos;
  std::vector<std::pair<std::string, int>> interrumpidas;  // a statement an initialiser's braces interrupt
  std::string cabecera;                                   // the code since the last ';', '{' or '}'
  int lineaCabecera = 0, linea = 1;
  auto aNivel = [&] {
    return std::none_of(ambitos.begin(), ambitos.end(),
                        [](Ambito a) { return a == Ambito::Cuerpo || a == Ambito::Inicializador; });
  };
  auto emite = [&] {
    while (!cabecera.empty() && cabecera.back() == ' ') cabecera.pop_back();
    if (aNivel() && !cabecera.empty())
      sentencias.push_back({lineaCabecera, cabecera,
                            std::find(ambitos.begin(), ambitos.end(), Ambito::Espacio) != ambitos.end()});
    cabecera.clear();
  };
  for (const char ch : c) {
    if (ch == '{') {
      std::istringstream palabras(cabecera);
      std::string primera, segunda;
      palabras >> primera >> segunda;
      if (!aNivel()) {
        ambitos.push_back(Ambito::Cuerpo);
        cabecera.clear();
      } else if (primera == "namespace" || (primera == "inline" && segunda == "namespace")) {
        ambitos.push_back(Ambito::Espacio);
        cabecera.clear();
      } else if (primera == "extern" && segunda.empty()) {  // extern "C", its string blanked
        ambitos.push_back(Ambito::Externo);
        cabecera.clear();
      } else if (AbreInicializador(cabecera)) {
        interrumpidas.emplace_back(cabecera, lineaCabecera);
        ambitos.push_back(Ambito::Inicializador);
        cabecera.clear();
      } else {
        emite();
        ambitos.push_back(Ambito::Cuerpo);
      }
    } else if (ch == '}') {
      const bool inicializador = !ambitos.empty() && ambitos.back() == Ambito::Inicializador;
      if (!ambitos.empty()) ambitos.pop_back();
      cabecera.clear();
      if (inicializador && !interrumpidas.empty()) {
        cabecera = interrumpidas.back().first + "{}";
        lineaCabecera = interrumpidas.back().second;
        interrumpidas.pop_back();
      }
    } else if (ch == ';') {
      emite();
    } else if (std::isspace(static_cast<unsigned char>(ch))) {
      if (ch == '\n') ++linea;
      if (!cabecera.empty() && cabecera.back() != ' ') cabecera += ' ';
    } else {
      if (cabecera.empty()) lineaCabecera = linea;
      cabecera += ch;
    }
  }
  return sentencias;
}

// The statements that stand outside every namespace. A static_assert declares nothing.
std::vector<Sentencia> FueraDeEspacio(const std::string& fuente) {
  std::vector<Sentencia> fuera;
  for (const Sentencia& s : Sentencias(fuente))
    if (!s.enEspacio && !s.texto.starts_with("static_assert")) fuera.push_back(s);
  return fuera;
}

// The code of a declarator with its template arguments taken out: `std::function<void(bool)> f`
// reads `std::function f`.
std::string SinArgumentosDePlantilla(const std::string& texto) {
  std::string sin;
  int angulos = 0;
  for (const char ch : texto) {
    if (ch == '<') ++angulos;
    else if (ch == '>' && angulos > 0) --angulos;
    else if (angulos == 0) sin += ch;
  }
  return sin;
}

std::vector<std::string> Palabras(const std::string& texto) {
  std::vector<std::string> palabras;
  std::string palabra;
  for (const char ch : texto + " ") {
    if (corvane::test::Identificador(ch)) {
      palabra += ch;
    } else if (!palabra.empty()) {
      palabras.push_back(palabra);
      palabra.clear();
    }
  }
  return palabras;
}

// The name a statement at namespace scope declares as a changeable variable, if it declares one:
// it begins `inline` or `extern` (after its attributes), it is neither const nor constexpr, and its
// declarator (the code before its first `=` or `{`, template arguments taken out) has no `(`, which
// a function's has. The parenthesis of a std::function's type is in its template arguments and that
// of a lambda in its initialiser, so both are variables.
std::optional<std::string> VariableCambiante(const std::string& texto) {
  std::string t = texto;
  while (t.starts_with("[[")) {
    const std::size_t fin = t.find("]]");
    if (fin == std::string::npos) return std::nullopt;
    t = t.substr(fin + 2);
    t.erase(0, t.find_first_not_of(' '));
  }
  // The declarator: up to the first `=` or `{` outside brackets.
  int angulos = 0, parentesis = 0;
  std::size_t fin = 0;
  for (; fin < t.size(); ++fin) {
    const char ch = t[fin];
    if (ch == '<') ++angulos;
    else if (ch == '>' && angulos > 0) --angulos;
    else if (ch == '(' || ch == '[') ++parentesis;
    else if (ch == ')' || ch == ']') --parentesis;
    else if ((ch == '=' || ch == '{') && angulos == 0 && parentesis == 0) break;
  }
  const std::string declarador = SinArgumentosDePlantilla(t.substr(0, fin));
  if (declarador.find('(') != std::string::npos) return std::nullopt;
  const std::vector<std::string> palabras = Palabras(declarador);
  static const std::set<std::string> especificadores = {"inline", "extern", "static", "thread_local", "constinit",
                                                        "volatile"};
  bool inlineOExtern = false;
  for (const std::string& p : palabras) {
    if (!especificadores.count(p)) break;
    inlineOExtern = inlineOExtern || p == "inline" || p == "extern";
  }
  if (!inlineOExtern) return std::nullopt;
  static const std::set<std::string> noVariable = {"const", "constexpr", "namespace", "template", "class",   "struct",
                                                   "union", "enum",      "using",     "typedef",  "friend", "operator"};
  for (const std::string& p : palabras)
    if (noVariable.count(p)) return std::nullopt;
  // The name: the last word of the declarator, array bounds aside.
  const std::vector<std::string> nombre = Palabras(declarador.substr(0, declarador.find('[')));
  if (nombre.empty()) return std::nullopt;
  return nombre.back();
}

std::vector<std::string> VariablesCambiantes(const std::string& fuente) {
  std::vector<std::string> nombres;
  for (const Sentencia& s : Sentencias(fuente))
    if (std::optional<std::string> v = VariableCambiante(s.texto)) nombres.push_back(*v);
  return nombres;
}

// ---- What a unit may not name

// The names by which a unit would reach the screen or the run's state: a box, the window pumped or
// a wait that pumps it, the main window's hook tables, the run's stop flag, the status box read
// back.
struct NombreDePantalla {
  std::string nombre;  // as the list writes it
  std::string raiz;    // the identifier, looked for before the pattern
  std::regex patron;
};

const std::vector<NombreDePantalla>& NombresDePantalla() {
  static const std::vector<NombreDePantalla> nombres = {
      {"MsgBox(", "MsgBox", std::regex(R"(\bMsgBox\s*\()")},
      {"DoEvents(", "DoEvents", std::regex(R"(\bDoEvents\s*\()")},
      {"EsperaSegundos(", "EsperaSegundos", std::regex(R"(\bEsperaSegundos\s*\()")},
      {"VistaPrincipal", "VistaPrincipal", std::regex(R"(\bVistaPrincipal\b)")},
      {"Principal.", "Principal", std::regex(R"(\bPrincipal\s*\.)")},
      {"ParadaSolicitada", "ParadaSolicitada", std::regex(R"(\bParadaSolicitada\b)")},
      {"TextoVesk(", "TextoVesk", std::regex(R"(\bTextoVesk\s*\()")},
  };
  return nombres;
}

// For each of those names, the number of code lines of a source that name it (comments and
// strings left out).
std::map<std::string, int> LineasDePantalla(const std::string& fuente) {
  std::map<std::string, int> cuenta;
  std::istringstream codigo(corvane::test::SoloCodigo(fuente));
  std::string linea;
  while (std::getline(codigo, linea))
    for (const NombreDePantalla& n : NombresDePantalla())
      if (linea.find(n.raiz) != std::string::npos && std::regex_search(linea, n.patron)) ++cuenta[n.nombre];
  return cuenta;
}

// ---- The lists

const fs::path kCarpetaListas = fs::path("tests") / "platform" / "casa";

struct Entrada {
  std::string texto;   // the words of the line, one blank between them
  std::string motivo;  // why it stays, after `#`; empty for a place still to mend
};

// The entries of a list: one a line, its words separated by blanks, and after a `#` the reason a
// line stays; a line that begins with `#` describes the list, which is kept when its last entry
// goes. `faltas` gets what is wrong with the list itself: missing, or entries out of order or given
// twice (sorted lists let steps in different rooms delete different lines without meeting).
std::vector<Entrada> LeeLista(const std::string& nombre, std::string& faltas) {
  const fs::path ruta = fs::path(CORVANE_SOURCE_DIR) / kCarpetaListas / nombre;
  if (!fs::is_regular_file(ruta)) faltas += "\n  " + ruta.generic_string() + " is missing";
  std::istringstream in(corvane::test::LeeFuente(ruta));
  std::vector<Entrada> entradas;
  std::string linea;
  for (int n = 1; std::getline(in, linea); ++n) {
    const std::size_t almohadilla = linea.find('#');
    Entrada e;
    if (almohadilla != std::string::npos) {
      e.motivo = linea.substr(almohadilla + 1);
      e.motivo.erase(0, e.motivo.find_first_not_of(' '));
    }
    std::istringstream palabras(linea.substr(0, almohadilla));
    for (std::string p; palabras >> p;) e.texto += (e.texto.empty() ? "" : " ") + p;
    if (e.texto.empty()) continue;
    if (!entradas.empty() && entradas.back().texto >= e.texto)
      faltas += "\n  " + (kCarpetaListas / nombre).generic_string() + ":" + std::to_string(n) + ": \"" + e.texto +
                "\" is out of order or given twice: keep the list sorted, each line once";
    entradas.push_back(e);
  }
  return entradas;
}

// The sources of corvane with the given extensions: every room of the house (the platform, the
// base, the subsystems, the main window, the simulated range, the console tools and the stand-ins).
std::vector<std::string> Fuentes(const std::set<std::string>& extensiones) {
  const fs::path raiz = CORVANE_SOURCE_DIR;
  std::vector<std::string> fuentes;
  for (const char* habitacion : {"platform", "base", "sim", "config", "acqdef", "positioner", "acquisition",
                                 "processing", "results", "shell", "app", "tools", "standins"}) {
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(raiz / habitacion))
      if (e.is_regular_file() && extensiones.count(e.path().extension().string()))
        fuentes.push_back(e.path().lexically_relative(raiz).generic_string());
  }
  std::sort(fuentes.begin(), fuentes.end());
  return fuentes;
}

// The headers of corvane.
std::vector<std::string> Cabeceras() { return Fuentes({".h"}); }

// The namespace a header of a room declares its names in.
std::string EspacioDe(const std::string& relativo) {
  const std::string habitacion = relativo.substr(0, relativo.find('/'));
  if (habitacion == "base") return "namespace corvane";
  static const std::set<std::string> subsistemas = {"config",     "acqdef",  "positioner", "acquisition",
                                                    "processing", "results", "shell",      "app"};
  if (subsistemas.count(habitacion)) return "namespace corvane::" + habitacion;
  return "the corvane:: namespace its neighbours in " + relativo.substr(0, relativo.rfind('/')) + "/ use";
}

// The first words of a statement, for a message.
std::string Comienzo(const std::string& texto) {
  return texto.size() <= 70 ? texto : texto.substr(0, 67) + "...";
}

// ---- The scanners on small cases

struct CasoLineas {
  const char* nombre;
  const char* fuente;
  std::vector<int> lineas;
};

TEST(Casa, DeclarationsOutsideEveryNamespaceAreFoundAndNothingElse) {
  const CasoLineas casos[] = {
      {"a function outside", "#pragma once\n#include <string>\n\nint Suma(int a, int b);\n", {4}},
      {"a function defined outside", "inline int Doble(int a) {\n  return 2 * a;\n}\n", {1}},
      {"a using-directive at file scope", "using namespace corvane;\n", {1}},
      {"a namespace alias at file scope", "namespace fs = std::filesystem;\n", {1}},
      {"a forward declaration inside a namespace", "namespace corvane::forms {\nclass Form;\n}\nvoid Abre(corvane::forms::Form&);\n", {4}},
      {"a nested namespace", "namespace a::b {\nint x;\nnamespace c {\nvoid f();\n}\n}\n", {}},
      {"nested blocks, one after the other", "namespace a {\nnamespace b {\nint x;\n}\nint y;\n}\nint z;\n", {7}},
      {"inline and anonymous namespaces", "inline namespace v1 {\nint x;\n}\nnamespace {\nint y;\n}\n", {}},
      {"a class outside, its body once", "struct Punto {\n  int x;\n  void Mueve(int d) { x += d; }\n};\n", {1}},
      {"a class inside", "namespace a {\nstruct Punto {\n  int x = 0;\n};\n}  // namespace a\n", {}},
      {"a class and its variable", "struct {\n  int x;\n} punto;\n", {1, 3}},
      {"an enumeration and a template outside", "enum class Eje { X, Y };\ntemplate <class T>\nT Max(T a, T b);\n", {1, 2}},
      {"an extern \"C\" block outside", "extern \"C\" {\nint CAN_Init(int);\nint CAN_Close();\n}\n", {2, 3}},
      {"an extern \"C\" block inside", "namespace a {\nextern \"C\" {\nint g();\n}\n}\n", {}},
      {"a macro body", "#define DECLARA(n) \\\n  int n;\n#define X { int y; }\nnamespace a {\nDECLARA(z)\n}\n", {}},
      {"comments and strings", "// void f();\n/* int g;\n */\nnamespace a {\nconst char* s = \"}; int h;\";\n}\n", {}},
      {"a lambda outside, once", "inline auto f = [](int a) {\n  return a + 1;\n};\nint g;\n", {1, 4}},
      {"a lambda inside", "namespace a {\ninline auto f = [] { return 1; };\n}\n", {}},
      {"a braced initialiser outside, once", "inline int tabla[] = {\n  1, 2,\n  3};\n", {1}},
      {"a braced initialiser inside", "namespace a {\ninline std::vector<int> v{1, 2};\nint w = {3};\n}\n", {}},
      {"an operator defined inside", "namespace a {\ninline bool operator==(A x, A y) { return x.v == y.v; }\nint b;\n}\n", {}},
      {"an operator defined outside", "inline bool operator<=(A x, A y) { return x.v <= y.v; }\nint b;\n", {1, 2}},
      {"a default argument", "namespace a {\ninline void f(int x = 0) {}\n}\nvoid g(int y = 1) {}\n", {4}},
      {"a static_assert", "static_assert(sizeof(int) == 4);\n", {}},
  };
  for (const CasoLineas& caso : casos) {
    std::vector<int> lineas;
    for (const Sentencia& s : FueraDeEspacio(caso.fuente)) lineas.push_back(s.linea);
    EXPECT_EQ(lineas, caso.lineas) << caso.nombre;
  }
}

TEST(Casa, ChangeableVariablesAreFoundAndNothingElse) {
  struct Caso {
    const char* nombre;
    const char* fuente;
    std::vector<std::string> nombres;
  };
  const Caso casos[] = {
      {"inline and extern", "namespace a {\ninline int x = 0;\nextern std::string y;\ninline bool z{};\n}\n",
       {"x", "y", "z"}},
      {"at file scope", "inline int suelta;\nextern \"C\" int ibsta;\n", {"suelta", "ibsta"}},
      {"const and constexpr", "inline const int k = 1;\ninline constexpr double p = 3.14;\nextern const char* t;\n"
                              "inline char* const q = nullptr;\n", {}},
      {"a pointer to a changeable object", "inline Caja* destino = nullptr;\n", {"destino"}},
      {"functions", "inline int f(int a);\nextern void g();\ninline int h() { return 1; }\nint i();\n", {}},
      {"an operator", "inline bool operator==(const A& a, const A& b) { return a.v == b.v; }\n", {}},
      {"a std::function and a lambda", "inline std::function<void(bool)> aviso;\ninline auto l = [](int a) { return a; };\n",
       {"aviso", "l"}},
      {"template arguments and an initialiser", "inline std::map<std::string, std::vector<int>> m = {{\"a\", {1}}};\n"
                                                "inline std::array<std::array<int, 16>, 6> e{};\n", {"m", "e"}},
      {"an initialiser that calls", "inline std::string s = Texto(1, 2);\n", {"s"}},
      {"an array", "inline int tabla[6] = {};\n", {"tabla"}},
      {"a class's members and a function's statics",
       "struct S {\n  static inline int n = 0;\n  inline static int m;\n};\ninline int f() {\n  static int v;\n  return v;\n}\n",
       {}},
      {"neither inline nor extern", "namespace {\nint oculto;\n}\nstatic int estatico;\nint plano;\n", {}},
      {"types and names", "inline namespace v1 {}\nextern template class std::vector<int>;\n"
                          "using Lista = std::vector<int>;\nstruct Punto { int x; };\n", {}},
      {"an attribute", "[[maybe_unused]] inline int marcada = 0;\n", {"marcada"}},
      {"in comments and strings", "// inline int x;\nconst char* s = \"inline int y;\";\n", {}},
  };
  for (const Caso& caso : casos) EXPECT_EQ(VariablesCambiantes(caso.fuente), caso.nombres) << caso.nombre;
}

TEST(Casa, NamesOfTheScreenAreFoundInTheCodeOnly) {
  using Cuenta = std::map<std::string, int>;
  EXPECT_EQ(LineasDePantalla("corvane::forms::MsgBox(\"x\", 0, \"\");\nMsgBox (t);\n"), (Cuenta{{"MsgBox(", 2}}));
  EXPECT_EQ(LineasDePantalla("if (VistaPrincipal.colorEje) VistaPrincipal.colorEje(1, 2);\n"),
            (Cuenta{{"VistaPrincipal", 1}}))
      << "a line counts once";
  EXPECT_EQ(LineasDePantalla("Principal.Estado(t);\nVistaPrincipal.textoVesk(t);\n"),
            (Cuenta{{"Principal.", 1}, {"VistaPrincipal", 1}}));
  EXPECT_EQ(LineasDePantalla("PonTextoVesk(t);\nAnadeTextoVesk(t);\nx = TextoVesk();\n"), (Cuenta{{"TextoVesk(", 1}}));
  EXPECT_EQ(LineasDePantalla("DoEvents();\ncorvane::DoEvents();\nEsperaSegundos(0.1f);\nMiDoEvents();\n"),
            (Cuenta{{"DoEvents(", 2}, {"EsperaSegundos(", 1}}));
  EXPECT_EQ(LineasDePantalla("if (ParadaSolicitada) return;\nbool ParadaSolicitadaAntes;\n"),
            (Cuenta{{"ParadaSolicitada", 1}}));
  EXPECT_EQ(LineasDePantalla("// MsgBox(\"x\");\nconst char* s = \"DoEvents()\";\n/* ParadaSolicitada */\n"), Cuenta{});
}

// ---- The checks of the tree

// Every header declares inside a namespace. The headers that do not yet are listed in
// fuera_de_espacio.txt; those that stay outside for good say why.
TEST(Casa, EveryProductHeaderDeclaresInsideANamespace) {
  const std::string lista = "fuera_de_espacio.txt";
  std::string faltas;
  std::set<std::string> conocidas;
  for (const Entrada& e : LeeLista(lista, faltas)) conocidas.insert(e.texto);
  const std::vector<std::string> cabeceras = Cabeceras();
  EXPECT_GT(cabeceras.size(), 150u) << "the scan did not find the headers under " << CORVANE_SOURCE_DIR;
  std::string nuevas;
  std::set<std::string> fuera;
  for (const std::string& cabecera : cabeceras) {
    const std::string fuente = corvane::test::LeeFuente(fs::path(CORVANE_SOURCE_DIR) / cabecera);
    const std::vector<Sentencia> sentencias = FueraDeEspacio(fuente);
    if (sentencias.empty()) continue;
    fuera.insert(cabecera);
    if (conocidas.count(cabecera)) continue;
    for (const Sentencia& s : sentencias)
      nuevas += "\n  " + cabecera + ":" + std::to_string(s.linea) + ": " + Comienzo(s.texto) + "\n    declare it inside " +
                EspacioDe(cabecera);
  }
  std::string viejas;
  for (const std::string& c : conocidas)
    if (!fuera.count(c))
      viejas += "\n  " + c + " declares everything inside a namespace now: delete its line from " +
                (kCarpetaListas / lista).generic_string();
  EXPECT_TRUE(faltas.empty()) << faltas;
  EXPECT_TRUE(nuevas.empty()) << "a header declares outside every namespace:" << nuevas;
  EXPECT_TRUE(viejas.empty()) << "a header the list names keeps the rule:" << viejas;
}

// No header declares a changeable variable but those of variables_en_cabeceras.txt, one
// `header name` a line: the program's shared state, the variables still to be moved into the
// record or unit that owns them, and the platform's own (with their reasons).
TEST(Casa, NoChangeableVariableInAProductHeader) {
  const std::string lista = "variables_en_cabeceras.txt";
  std::string faltas;
  std::set<std::string> permitidas;
  for (const Entrada& e : LeeLista(lista, faltas)) permitidas.insert(e.texto);
  std::string nuevas;
  std::set<std::string> halladas;
  for (const std::string& cabecera : Cabeceras()) {
    const std::string fuente = corvane::test::LeeFuente(fs::path(CORVANE_SOURCE_DIR) / cabecera);
    for (const Sentencia& s : Sentencias(fuente)) {
      const std::optional<std::string> nombre = VariableCambiante(s.texto);
      if (!nombre) continue;
      const std::string entrada = cabecera + " " + *nombre;
      halladas.insert(entrada);
      if (!permitidas.count(entrada))
        nuevas += "\n  " + cabecera + ":" + std::to_string(s.linea) + ": " + *nombre + " (" + Comienzo(s.texto) + ")" +
                  "\n    put it in the record or the unit that owns it and hand it to whoever needs it; a constant "
                  "is const or constexpr";
    }
  }
  std::string viejas;
  for (const std::string& p : permitidas)
    if (!halladas.count(p))
      viejas += "\n  " + p + " is gone: delete the line \"" + p + "\" from " + (kCarpetaListas / lista).generic_string();
  EXPECT_GT(halladas.size(), 0u) << "the scan found no variable under " << CORVANE_SOURCE_DIR;
  EXPECT_TRUE(faltas.empty()) << faltas;
  EXPECT_TRUE(nuevas.empty()) << "a header declares a changeable variable, global state every includer can change:"
                              << nuevas;
  EXPECT_TRUE(viejas.empty()) << "a variable the list allows is no longer declared:" << viejas;
}

// The instrument units, the CAN link and the drive set-up stand below the run: they are handed
// what they need and give back how their call ended. The lines that still name the screen or the
// run's state are counted in unidades_pantalla.txt, one `file name count` a line.
TEST(Casa, NoUnitReachesTheScreen) {
  const std::string lista = "unidades_pantalla.txt";
  std::string faltas;
  std::map<std::string, int> conocidas;  // "file name" -> lines
  for (const Entrada& e : LeeLista(lista, faltas)) {
    const std::size_t blanco = e.texto.rfind(' ');
    conocidas[e.texto.substr(0, blanco)] = blanco == std::string::npos ? 0 : std::atoi(e.texto.c_str() + blanco + 1);
  }
  const fs::path raiz = CORVANE_SOURCE_DIR;
  std::vector<std::string> unidades;
  for (const fs::directory_entry& e : fs::directory_iterator(raiz / "acquisition" / "instrumentos"))
    if (e.is_regular_file()) unidades.push_back(e.path().lexically_relative(raiz).generic_string());
  for (const char* stem : {"VeskCanBus", "ParametrosEje", "DistanciaArranque"})
    for (const char* ext : {".h", ".cpp"})
      if (fs::exists(raiz / "positioner" / (std::string(stem) + ext)))
        unidades.push_back("positioner/" + std::string(stem) + ext);
  std::sort(unidades.begin(), unidades.end());
  EXPECT_GT(unidades.size(), 20u) << "the scan found no units under " << raiz;
  std::map<std::string, int> halladas;
  for (const std::string& u : unidades)
    for (const auto& [nombre, lineas] : LineasDePantalla(corvane::test::LeeFuente(raiz / u)))
      halladas[u + " " + nombre] = lineas;
  std::string nuevas, viejas;
  const std::string ruta = (kCarpetaListas / lista).generic_string();
  for (const auto& [entrada, lineas] : halladas) {
    const auto it = conocidas.find(entrada);
    const int antes = it == conocidas.end() ? 0 : it->second;
    if (lineas > antes)
      nuevas += "\n  " + entrada + ": " + std::to_string(lineas) + " lines, " + std::to_string(antes) +
                " listed\n    hand the unit what it needs (its waits, STOP, the axis display) and give back how "
                "it ended (a Fallo, not a box)";
    else if (lineas < antes)
      viejas += "\n  " + entrada + ": " + std::to_string(lineas) + " lines, " + std::to_string(antes) +
                " listed: write " + std::to_string(lineas) + " on its line of " + ruta;
  }
  for (const auto& [entrada, lineas] : conocidas)
    if (!halladas.count(entrada))
      viejas += "\n  " + entrada + ": no line names it now: delete its line from " + ruta;
  EXPECT_TRUE(faltas.empty()) << faltas;
  EXPECT_TRUE(nuevas.empty()) << "a unit reaches the screen or the run's state:" << nuevas;
  EXPECT_TRUE(viejas.empty()) << "the list counts more than the units name:" << viejas;
}

// ---- A type compared by its text

// The texts a measurement type is known by: its key and its text in the type lists, as the type
// table writes them (base/TipoMedida.cpp).
std::set<std::string> TextosDeTipo() {
  const std::string tabla = corvane::test::LeeFuente(fs::path(CORVANE_SOURCE_DIR) / "base" / "TipoMedida.cpp");
  static const std::regex campo(R"re(\.(clave|texto)\s*=\s*"([^"]*)")re");
  std::set<std::string> textos;
  for (std::sregex_iterator i(tabla.begin(), tabla.end(), campo), fin; i != fin; ++i) textos.insert((*i)[2].str());
  return textos;
}

// The code lines of a source that compare a type by one of `textos`: the line holds one of them as
// a whole literal and its code compares (==, !=) or searches (find, Find, compare). A literal that
// only names a type (a row of the table, an item of a list, part of a file's name) does not count.
int LineasTipoPorTexto(const std::string& fuente, const std::set<std::string>& textos) {
  if (std::none_of(textos.begin(), textos.end(),
                   [&fuente](const std::string& t) { return fuente.find('"' + t + '"') != std::string::npos; }))
    return 0;
  static const std::regex compara(R"(==|!=|\b(find|Find|compare)\s*\()");
  std::istringstream codigo(corvane::test::SoloCodigo(fuente));
  std::istringstream literales(corvane::test::SoloCodigo(fuente, true));
  int lineas = 0;
  for (std::string c, l; std::getline(codigo, c) && std::getline(literales, l);) {
    if (!std::regex_search(c, compara)) continue;
    bool nombra = false;
    for (std::size_t i = 0; i < l.size() && !nombra; ++i) {
      const char ch = l[i];
      if (ch != '"' && (ch != '\'' || (i > 0 && std::isxdigit(static_cast<unsigned char>(l[i - 1]))))) continue;
      std::size_t k = i + 1;
      while (k < l.size() && l[k] != ch) k += l[k] == '\\' ? 2 : 1;
      nombra = ch == '"' && textos.count(l.substr(i + 1, k - i - 1)) > 0;
      i = k;
    }
    lineas += nombra ? 1 : 0;
  }
  return lineas;
}

TEST(Casa, TypesComparedByTheirTextsAreFoundInTheCodeOnly) {
  const std::set<std::string> textos = {"CLB", "CPPA", "Campo Próx. Plano. -Adqui."};
  struct Caso {
    const char* nombre;
    const char* fuente;
    int lineas;
  };
  const Caso casos[] = {
      {"keys compared", "if (ClaveTipoMedida == \"CLB\") return;\nconst bool b = clave != \"CPPA\";\n", 2},
      {"a text of the lists and a key on one line",
       "if (tipo == \"Campo Próx. Plano. -Adqui.\" || tipo == \"CLB\") f();\n", 1},
      {"the window's caption", "if (fraTipo.Caption() == \"CLB\") return;\n", 1},
      {"keys searched", "if (t.find(\"CPPA\") != std::string::npos) f();\nconst int i = cbo.Find(\"CLB\");\n", 2},
      {"texts that only name a type",
       ".clave = \"CLB\",\ncbo.AddItem(\"Campo Próx. Plano. -Adqui.\");\nf(ClaveTipoMedida + \".MED\");\n", 0},
      {"other texts compared", "if (a == \"CLBX\" || b != \"clb\") f();\nif (t == \"CLB \" || c == '\"') f();\n", 0},
      {"a comparison in a comment or inside a literal",
       "// if (ClaveTipoMedida == \"CLB\") return;\nconst char* s = \"t == \\\"CLB\\\"\";\n/* tipo != \"CPPA\" */\n", 0},
      {"the enum", "if (tipo == corvane::TipoMedida::CLB) return;\n", 0},
  };
  for (const Caso& caso : casos) EXPECT_EQ(LineasTipoPorTexto(caso.fuente, textos), caso.lineas) << caso.nombre;
}

// No source compares a measurement type by its key or by its text in the type lists. The lines
// that still do are counted in tipos_por_texto.txt, one `file count` a line.
TEST(Casa, NoTypeIsComparedByItsText) {
  const std::string lista = "tipos_por_texto.txt";
  std::string faltas;
  std::map<std::string, int> conocidas;  // file -> lines
  for (const Entrada& e : LeeLista(lista, faltas)) {
    const std::size_t blanco = e.texto.rfind(' ');
    conocidas[e.texto.substr(0, blanco)] = blanco == std::string::npos ? 0 : std::atoi(e.texto.c_str() + blanco + 1);
  }
  const std::set<std::string> textos = TextosDeTipo();
  EXPECT_EQ(textos.size(), 12u) << "the six keys and six texts of the type table were not found in base/TipoMedida.cpp";
  const std::vector<std::string> fuentes = Fuentes({".h", ".cpp"});
  EXPECT_GT(fuentes.size(), 300u) << "the scan did not find the sources under " << CORVANE_SOURCE_DIR;
  std::map<std::string, int> halladas;
  for (const std::string& f : fuentes)
    if (const int lineas = LineasTipoPorTexto(corvane::test::LeeFuente(fs::path(CORVANE_SOURCE_DIR) / f), textos))
      halladas[f] = lineas;
  std::string nuevas, viejas;
  const std::string ruta = (kCarpetaListas / lista).generic_string();
  for (const auto& [fuente, lineas] : halladas) {
    const auto it = conocidas.find(fuente);
    const int antes = it == conocidas.end() ? 0 : it->second;
    if (lineas > antes)
      nuevas += "\n  " + fuente + ": " + std::to_string(lineas) + " lines, " + std::to_string(antes) +
                " listed\n    ask the type's enum and its row of traits (base/TipoMedida.h; the current "
                "definition's, TipoMedidaActual), adding a trait to the row where none says it";
    else if (lineas < antes)
      viejas += "\n  " + fuente + ": " + std::to_string(lineas) + " lines, " + std::to_string(antes) +
                " listed: write " + std::to_string(lineas) + " on its line of " + ruta;
  }
  for (const auto& [fuente, lineas] : conocidas)
    if (!halladas.count(fuente)) viejas += "\n  " + fuente + ": no line compares a type by its text now: delete its line from " + ruta;
  EXPECT_TRUE(faltas.empty()) << faltas;
  EXPECT_TRUE(nuevas.empty()) << "a source compares a measurement type by its text:" << nuevas;
  EXPECT_TRUE(viejas.empty()) << "the list counts more than the sources compare:" << viejas;
}

}  // namespace casa_listas
