// The measurement types' one table against what the program's files hold: each row as written down
// by hand from the definition files and the measurement pairs the writers give, and each default
// definition of the range template (DEFAULT\<key>.MED) read as its row says.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "acqdef/DefinicionAdquisicion.h"
#include "platform/paths/files.h"
#include "platform/text/vbtext.h"
#include "base/TipoMedida.h"
#include "tests/support/range_template.h"
#include "tests/support/temp_range.h"

namespace corvane::test {
namespace {

static_assert(std::is_same_v<acqdef::ClaseMedida, TipoMedida>, "the definition names a type by the one enum");

// A type as the files hold it, written down by hand.
struct TipoEsperado {
  int codigo;
  std::string clave, texto, mensaje;
  // The status line of a pair, its header and binary extensions, and its function names by
  // polarisation ("" where the type has none).
  std::string titulo, cabecera, binario;
  std::string hv1, hv2, h, v, cx1, cx2;
  bool calibracion, conModos;
  int giro;
  bool copolarCruzada;
};

const std::vector<TipoEsperado>& Esperados() {
  static const std::vector<TipoEsperado> t = {
      {1, "CLB", "Campo Lej. -Barr. Líneas", "MEDIDA DE CAMPO LEJANO --> BARRIDO POR LINEAS",
       "MEDIDA EN CAMPO LEJANO. CADA FRECUENCIA SE ALMACENA EN UN FICHERO.", "CAB", "BIN", "E_TH", "E_PH", "E_PH", "E_TH",
       "E_CP", "E_XP", false, false, 180, true},
      {2, "CPCal", "Campo Próx. -Calib.", "MEDIDA DE CAMPO PROXIMO --> CALIBRACION",
       "CALIBRACIÓN DE SONDA. CADA FRECUENCIA SE ALMACENA EN UN FICHERO.", "RNF", "BNF", "E_TH", "E_PH", "", "", "", "",
       true, true, 180, false},
      {3, "CPEE", "Campo Próx. Esfér. -Ecuat.", "MEDIDA DE CAMPO PROXIMO ESFERICO --> ECUATORIAL",
       "MEDIDA EN CAMPO CERCANO ESFÉRICO. CADA FRECUENCIA SE ALMACENA EN UN FICHERO.", "RNF", "BNF", "E_PH", "E_TH", "E_PH",
       "E_TH", "", "", false, true, 180, false},
      {4, "CPEP", "Campo Próx. Esfér. -Polar.", "MEDIDA DE CAMPO PROXIMO ESFERICO --> POLAR",
       "MEDIDA EN CAMPO CERCANO ESFÉRICO. CADA FRECUENCIA SE ALMACENA EN UN FICHERO.", "RNF", "BNF", "E_PH", "E_TH", "E_PH",
       "E_TH", "", "", false, true, 180, false},
      {5, "CPCA", "Campo Próx. Cilind. -Adqui.", "MEDIDA DE CAMPO PROXIMO CILINDRICO --> ADQUISICION",
       "MEDIDA EN CAMPO CILÍNDRICO. CADA FRECUENCIA SE ALMACENA EN UN FICHERO.", "RNF", "BNF", "E_PH", "E_Z", "E_PH", "E_Z",
       "", "", false, true, 360, false},
      {6, "CPPA", "Campo Próx. Plano. -Adqui.", "MEDIDA DE CAMPO PROXIMO PLANO --> ADQUISICION",
       "MEDIDA EN CAMPO PLANO. CADA FRECUENCIA SE ALMACENA EN UN FICHERO.", "RNF", "BNF", "E_H", "E_V", "E_H", "E_V", "", "",
       false, false, 180, false},
  };
  return t;
}

TEST(TiposMedida, EachRowIsTheTypeTheFilesHold) {
  ASSERT_EQ(TiposMedida().size(), Esperados().size());
  for (std::size_t k = 0; k < Esperados().size(); ++k) {
    const TipoEsperado& e = Esperados()[k];
    const FilaTipoMedida& f = TiposMedida()[k];
    SCOPED_TRACE(e.clave);
    EXPECT_EQ(static_cast<int>(f.tipo), e.codigo);
    EXPECT_EQ(f.clave, e.clave);
    EXPECT_EQ(f.texto, e.texto);
    EXPECT_EQ(f.mensaje, e.mensaje);
    EXPECT_EQ(f.tituloFichero, e.titulo);
    EXPECT_EQ(f.extensionCabecera, e.cabecera);
    EXPECT_EQ(f.extensionBinario, e.binario);
    EXPECT_EQ(std::vector<std::string>({f.funciones.hv[0], f.funciones.hv[1], f.funciones.h, f.funciones.v,
                                        f.funciones.cx[0], f.funciones.cx[1]}),
              std::vector<std::string>({e.hv1, e.hv2, e.h, e.v, e.cx1, e.cx2}));

    // Every way in to the row finds it: by the enum, by the code, by the key.
    EXPECT_EQ(FilaTipo(f.tipo), &f);
    EXPECT_EQ(FilaTipo(e.codigo), &f);
    EXPECT_EQ(MedidaDeCodigo(e.codigo), f.tipo);
    EXPECT_EQ(MedidaDeClave(e.clave), f.tipo);
    EXPECT_EQ(ClaveDe(f.tipo), e.clave);
    EXPECT_EQ(EsCalibracion(f.tipo), e.calibracion);
    EXPECT_EQ(ConModos(f.tipo), e.conModos);
    EXPECT_EQ(GiroModos(f.tipo), e.giro);
    EXPECT_EQ(AdmiteCopolarCruzada(f.tipo), e.copolarCruzada);
    // A type that measures C/X names its two functions.
    EXPECT_EQ(std::string(f.funciones.cx[0]).empty(), !f.copolarCruzada);
  }
  // No type: no row, no key, none of the traits; a key is taken only as the table writes it.
  for (long codigo : {0L, 7L, -1L, 65538L}) {
    EXPECT_EQ(MedidaDeCodigo(codigo), TipoMedida::Ninguna) << codigo;
    EXPECT_EQ(FilaTipo(static_cast<int>(codigo)), nullptr) << codigo;
  }
  for (const char* clave : {"", "clb", "CPCAL", " CLB", "CLB "}) EXPECT_EQ(MedidaDeClave(clave), TipoMedida::Ninguna) << clave;
  EXPECT_EQ(FilaTipo(TipoMedida::Ninguna), nullptr);
  EXPECT_EQ(ClaveDe(TipoMedida::Ninguna), "");
  EXPECT_FALSE(EsCalibracion(TipoMedida::Ninguna) || ConModos(TipoMedida::Ninguna) ||
               AdmiteCopolarCruzada(TipoMedida::Ninguna));
}

// The range template holds one default definition a type, named by its key; each holds the type's
// code and message line, is read by the one reader as that type, names the calibration's software
// only in a calibration, and a number of modes only for a type that counts them.
TEST(TiposMedida, EachDefaultDefinitionIsReadAsItsRowSays) {
  const std::filesystem::path defecto = std::filesystem::path(CORVANE_FIXTURES) / "../../app/range-template/CORVANE/DEFAULT";
  std::set<std::string> ficheros, claves;
  for (const auto& f : std::filesystem::directory_iterator(defecto)) ficheros.insert(f.path().filename().string());
  for (const TipoEsperado& e : Esperados()) claves.insert(e.clave + ".MED");
  EXPECT_EQ(ficheros, claves);

  TempRange rango;
  for (const TipoEsperado& e : Esperados()) {
    SCOPED_TRACE(e.clave);
    const std::string bytes = Plantilla("DEFAULT/" + e.clave + ".MED");
    const std::vector<std::string> lineas = text::SplitLines(bytes);
    std::size_t k = 0;
    while (k < lineas.size() && text::Left(lineas[k], 11) != "TIPO_MEDIDA") ++k;
    ASSERT_LT(k + 1, lineas.size());
    EXPECT_EQ(text::Trim(lineas[k].substr(11)), std::to_string(e.codigo));
    EXPECT_EQ(lineas[k + 1], e.mensaje);

    paths::WriteAll("C:\\" + e.clave + ".MED", bytes);
    const acqdef::LecturaDefinicion l = acqdef::LeeDefinicion("C:\\" + e.clave + ".MED");
    EXPECT_FALSE(l.Rechazada()) << l.fallo;
    EXPECT_EQ(l.pasada, "");
    EXPECT_EQ(l.definicion.tipo, MedidaDeClave(e.clave));
    EXPECT_EQ(l.definicion.software != acqdef::ClaseSoftware::Ninguno, e.calibracion);
    EXPECT_EQ(!l.definicion.numModos.texto.empty(), e.conModos);
  }
}

}  // namespace
}  // namespace corvane::test
