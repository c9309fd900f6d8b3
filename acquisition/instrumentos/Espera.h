#pragma once
// The run's waits as a unit is handed them: everything a unit waits for and every look it takes at
// the operator's STOP goes through the Espera the run gives its call, so that the unit never sees
// the window, the view or the run's stop flag. The run's own Espera lets window events through
// while it waits and looks at the stop flag the main window's STOP raises (EsperaDeLaCorrida); a
// test hands a unit one of its own, which says STOP where the test wants it.
//
// A pause is counted on the clock the run uses, and lasts as long whatever comes in it: a STOP
// heard meanwhile is said at its end (Pausa). Where the unit is to stop waiting as soon as STOP is
// heard (a drive's start-up and set-up, which a STOP ends within a second), it asks for a pause
// over at STOP (PausaHastaParada).

namespace corvane::acquisition {

class Espera {
 public:
  virtual ~Espera() = default;
  // A pause of `segundos` with window events let through all along; false when STOP has been asked
  // for by its end.
  virtual bool Pausa(float segundos) const = 0;
  // A pause of `segundos` with window events let through, over as soon as STOP is heard in it:
  // false then, or when STOP had been asked for already.
  virtual bool PausaHastaParada(float segundos) const = 0;
  // One look: whether STOP has been asked for.
  virtual bool Parada() const = 0;
  // Window events let through once (a STOP among them is seen by the next look).
  virtual void Eventos() const = 0;
};

}  // namespace corvane::acquisition
