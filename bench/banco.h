// What the benchmarks of a run on the simulated range share: the processor time the process has
// taken, a definition line, and the range they measure on (a PNA at GPIB 16, the template's
// configuration in C:\CORVANE, and the given measurement named by VESK.FID).
#pragma once

#include <sys/resource.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "base/Funciones.h"
#include "base/Globales.h"
#include "config/Configuracion.h"
#include "platform/paths/files.h"
#include "platform/text/vbtext.h"
#include "sim/range.h"
#include "tests/support/range_template.h"

namespace corvane::banco {

inline double SegundosProceso() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
         static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

inline std::string Linea(std::initializer_list<std::string_view> campos) { return text::Zoned(campos) + "\r\n"; }

// Installs the simulated range and the configuration, writes the measurement `med` (its text
// given) and the VESK.FID that names it.
inline void PreparaRango(sim::Range& rango, const std::string& med, const std::string& textoMed) {
  rango.Install();
  rango.AddAnalyzer(sim::Range::AnalyzerModel::Pna, 16);
  CarpetaPrograma = "C:\\CORVANE";
  paths::MkDir("C:\\CORVANE");
  test::InstalaConfiguracion("C:\\CORVANE", "C:\\CALIBRACIONES", "C:\\CLIENTES");
  DirectorioInstalacion = "C:\\CORVANE\\VESK.QUI";
  CreaRutaCompleta("C:\\CLIENTES\\CLI\\PRO\\ANT");
  paths::WriteAll(med, textoMed);
  std::string fid;
  for (auto [clave, valor] : {std::pair<const char*, const char*>{"EQUIPOS", "C:\\CORVANE\\EQUIPOS.EQU"},
                              {"DIRECTOR", "C:\\CORVANE\\DIRECTOR.DIR"},
                              {"LIMITES", "C:\\CORVANE\\LIMITES.LIM"},
                              {"CONTROLADORES", "C:\\CORVANE\\CONTROLADORES.CNT"},
                              {"EXE", "C:\\CORVANE\\EXE"},
                              {"VESK", med.c_str()}})
    fid += Linea({clave, valor});
  paths::WriteAll(DirectorioInstalacion + "\\VESK.FID", fid + "FIN\r\n");
}

}  // namespace corvane::banco
