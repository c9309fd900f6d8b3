/*
 * Holds what the manual axis windows share: their boxes are read by the whole-number and decimal
 * readers, held against ranges by EnteroEnRango and RealEnRangoEje, and written back as the number
 * read (four decimals for values and speeds). A move runs through one MovimientoEje in a fixed
 * order: set-up steps (Escribe, Modo, Control), then MarcaArranque, then EsperaFin with an arrival
 * test such as EnDestino, then Concluye. Every set-up step records a refused exchange in fallo_
 * and, like the manual stop flag ParadaModoManual at -1, makes each later step skip its wait and
 * answer false. PlazoMovimiento gives EsperaFin its time bound.
 */
#include "positioner/ModosEje.h"

#include <cmath>

#include "config/Configuracion.h"
#include "config/EditorComun.h"
#include "platform/clock/clock.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "positioner/ParametrosEje.h"
#include "positioner/VeskCanBus.h"
#include "base/Funciones.h"
#include "base/Procedimientos.h"

namespace {

constexpr double kPlazoBase = 30;  // seconds every move may take beyond its travel

}  // namespace

// With no acquisition installed (an empty function), manual moves are always allowed.
bool PermiteMovimientoManual() { return !AdquisicionEnCurso || !AdquisicionEnCurso(); }

int NumeroEje(const std::string& texto) {
  const std::optional<long> n = corvane::text::ParseWhole(texto);
  // "7", "0", "3.0" and "" all give 0, so 0 is the one answer for "no axis".
  return n && *n >= 1 && *n <= 6 ? static_cast<int>(*n) : 0;
}

EstadoCajaEje CompruebaCajaEje(corvane::forms::TextBox& caja, const std::string& avisoInactivo) {
  const std::optional<long> n = EnteroEnRango(caja.Text(), {.minimo = "1", .maximo = "6", .nombre = "ID. EJE",
                                                            .simbolo = "Id. Eje", .unidades = "", .titulo = ""});
  if (!n) {
    caja.SetText("1");
    corvane::config::PonFoco(caja);
    return EstadoCajaEje::Rechazado;
  }
  // Writes the axis back as its plain number, so "05" becomes "5".
  caja.SetText(std::to_string(*n));
  // The range check has already kept *n within 1..6, so the index is 0..5.
  if (ControladoresActuales[*n - 1].activo == corvane::config::Respuesta::No) {
    corvane::forms::MsgBox(avisoInactivo, corvane::forms::vbExclamation, "DISABLED AXIS");
    corvane::config::PonFoco(caja);
    caja.SetSelStart(0);
    return EstadoCajaEje::Inactivo;
  }
  return EstadoCajaEje::Valido;
}

RangoValor RangoDeEje(const std::string& textoEje, bool conLimites) {
  const int n = NumeroEje(textoEje);
  if (n == 0) return {};
  RangoValor rango;
  // A type that is neither rotary nor linear leaves all three texts empty.
  if (ControladoresActuales[n - 1].tipo == corvane::config::TipoEje::Rotativo) rango = {"-360", "360", " (°)"};
  else if (ControladoresActuales[n - 1].tipo == corvane::config::TipoEje::Lineal) rango = {"0", "10000", " (cm)"};
  // Only the bounds are replaced; the units stay " (°)".
  if (conLimites && TipoEjeMovimiento[n - 1] == "rotativo_limitado") {
    rango.minimo = ControladoresActuales[n - 1].limiteInf.texto;
    rango.maximo = ControladoresActuales[n - 1].limiteSup.texto;
  }
  return rango;
}

namespace {

// The text a box of the axis windows holds a number with, the drive's four decimals.
std::string CuatroDecimales(double valor) { return corvane::text::Format(valor, "0.0000"); }

// A bound of the range put back into a box that refused its text: as the number it is (the
// bounds are the window's own or the controller file's, which its reader checked; empty ones are
// 0), with four decimals.
void PonCota(corvane::forms::TextBox& caja, const std::string& cota) {
  // An empty or unreadable bound is written as "0.0000".
  caja.SetText(CuatroDecimales(corvane::text::ParseDecimal(cota).value_or(0)));
  corvane::config::PonFoco(caja);
}

}  // namespace

std::optional<double> CompruebaCajaValor(corvane::forms::TextBox& caja, const RangoValor& rango, const std::string& nombre,
                                         const std::string& simbolo, const std::function<double(double)>& comparado) {
  const std::string texto = caja.Text();
  std::optional<double> valor;
  // Where the value takes the axis is held against the range only for a text that is a number;
  // any other text is held against it as it stands, and refused. Where it takes the axis is a drive
  // value: to the drive's ten-thousandth, so that a sum that is 0 but for the last bit of a double
  // is 0.
  const std::optional<double> leido = texto.empty() ? std::optional<double>(0) : corvane::text::ParseDecimal(texto);
  if (leido && comparado) {
    // Rounding to four decimals removes a double's last-bit residue: a sum of 5.55e-17 gives
    // round(5.55e-13) / 10000 = 0, written "0" by FormatDecimal.
    const double destino = std::round(comparado(*leido) * 10000) / 10000;
    if (RealEnRangoEje(corvane::text::FormatDecimal(destino), {.minimo = rango.minimo, .maximo = rango.maximo,
                                                               .nombre = nombre, .simbolo = simbolo,
                                                               .unidades = rango.unidades, .titulo = ""}))
      valor = leido;
  } else {
    // A text that is no number, or a check without `comparado`, goes to the range check as it
    // stands, which refuses anything that is not a number.
    valor = RealEnRangoEje(texto, {.minimo = rango.minimo, .maximo = rango.maximo, .nombre = nombre, .simbolo = simbolo,
                                   .unidades = rango.unidades, .titulo = ""});
  }
  if (valor) caja.SetText(CuatroDecimales(*valor));
  else PonCota(caja, rango.maximo);
  caja.SetSelStart(0);
  return valor;
}

std::optional<double> CompruebaCajaVelocidad(corvane::forms::TextBox& caja, const std::string& nombre, const std::string& simbolo,
                                             const std::string& titulo) {
  const std::optional<double> valor = RealEnRangoEje(caja.Text(), {.minimo = "0", .maximo = "100", .nombre = nombre,
                                                                   .simbolo = simbolo, .unidades = "%", .titulo = titulo});
  if (!valor) PonCota(caja, "100");
  else if (!caja.Text().empty()) caja.SetText(CuatroDecimales(*valor));
  caja.SetSelStart(0);
  return valor;
}

double VelocidadDrive(int eje, double porcentaje) {
  // For example, 50 % of a VEL_MAX of 10 gives 50 / 100 * 10 * 6 = 30 before ValorDrive.
  return ValorDrive(porcentaje / 100 * ControladoresActuales[eje - 1].velMax.valor * 6);
}

bool DentroDeVentana(int eje, double posicion, double objetivoDrive) {
  // Dividing by 10000 turns the target's drive value into axis units. On a rotary axis, position
  // 359.9999 and target 0 give fmod 359.9999, then min(359.9999, 0.0001) = 0.0001.
  double distancia = std::fabs(posicion - objetivoDrive / 10000);
  if (ControladoresActuales[eje - 1].tipo == corvane::config::TipoEje::Rotativo) {
    distancia = std::fmod(distancia, 360.0);
    distancia = std::min(distancia, 360.0 - distancia);
  }
  return distancia <= ControladoresActuales[eje - 1].ventPos.valor / 2;
}

void MarcaEjeEnMovimiento(int eje, bool enMovimiento) {
  if (VistaPrincipal.colorEje) VistaPrincipal.colorEje(eje - 1, enMovimiento ? corvane::forms::vbRed : corvane::forms::vbBlack);
}

void FocoAlArrancar(corvane::forms::CommandButton& stop) { corvane::config::PonFoco(stop); }

void FocoAlTerminar(corvane::forms::CommandButton& go, const corvane::forms::CommandButton& stop) {
  const corvane::forms::Control* activo = go.Parent().ActiveControl();
  // Focus goes back to GO only when no control has it, STOP has it, or the control holding it can
  // no longer take it.
  if (activo == nullptr || activo == &stop || !activo->Usable()) corvane::config::PonFoco(go);
}

bool MovimientoEje::Escribe(int codigo, int subindice, double valor, float espera) {
  std::int32_t resultado = 0;
  EscribeCodigoDrive(static_cast<std::int16_t>(eje_), 1, static_cast<std::int16_t>(codigo),
                     static_cast<std::int16_t>(subindice), valor, 2, resultado);
  // Only nonzero results set fallo_, and no member clears it, so one refused exchange abandons the
  // rest of this move.
  if (resultado != 0) fallo_ = true;
  return Espera(espera);
}

bool MovimientoEje::Modo(int modo, int perfil, float espera) {
  std::int32_t resultado = 0;
  EscribeModoGiroDrive(static_cast<std::int16_t>(eje_), 1, static_cast<std::int16_t>(modo),
                       static_cast<std::int16_t>(perfil), resultado);
  if (resultado != 0) fallo_ = true;
  return Espera(espera);
}

bool MovimientoEje::Control(int control, float espera) {
  if (EnviaControl(eje_, control) != 0) fallo_ = true;
  return Espera(espera);
}

bool MovimientoEje::Espera(float segundos) {
  // Once abandoned, no wait is spent; the answer is read after the wait, so a stop raised during
  // it is seen.
  if (segundos > 0 && !Abandonado()) EsperaSegundos(segundos);
  return !Abandonado();
}

bool MovimientoEje::Abandonado() const { return fallo_ || ParadaModoManual == -1; }

double MovimientoEje::LeePosicion(double porDefecto) const {
  double valor = porDefecto;
  std::int32_t resultado = 0;
  LeeCodigoDrive(static_cast<std::int16_t>(eje_), 1, 2575, 0, valor, 2, resultado);
  return valor;
}

double MovimientoEje::MarcaArranque() {
  MarcaEjeEnMovimiento(eje_, true);
  const double posicion = LeePosicion();
  // The drive value is shown in axis units, one ten-thousandth each.
  MuestraPosicionEje(eje_, posicion / 10000);
  LeeEstadoEje(static_cast<std::int16_t>(eje_));
  return posicion;
}

MovimientoEje::Fin MovimientoEje::EsperaFin(double plazo, const std::function<bool()>& llegada) {
  const double inicio = corvane::TheClock().Now();
  corvane::PollWait espera(kSondeoEstadoCAN);
  for (;;) {
    espera.Round();
    // The stop flag is tested before the time bound and the status poll, so a STOP is reported as
    // Parada even when the bound has also run out; arrival is tested only after that round's poll.
    if (ParadaModoManual == -1) return Fin::Parada;
    if (corvane::TheClock().Now() - inicio > plazo) return Fin::Plazo;
    SondeaEstadoEje(static_cast<std::int16_t>(eje_));
    if (llegada()) return Fin::Llegada;
  }
}

void CancelaMovimiento(corvane::forms::Form& ventana, int eje, const std::string& texto, MovimientoEje::Fin fin) {
  EnviaControl(eje, 2);
  std::string aviso = texto;
  if (fin == MovimientoEje::Fin::Plazo)
    aviso += std::string(corvane::text::kCrLf) + "The axis has not ended its move in time.";
  corvane::forms::MsgBox(aviso, corvane::forms::vbExclamation, "ERROR CONTROLLER");
  // Only a window that is still loaded is unloaded.
  if (ventana.IsLoaded()) Unload(ventana);
}

bool MovimientoEje::EnDestino(double objetivo) const {
  // Both the status flag and the position window must hold; a position within the window whose
  // status does not yet say reached keeps the wait going.
  return EstadoEjes[eje_ - 1][2] == -1 && DentroDeVentana(eje_, PosicionEjes[eje_ - 1], objetivo);
}

bool MovimientoEje::Concluye(corvane::forms::Form& ventana, Fin fin, const std::string& aviso) {
  if (fin != Fin::Llegada) {
    CancelaMovimiento(ventana, eje_, aviso, fin);
    return false;
  }
  // The control byte 0 follows only after 0.2 s, and the label turns black before the last 0.1 s
  // wait.
  EsperaSegundos(0.2f);
  EnviaControl(eje_, 0);
  MarcaEjeEnMovimiento(eje_, false);
  EsperaSegundos(0.1f);
  return true;
}

double PlazoMovimiento(int eje, std::initializer_list<std::pair<double, double>> tramos) {
  double plazo = kPlazoBase;
  const double rampa = ControladoresActuales[eje - 1].distAcel.valor;
  for (const auto& [distancia, velocidad] : tramos) {
    // Each segment adds two ramp times; with a ramp of 0.5 s, one segment of 20000 at 10000 per
    // second gives 30 + 1 + 4 = 35 s.
    plazo += 2 * rampa;
    if (velocidad > 0) plazo += 2 * std::fabs(distancia) / velocidad;
  }
  return plazo;
}
