#include "acqdef/RevisionRango.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "base/Funciones.h"
#include "config/ModelosAnalizador.h"
#include "config/ModelosPosicionador.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"

namespace corvane::acqdef {

namespace {

// A value kept to the hundredth, in whole hundredths.
double EnCentesimasDe(double v) { return std::nearbyint(v * 100); }

AvisoDefinicion AvisoRango(const std::string& texto, const std::string& titulo) {
  return {texto, titulo, forms::vbExclamation};
}

// A value as the boxes name it: its text as it stands written.
std::string TextoValor(const text::Numero& n) { return n.Presente() ? n.texto : TextoCentesimas(n.valor); }

const FilaDefinicion& FilaDe(const DefinicionAdquisicion& d, bool barrido) { return barrido ? d.barrido : d.salto; }

std::string TituloRango(const DefinicionAdquisicion& d, bool barrido) { return "OUT OF RANGE: " + TituloFila(d.tipo, barrido); }

}  // namespace

std::string NombraFila(const DefinicionAdquisicion& d, bool barrido, bool conIncremento) {
  const FilaDefinicion& f = barrido ? d.barrido : d.salto;
  std::string t = ClaveFila(d.tipo, barrido) + " " + std::string(NombreEje(f.eje)) + " from " + TextoValor(f.Inicio()) +
                  " to " + TextoValor(f.Fin());
  if (conIncremento) t += " by " + TextoValor(f.Incremento());
  return t;
}

double RecorridoCentesimas(double inicio, double fin) { return EnCentesimasDe(fin) - EnCentesimasDe(inicio); }

std::optional<double> PuntosFila(double inicio, double fin, double incremento) {
  const double paso = EnCentesimasDe(incremento), recorrido = RecorridoCentesimas(inicio, fin);
  if (paso <= 0 || recorrido < 0) return std::nullopt;
  return recorrido / paso + 1;
}

std::string TituloFila(ClaseMedida tipo, bool barrido) {
  if (tipo == ClaseMedida::CPCal) return barrido ? "Barr.Phi" : "Barr.Theta";
  return barrido ? "Sweep" : "Step";
}

std::string ClaveFila(ClaseMedida tipo, bool barrido) {
  if (tipo == ClaseMedida::CPCal) return barrido ? "BARR_PHI" : "BARR_THETA";
  return barrido ? "BARRIDO" : "SALTO";
}

std::optional<AvisoDefinicion> FrecuenciaFueraDelAnalizador(const DefinicionAdquisicion& d, config::Analizador modelo) {
  const std::optional<config::RangoAnalizador> r = config::RangoDe(modelo);
  if (!r) return std::nullopt;
  for (const config::FrecuenciaMHz& f : d.frecuencias)
    if (f.Ghz() < r->frecuenciaMinima || f.Ghz() > r->frecuenciaMaxima) {
      const config::CajaModelo caja = config::FrecuenciaFueraDeModelo(modelo, "the frequency " + f.Texto() + " GHz");
      return AvisoRango(caja.texto, caja.titulo);
    }
  return std::nullopt;
}

std::optional<AvisoDefinicion> PotenciaFueraDelAnalizador(const DefinicionAdquisicion& d, config::Analizador modelo) {
  const std::optional<config::RangoAnalizador> r = config::RangoDe(modelo);
  if (!r || !d.potencia.Presente()) return std::nullopt;
  if (d.potencia.valor >= r->potenciaMinima && d.potencia.valor <= r->potenciaMaxima) return std::nullopt;
  const config::CajaModelo caja = config::PotenciaFueraDeModelo(modelo, "the power " + d.potencia.texto + " dBm");
  return AvisoRango(caja.texto, caja.titulo);
}

std::optional<AvisoDefinicion> CorteConicoDeUnaVuelta(const DefinicionAdquisicion& d, bool barrido) {
  // The conical cut is the phi row of a calibration: a turn or more would be counted as what is
  // left over of the turn (a whole turn as none), while the axis turns it whole.
  if (d.tipo != ClaseMedida::CPCal || !barrido) return std::nullopt;
  const FilaDefinicion& f = FilaDe(d, barrido);
  if (RecorridoCentesimas(f.Inicio().valor, f.Fin().valor) < 36000) return std::nullopt;
  return AvisoRango(NombraFila(d, barrido, false) + " spans a whole turn or more:" + text::kCrLf +
                        "a conical cut is measured within one turn. Please narrow the range.",
                    TituloRango(d, barrido));
}

std::optional<AvisoDefinicion> IncrementoQueNoDivide(const DefinicionAdquisicion& d, bool barrido) {
  const FilaDefinicion& f = FilaDe(d, barrido);
  const double recorrido = RecorridoCentesimas(f.Inicio().valor, f.Fin().valor);
  const double paso = EnCentesimasDe(f.Incremento().valor);
  // A row that stands still is one step whatever its increment; an increment of 0 and a row
  // backwards are refused by their own rules.
  if (recorrido <= 0 || paso <= 0 || std::fmod(recorrido, paso) == 0) return std::nullopt;
  const bool puntos = barrido || d.tipo == ClaseMedida::CPCal;  // the points of a sweep, else the steps
  return AvisoRango("The increment " + TextoValor(f.Incremento()) + (EjeLineal(f.eje) ? " (cm)" : " (°)") +
                        " does not divide the span of " + NombraFila(d, barrido, false) + ":" + text::kCrLf + "the last " +
                        (puntos ? "point" : "step") + " would pass the end. Please change the increment or the range.",
                    TituloRango(d, barrido));
}

std::optional<AvisoDefinicion> PuntosFueraDelFichero(const DefinicionAdquisicion& d, bool barrido,
                                                     config::Analizador modelo) {
  using text::kCrLf;
  const FilaDefinicion& f = FilaDe(d, barrido);
  const double recorrido = RecorridoCentesimas(f.Inicio().valor, f.Fin().valor);
  const double paso = EnCentesimasDe(f.Incremento().valor);
  if (recorrido <= 0 || paso <= 0) return std::nullopt;
  const double cuenta = recorrido / paso + 1;
  const bool puntos = barrido || d.tipo == ClaseMedida::CPCal;
  const std::string cuantos =
      "the " + text::FormatDecimal(cuenta) + (puntos ? " points of " : " steps of ") + NombraFila(d, barrido, true);
  if (!puntos) {
    if (cuenta <= static_cast<double>(config::kPuntosFicheroMaximos)) return std::nullopt;
    return AvisoRango("A measurement file holds 1 to " + std::to_string(config::kPuntosFicheroMaximos) + " steps:" + kCrLf +
                          cuantos + " are beyond it.",
                      TituloRango(d, barrido));
  }
  if (cuenta <= static_cast<double>(config::PuntosMaximos(modelo))) return std::nullopt;
  if (!config::RangoDe(modelo))
    return AvisoRango("A measurement file holds 1 to " + std::to_string(config::kPuntosFicheroMaximos) +
                          " points per sweep:" + kCrLf + cuantos + " are beyond it.",
                      TituloRango(d, barrido));
  const config::CajaModelo caja = config::PuntosFueraDeModelo(modelo, cuantos);
  return AvisoRango(caja.texto, caja.titulo);
}

std::optional<AvisoDefinicion> PuntosFueraDelDisparo(const DefinicionAdquisicion& d, bool barrido,
                                                     config::Analizador modelo) {
  const std::span<const long> cuentas = config::PuntosBarridoDisparado(modelo);
  const bool puntos = barrido || d.tipo == ClaseMedida::CPCal;
  if (cuentas.empty() || !puntos || (d.modo != ClaseModo::CW && d.modo != ClaseModo::LF)) return std::nullopt;
  const FilaDefinicion& f = FilaDe(d, barrido);
  // A row backwards or by an increment of 0 has no count: their own rules refuse them.
  const std::optional<double> cuenta = PuntosFila(f.Inicio().valor, f.Fin().valor, f.Incremento().valor);
  if (!cuenta || std::find(cuentas.begin(), cuentas.end(), *cuenta) != cuentas.end()) return std::nullopt;
  const config::CajaModelo caja = config::PuntosDisparoFueraDeModelo(
      modelo, NombraFila(d, barrido, true) + " has " + text::FormatDecimal(*cuenta) + " points");
  return AvisoRango(caja.texto, caja.titulo);
}

namespace {

std::string NombreRanura(int k) { return k >= 0 && k < 6 ? std::string(NombreEje(static_cast<ClaseEje>(k))) : "?"; }
std::string Unidades(const EntornoPosicionador& p, int k) { return p.Lineal(k) ? " (cm)" : " (°)"; }

// Where the limits file lets a limited slot's axis go: a rotary axis's travel from its return
// limit to its forward limit (the drive and the controller take any angle on it), a linear axis's
// range as the definition window takes it. None when its limits leave it a whole turn.
struct Limites {
  double inferior = 0, superior = 0;
  bool rotativo = false;
  // The place of a value on them: an angle on the travel, a length as it is.
  double Lugar(double v) const { return rotativo ? config::EnRecorrido(v, inferior) : v; }
  bool Dentro(double v) const {
    const double x = Lugar(v);
    return x >= inferior - 1e-6 && x <= superior + 1e-6;
  }
};
std::optional<Limites> LimitesDe(const EntornoPosicionador& p, int k) {
  if (k < 0 || k > 5) return std::nullopt;
  const EntornoPosicionador::Ranura& r = p.ranuras[static_cast<std::size_t>(k)];
  if (!r.limitado || r.ida.valor == r.ret.valor) return std::nullopt;
  if (p.Lineal(k)) return Limites{r.ida.valor > r.ret.valor ? r.ret.valor : r.ret.valor - 360, r.ida.valor, false};
  Limites l;
  l.rotativo = true;
  config::RecorridoRotativo(r.ida.valor, r.ret.valor, l.superior, l.inferior);
  return l;
}

AvisoDefinicion CajaLimites(const EntornoPosicionador& p, int k, const Limites& l, const std::string& que) {
  const std::string eje = NombreRanura(k);
  return AvisoRango(eje + " is limited to " + TextoCentesimas(l.inferior) + " to " + TextoCentesimas(l.superior) +
                        Unidades(p, k) + " by the limits file (LIM_RET and LIM_IDA):" + text::kCrLf + que + ".",
                    "OUT OF RANGE: " + eje);
}

bool ConControlador(const EntornoPosicionador& p, int k) {
  return k >= 0 && k < 6 && p.ranuras[static_cast<std::size_t>(k)].programador >= 1 &&
         p.ranuras[static_cast<std::size_t>(k)].programador <= 6;
}

// The box of a controller argument beyond what the controller takes: the command, the range of
// values its field holds, and the value with what it is.
AvisoDefinicion CajaControlador(const EntornoPosicionador& p, config::OrdenControlador orden, const std::string& unidades,
                                const std::string& que) {
  const std::string nombre = config::NombreControlador(p.tipo);
  const config::CampoControlador& campo = config::CampoDe(orden);
  const config::ValoresOrden v = config::ValoresDe(orden);
  return AvisoRango("The " + nombre + " controller takes " + campo.que + " of " + text::FormatDecimal(v.minimo) + " to " +
                        text::FormatDecimal(v.maximo) + unidades + " in its command \"" + campo.orden +
                        "\" (five characters):" + text::kCrLf + que + " is beyond it.",
                    "OUT OF RANGE: " + nombre);
}

}  // namespace

std::optional<AvisoDefinicion> CopolarConPolarizadorEnPasos(const DefinicionAdquisicion& d) {
  if (d.polarizacion != ClasePolarizacion::CX || d.salto.eje != ClaseEje::POL) return std::nullopt;
  return AvisoDefinicion{"The polarisation C/X turns POL against the step axis at every step (the co-polar and the" +
                             std::string(" cross-polar angle):") + text::kCrLf +
                             "it cannot be measured while POL is itself the step axis. Please step another axis, or "
                             "measure H, V or H/V.",
                         "WARNING VESK", forms::vbExclamation};
}

std::optional<AvisoDefinicion> EjeSinControlador(const PlanRun& plan, const EntornoPosicionador& p) {
  auto caja = [](int k, const std::string& que) {
    return AvisoDefinicion{"The run moves " + NombreRanura(k) + " to " + que +
                               ", but the limits give it no controller axis (PROGRAMADOR 0):" + text::kCrLf +
                               "the equipment uses it in no measurement system. Please measure without it.",
                           "VESK: AXIS", forms::vbExclamation};
  };
  for (const PosicionRun& m : plan.posiciones)
    if (!ConControlador(p, m.ranura)) return caja(m.ranura, m.que);
  for (const BarridoRun& b : plan.barridos)
    if (!ConControlador(p, b.ranura)) return caja(b.ranura, "sweep " + b.que);
  return std::nullopt;
}

namespace {

// A speed the run moves an axis at, and what for: the words that follow "<axis> would" in a box
// ("be taken to step 1 of ..."). `mueveEje`: a move (MueveEje), whose speed a drive gets to the
// hundredth of a percent, its VEL_MAX to the ten-thousandth of an rpm; else a drive's register run
// (its run-up and its sweep), which gets them as they stand.
struct VelocidadRun {
  int ranura = 0;
  double velocidad = 0;
  bool mueveEje = true;
  std::string que;
};

// Every speed of the plan: each position's, then each sweep's (on the drives its pre-position's and
// its run-up's too).
std::vector<VelocidadRun> VelocidadesDe(const PlanRun& plan, const EntornoPosicionador& p) {
  std::vector<VelocidadRun> v;
  for (const PosicionRun& m : plan.posiciones) v.push_back({m.ranura, m.velocidad, true, "be taken to " + m.que});
  for (const BarridoRun& b : plan.barridos) {
    if (config::PosicionadorDeDrives(p.tipo)) {
      v.push_back({b.ranura, b.velocidadPrevia, true, "be taken to the pre-position of " + b.que});
      v.push_back({b.ranura, b.velocidadArranque, false, "run up to " + b.que});
    }
    v.push_back({b.ranura, b.velocidad, false, "sweep " + b.que});
  }
  return v;
}

// The speed a drive gets (in drive values, 1/10000 of its unit a second) for a speed in percent of
// its VEL_MAX (rpm), as the run writes it to code 4702.
double VelocidadDrive(const VelocidadRun& v, double velMax) {
  double porcentaje = v.velocidad;
  if (v.mueveEje) {
    porcentaje = std::nearbyint(porcentaje * 100) / 100;
    velMax = std::nearbyint(velMax * 10000) / 10000;
  }
  return std::nearbyint(porcentaje / 100 * velMax * 6 * 10000);
}

}  // namespace

std::optional<AvisoDefinicion> MovimientoSinVelocidad(const PlanRun& plan, const EntornoPosicionador& p) {
  for (const VelocidadRun& v : VelocidadesDe(plan, p)) {
    const std::string eje = NombreRanura(v.ranura);
    if (v.velocidad <= 0)
      return AvisoRango(eje + " would " + v.que + " at a speed of " + text::FormatDecimal(v.velocidad) +
                            " (%): it would never get there." + text::kCrLf +
                            "Please give it a speed above 0 (VEL_MAX of the limits).",
                        "OUT OF RANGE: " + eje);
    // A drive runs at whole drive values a second: one that gets 0 stands still.
    if (!config::PosicionadorDeDrives(p.tipo) || !ConControlador(p, v.ranura)) continue;
    const int n = p.ranuras[static_cast<std::size_t>(v.ranura)].programador;
    const std::optional<double> velMax = p.velMaxEje[static_cast<std::size_t>(n - 1)];
    if (!velMax || VelocidadDrive(v, *velMax) >= 1) continue;
    return AvisoRango(eje + " would " + v.que + " at a speed of " + text::FormatDecimal(v.velocidad) + " (%) of the " +
                          text::FormatDecimal(*velMax) + " rpm of its drive (axis " + std::to_string(n) +
                          ", VEL_MAX of the controller file): the drive would get a speed of 0 and never get there." +
                          text::kCrLf + "Please give it a higher speed, or the drive a higher VEL_MAX.",
                      "OUT OF RANGE: " + eje);
  }
  return std::nullopt;
}

std::optional<AvisoDefinicion> PosicionFueraDeLimites(const PlanRun& plan, const EntornoPosicionador& p) {
  for (const PosicionRun& m : plan.posiciones) {
    const std::optional<Limites> l = LimitesDe(p, m.ranura);
    if (!l || l->Dentro(m.destino)) continue;
    return CajaLimites(p, m.ranura, *l,
                       "the run takes it to " + m.que + ", " + TextoCentesimas(m.destino) + Unidades(p, m.ranura) +
                           ", beyond them");
  }
  for (const BarridoRun& b : plan.barridos) {
    const std::optional<Limites> l = LimitesDe(p, b.ranura);
    if (!l) continue;
    // The sweep runs from its start on as far as the definition says: on a rotary axis's travel its
    // end lies that far from where its start does.
    const double fin = l->Lugar(b.inicio) + (b.fin - b.inicio);
    if (l->Dentro(b.inicio) && fin <= l->superior + 1e-6) continue;
    return CajaLimites(p, b.ranura, *l, b.que + " leaves them on its way from its start to its end");
  }
  return std::nullopt;
}

namespace {

// The way a limited rotary axis of an ORBIT takes from `desde` (none: from anywhere within its
// travel) to `hasta`, both as the controller takes them: why it leaves the travel, for a box, or
// nothing when some mode keeps it within (from every place of the travel, when it may stand
// anywhere on it).
std::optional<std::string> CaminoFuera(const config::RecorridoGiro& r, std::optional<double> desde, double hasta,
                                       bool retorno) {
  const std::string modos = "neither \"Daf<\" (the angle counted from 0 to 360, never passing 0) nor \"Dar<\" (counted "
                            "from -180 to 180, never passing 180) keeps it within them on its way";
  if (desde) {
    if (config::SentidoLimitadoORBIT(*desde, hasta, retorno, r)) return std::nullopt;
    return modos;
  }
  const std::optional<double> lugar = config::LugarSinCaminoORBIT(hasta, retorno, r);
  if (!lugar) return std::nullopt;
  return "from some places within them (" + TextoCentesimas(r.Inferior() + r.Lugar(*lugar)) + ", for one) " + modos;
}

}  // namespace

std::optional<AvisoDefinicion> CaminoFueraDeLimites(const PlanRun& plan, const EntornoPosicionador& p) {
  if (!p.Gpib() || !config::MueveLimitadoPorRegla(p.tipo)) return std::nullopt;
  const std::string kind = config::NombreControlador(p.tipo);
  for (int s = 0; s < 6; ++s) {
    if (!p.Limitado(s) || p.Lineal(s)) continue;
    const EntornoPosicionador::Ranura& ranura = p.ranuras[static_cast<std::size_t>(s)];
    const config::RecorridoGiro r = config::RecorridoControlador(ranura.ida.valor, ranura.ret.valor);
    const std::string eje = NombreRanura(s);
    // The box of a way that leaves the travel: the travel as the controller holds it, the move and why.
    auto caja = [&](const std::string& desde, const std::string& que, double hasta, const std::string& porque) {
      const double inferior = r.Inferior();
      return AvisoRango(eje + " is limited to " + TextoCentesimas(inferior) + " to " + TextoCentesimas(inferior + r.largo) +
                            " (°) by the limits file (LIM_RET and LIM_IDA):" + text::kCrLf + "the " + kind +
                            " would take it from " + desde + " to " + que + ", " + TextoCentesimas(hasta) + " (°): " +
                            porque + ".",
                        "OUT OF RANGE: " + eje);
    };
    const std::string inicio = "where it stands as the run starts (anywhere within them)";
    std::optional<double> lugar, origen;
    auto mueve = [&](double hasta, bool retorno, bool medida, const std::string& que) -> std::optional<AvisoDefinicion> {
      if (const std::optional<std::string> f = CaminoFuera(r, lugar, hasta, retorno))
        return caja(lugar ? TextoCentesimas(*lugar) : inicio, que, hasta, *f);
      // A resumed run goes on from its place in the plan once the homing has taken its axes home.
      if (medida && origen && (!lugar || std::fabs(*origen - *lugar) > 1e-6))
        if (const std::optional<std::string> f = CaminoFuera(r, origen, hasta, retorno))
          return caja(TextoCentesimas(*origen) + ", where the homing leaves it for a resumed run", que, hasta, *f);
      lugar = hasta;
      return std::nullopt;
    };
    for (const PasoRun& paso : plan.pasos) {
      if (paso.ranura != s) continue;
      const bool medida = paso.fase == PasoRun::Fase::Medida;
      if (paso.Movimiento()) {
        const double hasta = p.EnPosicionador(s, static_cast<float>(paso.destino));
        if (auto f = mueve(hasta, paso.clase == PasoRun::Clase::Retorno, medida, paso.que)) return f;
        if (paso.fase == PasoRun::Fase::Antes) origen = lugar;
        continue;
      }
      if (paso.clase != PasoRun::Clase::Barrido) continue;
      // A controller brings the axis to the sweep's start and sweeps it forwards to its end.
      const double inicioBarrido = p.EnPosicionador(s, static_cast<float>(paso.fila.Inicio().valor));
      if (paso.alInicio)
        if (auto f = mueve(inicioBarrido, false, medida, "the start of " + paso.que)) return f;
      lugar = p.EnPosicionador(s, static_cast<float>(paso.fila.Fin().valor));
    }
  }
  return std::nullopt;
}

std::optional<AvisoDefinicion> ArgumentoFueraDelControlador(const PlanRun& plan, const EntornoPosicionador& p) {
  if (!p.Gpib()) return std::nullopt;
  using config::OrdenControlador;
  auto fuera = [](OrdenControlador orden, double valor) { return !config::ArgumentoOrden(orden, valor); };
  // A rotary axis's angle goes to the controller from 0 up.
  auto angulo = [&p](int k, double v) { return v < 0 && !p.Lineal(k) ? v + 360 : v; };
  for (const ArgumentoPreparacion& a : plan.preparacion) {
    using Cual = ArgumentoPreparacion::Cual;
    const OrdenControlador orden = a.cual == Cual::Tolerancia ? OrdenControlador::Tolerancia
                                   : a.cual == Cual::LimiteIda ? OrdenControlador::LimiteIda
                                                               : OrdenControlador::LimiteRetorno;
    if (!fuera(orden, a.valor)) continue;
    const char* clave = a.cual == Cual::Tolerancia ? "TOLERANCIA" : a.cual == Cual::LimiteIda ? "LIM_IDA" : "LIM_RET";
    return CajaControlador(p, orden, Unidades(p, a.ranura),
                           "the " + std::string(clave) + " of " + NombreRanura(a.ranura) + " in the limits, " +
                               TextoCentesimas(a.valor) + Unidades(p, a.ranura) + ", set up with the axes,");
  }
  for (const PosicionRun& m : plan.posiciones) {
    // The target as the controller gets it, a single-precision value.
    const double destino = text::SingleValue(static_cast<float>(angulo(m.ranura, m.destino)));
    if (fuera(OrdenControlador::Posicion, destino))
      return CajaControlador(p, OrdenControlador::Posicion, Unidades(p, m.ranura),
                             NombreRanura(m.ranura) + " at " + m.que + ", " + TextoCentesimas(destino) + Unidades(p, m.ranura) + ",");
    if (fuera(OrdenControlador::Velocidad, m.velocidad))
      return CajaControlador(p, OrdenControlador::Velocidad, " (%)",
                             "the speed " + TextoCentesimas(m.velocidad) + " (%) of " + NombreRanura(m.ranura) + " to " + m.que);
  }
  for (const BarridoRun& b : plan.barridos) {
    const std::string u = Unidades(p, b.ranura);
    for (auto [orden, valor, que] : {std::tuple{OrdenControlador::InicioBarrido, angulo(b.ranura, b.inicio), "the start"},
                                     std::tuple{OrdenControlador::FinBarrido, angulo(b.ranura, b.fin), "the end"},
                                     std::tuple{OrdenControlador::Incremento, b.incremento, "the increment"},
                                     std::tuple{OrdenControlador::Velocidad, b.velocidad, "the sweep speed"}}) {
      if (!fuera(orden, valor)) continue;
      const std::string unidades = orden == OrdenControlador::Velocidad ? " (%)" : u;
      return CajaControlador(p, orden, unidades, std::string(que) + " " + TextoCentesimas(valor) + unidades + " of " + b.que);
    }
  }
  return std::nullopt;
}

}  // namespace corvane::acqdef

namespace corvane::acqdef {

namespace {

// The time from one point to the next the run's multifrequency check counts on (AZIM, ROLL, ELEV at
// three revolutions a minute, EJEX at 17 cm and EJEY at 6.3 cm a minute, at 100 %); 0 for another
// axis. In single precision, as the check makes it.
float IntervaloPreparacion(ClaseEje eje, double incremento, double velBarrido) {
  const float i = static_cast<float>(incremento);
  const float v = static_cast<float>(velBarrido);
  if (eje == ClaseEje::AZIM || eje == ClaseEje::ROLL || eje == ClaseEje::ELEV) return i / (3.0f * v / 100.0f * 360.0f / 60.0f);
  if (eje == ClaseEje::EJEX) return i / (17.0f * v / 100.0f / 60.0f);
  if (eje == ClaseEje::EJEY) return i / (6.3f * v / 100.0f / 60.0f);
  return 0;
}

}  // namespace

bool BarridoMultifrecuenciaAdmitido(ClaseEje eje, double incremento, double velBarrido, double tiempoAnalizador) {
  const float t = IntervaloPreparacion(eje, incremento, velBarrido);
  const float d = 0.05f * t;
  return !(d + static_cast<float>(tiempoAnalizador) >= t);
}

namespace {

// What a sweep of the plan asks of the analyzer at each point, and how its axis runs.
struct RitmoBarrido {
  const BarridoRun& barrido;
  const EntornoPosicionador& p;
  config::Analizador modelo;
  long valores = 1;          // the values of a point (its frequencies)
  bool pedido = false;       // the run asks the analyzer for each point a controller reports
  bool preparacion = false;  // the model's set-up answers its sweep time, which the run checks
  int drive = 0;             // the drive axis of a register run (1..6), 0 on a controller

  double Necesita() const { return config::SegundosPorPunto(modelo, valores, pedido); }
  // The time of the sweep of a point's values, as the model's set-up answers it.
  double Frecuencias() const { return config::SegundosPorPunto(modelo, valores, false); }
  ClaseEje Eje() const { return static_cast<ClaseEje>(barrido.ranura); }

  // The seconds the axis takes from one point to the next at `porcentaje` by `incremento`, as its
  // positioner gets them; none when it would not move (a speed its field or its drive gets as 0).
  std::optional<double> Intervalo(double incremento, double porcentaje) const {
    if (drive > 0) {
      const std::optional<double> velMax = p.velMaxEje[static_cast<std::size_t>(drive - 1)];
      const double velocidad = std::nearbyint(porcentaje / 100 * velMax.value_or(0) * 6 * 10000);
      if (velocidad < 1) return std::nullopt;
      return std::nearbyint(incremento * 10000) / velocidad;
    }
    if (!config::ArgumentoOrden(config::OrdenControlador::Velocidad, porcentaje)) return std::nullopt;
    const double plena = p.Lineal(barrido.ranura) ? config::kVelocidadPlenaLineal : config::kVelocidadPlenaRotativa;
    const double velocidad = plena * config::ValorLeido(config::OrdenControlador::Velocidad, porcentaje) / 100;
    return config::ValorLeido(config::OrdenControlador::Incremento, incremento) / velocidad;
  }
  bool Fisico(double incremento, double porcentaje) const {
    const std::optional<double> t = Intervalo(incremento, porcentaje);
    return t && Necesita() <= *t * (1 + 1e-12);
  }
  bool Admite(double incremento, double porcentaje) const {
    return Fisico(incremento, porcentaje) &&
           (!preparacion || BarridoMultifrecuenciaAdmitido(Eje(), incremento, porcentaje, Frecuencias()));
  }
};

// A time in milliseconds to the thousandth, rounded up (what a point needs) or down (what it has).
std::string Milisegundos(double segundos, bool arriba) {
  const double milesimas = segundos * 1e6;
  const double r = arriba ? std::ceil(milesimas - 1e-6) : std::floor(milesimas + 1e-6);
  return ComaAPunto(text::Format(r / 1000, "0.000")) + " ms";
}

}  // namespace

std::optional<AvisoDefinicion> RitmoFueraDelAnalizador(const DefinicionAdquisicion& d, config::Analizador modelo,
                                                      const PlanRun& plan, const EntornoPosicionador& p) {
  if (!config::FilaDeModelo(modelo) || p.tipo == config::Controlador::Ninguno) return std::nullopt;
  using text::kCrLf;
  const bool multi = d.modo == ClaseModo::MF;
  const bool lista = multi && config::MultifrecuenciaEnLista(modelo);
  const long frecuencias = static_cast<long>(d.frecuencias.size());
  // A CW or LF sweep on a model that measures some counts of triggered points only (the 8510's).
  const std::span<const long> cuentas = multi ? std::span<const long>() : config::PuntosBarridoDisparado(modelo);
  for (const BarridoRun& b : plan.barridos) {
    if (b.ranura < 0 || b.ranura > 5) continue;
    const int n = p.ranuras[static_cast<std::size_t>(b.ranura)].programador;
    if (n < 1 || n > 6) continue;
    RitmoBarrido r{b, p, modelo};
    r.valores = !multi ? 1 : lista ? config::ValoresLista8510(frecuencias) : frecuencias;
    r.pedido = multi && p.Gpib();
    r.preparacion = multi && config::TiempoBarridoEnPreparacion(modelo);
    if (!p.Gpib()) {
      // A drive the controller file does not enable has no speed to judge (the run's set-up stops).
      if (!p.velMaxEje[static_cast<std::size_t>(n - 1)]) continue;
      r.drive = n;
    }
    if (r.Admite(b.incremento, b.velocidad)) continue;

    // The fastest speed (to the hundredth of a percent) and the smallest increment the sweep takes,
    // an increment its row's own rules take too (it divides the span, and a rotary axis's the turn;
    // it gives a count of points the analyzer triggers): from where the analyzer's time puts them,
    // on by a hundredth until the rule holds.
    const std::optional<double> t = r.Intervalo(b.incremento, b.velocidad);
    const double necesita = r.Necesita();
    std::optional<double> velocidad, incremento;
    if (t) {
      long v = std::lround(std::floor(b.velocidad * *t / necesita * 100));
      while (v > 0 && !r.Admite(b.incremento, static_cast<double>(v) / 100)) --v;
      if (v > 0) velocidad = static_cast<double>(v) / 100;
      const long recorrido = std::lround(RecorridoCentesimas(b.inicio, b.fin));
      const bool giro = !p.Lineal(b.ranura);
      for (long i = std::max(1L, std::lround(std::ceil(b.incremento * necesita / *t * 100))); i <= recorrido; ++i) {
        if (recorrido % i != 0 || (giro && 36000 % i != 0)) continue;
        if (!cuentas.empty() && std::find(cuentas.begin(), cuentas.end(), recorrido / i + 1) == cuentas.end()) continue;
        if (!r.Admite(static_cast<double>(i) / 100, b.velocidad)) continue;
        incremento = static_cast<double>(i) / 100;
        break;
      }
    }
    const std::string nombre = config::NombreAnalizador(modelo);
    const std::string vel = TextoCentesimas(b.velocidad) + " (%)";
    std::string que = "The " + nombre + " analyzer needs " + Milisegundos(necesita, true) + " at each point of " + b.que +
                      ": " + Milisegundos(config::SegundosPorPunto(modelo, 1, false), true) +
                      (!multi  ? " for its frequency"
                       : lista ? " for each of the " + std::to_string(r.valores) + " values of its frequency list"
                               : " for each of its " + std::to_string(r.valores) + " frequencies");
    if (r.pedido)
      que += ", and " + Milisegundos(necesita - r.Frecuencias(), true) + " to be asked for each point as the " +
             config::NombreControlador(p.tipo) + " controller reports it";
    que += "." + kCrLf;
    if (!t) {
      que += "At " + vel + " its axis would not move.";
    } else if (r.Fisico(b.incremento, b.velocidad)) {
      // What fails is the check the run makes of the sweep once the analyzer is set up.
      que += "Its set-up then refuses a sweep whose points come less than " + Milisegundos(r.Frecuencias() / 0.95, true) +
             " apart at three revolutions a minute at 100 % (EJEX 17 cm, EJEY 6.3 cm a minute): at " + vel +
             " they come " + Milisegundos(IntervaloPreparacion(r.Eje(), b.incremento, b.velocidad), false) + " apart.";
    } else {
      std::string marcha;
      if (r.drive > 0)
        marcha = "the drive of axis " + std::to_string(n) + " runs at " +
                 text::FormatDecimal(*p.velMaxEje[static_cast<std::size_t>(n - 1)]) +
                 " rpm at 100 %, VEL_MAX of the controller file";
      else
        marcha = "an axis of the " + config::NombreControlador(p.tipo) + " is counted at " +
                 (p.Lineal(b.ranura) ? "6.3 cm a minute" : "a revolution a minute") + " at 100 %";
      que += "At " + vel + " its axis goes from one point to the next in " + Milisegundos(*t, false) + " (" + marcha + ").";
    }
    std::string pide;
    if (velocidad) pide = "sweep at " + TextoCentesimas(*velocidad) + " (%) at most";
    if (incremento)
      pide += (pide.empty() ? "sweep" : ", or") + std::string(" by ") + TextoCentesimas(*incremento) +
              (p.Lineal(b.ranura) ? " (cm)" : " (°)") + " at least";
    if (!pide.empty()) que += kCrLf + "Please " + pide + ".";
    return AvisoRango(que, "OUT OF RANGE: " + nombre);
  }
  return std::nullopt;
}

}  // namespace corvane::acqdef
