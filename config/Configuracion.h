#pragma once
// The installation configuration in memory: for each of the four configuration files the typed
// values its reader took from the file last read, the values in use that the rest of the program
// reads, and the full path of the file in use.
#include <array>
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

// Equipment.
inline std::array<std::int16_t, 5> AnalizadoresDisponibles{};   // 8510, 8530, ZVA, PNA, other
inline std::string NombreAnalizadorOtro;
inline std::array<std::int16_t, 3> ControladoresDisponibles{};  // ORBIT, JAR, LENZE
inline std::array<std::int16_t, 4> SistemasMedida{};            // compact, spherical, cylindrical, planar
inline std::array<std::int16_t, 24> EjesSistema{};              // 6 * system + axis
inline std::array<std::int16_t, 6> EjeEnUso{};                  // systems using each axis
inline std::array<std::int16_t, 2> EquiposRF{};                 // multiplier, harmonic mixer
inline std::array<corvane::config::Numero, 6> DireccionesGPIB;

// The limits in use, by positioner slot AZIM, ROLL, ELEV, POL, EJEX, EJEY (PonLimitesActuales
// sets them). Each number keeps the text it was read with: the other windows show it as written
// (the bounds of their range boxes).
inline corvane::config::ValoresLimites LimitesActuales;

// Controllers, by drive axis 1..6 (element = axis - 1).
template <class T>
using PorEje = std::array<T, 6>;
inline PorEje<corvane::config::Respuesta> EjeActivo{};
inline PorEje<corvane::config::Respuesta> EjeLimitado{};
inline PorEje<corvane::config::Numero> EjeLimiteSup;
inline PorEje<corvane::config::Numero> EjeLimiteInf;
inline PorEje<corvane::config::Respuesta> EjeDoreroOffset{};
inline PorEje<corvane::config::Numero> EjeOffset;
inline PorEje<corvane::config::FactorConv> EjeFactorConv{};
inline PorEje<corvane::config::Numero> EjeVelMax;
inline PorEje<corvane::config::Numero> EjeVentPos;
inline PorEje<corvane::config::Numero> EjeVentReg;
inline PorEje<corvane::config::TipoEje> EjeTipo{};
inline PorEje<corvane::config::Numero> EjeRangoSup;
inline PorEje<corvane::config::Numero> EjeRangoInf;
inline PorEje<corvane::config::InversionLimites> EjeInvLim{};
inline PorEje<corvane::config::Numero> EjeDistAcel;
inline PorEje<corvane::config::Numero> EjeDistDecel;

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
