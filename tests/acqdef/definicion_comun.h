#pragma once
// Set-up of the definition tests: the range template's configuration loaded from C:\CORVANE, its
// default definitions in C:\CORVANE\DEFAULT, the clients and calibrations roots, and the shared
// state of the current definition emptied.
#include <string>

#include "acqdef/ProcVesk.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"
#include "tests/config/editores_comun.h"
#include "tests/support/definicion_limpia.h"

namespace corvane::test {

inline constexpr const char* kTiposMedida[] = {"CLB", "CPCal", "CPEE", "CPEP", "CPCA", "CPPA"};

// The bytes of a hand-written golden definition (tests/fixtures/acqdef).
inline std::string Dorada(const std::string& nombre) {
  std::ifstream in(std::string(CORVANE_FIXTURES) + "/acqdef/" + nombre, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class EscenarioDefinicion : public Escenario {
 protected:
  void SetUp() override {
    Escenario::SetUp();
    DirectorioDefecto = "C:\\CORVANE\\DEFAULT";
    DirectorioAyuda = "C:\\CORVANE\\AYUDA";
    DirectorioClientes = "C:\\CLIENTES";
    DirectorioCalibraciones = "C:\\CALIBRACIONES";
    for (const char* c : {"C:\\CORVANE\\DEFAULT", "C:\\CLIENTES", "C:\\CALIBRACIONES"}) paths::MkDir(c);
    for (const char* tipo : kTiposMedida) {
      const std::string nombre = std::string("DEFAULT\\") + tipo + ".MED";
      paths::WriteAll("C:\\CORVANE\\" + nombre, Plantilla("DEFAULT/" + std::string(tipo) + ".MED"));
    }
    LimpiaDefinicionAdquisicion();
  }

  // A golden definition written into the range.
  std::string Instala(const std::string& nombre, const std::string& ruta) {
    if (!paths::FolderExists(CarpetaFichero(ruta))) CreaRutaCompleta(CarpetaFichero(ruta));
    paths::WriteAll(ruta, Dorada(nombre));
    return ruta;
  }
};

}  // namespace corvane::test
