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
// A unit stands below the run: it is given what the run asks of the analyzer (MedidaAnalizador) and
// gives back how the call ended. Every command is one write to DispositivoAnalizador and is checked:
// a write the analyzer does not take ends the call with a Fallo, which the run turns into its box
// as it abandons itself (VeskEquipos: AbandonaPor), so a run never goes on with an analyzer half set
// up. A unit shows no box and never ends the run itself. A call that waits (a point's measurement,
// the end of a sweep, the read of the stored sweeps) is handed the run's Espera, and waits and looks
// at STOP only through it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "acqdef/DefinicionAdquisicion.h"
#include "acquisition/instrumentos/Espera.h"
#include "acquisition/instrumentos/FalloInstrumento.h"
#include "config/TiposConfig.h"
#include "config/ValoresConfig.h"
#include "platform/text/vbtext.h"

// Seconds the analyzer may take to measure one point of a multifrequency sweep.
inline constexpr double kEsperaPuntoAnalizador = 30;
// Seconds a PNA, ZVA, 8530 or 8510 may take, once the axis has passed the last point of a CW or LF
// sweep, to say that it measured every point; a sweep it does not finish by then lost points.
inline constexpr double kEsperaFinAnalizador = 2;

namespace corvane::acquisition {

// How a wait for the analyzer ended: done; the sweep short of points (measured again, or the
// run's first sweep too fast); STOP; or failed (the Fallo says why; the run is abandoned and the
// live plot unloaded).
enum class EsperaAnalizador { Completa, Incompleta, Parada, Abandonada };

// How a read of the analyzer's traces went: every value read; values lost (the sweep has no samples
// and is measured again, ErrorPuntos); failed (the Fallo says why, the sweep has no samples); or
// nothing read (a model that stores no sweeps).
enum class Lectura { Bien, Perdida, Fallo, Nada };

// What the run asks of its analyzer, as the run holds it at the time of the call: the model and its
// address, the source's address, the definition's frequencies (elements 1..n, `numeroFrecuencias`
// of them), its power, IF bandwidth and cal set, the limits file's multiple source, the S-parameter,
// the points of a sweep, whether the run is multifrequency, and its sweep row and measurement type
// (the 8530 sweeps in its angle domain).
struct MedidaAnalizador {
  config::Analizador modelo = config::Analizador::Ninguno;
  int direccion = 0;
  text::Numero fuente;
  const std::vector<config::FrecuenciaMHz>* frecuencias = nullptr;
  int numeroFrecuencias = 0;
  text::Numero potencia, anchoBanda;
  std::optional<std::int16_t> calSet;
  config::Armonico armonico{};
  text::Numero factorMultip;
  std::string parametroS;
  int puntos = 0;
  bool multifrecuencia = false;
  acqdef::ClaseEje ejeBarrido = acqdef::ClaseEje::Ninguno;
  text::Numero inicioBarrido, finBarrido, incrementoBarrido;
  acqdef::ClaseMedida tipo = acqdef::ClaseMedida::Ninguna;
};

// The live plot's top level, its dB a division, and the length of the span reply, as a set-up
// leaves them for the run.
struct AjusteGrafica {
  std::string referencia, escala, respuestaSpan;
};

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
  virtual std::vector<std::string> Preset(const MedidaAnalizador& m) const = 0;
  // The set-up of a CW or LF run for frequency index `frecuencia`; false when the model has none
  // (nothing is written then). `calSetActivo` says whether a cal set is on for the run, and comes
  // back so; the plot's scale comes back in `grafica`.
  virtual bool PreparaUnaFrecuencia(const MedidaAnalizador& m, int frecuencia, bool& calSetActivo,
                                    std::vector<std::string>& comandos, std::optional<AjusteGrafica>& grafica) const = 0;
  // The set-up of a multifrequency run, sent; the analyzer's sweep time (seconds) comes back in
  // `tiempo`, 0 when the model does not say it, and the plot's scale in `grafica`. False when it
  // failed.
  virtual bool PreparaMultifrecuencia(const MedidaAnalizador& m, double& tiempo, std::optional<AjusteGrafica>& grafica,
                                      Fallo& fallo) const = 0;
  // The frequency (the definition's text, in GHz) of a single-frequency run; `conSpan` asks the
  // span too, where the model is asked it.
  virtual ComandosFrecuencia Frecuencia(const std::string& ghz, bool conSpan) const = 0;

  // ---- The sweep
  // The commands that arm the analyzer for one sweep.
  virtual std::vector<std::string> Arma(bool multifrecuencia) const = 0;
  // One measurement of every frequency at point `punto` of a multifrequency sweep that a controller
  // reports point by point: triggered, and its completion awaited for at most
  // kEsperaPuntoAnalizador seconds; a STOP `espera` sees at a look between two polls ends it there.
  virtual EsperaAnalizador MidePunto(const MedidaAnalizador& m, int punto, const Espera& espera,
                                     Fallo& fallo) const = 0;
  // Whether the analyzer measured every point of the CW or LF sweep whose last point the axis has
  // just passed, asked for at most kEsperaFinAnalizador seconds; a STOP `espera` says at the end of
  // a pause between two questions ends it there.
  virtual EsperaAnalizador BarridoCompleto(const MedidaAnalizador& m, const Espera& espera, Fallo& fallo) const = 0;
  // Whether the run counts the points of its sweeps (a run with no analyzer measures none).
  virtual bool CuentaPuntos() const { return true; }

  // ---- Its traces
  // The current trace into `tabla`, samples 1..n (element 0 unused), each 16 bytes (two big-endian
  // doubles); `tipo` 1 is the measured trace (see VeskAnalizador.h).
  virtual Lectura LeeTraza(const MedidaAnalizador& m, std::int16_t tipo, std::vector<std::string>& tabla,
                           Fallo& fallo) const = 0;
  // Every sweep the analyzer stored during a multifrequency sweep of a CAN axis; a model that stores
  // none reads nothing (Lectura::Nada) and leaves `tabla` as it was. A model that pauses in the read
  // pauses by `espera`.
  virtual Lectura LeeBarridos(const MedidaAnalizador& m, const Espera& espera, std::vector<std::string>& tabla,
                              Fallo& fallo) const = 0;
};

// The unit of a model; for none, the unit that sends nothing and measures nothing.
const UnidadAnalizador& AnalizadorDe(config::Analizador modelo);

// The model an identity names: "HP8510..." and "HP8530..." (their answer to "OUTPIDEN;"), and
// "<maker>,<model>,<serial>,<firmware>" (the answer to "*IDN?") of a Rohde & Schwarz ZVA or of an
// Agilent (Keysight, Hewlett-Packard) PNA, whose model numbers are E835x, E836x and N52xx.
// Ninguno for any other text: an instrument the run cannot drive.
config::Analizador ModeloIdentificado(const std::string& respuesta);

}  // namespace corvane::acquisition
