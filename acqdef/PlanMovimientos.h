#pragma once
// What a run of a definition does, worked out once, before anything moves: its steps in the order
// the run makes them (the homing, each frequency and polarisation pass, each step of the step axis,
// the polarisation axis, each sweep with its axis brought to its start and back, the saving, the
// cuts of a probe calibration, the homing again). The run carries this plan out step by step
// (acquisition/VeskPlan) and sends no axis anywhere else; the rules of what the range takes
// (RevisionRango) hold the same plan against the axes in use, the limits and what the ORBIT and JAR
// controllers take, so that what OK passes is what the run does.
//
// A LENZE drive's own first moves of a sweep (its pre-position and run-up) are part of the sweep by
// their speeds: the drive places them within a limited axis's travel itself.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "acqdef/DefinicionAdquisicion.h"
#include "acqdef/OrigenEjes.h"
#include "config/LectoresConfig.h"
#include "config/ModelosPosicionador.h"

namespace corvane::acqdef {

// What the moves of a run are checked against: the positioner the limits file names, its slots
// AZIM .. EJEY as the limits file gives them, and the kind of each drive axis the controller file
// gives it.
struct EntornoPosicionador {
  config::Controlador tipo = config::Controlador::Ninguno;  // none: the moves are not checked
  struct Ranura {
    int programador = 0;  // PROGRAMADOR: the controller axis 1..6, 0 when the slot is not in use, -1 none
                          // the limits can give
    bool limitado = false;  // LIMITAR
    text::Numero ida, ret, tolerancia, reposo, velMax;  // LIM_IDA, LIM_RET, TOLERANCIA, PTOREPOSO, VEL_MAX
  };
  std::array<Ranura, 6> ranuras;
  std::array<config::TipoEje, 6> tipoEje{};  // TIPO_EJE of drive axes 1..6
  // VEL_MAX of drive axes 1..6 (rpm), a drive's speed at 100 %, for the axes the controller file
  // enables (EJE_ACT); none for another (as for the defaults no file has given).
  std::array<std::optional<double>, 6> velMaxEje{};

  // A limits file's values, with the values of the controller file the drives are set up with.
  static EntornoPosicionador De(const config::ValoresLimites& l, const config::ValoresControladores& c);
  bool Gpib() const { return config::ControladorGpib(tipo); }
  // Whether slot k moves a linear axis (cm): EJEX and EJEY on a controller; on the drives, the one
  // whose drive axis the controller file calls linear.
  bool Lineal(int k) const;
  // Whether the axis of slot k is limited: its own LIMITAR, as the controllers and the drives were
  // set up with it. A slot without a controller axis moves nothing.
  bool Limitado(int k) const;
  // A target of slot k as the positioner leaves it in the run's hands: a controller takes a
  // negative angle of a rotary axis round to its positive one (the run goes on from there, as the
  // angles of the polarisation axis in C/X and the second principal cut do); a drive keeps it.
  float EnPosicionador(int k, float destino) const;
};

// One step of a run.
struct PasoRun {
  enum class Clase : std::int8_t {
    // A move: an axis homed (before and after the measurement, and before each frequency of a probe
    // calibration), the step axis to step `paso`, the polarisation axis to its angle for the sweeps
    // that follow, a limited sweep axis back to its start after its sweep, and a probe
    // calibration's phi axis to a cut and both its axes back to 0.
    Origen, Salto, Polarizador, Retorno, Corte, Cero,
    // A sweep of step `paso` into polarisation slot `pol`: its row `fila` swept by the slot's axis,
    // its samples kept, plotted and traced.
    Barrido,
    // The measurement: a frequency begins (single-frequency runs; `frecuencia` 0 for all of a
    // multifrequency run), a polarisation pass begins and ends (`pasada` 1 H, 2 V), the steps of a
    // frequency (or of all) end, and the frequency is saved (0: every frequency).
    Frecuencia, Pasada, FinPasada, FinMedida, Guarda,
    // A probe calibration of frequency `frecuencia`: its principal cuts begin, are stored; its
    // conical cut begins, is stored; its coefficients and probe files.
    Principales, GuardaPrincipales, Conico, GuardaConico, Coeficientes,
  };
  // Before the measurement (the homing), the measurement itself, and after it (the homing again).
  enum class Fase : std::int8_t { Antes, Medida, Despues };

  Clase clase = Clase::Origen;
  Fase fase = Fase::Medida;
  int ranura = -1;         // the slot a move moves or a sweep sweeps (AZIM 0 .. EJEY 5)
  double destino = 0;      // a move's target, in the axis's unit, single precision as the run sends it
  double velocidad = 0;    // a move's speed, percent
  std::string que;         // what it is, for a box ("step 3 of SALTO POL from 0.00 to 180.00 by 90.00")
  int frecuencia = 0;      // the frequency 1..n of a single-frequency run; 0 for all (multifrequency)
  int pasada = 0;          // the pass: 1 H, 2 V (H/V runs); 1 co-polar, 2 cross-polar (C/X)
  int paso = 0;            // the step 1..n, or the cut 1 or 2 of a probe calibration
  // A sweep: its polarisation slot, its row (the axis its samples are kept by, and its values),
  // the speed its axis is positioned at before it on a drive (the step row's), and whether the run
  // brings its axis to the start first, at the row's positioning speed (on a controller, whose
  // sweep runs forwards from where its axis stands: every sweep sets off from its start).
  int pol = 1;
  FilaDefinicion fila;
  double velPrevia = 0;
  bool alInicio = false;

  bool Movimiento() const;
};

// A position the run sends the axis of a slot to, for the rules: each place once, where the run
// first sends it there at that speed.
struct PosicionRun {
  int ranura = 0;          // AZIM 0 .. EJEY 5
  double destino = 0;      // as the run computes it, in the axis's unit
  double velocidad = 0;    // percent
  std::string que;         // what it is, for a box
};
// A sweep the run sets up on the axis of a slot, for the rules. On the drives the run first takes
// the axis to a pre-position before the start (a move at `velocidadPrevia`), then runs it up to the
// sweep at `velocidadArranque` and sweeps it at `velocidad` (a register run); a controller sweeps at
// `velocidad` from where the axis stands (the axis brought to the start first, a position).
struct BarridoRun {
  int ranura = 0;
  double inicio = 0, fin = 0, incremento = 0, velocidad = 0;  // speeds in percent
  double velocidadArranque = 0, velocidadPrevia = 0;
  std::string que;
};
// The arguments of the controllers' set-up of the axes of the slots in use: the tolerance, and the
// limits of the slots it limits (each negative one taken round to its positive angle).
struct ArgumentoPreparacion {
  int ranura = 0;
  enum class Cual { Tolerancia, LimiteIda, LimiteRetorno } cual = Cual::Tolerancia;
  double valor = 0;
};

struct PlanRun {
  std::vector<PasoRun> pasos;                     // in the order the run makes them
  std::vector<ArgumentoPreparacion> preparacion;  // ORBIT and JAR only
  // What the rules judge of the steps: every place each axis is sent to, once, in the order the run
  // first sends it there (an axis a controller is brought to a sweep's start on among them), and
  // every sweep, once.
  std::vector<PosicionRun> posiciones;
  std::vector<BarridoRun> barridos;
};

// The plan of a definition on a positioner; empty when the environment names none. A definition
// that fails an earlier rule (an axis it does not name, a row out of order) gives what it can.
PlanRun PlanDe(const DefinicionAdquisicion& d, const EntornoPosicionador& p);

// The homing of every slot in use, in the order AZIM .. EJEY, where its part in the sweep and step
// rows the run holds sends it (OrigenEjes), at the slot's maximum speed: the steps of phase `fase`.
std::vector<PasoRun> PasosDeOrigen(const EntornoPosicionador& p, ClaseMedida tipo, const FilaOrigen& barrido,
                                   const FilaOrigen& salto, PasoRun::Fase fase);

}  // namespace corvane::acqdef
