#pragma once
// The GPIB as the instruments of a run use it: the devices the run holds open on the bus (the
// analyzer and an ORBIT or JAR controller), the settings every device is opened with, whether a
// device answers at an address, the reads of a whole reply, and the status words of a call as
// text. Below the instrument units and the run alike: it shows nothing and decides nothing about
// the run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "acquisition/instrumentos/Espera.h"

// The handles of the devices the run has open (-1 while not open): the analyzer at
// DireccionAnalizador, and the ORBIT or JAR controller at DireccionControlador, which STOP halts.
inline std::int16_t DispositivoAnalizador = -1;
inline std::int16_t DispositivoControlador = -1;

// Device settings of every instrument the run opens: board 0, the address (0 to 30), no secondary
// address, 10 s (time-out code 13, unless `tiempo` gives another code), EOI on the last byte
// written, no end-of-string mode. Returns the handle, or -1 (an address off the bus).
int AbreDispositivoGPIB(int direccion, int tiempo = 13);

// How often a wait polls a GPIB instrument while it has nothing new to tell (PollWait: on the real
// clock the wait sleeps between its polls): a hundredth of a second for a state that comes once (a
// motion's end, a controller's confirmation), a five-hundredth for what comes at every point of a
// sweep (a controller's point reports, the analyzer's measurement of a point), so that a point is
// taken within a fraction of the time between two points however fast the sweep runs.
inline constexpr double kSondeoEstadoGPIB = 0.01;
inline constexpr double kSondeoPuntoGPIB = 0.002;

// True when a device answers at the address: open, device clear, and the clear did not fail with
// an aborted transfer, a missing interface or a bus error. Only a clear that failed counts; the
// library keeps its error code from the last call that failed, which says nothing of this one.
// The handle is released and 0.5 s pass, a pause of `espera`, before the answer (a STOP in them is
// the caller's to hear).
bool ExisteEquipoGPIB(int direccion, const corvane::acquisition::Espera& espera);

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

// Whether the analyzer has stopped answering, asked after a call to it that failed: the call timed
// out, and so does a serial poll, which an instrument answers at once whatever it is busy with (a
// reply it holds back until its sweep is complete included). Any other failure, or a poll that is
// answered, is an analyzer that answers.
bool AnalizadorCallado();
