// A definition in the layout the definition window writes is what a run reads: each golden file
// goes through the acquisition's configuration chain. Load (the parser) and RUN (the chain) read a
// definition alike: names with blanks whole, the same names refused with the same box, and every
// kind of line end.
#include <gtest/gtest.h>

#include "acquisition/VeskConfiguracion.h"
#include "acquisition/VeskVariablesCom.h"
#include "platform/paths/paths.h"
#include "tests/acqdef/definicion_comun.h"
#include "tests/acquisition/rango_adquisicion.h"

namespace {

using corvane::acqdef::kDescripcion;
using corvane::acqdef::kFichDatos;
using corvane::test::Definicion;
using corvane::test::kRutaMED;
using corvane::test::RangoAdquisicion;
using corvane::test::TextoMED;
namespace paths = corvane::paths;

const std::string kDanado = "\r\nEl fichero puede estar dañado";

TEST(Cadena, EachGoldenDefinitionIsReadByTheRunConfiguration) {
  corvane::test::RangoAdquisicion rango;
  int codigo = 0;
  for (const char* tipo : corvane::test::kTiposMedida) {
    SCOPED_TRACE(tipo);
    ++codigo;
    TipoMedidaAdq.clear();
    corvane::paths::WriteAll(corvane::test::kRutaMED, corvane::test::Dorada(std::string(tipo) + ".MED"));
    EXPECT_TRUE(LeeFicheroInstalacion());
    EXPECT_EQ(TipoMedidaAdq, std::to_string(codigo));
    EXPECT_FALSE(PrefijoDatos.empty());
    EXPECT_TRUE(rango.cajas.cajas.empty()) << (rango.cajas.cajas.empty() ? "" : rango.cajas.cajas[0].texto);
    rango.cajas.Limpia();
  }
}

}  // namespace

TEST(Cadena, NamesWithBlanksAreReadWholeByLoadAndByTheRun) {
  RangoAdquisicion rango;
  Definicion d;
  d.directorio = "ACME SA\\PROY 1\\ANTENA  DOBLE";
  paths::WriteAll(kRutaMED, TextoMED(d));
  ASSERT_TRUE(AnalizaFicheroAdquisicion(kRutaMED));
  EXPECT_EQ(NombreCliente, "ACME SA");
  EXPECT_EQ(NombreProyecto, "PROY 1");
  EXPECT_EQ(NombreAntena, "ANTENA  DOBLE");
  ASSERT_TRUE(CargaConfiguracionAdquisicion());
  EXPECT_EQ(DirectorioAdq, "ACME SA\\PROY 1\\ANTENA  DOBLE");
  EXPECT_EQ(PrefijoDatos, "AB");
  EXPECT_TRUE(paths::FolderExists("C:\\CLIENTES\\ACME SA\\PROY 1\\ANTENA  DOBLE"));
  EXPECT_FALSE(paths::FolderExists("C:\\CLIENTES\\ACME"));
  EXPECT_TRUE(rango.cajas.cajas.empty()) << rango.cajas.cajas.front().texto;

  // A calibration's probe keeps its blank too.
  d.tipo = "2";
  d.directorio = "SONDA 7";
  d.salto = {"AZIM", "0", "90", "1", "50", "20", "C"};
  d.barrido = {"ROLL", "0", "359", "1", "50", "20", ""};
  paths::WriteAll(kRutaMED, TextoMED(d));
  ASSERT_TRUE(AnalizaFicheroAdquisicion(kRutaMED));
  EXPECT_EQ(NombreCliente, "SONDA 7");
  ASSERT_TRUE(CargaConfiguracionAdquisicion());
  EXPECT_EQ(DirectorioAdq, "SONDA 7");
  EXPECT_TRUE(paths::FolderExists("C:\\CALIBRACIONES\\SONDA 7\\CPE"));
  EXPECT_TRUE(rango.cajas.cajas.empty()) << rango.cajas.cajas.front().texto;
}

// A definition changed on disc after Load: RUN reads it again and refuses what Load refuses, with
// the box Load shows first, before any folder is made or any instrument is touched.
TEST(Cadena, TheRunRefusesTheNamesLoadRefusesWithLoadsBox) {
  struct Caso {
    const char* nombre;
    std::string directorio, prefijo;
    std::string tipo;
    std::string caja;        // Load's first box, and the run's only one
    std::string sinCarpeta;  // a folder a run must not make
  } casos[] = {
      {"a folder two levels above the clients root", "..\\..\\CORVANE\\EXE", "AB", "1",
       "Nombre del Cliente/Sonda no válido: ..\\.." + kDanado, ""},
      {"a project of dots", "ACME\\..\\EXE", "AB", "1", "Nombre del Proyecto no válido: .." + kDanado, ""},
      {"a quote in the client", "AC\"ME\\P\\A", "AB", "1", "Nombre del Cliente/Sonda no válido: AC\"ME" + kDanado,
       "C:\\CLIENTES\\AC\"ME"},
      {"a NUL byte in the antenna", std::string("ACME\\P\\A\0B", 10), "AB", "1",
       "Nombre de la Antena no válido: A?B" + kDanado, "C:\\CLIENTES\\ACME\\P"},
      {"a blank at the end of the project", "ACME\\P \\A", "AB", "1",
       "Nombre del Proyecto no válido: P " + kDanado, "C:\\CLIENTES\\ACME\\P "},
      {"three empty names", "\\\\", "AB", "1", "No se encontró el Nombre de la Antena" + kDanado, ""},
      {"no folder at all", "", "AB", "1", "No se encontró el Nombre de la Antena" + kDanado, ""},
      {"a probe that leaves the calibrations root", "..", "AB", "2",
       "Nombre del Cliente/Sonda no válido: .." + kDanado, ""},
      {"a prefix with a separator", "ACME\\P\\A", "\\X", "1",
       "Nombre del Fichero de Datos no válido: \\X" + kDanado, "C:\\CLIENTES\\ACME\\P"},
      {"a prefix of dots", "ACME\\P\\A", "..\\..\\X", "1", "Nombre del Fichero de Datos no válido: .." + kDanado,
       "C:\\CLIENTES\\ACME\\P"},
      {"no prefix", "ACME\\P\\A", "", "1", "No se encontró el Nombre del Fichero de Datos" + kDanado,
       "C:\\CLIENTES\\ACME\\P"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    RangoAdquisicion rango;
    Definicion d;
    d.directorio = c.directorio;
    d.prefijo = c.prefijo;
    d.tipo = c.tipo;
    if (c.tipo == "2") {
      d.salto = {"AZIM", "0", "90", "1", "50", "20", "C"};
      d.barrido = {"ROLL", "0", "359", "1", "50", "20", ""};
    }
    paths::WriteAll(kRutaMED, TextoMED(d));
    EXPECT_FALSE(AnalizaFicheroAdquisicion(kRutaMED));
    ASSERT_FALSE(rango.cajas.cajas.empty());
    EXPECT_EQ(rango.cajas.cajas.front().texto, c.caja);
    rango.cajas.Limpia();

    EXPECT_FALSE(CargaConfiguracionAdquisicion());
    ASSERT_EQ(rango.cajas.cajas.size(), 1u);
    EXPECT_EQ(rango.cajas.cajas[0].titulo, "ERROR VESK");
    EXPECT_EQ(rango.cajas.cajas[0].estilo, corvane::forms::vbCritical);
    EXPECT_EQ(rango.cajas.cajas[0].texto, c.caja);
    if (!c.sinCarpeta.empty()) {
      EXPECT_FALSE(paths::FolderExists(c.sinCarpeta));
    }
    EXPECT_FALSE(paths::FolderExists("C:\\CORVANE\\EXE\\CORVANE"));
    EXPECT_EQ(MuestrasAdquisicion.Extension(1), 0);
  }
}

// Load and RUN read CR LF, LF and a lone CR alike: each golden definition, and the configuration
// files of the chain, read the same with every kind of line end.
TEST(Cadena, LoadAndTheRunReadEveryKindOfLineEndAlike) {
  auto conFinales = [](const std::string& texto, const std::string& fin) {
    std::string t;
    for (const std::string& l : corvane::text::SplitLines(texto)) t += l + fin;
    return t;
  };
  RangoAdquisicion rango;
  for (const char* tipo : corvane::test::kTiposMedida) {
    const std::string dorada = corvane::test::Dorada(std::string(tipo) + ".MED");
    std::string referencia;
    for (const std::string fin : {"\r\n", "\n", "\r"}) {
      SCOPED_TRACE(std::string(tipo) + (fin == "\r" ? " CR" : fin == "\n" ? " LF" : " CR LF"));
      for (const char* n : {"EQUIPOS.EQU", "DIRECTOR.DIR", "LIMITES.LIM"}) {
        const std::string ruta = std::string("C:\\CORVANE\\") + n;
        paths::WriteAll(ruta, conFinales(paths::ReadAll(ruta), fin));
      }
      rango.EscribeInstalacion();
      paths::WriteAll(corvane::test::kRutaMED, conFinales(dorada, fin));
      ASSERT_TRUE(LeeFicheroAdquisicion(kRutaMED));
      ASSERT_TRUE(AnalizaFicheroAdquisicion(kRutaMED));
      TipoMedidaAdq.clear();
      ASSERT_TRUE(LeeFicheroInstalacion());
      EXPECT_TRUE(rango.cajas.cajas.empty()) << rango.cajas.cajas.front().texto;
      // What Load and the run took from the file, the same whatever ends its lines.
      std::string leido = DatosAdquisicion[kDescripcion] + "|" + DatosAdquisicion[kFichDatos] + "|" +
                          NombreCliente + "|" + NombreProyecto + "|" + NombreAntena + "|" + FrecuenciaMaxima + "|" +
                          std::to_string(FrecuenciasAdquisicion.size()) + "|" + TipoMedidaAdq + "|" + DirectorioAdq +
                          "|" + PrefijoDatos + "|" + NumeroFrecuencias + "|" + EjeBarrido + "|" + LimIdaAdq[5] + "|" +
                          ClientesAdquisicion + "|" + DireccionControlador;
      if (referencia.empty()) referencia = leido;
      EXPECT_EQ(leido, referencia);
      rango.cajas.Limpia();
    }
  }
}
