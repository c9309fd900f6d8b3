/*
 * Plans and runs one register sweep of an axis. PreparaModoRegistro turns the window's start, end
 * and step into drive-range positions, a point count and a run-up position, and refuses with a
 * warning when these cannot be made. EjecutaModoRegistro loads the run-up and sweep profiles,
 * starts them and waits with a bound over both legs. It then compares the drive's point counter
 * with the plan.
 */
#include "positioner/ProcModoRegistro.h"

#include <cmath>

#include "config/Configuracion.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "positioner/DistanciaArranque.h"
#include "positioner/ModosEje.h"
#include "positioner/ParametrosEje.h"
#include "positioner/VeskCanBus.h"
#include "base/Procedimientos.h"

namespace {

constexpr double kMaxPuntos = 32767;  // the drive's point counter

// A position in the drive's range for the axis kind, and the same position within plus or
// minus half a turn for the point count.
void EnRango(double& valor, double& paraCuenta, const std::string& tipo) {
  if (valor < 0) valor += kVuelta;
  // Taken before the limited-rotary fold, so the count always uses the signed form: 3500000 counts
  // as -100000.
  paraCuenta = valor > kMediaVuelta ? valor - kVuelta : valor;
  if (tipo == "rotativo_limitado" && valor > kMediaVuelta) valor -= kVuelta;
  if (tipo == "rotativo_nolimitado" && valor == kVuelta) valor = 0;
}

}  // namespace

bool PreparaModoRegistro(double velocidadReg, PlanRegistro& plan) {
  const int n = static_cast<int>(EjeRegistro);
  const std::string tipo = TipoEjeMovimiento[n - 1];
  double sc = 0, ec = 0;
  plan.inicio = InicioRegistro;
  plan.fin = FinRegistro;
  EnRango(plan.inicio, sc, tipo);
  EnRango(plan.fin, ec, tipo);

  // A step of zero would divide by zero in the count below.
  if (PasoRegistro <= 0) {
    corvane::forms::MsgBox("The step must be greater than 0", corvane::forms::vbExclamation, "WARNING");
    return false;
  }
  // Both ends are counted: from -100000 to 200000 by 1000 gives 301 points.
  const double puntos = std::fabs(ec - sc) / PasoRegistro + 1;
  if (puntos > kMaxPuntos) {
    corvane::forms::MsgBox("The step is too small: a register run counts at most 32767 points", corvane::forms::vbExclamation, "WARNING");
    return false;
  }
  // After the check above, the count fits the 16-bit field.
  plan.puntos = corvane::text::CInt(puntos);

  const corvane::config::EjeControlador& eje = ControladoresActuales[static_cast<std::size_t>(n - 1)];
  // This is the same factor of 6 the download applies to VEL_MAX; a VEL_MAX of 10 at 50% gives 30.
  const double velocidad = eje.velMax.valor * 6 * velocidadReg / 100;
  const bool conLimites = eje.limitado == corvane::config::Respuesta::Si;
  // A limited axis passes its lower and upper limits as drive values; an unlimited one passes
  // zeros.
  const double distancia =
      conLimites ? CalculaDistanciaArranque(n, plan.inicio, plan.fin, velocidad, ValorDrive(eje.limiteInf.valor),
                                            ValorDrive(eje.limiteSup.valor))
                 : CalculaDistanciaArranque(n, plan.inicio, plan.fin, velocidad, 0, 0);
  if (!CompruebaDistanciaArranque(velocidad, distancia, plan.inicio)) {
    corvane::forms::MsgBox(kAvisoDistanciaArranque, corvane::forms::vbExclamation, "WARNING");
    return false;
  }
  // The distance is in axis units: -2.5 from a start of 0 puts the run-up at -25000.
  plan.arranque = plan.inicio + distancia * 10000;
  // Only an unlimited free-turning axis wraps, so -25000 becomes 3575000.
  if (!conLimites && tipo == "rotativo_nolimitado") {
    if (plan.arranque < 0) plan.arranque += kVuelta;
    if (plan.arranque == kVuelta) plan.arranque = 0;
  }
  return true;
}

void EjecutaModoRegistro(const VentanaMovimiento& ventana, double velocidadPos, double velocidadReg,
                         const corvane::forms::ComboBox& cajaDireccion) {
  const int n = static_cast<int>(EjeRegistro);
  // The second and third profiles of the axis carry the run-up leg and the sweep leg.
  const int perfilArranque = (n - 1) * 3 + 2, perfilFin = (n - 1) * 3 + 3;
  const bool giroLibre = TipoEjeMovimiento[n - 1] == "rotativo_nolimitado";
  PlanRegistro plan;
  if (!PreparaModoRegistro(velocidadReg, plan)) {
    ventana.aviso.SetCaption("");
    ventana.go.SetEnabled(true);
    FocoAlTerminar(ventana.go, ventana.stop);
    return;
  }

  ParadaModoManual = 0;
  ventana.enCurso = true;
  MovimientoEje m(n);
  const double velPos = VelocidadDrive(n, velocidadPos), velReg = VelocidadDrive(n, velocidadReg);
  // Each step runs only if every earlier one succeeded; the step and start go to codes 3003 and
  // 3000 before the run-up profile is selected.
  bool sigue = m.Control(128) && m.Control(0) && m.Escribe(3003, 0, PasoRegistro) && m.Escribe(3000, 0, plan.inicio) &&
               m.Escribe(3016, 0, perfilArranque);
  if (sigue && giroLibre) {
    const std::string direccion = cajaDireccion.Text();
    if (direccion == "directa") sigue = m.Modo(11, perfilArranque, 0);
    if (direccion == "inversa") sigue = m.Modo(13, perfilArranque, 0);
  }
  // One profile gets the run-up target at the positioning speed, the other gets the end at the
  // register speed; then the two control frames are sent.
  sigue = sigue && m.Escribe(4701, perfilArranque, plan.arranque) && m.Escribe(4701, perfilFin, plan.fin) &&
          m.Escribe(4702, perfilArranque, velPos) && m.Escribe(4702, perfilFin, velReg) && m.Control(4) &&
          m.Control(76, 0);

  MovimientoEje::Fin fin = MovimientoEje::Fin::Parada;
  if (sigue) {
    const double desde = m.MarcaArranque();
    const double vuelta = ControladoresActuales[n - 1].tipo == corvane::config::TipoEje::Rotativo ? kVuelta : 0;
    // Each leg's travel gets a whole turn more on a rotary axis.
    const double plazo = PlazoMovimiento(n, {{std::fabs(plan.arranque - desde) + vuelta, velPos},
                                             {std::fabs(plan.fin - plan.arranque) + vuelta, velReg}});
    // A run always moves: a target-reached bit read before the axis has been seen under way is
    // what the previous move left.
    bool enMarcha = false;
    fin = m.EsperaFin(plazo, [&m, n, &plan, &enMarcha] {
      // Status bit 2 clear is taken as under way.
      if (EstadoEjes[n - 1][2] == 0) enMarcha = true;
      return enMarcha && m.EnDestino(plan.fin);
    });
  }
  ventana.enCurso = false;
  if (!m.Concluye(ventana.ventana, fin, "REgistering canceled")) return;
  ventana.go.SetEnabled(true);
  FocoAlTerminar(ventana.go, ventana.stop);
  // The drive's counter comes from bytes 2 and 3 of the status frame; any count other than the
  // planned one is reported as too high a sweep speed.
  ventana.aviso.SetCaption(ContadorEjes[n - 1] == plan.puntos ? "Registro completado"
                                                              : "Velocidad de barrido demasiado alta");
  // Runs after the caption is set; restores mode 15 on the run-up profile without checking the
  // answer.
  if (giroLibre) {
    std::int32_t resultado = 0;
    EscribeModoGiroDrive(static_cast<std::int16_t>(n), 1, 15, static_cast<std::int16_t>(perfilArranque), resultado);
  }
}
