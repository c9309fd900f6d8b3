#pragma once
// What a sweep in progress knows, and how each of its stages ends: shared by the run's sweep
// (VeskBarrido) and the positioner units that set it up and wait for it.
#include <cstdint>
#include <optional>
#include <string>

#include "acquisition/instrumentos/FalloInstrumento.h"

// Seconds a drive may go without sending its status during a sweep before the sweep is taken for
// timed out.
inline constexpr double kSilencioDrive = 10;
// The time a sweep is given before it is started again: what its motion takes at its speeds (from
// where its axis stands to its start, or from its pre-position through its run-up on a drive, and on
// to its end) with the margin of a move (PlazoMovimiento), and at least these:
// Seconds the sweep of step 1 (or of a resumed run) may take: its duration is not known yet.
inline constexpr float kTiempoPrimerBarrido = 1200;
// Seconds a later sweep may take beyond the duration of step 1 (TiempoBarrido).
inline constexpr float kMargenBarrido = 120;

namespace corvane::acquisition {

// How a stage of a sweep ended: go on, STOP, the run to be abandoned (the sweep's `fallo` says why,
// when the stage itself failed), the sweep to be started again, or a sweep that did not end in its
// time (the run checks the positioner, the unit takes it up again, and the sweep starts again).
enum class FinBarrido : std::int8_t { Completo, Parada, Abandonado, Reinicio, Plazo };

// Why a sweep is started again, for the message when the restarts run out.
enum class MotivoReinicio { Ninguno, PuntosPerdidos, Plazo };

// What one sweep of a call knows: its controller axis, the banner text and the point counter.
struct Barrido {
  int eje = 0;          // controller (drive) axis 1..6
  std::string banner;   // the status box when the call began
  int puntos = 0;       // points measured by this start of the sweep
  // The report of the point the positioner has just given was already waiting when the run had
  // handled the point before it (a controller's, at the first poll after that point): the axis
  // reached it before the run was ready for it. Set by the positioner's wait for each report.
  bool avisoEnEspera = false;
  // Points of this start of the sweep that were not measured where they stand (a multifrequency
  // run, whose analyzer measures each point the controller reports when the run asks it, on an axis
  // that outran it): the sweep lost them, however many points the axis counted.
  int perdidos = 0;
  double finDrive = 0;  // the register run's end, drive value
  MotivoReinicio motivo = MotivoReinicio::Ninguno;
  // The sweep as the definition gives it: its increment between points, its sweep speed and the
  // speed the axis is positioned at (percent), whether its axis is linear; and the positioning speed
  // of the step row, at which a drive is taken to its pre-position.
  double incremento = 0, velBarrido = 0, velPos = 0, velPrevia = 0;
  bool lineal = false;
  // Whether the run brings the axis to the sweep's start before it (on a controller): the plan's
  // sweep step says so.
  bool alInicio = false;
  // The part of the sweep being set up: its start and end, and whether it is the first and the
  // last (a sweep of a turn or more of a freely turning axis is made in parts).
  double inicio = 0, fin = 0;
  bool primerTramo = true, ultimoTramo = true;
  // Where the run took the axis before the part was set up (PrePosicionBarrido), if it did.
  std::optional<float> previa;
  // What the part's motion takes at its speeds, from where the axis stands to the sweep's end (its
  // wait is given that, with a margin, if it is more than `plazoMinimo`), and where it leaves the
  // axis of a controller, as the controller takes it.
  double segundos = 0;
  double plazoMinimo = 0;
  double finControlador = 0;
  // Why a stage gave up the run, when it failed itself.
  std::optional<Fallo> fallo;
};

// ---- A stage that failed
// A failed exchange: the bus message with what failed.
FinBarrido ErrorDeBus(Barrido& b, const std::string& detalle);
// A failed GPIB exchange, with the status of the call that failed.
FinBarrido ErrorGPIB(Barrido& b);
// A failed exchange with a drive: its refusal (128), or the adapter's status.
FinBarrido ErrorCAN(Barrido& b, std::int32_t resultado, const std::string& que);

// A pause of the set-up; false when STOP came meanwhile.
bool Pausa(float segundos);

}  // namespace corvane::acquisition

// Goes on when a stage ended complete; returns how it ended otherwise.
#define SIGUE(expresion)                                                     \
  do {                                                                       \
    const corvane::acquisition::FinBarrido f_ = (expresion);                 \
    if (f_ != corvane::acquisition::FinBarrido::Completo) return f_;         \
  } while (false)
