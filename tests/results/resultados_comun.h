#pragma once
// Shared set-up of the representation tests: a scratch range with the program folders, the
// scripted operator, a clean representation record, and measurement pairs written as the
// acquisition writes them.
#include <gtest/gtest.h>

#include <string>

#include "config/Configuracion.h"
#include "platform/forms/headless/headless.h"
#include "platform/paths/files.h"
#include "results/Representacion.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "tests/support/measurement_fixture.h"
#include "tests/support/representacion_fixture.h"
#include "tests/support/temp_range.h"

namespace corvane::test {

class Representacion : public ::testing::Test {
 protected:
  Representacion() {
    LimpiaRepresentacion();
    paths::MkDir("C:\\CORVANE");
    CreaRutaCompleta("C:\\TMP");
    CreaRutaCompleta("C:\\CLIENTES");
    CarpetaPrograma = "C:\\CORVANE";
    DirectorioTemporal = "C:\\TMP";
    DirectorioClientes = "C:\\CLIENTES";
    DirectorioAyuda = "C:\\CORVANE\\AYUDA";
    Principal = EnlacePrincipal{};
    Principal.Actualiza = [this] { ++refrescos; };
  }
  ~Representacion() override {
    Principal = EnlacePrincipal{};
    LimpiaRepresentacion();
  }

  // A spherical pair (THETA outer, PHI inner, two functions) at a Windows header path; the binary
  // beside it with the twin extension.
  MeasurementPair Esferica(const std::string& cabecera, double thetaIni = -90, double thetaFin = 90, int n1 = 181,
                           double phiIni = 0, double phiFin = 90, int n2 = 2) {
    CreaRutaCompleta(CarpetaFichero(cabecera));
    MeasurementPair p;
    p.header = cabecera;
    const std::string ext = cabecera.substr(cabecera.size() - 4);
    p.binary = cabecera.substr(0, cabecera.size() - 4) + (ext == ".CAB" ? ".BIN" : ".BNF");
    p.outerStart = thetaIni, p.outerEnd = thetaFin, p.n1 = n1;
    p.innerStart = phiIni, p.innerEnd = phiFin, p.n2 = n2;
    WriteMeasurementPair(p);
    return p;
  }

  TempRange rango;
  forms::HeadlessHost host;
  int refrescos = 0;
};

}  // namespace corvane::test
