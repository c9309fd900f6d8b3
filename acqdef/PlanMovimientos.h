#pragma once
// What a run of a definition does with the positioner, worked out before anything moves: every
// position it sends an axis to (the homing before and after the measurement, each step, the
// polarisation axis, a limited sweep axis brought to its start and back after each sweep, the cuts
// of a probe calibration) with its speed, and every sweep it sets up. It follows the run's moves
// (acquisition/VeskPosicionador, VeskBarrido, VeskMedida, VeskCalibraSonda) as they make them; the
// rules of what the range takes (RevisionRango) hold it against the axes in use, the limits and
// what the ORBIT and JAR controllers take.
//
// A LENZE drive's own first moves of a sweep (its pre-position and run-up) are part of it by their
// speeds only, with the sweep: the run keeps their places within a limited axis's travel itself.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "acqdef/DefinicionAdquisicion.h"
#include "config/LectoresConfig.h"
#include "config/ModelosPosicionador.h"

namespace corvane::acqdef {

// What the moves of a run are checked against: the positioner the limits file names, its slots
// AZIM .. EJEY as the limits file gives them, and the kind of each drive axis the controller file
// in use gives it.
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

  // A limits file's values, with the controller file in use.
  static EntornoPosicionador De(const config::ValoresLimites& l);
  bool Gpib() const { return config::ControladorGpib(tipo); }
  // Whether slot k moves a linear axis (cm): EJEX and EJEY on a controller; on the drives, the one
  // whose drive axis the controller file calls linear.
  bool Lineal(int k) const;
};

// A position the run sends the axis of a slot to.
struct PosicionRun {
  int ranura = 0;          // AZIM 0 .. EJEY 5
  double destino = 0;      // as the run computes it, in the axis's unit
  double velocidad = 0;    // percent
  std::string que;         // what it is, for a box ("step 3 of SALTO POL from 0.00 to 180.00 by 90.00")
};
// A sweep the run sets up on the axis of a slot. On the drives the run first takes the axis to a
// pre-position before the start (a move at `velocidadPrevia`), then runs it up to the sweep at
// `velocidadArranque` and sweeps it at `velocidad` (a register run); a controller sweeps at
// `velocidad` from where the axis stands (a limited axis brought to the start first, a position).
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
  std::vector<PosicionRun> posiciones;  // in the order the run first makes them
  std::vector<BarridoRun> barridos;
  std::vector<ArgumentoPreparacion> preparacion;  // ORBIT and JAR only
};

// The plan of a definition on a positioner; empty when the environment names none. A definition
// that fails an earlier rule (an axis it does not name, a row out of order) gives what it can.
PlanRun PlanDe(const DefinicionAdquisicion& d, const EntornoPosicionador& p);

}  // namespace corvane::acqdef
