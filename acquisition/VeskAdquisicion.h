#pragma once
// The driver of one acquisition or probe calibration, called by RUN ACQUISITION once the
// installation file is written (and, for a resumed run, once RecuperaAdquisicion has rebuilt it):
// the run flags reset, the configuration loaded and the sample store sized (a new run), the
// positioner, the programmer and the analyzer initialised, the axes homed (a resumed run too), the
// measurement of the run's type, the axes homed again and "FINALIZADO EL PROCESO DE MEDIDA".
//
// The run flags are looked at after every stage, so STOP (ParadaSolicitada -1) and a stage that
// abandoned the run (AdquisicionAbortada) end it at once, also during the initialisation and the
// final homing. A run that does not finish ends the same way whatever ended it: the axes halted,
// the live plot unloaded, the trace file kept and the status box saying so; the flag that ended it
// is cleared. Every run ends with the resume state cleared (TerminaAdquisicion). A run-time error
// that reaches the driver is shown in one box and ends the run in the same order.
//
// The run opens no window of the definitions: it says how it ended, and the caller acts on it.
enum class FinAdquisicion {
  Terminada,     // measured to its end, axes homed
  Interrumpida,  // stopped, abandoned, or refused before it began
  // abandoned because its first sweep was too fast for its points, after its box: the operator
  // is to lower the sweep speed or the points of the definition just run
  BarridoInicialRapido,
};
FinAdquisicion EjecutaAdquisicion();

// Halts every axis the run uses: the halt command to an ORBIT or JAR controller (its handle opened
// again when the run had closed it), the stop byte to each LENZE drive in use.
void DetieneEjesAdquisicion();
