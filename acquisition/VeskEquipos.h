#pragma once
// The instruments of a run on the GPIB and the CAN bus: whether a device answers, the waits for a
// switched-off positioner or analyzer, the texts of the GPIB status words, and the one way a run
// is abandoned on an instrument failure.
//
// Every wait here ends: when the instrument answers, when the operator presses Cancel in the box
// that asks to switch it on, when STOP is pressed (ParadaSolicitada), or after kIntentosConexion
// unanswered attempts. The last three abandon the run: AdquisicionAbortada becomes true and the
// instruments' handles are taken offline, so nothing after the check sends to a dead device.
#include <cstddef>
#include <cstdint>
#include <string>

#include "config/TiposConfig.h"

// Attempts of a connection wait before the run is given up.
inline constexpr int kIntentosConexion = 10;

// Device settings of every instrument the run opens: board 0, the address (0 to 30), no secondary
// address, 10 s (time-out code 13, unless `tiempo` gives another code), EOI on the last byte
// written, no end-of-string mode. Returns the handle, or -1 (an address off the bus).
int AbreDispositivoGPIB(int direccion, int tiempo = 13);

// True when a device answers at the address: open, device clear, and the clear did not fail with
// an aborted transfer, a missing interface or a bus error. Only a clear that failed counts; the
// library keeps its error code from the last call that failed, which says nothing of this one.
// The handle is released and 0.5 s pass before the answer.
bool ExisteEquipoGPIB(int direccion);

// Waits for a GPIB instrument at the address: `textoConect` goes to the connection box and `aviso`
// to the box that asks to switch it on at each unanswered attempt; `final` is the message when the
// attempts run out. False when the run was abandoned instead.
bool EsperaEquipoGPIB(int direccion, const std::string& textoConect, const std::string& aviso, const std::string& final);
// Waits until the CAN bus is healthy, a closed adapter opened again. False when the run was
// abandoned instead.
bool CompruebaBusCAN();

// Waits until the positioner answers (the unit of its kind, instrumentos/): for LENZE drives a healthy CAN bus (a closed adapter is
// opened again), for an ORBIT or JAR controller its device at DireccionControlador, which is then
// opened into DispositivoControlador (the handle of an earlier check released) and cleared. False
// when the run was abandoned instead.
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

// The status words of a GPIB call as text, one line (ended by CR LF) for the time-out and one for
// the error code when the call failed; empty for a call that went through.
std::string TextoEstadoGPIB(int estado, int error);

// Reads one reply of a device whole: reads of `campo` characters (the buffer the exchange names)
// until the device marks its last byte (END), at most kLecturasRespuesta of them, so that no part
// of a reply longer than the buffer is left for the next exchange. The reply comes back without
// its line end (LF or CR LF) and the blanks around it. False when a read failed (ibsta and iberr
// say why); a reply that has not ended within the reads comes back as far as it was read.
inline constexpr int kLecturasRespuesta = 8;
bool LeeRespuestaGPIB(int dispositivo, std::size_t campo, std::string& respuesta);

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

// The messages of a failed exchange, as the operator sees them.
inline const std::string kMensajeBusGPIB = "GPIB Bus/ BUS CAN error, the program will be restarted.";
inline const std::string kMensajeBusCAN = "Bus CAN error, the program will be restarted.";
// A failed exchange of a sweep.
inline const std::string kMensajeBusBarrido = "GPIB Bus / CAN Bus error, the program will be restarted.";
inline const std::string kMensajeAnalizador =
    "The communication with the analyzer is crashed. The program will be restarted.";
