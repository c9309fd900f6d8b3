#pragma once
// Shared set-up of the editor and start-up scenarios: a range folder with the four template files
// loaded, the scripted operator, and the main window's labels as the editors leave them.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "config/Configuracion.h"
#include "config/ProcContr.h"
#include "config/ProcDirector.h"
#include "config/ProcEquipos.h"
#include "config/ProcLimites.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/operator.h"
#include "platform/paths/files.h"
#include "tests/support/range_template.h"
#include "tests/support/temp_range.h"

namespace corvane::test {

class Escenario : public ::testing::Test {
 protected:
  void SetUp() override {
    paths::MkDir("C:\\CORVANE");
    CarpetaPrograma = "C:\\CORVANE";
    CargandoDefinicion = 0;
    Principal = EnlacePrincipal{};
    Principal.EtiquetaEquipos = [this](const std::string& s) { etiquetas["equipos"] = s; };
    Principal.EtiquetaDirector = [this](const std::string& s) { etiquetas["director"] = s; };
    Principal.EtiquetaLimites = [this](const std::string& s) { etiquetas["limites"] = s; };
    Principal.EtiquetaControladores = [this](const std::string& s) { etiquetas["controladores"] = s; };
    Principal.FicheroDialogo = [this] { return ficheroDialogo; };
    for (const char* n : {"EQUIPOS.EQU", "DIRECTOR.DIR", "LIMITES.LIM", "CONTROLADORES.CNT"})
      paths::WriteAll(std::string("C:\\CORVANE\\") + n, Plantilla(n));
    FicheroEquiposActual = "C:\\CORVANE\\EQUIPOS.EQU";
    FicheroDirectorActual = "C:\\CORVANE\\DIRECTOR.DIR";
    FicheroLimitesActual = "C:\\CORVANE\\LIMITES.LIM";
    FicheroControladoresActual = "C:\\CORVANE\\CONTROLADORES.CNT";
    ASSERT_TRUE(CargaEquipos(FicheroEquiposActual));
    ASSERT_TRUE(CargaDirector(FicheroDirectorActual));
    ASSERT_TRUE(CargaLimites(FicheroLimitesActual));
    ASSERT_TRUE(CargaControladores(FicheroControladoresActual));
  }
  void TearDown() override { Principal = EnlacePrincipal{}; }

  TempRange rango;
  forms::HeadlessHost host;
  std::map<std::string, std::string> etiquetas;
  std::string ficheroDialogo;
};

// The equipment in use with the positioner slots marked used, each by the compact range alone, and
// the others used by no system.
inline void UsaRanuras(const std::array<bool, 6>& enUso) {
  for (std::size_t s = 0; s < 4; ++s)
    for (std::size_t a = 0; a < 6; ++a)
      EquiposActuales.ejes[6 * s + a] = s == 0 && enUso[a] ? config::Respuesta::Si : config::Respuesta::No;
}
// A slot of the equipment in use that no system uses.
inline void SinUsoRanura(std::size_t a) {
  for (std::size_t s = 0; s < 4; ++s) EquiposActuales.ejes[6 * s + a] = config::Respuesta::No;
}

// One editor's scenario: Abre opens the editor modally and runs the operator's script in it.
template <class Editor>
class EscenarioEditor : public Escenario {
 protected:
  void Abre(std::function<void(Editor&)> guion) {
    host.OnModal<Editor>(std::move(guion));
    forms::The<Editor>().Show(forms::vbModal);
  }
};

}  // namespace corvane::test
