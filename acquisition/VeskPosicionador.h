#pragma once
// The positioner during a run: the command language of the ORBIT and JAR controllers on the GPIB,
// the move of one axis to a target (through a controller, or a LENZE drive on the CAN bus), and
// the homing of every axis in use before and after a measurement.
//
// Every wait of a move ends: on arrival, on STOP (ParadaSolicitada, without a message and without
// abandoning the run), or on a failure, which abandons the run with "GPIB Bus/ BUS CAN error, the
// program will be restarted." and the status text of the failed exchange (AdquisicionAbortada = true,
// handles offline). A motion that does not end within the time its distance takes at its speed
// (PlazoMovimiento) is commanded again, at most kReiniciosMovimiento times, and then fails with
// "El eje N no termina su movimiento".
#include <optional>
#include <string>

inline constexpr double kTiempoMovimiento = 360;    // seconds a motion is given at the least
inline constexpr int kReiniciosMovimiento = 3;      // new commands of one motion before it fails
inline constexpr double kFactorPlazo = 2;           // times the time a motion takes at its speed
inline constexpr double kMargenPlazo = 60;          // seconds more, to set off and settle
inline constexpr int kConsultasPosicionORBIT = 10;  // position queries without a valid reply
inline constexpr double kEsperaConfirmacionJAR = 30;  // seconds for the JAR to confirm an axis
inline constexpr int kSeleccionesJAR = 5;           // axis selections answered for another axis

// The ORBIT and JAR command texts the run sends; n is a controller axis, the arguments are the
// five-character fields of config::ArgumentoControlador.
namespace ProtocoloControladorGPIB {
inline const std::string kPresencia = "X4<";
inline const std::string kPosicion = "X1<";
inline const std::string kParada = "H<";
std::string EjeSinLimites(const std::string& n, const std::string& tolerancia);
std::string EjeConLimites(const std::string& n, const std::string& tolerancia, const std::string& ida,
                          const std::string& retorno);
}  // namespace ProtocoloControladorGPIB

// The ORBIT's reply to its position query "X1<", read in its 11-character field: valid when its
// first character is "O", and then the axis's position in thousandths of a degree or cm stands in
// its last six characters, a whole number right-aligned ("O    090000", "O    -30000"). No
// value when the reply is not valid (the query is made again); `posicion` is the position in
// degrees or cm. False when the reply is valid but its last six characters hold no such number:
// that is no reply the ORBIT sends.
bool LeePosicionORBIT(const std::string& campo, std::optional<double>& posicion);

// The slot (AZIM 0 .. EJEY 5) whose PROGRAMADOR names controller axis `eje` (1..6), or -1.
int RanuraDeEje(int eje);

// Whether controller axis `eje` is limited: the LIMITAR of its slot, by which the run set the axis
// up with its travel limits. A slot's LIMITAR, PTOREPOSO and the rest are looked up by its slot,
// never by its controller axis number: the limits file may number the controller axes in any order.
bool EjeLimitadoAdq(int eje);

// True when the controller axis (1..6) moves a linear axis: the slot that the limits file maps to
// it is EJEX or EJEY (GPIB controllers), or the controller file calls the drive axis "lineal"
// (LENZE drives).
bool EjeLineal(int eje);

// Where a LENZE drive axis (1..6) is sent for a target in degrees or cm: a rotary axis takes a
// negative target plus 360; a limited rotary axis takes it within the travel its run set-up wrote
// (from the return limit on, so limits of -90 and 270 reach 200 as 200; with no travel written,
// above 180 minus 360); an unlimited rotary axis takes 360 as 0. A linear axis keeps its target.
// The sweep sets its start and end with the same rule.
double DestinoEnEje(int eje, double destino);

// Distance from `desde` to `hasta` round a rotary axis forwards ('f'), backwards ('r') or the
// shorter way ('d', as the controllers take "Dad<" and a drive its freely turning axis); straight
// along a linear axis (`rotativo` false).
double DistanciaGiro(double desde, double hasta, char sentido, bool rotativo);

// The seconds a motion of the axis takes: `distancia` at `porcentaje` of `velocidadPlena` (the
// axis's units a second at 100 %; a speed above 100 % runs at full speed). Infinite without a speed.
double SegundosMovimiento(double distancia, double velocidadPlena, double porcentaje);
// The seconds a motion that takes `segundos` (a move, or a sweep with the legs it runs) is given
// before the axis is taken for stuck: kFactorPlazo times them and kMargenPlazo more, never less
// than `minimo`, which a motion without a speed gets (the rules refuse it).
double PlazoMovimiento(double segundos, double minimo = kTiempoMovimiento);

// How fast controller axis `eje` (1..6) runs at 100 %, in its units a second: a LENZE drive at the
// VEL_MAX of the controller file (rpm, 6 degrees a second each), the axis of an ORBIT or JAR at the
// least the run counts on for its kind (config::kVelocidadPlenaRotativa, kVelocidadPlenaLineal).
double VelocidadPlenaEje(int eje);

// How far controller axis `eje` of an ORBIT or JAR goes from where the run left it (LugarEjes) to
// `destino` (as the controller takes it): forwards ('f'), backwards ('r') or the shorter way ('d')
// round a rotary axis, straight along a linear one. From a place the run does not know, as far as
// it can be: half a turn the shorter way, a whole turn forwards or backwards, and along a linear
// axis from the end of the positions a controller takes (-99.99 to 999.99 cm) farther from it.
double DistanciaDesdeLugar(int eje, double destino, char sentido);

// Moves controller axis `eje` (1..6) to `destino` at `velocidad` percent. On the controllers'
// paths a negative target of a rotary axis becomes target + 360 in the caller's variable; on the
// CAN path the speed is taken to two decimals. An axis outside 1..6 fails the move. A run already
// abandoned (AdquisicionAbortada = true) moves nothing.
void MueveEje(int eje, float& destino, double velocidad);

// Takes every positioner slot in use where its part in the definition sends it
// (acqdef/OrigenEjes: a limited sweep or step axis to the middle of its row, every other axis to
// its rest point), in the order AZIM .. EJEY, at the slot's maximum speed. Nothing moves once the
// run is abandoned (an initialisation that failed, or a move that failed on the way).
void LlevaEjesAlOrigen();
