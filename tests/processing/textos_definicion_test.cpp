// The scan values a spherical definition gives TRAMUL and MOLTEP: the parser publishes the step and
// sweep lines' texts as the definition holds them, and lines 6 and 7 of the control file carry the
// start and end texts of both lines. Expected lines written by hand for a definition as the
// definition window writes it (two decimals) and as a hand writes it (whole numbers).
#include <gtest/gtest.h>

#include "acqdef/ProcVesk.h"
#include "platform/forms/headless/headless.h"
#include "platform/paths/files.h"
#include "processing/EntradasHerramientas.h"
#include "shell/Funciones.h"
#include "shell/Globales.h"
#include "tests/support/measurement_fixture.h"
#include "tests/support/temp_range.h"

namespace corvane::processing {
namespace {

struct Forma {
  const char* nombre;
  const char* salto;    // SALTO line's values after the axis: start, end, increment, speed
  const char* barrido;  // BARRIDO line's values after the axis: start, end, increment, speeds, way
  const char* distancia;
  const char* angulos;  // lines 6 and 7 before their labels, as written by hand
};

const Forma kFormas[] = {
    {"window", "0.00          180.00        2.00          50.00",
     "0.00          358.00        2.00          50.00         20.00         C", "350.00",
     "0.00 180.00 0.00 358.00     "},
    {"hand", "0             180           2             50", "0             358           2             50            20            C",
     "350", "0 180 0 358   "},
};

std::string Definicion(const Forma& f) {
  const std::string r = "\r\n";
  return "FECHA         03/05/2024    16:45:00" + r + "OPERADOR      Vidal" + r + "CLASIF        " + r +
         "DESCRIPCION   Reflector" + r + "DIRECTORIO    ACME\\SAT\\REFLECTOR" + r + "FICHDATOS     RF" + r +
         "LIMITES       C:\\CORVANE\\LIMITES.LIM" + r + "SONDA         D             H             8" + r +
         "MODO          MF" + r + "NO_FREC        1 " + r + "              9.500" + r + "POTENCIA      -10.00" + r +
         "NO_PROM       100" + r + "TIPO_MEDIDA    3 " + r + "MEDIDA DE CAMPO PROXIMO ESFERICO --> ECUATORIAL" + r +
         "SALTO         POL           " + f.salto + r + "BARRIDO       AZIM          " + f.barrido + r +
         "DISTANCIA     " + f.distancia + r + "RADIO_ABP     20.00" + r + "NUMMODOS      60" + r + "FIN" + r;
}

class TextosDefinicion : public ::testing::Test {
 protected:
  TextosDefinicion() {
    for (const char* c : {"C:\\TMP", "C:\\CLI", "C:\\CLIENTES", "C:\\CALIBRACIONES"}) CreaRutaCompleta(c);
    DirectorioTemporal = "C:\\TMP";
    DirectorioClientes = "C:\\CLIENTES";
    DirectorioCalibraciones = "C:\\CALIBRACIONES";
    ProcesoQuindal = ProcesoQuindalCompacto = ProcesoMoltep = ProcesoLisot = 0;
    ProcesoTramul = -1;
  }
  ~TextosDefinicion() override { host.VerifyAllUsed(); }
  test::TempRange range;
  forms::HeadlessHost host;
};

TEST_F(TextosDefinicion, TramulMoltepTakesTheScanAsTheDefinitionWritesIt) {
  for (const Forma& f : kFormas) {
    SCOPED_TRACE(std::string("a definition as the ") + f.nombre + " writes it");
    DatosTramulMoltep.fill("");
    DatosRavun.fill("");
    DatosKarvo.fill("");
    paths::WriteAll("C:\\CLIENTES\\E.MED", Definicion(f));
    ASSERT_TRUE(AnalizaFicheroAdquisicion("C:\\CLIENTES\\E.MED"));
    // The step and sweep lines' start, end and increment, and the distance, as the file holds them.
    const bool ventana = std::string(f.nombre) == "window";
    const std::array<std::string, 7> publicados =
        ventana ? std::array<std::string, 7>{"350.00", "0.00", "180.00", "2.00", "0.00", "358.00", "2.00"}
                : std::array<std::string, 7>{"350", "0", "180", "2", "0", "358", "2"};
    for (std::size_t i = 0; i <= 6; ++i) EXPECT_EQ(DatosTramulMoltep[i], publicados[i]) << i;
    for (std::size_t i = 0; i <= 6; ++i) EXPECT_EQ(DatosRavun[i], publicados[i]) << i;
    for (std::size_t i = 0; i <= 2; ++i) EXPECT_EQ(DatosKarvo[i], publicados[i + 1]) << i;

    // The processing window's own values, then the control file.
    const char* propios[] = {"Simple", "C:\\CAL\\S.PRB", "0", "1", "0.00", "20", "0.00", "25", "Dipolo de Hertz según X", ""};
    for (std::size_t i = 7; i <= 16; ++i) DatosTramulMoltep[i] = propios[i - 7];
    ASSERT_TRUE(EscribeEntradaTramulMoltep("C:\\TMP\\RF_09500", "C:\\CLI\\RF_09500", 9.5));
    const std::vector<std::string> lineas = test::SplitCrLf(test::ReadBytes(range.Host("CLI/RF_09500.TRI").string()));
    ASSERT_GE(lineas.size(), 7u);
    // NTHE and NPHI count the turn in the increments' steps, whatever their form.
    EXPECT_EQ(lineas[2].substr(0, 15), "180 180 20 25 1");
    EXPECT_EQ(lineas[5], std::string(f.angulos) + " THETAI, THETAE, PHII, PHIE");
    EXPECT_EQ(lineas[6], std::string(f.angulos) + " THETAIOU, THETAEOU, PHIIOU, PHIEOU");
  }
}

}  // namespace
}  // namespace corvane::processing
