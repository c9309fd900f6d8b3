#pragma once
// Where the homing before and after a measurement sends each axis in use. The run's homing
// (acquisition/VeskPosicionador) and the plan of a run's moves that the rules judge
// (PlanMovimientos) both take the target from here, so that what OK passes is where the run goes.
//
// An axis goes where its part in the definition puts it, whatever controller axis the limits give
// it: a limited sweep axis to the middle of the sweep, a limited step axis to the middle of the
// steps, and every other axis to its rest point (PTOREPOSO), where it stays while the run measures:
// an axis the definition neither steps nor sweeps must not stand in the middle of another axis's
// range, in that axis's units. A limited EJEY swept in a cylindrical acquisition goes to the start
// of its sweep, where its first sweep sets off.
namespace corvane::acqdef {

// A row as the homing reads it: the slot of its axis (AZIM 0 .. EJEY 5; -1 when it names none),
// its start and its end.
struct FilaOrigen {
  int ranura = -1;
  double inicio = 0, fin = 0;
};

struct DestinoOrigen {
  enum class Cual { Reposo, MedioBarrido, MedioSalto, InicioBarrido } cual = Cual::Reposo;
  float valor = 0;  // in the axis's unit, single precision as the run sends a target
};

// The homing target of the axis of slot `ranura`: limited or not by LIMITAR, resting at `reposo`,
// in a cylindrical acquisition or not, for the sweep row and the step row the run holds.
DestinoOrigen DestinoDeOrigen(int ranura, bool limitado, double reposo, bool cilindrica, const FilaOrigen& barrido,
                              const FilaOrigen& salto);

}  // namespace corvane::acqdef
