#pragma once
// The instruments of a run on the GPIB and the CAN bus: the waits for a switched-off positioner or
// analyzer, the analyzer's identity, and the one way a run is abandoned on an instrument failure
// (the failure a unit gives back, instrumentos/FalloInstrumento). The bus itself, whether a device
// answers and the texts of its status words, is instrumentos/TransporteGPIB.
//
// Every wait here ends: when the instrument answers, when the operator presses Cancel in the box
// that asks to switch it on, when STOP is pressed (ParadaSolicitada), or after kIntentosConexion
// unanswered attempts. The last three abandon the run: AdquisicionAbortada becomes true and the
// instruments' handles are taken offline, so nothing after the check sends to a dead device.
#include <cstddef>
#include <cstdint>
#include <string>

#include "acquisition/instrumentos/FalloInstrumento.h"
#include "acquisition/instrumentos/TransporteGPIB.h"
#include "config/TiposConfig.h"

// Attempts of a connection wait before the run is given up.
inline constexpr int kIntentosConexion = 10;

// Waits for a GPIB instrument at the address: `textoConect` goes to the connection box and `aviso`
// to the box that asks to switch it on at each unanswered attempt; `final` is the message when the
// attempts run out. False when the run was abandoned instead.
bool EsperaEquipoGPIB(int direccion, const std::string& textoConect, const std::string& aviso, const std::string& final);

// Waits until the positioner answers, looking at it through the unit of its kind (instrumentos/):
// for LENZE drives a healthy CAN bus (a closed adapter is opened again), for an ORBIT or JAR
// controller its device at DireccionControlador, which is then opened into DispositivoControlador
// (the handle of an earlier check released) and cleared. False when the run was abandoned instead.
bool CompruebaPosicionador();
// Waits until the analyzer answers at DireccionAnalizador, opens DispositivoAnalizador, polls and
// clears it, and makes sure it is the model the limits file names (IdentificaAnalizador) before
// anything is sent to it or moved. False when the run was abandoned instead.
bool ConectaAnalizador();

// Asks the analyzer at DireccionAnalizador who it is: first with the query of the model the limits
// file names, and, when that goes unanswered (the other models refuse it, as their manuals say),
// with the query of the other family (each model's unit says its query and whether an identity names
// it: instrumentos/). True when the model that answers is the one the limits
// name; otherwise the run is abandoned with one box that says which model answered (or that
// nothing the run drives did) and which the limits file names; a query that fails on the bus
// abandons it with the message of every failed exchange with the analyzer. An analyzer that lets
// both queries time out and answers no serial poll either is silent, not of another kind: its box
// says it does not answer (AbandonaAnalizadorSinRespuesta). The queries go on a
// handle of their own whose time-out is 3 s, so that an unanswered one holds the run no longer. A
// limits file that names no model is not checked (nothing is sent to such an analyzer).
bool IdentificaAnalizador();

// Abandons the run on a reply that is not what the instrument sends: a critical box that names the
// instrument, what it was asked, the reply as read (control characters shown as "?", at most 200
// characters) and what was expected, and then what happened to the run.
void RechazaRespuesta(const std::string& instrumento, const std::string& pregunta, const std::string& respuesta,
                      const std::string& esperada);

// Whether the analyzer has stopped answering, asked after a call to it that failed: the call timed
// out, and so does a serial poll, which an instrument answers at once whatever it is busy with (a
// reply it holds back until its sweep is complete included). The run is then abandoned with the box
// of AbandonaAnalizadorSinRespuesta and the answer is true. After any other failure, or a poll that
// is answered, false, and nothing is shown: the caller goes on as it would.
bool AnalizadorNoContesta();
// Abandons the run on an analyzer that does not answer: a critical box that says so and names its
// address, then `final`, what became of the run.
void AbandonaAnalizadorSinRespuesta(const std::string& final);

// Abandons the run on an instrument failure: a critical box with the text (and the given title,
// the application's by default), AdquisicionAbortada = true, and both GPIB handles offline.
void AbandonaAdquisicion(const std::string& texto, const std::string& titulo = "");
// Abandons without a box of its own (Cancel or STOP already told the operator).
void AbandonaAdquisicionSinAviso();
// Abandons the run for the failure a unit gave back, as it says: with its box and the handles
// offline, without a box, or only marked abandoned (a stage below said it in its own box).
void AbandonaPor(const corvane::acquisition::Fallo& fallo);
// Stops the run on a fault of its files or of the probe calibration: AdquisicionAbortada set, then
// a critical box with the text under the application's title. The instruments are left as they
// are: the run ends through its own steps.
void DetieneAdquisicion(const std::string& texto);
// Takes the analyzer's and the controller's handles offline (those that are open) and marks them
// closed (-1).
void CierraDispositivosGPIB();

// Main-window outputs of the checks.
void PonTextoConect(const std::string& texto);
void Pitido();

