#include "acqdef/ReglasVesk.h"

#include <algorithm>
#include <cmath>

#include "acqdef/RevisionCorrida.h"
#include "acqdef/RevisionRango.h"
#include "config/Configuracion.h"
#include "config/ModelosAnalizador.h"
#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"

namespace corvane::acqdef {

EntornoDefinicion EntornoDefinicion::De(const config::ValoresLimites& limites, const config::ValoresEquipos& equipos,
                                        const config::ValoresControladores& controladores) {
  EntornoDefinicion e;
  e.limites = LimitesDefinicion::De(limites);
  for (std::size_t k = 0; k < e.ejes.size(); ++k) e.ejes[k] = equipos.ejes[k] == config::Respuesta::Si ? 1 : 0;
  e.modelo = limites.analizador;
  e.posicionador = limites.posicionador;
  e.movimientos = EntornoPosicionador::De(limites, controladores);
  // A model of the range that works with calibration sets of its own (the 8510, the 8530).
  for (std::size_t m = 0; m < config::kModelosAnalizador.size(); ++m)
    e.conCalSet = e.conCalSet || (equipos.modelos[m] && config::kModelosAnalizador[m].conCalSet);
  return e;
}

namespace {

const FilaDefinicion& FilaRegla(const DefinicionAdquisicion& d, bool barrido) { return barrido ? d.barrido : d.salto; }
std::string Clave(const DefinicionAdquisicion& d) { return std::string(ClaveDe(d.tipo)); }

// The slot of a row's axis as the box rules take it: an axis list left empty counts as AZIM (its
// own rule refuses it first).
int RanuraFila(const FilaDefinicion& f) { return std::max(0, Ranura(f.eje)); }

// A step row that stands still: one step, whatever its increment.
bool Quieta(const DefinicionAdquisicion& d, bool barrido) {
  const FilaDefinicion& f = FilaRegla(d, barrido);
  return !barrido && f.Fin().valor == f.Inicio().valor;
}

// The box of a row's start or end that the definition does not give (its reader passed over what
// the file held): in the row's language, with its range box's title.
AvisoDefinicion SinValorFila(bool barrido, const ReglaCaja& r, const std::string& titulo) {
  // The boxes' names end with their abbreviation's point ("ANG. I.").
  const std::string nombre = r.nombre.ends_with('.') ? r.nombre : r.nombre + ".";
  if (barrido) return {"The definition gives no value of " + nombre, "OUT OF RANGE: " + titulo, forms::vbExclamation};
  return {"La definición no da ningún valor de " + nombre, "FUERA DE RANGO: " + titulo, forms::vbExclamation};
}

// The box of a step too coarse for the modes its radius and its highest frequency need (the most
// modes it allows, g / increment, below the least they need), none when it allows them or the type
// counts no modes: titled by the step's increment, its four lines with Nmin and g / Nmin.
std::optional<AvisoDefinicion> PasoSinModos(const DefinicionAdquisicion& d) {
  if (!ConModos(d.tipo)) return std::nullopt;
  double maxima = 0;
  for (const config::FrecuenciaMHz& f : d.frecuencias) maxima = std::max(maxima, f.Ghz());
  const std::int16_t minimo = ModosMinimo(d.radio.valor, maxima);
  const std::optional<std::int16_t> maximo = ModosMaximo(Clave(d), d.salto.Incremento().valor);
  if (!maximo || !(*maximo < minimo && minimo > 0)) return std::nullopt;
  const int giro = GiroModos(d.tipo);
  const std::string cociente = text::Left(text::FormatNumber(static_cast<double>(giro) / minimo, text::NumberForm::Window), 4);
  return AvisoDefinicion{"The selected step doesn't allow to" + text::kCrLf + "measure the minimum number of modes necesary to" +
                             text::kCrLf + "do a correct measurement --> Nmin = " + std::to_string(minimo) + text::kCrLf +
                             "The maximum values is " + std::to_string(giro) + "/Nmin = " + cociente + " (°)",
                         std::string("OUT OF RANGE: ") + (EjeLineal(d.salto.eje) ? "INCRTO. (cm)" : "INCRTO. (°)"),
                         forms::vbExclamation};
}

// The rules of box n of a row and of the row's order, in the order the leave checks of boxes 1 to 5
// give them: a box's range, and after box 1 the order of start and end (each leave checks it, and it
// holds or fails alike after every box); the divisor of the turn before a rotary sweep's increment.
// The start and the end within the axis's range, the speeds within the controller's, and the
// increment of a step row standing still within the axis's range are rules of the range; that the
// start and the end are given, their order, the divisor, the increment of a row that moves (up to
// its span) and that of a row standing still (within the turn, or the travel, of any axis of its
// kind) are the row's own.
void ReglasFila(std::vector<ReglaDefinicion>& r, bool barrido) {
  using C = CampoDefinicion;
  const C campo = barrido ? C::Barrido : C::Salto;
  const std::string fila = barrido ? "sweep" : "step";
  const char* que[] = {"start", "end", "increment", "positioning speed", "sweep speed"};
  // Box n's rule against the axis's range in the limits.
  auto enRango = [barrido](int n) {
    return [barrido, n](const DefinicionAdquisicion& d, const EntornoDefinicion& e) -> std::optional<AvisoDefinicion> {
      // A SALTO line has no sweep speed: only a calibration's theta row sweeps.
      if (!barrido && n == 5 && d.tipo != ClaseMedida::CPCal) return std::nullopt;
      if (n == 3 && !Quieta(d, barrido)) return std::nullopt;
      const FilaDefinicion& f = FilaRegla(d, barrido);
      const int k = RanuraFila(f);
      const RangoFila eje = RangoEje(k, barrido, d.barrido.Incremento().valor, e.limites);
      const ReglaCaja regla = ReglaFila(barrido, n, k >= 4, eje, f.Inicio().valor, f.Fin().valor);
      const text::Numero& v = f.Caja(n);
      if (DentroDeRegla(regla, v.Presente() ? std::optional<double>(v.valor) : std::nullopt)) return std::nullopt;
      return FueraDeRangoFila(barrido, regla, TituloFila(d.tipo, barrido));
    };
  };
  for (int n = 1; n <= 5; ++n) {
    if (n == 3 && barrido)
      r.push_back({fila + ": a rotary increment divides the turn", {campo, 3}, [](const DefinicionAdquisicion& d) -> std::optional<AvisoDefinicion> {
                     const FilaDefinicion& f = d.barrido;
                     if (EjeLineal(f.eje) || !DivisorDeVuelta(f.Incremento().valor)) return std::nullopt;
                     return DivisorFila(TituloFila(d.tipo, true));
                   }});
    if (n == 3) {
      // A row that moves takes an increment up to its span: its box's bounds are the row's own.
      r.push_back({fila + ": increment within its span", {campo, 3},
                   [barrido](const DefinicionAdquisicion& d) -> std::optional<AvisoDefinicion> {
                     if (Quieta(d, barrido)) return std::nullopt;
                     const FilaDefinicion& f = FilaRegla(d, barrido);
                     const ReglaCaja regla = ReglaFila(barrido, 3, RanuraFila(f) >= 4, RangoFila{}, f.Inicio().valor, f.Fin().valor);
                     const text::Numero& v = f.Incremento();
                     if (DentroDeRegla(regla, v.Presente() ? std::optional<double>(v.valor) : std::nullopt)) return std::nullopt;
                     return FueraDeRangoFila(barrido, regla, TituloFila(d.tipo, barrido));
                   }});
      // A step row standing still is one step: its increment is bounded by the axis's range.
      if (!barrido) {
        r.push_back({fila + ": increment of a row standing still within the axis range", {campo, 3}, enRango(3)});
        // Whatever range measured it, it is an increment (the modes a spherical or cylindrical
        // measurement allows are counted by it): within what any axis of its kind has room for.
        r.push_back({fila + ": increment of a row standing still within the turn or the travel", {campo, 3},
                     [](const DefinicionAdquisicion& d) -> std::optional<AvisoDefinicion> {
                       if (!Quieta(d, false)) return std::nullopt;
                       const FilaDefinicion& f = d.salto;
                       const int k = RanuraFila(f);
                       const ReglaCaja regla = ReglaFila(false, 3, k >= 4, RangoEje(k, false, 0, LimitesDefinicion{}),
                                                         f.Inicio().valor, f.Fin().valor);
                       const text::Numero& v = f.Incremento();
                       if (DentroDeRegla(regla, v.Presente() ? std::optional<double>(v.valor) : std::nullopt)) return std::nullopt;
                       return FueraDeRangoFila(false, regla, TituloFila(d.tipo, false));
                     }});
      }
      continue;
    }
    r.push_back({fila + ": " + que[n - 1] + " within its range", {campo, n}, enRango(n)});
    if (n == 1 || n == 2)
      r.push_back({fila + ": " + que[n - 1] + " given", {campo, n},
                   [barrido, n](const DefinicionAdquisicion& d) -> std::optional<AvisoDefinicion> {
                     const FilaDefinicion& f = FilaRegla(d, barrido);
                     if (f.Caja(n).Presente()) return std::nullopt;
                     const ReglaCaja regla = ReglaFila(barrido, n, RanuraFila(f) >= 4, RangoFila{}, f.Inicio().valor, f.Fin().valor);
                     return SinValorFila(barrido, regla, TituloFila(d.tipo, barrido));
                   }});
    if (n == 1)
      r.push_back({fila + ": start and end in order", {campo, 1}, [barrido](const DefinicionAdquisicion& d) {
                     const FilaDefinicion& f = FilaRegla(d, barrido);
                     return FallaOrden(d.tipo, barrido, f.Inicio().valor, f.Fin().valor, TituloFila(d.tipo, barrido));
                   }});
  }
}

// The list. A rule whose function takes the definition alone is a rule of the definition (processing
// judges by it too); one whose function takes the environment is a rule of the range (AmbitoRegla).
std::vector<ReglaDefinicion> Reglas() {
  using C = CampoDefinicion;
  using D = DefinicionAdquisicion;
  using Caja = std::optional<AvisoDefinicion>;
  std::vector<ReglaDefinicion> r;
  // The prefix names the measurement files.
  r.push_back({"a data-file prefix of one or two letters or digits", {C::FichDatos}, [](const D& d) -> Caja {
                 if (PrefijoDatosValido(d.Prefijo())) return std::nullopt;
                 return SinPrefijo();
               }});
  r.push_back({"a probe type", {C::TipoSonda}, [](const D& d) -> Caja {
                 if (d.sonda == ClaseSonda::Ninguna) return SinTipoSonda();
                 return std::nullopt;
               }});
  // A range with an 8510 or an 8530 names one of their cal sets, or none, in every definition.
  r.push_back({"a cal set or none on a range with an 8510 or an 8530", {C::CalSet},
               [](const DefinicionAdquisicion& d, const EntornoDefinicion& e) -> std::optional<AvisoDefinicion> {
                 if (!e.conCalSet || d.calSetLeido) return std::nullopt;
                 return SinCalSet();
               }});
  // The window offers C/X in a far-field line sweep only.
  r.push_back({"a polarisation of the type", {C::Polarizacion}, [](const D& d) -> Caja {
                 if (d.polarizacion == ClasePolarizacion::Ninguna ||
                     (d.polarizacion == ClasePolarizacion::CX && d.tipo != ClaseMedida::CLB))
                   return NoDisponible("The selected polarization");
                 return std::nullopt;
               }});
  r.push_back({"at least one frequency", {C::Frecuencias}, [](const D& d) -> Caja {
                 if (d.frecuencias.empty()) return SinFrecuencias();
                 return std::nullopt;
               }});
  r.push_back({"every frequency within the limits' margin", {C::Frecuencias}, [](const DefinicionAdquisicion& d, const EntornoDefinicion& e) -> std::optional<AvisoDefinicion> {
                 const RangoCampo rango = RangoFrecuencia(e.limites);
                 for (const config::FrecuenciaMHz& f : d.frecuencias)
                   if (std::optional<AvisoDefinicion> caja = FueraDeRangoCampo(rango, f.Texto())) return caja;
                 return std::nullopt;
               }});
  // The power limit of the strictest band of the listed frequencies.
  r.push_back({"a power within the limit of the frequencies' band", {C::Potencia}, [](const DefinicionAdquisicion& d, const EntornoDefinicion& e) {
                 std::vector<double> ghz;
                 for (const config::FrecuenciaMHz& f : d.frecuencias) ghz.push_back(f.Ghz());
                 return FueraDeRangoCampo(RangoPotencia(ghz, e.limites), d.potencia.texto);
               }});
  r.push_back({"a frequency mode", {C::Modo}, [](const D& d) -> Caja {
                 if (d.modo == ClaseModo::Ninguno) return NoDisponible("The selected mode");
                 return std::nullopt;
               }});
  r.push_back({"an IF bandwidth within its range", {C::Promedios}, [](const DefinicionAdquisicion& d, const EntornoDefinicion&) {
                 return FueraDeRangoCampo(RangoPromedios(), d.promedios.texto);
               }});
  for (const bool barrido : {false, true})
    r.push_back({std::string(barrido ? "a sweep" : "a step") + " axis the equipment offers for the type",
                 {barrido ? C::EjeBarrido : C::EjeSalto}, [barrido](const DefinicionAdquisicion& d, const EntornoDefinicion& e) -> std::optional<AvisoDefinicion> {
                   if (EjeOfrecido(Clave(d), Ranura(FilaRegla(d, barrido).eje), e.ejes)) return std::nullopt;
                   return EjeNoDisponible(Clave(d), barrido ? 1 : 0);
                 }});
  // An axis the type measures with on a range whose systems use every axis: the type's own axes (a
  // planar measurement moves EJEX and EJEY), given (not passed over by the reader).
  for (const bool barrido : {false, true})
    r.push_back({std::string(barrido ? "a sweep" : "a step") + " axis of the type", {barrido ? C::EjeBarrido : C::EjeSalto},
                 [barrido](const D& d) -> Caja {
                   EjesEquipo todos;
                   todos.fill(1);
                   if (EjeOfrecido(Clave(d), Ranura(FilaRegla(d, barrido).eje), todos)) return std::nullopt;
                   return EjeNoDisponible(Clave(d), barrido ? 1 : 0);
                 }});
  r.push_back({"two different axes", {C::EjeSalto}, [](const D& d) -> Caja {
                 if (d.salto.eje == d.barrido.eje) return EjesIguales();
                 return std::nullopt;
               }});
  r.push_back({"a line sweep on an axis with a sample store", {C::EjeBarrido},
               [](const D& d) { return BarridoSinMuestras(d); }});
  ReglasFila(r, false);
  ReglasFila(r, true);
  // How the sweeps are driven: measuring's.
  r.push_back({"a sweep type", {C::TipoBarrido}, [](const DefinicionAdquisicion& d, const EntornoDefinicion&) -> std::optional<AvisoDefinicion> {
                 if (d.barrido.tipo != ClaseBarrido::Ninguno) return std::nullopt;
                 return NoDisponible(d.tipo == ClaseMedida::CPCal ? "The selected phi sweep" : "The selected sweep type");
               }});
  r.push_back({"a theta sweep type", {C::BarridoTheta}, [](const DefinicionAdquisicion& d, const EntornoDefinicion&) -> std::optional<AvisoDefinicion> {
                 if (d.tipo != ClaseMedida::CPCal || d.salto.tipo != ClaseBarrido::Ninguno) return std::nullopt;
                 return NoDisponible("The selected theta sweep");
               }});
  // The near-field types measure at a distance, around a radius.
  r.push_back({"a distance within its range", {C::Distancia}, [](const D& d) -> Caja {
                 if (d.tipo == ClaseMedida::CLB) return std::nullopt;
                 return FueraDeRangoCampo(RangoDistancia(), d.distancia.texto);
               }});
  r.push_back({"a radius within its range", {C::Radio}, [](const D& d) -> Caja {
                 if (d.tipo == ClaseMedida::CLB) return std::nullopt;
                 return FueraDeRangoCampo(RangoRadio(), d.radio.texto);
               }});
  // The least modes the highest frequency and the radius need, against the most the step allows.
  // Measuring with a step too coarse for them would take hours of chamber time into data no
  // transformation can use: acquisition refuses the definition, its box on the step's increment.
  // Data already measured with such a step stay processable: processing, which judges by the
  // definition's rules alone, gets the same box as a warning and goes on (the rule after it, which
  // acquisition never reaches with such a step).
  r.push_back({"a step that measures the modes the frequencies need", {C::Salto, 3},
               [](const DefinicionAdquisicion& d, const EntornoDefinicion&) { return PasoSinModos(d); }});
  r.push_back({"a step that allows the modes the frequencies need", {C::NumModos}, [](const D& d) { return PasoSinModos(d); },
               true});
  r.push_back({"a number of modes the step allows", {C::NumModos}, [](const D& d) -> Caja {
                 if (!ConModos(d.tipo)) return std::nullopt;
                 const std::optional<std::int16_t> maximo = ModosMaximo(Clave(d), d.salto.Incremento().valor);
                 return FueraDeRangoCampo(RangoModos(maximo.value_or(0)), d.numModos.texto);
               }});
  r.push_back({"a processing software", {C::Software}, [](const D& d) -> Caja {
                 if (d.tipo != ClaseMedida::CPCal || d.software != ClaseSoftware::Ninguno) return std::nullopt;
                 return NoDisponible("The selected processing SW");
               }});

  // What the range takes: the analyzer of the limits, increments that divide their spans, counts a
  // file and the analyzer hold, and the counts of a triggered sweep the analyzer measures whole.
  r.push_back({"frequencies the analyzer measures", {C::ListaFrecuencias},
               [](const DefinicionAdquisicion& d, const EntornoDefinicion& e) { return FrecuenciaFueraDelAnalizador(d, e.modelo); }});
  r.push_back({"a power the analyzer sets", {C::Potencia},
               [](const DefinicionAdquisicion& d, const EntornoDefinicion& e) { return PotenciaFueraDelAnalizador(d, e.modelo); }});
  for (const bool barrido : {false, true}) {
    const std::string fila = barrido ? "sweep" : "step";
    const C campo = barrido ? C::Barrido : C::Salto;
    // The conical cut is the phi row of a calibration, its sweep row.
    if (barrido)
      r.push_back({fila + ": a conical cut within one turn", {campo, 3},
                   [](const D& d) { return CorteConicoDeUnaVuelta(d, true); }});
    r.push_back({fila + ": an increment that divides the span", {campo, 3},
                 [barrido](const D& d) { return IncrementoQueNoDivide(d, barrido); }});
    r.push_back({fila + ": the points a file and the analyzer hold", {campo, 3},
                 [barrido](const DefinicionAdquisicion& d, const EntornoDefinicion& e) { return PuntosFueraDelFichero(d, barrido, e.modelo); }});
    // What a file holds, whatever analyzer measured it (the analyzer's own count is never above it).
    r.push_back({fila + ": the points a file holds", {campo, 3},
                 [barrido](const D& d) { return PuntosFueraDelFichero(d, barrido, config::Analizador::Ninguno); }});
    r.push_back({fila + ": a triggered sweep of a count the analyzer measures", {campo, 3},
                 [barrido](const DefinicionAdquisicion& d, const EntornoDefinicion& e) { return PuntosFueraDelDisparo(d, barrido, e.modelo); }});
  }

  // What the run keeps: the start and end texts its headers write, the samples it holds in memory,
  // and in a multifrequency run the samples of every point handed over by the analyzer.
  for (const bool barrido : {false, true})
    for (const int caja : {1, 2})
      r.push_back({std::string(barrido ? "sweep" : "step") + ": " + (caja == 1 ? "a start" : "an end") +
                       " that fits a header's value field",
                   {barrido ? C::Barrido : C::Salto, caja},
                   [barrido, caja](const D& d) { return ValorFueraDeCabecera(d, barrido, caja); }});
  r.push_back({"the samples an acquisition holds in memory", {C::Barrido, 3},
               [](const DefinicionAdquisicion& d, const EntornoDefinicion&) { return MuestrasFueraDeMemoria(d); }});
  r.push_back({"a multifrequency run the positioner lets the analyzer hand over", {C::Modo},
               [](const DefinicionAdquisicion& d, const EntornoDefinicion& e) {
                 return MultifrecuenciaSinLectura(d, e.modelo, e.posicionador);
               }});
  r.push_back({"a multifrequency run of a list the 8510 holds (its points and its segments)", {C::ListaFrecuencias},
               [](const DefinicionAdquisicion& d, const EntornoDefinicion& e) { return MultifrecuenciaFueraDeLista(d, e.modelo); }});

  // What the positioner takes of the moves the run makes.
  r.push_back({"no C/X while the polarisation axis is the step axis", {C::Polarizacion},
               [](const DefinicionAdquisicion& d, const EntornoDefinicion&) { return CopolarConPolarizadorEnPasos(d); }});
  r.push_back({"every axis the run moves has a controller axis", {C::Polarizacion}, EjeSinControlador});
  r.push_back({"every move at a speed above 0", {C::Salto, 4}, MovimientoSinVelocidad});
  r.push_back({"every position of a limited axis within its limits", {C::Salto, 2}, PosicionFueraDeLimites});
  r.push_back({"every way of a limited axis within its limits", {C::Salto, 2}, CaminoFueraDeLimites});
  r.push_back({"every controller argument within its field", {C::Barrido, 3}, ArgumentoFueraDelControlador});
  // The pace of the sweeps: the analyzer measures each point before the axis reaches the next.
  r.push_back({"the analyzer measures each point of a sweep before its axis reaches the next", {C::Barrido, 5},
               [](const DefinicionAdquisicion& d, const EntornoDefinicion& e, const PlanRun& plan) {
                 return RitmoFueraDelAnalizador(d, e.modelo, plan, e.movimientos);
               }});
  return r;
}

}  // namespace

AmbitoRegla ReglaDefinicion::Ambito() const {
  return std::holds_alternative<RevisaDefinicion>(revisa) ? AmbitoRegla::Definicion : AmbitoRegla::Rango;
}

std::optional<AvisoDefinicion> ReglaDefinicion::Revisa(const DefinicionAdquisicion& d, const ContextoRango& c) const {
  if (const RevisaDefinicion* propia = std::get_if<RevisaDefinicion>(&revisa)) return (*propia)(d);
  if (const RevisaPlan* movimientos = std::get_if<RevisaPlan>(&revisa)) return (*movimientos)(c.plan, c.entorno.movimientos);
  if (const RevisaRitmo* ritmo = std::get_if<RevisaRitmo>(&revisa)) return (*ritmo)(d, c.entorno, c.plan);
  return std::get<RevisaRango>(revisa)(d, c.entorno);
}

const std::vector<ReglaDefinicion>& ReglasDefinicion() {
  static const std::vector<ReglaDefinicion> reglas = Reglas();
  return reglas;
}

namespace {

// The first failure among the rules `juzga` takes, as PrimeraFalla gives it.
std::optional<FallaDefinicion> PrimeraFallaDe(const std::function<std::optional<AvisoDefinicion>(const ReglaDefinicion&)>& juzga,
                                              const std::function<void(const AvisoDefinicion&)>& avisos) {
  for (const ReglaDefinicion& regla : ReglasDefinicion()) {
    std::optional<AvisoDefinicion> aviso = juzga(regla);
    if (!aviso) continue;
    if (!regla.aviso) return FallaDefinicion{&regla, std::move(*aviso)};
    if (avisos) avisos(*aviso);
  }
  return std::nullopt;
}

}  // namespace

JuicioDefinicion JuzgaReglas(const DefinicionAdquisicion& d, const EntornoDefinicion& e,
                             const std::function<void(const AvisoDefinicion&)>& avisos) {
  JuicioDefinicion juicio;
  // The plan, once: when the first rule of the moves is reached, the rules before it have held
  // the definition's counts to what a file holds; a definition that holds every rule gets it
  // whatever the rules are. The rules before it are handed the plan not yet worked out, and do not
  // look at it.
  bool trazado = false;
  auto plan = [&]() -> const PlanRun& {
    if (!trazado) juicio.plan = PlanDe(d, e.movimientos);
    trazado = true;
    return juicio.plan;
  };
  juicio.falla = PrimeraFallaDe(
      [&](const ReglaDefinicion& regla) {
        return regla.Revisa(d, ContextoRango{e, regla.JuzgaPlan() ? plan() : juicio.plan});
      },
      avisos);
  if (!juicio.falla) plan();
  return juicio;
}

std::optional<FallaDefinicion> PrimeraFalla(const DefinicionAdquisicion& d, const EntornoDefinicion& e,
                                            const std::function<void(const AvisoDefinicion&)>& avisos) {
  return JuzgaReglas(d, e, avisos).falla;
}

std::optional<FallaDefinicion> PrimeraFallaDefinicion(const DefinicionAdquisicion& d,
                                                      const std::function<void(const AvisoDefinicion&)>& avisos) {
  return PrimeraFallaDe(
      [&](const ReglaDefinicion& regla) -> std::optional<AvisoDefinicion> {
        const auto* propia = std::get_if<ReglaDefinicion::RevisaDefinicion>(&regla.revisa);
        if (propia == nullptr) return std::nullopt;
        return (*propia)(d);
      },
      avisos);
}

}  // namespace corvane::acqdef
