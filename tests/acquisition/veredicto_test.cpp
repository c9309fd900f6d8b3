// What the one reader of a definition keeps of every value of every key it declares
// (acqdef::ClavesDefinicion), each value given in turn every text of the table of hostile values,
// and each code every code of its field: the value is what the table of its kind
// (tests/support/valores_clase.h, written by hand) or the codes written here say the text is, with
// the text as written (a code with the member it names), or it is not taken and the reader names
// it (the ignored-entries warning, or the refusal of a value that refuses the definition); the
// frequency list is given every list of the table of frequency lists. Load and RUN read a
// definition by that one reader, so what RUN then takes reaches the simulated analyzers without a
// refused command. Then the values Load (the window's reader and the parser) and RUN could each
// judge their own way, measured end to end: both give the one verdict.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <set>
#include <optional>

#include "acqdef/DefinicionAdquisicion.h"
#include "acqdef/ProcVesk.h"
#include "acquisition/VeskAnalizador.h"
#include "acquisition/VeskConfiguracion.h"
#include "acquisition/VeskInicializa.h"
#include "config/FicheroConfig.h"
#include "config/ProcEquipos.h"
#include "config/ProcLimites.h"
#include "tests/acquisition/instrumentos.h"
#include "tests/acquisition/rango_adquisicion.h"
#include "tests/support/estado_run.h"
#include "tests/support/hostiles.h"
#include "tests/support/juicio_caja.h"
#include "tests/support/valores_clase.h"

namespace corvane::test {
namespace {

const std::string kCrLf = "\r\n";

// The definitions every key is found in: a far-field line sweep (its SALTO and BARRIDO) and a
// probe calibration (its BARR_THETA, BARR_PHI, distance, radius, modes and software), each with a
// cal set.
std::string Base(bool calibracion) {
  Definicion d;
  if (calibracion) {
    d.tipo = "2";
    d.directorio = "SONDA7";
    d.salto = {"AZIM", "0", "90", "1", "50", "20", "C"};
    d.barrido = {"ROLL", "0", "359", "1", "50", "20", "C"};
  }
  std::string t = TextoMED(d);
  const std::string sonda = text::Zoned({"SONDA", "D", d.polarizacion, ""});
  t.replace(t.find(sonda), sonda.size(), text::Zoned({"SONDA", "D", d.polarizacion, "3"}));
  return t;
}

// The codes of each code field, as a definition writes them (letter case counting), and the member
// each names (a cal set's number): written here from what the files hold, not taken from the
// reader's declarations.
struct CodigoEscrito {
  const char* texto;
  int miembro;
};
struct CodigosCampo {
  std::vector<std::string_view> claves;
  std::size_t campo;
  std::vector<CodigoEscrito> codigos;
};
const std::vector<CodigoEscrito>& CodigosDe(std::string_view clave, std::size_t k) {
  using acqdef::ClaseBarrido, acqdef::ClaseEje, acqdef::ClaseModo, acqdef::ClasePolarizacion, acqdef::ClaseSonda,
      acqdef::ClaseSoftware;
  auto m = [](auto e) { return static_cast<int>(e); };
  static const std::vector<CodigosCampo> t = {
      {{"SONDA"}, 0, {{"D", m(ClaseSonda::Doble)}, {"S", m(ClaseSonda::Simple)}}},
      {{"SONDA"},
       1,
       {{"H", m(ClasePolarizacion::H)}, {"V", m(ClasePolarizacion::V)}, {"H/V", m(ClasePolarizacion::HV)},
        {"C/X", m(ClasePolarizacion::CX)}}},
      {{"SONDA"}, 2, {{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"6", 6}, {"7", 7}, {"8", 8}}},
      {{"MODO"}, 0, {{"CW", m(ClaseModo::CW)}, {"LF", m(ClaseModo::LF)}, {"MF", m(ClaseModo::MF)}}},
      {{"SALTO", "BARRIDO", "BARR_THETA", "BARR_PHI"},
       0,
       {{"AZIM", m(ClaseEje::AZIM)}, {"ROLL", m(ClaseEje::ROLL)}, {"ELEV", m(ClaseEje::ELEV)}, {"POL", m(ClaseEje::POL)},
        {"EJEX", m(ClaseEje::EJEX)}, {"EJEY", m(ClaseEje::EJEY)}}},
      {{"SALTO", "BARRIDO", "BARR_THETA", "BARR_PHI"}, 6, {{"C", m(ClaseBarrido::Continuo)}}},
      {{"SOFTWARE"}, 0, {{"S", m(ClaseSoftware::Tramul)}, {"E", m(ClaseSoftware::Moltep)}}},
  };
  for (const CodigosCampo& c : t)
    if (c.campo == k && std::find(c.claves.begin(), c.claves.end(), clave) != c.claves.end()) return c.codigos;
  ADD_FAILURE() << "no codes written for field " << k << " of " << clave;
  static const std::vector<CodigoEscrito> ninguno;
  return ninguno;
}

// A value each kind takes, for the fields before the one a case changes that a line lacks.
std::string Relleno(std::string_view clave, std::size_t k, const config::Campo& c) {
  switch (c.clase) {
    case config::Clase::Codigo: return CodigosDe(clave, k).front().texto;
    case config::Clase::Respuesta: return "S";
    case config::Clase::Texto: return "X";
    default: return "1";
  }
}

// The text with field `k` (from 0) of the first line of `clave` replaced by `valor` (the rest of the
// line from that word, for a field that takes it); a key the text lacks gets a line before FIN,
// its earlier values ones their kinds take.
std::string ConValor(const std::string& texto, const std::string& clave, const std::vector<config::Campo>& campos,
                     std::size_t k, const std::string& valor) {
  const bool resto = campos[k].resto;
  std::vector<std::string> lineas = text::SplitLines(texto);
  auto pon = [&](std::vector<std::string> palabras) {
    for (std::size_t i = palabras.size(); i <= k; ++i) palabras.push_back(Relleno(clave, i, campos[i]));
    palabras[k] = valor;
    if (resto) palabras.resize(k + 1);
    text::PrintLine l;
    l.Text(clave);
    for (const std::string& p : palabras) l.Zone().Text(p);
    return l.str();
  };
  for (std::string& l : lineas)
    if (PrimeraPalabra(l) == clave) {
      std::vector<std::string> palabras;
      for (std::string resto = RestoLinea(l); !resto.empty();) palabras.push_back(config::SiguientePalabra(resto));
      l = pon(palabras);
      std::string t;
      for (const std::string& x : lineas) t += x + kCrLf;
      return t;
    }
  std::string t;
  for (const std::string& x : lineas) t += (x == "FIN" ? pon({}) + kCrLf : "") + x + kCrLf;
  return t;
}

// The definition with its frequency list replaced by a list as a file writes it.
std::string ConLista(const std::string& texto, const ListaEscrita& lista) {
  std::vector<std::string> lineas = text::SplitLines(texto);
  std::string t;
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    if (PrimeraPalabra(lineas[i]) != "NO_FREC") {
      t += lineas[i] + kCrLf;
      continue;
    }
    t += text::Zoned({"NO_FREC", lista.cuenta}) + kCrLf;
    for (const std::string& e : lista.entradas) t += text::Zoned({"", e}) + kCrLf;
    // The base's own entries are dropped.
    while (i + 1 < lineas.size() && PrimeraPalabra(lineas[i + 1]).empty()) ++i;
  }
  return t;
}

// What a definition kept of field k of a key: its text (a code as the file writes it) and, for a
// number, its value, for a code the member it names (the enumeration's number, a cal set's number).
struct Guardado {
  std::string texto;
  std::optional<double> valor;
};
Guardado Guardo(const acqdef::DefinicionAdquisicion& d, std::string_view clave, std::size_t k) {
  using acqdef::Codigo;
  auto numero = [](const text::Numero& n) {
    return Guardado{n.texto, n.Presente() ? std::optional<double>(n.valor) : std::nullopt};
  };
  // A code: none when its field took none.
  auto codigo = [](auto e, std::string_view texto) {
    return texto.empty() ? Guardado{} : Guardado{std::string(texto), static_cast<double>(e)};
  };
  auto fila = [&](const acqdef::FilaDefinicion& f) {
    if (k == 0) return codigo(f.eje, acqdef::NombreEje(f.eje));
    if (k <= 5) return numero(f.Caja(k));
    return codigo(f.tipo, Codigo(f.tipo));
  };
  if (clave == "FECHA") return {k == 0 ? d.fecha : d.hora, std::nullopt};
  if (clave == "OPERADOR") return {d.operador, std::nullopt};
  if (clave == "CLASIF") return {d.clasificacion, std::nullopt};
  if (clave == "DESCRIPCION") return {d.descripcion, std::nullopt};
  if (clave == "#") return {d.descripcion.substr(d.descripcion.rfind(kCrLf) + 2), std::nullopt};
  if (clave == "DIRECTORIO") return {d.directorio.value_or(""), std::nullopt};
  if (clave == "FICHDATOS") return {d.fichDatos.value_or(""), std::nullopt};
  if (clave == "LIMITES") return {d.limites, std::nullopt};
  if (clave == "SONDA") {
    if (k == 0) return codigo(d.sonda, Codigo(d.sonda));
    if (k == 1) return codigo(d.polarizacion, Codigo(d.polarizacion));
    return d.calSet ? Guardado{std::to_string(*d.calSet), static_cast<double>(*d.calSet)} : Guardado{};
  }
  if (clave == "MODO") return codigo(d.modo, Codigo(d.modo));
  if (clave == "POTENCIA") return numero(d.potencia);
  if (clave == "NO_PROM") return numero(d.promedios);
  if (clave == "TIPO_MEDIDA")
    return {d.tipoLeido ? "read" : "", d.tipoLeido ? std::optional<double>(static_cast<double>(d.tipo)) : std::nullopt};
  if (clave == "SALTO" || clave == "BARR_THETA") return fila(d.salto);
  if (clave == "BARRIDO" || clave == "BARR_PHI") return fila(d.barrido);
  if (clave == "DISTANCIA") return numero(d.distancia);
  if (clave == "RADIO_ABP") return numero(d.radio);
  if (clave == "NUMMODOS") return numero(d.numModos);
  if (clave == "SOFTWARE") return codigo(d.software, Codigo(d.software));
  if (clave == "PROCESO") return {d.proceso, std::nullopt};
  ADD_FAILURE() << "no accessor for " << clave;
  return {};
}

// What the table of a field's kind says a word is: taken (with its value, for a number, or its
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
    case Clase::Ruta:
      return {ValorDe(Rutas(), palabra).has_value(), std::nullopt};
    case Clase::Decimal:
    case Clase::Centesimas: {
      // No hostile text holds a digit beyond the hundredth: its kind's table holds.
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
    default:
      ADD_FAILURE() << "no table for the kind of " << c.nombre;
      return {};
  }
}

std::string Texto(const std::vector<Caja>& cajas) {
  std::string t;
  for (const Caja& c : cajas) t += "[" + c.titulo + "] " + c.texto.substr(0, 300) + "\n";
  return t;
}

class Veredicto : public Instrumentos {
 protected:
  // Load works on the configuration loaded when the program started: the range's equipment (the
  // axes its window offers) and limits.
  Veredicto() {
    EXPECT_TRUE(CargaEquipos("C:\\CORVANE\\EQUIPOS.EQU"));
    EXPECT_TRUE(CargaLimites("C:\\CORVANE\\LIMITES.LIM"));
    DirectorioClientes = "C:\\CLIENTES";
    DirectorioCalibraciones = "C:\\CALIBRACIONES";
  }

  // Load as the main window's Load menu reads a file: the parser, then the window's reader.
  std::vector<Caja> Carga(bool& aceptada) {
    r.cajas.Limpia();
    aceptada = AnalizaFicheroAdquisicion(kRutaMED);
    if (aceptada) LeeFicheroAdquisicion(kRutaMED);
    return r.cajas.cajas;
  }
  // RUN on the file as it is on disc.
  std::vector<Caja> Corre(bool& corre) {
    r.cajas.Limpia();
    RecuperandoAdquisicion = false;
    corre = CargaConfiguracionAdquisicion();
    return r.cajas.cajas;
  }
  // What the analyzers are given of a definition.
  static std::string ParaAnalizador() {
    std::string t = PotenciaAdq.texto + "|" + AnchoBandaFI.texto + "|" + std::to_string(CalSetAdq.value_or(0)) + "|" +
                    std::string(acqdef::Codigo(ModoFrecuencia)) + "|" + std::to_string(PuntosBarrido) + "|" +
                    BarridoEnCurso().inicio.texto + "|" + BarridoEnCurso().fin.texto + "|" + BarridoEnCurso().incremento.texto + "|" + BarridoEnCurso().velBarrido.texto;
    for (const config::FrecuenciaMHz& f : FrecuenciasMedida) t += "|" + f.Texto();
    return t;
  }
  // What RUN took reaches each analyzer's preset and set-up without a refused command.
  void SinRechazos() {
    using Model = sim::Range::AnalyzerModel;
    for (auto [modelo, nombre] : {std::pair{Model::Hp8510, corvane::config::Analizador::HP8510}, std::pair{Model::Pna, corvane::config::Analizador::PNA}}) {
      range_.AddAnalyzer(modelo, kAnalizador);
      ModeloAnalizador = nombre;
      CalSetActivo = false;
      AdquisicionAbortada = false;
      r.cajas.Limpia();
      InicializaAnalizador();
      PreparaAnalizadorMedida(1);
      EXPECT_FALSE(AdquisicionAbortada) << corvane::config::NombreAnalizador(nombre) << "\n" << Texto(r.cajas.cajas);
      ExpectNoRefusals(range_);
    }
  }

  RangoAdquisicion r;
};

TEST_F(Veredicto, EveryValueOfEveryKeyIsKeptAsItsKindsTableSays) {
  const std::string bases[] = {Base(false), Base(true)};
  int casos = 0, rechazadas = 0, pasadas = 0, tomadas = 0, corridas = 0;
  std::set<std::string> enviados;
  // What RUN takes of a definition reaches each analyzer unrefused (each set of values once).
  auto corre = [&] {
    bool corrida = false;
    Corre(corrida);
    if (corrida) {
      ++corridas;
      if (enviados.insert(ParaAnalizador()).second) SinRechazos();
    }
    MuestrasAdquisicion.Libera();
    TerminaAdquisicion();
  };

  // What the reader says of the file (its refusal, the entry it passed over), as the boxes of Load
  // and RUN show it, and every box RUN shows (RangoAdquisicion's record), judged against the file.
  std::size_t juzgadas = 0;
  auto juzga = [&juzgadas](const acqdef::LecturaDefinicion& l, const std::string& fichero) {
    for (const std::string* t : {&l.fallo, &l.pasada})
      if (!t->empty()) {
        ++juzgadas;
        EXPECT_EQ(FallaDeCaja(*t, fichero), "") << *t;
      }
  };
  for (const config::Clave<acqdef::DefinicionAdquisicion>& clave : acqdef::ClavesDefinicion()) {
    const std::string nombre(clave.clave);
    const std::string* base = &bases[0];
    if (bases[0].find(kCrLf + nombre + " ") == std::string::npos && bases[1].find(kCrLf + nombre + " ") != std::string::npos)
      base = &bases[1];
    for (std::size_t k = 0; k < clave.campos.size(); ++k) {
      const config::Campo& campo = clave.campos[k];
      if (campo.clase == config::Clase::Lista) continue;  // the lists' own table, below
      // The hostile values, and for a code field each of its codes.
      std::vector<ValorHostil> valores = ValoresHostiles();
      if (campo.clase == config::Clase::Codigo)
        for (const CodigoEscrito& c : CodigosDe(nombre, k)) valores.push_back({std::string("the code ") + c.texto, c.texto});
      for (const ValorHostil& h : valores) {
        // A text of blanks, or of two words, is a field's value only where the field takes the
        // rest of the line (elsewhere it is the end of the line, or two values).
        const bool blancos = h.texto.find_first_of(" \t") != std::string::npos || h.texto.empty();
        if (blancos && !campo.resto && !(h.texto.find_first_not_of(" \t") == std::string::npos && k + 1 == clave.campos.size()))
          continue;
        SCOPED_TRACE(nombre + " " + campo.nombre + " = " + h.nombre);
        ++casos;
        const std::string fichero = ConValor(*base, nombre, clave.campos, k, h.texto);
        paths::WriteAll(kRutaMED, fichero);
        r.cajas.Juzga(fichero);
        const acqdef::LecturaDefinicion l = acqdef::LeeDefinicion(kRutaMED);
        juzga(l, fichero);
        // What the reader finds in the field's place: blanks at the end of a line are none.
        const std::string palabra = campo.resto || blancos ? text::Trim(h.texto) : h.texto;
        const Esperado e = SegunTabla(campo, nombre, k, palabra);
        const Guardado g = Guardo(l.definicion, nombre, k);
        const std::string citada = "\"" + text::QuoteForBox(palabra) + "\"";
        if (!e.tomado) {
          if (!palabra.empty()) {
            // Named where the reader refused or passed it over, and not kept.
            const std::string& donde = campo.rechaza ? l.fallo : l.pasada;
            EXPECT_NE(donde.find(citada), std::string::npos) << l.fallo << "|" << l.pasada;
            campo.rechaza ? ++rechazadas : ++pasadas;
          }
          // A line that names no software keeps the software there was.
          if (nombre != "SOFTWARE") {
            EXPECT_EQ(g.texto, "");
            EXPECT_FALSE(g.valor.has_value());
          }
          if (campo.rechaza) continue;
        } else {
          ++tomadas;
          EXPECT_FALSE(l.Rechazada()) << l.fallo;
          if (nombre == "TIPO_MEDIDA") {
            // The types are numbered 1 (CLB) to 6 (CPPA); any other whole number names none (0).
            EXPECT_EQ(g.valor, *e.valor >= 1 && *e.valor <= 6 ? *e.valor : 0.0);
          } else {
            EXPECT_EQ(g.texto, palabra);
            EXPECT_EQ(g.valor, e.valor);
          }
          if (!clave.ajena) {
            EXPECT_EQ(l.pasada, "");
          }
        }
        corre();
      }
    }
  }
  // The frequency list: every list of its table.
  int listas = 0;
  for (const LecturaLista& lista : ListasFrecuencias()) {
    SCOPED_TRACE("NO_FREC " + lista.nombre);
    ++casos;
    ++listas;
    const std::string fichero = ConLista(bases[0], lista.escrita);
    paths::WriteAll(kRutaMED, fichero);
    r.cajas.Juzga(fichero);
    const acqdef::LecturaDefinicion l = acqdef::LeeDefinicion(kRutaMED);
    juzga(l, fichero);
    if (!lista.valor) {
      ++rechazadas;
      EXPECT_TRUE(l.Rechazada()) << l.pasada;
      continue;
    }
    ++tomadas;
    EXPECT_FALSE(l.Rechazada()) << l.fallo;
    EXPECT_EQ(l.pasada, "");
    std::vector<std::int32_t> mhz;
    std::vector<std::string> textos;
    for (const config::FrecuenciaMHz& f : l.definicion.frecuencias) {
      mhz.push_back(f.mhz);
      textos.push_back(f.Texto());
    }
    EXPECT_EQ(mhz, *lista.valor);
    EXPECT_EQ(textos, lista.escrita.entradas);
    corre();
  }

  std::size_t claves = 0, sitios = 0;
  for (const config::Clave<acqdef::DefinicionAdquisicion>& clave : acqdef::ClavesDefinicion()) {
    claves += clave.campos.empty() ? 0 : 1;
    sitios += clave.campos.size();
  }
  std::cout << "VERDICT TABLE acquisition definition: " << claves << " keys, " << sitios << " places, "
            << ValoresHostiles().size() << " values and " << listas << " frequency lists, " << casos
            << " cases, each value checked against its kind's table: " << rechazadas << " refused, " << pasadas
            << " passed over and named, " << tomadas << " kept, " << corridas << " run on the analyzers; "
            << juzgadas + r.cajas.juzgadas << " boxes judged against the file read" << std::endl;
  EXPECT_GT(rechazadas, 0);
  EXPECT_GT(pasadas, 0);
  EXPECT_GT(tomadas, 0);
  EXPECT_GT(casos, 500);
}

// Values that Load and RUN would judge apart if either read a definition its own way, measured
// through both: each gets one verdict. A measurement type "3.0" is no whole number: refused by both. A frequency finer than the MHz
// has no measurement file of its own: refused by both. A probe type or a sweep type of no code is
// passed over by both with the same warning at Load, and RUN, which needs it, refuses the run with
// the box OK gives, which names what was passed over. A cal set of no analyzer's range ("1;PRES", "Q") is passed over by both with the same box
// and the run goes without one: the 8510 is never preset in the middle of its set-up, and the PNA
// is never asked for a user cal set "USER0Q". A cal set of the range reaches both as its number.
struct Medido {
  const char* nombre;
  Definicion d;
  std::pair<std::string, std::string> cambio;       // a text of the file and what replaces it
  std::vector<std::pair<std::string, std::string>> carga;  // Load's boxes: title, text
  std::vector<std::pair<std::string, std::string>> run;    // RUN's boxes
  std::function<void()> tomada;                            // what Load and RUN took, when RUN runs
  std::vector<std::string> hp8510, pna;                    // commands each analyzer must have been sent
  std::vector<std::string> nunca;                          // words no analyzer may have been sent
};

const std::string kIgnoradas = "Se han ignorado algunas entradas, compruebe la configuración\r\n" + kRutaMED + ", line ";
// A refusal names what the reader passed over in its own box, after its text.
const std::string kEnLaCaja = "\r\n\r\n";

Definicion Cpee() {
  Definicion d;
  d.tipo = "3";
  d.salto = {"POL", "0", "90", "90", "50"};
  d.mensaje = "MEDIDA DE CAMPO PROXIMO ESFERICO --> ECUATORIAL";
  return d;
}

const Medido kMedidos[] = {
    {"TypeWithAFractionOfZeros", Cpee(), {"TIPO_MEDIDA    3 ", "TIPO_MEDIDA   3.0"},
     {{"ERROR VESK", "No se pudo analizar el fichero\r\nPuede estar dañado\r\n" + kRutaMED +
                         ", line 15: the measurement type \"3.0\" is not a whole number (digits and an optional \"-\")."}},
     {{"ERROR VESK", "No se pudo analizar el fichero\r\nPuede estar dañado\r\n" + kRutaMED +
                         ", line 15: the measurement type \"3.0\" is not a whole number (digits and an optional \"-\")."}},
     nullptr, {}, {}, {}},
    {"FrequencyFinerThanTheMegahertz", Definicion{}, {"              9.5", "              9.5001"},
     {{"ERROR VESK", "No se pudo analizar el fichero\r\nPuede estar dañado\r\n" + kRutaMED +
                         ", line 12: the frequency \"9.5001\" is not given to the MHz below 100 GHz, as the five-digit "
                         "MHz code of the measurement file names needs."}},
     {{"ERROR VESK", "No se pudo analizar el fichero\r\nPuede estar dañado\r\n" + kRutaMED +
                         ", line 12: the frequency \"9.5001\" is not given to the MHz below 100 GHz, as the five-digit "
                         "MHz code of the measurement file names needs."}},
     nullptr, {}, {}, {}},
    {"ProbeTypeOfNoCode", Definicion{}, {"SONDA         D", "SONDA         X"},
     {{"AVISO VESK", kIgnoradas + "8: the probe type \"X\" is none of D, S."}},
     {{"AVISO VESK", "El TIPO de SONDA especificado\r\nno se encuentra disponible.\r\nPor favor seleccione uno de la lista" +
                         kEnLaCaja + kIgnoradas + "8: the probe type \"X\" is none of D, S."}},
     nullptr, {}, {}, {}},
    {"SweepTypeOfNoCode", Definicion{}, {"20            C", "20            Z"},
     {{"AVISO VESK", kIgnoradas + "18: "
                                  "the sweep type \"Z\" is none of C."}},
     {{"WARNING VESK", "The selected sweep type\r\nis not available.\r\nPlease select one of the list." + kEnLaCaja +
                           kIgnoradas + "18: the sweep type \"Z\" is none of C."}},
     nullptr, {}, {}, {}},
    {"CalSetWithACommandAfterIt", Definicion{}, {"H/V           \r\n", "H/V           1;PRES\r\n"},
     {{"AVISO VESK", kIgnoradas + "8: "
                                  "the cal set \"1;PRES\" is none of 1, 2, 3, 4, 5, 6, 7, 8."}},
     {{"AVISO VESK", kIgnoradas + "8: "
                                  "the cal set \"1;PRES\" is none of 1, 2, 3, 4, 5, 6, 7, 8."}},
     [] {
       EXPECT_TRUE(DefinicionVentana.calSetLeido);
       EXPECT_FALSE(DefinicionVentana.calSet.has_value());
       EXPECT_FALSE(CalSetAdq.has_value());
     },
     {}, {}, {"CALS", "CSET", "CORRON"}},
    {"CalSetOfALetter", Definicion{}, {"H/V           \r\n", "H/V           Q\r\n"},
     {{"AVISO VESK", kIgnoradas + "8: "
                                  "the cal set \"Q\" is none of 1, 2, 3, 4, 5, 6, 7, 8."}},
     {{"AVISO VESK", kIgnoradas + "8: "
                                  "the cal set \"Q\" is none of 1, 2, 3, 4, 5, 6, 7, 8."}},
     [] { EXPECT_FALSE(CalSetAdq.has_value()); }, {}, {}, {"CALS", "CSET", "USER0Q"}},
    {"CalSetOfTheRange", Definicion{}, {"H/V           \r\n", "H/V           3\r\n"}, {}, {},
     [] {
       EXPECT_EQ(DefinicionVentana.calSet, std::optional<std::int16_t>(3));
       EXPECT_EQ(CalSetAdq, std::optional<std::int16_t>(3));
     },
     {"CORRON;", "CALS3;"}, {"SENS:CORR:CSET USER03"}, {}},
};

class Medidos : public Veredicto, public ::testing::WithParamInterface<Medido> {};

TEST_P(Medidos, HaveOneVerdictAtLoadAndAtRun) {
  using Model = sim::Range::AnalyzerModel;
  const Medido& m = GetParam();
  std::string t = TextoMED(m.d);
  const std::size_t at = t.find(m.cambio.first);
  ASSERT_NE(at, std::string::npos) << m.cambio.first;
  t.replace(at, m.cambio.first.size(), m.cambio.second);
  paths::WriteAll(kRutaMED, t);
  auto comprueba = [](const std::vector<Caja>& cajas, const std::vector<std::pair<std::string, std::string>>& esperadas) {
    ASSERT_EQ(cajas.size(), esperadas.size()) << Texto(cajas);
    for (std::size_t i = 0; i < cajas.size(); ++i) {
      EXPECT_EQ(cajas[i].titulo, esperadas[i].first);
      EXPECT_EQ(cajas[i].texto, esperadas[i].second);
    }
  };
  bool aceptada = false, corre = false;
  comprueba(Carga(aceptada), m.carga);
  comprueba(Corre(corre), m.run);
  EXPECT_EQ(corre, m.tomada != nullptr);
  if (!corre) return;
  m.tomada();
  for (auto [modelo, nombre, esperados] : {std::tuple{Model::Hp8510, corvane::config::Analizador::HP8510, m.hp8510}, std::tuple{Model::Pna, corvane::config::Analizador::PNA, m.pna}}) {
    SCOPED_TRACE(corvane::config::NombreAnalizador(nombre));
    sim::Analyzer& a = range_.AddAnalyzer(modelo, kAnalizador);
    ModeloAnalizador = nombre;
    CalSetActivo = false;
    InicializaAnalizador();
    PreparaAnalizadorMedida(1);
    EXPECT_FALSE(AdquisicionAbortada);
    ExpectNoRefusals(range_);
    // The preset is the only one: nothing the definition gave presets the analyzer again.
    EXPECT_EQ(a.core.presets, 1);
    for (const std::string& c : esperados)
      EXPECT_NE(std::find(a.received.begin(), a.received.end(), c), a.received.end()) << c << "\n" << Lineas(a.received);
    for (const std::string& c : a.received)
      for (const std::string& nunca : m.nunca) EXPECT_EQ(c.find(nunca), std::string::npos) << c;
  }
}

INSTANTIATE_TEST_SUITE_P(Definiciones, Medidos, ::testing::ValuesIn(kMedidos),
                         [](const ::testing::TestParamInfo<Medido>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace corvane::test
