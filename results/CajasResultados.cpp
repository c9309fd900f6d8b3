/*
 * Turns the text of result-window boxes into numbers and back into formatted text. ValorDeCaja
 * parses, and NumeroDeCaja and ValorCaja build on it. FormatoPaso widens a step's decimals so that
 * a step at least the minimum is not shown below it.
 */
#include "results/CajasResultados.h"

#include "platform/text/vbtext.h"
#include "results/ProcResultados.h"
#include "base/Funciones.h"

namespace corvane::results {

namespace text = corvane::text;

Marca Casilla(const forms::CheckBox& casilla) { return config::RespuestaDeEstado(casilla.Value()); }

// Shows only the first failing check's message and reports whether any failed; later checks are
// not looked at.
bool PrimeraFalla(std::initializer_list<ComprobacionOk> comprobaciones) {
  for (const ComprobacionOk& c : comprobaciones) {
    if (!c.falla) continue;
    forms::MsgBox(c.texto, forms::vbExclamation, c.titulo);
    return true;
  }
  return false;
}

double ValorDeCaja(const std::string& caja) {
  if (const std::optional<double> v = text::ParseDecimal(caja)) return *v;
  // A reset value of the program's own ("+1", the top of a sin(theta) range).
  if (caja.size() > 1 && caja[0] == '+') return text::ParseDecimal(caja.substr(1)).value_or(0);
  return 0;
}

text::Numero NumeroDeCaja(const std::string& caja) {
  // An empty box gives an empty Numero, not a zero.
  if (caja.empty()) return {};
  return {ValorDeCaja(caja), caja};
}

std::string ValorCaja(const std::string& caja, const std::string& formato) {
  // The box has been checked by the reader of its kind before: its text is wholly a number.
  return FormatoNumero(ValorDeCaja(caja), formato);
}

std::string FormatoPaso(double paso, const std::string& formato, const std::string& pasoMinimo) {
  std::string escrito = FormatoNumero(paso, formato);
  const double minimo = text::Val(pasoMinimo);
  const std::size_t punto = pasoMinimo.find('.');
  // E.g. step 0.0015, format "0.00", minimum "0.001": "0.00" reads below 0.001, and the minimum
  // has 3 decimals to the format's 2, so the step is rewritten with "0.000".
  if (formato.empty() || punto == std::string::npos || !(paso >= minimo) || text::Val(escrito) >= minimo) return escrito;
  const std::size_t decimales = pasoMinimo.size() - punto - 1;
  const std::size_t delFormato = formato.find('.') == std::string::npos ? 0 : formato.size() - formato.find('.') - 1;
  if (decimales <= delFormato) return escrito;
  return FormatoNumero(paso, "0." + std::string(decimales, '0'));
}

std::string FormatoPasoSalida(double paso, const std::string& formatoGeometria) {
  // UV geometry takes a much finer minimum step.
  return FormatoPaso(paso, formatoGeometria, TipoActual == "UV" ? "0.0000000001" : "0.001");
}

}  // namespace corvane::results
