// A definition in the layout the definition window writes is what a run reads: each golden file
// goes through the acquisition's configuration chain.
#include <gtest/gtest.h>

#include "acquisition/VeskConfiguracion.h"
#include "acquisition/VeskVariablesCom.h"
#include "tests/acqdef/definicion_comun.h"
#include "tests/acquisition/rango_adquisicion.h"

namespace {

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
