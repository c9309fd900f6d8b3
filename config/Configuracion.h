#pragma once
// The installation configuration in memory: for each of the four configuration files the raw
// texts its reader took from the file, the typed values the rest of the program reads, and the
// full path of the file in use.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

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

// Raw arrays: what the last read file of each kind said, value by value.
inline std::array<std::string, 46> ConfigEquipos;
inline std::array<std::string, 2> ConfigDirector;
inline std::array<std::string, 64> ConfigLimites;
inline std::array<std::string, 97> ConfigControladores;
// The limits file read last into the raw array (ConfigLimitesRechazada), and the one the typed
// values were loaded from (LimitesRechazados), was refused by its reader, which said why in its
// box: the values it left are no file's, and the limits editor does not warn about them once more.
inline bool ConfigLimitesRechazada = false;
inline bool LimitesRechazados = false;

// Equipment.
inline std::array<std::int16_t, 5> AnalizadoresDisponibles{};   // 8510, 8530, ZVA, PNA, other
inline std::string NombreAnalizadorOtro;
inline std::array<std::int16_t, 3> ControladoresDisponibles{};  // ORBIT, JAR, LENZE
inline std::array<std::int16_t, 4> SistemasMedida{};            // compact, spherical, cylindrical, planar
inline std::array<std::int16_t, 24> EjesSistema{};              // 6 * system + axis
inline std::array<std::int16_t, 6> EjeEnUso{};                  // systems using each axis
inline std::array<std::int16_t, 2> EquiposRF{};                 // multiplier, harmonic mixer
inline std::array<std::string, 6> DireccionesGPIB;

// Limits, by positioner slot AZIM, ROLL, ELEV, POL, EJEX, EJEY.
inline std::array<std::string, 6> LimProgramador;
inline std::array<std::string, 6> LimVelMax;
inline std::array<std::string, 6> LimTolerancia;
inline std::array<std::string, 6> LimPtoReposo;
inline std::array<std::string, 6> LimIda;
inline std::array<std::string, 6> LimRet;
inline std::array<std::string, 6> LimLimitar;
inline std::string LimAnalizador;
inline std::string LimPosicionador;
inline std::array<std::string, 6> LimFrec;
inline std::array<std::string, 6> LimPot;
inline std::string LimFrecMin;
inline std::string LimFrecMax;
inline std::array<std::string, 3> LimTestSet;
inline std::string LimArmonico;
inline std::string LimFactorMultip;
inline std::string LimSubArmonico;

// Controllers, by drive axis 1..6 (element = axis - 1).
inline std::array<std::string, 6> EjeActivo;
inline std::array<std::string, 6> EjeLimitado;
inline std::array<std::string, 6> EjeLimiteSup;
inline std::array<std::string, 6> EjeLimiteInf;
inline std::array<std::string, 6> EjeDoreroOffset;
inline std::array<std::string, 6> EjeOffset;
inline std::array<std::string, 6> EjeFactorConv;
inline std::array<std::string, 6> EjeVelMax;
inline std::array<std::string, 6> EjeVentPos;
inline std::array<std::string, 6> EjeVentReg;
inline std::array<std::string, 6> EjeTipo;
inline std::array<std::string, 6> EjeRangoSup;
inline std::array<std::string, 6> EjeRangoInf;
inline std::array<std::string, 6> EjeInvLim;
inline std::array<std::string, 6> EjeDistAcel;
inline std::array<std::string, 6> EjeDistDecel;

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
  std::function<corvane::forms::Form*()> Ventana;         // owner of the editors
  // The folder picker: writes the chosen folder into the box (CajaRutaDestino).
  std::function<void(corvane::forms::TextBox& caja, const std::string& titulo, corvane::forms::Form& propietario)>
      BuscaCarpeta;
};
inline EnlacePrincipal Principal;

// The program folder as a Windows path without a trailing "\" (the runtime's App.Path); set
// when the program starts.
inline std::string CarpetaPrograma;
