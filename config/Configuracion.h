#pragma once
// The installation configuration in memory: for each of the four configuration files the typed
// values its reader took from the file last read, the values in use that the rest of the program
// reads, and the full path of the file in use.
#include <cstdint>
#include <functional>
#include <string>

#include "config/LectoresConfig.h"

namespace corvane::forms {
class Form;
class TextBox;
}  // namespace corvane::forms

// Current configuration files (full Windows paths). Start-up points them at the program folder;
// afterwards only the assigners change them (and the acquisition definition, the limits file).
inline std::string FicheroEquiposActual;
inline std::string FicheroDirectorActual;
inline std::string FicheroLimitesActual;
inline std::string FicheroControladoresActual;

// -1 while an editor is opened on a chosen file, 0 for a new one or a forced opening.
inline std::int16_t CargandoDefinicion = 0;

// What the last read file of each kind said, typed. An editor opened on a file shows it.
inline corvane::config::ValoresEquipos LeidoEquipos;
inline corvane::config::CarpetasRaiz LeidoDirector;
inline corvane::config::ValoresLimites LeidoLimites;
inline corvane::config::ValoresControladores LeidoControladores;
// The limits file read last (LeidoLimitesRechazado), and the one the limits in use were loaded
// from (LimitesRechazados), was refused by its reader, which said why in its box: the values it
// left are no file's, and the limits editor does not warn about them once more.
inline bool LeidoLimitesRechazado = false;
// The equipment file read last was refused by its reader: the values it left are no file's, and
// the equipment editor opened on them does not take them as they stand.
inline bool LeidoEquiposRechazado = false;
inline bool LimitesRechazados = false;

// The equipment in use (CargaEquipos and AsignaEquipos set it): the analyzers, controllers and
// systems the editors offer, the axes each system uses and the GPIB addresses. What of it the
// limits are checked against is config::EquipoDe(EquiposActuales).
inline corvane::config::ValoresEquipos EquiposActuales;

// The limits in use, by positioner slot AZIM, ROLL, ELEV, POL, EJEX, EJEY (CargaLimites and
// AsignaLimites set them). Each number keeps the text it was read with: the other windows show it as written
// (the bounds of their range boxes).
inline corvane::config::ValoresLimites LimitesActuales;

// The drive parameters in use, by drive axis 1..6 (element = axis - 1): what the drives are loaded
// with, what the moves and the axis windows read (CargaControladores and AsignaControladores set
// them). An axis that is not limited holds the limits 360 and -360, one whose offset is not
// changed the offset -360.
inline corvane::config::ValoresControladores ControladoresActuales;

// What the configuration needs of the main window. The main window fills these when it loads;
// left empty they do nothing, so the files can be read and checked without any window.
struct EnlacePrincipal {
  std::function<void(bool)> HabilitaCalibracion;          // cmdCalibracion.Enabled
  std::function<std::string()> FicheroDialogo;            // dlgPrincipal.FileName
  std::function<void(const std::string&)> EtiquetaEquipos;  // lblEquip(1)
  std::function<void(const std::string&)> EtiquetaDirector;  // lblDirector(1)
  std::function<void(const std::string&)> EtiquetaLimites;   // lblLimites(1)
  std::function<void(const std::string&)> EtiquetaControladores;  // lblContr(1)
  std::function<void()> Actualiza;                        // ActualizaPrincipal
  // The busy indicator (txtIndicador with tmrReloj): shown blinking with a text, hidden with "".
  std::function<void(const std::string&)> Indicador;
  // The status box (txtVesk): what a run shows while it goes on, and how it ended.
  std::function<void(const std::string&)> Estado;
  std::function<corvane::forms::Form*()> Ventana;         // owner of the editors
  // The folder picker: writes the chosen folder into the box (CajaRutaDestino).
  std::function<void(corvane::forms::TextBox& caja, const std::string& titulo, corvane::forms::Form& propietario)>
      BuscaCarpeta;
};
inline EnlacePrincipal Principal;

// The program folder as a Windows path without a trailing "\" (the runtime's App.Path); set
// when the program starts.
inline std::string CarpetaPrograma;
