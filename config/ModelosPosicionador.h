#pragma once
// What each positioner kind the run drives takes, declared once: the numbers the ORBIT and JAR
// controllers read in their commands (each a field of five characters), and the travel a LENZE
// drive holds for a limited rotary axis. The run writes its commands and places its targets by
// these, and a definition is checked against them before anything moves (the definition's rules
// of what the range takes, the window's OK, Load's OK and RUN); the box of each failure names the
// value, the command and what the controller takes.
#include <cstdint>
#include <optional>
#include <string>

#include "config/TiposConfig.h"

namespace corvane::config {

// ---- What each kind is

// A controller on the GPIB (ORBIT, JAR): it is set up axis by axis with a tolerance and travel
// limits, takes each number in a field of five characters, and reports every point of a sweep as
// the axis passes it. The LENZE drives are on the CAN bus, trigger the analyzer themselves and
// report no point.
bool ControladorGpib(Controlador tipo);
// The LENZE drives: each axis a drive of its own, run at whole drive values a second and taken to
// a pre-position before each sweep.
bool PosicionadorDeDrives(Controlador tipo);
// Whether a run's set-up gives the axis of slot `ranura` (AZIM 0 .. EJEY 5) its travel limits
// whatever its LIMITAR: the JAR's planar set-up (`planar`) does for the linear axes EJEX and EJEY,
// its cylindrical one for EJEY, on whichever controller axes the limits put them.
bool LimitesDeOficio(Controlador tipo, int ranura, bool planar, bool cilindrica);

// ---- ORBIT and JAR

// The commands of the controllers that carry a number: "Pat" (target of a move), "Pas" and "Pab"
// (start and end of a sweep), "I" (the sweep's point increment), "Va" (speed, percent), "W" (an
// axis's positioning tolerance), "Bf" and "Br" (an axis's forward and return limits).
enum class OrdenControlador : std::int8_t { Posicion, InicioBarrido, FinBarrido, Incremento, Velocidad, Tolerancia, LimiteIda, LimiteRetorno };

struct CampoControlador {
  const char* orden;      // the command's name as it is sent
  int factor;             // the value is sent times this, a whole number of its units
  double minimo, maximo;  // the scaled numbers the controller takes
  const char* que;        // what the number is, for a box ("a sweep increment")
};
const CampoControlador& CampoDe(OrdenControlador orden);

// The field of a controller argument: the value times the factor as five characters left-padded
// with "0" (45.5, 100 -> "04550"); a scaled value with decimals is rounded to a whole number
// first. False when even that does not fit in five characters.
bool ArgumentoControlador(int factor, double valor, std::string& campo);

// The field a command carries a value in; none when the value does not fit the field or is a
// number the controller does not take (a speed of 0, an increment below a thousandth).
std::optional<std::string> ArgumentoOrden(OrdenControlador orden, double valor);

// The values (before scaling) a command takes: those whose field fits and reads back within what
// the controller takes, from `minimo` to `maximo` (positions: -99.99 to 999.99).
struct ValoresOrden {
  double minimo, maximo;
};
ValoresOrden ValoresDe(OrdenControlador orden);

// How fast a controller's axes run at 100 %: the least the run counts on, in degrees (a rotary
// axis) or cm (a linear one) a second. A controller does not say it, and the run gives each move
// and each sweep the time it takes at this speed (with a margin) before it takes the axis for
// stuck. The slowest the range's axes are known to run: a rotary axis turns one revolution a
// minute (the simulated range's; the multifrequency check counts three), a linear one 6.3 cm a
// minute (the multifrequency check's EJEY; EJEX 17).
inline constexpr double kVelocidadPlenaRotativa = 6;
inline constexpr double kVelocidadPlenaLineal = 6.3 / 60;

// ---- LENZE drives

// The travel of a limited rotary axis from its return limit to its forward limit (degrees), as a
// run's set-up writes it to the drive: the return limit brought into [-180, 180) and the forward
// limit that far ahead of it as the travel goes, so that 270 and -90 give -90 to 270 and 180 and
// -180 give -180 to 180 (a whole turn), and 90 and -90 give -90 to 90.
void RecorridoRotativo(double ida, double ret, double& idaGrados, double& retGrados);

// An angle on the travel that starts at `retGrados`: the same direction, in [retGrados,
// retGrados + 360). It lies within the travel when it is not beyond the travel's forward end.
double EnRecorrido(double angulo, double retGrados);

}  // namespace corvane::config
