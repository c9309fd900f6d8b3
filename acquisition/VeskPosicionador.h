#pragma once
// The positioner during a run: the command language of the ORBIT and JAR controllers on the GPIB,
// the move of one axis to a target (through a controller, or a LENZE drive on the CAN bus), and
// the homing of every axis in use before and after a measurement.
//
// Every wait of a move ends: on arrival, on STOP (ParadaSolicitada, without a message and without
// abandoning the run), or on a failure, which abandons the run with "GPIB Bus/ BUS CAN error, the
// program will be restarted." and the status text of the failed exchange (AdquisicionAbortada = true,
// handles offline). A motion that does not end within kTiempoMovimiento seconds is commanded again,
// at most kReiniciosMovimiento times.
#include <optional>
#include <string>

inline constexpr double kTiempoMovimiento = 360;    // seconds before a motion is commanded again
inline constexpr int kReiniciosMovimiento = 3;      // new commands of one motion before it fails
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
