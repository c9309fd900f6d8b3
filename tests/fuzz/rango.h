#pragma once
// The range folder of the harnesses that run corvane's own readers: in the arena, the program
// folder C:\CORVANE with the template's configuration files and default definitions, the roots
// C:\CLIENTES and C:\CALIBRACIONES, and C:\TMP. Restaura() puts the configuration back before each
// input (a definition may name another limits file) and forgets the current definition.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "acqdef/ProcVesk.h"
#include "config/Configuracion.h"
#include "config/ProcContr.h"
#include "config/ProcDirector.h"
#include "config/ProcEquipos.h"
#include "config/ProcLimites.h"
#include "platform/paths/files.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"
#include "tests/support/definicion_limpia.h"
#include "processing/ProcProcesado.h"
#include "results/Representacion.h"

namespace corvane::fuzz {

// Where the harnesses put the definition a run or a window reads.
inline const std::string kDefinicion = "C:\\CLIENTES\\CLI\\PRO\\ANT\\AB.MED";
inline constexpr const char* kTiposMedida[] = {"CLB", "CPCal", "CPEE", "CPEP", "CPCA", "CPPA"};
inline constexpr const char* kConfiguracion[] = {"EQUIPOS.EQU", "DIRECTOR.DIR", "LIMITES.LIM", "CONTROLADORES.CNT"};

// The bytes of one file of the template's program folder.
inline std::string Plantilla(const std::string& nombre) {
  std::ifstream in(std::string(CORVANE_FUZZ_PLANTILLA) + "/" + nombre, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Rango {
 public:
  // Lays out the folders once; the arena must be in place.
  Rango() {
    for (const char* c : {"C:\\CORVANE\\VESK.QUI", "C:\\CORVANE\\EXE", "C:\\CORVANE\\DEFAULT", "C:\\CORVANE\\AYUDA",
                          "C:\\TMP", "C:\\CLIENTES", "C:\\CALIBRACIONES"})
      CreaRutaCompleta(c);
    for (const char* n : kConfiguracion) configuracion_[n] = Plantilla(n);
    for (const char* tipo : kTiposMedida)
      defecto_[tipo] = Plantilla(std::string("DEFAULT/") + tipo + ".MED");
  }

  // The configuration files and defaults as the template has them, loaded; the definitions and
  // the current files forgotten. Needs the host (a broken file would open its editor).
  void Restaura(const std::string& limites = "") {
    // What the last input's run or window made there goes: every input starts on the same range.
    for (const char* c : {"C:\\CLIENTES", "C:\\CALIBRACIONES", "C:\\TMP"}) {
      std::error_code ec;
      std::filesystem::remove_all(paths::ToHost(c), ec);
      std::filesystem::create_directories(paths::ToHost(c), ec);
    }
    CarpetaPrograma = "C:\\CORVANE";
    DirectorioInstalacion = "C:\\CORVANE\\VESK.QUI";
    DirectorioHerramientas = "C:\\CORVANE\\EXE";
    DirectorioDefecto = "C:\\CORVANE\\DEFAULT";
    DirectorioAyuda = "C:\\CORVANE\\AYUDA";
    DirectorioTemporal = "C:\\TMP";
    DirectorioClientes = "C:\\CLIENTES";
    DirectorioCalibraciones = "C:\\CALIBRACIONES";
    for (const auto& [nombre, bytes] : configuracion_)
      paths::WriteAll("C:\\CORVANE\\" + nombre, nombre == "LIMITES.LIM" && !limites.empty() ? limites : bytes);
    for (const auto& [tipo, bytes] : defecto_) paths::WriteAll("C:\\CORVANE\\DEFAULT\\" + tipo + ".MED", bytes);
    Principal = EnlacePrincipal{};
    CargandoDefinicion = 0;
    FicheroEquiposActual = "C:\\CORVANE\\EQUIPOS.EQU";
    FicheroDirectorActual = "C:\\CORVANE\\DIRECTOR.DIR";
    FicheroLimitesActual = "C:\\CORVANE\\LIMITES.LIM";
    FicheroControladoresActual = "C:\\CORVANE\\CONTROLADORES.CNT";
    CargaEquipos(FicheroEquiposActual);
    CargaDirector(FicheroDirectorActual);
    CargaLimites(FicheroLimitesActual);
    CargaControladores(FicheroControladoresActual);

    test::LimpiaDefinicionAdquisicion();
    FrecuenciasProcesado.clear();
    results::DatosRepresentacion.ficheros.clear();
    DatosProcesado.frecuenciasEncontradas = false;
    FicheroLimitesAnterior.clear();
  }

  // The installation file as RUN ACQUISITION writes it: the template's configuration and the
  // definition kDefinicion.
  void EscribeInstalacion() const {
    std::string t;
    for (const auto& [clave, valor] : {std::pair<const char*, std::string>{"EQUIPOS", "C:\\CORVANE\\EQUIPOS.EQU"},
                                       {"DIRECTOR", "C:\\CORVANE\\DIRECTOR.DIR"},
                                       {"LIMITES", "C:\\CORVANE\\LIMITES.LIM"},
                                       {"CONTROLADORES", "C:\\CORVANE\\CONTROLADORES.CNT"},
                                       {"EXE", "C:\\CORVANE\\EXE"},
                                       {"VESK", kDefinicion}})
      t += text::Zoned({clave, valor}) + "\r\n";
    paths::WriteAll("C:\\CORVANE\\VESK.QUI\\VESK.FID", t + "FIN\r\n");
  }

 private:
  std::map<std::string, std::string> configuracion_;
  std::map<std::string, std::string> defecto_;
};

}  // namespace corvane::fuzz
