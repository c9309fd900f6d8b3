#pragma once
// The positioner of a run, one unit for each kind corvane drives (the ORBIT and the JAR controllers
// on the GPIB, the LENZE drives on the CAN bus), behind this one face: whether it answers and its
// start-up, the set-up of the axes in use, the move of one axis, the sweep (its set-up, the wait for
// its end with a callback at each point the controller reports, so that the run, not the
// controller, triggers the analyzer, and the points the axis counted), the halts, and what it takes
// of an axis (linear or rotary, free-turning, how fast at 100 %). Each unit holds the command texts
// of its kind; the ORBIT and the JAR share what they do alike (ControladorGPIB).
//
// A unit stands below the run: it is given what it needs (the run's slots, EjesCorrida, the run's
// waits, Espera, and the values of each call), sends and reads its bytes, and gives back how the
// call ended. Its pauses and its looks at STOP are the Espera's: it never reaches for the window
// or the run's stop flag itself. It shows no
// box, does not beep, writes no status box and never ends the run: a failure comes back as a Fallo
// that the run turns into its box (VeskEquipos: AbandonaPor). The waits for a positioner that does
// not answer, with their boxes, are the run's (CompruebaPosicionador), made of the unit's Presente,
// Reintenta, Abre and Limpia. The run's loops, its sweep and its homing ask the unit of the run's
// positioner (ControladorDeLaCorrida) and never which kind it is.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "acqdef/DefinicionAdquisicion.h"
#include "acquisition/instrumentos/Espera.h"
#include "acquisition/instrumentos/FalloInstrumento.h"
#include "config/TiposConfig.h"
#include "config/ValoresConfig.h"

namespace corvane::acquisition {

enum class FinBarrido : std::int8_t;
struct Barrido;

// The run's axes as the positioner takes them: the slots AZIM 0 .. EJEY 5 of the run's limits file
// (each one's controller axis, LIMITAR, limits, tolerance), the measurement type (a JAR limits a
// plane's or a cylinder's linear axes whatever their LIMITAR), and the controller's GPIB address.
struct EjesCorrida {
  const config::ValoresLimites& limites;
  acqdef::ClaseMedida tipo = acqdef::ClaseMedida::Ninguna;
  int direccion = 0;

  // The controller (drive) axis 1..6 of slot `s`, 0 when the slot is not in use.
  int Programador(std::size_t s) const { return static_cast<int>(limites.programador[s].valor); }
  // Whether slot `s` is limited (LIMITAR "S").
  bool Limitada(std::size_t s) const { return limites.limitar[s] == config::Respuesta::Si; }
  // The slot whose PROGRAMADOR names controller axis `eje`, or -1.
  int Ranura(int eje) const;
  // Whether controller axis `eje` is limited: the LIMITAR of its slot, by which the run set the axis
  // up with its travel limits (a slot's values are looked up by its slot, never by its controller
  // axis number: the limits file may number the controller axes in any order).
  bool Limitado(int eje) const;
};

// The points an axis gave the analyzer in a sweep, and whether the sweep must hold exactly its
// points (a drive counts its trigger pulses) or at least them (a controller's reports).
struct CuentaBarrido {
  int puntos = 0;
  bool exacta = false;
};

// One look for the positioner: whether it answers, and when it does not, what the run's wait shows
// (a beep or not, the connection box's text, the box that asks to switch it on, and the message when
// the attempts run out) and the bus status the unit tries again after (a CAN adapter's).
struct Presencia {
  bool presente = true;
  bool pitido = false;
  std::string conexion;
  std::string aviso;
  std::string final;
  std::int32_t estado = 0;
};

// How the start-up of the positioner went: ready; a controller that does not answer its presence
// query (the run asks the operator to switch it on and checks it again; `estado` is the status of
// the query); failed (the Fallo says why); or stopped by the STOP heard in one of its pauses, after
// which nothing more was sent.
struct Arranque {
  enum class Fin : std::int8_t { Listo, SinRespuesta, Fallo, Parada } fin = Fin::Listo;
  int estado = 0;
};

// How a move ended: the axis arrived, STOP came, or it failed (the Fallo says why).
enum class FinMovimiento : std::int8_t { Llegada, Parada, Fallo };

// Where an axis the run set up with travel limits stands against that travel, as the positioner
// counts both: `posicion` where it stands, `inferior` to `superior` the travel as the definition
// window shows it, and whether the one lies within the other. `aMano` says how the operator brings
// the axis within its travel by hand ("with ...").
struct LugarEje {
  double posicion = 0;
  double inferior = 0, superior = 0;
  bool dentro = true;
  std::string aMano;
};

// Where the run takes the sweep's axis before the sweep is set up, and at what speed.
struct PrePosicion {
  float destino = 0;
  double velocidad = 0;
};

class UnidadControlador {
 public:
  virtual ~UnidadControlador() = default;

  // ---- Check and set-up
  // What a start-up or a set-up that goes from axis to axis tells as each axis's turn comes: the
  // positioner slot (0..5, AZIM..EJEY) and the controller axis (1..6) that moves it. The run shows
  // it, so that a start-up of some seconds an axis is seen to go on.
  using AvisoEje = std::function<void(std::size_t ranura, int eje)>;
  // One look: whether the positioner answers (a device at the controller's address, a healthy CAN
  // bus). A look that pauses (the controller's device, released) pauses by `espera`.
  virtual Presencia Presente(const EjesCorrida& e, const Espera& espera) const = 0;
  // What the unit does before it looks again after an unanswered look (a CAN bus reset).
  virtual void Reintenta(const Presencia& p) const = 0;
  // Once it answers: opens its device (the handle of an earlier check released). False when the
  // positioner has no device of its own to open (the drives: the adapter stays as it is).
  virtual bool Abre(const EjesCorrida& e) const = 0;
  // The device opened cleared.
  virtual void Limpia() const = 0;
  // The start-up of a run, once the positioner answers (InicializaControladores). A start-up that
  // goes from axis to axis pauses between its exchanges over at STOP (Espera::PausaHastaParada):
  // a STOP heard in one ends it there, and the unit sends nothing more.
  virtual Arranque Arranca(const EjesCorrida& e, const AvisoEje& aviso, const Espera& espera, Fallo& fallo) const = 0;
  // The set-up of the axes in use for the run (InicializaProgramador); false when it failed. A STOP
  // heard in one of its pauses ends it there with nothing more sent, as it ends a move: the run
  // hears the STOP itself.
  virtual bool Prepara(const EjesCorrida& e, const AvisoEje& aviso, const Espera& espera, Fallo& fallo) const = 0;

  // ---- Where the axes stand
  // Where controller axis `eje` (1..6, limited) stands against the travel the set-up gave the
  // positioner: an ORBIT's axis at the place its position query gives, a rotary one round the
  // travel from its return limit forwards to its forward limit, a linear one straight between its
  // limits; a drive's axis at the count it holds, straight against the travel the run's set-up
  // wrote to it. None where the positioner does not say where its axes stand (the JAR), or holds no
  // travel (limits of one value: a linear axis's hold it nowhere, a drive's rotary axis's leave it
  // a whole turn). False when the exchange failed; a STOP the Espera hears in its pauses leaves
  // none, and true: the run, which moves nothing after it, says so.
  virtual bool LugarEnRecorrido(const EjesCorrida& e, int eje, const Espera& espera, std::optional<LugarEje>& lugar,
                                Fallo& fallo) const = 0;

  // ---- Moves
  // Moves controller axis `eje` (1..6, checked by the caller) to `destino` at `velocidad` percent;
  // `retorno` says the move takes a limited sweep axis back to its start after a sweep. A STOP the
  // Espera hears ends the move (Parada) with nothing more sent.
  virtual FinMovimiento Mueve(const EjesCorrida& e, int eje, float& destino, double velocidad, bool retorno,
                              const Espera& espera, Fallo& fallo) const = 0;
  // Whether controller axis `eje` moves a linear axis.
  virtual bool EjeLineal(const EjesCorrida& e, int eje) const = 0;
  // How fast controller axis `eje` runs at 100 %, in its units a second.
  virtual double VelocidadPlena(const EjesCorrida& e, int eje) const = 0;
  // Whether the axis takes a sweep's start and end as angles of one turn (a sweep of a turn or more
  // is then made in parts); `lineal` says whether the definition's sweep axis is linear.
  virtual bool GiraLibre(int eje, bool lineal) const = 0;

  // ---- The sweep (VeskBarrido: the part of the sweep in `b`)
  // Where the run takes the axis before the part is set up, if anywhere.
  virtual std::optional<PrePosicion> PrePosicionBarrido(const EjesCorrida& e, const Barrido& b) const = 0;
  // Sets the part up and starts it; a STOP the Espera hears ends the set-up (Parada).
  virtual FinBarrido PreparaBarrido(const EjesCorrida& e, Barrido& b, const Espera& espera) const = 0;
  // Waits for the part's end; `alPunto` is called at every point the positioner reports as it
  // passes it (a controller reports each; a drive triggers the analyzer itself and reports none). A
  // part that does not end in its time comes back as FinBarrido::Plazo: the run checks the
  // positioner and then calls Retoma before it starts the sweep again. A STOP the Espera hears ends
  // the wait (Parada).
  virtual FinBarrido EsperaBarrido(Barrido& b, const Espera& espera, const std::function<FinBarrido()>& alPunto) const = 0;
  // What follows the check of a positioner whose sweep did not end in time, before the sweep starts
  // again (a controller is halted).
  virtual FinBarrido Retoma(Barrido& b) const = 0;
  // Whether the positioner reports every point of a sweep as it passes it.
  virtual bool AvisaCadaPunto() const = 0;
  // The points the axis gave the analyzer in the sweep that has just ended.
  virtual CuentaBarrido PuntosDelBarrido(Barrido& b) const = 0;

  // ---- Halts
  // The main window's STOP: every axis halted at once, whatever moves it.
  virtual void Para() const = 0;
  // The halt of the axes of a run that ends unfinished.
  virtual void DetieneCorrida(const EjesCorrida& e) const = 0;
  // The positioner's GPIB handle taken offline, if it has one open (an abandoned run).
  virtual void CierraDispositivo() const = 0;
};

// The unit of a kind; a range that names no positioner yet stops its axes as the drives do.
const UnidadControlador& ControladorDe(config::Controlador tipo);

}  // namespace corvane::acquisition
