// What the reader of each configuration file keeps of every value of every key it declares, each
// value given in turn every text of the table of hostile values, and each code every code of its
// field, in the template's file: the value is what the table of its kind (tests/support/
// valores_clase.h, written by hand) or the codes written here say the text is, with the text as
// written (a code with the member it names), and no box; or it is not kept, and the
// ignored-entries warning names the file, the line and the text. The controller file, which the
// run's drives take, included.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/LectoresConfig.h"
#include "platform/paths/files.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "tests/config/registro_cajas.h"
#include "tests/support/hostiles.h"
#include "tests/support/range_template.h"
#include "tests/support/temp_range.h"
#include "tests/support/valores_clase.h"

namespace corvane::test {
namespace {

const std::string kCrLf = "\r\n";

// What a file kept of one field: its text (an answer's "S" or "N", a code as the file writes it),
// and for a number its value, for a code the member of its set (the enumeration's number);
// `tomado` false when the field holds nothing.
struct Guardado {
  bool tomado = false;
  std::string texto;
  std::optional<double> valor;
};
Guardado DeNumero(const text::Numero& n) {
  return n.Presente() ? Guardado{true, n.texto, n.valor} : Guardado{};
}
Guardado DeRespuesta(config::Respuesta r) {
  return r == config::Respuesta::Si ? Guardado{true, "S", {}} : r == config::Respuesta::No ? Guardado{true, "N", {}} : Guardado{};
}
template <class E, std::size_t N>
Guardado DeCodigo(E e, const std::array<std::string_view, N>& nombres) {
  const auto i = static_cast<std::size_t>(e);
  return i == 0 ? Guardado{} : Guardado{true, std::string(nombres[i]), static_cast<double>(i)};
}

Guardado GuardoControladores(const config::ValoresControladores& c, std::string_view clave, std::size_t k) {
  using E = config::EjeControlador;
  static const std::map<std::string_view, text::Numero E::*> numeros = {
      {"LIM_SUP", &E::limiteSup}, {"LIM_INF", &E::limiteInf}, {"OFFSET", &E::offset},
      {"VEL_MAX", &E::velMax},    {"VENT_POS", &E::ventPos},   {"VENT_REG", &E::ventReg},
      {"RANGO_SUP", &E::rangoSup}, {"RANGO_INF", &E::rangoInf}, {"DIST_ACEL", &E::distAcel},
      {"DIST_DECEL", &E::distDecel}};
  static const std::map<std::string_view, config::Respuesta E::*> respuestas = {
      {"EJE_ACT", &E::activo}, {"LIMITAR", &E::limitado}, {"CAMB_OFFSET", &E::cambiaOffset}};
  const E& e = c[k];
  if (auto n = numeros.find(clave); n != numeros.end()) return DeNumero(e.*n->second);
  if (auto r = respuestas.find(clave); r != respuestas.end()) return DeRespuesta(e.*r->second);
  if (clave == "FACT_CONV") return DeCodigo(e.factor, config::kNombresFactorConv);
  if (clave == "TIPO_EJE") return DeCodigo(e.tipo, config::kNombresTipoEje);
  if (clave == "INV_LIM") return DeCodigo(e.inversion, config::kNombresInversion);
  ADD_FAILURE() << "no accessor for " << clave;
  return {};
}

Guardado GuardoLimites(const config::ValoresLimites& l, std::string_view clave, std::size_t k) {
  using L = config::ValoresLimites;
  static const std::map<std::string_view, std::array<text::Numero, 6> L::*> seis = {
      {"PROGRAMADOR", &L::programador}, {"VEL_MAX", &L::velMax}, {"TOLERANCIA", &L::tolerancia},
      {"PTOREPOSO", &L::ptoReposo},     {"LIM_IDA", &L::limIda}, {"LIM_RET", &L::limRet},
      {"LIMFREC", &L::frec},            {"LIMPOT", &L::pot}};
  if (auto s = seis.find(clave); s != seis.end()) return DeNumero((l.*s->second)[k]);
  if (clave == "LIMITAR") return DeRespuesta(l.limitar[k]);
  if (clave == "ANALIZADOR") return DeCodigo(l.analizador, config::kNombresAnalizador);
  if (clave == "POSICIONADOR") return DeCodigo(l.posicionador, config::kNombresControlador);
  if (clave == "TEST-SET") return DeCodigo(l.testSet[k], config::kNombresPuerto);
  if (clave == "MARGENFREC") return DeNumero(k == 0 ? l.frecMin : l.frecMax);
  if (clave == "ARMONICO")
    return k == 0 ? DeCodigo(l.armonico, config::kCodigosArmonico) : DeNumero(k == 1 ? l.factorMultip : l.subArmonico);
  ADD_FAILURE() << "no accessor for " << clave;
  return {};
}

Guardado GuardoEquipos(const config::ValoresEquipos& e, std::string_view clave, std::size_t k) {
  static const std::map<std::string_view, std::size_t> sistemas = {
      {"RANG_COMPACT", 0}, {"ESFERICO", 1}, {"CILINDRICO", 2}, {"PLANO", 3}};
  if (auto s = sistemas.find(clave); s != sistemas.end()) return DeRespuesta(e.ejes[6 * s->second + k]);
  if (clave == "MULTIP") return DeRespuesta(e.rf[0]);
  if (clave == "SUBARMON") return DeRespuesta(e.rf[1]);
  if (clave == "DIRECCIONES") return DeNumero(e.direcciones[k]);
  ADD_FAILURE() << "no accessor for " << clave;
  return {};
}

Guardado GuardoDirector(const config::CarpetasRaiz& d, std::string_view clave, std::size_t) {
  const std::string& t = clave == "CLIENTES" ? d.clientes : d.calibraciones;
  return t.empty() ? Guardado{} : Guardado{true, t, {}};
}

// The codes of each code field, as the files write them (letter case counting), and the member
// each names: written here from what the files hold, not taken from the readers' declarations.
struct CodigoEscrito {
  const char* texto;
  int miembro;
};
struct CodigosCampo {
  std::string_view clave;
  std::optional<std::size_t> campo;  // none: every field of the key (one per axis)
  std::vector<CodigoEscrito> codigos;
};
const std::vector<CodigosCampo>& CodigosEscritos() {
  using config::Analizador, config::Armonico, config::Controlador, config::FactorConv, config::InversionLimites,
      config::Puerto, config::TipoEje;
  auto m = [](auto e) { return static_cast<int>(e); };
  static const std::vector<CodigosCampo> t = {
      {"ANALIZADOR", {},
       {{"8510", m(Analizador::HP8510)}, {"8530", m(Analizador::HP8530)}, {"ZVA", m(Analizador::ZVA)},
        {"PNA", m(Analizador::PNA)}}},
      {"POSICIONADOR", {},
       {{"ORBIT", m(Controlador::ORBIT)}, {"JAR", m(Controlador::JAR)}, {"LENZE", m(Controlador::LENZE)}}},
      {"TEST-SET", 0, {{"a1", m(Puerto::a1)}, {"a2", m(Puerto::a2)}}},
      {"TEST-SET", 1, {{"b1", m(Puerto::b1)}, {"b2", m(Puerto::b2)}}},
      {"TEST-SET", 2, {{"b1", m(Puerto::b1)}, {"b2", m(Puerto::b2)}}},
      {"ARMONICO", 0,
       {{"1", m(Armonico::Fundamental)}, {"2", m(Armonico::Multiplicador)}, {"3", m(Armonico::Mezcla)}}},
      {"FACT_CONV", {}, {{"1", m(FactorConv::Directo)}, {"-1", m(FactorConv::Inverso)}}},
      {"TIPO_EJE", {}, {{"rotativo", m(TipoEje::Rotativo)}, {"lineal", m(TipoEje::Lineal)}}},
      {"INV_LIM", {}, {{"SI", m(InversionLimites::Si)}, {"NO", m(InversionLimites::No)}}},
  };
  return t;
}
const std::vector<CodigoEscrito>& CodigosDe(std::string_view clave, std::size_t k) {
  for (const CodigosCampo& c : CodigosEscritos())
    if (c.clave == clave && (!c.campo || *c.campo == k)) return c.codigos;
  ADD_FAILURE() << "no codes written for field " << k << " of " << clave;
  static const std::vector<CodigoEscrito> ninguno;
  return ninguno;
}

// What the table of a field's kind says a text is: kept (with its value, for a number, or its
// member, for a code) or not.
struct Esperado {
  bool tomado = false;
  std::optional<double> valor;
};
Esperado SegunTabla(const config::Campo& c, std::string_view clave, std::size_t k, const std::string& palabra) {
  using config::Clase;
  if (palabra.empty()) return {};
  switch (c.clase) {
    case Clase::Texto:
      return {true, std::nullopt};
    case Clase::Decimal: {
      const std::optional<double> v = ValorDe(Decimales(), palabra);
      return {v.has_value(), v};
    }
    case Clase::Entero: {
      const std::optional<long> v = ValorDe(Enteros(), palabra);
      return {v.has_value(), v ? std::optional<double>(static_cast<double>(*v)) : std::nullopt};
    }
    case Clase::Codigo:
      for (const CodigoEscrito& e : CodigosDe(clave, k))
        if (palabra == e.texto) return {true, static_cast<double>(e.miembro)};
      return {};
    case Clase::Respuesta:
      return {ValorDe(Respuestas(), palabra).has_value(), std::nullopt};
    default:
      ADD_FAILURE() << "no table for the kind of " << c.nombre;
      return {};
  }
}

// The text with field k (from 0) of the line of `clave` replaced by `valor` (the rest of the line
// from that word, for a field that takes it), written in print zones as the writers write it.
std::string ConValor(const std::string& texto, const std::string& clave, const std::vector<config::Campo>& campos,
                     std::size_t k, const std::string& valor) {
  std::string t;
  for (const std::string& linea : text::SplitLines(texto)) {
    if (PrimeraPalabra(linea) != clave) {
      t += linea + kCrLf;
      continue;
    }
    std::vector<std::string> palabras{clave};
    std::string resto = RestoLinea(linea);
    for (std::size_t i = 0; i < campos.size(); ++i)
      palabras.push_back(campos[i].resto ? std::exchange(resto, std::string()) : config::SiguientePalabra(resto));
    palabras[k + 1] = valor;
    if (campos[k].resto) palabras.resize(k + 2);
    text::PrintLine l;
    l.Text(palabras[0]);
    for (std::size_t i = 1; i < palabras.size(); ++i) l.Zone().Text(palabras[i]);
    t += l.str() + kCrLf;
  }
  return t;
}

// The fields of a key are one declaration repeated (the six axes of a line).
bool Iguales(const std::vector<config::Campo>& campos) {
  return std::all_of(campos.begin(), campos.end(), [&](const config::Campo& c) {
    return c.clase == campos[0].clase && c.codigos == campos[0].codigos;
  });
}

struct Cuenta {
  std::size_t claves = 0, sitios = 0, casos = 0, pasadas = 0, tomadas = 0;
};

class ClavesConfig : public ::testing::Test {
 protected:
  ClavesConfig() { paths::MkDir("C:\\CORVANE"); }

  // Every value of every key of one file kind.
  template <class T>
  Cuenta Recorre(const std::string& nombre, const std::string& base, const std::vector<config::Clave<T>>& claves,
                 config::Lectura<T> (*lee)(const std::string&), Guardado (*guardo)(const T&, std::string_view, std::size_t),
                 const std::string& tituloAviso) {
    Cuenta n;
    cajas.juzgadas = 0;
    const std::string ruta = "C:\\CORVANE\\" + nombre;
    for (const config::Clave<T>& clave : claves) {
      if (clave.pon == nullptr) continue;
      ++n.claves;
      const std::string key(clave.clave);
      for (std::size_t k = 0; k < clave.campos.size(); ++k) {
        const config::Campo& campo = clave.campos[k];
        if (campo.clase == config::Clase::Lista) continue;  // the equipment's lists of names, read as written
        ++n.sitios;
        // The hostile values, and for a code field each of its codes.
        std::vector<ValorHostil> valores;
        for (std::size_t i = 0; i < ValoresHostiles().size(); ++i) {
          const ValorHostil& h = ValoresHostiles()[i];
          // The places of a key whose fields are all of one declaration (a value per axis) take
          // the values in turn, each place some and every value one place; each field of any other
          // key takes every value.
          if (Iguales(clave.campos) && i % clave.campos.size() != k) continue;
          // A text of blanks or of two words is a value only where the field takes the rest of
          // its line (elsewhere it is the end of the line, or two values).
          if ((h.texto.empty() || h.texto.find_first_of(" \t") != std::string::npos) && !campo.resto) continue;
          valores.push_back(h);
        }
        if (campo.clase == config::Clase::Codigo)
          for (const CodigoEscrito& c : CodigosDe(key, k)) valores.push_back({std::string("the code ") + c.texto, c.texto});
        for (const ValorHostil& h : valores) {
          SCOPED_TRACE(nombre + " " + key + " " + campo.nombre + " = " + h.nombre);
          ++n.casos;
          const std::string fichero = ConValor(base, key, clave.campos, k, h.texto);
          paths::WriteAll(ruta, fichero);
          cajas.Limpia();
          cajas.Juzga(fichero);
          const config::Lectura<T> l = lee(ruta);
          EXPECT_TRUE(l.tomado);
          const std::string palabra = campo.resto ? text::Trim(h.texto) : h.texto;
          const Esperado e = SegunTabla(campo, key, k, palabra);
          const Guardado g = guardo(l.valores, key, k);
          if (e.tomado) {
            ++n.tomadas;
            EXPECT_TRUE(g.tomado);
            EXPECT_EQ(g.texto, palabra);
            EXPECT_EQ(g.valor, e.valor);
            EXPECT_TRUE(cajas.cajas.empty()) << cajas.cajas.front().texto;
          } else if (palabra.empty()) {
            // A field left empty holds nothing, and is no fault of the reader's.
            EXPECT_FALSE(g.tomado) << g.texto;
          } else {
            ++n.pasadas;
            EXPECT_FALSE(g.tomado) << g.texto;
            // One box: the warning, naming the file, the line and the text passed over.
            EXPECT_EQ(cajas.cajas.size(), 1u);
            if (cajas.cajas.empty()) continue;
            EXPECT_EQ(cajas.cajas[0].titulo, tituloAviso);
            EXPECT_NE(cajas.cajas[0].texto.find(text::QuoteForBox(ruta) + ", line "), std::string::npos);
            EXPECT_NE(cajas.cajas[0].texto.find("\"" + text::QuoteForBox(palabra) + "\""), std::string::npos)
                << cajas.cajas[0].texto;
          }
        }
      }
    }
    std::cout << "VERDICT TABLE " << nombre << ": " << n.claves << " keys, " << n.sitios << " places, "
              << ValoresHostiles().size() << " values, " << n.casos << " cases, each value checked against its kind's table: "
              << n.pasadas << " passed over and named, " << n.tomadas << " kept; " << cajas.juzgadas
              << " boxes judged against the file read" << std::endl;
    return n;
  }

  TempRange rango;
  RegistroCajas cajas;
};

TEST_F(ClavesConfig, EveryValueOfEveryKeyIsKeptAsItsKindsTableSays) {
  const Cuenta contr = Recorre("CONTROLADORES.CNT", Plantilla("CONTROLADORES.CNT"), config::ClavesControladores(),
                               config::LeeControladores, GuardoControladores, "AVISO CONTROLADORES");
  const Cuenta lim = Recorre("LIMITES.LIM", Plantilla("LIMITES.LIM"), config::ClavesLimites(), config::LeeLimites,
                             GuardoLimites, "AVISO LIMITES");
  const Cuenta equ = Recorre("EQUIPOS.EQU", Plantilla("EQUIPOS.EQU"), config::ClavesEquipos(), config::LeeEquipos,
                             GuardoEquipos, "AVISO EQUIPOS");
  const Cuenta dir = Recorre("DIRECTOR.DIR",
                             "CALIBRACIONES C:\\CALIBRACIONES" + kCrLf + "CLIENTES      C:\\CLIENTES" + kCrLf + "FIN" + kCrLf,
                             config::ClavesDirector(), config::LeeDirector, GuardoDirector, "AVISO DIRECTOR");
  for (const Cuenta* c : {&contr, &lim, &equ}) {
    EXPECT_GT(c->pasadas, 0u);
    EXPECT_GT(c->tomadas, 0u);
  }
  EXPECT_GT(dir.tomadas, 0u);
}

}  // namespace
}  // namespace corvane::test
