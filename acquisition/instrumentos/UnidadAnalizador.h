#pragma once
// The network analyzer of a run, one unit for each model corvane drives (8510, 8530, ZVA, PNA),
// behind this one face: who it is, its preset, the set-up of a single-frequency (CW, LF) and of a
// multifrequency run, the frequency of a single-frequency run, the arming of a sweep, the trigger
// and completion of one point, whether a triggered sweep took every point, and the reads of its
// traces. Each unit holds the command texts of its model; the 8510 and the 8530 share what the HP
// family does alike (FamiliaHP), the ZVA and the PNA what their SCPI does alike (FamiliaSCPI). The
// run's loops and its sweep ask the unit of the run's model (AnalizadorDeLaCorrida) and never which
// model it is.
//
// Every command is one write to DispositivoAnalizador and is checked: a write the analyzer does not
// take abandons the run with the analyzer's message, so a run never goes on with an analyzer half
// set up. The callers look at AdquisicionAbortada after each call.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/TiposConfig.h"

// Seconds the analyzer may take to measure one point of a multifrequency sweep.
inline constexpr double kEsperaPuntoAnalizador = 30;
// Seconds a PNA, ZVA, 8530 or 8510 may take, once the axis has passed the last point of a CW or LF
// sweep, to say that it measured every point; a sweep it does not finish by then lost points.
inline constexpr double kEsperaFinAnalizador = 2;

namespace corvane::acquisition {

// How a wait for the analyzer ended: done; the sweep short of points (measured again, or the
// run's first sweep too fast); STOP; or the run abandoned with its box (the caller unloads the
// live plot).
enum class EsperaAnalizador { Completa, Incompleta, Parada, Abandonada };

// The commands that set the frequency of a single-frequency run, and whether the last of them is a
// span query whose reply is to be read.
struct ComandosFrecuencia {
  std::vector<std::string> comandos;
  bool leeSpan = false;
};

class UnidadAnalizador {
 public:
  virtual ~UnidadAnalizador() = default;

  // ---- Who it is
  // The query the model answers with its identity; empty for none.
  virtual std::string ConsultaIdentificacion() const = 0;
  // Whether an identity (trimmed, upper case) names this model.
  virtual bool SeIdentifica(const std::string& identidad) const = 0;

  // ---- Preset and set-up
  // The box of a run whose sweep holds more points than the model measures (the rules refuse it
  // before anything moves); none when it measures them.
  virtual std::optional<std::string> PuntosNoAdmitidos(int puntos) const = 0;
  // The preset of the model, in the order it is sent.
  virtual std::vector<std::string> Preset() const = 0;
  // The set-up of a CW or LF run for frequency index `frecuencia`; false when the model has none
  // (nothing is written then). Sets ReferenciaGrafica, EscalaGrafica, RespuestaSpan and CalSetActivo.
  virtual bool PreparaUnaFrecuencia(int frecuencia, std::vector<std::string>& comandos) const = 0;
  // The set-up of a multifrequency run, sent; the analyzer's sweep time (seconds) comes back in
  // `tiempo`, 0 when the model does not say it. False when the run was abandoned.
  virtual bool PreparaMultifrecuencia(double& tiempo) const = 0;
  // The frequency (the definition's text, in GHz) of a single-frequency run; `conSpan` asks the
  // span too, where the model is asked it.
  virtual ComandosFrecuencia Frecuencia(const std::string& ghz, bool conSpan) const = 0;

  // ---- The sweep
  // The commands that arm the analyzer for one sweep.
  virtual std::vector<std::string> Arma(bool multifrecuencia) const = 0;
  // One measurement of every frequency at point `punto` of a multifrequency sweep that a controller
  // reports point by point: triggered, and its completion awaited for at most
  // kEsperaPuntoAnalizador seconds.
  virtual EsperaAnalizador MidePunto(int punto) const = 0;
  // Whether the analyzer measured every point of the CW or LF sweep whose last point the axis has
  // just passed, asked for at most kEsperaFinAnalizador seconds.
  virtual EsperaAnalizador BarridoCompleto() const = 0;
  // Whether the run counts the points of its sweeps (a run with no analyzer measures none).
  virtual bool CuentaPuntos() const { return true; }

  // ---- Its traces
  // The current trace into `tabla`, samples 1..n (element 0 unused), each 16 bytes (two big-endian
  // doubles); `tipo` 1 is the measured trace. Sets or clears ErrorPuntos (see VeskAnalizador.h).
  virtual void LeeTraza(std::int16_t tipo, std::vector<std::string>& tabla) const = 0;
  // Every sweep the analyzer stored during a multifrequency sweep of a CAN axis; a model that stores
  // none reads nothing and leaves `tabla` and ErrorPuntos as they were.
  virtual void LeeBarridos(std::vector<std::string>& tabla) const = 0;
};

// The unit of a model; for none, the unit that sends nothing and measures nothing.
const UnidadAnalizador& AnalizadorDe(config::Analizador modelo);
// The unit of the analyzer the run's limits file names (ModeloAnalizador).
const UnidadAnalizador& AnalizadorDeLaCorrida();

// The model an identity names: "HP8510..." and "HP8530..." (their answer to "OUTPIDEN;"), and
// "<maker>,<model>,<serial>,<firmware>" (the answer to "*IDN?") of a Rohde & Schwarz ZVA or of an
// Agilent (Keysight, Hewlett-Packard) PNA, whose model numbers are E835x, E836x and N52xx.
// Ninguno for any other text: an instrument the run cannot drive.
config::Analizador ModeloIdentificado(const std::string& respuesta);

}  // namespace corvane::acquisition
