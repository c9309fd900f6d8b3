#pragma once
// The link to the LENZE axis drives on the CAN bus: opening the adapter, network management, the
// repeated-send rule, the adapter's status texts, drive-code reads and writes, the axes' control
// frames and the decoding of their status frames into the shared axis tables.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/can/can.h"

// The 14-byte frame record exchanged with the adapter.
using MensajeCAN = corvane::can::CanMsg;

// -1 after a successful open of the adapter; 0 before and after a failed one.
inline std::int16_t BusCANAbierto = 0;
// Stop flag of the acquisition (STOP, the CAN health check, a drive fault or profile error during
// an acquisition, a limit switch of drive axis 2).
inline std::int16_t ParadaSolicitada = false;
// Stop flag of the manual axis windows.
inline std::int16_t ParadaModoManual = 0;
// "ModoQUOLMAR" during an acquisition, "ModoManual" while an axis window drives an axis.
inline std::string ModoMovimiento;

// Axis tables filled from the status frames; element = drive axis - 1.
inline std::array<std::int32_t, 6> PalabraEstadoEje{};
inline std::array<std::array<std::int16_t, 16>, 6> EstadoEjes{};
inline std::array<double, 6> ContadorEjes{};
inline std::array<double, 6> PosicionEjes{};
inline std::int16_t LimitePositivoEje2 = 0;
inline std::int16_t LimiteNegativoEje2 = 0;
// Last control byte and last command byte stored for each axis before sending.
inline std::array<std::int16_t, 6> ControlEje{};
inline std::array<std::int16_t, 6> MandoEje{};

// What the link, the acquisition and the axis windows show in the main window: the status box
// (the run's status text, as the run keeps it), the axis position labels and their colour (red
// while the axis moves), and the check mark of the remote-control item "Computer". The main
// window installs these; without them nothing is shown. `paradaVesk`: the text of a run the link
// stops (a drive's fail or profile error), which becomes the run's status text, as a STOP's does.
struct SalidaPrincipal {
  std::function<void(const std::string&)> textoVesk;
  std::function<void(const std::string&)> paradaVesk;
  std::function<void(int indice, const std::string&)> etiquetaEje;
  std::function<void(int indice, long color)> colorEje;
  std::function<void()> marcaOrdenador;
  // The connection box txtConect and the system beep of the instrument checks.
  std::function<void(const std::string&)> textoConect;
  std::function<void()> pitido;
  // The acquisition's time boxes (txtTimeBarr, txtTimeTotal) and its STOP button.
  std::function<void(const std::string& barrido, const std::string& total)> tiemposAdquisicion;
  std::function<void(bool)> habilitaStop;
  // The live plot has been loaded (true) or unloaded (false): the button that shows it again.
  std::function<void(bool)> graficaCargada;
};
inline SalidaPrincipal VistaPrincipal;

// Identifiers of the axes' frames (axis 1..6).
std::uint32_t IdControlEje(int eje);
std::uint32_t IdEstadoEje(int eje);

// Opens the adapter at 500 kbit/s with standard frames; `estado` is 0, or the adapter's status on
// failure, which the caller tells the operator of (TextoEstadoCAN gives its texts). Nothing is shown.
void AbreBusCAN(std::int32_t& estado);
// Closes the adapter when it is open and clears BusCANAbierto, so that the next open starts on a
// closed adapter.
void CierraBusCAN();
// Appends the text of every set status bit, each followed by CR LF.
void TextoEstadoCAN(std::int32_t estado, std::string& texto);
// One network-management frame [0x81 + orden, nodo], only while the bus is open.
void EnviaNMT(std::int16_t nodo, std::int16_t orden);
// Reset of communication of all nodes, with the repeated-send rule.
void ReiniciaComunicacionCAN();
// What a check of the bus does when the adapter reports the status `estado` (not 0): an adapter
// that is closed (a sweep's time-out recovery closed it) or bus-off is opened afresh first (a
// bus-off controller sends nothing, a reset of the nodes included, until CAN_Init resets it); then
// the communication of every node is reset by one network-management frame and, 0.2 s later, with
// the repeated-send rule, and 0.2 s more pass before the caller reads the status again.
void ReponeBusCAN(std::int32_t estado);
void ArrancaNodoCAN(std::int16_t nodo, std::int32_t& resultado);
void ParaNodoCAN(std::int16_t nodo, std::int32_t& resultado);

// A whole number with halves rounded to the even neighbour, as the runtime's conversions round
// the values that go to a drive.
double RedondeaPar(double v);

// Drive codes: formats 0 (x 10000, signed 16-bit range), 1 (x 10000, unsigned 16-bit range),
// 2 (signed 32-bit), 3 (unsigned 32-bit). Results: 0 success, 128 refused by the drive, 2048 no
// reply to a read, otherwise the adapter's code. A reply is a frame of eight bytes from the node's
// answer identifier; a frame of another length is dropped.
void LeeCodigoDrive(std::int16_t nodo, std::int16_t canal, std::int16_t codigo, std::int16_t subindice,
                    double& valor, std::int16_t formato, std::int32_t& resultado);
void EscribeCodigoDrive(std::int16_t nodo, std::int16_t canal, std::int16_t codigo, std::int16_t subindice,
                        double valor, std::int16_t formato, std::int32_t& resultado);
void EscribeModoGiroDrive(std::int16_t nodo, std::int16_t canal, std::int16_t modo, std::int16_t perfil,
                          std::int32_t& resultado);
// The axis's control frame with the eight data bytes, by the repeated-send rule.
void EnviaControlEje(std::int16_t eje, const std::array<std::uint8_t, 8>& datos, std::int32_t& resultado);
// Waits at most 1 s for the axis's status frame (eight bytes from its status identifier; a frame
// of another length is dropped) and decodes it into the axis tables and flags.
void LeeEstadoEje(std::int16_t eje);
// A round of a wait that polls the axis's drive (PollWait, kSondeoEstadoCAN). On the real clock the
// axis's frames that queued while the wait slept are decoded in turn, to the last the adapter holds,
// without waiting for one more (a frame that stops the run or the manual move ends the reading, as
// the wait stops at it), and the box shows the latest position: the wait sees where the drive
// stands now and sleeps its period again; when none had come, LeeEstadoEje waits for one. On a
// virtual clock, LeeEstadoEje: one frame a round, as the wait has always read them.
void SondeaEstadoEje(std::int16_t eje);
// How often a wait for a drive (the end of a motion or of a sweep) reads its status while the
// adapter holds no frame of it (PollWait: on the real clock the wait sleeps in between). The
// drives send their status every hundredth of a second; the frames that come meanwhile wait in
// the adapter and are read at the next round (SondeaEstadoEje), so five times a second is as
// often as anyone needs to see where a drive stands, and the adapter's queue holds every frame
// of six drives in between. A run's wait knows when its motion is to end and reads each frame
// from then on (PollWait::Expect): the end is seen as the drive reports it.
inline constexpr double kSondeoEstadoCAN = 0.2;

// The control byte stored in ControlEje and sent with command byte 0, and the command byte stored
// in MandoEje and sent with control byte 0; both answer the send's result.
std::int32_t EnviaControl(int eje, int control);
std::int32_t EnviaMando(int eje, int mando);
// Shows an axis position (degrees or cm) on the main window's label of the axis: a negative value
// plus 360, three decimals, "." as the decimal point.
void MuestraPosicionEje(int eje, double posicion);
