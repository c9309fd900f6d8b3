#include "acqdef/RevisionRango.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "config/ModelosAnalizador.h"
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

// A row as the boxes name it: its key, its axis, its range and increment ("SALTO ELEV from -2.00
// to 3.00 by 2.00").
std::string NombraFila(const DefinicionAdquisicion& d, bool barrido, bool conIncremento) {
  const FilaDefinicion& f = barrido ? d.barrido : d.salto;
  std::string t = ClaveFila(d.tipo, barrido) + " " + std::string(NombreEje(f.eje)) + " from " + TextoValor(f.Inicio()) +
                  " to " + TextoValor(f.Fin());
  if (conIncremento) t += " by " + TextoValor(f.Incremento());
  return t;
}

const FilaDefinicion& FilaDe(const DefinicionAdquisicion& d, bool barrido) { return barrido ? d.barrido : d.salto; }

std::string TituloRango(const DefinicionAdquisicion& d, bool barrido) { return "OUT OF RANGE: " + TituloFila(d.tipo, barrido); }

}  // namespace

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
  for (const FrecuenciaMHz& f : d.frecuencias)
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

}  // namespace corvane::acqdef
