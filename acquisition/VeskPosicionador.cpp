/*
 * Routes each positioner request of a run to the run's controller unit and axis table, and turns a
 * unit's failure into an abandoned run through AbandonaPor. Moves take their target by reference,
 * so the caller gets back the position the unit left. Plan moves go through MueveSegunPlan and the
 * pre-sweep move through MueveAntesDelBarrido, and both end in MueveEje. Every move checks
 * AdquisicionAbortada first, so once anything has failed nothing else moves.
 */
#include "acquisition/VeskPosicionador.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "acqdef/OrigenEjes.h"
#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskVariablesCom.h"
#include "acquisition/instrumentos/UnidadControlador.h"
#include "config/Configuracion.h"
#include "config/ModelosPosicionador.h"
#include "platform/clock/clock.h"
#include "platform/error/vberror.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"
#include "positioner/ParametrosEje.h"
#include "positioner/VeskCanBus.h"
#include "base/Funciones.h"
#include "base/Procedimientos.h"
#include "base/VeskFunciones.h"

namespace gpib = corvane::gpib;
namespace text = corvane::text;

int RanuraDeEje(int eje) { return corvane::acquisition::EjesDeLaCorrida().Ranura(eje); }

bool EjeLimitadoAdq(int eje) { return corvane::acquisition::EjesDeLaCorrida().Limitado(eje); }

double VelocidadPlenaEje(int eje) {
  // An axis number outside 1..6 gives speed 0 without asking the unit.
  if (eje < 1 || eje > 6) return 0;
  return corvane::acquisition::ControladorDeLaCorrida().VelocidadPlena(corvane::acquisition::EjesDeLaCorrida(), eje);
}

bool EjeLineal(int eje) {
  return corvane::acquisition::ControladorDeLaCorrida().EjeLineal(corvane::acquisition::EjesDeLaCorrida(), eje);
}

void MueveEje(int eje, float& destino, double velocidad, bool retorno) {
  // An abandoned run returns at once and leaves `destino` unchanged.
  if (AdquisicionAbortada) return;
  if (eje < 1 || eje > 6) {
    AbandonaPor(corvane::acquisition::FalloDeBus("Eje de controlador no valido: " + std::to_string(eje) + text::kCrLf));
    return;
  }
  // Only an end of FinMovimiento::Fallo abandons the run, with the failure Mueve reported; any
  // other end returns without a message.
  corvane::acquisition::Fallo fallo;
  if (corvane::acquisition::ControladorDeLaCorrida().Mueve(corvane::acquisition::EjesDeLaCorrida(), eje, destino, velocidad,
                                                           retorno, corvane::acquisition::EsperaDeLaCorrida(),
                                                           fallo) == corvane::acquisition::FinMovimiento::Fallo)
    AbandonaPor(fallo);
}

bool EjesEnSuRecorrido() {
  const corvane::acquisition::UnidadControlador& unidad = corvane::acquisition::ControladorDeLaCorrida();
  const corvane::acquisition::EjesCorrida ejes = corvane::acquisition::EjesDeLaCorrida();
  // `s` is the slot (AZIM 0 .. EJEY 5), not the controller axis. A slot whose PROGRAMADOR names no
  // axis in 1..6, or whose slot is not limited, is not queried.
  for (std::size_t s = 0; s < 6; ++s) {
    const int eje = ejes.Programador(s);
    if (eje < 1 || eje > 6 || !ejes.Limitada(s)) continue;
    std::optional<corvane::acquisition::LugarEje> lugar;
    corvane::acquisition::Fallo fallo;
    if (!unidad.LugarEnRecorrido(ejes, eje, corvane::acquisition::EsperaDeLaCorrida(), lugar, fallo)) {
      AbandonaPor(fallo);
      return false;
    }
    // An empty `lugar` means the positioner gave no place for this axis, so it passes. Only a
    // known place outside the travel stops the run.
    if (!lugar || lugar->dentro) continue;
    using corvane::acqdef::TextoCentesimas;
    const std::string nombre(corvane::acqdef::NombreEje(static_cast<corvane::acqdef::ClaseEje>(s)));
    const std::string unidades = unidad.EjeLineal(ejes, eje) ? " (cm)" : " (°)";
    AbandonaAdquisicion(nombre + " (axis " + std::to_string(eje) + ") stands at " + TextoCentesimas(lugar->posicion) + unidades +
                            ", outside its travel of " + TextoCentesimas(lugar->inferior) + " to " +
                            TextoCentesimas(lugar->superior) + unidades + " (LIM_RET and LIM_IDA of the limits file):" +
                            text::kCrLf + "the run moves a limited axis only from within its travel." + text::kCrLf +
                            "Please bring it within its travel " + lugar->aMano +
                            ", or correct its limits, and run the acquisition again." + text::kCrLf +
                            "The acquisition has been stopped before anything moved.",
                        "OUT OF RANGE: " + nombre);
    // The first axis found beyond its travel ends the check, and the later slots are not queried.
    return false;
  }
  return true;
}

float MueveSegunPlan(const corvane::acqdef::PasoRun& paso) {
  // A slot outside 0..5 gives axis 0, and MueveEje turns that into a failed move that abandons the
  // run.
  const int eje = paso.ranura >= 0 && paso.ranura <= 5 ? ProgramadorRanura(static_cast<std::size_t>(paso.ranura)) : 0;
  float destino = static_cast<float>(paso.destino);
  // Only a step of class Retorno passes `retorno` = true.
  MueveEje(eje, destino, paso.velocidad, paso.clase == corvane::acqdef::PasoRun::Clase::Retorno);
  return destino;
}

float MueveAntesDelBarrido(int eje, const corvane::acquisition::PrePosicion& previa) {
  float destino = previa.destino;
  MueveEje(eje, destino, previa.velocidad, false);
  return destino;
}

void LlevaEjesAlOrigen(const std::vector<corvane::acqdef::PasoRun>& pasos) {
  if (AdquisicionAbortada) return;
  PonTextoVesk("DESPLAZANDO LOS EJES A SU ORIGEN....");
  for (const corvane::acqdef::PasoRun& paso : pasos) {
    MueveSegunPlan(paso);
    // Checked after each step, so a failed move leaves the remaining homing steps undone.
    if (AdquisicionAbortada) return;
  }
}

// Keeps the plan's order and drops steps of other phases or classes. An empty result moves
// nothing, but LlevaEjesAlOrigen still shows its status line.
std::vector<corvane::acqdef::PasoRun> OrigenDe(const corvane::acqdef::PlanRun& plan, corvane::acqdef::PasoRun::Fase fase) {
  std::vector<corvane::acqdef::PasoRun> pasos;
  for (const corvane::acqdef::PasoRun& p : plan.pasos)
    if (p.fase == fase && p.clase == corvane::acqdef::PasoRun::Clase::Origen) pasos.push_back(p);
  return pasos;
}
