/*
 * Declares, for each of four configuration files (equipment, root folders, limits, controllers),
 * the keys it may hold. Each key lists its line's fields with their class and has a setter that
 * stores the values read into the file's value struct. LeeDeclarado feeds these declarations to
 * LeeClaves and MuestraInforme. The Juzga functions then check the stored values against ranges
 * and cross-rules, gathering FalloCarga entries instead of showing boxes at once. MuestraFallos
 * shows every entry that is not silent, MuestraPrimerFallo only one, and a silent entry fails a
 * load without a box of its own.
 */
#include "config/LectoresConfig.h"

#include "config/FicheroConfig.h"
#include "config/ModelosAnalizador.h"
#include "platform/forms/msgbox.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"

namespace corvane::config {

namespace {

// One field of each positioner slot or drive axis, named for a box after the key and the slot.
std::vector<Campo> Seis(const char* clave, Clase clase, std::vector<std::string_view> codigos = {}) {
  std::vector<Campo> v;
  // One field for each entry of kNombresEje, named "<key> of <that name>" for the boxes.
  for (const char* eje : kNombresEje) v.push_back({.nombre = std::string(clave) + " of " + eje, .clase = clase, .codigos = codigos});
  return v;
}
std::vector<Campo> SeisEjes(const char* clave, Clase clase, std::vector<std::string_view> codigos = {}) {
  std::vector<Campo> v;
  // Axes are numbered 1 to 6 in the names: "EJE_ACT of axis 1" to "EJE_ACT of axis 6".
  for (int k = 1; k <= 6; ++k) v.push_back({.nombre = std::string(clave) + " of axis " + std::to_string(k), .clase = clase, .codigos = codigos});
  return v;
}


// ---- What the reader does with a key's values, by file.

template <std::array<Numero, 6> ValoresLimites::*M>
std::string PonSeisLimites(ValoresLimites& l, const std::vector<Valor>& v) {
  // Used only for keys declared with Seis, whose six fields come in kNombresEje order, so field k
  // goes to slot k.
  for (std::size_t k = 0; k < 6; ++k) (l.*M)[k] = v[k].NumeroTomado();
  return "";
}

template <Numero EjeControlador::*M>
std::string PonNumeroEjes(ValoresControladores& c, const std::vector<Valor>& v) {
  // c[k] is the axis named "axis k+1" by SeisEjes.
  for (std::size_t k = 0; k < 6; ++k) c[k].*M = v[k].NumeroTomado();
  return "";
}

template <Respuesta EjeControlador::*M>
std::string PonRespuestaEjes(ValoresControladores& c, const std::vector<Valor>& v) {
  for (std::size_t k = 0; k < 6; ++k) c[k].*M = v[k].RespuestaTomada();
  return "";
}

template <int S>
std::string PonSistema(ValoresEquipos& e, const std::vector<Valor>& v) {
  // A system is marked present whenever its key appears. Its six answers go to ejes[6*S+a]:
  // CILINDRICO (S 2), field 3 lands in ejes[15].
  e.sistemas[S] = true;
  for (std::size_t a = 0; a < 6; ++a) e.ejes[6 * S + a] = v[a].RespuestaTomada();
  return "";
}

// A member of an enumeration by the code its field took (none when it took none).
template <class E>
E Tomado(const Valor& l) {
  // A field that took no code gives 0, the place each name table keeps for none (see Palabras).
  return static_cast<E>(l.leido ? l.miembro : 0);
}

template <class E, E EjeControlador::*M>
std::string PonCodigoEjes(ValoresControladores& c, const std::vector<Valor>& v) {
  for (std::size_t k = 0; k < 6; ++k) c[k].*M = Tomado<E>(v[k]);
  return "";
}

// The words of a closed set's table, without its "none".
template <std::size_t N>
std::vector<std::string_view> Palabras(const std::array<std::string_view, N>& nombres) {
  // Drops nombres[0], the none entry, so a file cannot name it.
  return {nombres.begin() + 1, nombres.end()};
}

// A list of the equipment file: its entries as names, one a line; a line of blanks is an entry,
// an unnamed other analyzer, as the writer writes it.
Campo ListaNombres(const char* clave) { return {.nombre = clave, .clase = Clase::Lista, .items = true}; }

// Reads the file by its declared keys, with its reader's boxes (MuestraInforme). True when the
// file was taken.
template <class T>
bool LeeDeclarado(const std::string& ruta, const std::vector<Clave<T>>& claves, Lectura<T>& lectura,
                  const std::string& textoError, const std::string& tituloError, const std::string& tipo,
                  const std::string& tituloAviso, bool avisoConBlanco) {
  // The reader's constructor shows its own box when the file cannot be opened. The contents are
  // copied even then, empty.
  LectorConfig f(ruta, textoError, tituloError);
  lectura.contenido = f.Contenido();
  Informe informe(ruta, tipo);
  // Keys are read only from an opened file, but MuestraInforme runs either way, so the outcome
  // always comes from it.
  if (f.Abierto()) LeeClaves(f, claves, lectura.valores, informe);
  return MuestraInforme(f, informe, tituloAviso, avisoConBlanco);
}

// ---- The checks.

const int kExclamacion = forms::vbExclamation | forms::vbOKOnly;

void Anade(Fallos& fallos, const std::optional<CajaRango>& caja) {
  // An empty optional means the value was within its range, and nothing is added.
  if (caja) fallos.push_back({caja->texto, caja->titulo, kExclamacion, false});
}

void AnadeCaja(Fallos& fallos, const std::string& texto, const std::string& titulo) {
  fallos.push_back({texto, titulo, kExclamacion, false});
}

// A fault the loader passes without a box of its own: its reader's warning named it already, or
// the editor forced open on the file shows it with `avisoEditor`.
void AnadeSilencioso(Fallos& fallos, const std::string& avisoEditor = "", const std::string& titulo = "") {
  // A silent entry may carry a text. MuestraPrimerFallo shows it when no entry with a box exists.
  fallos.push_back({avisoEditor, titulo, kExclamacion, true});
}

// The warning of the limits editor for a list whose value it cannot show.
std::string AvisoListaLimites(const std::string& sujeto) {
  return sujeto + text::kCrLf + "is not available." + text::kCrLf + "Please select one of the list.";
}

std::optional<CajaRango> Real(const Numero& n, const std::string& mn, const std::string& mx, const std::string& nombre,
                              const std::string& simbolo, const std::string& unidades, const std::string& titulo) {
  return RangoRealFallido(n.texto, {.minimo = mn, .maximo = mx, .nombre = nombre, .simbolo = simbolo,
                                    .unidades = unidades, .titulo = titulo});
}

std::optional<CajaRango> Entero(const Numero& n, const std::string& mn, const std::string& mx,
                                const std::string& nombre, const std::string& simbolo, const std::string& unidades,
                                const std::string& titulo) {
  return RangoEnteroFallido(n.texto, {.minimo = mn, .maximo = mx, .nombre = nombre, .simbolo = simbolo,
                                      .unidades = unidades, .titulo = titulo});
}

}  // namespace

// ---- The declarations.

const std::vector<Clave<ValoresEquipos>>& ClavesEquipos() {
  using Leidos = std::vector<Valor>;
  // Built once, on the first call, and shared by every later read.
  static const std::vector<Clave<ValoresEquipos>> claves = {
      {"ANALIZADOR", {ListaNombres("ANALIZADOR")},
       [](ValoresEquipos& e, const Leidos& v) {
         // Stays empty unless some entry is exactly "2"; every such entry sets the same text.
         std::string porque;
         for (const Valor& item : v[0].elementos) {
           bool modelo = false;
           for (std::size_t m = 0; m < kModelosAnalizador.size(); ++m)
             if (item.texto == kModelosAnalizador[m].nombre) e.modelos[m] = modelo = true;
           if (modelo || item.texto.empty()) continue;
           e.otro = true;
           e.nombreOtro = item.texto;
           // "2" is how an unreadable answer is kept: such a name cannot be told from one.
           if (item.texto == "2") porque = "the analyzer \"2\" cannot be told from an answer that could not be read.";
         }
         return porque;
       }},
      {"POSICIONADOR", {ListaNombres("POSICIONADOR")},
       [](ValoresEquipos& e, const Leidos& v) {
         // A controller of no known kind is passed over without a word: the list may name one this
         // program does not drive.
         for (const Valor& item : v[0].elementos)
           for (std::size_t c = 0; c < 3; ++c)
             if (item.texto == kNombresControlador[c + 1]) e.controladores[c] = true;
         // Returns an empty text, so this key never adds a reason.
         return std::string();
       }},
      {"SIST_MEDIDA", {}},
      {"RANG_COMPACT", Seis("RANG_COMPACT", Clase::Respuesta), PonSistema<0>},
      {"ESFERICO", Seis("ESFERICO", Clase::Respuesta), PonSistema<1>},
      {"CILINDRICO", Seis("CILINDRICO", Clase::Respuesta), PonSistema<2>},
      {"PLANO", Seis("PLANO", Clase::Respuesta), PonSistema<3>},
      {"EQ_RF", {}},
      {"MULTIP", {{.nombre = "the multiplier", .clase = Clase::Respuesta}},
       [](ValoresEquipos& e, const Leidos& v) {
         e.rf[0] = v[0].RespuestaTomada();
         return std::string();
       }},
      {"SUBARMON", {{.nombre = "the harmonic mixer", .clase = Clase::Respuesta}},
       [](ValoresEquipos& e, const Leidos& v) {
         e.rf[1] = v[0].RespuestaTomada();
         return std::string();
       }},
      {"EQUIPOS", {}},
      {"DIRECCIONES",
       {{.nombre = "the analyzer's address", .clase = Clase::Entero},
        {.nombre = "the source's address", .clase = Clase::Entero},
        {.nombre = "the test set's address", .clase = Clase::Entero},
        {.nombre = "the switch's address", .clase = Clase::Entero},
        {.nombre = "the positioner controller's address", .clase = Clase::Entero},
        {.nombre = "the local oscillator's address", .clase = Clase::Entero}},
       [](ValoresEquipos& e, const Leidos& v) {
         // Addresses in line order: analyzer, source, test set, switch, positioner controller,
         // local oscillator. JuzgaEquipos checks them later.
         for (std::size_t d = 0; d < 6; ++d) e.direcciones[d] = v[d].NumeroTomado();
         return std::string();
       }},
  };
  return claves;
}

const std::vector<Clave<CarpetasRaiz>>& ClavesDirector() {
  using Leidos = std::vector<Valor>;
  static const std::vector<Clave<CarpetasRaiz>> claves = {
      {"CALIBRACIONES", {{.nombre = "the calibrations folder", .clase = Clase::Texto, .resto = true}},
       [](CarpetasRaiz& d, const Leidos& v) {
         // Stored as read; JuzgaDirector checks the folder's form.
         d.calibraciones = v[0].texto;
         return std::string();
       }},
      {"CLIENTES", {{.nombre = "the clients folder", .clase = Clase::Texto, .resto = true}},
       [](CarpetasRaiz& d, const Leidos& v) {
         d.clientes = v[0].texto;
         return std::string();
       }},
  };
  return claves;
}

const std::vector<Clave<ValoresLimites>>& ClavesLimites() {
  using Leidos = std::vector<Valor>;
  static const std::vector<Clave<ValoresLimites>> claves = {
      {"POSIC", {}},
      {"PROGRAMADOR", Seis("PROGRAMADOR", Clase::Entero), PonSeisLimites<&ValoresLimites::programador>},
      {"VEL_MAX", Seis("VEL_MAX", Clase::Decimal), PonSeisLimites<&ValoresLimites::velMax>},
      {"TOLERANCIA", Seis("TOLERANCIA", Clase::Decimal), PonSeisLimites<&ValoresLimites::tolerancia>},
      {"PTOREPOSO", Seis("PTOREPOSO", Clase::Decimal), PonSeisLimites<&ValoresLimites::ptoReposo>},
      {"LIM_IDA", Seis("LIM_IDA", Clase::Decimal), PonSeisLimites<&ValoresLimites::limIda>},
      {"LIM_RET", Seis("LIM_RET", Clase::Decimal), PonSeisLimites<&ValoresLimites::limRet>},
      {"LIMITAR", Seis("LIMITAR", Clase::Respuesta),
       [](ValoresLimites& l, const Leidos& v) {
         for (std::size_t k = 0; k < 6; ++k) l.limitar[k] = v[k].RespuestaTomada();
         return std::string();
       }},
      {"ANALIZADOR", {{.nombre = "the analyzer", .clase = Clase::Codigo, .codigos = Palabras(kNombresAnalizador)}},
       [](ValoresLimites& l, const Leidos& v) {
         l.analizador = Tomado<Analizador>(v[0]);
         return std::string();
       }},
      {"POSICIONADOR", {{.nombre = "the positioner controller", .clase = Clase::Codigo, .codigos = Palabras(kNombresControlador)}},
       [](ValoresLimites& l, const Leidos& v) {
         l.posicionador = Tomado<Controlador>(v[0]);
         return std::string();
       }},
      {"SEÑALES", {}},
      {"LIMFREC", Seis("LIMFREC", Clase::Decimal), PonSeisLimites<&ValoresLimites::frec>},
      {"LIMPOT", Seis("LIMPOT", Clase::Decimal), PonSeisLimites<&ValoresLimites::pot>},
      {"MARGENFREC", {{.nombre = "the lowest frequency", .clase = Clase::Decimal}, {.nombre = "the highest frequency", .clase = Clase::Decimal}},
       [](ValoresLimites& l, const Leidos& v) {
         l.frecMin = v[0].NumeroTomado();
         l.frecMax = v[1].NumeroTomado();
         return std::string();
       }},
      {"TEST-SET",
       {{.nombre = "the reference port", .clase = Clase::Codigo, .codigos = {"a1", "a2"}},
        {.nombre = "the main receiver's port", .clase = Clase::Codigo, .codigos = {"b1", "b2"}},
        {.nombre = "the secondary receiver's port", .clase = Clase::Codigo, .codigos = {"b1", "b2"}}},
       [](ValoresLimites& l, const Leidos& v) {
         for (std::size_t k = 0; k < 3; ++k)
           l.testSet[k] = v[k].leido ? Miembro<Puerto>(v[k].texto, kNombresPuerto) : Puerto::Ninguno;
         return std::string();
       }},
      {"ARMONICO",
       {{.nombre = "the harmonic mode", .clase = Clase::Codigo, .codigos = Palabras(kCodigosArmonico)},
        {.nombre = "the multiplication factor", .clase = Clase::Entero},
        {.nombre = "the subharmonic", .clase = Clase::Entero}},
       [](ValoresLimites& l, const Leidos& v) {
         l.armonico = Tomado<Armonico>(v[0]);
         l.factorMultip = v[1].NumeroTomado();
         l.subArmonico = v[2].NumeroTomado();
         return std::string();
       }},
  };
  return claves;
}

const std::vector<Clave<ValoresControladores>>& ClavesControladores() {
  static const std::vector<Clave<ValoresControladores>> claves = {
      {"EJES", {}},
      {"EJE_ACT", SeisEjes("EJE_ACT", Clase::Respuesta), PonRespuestaEjes<&EjeControlador::activo>},
      {"LIMITAR", SeisEjes("LIMITAR", Clase::Respuesta), PonRespuestaEjes<&EjeControlador::limitado>},
      {"LIM_SUP", SeisEjes("LIM_SUP", Clase::Decimal), PonNumeroEjes<&EjeControlador::limiteSup>},
      {"LIM_INF", SeisEjes("LIM_INF", Clase::Decimal), PonNumeroEjes<&EjeControlador::limiteInf>},
      {"CAMB_OFFSET", SeisEjes("CAMB_OFFSET", Clase::Respuesta), PonRespuestaEjes<&EjeControlador::cambiaOffset>},
      {"OFFSET", SeisEjes("OFFSET", Clase::Decimal), PonNumeroEjes<&EjeControlador::offset>},
      {"FACT_CONV", SeisEjes("FACT_CONV", Clase::Codigo, Palabras(kNombresFactorConv)),
       PonCodigoEjes<FactorConv, &EjeControlador::factor>},
      {"VEL_MAX", SeisEjes("VEL_MAX", Clase::Decimal), PonNumeroEjes<&EjeControlador::velMax>},
      {"VENT_POS", SeisEjes("VENT_POS", Clase::Decimal), PonNumeroEjes<&EjeControlador::ventPos>},
      {"VENT_REG", SeisEjes("VENT_REG", Clase::Decimal), PonNumeroEjes<&EjeControlador::ventReg>},
      {"TIPO_EJE", SeisEjes("TIPO_EJE", Clase::Codigo, Palabras(kNombresTipoEje)),
       PonCodigoEjes<TipoEje, &EjeControlador::tipo>},
      {"RANGO_SUP", SeisEjes("RANGO_SUP", Clase::Decimal), PonNumeroEjes<&EjeControlador::rangoSup>},
      {"RANGO_INF", SeisEjes("RANGO_INF", Clase::Decimal), PonNumeroEjes<&EjeControlador::rangoInf>},
      {"INV_LIM", SeisEjes("INV_LIM", Clase::Codigo, Palabras(kNombresInversion)),
       PonCodigoEjes<InversionLimites, &EjeControlador::inversion>},
      {"DIST_ACEL", SeisEjes("DIST_ACEL", Clase::Decimal), PonNumeroEjes<&EjeControlador::distAcel>},
      {"DIST_DECEL", SeisEjes("DIST_DECEL", Clase::Decimal), PonNumeroEjes<&EjeControlador::distDecel>},
  };
  return claves;
}

// ---- The readers.

Lectura<ValoresEquipos> LeeEquipos(const std::string& ruta) {
  Lectura<ValoresEquipos> l;
  // The equipment and path readers give their warning a final blank (true), and the limits and
  // controller readers do not.
  l.tomado = LeeDeclarado(ruta, ClavesEquipos(), l, "No existe fichero o está dañado", "ERROR EQUIPOS",
                          "an equipment file", "AVISO EQUIPOS", true);
  return l;
}

Lectura<CarpetasRaiz> LeeDirector(const std::string& ruta) {
  Lectura<CarpetasRaiz> l;
  l.tomado = LeeDeclarado(ruta, ClavesDirector(), l, "No existe fichero o está dañado", "ERROR DIRECTOR",
                          "a path file", "AVISO DIRECTOR", true);
  return l;
}

Lectura<ValoresLimites> LeeLimites(const std::string& ruta) {
  Lectura<ValoresLimites> l;
  l.tomado = LeeDeclarado(ruta, ClavesLimites(), l, "No existe el fichero o está dañado", "ERROR LIMITES",
                          "a limits file", "AVISO LIMITES", false);
  return l;
}

Lectura<ValoresControladores> LeeControladores(const std::string& ruta) {
  Lectura<ValoresControladores> l;
  l.tomado = LeeDeclarado(ruta, ClavesControladores(), l, "No existe el fichero o está dañado",
                          "ERROR CONTROLADORES", "a controller file", "AVISO CONTROLADORES", false);
  return l;
}

// ---- The checks.

EquipoParaLimites EquipoDe(const ValoresEquipos& e) {
  EquipoParaLimites q;
  for (std::size_t a = 0; a < 6; ++a)
    for (std::size_t s = 0; s < 4; ++s) q.ejeEnUso[a] = static_cast<std::int16_t>(q.ejeEnUso[a] + EstadoCasilla(e.ejes[6 * s + a]));
  // rf[0] is the multiplier's state and rf[1] the harmonic mixer's, as MULTIP and SUBARMON store
  // them.
  for (std::size_t i = 0; i < 2; ++i) q.rf[i] = static_cast<std::int16_t>(EstadoCasilla(e.rf[i]));
  return q;
}

std::array<std::int16_t, 24> EstadosEjes(const ValoresEquipos& e) {
  std::array<std::int16_t, 24> estados{};
  // The same order as ejes: system s, axis a at 6*s+a.
  for (std::size_t i = 0; i < 24; ++i) estados[i] = static_cast<std::int16_t>(EstadoCasilla(e.ejes[i]));
  return estados;
}

Fallos JuzgaEquipos(const ValoresEquipos& e) {
  Fallos fallos;
  // An unreadable answer (and an analyzer named "2") has had the reader's warning.
  bool ilegible = e.otro && e.nombreOtro == "2";
  for (Respuesta r : e.ejes) ilegible = ilegible || r == Respuesta::Ilegible;
  for (Respuesta r : e.rf) ilegible = ilegible || r == Respuesta::Ilegible;
  if (ilegible) AnadeSilencioso(fallos);
  // The addresses are the bus's (0 to 30); the local oscillator's may be 31, the mark of none that
  // the editor writes when there is no harmonic mixer.
  for (std::size_t d = 0; d < 6; ++d)
    Anade(fallos, Entero(e.direcciones[d], "0", d == 5 ? "31" : "30", "DIRECCIONES", "D(" + std::to_string(d) + ")",
                         "", ""));
  return fallos;
}

Fallos JuzgaDirector(const CarpetasRaiz& d) {
  Fallos fallos;
  // Only the first bad folder gets a box: break stops after it, even when both are bad.
  for (const std::string* carpeta : {&d.calibraciones, &d.clientes}) {
    const std::string fallo = FalloCarpetaRaiz(*carpeta);
    if (fallo.empty()) continue;
    fallos.push_back({"El formato de algún Directorio no es válido" + text::kCrLf + "Revise todos los Directorios" + text::kCrLf +
                          text::QuoteForBox(*carpeta) + text::kCrLf + fallo,
                      "DIRECTOR INVÁLIDO", kExclamacion, false});
    break;
  }
  return fallos;
}

namespace {

struct Ranura {
  std::string minimo, maximo, unidadPosicion, unidadVelocidad;
};
Ranura RanuraDe(std::size_t s) {
  // The first four slots are rotary (-360 to 360, degrees and rpm), and the last two linear (0 to
  // 10000, cm and cm/s).
  if (s < 4) return {"-360", "360", " (°)", " (rpm)"};
  return {"0", "10000", " (cm)", " (cm/s)"};
}

bool ArmonicoOfrecido(Armonico a, const EquipoParaLimites& equipo) {
  // The fundamental is always offered. The multiplier mode needs the multiplier's state equal to
  // 1, and the mixing mode needs the harmonic mixer's state equal to 1.
  return a == Armonico::Fundamental || (a == Armonico::Multiplicador && equipo.rf[0] == 1) ||
         (a == Armonico::Mezcla && equipo.rf[1] == 1);
}

// Both numbers present and `enOrden(valor, anterior)` false. An absent number has failed its own
// range check, and is not compared.
bool OrdenRoto(const Numero& valor, const Numero& anterior, bool (*enOrden)(double, double)) {
  // The order test is skipped unless both values are present, so a missing value is reported once,
  // by its range check.
  return valor.Presente() && anterior.Presente() && !enOrden(valor.valor, anterior.valor);
}

}  // namespace

Fallos JuzgaLimites(const ValoresLimites& l, const EquipoParaLimites& equipo, bool desdeFichero) {
  Fallos fallos;
  const std::string titulo = "FUERA DE RANGO: LIMITES";
  for (std::size_t s = 0; s < 6; ++s) {
    const Ranura r = RanuraDe(s);
    const std::string eje = kNombresEje[s];
    const std::string ss = std::to_string(s);
    // Only a present 0 means unprogrammed, so an absent programmer value counts as programmed and,
    // on an unused axis, draws the change box.
    const bool programado = !(l.programador[s].Presente() && l.programador[s].valor == 0);
    // The box announces that Prog(s) becomes 0 when its axis is in no system; the value is not
    // changed here.
    if (programado && equipo.ejeEnUso[s] == 0) {
      AnadeCaja(fallos,
                "Se ha cambiado la configuración de " + text::kCrLf + "PROGRAMADORES en LIMITES" + text::kCrLf +
                    "debido a que no coincide con su" + text::kCrLf + "configuración de EQUIPAMIENTO" + text::kCrLf + "Prog(" + ss +
                    ") = " + text::QuoteForBox(l.programador[s].texto) + " ------> " + "Prog(" + ss + ") = " + "0",
                titulo);
    } else if (equipo.ejeEnUso[s] != 0) {
      // An axis in use gets every range check of its slot, with the bounds of its kind from
      // RanuraDe.
      Anade(fallos, Entero(l.programador[s], "1", "6", "PROGRAMADORES", "Prog(" + ss + ")", "", "LIMITES"));
      Anade(fallos, Real(l.velMax[s], "0", "100", "VELOCIDADES MÁXIMAS", "Vmax", r.unidadVelocidad, "LIMITES " + eje));
      Anade(fallos, Real(l.tolerancia[s], "0.01", "0.99", "TOLERANCIAS", "T", r.unidadPosicion, "LIMITES " + eje));
      Anade(fallos, Real(l.ptoReposo[s], r.minimo, r.maximo, "PTO. de REPOSO", "Pto. Rep.", r.unidadPosicion, eje));
      Anade(fallos, Real(l.limIda[s], r.minimo, r.maximo, "LIM. de IDA", "Lim. Ida.", r.unidadPosicion, "LIMITES " + eje));
      Anade(fallos,
            Real(l.limRet[s], r.minimo, r.maximo, "LIM. de RET.", "Lim. Ret.", r.unidadPosicion, "LIMITES " + eje));
      // An unreadable LIMITAR answer has had the reader's warning.
      for (Respuesta limitar : l.limitar)
        if (limitar == Respuesta::Ilegible) AnadeSilencioso(fallos);
    }
    // Frequency and power bands are checked for all six slots, whether or not the axis is in use.
    Anade(fallos, Real(l.frec[s], "0.1", "300", "FRECUENCIAS", "f", " (GHz)", "LIMITES"));
    // Strictly ascending: 1.0 then 1.0 fails, 1.0 then 2.0 passes.
    if (s > 0 && OrdenRoto(l.frec[s], l.frec[s - 1], [](double v, double a) { return v > a; }))
      AnadeCaja(fallos, "Los LÍMITES de FRECUENCIA deben tener" + text::kCrLf + "valores ascendentes", titulo);
    Anade(fallos, Real(l.pot[s], "-50", "50", "POTENCIAS", "P", " (dBm)", "LIMITES"));
    // Two neighbouring bands may share a limit, as the limits editor lets them: what the rule
    // refuses is a band that allows more than the one below it.
    if (s > 0 && OrdenRoto(l.pot[s], l.pot[s - 1], [](double v, double a) { return v <= a; }))
      AnadeCaja(fallos, "Los LÍMITES de POTENCIA deben tener" + text::kCrLf + "valores descendentes", titulo);
  }
  if (l.analizador == Analizador::Ninguno)
    AnadeSilencioso(fallos, AvisoListaLimites("The selected analyzer"), "WARNING LIMITS");
  if (l.posicionador == Controlador::Ninguno)
    AnadeSilencioso(fallos, AvisoListaLimites("The selected controller"), "WARNING LIMITS");
  Anade(fallos, Real(l.frecMin, "0.1", "300", "FRECUENCIAS", "f", " (GHz)", "LIMITES"));
  Anade(fallos, Real(l.frecMax, "0.1", "300", "FRECUENCIAS", "f", " (GHz)", "LIMITES"));
  // In order when fmax >= fmin, so equal values pass: 5 and 5 is accepted, 5 then 3 is not.
  if (OrdenRoto(l.frecMax, l.frecMin, [](double v, double a) { return !(v < a); }))
    AnadeCaja(fallos, "La FREC. MÁX. debe ser mayor o igual que la FREC. MÍN." + text::kCrLf + "fmin <= fmax", titulo);
  // The power limits and the margin within what the named analyzer takes.
  if (const std::optional<FalloModelo> modelo = LimitesFueraDeModelo(l.analizador, l.pot, l.frecMin, l.frecMax))
    AnadeCaja(fallos, modelo->caja.texto, modelo->caja.titulo);
  // One silent entry for each port that was not chosen, up to three.
  for (Puerto p : l.testSet)
    if (p == Puerto::Ninguno) AnadeSilencioso(fallos, AvisoListaLimites("The selected TEST-SET"), "WARNING LIMITS");
  // The rule CorrigeLimites also applies: a mode the equipment cannot give fails without a box.
  if (!ArmonicoOfrecido(l.armonico, equipo))
    AnadeSilencioso(fallos, AvisoListaLimites(desdeFichero ? "The selected armoic" : "The selected armonic"),
                    "WARNING LIMITS");
  // Factor and subharmonic are checked whether or not their harmonic mode is in use.
  Anade(fallos, Entero(l.factorMultip, "1", "1000", "FACTOR de MULTIPLICACIÓN", "Fm", "", "LIMITES"));
  Anade(fallos, Entero(l.subArmonico, "1", "10", "SUBARMÓNICO", "Ns", "", "LIMITES"));
  return fallos;
}

void CorrigeLimites(ValoresLimites& l, const EquipoParaLimites& equipo) {
  // Uses the same rule as JuzgaLimites. After it, a mode the equipment does not offer reads
  // Ninguno.
  if (!ArmonicoOfrecido(l.armonico, equipo)) l.armonico = Armonico::Ninguno;
}

Fallos JuzgaControladores(const ValoresControladores& c) {
  Fallos fallos;
  for (std::size_t i = 0; i < 6; ++i) {
    const EjeControlador& e = c[i];
    const std::string n = std::to_string(i + 1);
    // A disabled axis, or one whose answer could not be read, is not checked at all.
    if (e.activo != Respuesta::Si) continue;
    // An axis of unknown type has no bounds to check against; its type alone fails the load.
    const bool rotativo = e.tipo == TipoEje::Rotativo, conTipo = e.tipo != TipoEje::Ninguno;
    const std::string minimo = rotativo ? "-360" : "0", maximo = rotativo ? "360" : "10000";
    const std::string unidad = rotativo ? " (°)" : " (cm)";
    // A check that depends on the axis type is skipped when the type is unknown; the type's own
    // silent entry fails the load instead.
    auto comprueba = [&](bool dependeTipo, const Numero& valor, const std::string& mn, const std::string& mx,
                         const std::string& nombre, const std::string& simbolo, const std::string& unidades,
                         const std::string& titulo) {
      if (dependeTipo && !conTipo) return;
      Anade(fallos, Real(valor, mn, mx, nombre, simbolo, unidades, titulo));
    };
    // The travel limits are checked only when limiting is on, and the offset only when its change
    // is on.
    if (e.limitado == Respuesta::Si) {
      comprueba(true, e.limiteSup, minimo, maximo, "LIM SUP.", "Lim sup(" + n + ")", unidad, "LIMITES");
      comprueba(true, e.limiteInf, minimo, maximo, "LIM INF.", "Lim inf(" + n + ")", unidad, "LIMITES");
    }
    if (e.cambiaOffset == Respuesta::Si)
      comprueba(true, e.offset, minimo, maximo, "OFFSET", "Offset(" + n + ")", unidad, "LIMITES");
    // Speed and acceleration distances have fixed bounds, so they are checked even without a type.
    comprueba(false, e.velMax, "0", "10000", "VELOCIDADES MÁXIMAS", "Vmax", " (rpm)", "LIMITES ");
    comprueba(true, e.ventPos, minimo, maximo, "VENTANA POS.", "ventana pos.", unidad, "LIMITES ");
    comprueba(true, e.ventReg, minimo, maximo, "VENTANA REG.", "ventana Reg.", unidad, "LIMITES");
    comprueba(true, e.rangoSup, minimo, maximo, "RANGO SUP.", "rango sup(" + n + ")", unidad, "LIMITES");
    comprueba(true, e.rangoInf, minimo, maximo, "RANGO INF.", "rango inf(" + n + ")", unidad, "LIMITES");
    comprueba(false, e.distAcel, "0", "5", "DIST. ACEL", "dist. acel(" + n + ")", "seg", "LIMITES");
    comprueba(false, e.distDecel, "0", "5", "DIST. DECEL", "dist. decel(" + n + ")", "seg", "LIMITES");
    // A factor, type or inversion that is none of its words fails without a box; the forced
    // editor shows the list empty.
    if (e.factor == FactorConv::Ninguno) AnadeSilencioso(fallos);
    if (e.tipo == TipoEje::Ninguno) AnadeSilencioso(fallos);
    if (e.inversion == InversionLimites::Ninguna) AnadeSilencioso(fallos);
  }
  return fallos;
}

bool MuestraFallos(const Fallos& fallos) {
  // Shows every entry that is not silent, in the order added. It answers true only for an empty
  // list, so silent entries still fail the load.
  for (const FalloCarga& f : fallos)
    if (!f.silencioso) forms::MsgBox(f.texto, f.estilo, f.titulo);
  return fallos.empty();
}

bool MuestraPrimerFallo(const Fallos& fallos) {
  // Prefers the first entry with a box, then the first silent one with a text. A list of textless
  // silent entries shows nothing and still fails.
  if (fallos.empty()) return true;
  const FalloCarga* caja = nullptr;
  for (const FalloCarga& f : fallos)
    if (!f.silencioso) {
      caja = &f;
      break;
    }
  if (caja == nullptr)
    for (const FalloCarga& f : fallos)
      if (!f.texto.empty()) {
        caja = &f;
        break;
      }
  if (caja != nullptr) forms::MsgBox(caja->texto, caja->estilo, caja->titulo);
  return false;
}

// ---- Fields.

std::string FalloNombreAnalizador(const std::string& nombre) {
  // LeeElemento splits unquoted items at commas and ends a quoted one at the next quote, so
  // neither character could be read back.
  if (nombre.find_first_of(",\"") != std::string::npos) return "A name cannot hold a comma or a quote.";
  for (unsigned char c : nombre)
    if (c < 32 || c == 127) return "A name cannot hold a control character.";
  // LeeElemento skips leading blanks and trims trailing ones, so such a name would not read back
  // as written.
  if (!nombre.empty() && (nombre.front() == ' ' || nombre.front() == '\t' || nombre.back() == ' '))
    return "A name cannot begin or end with a blank.";
  // A model's name would be read back as that model, not as another analyzer.
  for (const FilaAnalizador& m : kModelosAnalizador)
    if (nombre == m.nombre) return nombre + " is a model of the list, not another analyzer.";
  // The ANALIZADOR setter and JuzgaEquipos take this name as an unreadable answer.
  if (nombre == "2") return "\"2\" is how the file marks an answer it cannot read.";
  return "";
}

std::string FalloCarpetaRaiz(const std::string& carpeta) {
  // Needs any character, then ':' then '\' at the start: "C:\Datos" passes, while "C:" or
  // "C:/Datos" fails.
  if (!(carpeta.size() >= 3 && carpeta[1] == ':' && carpeta[2] == '\\'))
    return "A folder starts with its drive and a backslash (C:\\).";
  // The roots become the start of every measurement path and of the run's fixed-width fields.
  return corvane::paths::PathFault(carpeta, 100);
}

// Valid exactly when FalloCarpetaRaiz finds nothing wrong.
bool FormatoCarpetaValido(const std::string& carpeta) { return FalloCarpetaRaiz(carpeta).empty(); }

}  // namespace corvane::config
