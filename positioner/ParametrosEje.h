#pragma once
// The motion parameters of the LENZE drives: the download of one drive axis from the controller
// file (the controller configuration loader runs it for every active axis) and the preparation of
// one axis for an acquisition from the run's limits file. Both set the axis's motion kind, which
// the moves, the sweeps, the run-up distance and the axis windows read.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

// A half and a whole turn of a rotary axis in drive values (180 and 360 degrees).
inline constexpr double kMediaVuelta = 1800000;
inline constexpr double kVuelta = 3600000;

// Motion kind of each drive axis (element = axis - 1): "rotativo_limitado", "rotativo_nolimitado",
// "lineal_limitado" or "lineal_nolimitado"; empty until the axis has been set up.
inline std::array<std::string, 6> TipoEjeMovimiento;
// Forward and return limits as the acquisition's set-up wrote them to a limited axis, in drive
// values (element = axis - 1); a rotary axis's as its travel (config::RecorridoRotativo).
inline std::array<double, 6> LimiteIdaDrive{};
inline std::array<double, 6> LimiteRetDrive{};

// An axis value (degrees or cm) as a drive value: times 10000, rounded to a whole number.
double ValorDrive(double valorEje);

// Downloads the controller file's parameters of drive axis `eje` (1..6). `error` is cleared at the
// start and set when the download fails: the bus is not open, the drive refuses a code or a
// control frame cannot be sent, or the drive does not report itself ready within five pulses of
// the ready check (also when it does not answer at all). Shows no message of its own.
void CargaParametrosEje(std::int16_t& eje, std::int16_t& error);

// What the run's limits file says of one positioner slot.
struct LimitesEjeAdquisicion {
  bool limitar = false;     // LIMITAR: the axis is limited
  double limIda = 0;        // LIM_IDA: forward limit
  double limRet = 0;        // LIM_RET: return limit
  double tolerancia = 0;    // TOLERANCIA: the positioning window of the run
};

// How the preparation of an axis for an acquisition ended: prepared; failed on the CAN bus (the run
// says so in its box, "Bus CAN error, the program will be restarted."); or stopped by the STOP heard in one of its pauses, after which the drive was sent nothing more.
enum class FinPreparacionEje { Preparado, Fallo, Parada };

// A pause between the exchanges of the preparation, handed by the acquisition: it lets window
// events through and says false when STOP was heard in it.
using PausaPreparacion = std::function<bool(float segundos)>;

// Prepares drive axis `eje` (a positioner slot's controller axis number, 1..6) for an acquisition
// with that slot's limits (a rotary axis's as the travel they describe), pausing between its
// exchanges with `pausa`. On a failed exchange it says it failed and shows nothing: the caller
// reports it. Ticks the main window's remote-control item "Computer" once the axis is prepared.
FinPreparacionEje InicializaEjeCAN(int eje, const LimitesEjeAdquisicion& limites, const PausaPreparacion& pausa);
