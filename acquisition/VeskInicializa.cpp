#include "acquisition/VeskInicializa.h"

#include <cstddef>
#include <optional>
#include <string>

#include "acqdef/RevisionRango.h"
#include "acquisition/VeskVariablesCom.h"
#include "acquisition/instrumentos/UnidadControlador.h"
#include "config/TiposConfig.h"
#include "platform/text/vbtext.h"

namespace text = corvane::text;

std::int16_t CuentaPuntosEje(double a, double b, double d) {
  // The span is taken to the hundredth the values are kept to, from the start up to the end: the
  // definition's rules refuse an end below the start and an increment of 0 before a run counts.
  const std::optional<double> puntos = corvane::acqdef::PuntosFila(a, b, d);
  return puntos ? text::CInt(*puntos) : 1;
}

void CalculaPuntosMedida() {
  RetornoBarrido = false;

  const bool refA1 = LimitesAdq.testSet[0] == corvane::config::Puerto::a1;
  const bool prinB1 = LimitesAdq.testSet[1] == corvane::config::Puerto::b1;
  ParametroS = refA1 ? (prinB1 ? "S11" : "S21") : (prinB1 ? "S12" : "S22");

  using corvane::acqdef::ClaseMedida;
  const ClaseMedida tipo = TipoMedidaAdq;
  if (tipo == ClaseMedida::CPCal) {
    PuntosBarrido = CuentaPuntosEje(BarridoTheta.inicio.valor, BarridoTheta.fin.valor, BarridoTheta.incremento.valor);
    NumeroBarridos = 2;
  } else if (tipo != ClaseMedida::Ninguna &&
             !(tipo == ClaseMedida::CPCA && BarridoAdq.eje == corvane::acqdef::ClaseEje::Ninguno)) {
    // A cylinder is counted by its sweep axis, rotary or linear: none leaves the counts as they were.
    PuntosBarrido = CuentaPuntosEje(BarridoAdq.inicio.valor, BarridoAdq.fin.valor, BarridoAdq.incremento.valor);
    NumeroBarridos = CuentaPuntosEje(SaltoAdq.inicio.valor, SaltoAdq.fin.valor, SaltoAdq.incremento.valor);
  }
}

std::string LineaEjeInicializa(const std::string& que, std::size_t ranura, int eje) {
  const std::string nombre = ranura < corvane::config::kNombresEje.size() ? corvane::config::kNombresEje[ranura] : "?";
  return "\t--" + que + " el eje " + nombre + " (AXIS " + std::to_string(eje) + ")" + text::kCrLf;
}

void InicializaControladores() {
  PonTextoVesk("COMPROBANDO EL POSICIONADOR..." + text::kCrLf);
  corvane::acquisition::ControladorDeLaCorrida().Inicializa(
      [](std::size_t ranura, int eje) { AnadeTextoVesk(LineaEjeInicializa("Arrancando", ranura, eje)); });
}

void InicializaProgramador() {
  bool primera = true;
  corvane::acquisition::ControladorDeLaCorrida().Prepara([&primera](std::size_t ranura, int eje) {
    if (primera) PonTextoVesk("PREPARANDO LOS EJES DEL POSICIONADOR..." + text::kCrLf);
    primera = false;
    AnadeTextoVesk(LineaEjeInicializa("Preparando", ranura, eje));
  });
}
