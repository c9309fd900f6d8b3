#pragma once
// The positioner of a run, one unit for each kind corvane drives (the ORBIT and the JAR controllers
// on the GPIB, the LENZE drives on the CAN bus), behind this one face: its check and start-up, the
// set-up of the axes in use, the move of one axis, the sweep (its set-up, the wait for its end with
// a callback at each point the controller reports, so that the run, not the controller, triggers
// the analyzer, and the points the axis counted), the halts, and what it takes of an axis (linear or
// rotary, free-turning, how fast at 100 %). Each unit holds the command texts of its kind; the
// ORBIT and the JAR share what they do alike (ControladorGPIB). The run's loops, its sweep and its
// homing ask the unit of the run's positioner (ControladorDeLaCorrida) and never which kind it is.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "config/TiposConfig.h"

namespace corvane::acquisition {

enum class FinBarrido : std::int8_t;
struct Barrido;

// The points an axis gave the analyzer in a sweep, and whether the sweep must hold exactly its
// points (a drive counts its trigger pulses) or at least them (a controller's reports).
struct CuentaBarrido {
  int puntos = 0;
  bool exacta = false;
};

class UnidadControlador {
 public:
  virtual ~UnidadControlador() = default;

  // ---- Check and set-up
  // What a start-up or a set-up that goes from axis to axis tells as each axis's turn comes: the
  // positioner slot (0..5, AZIM..EJEY) and the controller axis (1..6) that moves it. The run shows
  // it, so that a start-up of some seconds an axis is seen to go on.
  using AvisoEje = std::function<void(std::size_t ranura, int eje)>;
  // Waits until the positioner answers (CompruebaPosicionador); false when the run was abandoned.
  virtual bool Comprueba() const = 0;
  // The check and the start-up of a run (InicializaControladores).
  virtual void Inicializa(const AvisoEje& aviso) const = 0;
  // The set-up of the axes in use for the run (InicializaProgramador).
  virtual void Prepara(const AvisoEje& aviso) const = 0;

  // ---- Moves
  // Moves controller axis `eje` (1..6, checked by the caller) to `destino` at `velocidad` percent.
  virtual void Mueve(int eje, float& destino, double velocidad) const = 0;
  // Whether controller axis `eje` moves a linear axis.
  virtual bool EjeLineal(int eje) const = 0;
  // How fast controller axis `eje` runs at 100 %, in its units a second.
  virtual double VelocidadPlena(int eje) const = 0;
  // Whether the axis takes a sweep's start and end as angles of one turn (a sweep of a turn or more
  // is then made in parts); `lineal` says whether the definition's sweep axis is linear.
  virtual bool GiraLibre(int eje, bool lineal) const = 0;

  // ---- The sweep (VeskBarrido: the part of the sweep in `b`)
  // Sets the part up and starts it.
  virtual FinBarrido PreparaBarrido(Barrido& b) const = 0;
  // Waits for the part's end; `alPunto` is called at every point the positioner reports as it
  // passes it (a controller reports each; a drive triggers the analyzer itself and reports none).
  virtual FinBarrido EsperaBarrido(Barrido& b, const std::function<FinBarrido()>& alPunto) const = 0;
  // Whether the positioner reports every point of a sweep as it passes it.
  virtual bool AvisaCadaPunto() const = 0;
  // The points the axis gave the analyzer in the sweep that has just ended.
  virtual CuentaBarrido PuntosDelBarrido(Barrido& b) const = 0;

  // ---- Halts
  // The main window's STOP: every axis halted at once, whatever moves it.
  virtual void Para() const = 0;
  // The halt of the axes of a run that ends unfinished.
  virtual void DetieneCorrida() const = 0;
  // The positioner's GPIB handle taken offline, if it has one open (an abandoned run).
  virtual void CierraDispositivo() const = 0;
};

// The unit of a kind; a range that names no positioner yet stops its axes as the drives do.
const UnidadControlador& ControladorDe(config::Controlador tipo);
// The unit of the positioner the run's limits file names (TipoPosicionador).
const UnidadControlador& ControladorDeLaCorrida();

}  // namespace corvane::acquisition
