#pragma once
// The configuration a new range starts from (app/range-template), for tests that need a program
// folder that loads with no box.
#include <fstream>
#include <sstream>
#include <string>

#include "config/Configuracion.h"
#include "config/ProcDirector.h"
#include "platform/paths/files.h"
#include "base/Funciones.h"
#include "base/Globales.h"

namespace corvane::test {

// The VEL_MAX line of the template's controller file (rotary drives 10 rpm, linear 50 rpm), and
// that of drives of 1000 and 500 rpm, which tests whose speeds, run-ups and drive frames are
// worked out for such drives put in its place.
inline const std::string kVelMaxPlantilla =
    "VEL_MAX       10.0000       10.0000       10.0000       10.0000       50.0000       50.0000";
inline const std::string kVelMaxRapida =
    "VEL_MAX       1000.0000     1000.0000     1000.0000     1000.0000     500.0000      500.0000";

// The LIM_IDA line of the template's limits file, and the one a range with an ORBIT or JAR
// controller has in its place: a controller takes the linear axes' forward limits in five digits
// of hundredths of a cm, at most 999.99.
inline const std::string kLimIdaPlantilla =
    "LIM_IDA       180.00        90.00         90.00         180.00        10000.00      10000.00";
inline const std::string kLimIdaControlador =
    "LIM_IDA       180.00        90.00         90.00         180.00        999.99        999.99";

// The bytes of one file of the template's program folder.
inline std::string Plantilla(const std::string& nombre) {
  std::ifstream in(std::string(CORVANE_FIXTURES) + "/../../app/range-template/CORVANE/" + nombre, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The template's equipment, limits and controller files and default definitions in the program
// folder, a path file naming the given roots, and the working folders, so that start-up asks
// nothing.
inline void InstalaConfiguracion(const std::string& carpetaPrograma, const std::string& calibraciones,
                                 const std::string& clientes) {
  for (const char* n : {"EQUIPOS.EQU", "LIMITES.LIM", "CONTROLADORES.CNT"})
    paths::WriteAll(carpetaPrograma + "\\" + n, Plantilla(n));
  config::ValoresDirector director;
  director.carpetas = {calibraciones, clientes};
  paths::WriteAll(carpetaPrograma + "\\DIRECTOR.DIR", config::TextoFicheroDirector(director));
  for (const char* c : {"\\VESK.QUI", "\\EXE", "\\DEFAULT", "\\AYUDA"}) CreaRutaCompleta(carpetaPrograma + c);
  for (const char* tipo : {"CLB", "CPCal", "CPEE", "CPEP", "CPCA", "CPPA"})
    paths::WriteAll(carpetaPrograma + "\\DEFAULT\\" + tipo + ".MED", Plantilla("DEFAULT/" + std::string(tipo) + ".MED"));
  CreaRutaCompleta(carpetaPrograma.substr(0, 3) + "TMP");
}

// The range a test of the main window starts from: the program folder C:\CORVANE, the clients
// and calibrations roots C:\CLIENTES and C:\CALIBRACIONES, and the template's configuration
// naming them (InstalaConfiguracion).
inline void InstalaRangoPlantilla() {
  for (const char* c : {"C:\\CORVANE", "C:\\CLIENTES", "C:\\CALIBRACIONES"}) paths::MkDir(c);
  CarpetaPrograma = "C:\\CORVANE";
  DirectorioClientes = "C:\\CLIENTES";
  DirectorioCalibraciones = "C:\\CALIBRACIONES";
  InstalaConfiguracion(CarpetaPrograma, DirectorioCalibraciones, DirectorioClientes);
}

}  // namespace corvane::test
