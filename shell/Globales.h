#pragma once
// The program's shared state. Every subsystem reads these; each one writes only what it owns.
#include <cstdint>
#include <string>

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
