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

// The value a controller reads from the field of `valor` (ArgumentoOrden): the value itself, or
// rounded to the field's unit when its five characters do not hold its decimals.
double ValorLeido(OrdenControlador orden, double valor);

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

// ---- The way a controller takes a rotary axis
// A move of an ORBIT or a JAR goes in one of three direction modes: "Dad<" the controller's own way
// ('d'); "Daf<" with the angle counted from 0 to 360, the axis never passing 0° ('f'); "Dar<" with
// the angle counted from -180 to 180, the axis never passing 180° ('r'). The run's direction rule
// for a limited ORBIT axis uses the last two: with these meanings it never takes the axis past
// 180°, and so keeps it within any travel that does not hold 180° inside it. The controller's own
// way is the shorter way round on an axis it was set up without travel limits; on a limited axis
// the JAR, which gets "Dad<" for every move, goes the way within the travel it was set up with,
// while the ORBIT is given a mode for a limited axis (MueveLimitadoPorRegla). The sweep in move mode
// "MR" runs forwards from where the axis stands, through its start, to its end, whatever the mode.
// Whether the run gives the controller's limited axes a direction mode of its own (the ORBIT:
// config::SentidoLimitadoORBIT), rather than the controller's own way within their travel (the
// JAR).
bool MueveLimitadoPorRegla(Controlador tipo);
// The way a move from `desde` to `hasta` (degrees) takes in mode `sentido`: signed, forwards
// positive. (Half a turn the shorter way goes either way: its length alone is sure.)
double CaminoGiro(double desde, double hasta, char sentido);

// The travel of a limited rotary axis as a controller is set up with it: from its return limit
// forwards to its forward limit, each negative one taken round to its positive angle ("Br", "Bf");
// a whole turn from the return limit when they are one angle (its limit switch stops the axis at
// that angle from either side).
struct RecorridoGiro {
  double ret = 0;     // where the travel starts, 0 to 360
  double largo = 360; // how far it runs forwards, (0, 360]
  // The place of an angle on the travel: how far forwards from its start, 0 to 360.
  double Lugar(double angulo) const;
  // Whether the angle lies on the travel.
  bool Dentro(double angulo) const;
  // Whether a move from `desde` (on the travel) that goes `camino` degrees (forwards positive)
  // stays on it.
  bool CaminoDentro(double desde, double camino) const;
  // Where the travel starts as the definition window shows it, from the return limit: below 0 when
  // the travel reaches 360 (a travel from 100 forwards to 80 is shown from -260 to 80).
  double Inferior() const;
  // The way from `desde` to `hasta` within the travel (forwards positive).
  double CaminoDentroDe(double desde, double hasta) const { return Lugar(hasta) - Lugar(desde); }
};
RecorridoGiro RecorridoControlador(double ida, double ret);

// The run's direction rule for a limited ORBIT axis, from where it stands (`actual`, as the
// controller reports it) to `destino` (as the controller takes it): "Dar<" for a sweep axis going
// back to its start after a sweep (`retorno`); otherwise, for a target of 180 or more, "Dar<" when
// the target is beyond where the axis stands and "Daf<" when it is not; for a target below 180,
// "Daf<" when it is beyond and "Dar<" when it is not. A linear axis goes straight whatever the mode.
char ReglaSentidoORBIT(double actual, double destino, bool retorno);
// The direction mode of a move of a limited rotary ORBIT axis: the rule's when its way keeps the
// axis within its travel; the other mode when only the other one's does (a travel that holds 180° inside it); none
// when neither does (a travel that holds 0° and 180° both, and a way within it that passes one of
// them and passes the other, sets off from it or ends on it: "Daf<" leaves and reaches 0°, and
// "Dar<" 180°, on one side only; no one move of the ORBIT can make it).
std::optional<char> SentidoLimitadoORBIT(double actual, double destino, bool retorno, const RecorridoGiro& r);
// A place of the travel (an angle) from which no mode takes a limited rotary ORBIT axis to
// `destino` within it, a target at 0° or 180° (where a mode's count turns round) included; none
// when a mode does from every place of the travel, its ends included. Where each mode lands from
// a place stays the same while the place moves between the travel's ends and the angles 0° and 180°
// (where the travel and the modes' counts turn round): each of these, and each stretch between two
// of them, is judged once, by the choice of the run (SentidoLimitadoORBIT).
std::optional<double> LugarSinCaminoORBIT(double destino, bool retorno, const RecorridoGiro& r);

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
