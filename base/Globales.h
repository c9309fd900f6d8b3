#pragma once
// The program's shared state. Every subsystem reads these; each one writes only what it owns.
#include <array>
#include <cstdint>
#include <string>
#include <vector>


// Measurement type of the current definition (set through AsignaTipoMedida).
inline std::int16_t CodigoTipoMedida = 0;
inline std::string ClaveTipoMedida;
inline std::string TextoTipoMedida;
inline std::string MensajeTipoMedida;

// Program folders, set at start-up.
inline std::string DirectorioInstalacion;   // <program>\VESK.QUI
inline std::string DirectorioHerramientas;  // <program>\EXE
inline std::string DirectorioDefecto;       // <program>\DEFAULT
inline std::string DirectorioAyuda;         // <program>\AYUDA
inline std::string DirectorioTemporal;      // TMP on the program's drive
// Roots of the path file.
inline std::string DirectorioCalibraciones;
inline std::string DirectorioClientes;

// ---- Main window state (start-up, current files, project identity).
namespace corvane::forms {
class TextBox;
}

// The application's title: what boxes that name no title of their own show.
inline const std::string TituloAplicacion = "corvane";

// Current definition and data. The kind of FicheroProcesoActual is its extension (.MED, .PDD, .RDR).
inline std::string FicheroProcesoActual;
inline std::string FicheroProcesoAnterior;
inline std::string FicheroDatosActual;
// FicheroDatosActual as it was before the main window's last New or Load of a representation;
// the representation window's CANCEL puts it back.
inline std::string FicheroDatosAnterior;
// CargandoDefinicion, the flag that tells an editor it was opened on an existing file, lives with
// the configuration (config/Configuracion.h), whose editors were the first to read it.

// Project identity; measurement files live under DirectorioClientes\client\project\antenna.
inline std::string NombreProceso;
inline std::string NombreCliente;  // the probe for a calibration
inline std::string NombreProyecto;
inline std::string NombreAntena;
inline std::string NombreFicheroDatos;

// BusCANAbierto, ParadaModoManual and the stop flag ParadaSolicitada live with the CAN link
// (positioner/VeskCanBus.h), which sets and polls them.

// The positioner of the last acquisition and its controller's GPIB handle (TipoPosicionador and
// DispositivoControlador) are the acquisition's run state (acquisition/VeskVariablesCom.h).

// Frequencies (GHz, as texts) of the current acquisition definition; elements 0 to the upper bound.
// (A processing definition's list is kept with its record, processing/ProcProcesado.h.)
inline std::vector<std::string> FrecuenciasAdquisicion;
// The representation's measurement files and the sections its record holds live with that record
// (results/Representacion.h, DatosRepresentacion); whether a spherical measurement allows a theta
// range symmetric about 0 is the representation window's (results/frmResultados.h).

// The parameters of the processing tools TRAMUL/MOLTEP, RAVUN and KARVO in use (DatosTramulMoltep,
// DatosRavun, DatosKarvo) live with their records (processing/RegistroHerramientas.h); which tools
// the processing definition in use runs, and whether its frequency list was found, with its record
// (DatosProcesado, processing/ProcProcesado.h).

// The text box that the folder picker fills (set by the window that opens the picker).
inline corvane::forms::TextBox* CajaRutaDestino = nullptr;
