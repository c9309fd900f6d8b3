#include "acqdef/RevisionRango.h"

#include <cmath>
#include <string>

#include "config/ModelosAnalizador.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"

namespace corvane::acqdef {

namespace {

using text::kCrLf;

// A value kept to the hundredth, in whole hundredths.
double EnCentesimas(double v) { return std::nearbyint(v * 100); }

AvisoDefinicion AvisoRango(const std::string& texto, const std::string& titulo) {
  return {texto, titulo, forms::vbExclamation};
}

// A value as the boxes name it: its text as it stands written.
std::string TextoValor(const text::Numero& n) { return n.Presente() ? n.texto : TextoCentesimas(n.valor); }

// A row as the boxes name it: its key, its axis, its range and increment ("SALTO ELEV from -2.00
// to 3.00 by 2.00").
std::string NombraFila(const DefinicionAdquisicion& d, bool barrido, bool conIncremento) {
  const FilaDefinicion& f = barrido ? d.barrido : d.salto;
  std::string t = ClaveFila(d.tipo, barrido) + " " + std::string(NombreEje(f.eje)) + " from " + TextoValor(f.Inicio()) +
                  " to " + TextoValor(f.Fin());
  if (conIncremento) t += " by " + TextoValor(f.Incremento());
  return t;
}

std::optional<AvisoDefinicion> RevisaFila(const DefinicionAdquisicion& d, bool barrido, config::Analizador modelo) {
  const bool calibracion = d.tipo == ClaseMedida::CPCal;
  const FilaDefinicion& f = barrido ? d.barrido : d.salto;
  const double inicio = f.Inicio().valor, fin = f.Fin().valor, incremento = f.Incremento().valor;
  const Recuento regla = RecuentoFila(d.tipo, barrido, d.barrido.eje);
  const double recorrido = RecorridoCentesimas(regla, inicio, fin);
  const std::string titulo = "OUT OF RANGE: " + TituloFila(d.tipo, barrido);
  // Only the steps outside a calibration may stand still (one step); every sweep moves its axis.
  const bool quieta = !barrido && !calibracion;
  // A conical cut counts its span within one turn: a turn or more would be counted as what is left
  // over (a whole turn as none), while the axis turns it whole.
  if (regla == Recuento::Conico && EnCentesimas(fin) - EnCentesimas(inicio) >= 36000)
    return AvisoRango(NombraFila(d, barrido, false) + " spans a whole turn or more:" + kCrLf +
                          "a conical cut is measured within one turn. Please narrow the range.",
                      titulo);
  if (recorrido < 0 || (recorrido == 0 && !quieta)) return OrdenFila(quieta, TituloFila(d.tipo, barrido));
  const double paso = EnCentesimas(incremento);
  // An increment of 0 is refused by the increment's own range.
  if (recorrido == 0 || paso <= 0) return std::nullopt;
  const bool puntos = barrido || calibracion;  // the points of a sweep, else the steps
  if (std::fmod(recorrido, paso) != 0)
    return AvisoRango("The increment " + TextoValor(f.Incremento()) + (EjeLineal(f.eje) ? " (cm)" : " (°)") +
                     " does not divide the span of " + NombraFila(d, barrido, false) + ":" + kCrLf + "the last " +
                     (puntos ? "point" : "step") + " would pass the end. Please change the increment or the range.",
                 titulo);
  const double cuenta = recorrido / paso + 1;
  const std::string cuantos =
      "the " + text::FormatDecimal(cuenta) + (puntos ? " points of " : " steps of ") + NombraFila(d, barrido, true);
  if (!puntos) {
    if (cuenta <= static_cast<double>(config::kPuntosFicheroMaximos)) return std::nullopt;
    return AvisoRango("A measurement file holds 1 to " + std::to_string(config::kPuntosFicheroMaximos) + " steps:" + kCrLf +
                     cuantos + " are beyond it.",
                 titulo);
  }
  if (cuenta <= static_cast<double>(config::PuntosMaximos(modelo))) return std::nullopt;
  if (!config::RangoDe(modelo))
    return AvisoRango("A measurement file holds 1 to " + std::to_string(config::kPuntosFicheroMaximos) +
                     " points per sweep:" + kCrLf + cuantos + " are beyond it.",
                 titulo);
  const config::CajaModelo caja = config::PuntosFueraDeModelo(modelo, cuantos);
  return AvisoRango(caja.texto, caja.titulo);
}

}  // namespace

Recuento RecuentoFila(ClaseMedida tipo, bool barrido, ClaseEje ejeBarrido) {
  switch (tipo) {
    case ClaseMedida::CPCal: return barrido ? Recuento::Conico : Recuento::Envolvente;
    case ClaseMedida::CPCA:
      // The linear sweep along the cylinder counts plainly, its rotary steps wrap; a rotary sweep
      // wraps and its linear steps count plainly.
      return EjeLineal(ejeBarrido) == barrido ? Recuento::Plano : Recuento::Envolvente;
    case ClaseMedida::CPPA: return Recuento::Plano;
    default: return Recuento::Envolvente;
  }
}

double RecorridoCentesimas(Recuento r, double inicio, double fin) {
  const double a = EnCentesimas(inicio), b = EnCentesimas(fin);
  if (r == Recuento::Plano || (r == Recuento::Envolvente && b >= a)) return b - a;
  // Across the zero of the turn, modulo a turn with the sign of the span.
  return std::fmod(b + 36000 - a, 36000.0);
}

std::optional<double> PuntosFila(Recuento r, double inicio, double fin, double incremento) {
  const double paso = EnCentesimas(incremento);
  if (paso == 0) return std::nullopt;
  return RecorridoCentesimas(r, inicio, fin) / paso + 1;
}

std::string TituloFila(ClaseMedida tipo, bool barrido) {
  if (tipo == ClaseMedida::CPCal) return barrido ? "Barr.Phi" : "Barr.Theta";
  return barrido ? "Sweep" : "Step";
}

std::string ClaveFila(ClaseMedida tipo, bool barrido) {
  if (tipo == ClaseMedida::CPCal) return barrido ? "BARR_PHI" : "BARR_THETA";
  return barrido ? "BARRIDO" : "SALTO";
}

std::optional<FalloRango> RevisaRango(const DefinicionAdquisicion& d, config::Analizador modelo) {
  if (const std::optional<config::RangoAnalizador> r = config::RangoDe(modelo)) {
    for (const FrecuenciaMHz& f : d.frecuencias)
      if (f.Ghz() < r->frecuenciaMinima || f.Ghz() > r->frecuenciaMaxima) {
        const config::CajaModelo caja = config::FrecuenciaFueraDeModelo(modelo, "the frequency " + f.Texto() + " GHz");
        return FalloRango{AvisoRango(caja.texto, caja.titulo), CampoRango::Frecuencias};
      }
    if (d.potencia.Presente() && (d.potencia.valor < r->potenciaMinima || d.potencia.valor > r->potenciaMaxima)) {
      const config::CajaModelo caja = config::PotenciaFueraDeModelo(modelo, "the power " + d.potencia.texto + " dBm");
      return FalloRango{AvisoRango(caja.texto, caja.titulo), CampoRango::Potencia};
    }
  }
  for (const bool barrido : {false, true})
    if (std::optional<AvisoDefinicion> aviso = RevisaFila(d, barrido, modelo))
      return FalloRango{*aviso, barrido ? CampoRango::Barrido : CampoRango::Salto};
  return std::nullopt;
}

}  // namespace corvane::acqdef
