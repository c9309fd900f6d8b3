#pragma once
// What the four manual axis windows (position, jog, register and relative modes) share: the
// checks of their axis, value and speed boxes, the drive values of their numbers, the arrival
// test, and one move of an axis from its set-up to its end, with STOP, a drive fault, a refused
// exchange and a time bound all ending it.
#include <functional>
#include <optional>
#include <string>

#include "platform/forms/forms.h"

// Whether an acquisition is running; the acquisition installs it. While it answers true the axis
// windows start nothing.
inline std::function<bool()> AdquisicionEnCurso;
// The one place where the axis windows ask whether they may start moving an axis.
bool PermiteMovimientoManual();

// The drive axis (1..6) a box names, its text read whole by the reader of whole numbers; 0 when
// it names none (also for a text that is no whole number, which is never taken by its leading
// digits).
int NumeroEje(const std::string& texto);

// The axis box as it is left: refused (out of range: text "1" and the focus back), an inactive
// axis (the "DISABLED AXIS" box, the focus back with the caret at the start), or a valid one. An
// axis that was read is written back as the number it is ("05" becomes "5").
enum class EstadoCajaEje { Rechazado, Inactivo, Valido };
EstadoCajaEje CompruebaCajaEje(corvane::forms::TextBox& caja, const std::string& avisoInactivo);

// The range of a value box for the axis a box names: by its type, -360 to 360 (°) for a rotary
// axis and 0 to 10000 (cm) for a linear one, nothing for any other; the axis limits in degrees for
// a limited rotary axis when `conLimites`.
struct RangoValor {
  std::string minimo, maximo, unidades;
};
RangoValor RangoDeEje(const std::string& textoEje, bool conLimites);

// A value box left: its text read whole by the reader of numbers (an empty text is 0) and held
// against the range; `comparado`, when given, makes of the value the number held against it (where
// an increment takes the axis). In range: the value, written back with four decimals. Otherwise,
// and for a text that is no number: the range box, the upper bound put back with four decimals,
// the focus back, and no value. The caret goes to the start.
std::optional<double> CompruebaCajaValor(corvane::forms::TextBox& caja, const RangoValor& rango,
                                         const std::string& nombre, const std::string& simbolo,
                                         const std::function<double(double)>& comparado = nullptr);
// A speed box left: 0 to 100 %, read as a value box is. In range: the value (0 for an empty box,
// which stays empty), written back with four decimals. Otherwise the range box, "100.0000" and the
// focus back, and no value. The caret goes to the start.
std::optional<double> CompruebaCajaVelocidad(corvane::forms::TextBox& caja, const std::string& nombre,
                                             const std::string& simbolo, const std::string& titulo);

// Speed in drive values per second of a speed percentage of the axis's VEL_MAX.
double VelocidadDrive(int eje, double porcentaje);
// Whether an axis position (degrees or cm) lies within half the axis's positioning window of a
// target in drive values; a rotary axis compares angles, so 0 and 359.9999 are the same place.
bool DentroDeVentana(int eje, double posicion, double objetivoDrive);
// The axis label of the main window: red while the axis moves, black afterwards.
void MarcaEjeEnMovimiento(int eje, bool enMovimiento);

// GO disables itself while its move runs. So that the keys never wait on a disabled button, STOP,
// when it can be pressed, takes them as the move starts (Enter or Space then stops the axis), and
// GO takes them back as the move ends and GO is enabled again, unless the operator has put them on
// another control meanwhile.
void FocoAlArrancar(corvane::forms::CommandButton& stop);
void FocoAlTerminar(corvane::forms::CommandButton& go, const corvane::forms::CommandButton& stop);

// What the run of a position, register or relative move shows on its window, which it knows by
// these alone: the window's flag of a move under way (true from GO until the move has ended; the
// window's close stops the axis meanwhile), its GO and STOP, the label that reports the end, and
// the window itself, which a cancelled move closes.
struct VentanaMovimiento {
  corvane::forms::Form& ventana;
  bool& enCurso;
  corvane::forms::CommandButton& go;
  const corvane::forms::CommandButton& stop;
  corvane::forms::Label& aviso;
};

// One move of an axis window. The set-up steps send, wait (letting window events through) and
// note a refused exchange; each answers false once the move is to be abandoned: an exchange
// failed, or STOP, a drive fault, a lasting bus error or the window's close raised the manual stop
// flag while it waited. So a STOP during the set-up never lets the start bytes follow.
class MovimientoEje {
 public:
  enum class Fin { Llegada, Parada, Plazo };

  explicit MovimientoEje(int eje) : eje_(eje) {}
  int Eje() const { return eje_; }

  bool Escribe(int codigo, int subindice, double valor, float espera = 0.1f);
  bool Modo(int modo, int perfil, float espera = 0.1f);
  bool Control(int control, float espera = 0.1f);
  bool Espera(float segundos);
  bool Abandonado() const;

  // The axis position read from the drive, in drive values; `porDefecto` when it does not answer.
  double LeePosicion(double porDefecto = 0) const;
  // The start of the wait: the label red, the position read and shown, one status read. Answers
  // the position read (drive value, 0 when the drive does not answer).
  double MarcaArranque();
  // The wait for the end of the move: window events, the stop flag, one status read, the arrival
  // test, until one of them ends it or `plazo` seconds have passed since the call.
  Fin EsperaFin(double plazo, const std::function<bool()>& llegada);
  // The axis's last status says target reached, within the positioning window of `objetivo`
  // (drive value).
  bool EnDestino(double objetivo) const;
  // The end of the wait. Arrival: 0.2 s, the control byte 0, the label black, 0.1 s; answers
  // true. Otherwise the cancel path (CancelaMovimiento with `aviso`); answers false.
  bool Concluye(corvane::forms::Form& ventana, Fin fin, const std::string& aviso);

 private:
  int eje_;
  bool fallo_ = false;
};

// The end of a move that did not arrive: the stop byte to the axis, "<texto>" (with a note when
// the time bound ended it) titled "ERROR CONTROLLER", and the window closed.
void CancelaMovimiento(corvane::forms::Form& ventana, int eje, const std::string& texto, MovimientoEje::Fin fin);

// Seconds a move may take before it is given up: twice the time the distances (drive values)
// take at their speeds (drive values per second; a speed of 0 adds nothing), two ramps and 30 s.
double PlazoMovimiento(int eje, std::initializer_list<std::pair<double, double>> tramos);
