#pragma once
// What an instrument unit gives back when an exchange with its instrument failed: the box the run
// shows as it abandons itself for it (VeskEquipos: AbandonaPor). A unit says what went wrong and
// returns; the run, one floor up, shows the box, takes the devices offline and ends. The texts of
// those boxes are here, as the operator knows them.
#include <cstdint>
#include <string>
#include <utility>

// The messages of a failed exchange, as the operator sees them.
inline const std::string kMensajeBusGPIB = "GPIB Bus/ BUS CAN error, the program will be restarted.";
inline const std::string kMensajeBusCAN = "Bus CAN error, the program will be restarted.";
// A failed exchange of a sweep.
inline const std::string kMensajeBusBarrido = "GPIB Bus / CAN Bus error, the program will be restarted.";
inline const std::string kMensajeAnalizador =
    "The communication with the analyzer is crashed. The program will be restarted.";

namespace corvane::acquisition {

struct Fallo {
  // How the run tells the operator: a critical box with `texto` (under `titulo`, the application's
  // when empty); no box, the operator already knows (Cancel or STOP in a wait); or none more, a
  // stage below the units said it in its own box and left the devices as they are. A drive's
  // failure leaves the GPIB devices as they are, with its box: a critical one (CajaDeDrive, a
  // drive that failed its set-up on the CAN bus) or a warning (Advertencia, a value the drive
  // cannot take).
  enum class Aviso : std::int8_t { Caja, Callado, Dado, CajaDeDrive, Advertencia };
  Aviso aviso = Aviso::Caja;
  std::string texto;
  std::string titulo;

  static Fallo Caja(std::string texto, std::string titulo = "") { return {Aviso::Caja, std::move(texto), std::move(titulo)}; }
  static Fallo Callado() { return {Aviso::Callado, "", ""}; }
  static Fallo Dado() { return {Aviso::Dado, "", ""}; }
  static Fallo CajaDeDrive(std::string texto) { return {Aviso::CajaDeDrive, std::move(texto), ""}; }
  static Fallo Advertencia(std::string texto, std::string titulo) {
    return {Aviso::Advertencia, std::move(texto), std::move(titulo)};
  }
};

// A failed exchange of a move or a set-up: the bus message and what went wrong.
Fallo FalloDeBus(const std::string& detalle);
// A failed exchange with the analyzer: its message and the status of the call.
Fallo FalloDelAnalizador(const std::string& estado);
// A reply that is not what the instrument sends: the instrument, what it was asked, the reply as
// read (control characters shown as "?", at most 200 characters) and what was expected, and then
// what happened to the run.
Fallo FalloDeRespuesta(const std::string& instrumento, const std::string& pregunta, const std::string& respuesta,
                       const std::string& esperada);
// An analyzer that does not answer at its address, and `final`, what became of the run.
Fallo FalloAnalizadorCallado(int direccion, const std::string& final);

}  // namespace corvane::acquisition
