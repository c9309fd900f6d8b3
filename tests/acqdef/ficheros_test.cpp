// The definition file: reader and writer against hand-written golden files of each type, the
// parser's findings, and the boxes of damaged files.
#include <gtest/gtest.h>

#include "acqdef/ProcVesk.h"
#include "platform/text/vbtext.h"
#include "tests/acqdef/definicion_comun.h"
#include "tests/support/texto_med.h"
#include "tests/support/valores_clase.h"

namespace {

class Fichero : public corvane::test::EscenarioDefinicion {};

const std::string kCrLf = "\r\n";
const std::string kErrorLectura = "No existe el fichero o está dañado\r\n";
const std::string kErrorAnalisis = "No se pudo analizar el fichero\r\nPuede estar dañado\r\n";
const std::string kDanado = "\r\nEl fichero puede estar dañado";

// The text of a golden file with one line replaced (or dropped when `nueva` is empty and
// `quitar` is set).
std::string Cambia(const std::string& dorada, const std::string& vieja, const std::string& nueva) {
  std::string t = corvane::test::Dorada(dorada);
  const auto p = t.find(vieja);
  EXPECT_NE(p, std::string::npos) << vieja;
  return t.replace(p, vieja.size(), nueva);
}

// The cal set as the window's list shows it: its number, "No Cal. Set" when the SONDA line names
// none, nothing without that line.
std::string TextoCalSet(const corvane::acqdef::DefinicionAdquisicion& d) {
  return d.calSet ? std::to_string(*d.calSet) : d.calSetLeido ? "No Cal. Set" : "";
}
// Values of the record by their texts.
std::string Potencia(const corvane::acqdef::DefinicionAdquisicion& d) { return d.potencia.texto; }
std::string Promedios(const corvane::acqdef::DefinicionAdquisicion& d) { return d.promedios.texto; }
std::string Inicio(const corvane::acqdef::DefinicionAdquisicion& d) { return d.salto.inicio.texto; }
std::string Fin(const corvane::acqdef::DefinicionAdquisicion& d) { return d.salto.fin.texto; }
std::string IncrementoBarrido(const corvane::acqdef::DefinicionAdquisicion& d) { return d.barrido.incremento.texto; }

}  // namespace

// ---- Reader and writer

TEST_F(Fichero, EachTypeReadsAndWritesBackByteForByte) {
  using namespace corvane::acqdef;
  for (const char* tipo : corvane::test::kTiposMedida) {
    SCOPED_TRACE(tipo);
    const std::string ruta = Instala(std::string(tipo) + ".MED", "C:\\CLIENTES\\" + std::string(tipo) + ".MED");
    ASSERT_TRUE(LeeFicheroAdquisicion(ruta));
    // The writer takes the typed definition the one reader gave; the FECHA line is the one read.
    const DefinicionAdquisicion d = LeeDefinicion(ruta).definicion;
    EXPECT_EQ(TextoFicheroAdquisicion(d, d.fecha, d.hora), corvane::test::Dorada(std::string(tipo) + ".MED"));
    EXPECT_EQ(ClaveTipoMedida, tipo);
  }
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(Fichero, TheReaderFillsTheRecordWithTheWindowsTexts) {
  using namespace corvane::acqdef;
  ASSERT_TRUE(LeeFicheroAdquisicion(Instala("CLB.MED", "C:\\CLIENTES\\A.MED")));
  const DefinicionAdquisicion& d = DefinicionVentana;
  EXPECT_EQ(d.fecha, "12/03/2024");
  EXPECT_EQ(d.hora, "10:15:30");
  EXPECT_EQ(d.operador, "Lopez");
  EXPECT_EQ(d.clasificacion, "NO CLASIFICADO");
  EXPECT_EQ(d.descripcion, "Bocina de referencia, banda X\r\nMedida en cámara con sonda doble\r\n\r\nFin");
  EXPECT_EQ(TextoVentana(d.sonda), "Doble");
  EXPECT_EQ(TextoVentana(d.polarizacion), "Ambas  (H/V)");
  EXPECT_EQ(TextoCalSet(d), "3");
  EXPECT_EQ(TextoVentana(d.modo), "FREC. DISCRETAS");
  EXPECT_EQ(FrecuenciasAdquisicion, (std::vector<std::string>{"10.000", "12.500"}));
  EXPECT_EQ(NombreEje(d.salto.eje), "ELEV");
  EXPECT_EQ(d.salto.velPosicion.texto, "50.00");
  EXPECT_EQ(d.salto.velBarrido.texto, "");
  EXPECT_EQ(NombreEje(d.barrido.eje), "AZIM");
  EXPECT_EQ(d.barrido.velBarrido.texto, "20.00");
  EXPECT_EQ(TextoVentana(d.barrido.tipo), "Continuo");
  EXPECT_EQ(TextoVentana(d.salto.tipo), "");
  EXPECT_EQ(NombreCliente, "ACME");
  EXPECT_EQ(NombreProyecto, "RADAR");
  EXPECT_EQ(NombreAntena, "BOCINA");
  EXPECT_EQ(NombreFicheroDatos, "AB");

  ASSERT_TRUE(LeeFicheroAdquisicion(Instala("CPCal.MED", "C:\\CLIENTES\\C.MED")));
  EXPECT_EQ(TextoVentana(d.sonda), "Simple");
  EXPECT_EQ(TextoVentana(d.polarizacion), "Vertical (V)");
  EXPECT_EQ(TextoCalSet(d), "No Cal. Set");
  EXPECT_EQ(TextoVentana(d.modo), "LISTA de FREC.");
  EXPECT_EQ(d.salto.velBarrido.texto, "20.00");
  EXPECT_EQ(TextoVentana(d.salto.tipo), "Continuo");
  EXPECT_EQ(TextoVentana(d.software), "MOLTEP");
  EXPECT_EQ(d.descripcion, "Calibración sonda Ñ-7");
  // A calibration names the probe alone.
  EXPECT_EQ(NombreCliente, "SONDA7");
  EXPECT_EQ(NombreProyecto, "");
  EXPECT_EQ(NombreAntena, "");
  EXPECT_EQ(FrecuenciasAdquisicion.size(), 3u);
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(Fichero, TheWriterTurnsTheWindowsTextsIntoCodes) {
  using namespace corvane::acqdef;
  // The writer writes what its definition holds: the type and the folder in use are another
  // definition's.
  CodigoTipoMedida = 1;
  AsignaTipoMedida();
  NombreCliente = "OTRO";
  NombreProyecto = "Q";
  NombreAntena = "B";
  DefinicionAdquisicion d;
  d.tipo = ClaseMedida::CPEE;
  d.directorio = "C\\P\\A";
  d.operador = "Ana Ruiz";
  d.descripcion = "uno\r\n\r\ntres";
  d.polarizacion = ClasePolarizacion::CX;
  d.modo = ClaseModo::MF;
  d.barrido.eje = ClaseEje::EJEY;
  const std::string t = TextoFicheroAdquisicion(d, "01/02/2025", "03:04:05");
  const auto lineas = corvane::text::SplitLines(t);
  EXPECT_EQ(lineas[0], "FECHA         01/02/2025    03:04:05");
  EXPECT_EQ(lineas[1], "OPERADOR      Ana Ruiz");
  EXPECT_EQ(lineas[3], "DESCRIPCION   uno");
  EXPECT_EQ(lineas[4], "# ");
  EXPECT_EQ(lineas[5], "# tres");
  EXPECT_EQ(lineas[6], "DIRECTORIO    C\\P\\A");
  // A value the definition lacks is written as an empty field.
  EXPECT_EQ(lineas[9], "SONDA                       C/X           ");
  EXPECT_EQ(lineas[10], "MODO          MF");
  EXPECT_EQ(lineas[11], "NO_FREC        0 ");
  EXPECT_EQ(lineas[15], "MEDIDA DE CAMPO PROXIMO ESFERICO --> ECUATORIAL");
  EXPECT_EQ(lineas[16].substr(0, 28), "SALTO                       ");
  EXPECT_EQ(lineas[17].substr(0, 18), "BARRIDO       EJEY");
  EXPECT_EQ(corvane::text::RTrim(lineas[17]), "BARRIDO       EJEY");
  EXPECT_EQ(lineas.back(), "FIN");
  EXPECT_EQ(t.substr(t.size() - 5), "FIN\r\n");
  // An operator with a blank inside comes back whole: the window saves nothing its reader reads
  // back otherwise. (The empty probe code puts the polarisation in its place: the reader notes the
  // codes it cannot use.)
  corvane::paths::WriteAll("C:\\CLIENTES\\O.MED", t);
  host.ExpectBox("AVISO VESK", "Se han ignorado algunas entradas, compruebe la configuración\r\n"
                               "C:\\CLIENTES\\O.MED, line 10: the probe type \"C/X\" is none of D, S.");
  LeeFicheroAdquisicion("C:\\CLIENTES\\O.MED");
  EXPECT_EQ(DefinicionVentana.operador, "Ana Ruiz");
  EXPECT_EQ(DefinicionVentana.descripcion, "uno\r\n\r\ntres");
}

TEST_F(Fichero, ReaderEdgeCases) {
  using namespace corvane::acqdef;
  struct Caso {
    const char* nombre;
    std::string texto;
    std::function<void()> comprueba;
    std::vector<std::string> cajas;  // titles
  } casos[] = {
      {"keywords of other readers warn once, after the whole file; lines after FIN are read",
       Cambia("CLB.MED", "FIN\r\n", "FIN\r\nPROCESO       X\r\nOTRA\r\nPOTENCIA      3.00\r\n"),
       [] { EXPECT_EQ(DefinicionVentana.potencia.texto, "3.00"); },
       {"AVISO VESK"}},
      {"a decimal comma empties a value, and is noted", Cambia("CLB.MED", "-5.00", "-5,00"),
       [] { EXPECT_EQ(DefinicionVentana.potencia.texto, ""); }, {"AVISO VESK"}},
      {"codes outside their lists are emptied and noted",
       Cambia("CLB.MED", "SONDA         D             H/V           3", "SONDA         X             Q             9"),
       [] {
         EXPECT_EQ(TextoVentana(DefinicionVentana.sonda), "");
         EXPECT_EQ(TextoVentana(DefinicionVentana.polarizacion), "");
         EXPECT_EQ(TextoCalSet(DefinicionVentana), "No Cal. Set");
       },
       {"AVISO VESK"}},
      {"without NO_FREC the list is empty, not the previous definition's",
       Cambia("CLB.MED", "NO_FREC        2 \r\n              10.000\r\n              12.500\r\n", ""),
       [] { EXPECT_TRUE(FrecuenciasAdquisicion.empty()); }, {}},
      {"NO_FREC 0 leaves the list empty",
       Cambia("CLB.MED", "NO_FREC        2 \r\n              10.000\r\n              12.500\r\n", "NO_FREC        0 \r\n"),
       [] { EXPECT_TRUE(FrecuenciasAdquisicion.empty()); }, {}},
      {"an axis the equipment cannot move for the type is dropped; its values stay",
       Cambia("CLB.MED", "SALTO         ELEV", "SALTO         EJEX"),
       [] {
         EXPECT_EQ(NombreEje(DefinicionVentana.salto.eje), "");
         EXPECT_EQ(DefinicionVentana.salto.inicio.texto, "-10.00");
         EXPECT_EQ(DefinicionVentana.salto.velPosicion.texto, "50.00");
       },
       {}},
      {"a folder of two empty names leaves the project names as they were",
       Cambia("CLB.MED", "ACME\\RADAR\\BOCINA", "\\\\"),
       [] {
         EXPECT_EQ(NombreCliente, "PREVIO");
         EXPECT_EQ(NombreAntena, "ANT");
       },
       {}},
      {"a type that is no number keeps the type",
       Cambia("CLB.MED", "TIPO_MEDIDA    1 ", "TIPO_MEDIDA   X"),
       [] { EXPECT_EQ(ClaveTipoMedida, "CPEE"); },
       {"ERROR VESK"}},
      {"a count beyond the end of the file: one box, the frequencies that were there",
       Cambia("CPPA.MED", "FIN\r\n", "FIN\r\nNO_FREC        9 \r\n              8.000\r\n              9.000\r\n"),
       [] { EXPECT_EQ(FrecuenciasAdquisicion, (std::vector<std::string>{"8.000", "9.000"})); },
       {"ERROR VESK"}},
      {"a value longer than any number needs is emptied and noted", Cambia("CLB.MED", "-5.00", std::string(30, '5')),
       [] { EXPECT_EQ(DefinicionVentana.potencia.texto, ""); }, {"AVISO VESK"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CodigoTipoMedida = 3;
    AsignaTipoMedida();
    NombreCliente = "PREVIO";
    NombreAntena = "ANT";
    FrecuenciasAdquisicion = {"1.000", "2.000", "3.000", "4.000", "5.000"};
    corvane::paths::WriteAll("C:\\CLIENTES\\D.MED", c.texto);
    const std::size_t antes = host.Boxes().size();
    for (std::size_t i = 0; i < c.cajas.size(); ++i) host.AnswerBox(corvane::forms::vbOK);
    LeeFicheroAdquisicion("C:\\CLIENTES\\D.MED");
    ASSERT_EQ(host.Boxes().size() - antes, c.cajas.size());
    for (std::size_t i = 0; i < c.cajas.size(); ++i) EXPECT_EQ(host.Boxes()[antes + i].title, c.cajas[i]);
    c.comprueba();
    // Reading never changes the file.
    EXPECT_EQ(corvane::paths::ReadAll("C:\\CLIENTES\\D.MED"), c.texto);
  }
  // The warning names where the first entry passed over stands.
  EXPECT_EQ(host.Boxes()[0].text, "Se han ignorado algunas entradas, compruebe la configuración\r\n"
                                  "C:\\CLIENTES\\D.MED, line 23: PROCESO is a key of other readers: an acquisition definition has none.");
  EXPECT_EQ(host.Boxes()[0].icon, corvane::forms::vbInformation);
  EXPECT_EQ(host.Boxes()[3].text, kErrorLectura + "C:\\CLIENTES\\D.MED, line 18: the measurement type \"X\" is not a whole number (digits and an optional \"-\").");
  EXPECT_EQ(host.Boxes()[3].icon, corvane::forms::vbCritical);
  EXPECT_EQ(host.Boxes()[4].text,
            kErrorLectura + "C:\\CLIENTES\\D.MED, line 22: NO_FREC declares 9 entries; the file holds 2.");
}

// A number keeps the text it is written with, as a hand writes it ("-10", "10.5") or with more
// zeros than the window writes: the record shows it so and the writer writes it back byte for byte.
// A value kept to the hundredth written beyond it is passed over, named, and left empty.
TEST_F(Fichero, NumbersKeepTheTextsTheyAreWrittenWith) {
  using namespace corvane::acqdef;
  const struct {
    const char *vieja, *nueva;
    std::string (*valor)(const DefinicionAdquisicion&);  // the record's value, none for the frequency list
    const char* visto;   // what the record holds
  } casos[] = {
      {"POTENCIA      -5.00", "POTENCIA      -10", Potencia, "-10"},
      {"POTENCIA      -5.00", "POTENCIA      -10.500", Potencia, "-10.500"},
      {"POTENCIA      -5.00", "POTENCIA      -0", Potencia, "-0"},
      {"              12.500", "              10.5", nullptr, "10.5"},
      {"              12.500", "              012.50", nullptr, "012.50"},
      {"SALTO         ELEV          -10.00        10.00         20.00  ", "SALTO         ELEV          -10           10            20     ",
       Inicio, "-10"},
      {"0.50          50.00         20.00   ", "0.5           50            20      ", IncrementoBarrido, "0.5"},
      {"NO_PROM       10", "NO_PROM       010", Promedios, "010"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nueva);
    const std::string texto = Cambia("CLB.MED", c.vieja, c.nueva);
    corvane::paths::WriteAll("C:\\CLIENTES\\D.MED", texto);
    ASSERT_TRUE(LeeFicheroAdquisicion("C:\\CLIENTES\\D.MED"));
    if (c.valor == nullptr) EXPECT_EQ(FrecuenciasAdquisicion, (std::vector<std::string>{"10.000", c.visto}));
    else EXPECT_EQ(c.valor(DefinicionVentana), c.visto);
    const DefinicionAdquisicion d = LeeDefinicion("C:\\CLIENTES\\D.MED").definicion;
    EXPECT_EQ(TextoFicheroAdquisicion(d, d.fecha, d.hora), texto);
  }
  EXPECT_TRUE(host.Boxes().empty());

  // Beyond the hundredth: the run would send what the window can neither show nor keep.
  const struct {
    const char *vieja, *nueva;
    std::string (*valor)(const DefinicionAdquisicion&);
    int linea;
    const char* palabra;
  } finos[] = {{"POTENCIA      -5.00", "POTENCIA      -10.125", Potencia, 16, "the power \"-10.125\""},
               {"-10.00        10.00         20.00", "-10.00        10.001        20.00", Fin, 20, "the end \"10.001\""},
               {"0.50          50.00", "0.505         50.00", IncrementoBarrido, 21, "the increment \"0.505\""}};
  for (const auto& c : finos) {
    const std::string texto = Cambia("CLB.MED", c.vieja, c.nueva);
    corvane::paths::WriteAll("C:\\CLIENTES\\D.MED", texto);
    host.ExpectBox("AVISO VESK", "Se han ignorado algunas entradas, compruebe la configuración\r\nC:\\CLIENTES\\D.MED, line " +
                                     std::to_string(c.linea) + ": " + c.palabra +
                                     " is given beyond the hundredth: the definition window keeps two decimals.");
    EXPECT_TRUE(LeeFicheroAdquisicion("C:\\CLIENTES\\D.MED"));
    EXPECT_EQ(c.valor(DefinicionVentana), "");
  }
  host.VerifyAllUsed();
}

TEST_F(Fichero, AFileWithThreeFrequenciesAfterOneWithFiveLeavesThree) {
  LeeFicheroAdquisicion(Instala("CPCal.MED", "C:\\CLIENTES\\C.MED"));
  EXPECT_EQ(FrecuenciasAdquisicion, (std::vector<std::string>{"8.000", "9.500", "10.000"}));
  LeeFicheroAdquisicion(Instala("CPEE.MED", "C:\\CLIENTES\\E.MED"));
  EXPECT_EQ(FrecuenciasAdquisicion, (std::vector<std::string>{"10.000", "12.000"}));
}

TEST_F(Fichero, AMissingFileGivesOneBoxAndAnEmptyRecord) {
  DefinicionVentana.operador = "antes";
  host.AnswerBox(corvane::forms::vbOK);
  EXPECT_FALSE(LeeFicheroAdquisicion("C:\\CLIENTES\\NO.MED"));
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0].title, "ERROR VESK");
  EXPECT_EQ(host.Boxes()[0].text.substr(0, kErrorLectura.size()), kErrorLectura);
  EXPECT_EQ(DefinicionVentana.operador, "");
}

// ---- Parser

TEST_F(Fichero, TheParserFindsWhatEachTypeIsAbout) {
  struct Caso {
    const char* tipo;
    std::string minima, maxima;
    std::string distancia, paso, inicio, fin;  // the step's increment, the sweep's start and end
    std::int16_t modosMinimo, modosMaximo;
    std::string cliente, proyecto, antena, prefijo;
  } casos[] = {
      {"CLB", "10.000", "12.500", "", "20.00", "-90.00", "90.00", -1, -1,
       "ACME", "RADAR", "BOCINA", "AB"},
      // Compared as numbers: 8.000 to 10.000; 2 x 3.14159265 x 10 x 10 / 30 + 10 = 30.94.
      {"CPCal", "8.000", "10.000", "300.00", "1.00", "0.00", "270.00", 30, 180,
       "SONDA7", "", "", "S7"},
      // 2 x 3.14159265 x 20 x 12 / 30 + 10 = 60.27.
      {"CPEE", "10.000", "12.000", "350.00", "2.00", "-180.00", "180.00", 60, 90,
       "ACME", "SAT", "REFLECTOR", "RF"},
      // 2 x 3.14159265 x 20 x 12 / 30 + 10 = 60.27, cut to 60.
      {"CPEP", "8.000", "12.000", "350.00", "5.00", "-90.00", "90.00", 60, 36,
       "ACME", "SAT", "REFLECTOR", "RP"},
      // One frequency is both extremes (9.500 lies below the usable 50.000); 49.79 is cut to 49.
      {"CPCA", "9.500", "9.500", "350.00", "2.00", "-180.00", "180.00", 49, 180,
       "ACME", "RADAR", "BOCINA", "CA"},
      {"CPPA", "30.000", "30.000", "350.00", "2.00", "0.00", "100.00", -1, -1,
       "ACME", "RADAR", "PANEL", "PA"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    NumModosMinimo = NumModosMaximo = -1;
    ASSERT_TRUE(AnalizaFicheroAdquisicion(Instala(std::string(c.tipo) + ".MED", "C:\\CLIENTES\\P.MED")));
    EXPECT_EQ(ClaveTipoMedida, c.tipo);
    EXPECT_EQ(FrecuenciaMinima, c.minima);
    EXPECT_EQ(FrecuenciaMaxima, c.maxima);
    EXPECT_EQ(DistanciaMedida.texto, c.distancia);
    EXPECT_EQ(PasoSaltoMedida.texto, c.paso);
    EXPECT_EQ(InicioBarridoMedida.texto, c.inicio);
    EXPECT_EQ(FinBarridoMedida.texto, c.fin);
    EXPECT_EQ(NumModosMinimo, c.modosMinimo);
    EXPECT_EQ(NumModosMaximo, c.modosMaximo);
    EXPECT_EQ(NombreCliente, c.cliente);
    EXPECT_EQ(NombreProyecto, c.proyecto);
    EXPECT_EQ(NombreAntena, c.antena);
    EXPECT_EQ(NombreFicheroDatos, c.prefijo);
  }
  EXPECT_TRUE(host.Boxes().empty());
}

// A damaged line repeated all through a file is reported once by each reader, not once a line.
TEST_F(Fichero, ADamagedLineRepeatedThroughTheFileGivesOneBox) {
  std::string danadas;
  for (int k = 0; k < 40; ++k) danadas += "TIPO_MEDIDA   3,0\r\nNO_FREC       x\r\n";
  corvane::paths::WriteAll("C:\\CLIENTES\\D.MED", Cambia("CPEE.MED", "FIN\r\n", danadas + "FIN\r\n"));
  const std::string kTipo = "C:\\CLIENTES\\D.MED, line 22: the measurement type \"3,0\" is not a whole number (digits and an optional \"-\").";
  host.ExpectBox("ERROR VESK", kErrorAnalisis + kTipo);
  AnalizaFicheroAdquisicion("C:\\CLIENTES\\D.MED");
  host.ExpectBox("ERROR VESK", kErrorLectura + kTipo);
  EXPECT_FALSE(LeeFicheroAdquisicion("C:\\CLIENTES\\D.MED"));
  host.VerifyAllUsed();
}

TEST_F(Fichero, DamagedFilesAreRefusedAndPublishNothing) {
  struct Caso {
    const char* nombre;
    std::string texto;
    std::vector<std::string> cajas;  // texts
  } casos[] = {
      // Every name missing, in one box.
      {"a folder of two empty names", Cambia("CPEE.MED", "ACME\\SAT\\REFLECTOR", "\\\\"),
       {"No se encontró el Nombre de la Antena" + kCrLf + "No se encontró el Nombre del Proyecto" + kCrLf +
        "No se encontró el Nombre del Cliente/Sonda" + kDanado}},
      {"neither type nor data-file line",
       [] {
         std::string t = Cambia("CPEE.MED", "FICHDATOS     RF\r\n", "");
         return t.replace(t.find("TIPO_MEDIDA    3 "), 17, "");
       }(),
       {"No se encontró el Tipo de Medida" + kCrLf + "No se encontró el Nombre del Fichero de Datos" + kDanado}},
      {"a folder that leaves the clients root", Cambia("CPEE.MED", "ACME\\SAT\\REFLECTOR", "ACME\\..\\REFLECTOR"),
       {"Nombre del Proyecto no válido: .." + kCrLf + "A level of dots climbs out of the folder it is put in." + kDanado}},
      {"a device name", Cambia("CPEE.MED", "ACME\\SAT\\REFLECTOR", "ACME\\SAT\\com1.txt"),
       {"Nombre de la Antena no válido: com1.txt" + kCrLf +
        "CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 name devices, not files." + kDanado}},
      {"a wildcard", Cambia("CPEE.MED", "ACME\\SAT\\REFLECTOR", "ACME\\S*T\\REFLECTOR"),
       {"Nombre del Proyecto no válido: S*T" + kCrLf + "A name cannot hold the wildcards * and ?." + kDanado}},
      // C:\CLIENTES\ and the files' "\RF_12000.RNF" leave 87 characters for the folder.
      {"a folder too long for the headers", Cambia("CPEE.MED", "ACME\\SAT\\REFLECTOR", "ACME\\SAT\\" + std::string(250, 'A')),
       {"Carpeta de medida demasiado larga: C:\\CLIENTES\\ACME\\SAT\\" + std::string(179, 'A') + "..." + kCrLf +
        "Its 259 characters under C:\\CLIENTES leave the measurement files a path longer than the 100 characters a "
        "header names; at most 75 fit." + kDanado}},
      {"a data-file line without a value", Cambia("CPEE.MED", "FICHDATOS     RF", "FICHDATOS"),
       {"No se encontró el Nombre del Fichero de Datos" + kDanado}},
      {"no data-file line", Cambia("CPEE.MED", "FICHDATOS     RF\r\n", ""),
       {"No se encontró el Nombre del Fichero de Datos" + kDanado}},
      {"a type that is no number", Cambia("CPEE.MED", "TIPO_MEDIDA    3 ", "TIPO_MEDIDA   3,0"),
       {kErrorAnalisis + "C:\\CLIENTES\\D.MED, line 15: the measurement type \"3,0\" is not a whole number (digits and an optional \"-\")."}},
      // The list ends at the keyword line that follows it: the type is read where it stands.
      {"a count larger than its list", Cambia("CPEE.MED", "NO_FREC        2 ", "NO_FREC        5 "),
       {kErrorAnalisis + "C:\\CLIENTES\\D.MED, line 10: NO_FREC declares 5 entries; the file holds 2."}},
      {"a count that is no number", Cambia("CPEE.MED", "NO_FREC        2 ", "NO_FREC       2x"),
       {kErrorAnalisis + "C:\\CLIENTES\\D.MED, line 10: the count \"2x\" of NO_FREC is not a whole number written in digits."}},
      {"a count beyond an Integer", Cambia("CPEE.MED", "NO_FREC        2 ", "NO_FREC       99999"),
       {kErrorAnalisis + "C:\\CLIENTES\\D.MED, line 10: the count \"99999\" of NO_FREC is beyond 32767."}},
      {"a type outside the table", Cambia("CPEE.MED", "TIPO_MEDIDA    3 ", "TIPO_MEDIDA    9 "),
       {"No se encontró el Tipo de Medida" + kDanado}},
      {"a count beyond the end of the file",
       Cambia("CPEE.MED", "FIN\r\n", "FIN\r\nNO_FREC        4 \r\n              8.000\r\n"),
       {kErrorAnalisis + "C:\\CLIENTES\\D.MED, line 23: NO_FREC declares 4 entries; the file holds 1."}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    ASSERT_TRUE(AnalizaFicheroAdquisicion(Instala("CLB.MED", "C:\\CLIENTES\\A.MED")));
    corvane::paths::WriteAll("C:\\CLIENTES\\D.MED", c.texto);
    for (const std::string& t : c.cajas) host.ExpectBox("ERROR VESK", t);
    EXPECT_FALSE(AnalizaFicheroAdquisicion("C:\\CLIENTES\\D.MED"));
    host.VerifyAllUsed();
    // What the earlier definition published stands.
    EXPECT_EQ(ClaveTipoMedida, "CLB");
    EXPECT_EQ(NombreProyecto, "RADAR");
    EXPECT_EQ(NombreFicheroDatos, "AB");
    EXPECT_EQ(FrecuenciaMaxima, "12.500");
    EXPECT_EQ(PasoSaltoMedida.texto, "20.00");
    EXPECT_EQ(corvane::paths::ReadAll("C:\\CLIENTES\\D.MED"), c.texto);
  }
  host.ExpectBox("ERROR VESK", kErrorAnalisis + "File not found: C:\\CLIENTES\\NO.MED");
  EXPECT_FALSE(AnalizaFicheroAdquisicion("C:\\CLIENTES\\NO.MED"));
  host.VerifyAllUsed();
}

// The parser counts the modes as the definition's rules hold them, without a box of its own: a step
// increment of 0, or none, allows no maximum, which keeps the value it had (the rule of the step
// increment refuses such a definition at the window's OK and at RUN, with its own box); a count
// beyond a 16-bit integer is held at its bound, as the rules hold it. It once gave an "ERROR VESK"
// box that RUN never gave the same file.
TEST_F(Fichero, ModeCountsThatCannotBeComputedKeepTheirValuesWithoutABox) {
  NumModosMinimo = 7;
  NumModosMaximo = 8;
  // A step increment of 0 divides nothing; the definition is read all the same.
  corvane::paths::WriteAll("C:\\CLIENTES\\D.MED",
                           Cambia("CPEE.MED", "SALTO         POL           0.00          180.00        2.00",
                                  "SALTO         POL           0.00          180.00        0.00"));
  EXPECT_TRUE(AnalizaFicheroAdquisicion("C:\\CLIENTES\\D.MED"));
  EXPECT_EQ(NumModosMinimo, 60);
  EXPECT_EQ(NumModosMaximo, 8);
  EXPECT_EQ(PasoSaltoMedida.texto, "0.00");
  // A step is given to the hundredth, as the window writes it: 0.004 is no step, and gives no count.
  corvane::paths::WriteAll("C:\\CLIENTES\\D.MED",
                           Cambia("CPEE.MED", "SALTO         POL           0.00          180.00        2.00",
                                  "SALTO         POL           0.00          180.00        0.004"));
  EXPECT_TRUE(AnalizaFicheroAdquisicion("C:\\CLIENTES\\D.MED"));
  EXPECT_EQ(NumModosMaximo, 8);
  // 360 / 0.01 is beyond a 16-bit integer: held at 32767.
  corvane::paths::WriteAll("C:\\CLIENTES\\D.MED",
                           Cambia("CPCA.MED", "SALTO         EJEY          0.00          100.00        2.00",
                                  "SALTO         EJEY          0.00          100.00        0.01"));
  EXPECT_TRUE(AnalizaFicheroAdquisicion("C:\\CLIENTES\\D.MED"));
  EXPECT_EQ(NumModosMaximo, 32767);
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(Fichero, CalibrationsNeedNoProjectAndDefinitionsWithoutFrequenciesKeepTheExtremes) {
  FrecuenciaMinima = "1.000";
  FrecuenciaMaxima = "2.000";
  corvane::paths::WriteAll("C:\\CLIENTES\\D.MED",
                           Cambia("CPCal.MED",
                                  "NO_FREC        3 \r\n              8.000\r\n              9.500\r\n              10.000\r\n",
                                  ""));
  EXPECT_TRUE(AnalizaFicheroAdquisicion("C:\\CLIENTES\\D.MED"));
  EXPECT_EQ(ClaveTipoMedida, "CPCal");
  EXPECT_EQ(FrecuenciaMinima, "1.000");
  EXPECT_EQ(FrecuenciaMaxima, "2.000");
  EXPECT_TRUE(host.Boxes().empty());
}

// The one reader of a frequency and of a measurement type's key against the tables of their kinds.
TEST(Frecuencias, EveryTextIsReadAsTheFrequenciesTableSays) {
  using namespace corvane::acqdef;
  for (const corvane::test::Lectura<std::int32_t>& c : corvane::test::Frecuencias()) {
    const std::optional<corvane::config::FrecuenciaMHz> f = corvane::config::LeeFrecuencia(c.texto);
    EXPECT_EQ(f ? std::optional<std::int32_t>(f->mhz) : std::nullopt, c.valor) << c.texto.substr(0, 30);
    EXPECT_EQ(corvane::config::FalloFrecuencia(c.texto).empty(), c.valor.has_value()) << c.texto.substr(0, 30);
  }
}

TEST(TiposMedida, EveryTextIsReadAsTheCodesTableSays) {
  using namespace corvane::acqdef;
  for (const corvane::test::Lectura<int>& c : corvane::test::CodigosTipoMedida()) {
    const ClaseMedida tipo = corvane::MedidaDeClave(c.texto);
    EXPECT_EQ(tipo == ClaseMedida::Ninguna ? std::nullopt : std::optional<int>(static_cast<int>(tipo)), c.valor)
        << c.texto.substr(0, 30);
  }
}

// A definition's frequency list as the table of lists says: the list read whole, or not taken (the
// definition refused, or read without frequencies). A count or an entry of two words is the rule of a value followed by more fields, which
// is the reader's own, not the list's: such rows are left out.
TEST_F(Fichero, EveryFrequencyListIsReadAsTheListsTableSays) {
  using namespace corvane::acqdef;
  using namespace corvane::config;
  std::size_t filas = 0;
  for (const corvane::test::LecturaLista& c : corvane::test::ListasFrecuencias()) {
    bool dosPalabras = corvane::text::Trim(c.escrita.cuenta).find(' ') != std::string::npos;
    for (const std::string& e : c.escrita.entradas) dosPalabras = dosPalabras || corvane::text::Trim(e).find(' ') != std::string::npos;
    if (dosPalabras) continue;
    ++filas;
    SCOPED_TRACE(c.nombre);
    corvane::test::Definicion d;
    d.frecuencias = c.escrita.entradas;
    std::string texto = corvane::test::TextoMED(d);
    const std::size_t desde = texto.find("NO_FREC");
    const std::size_t hasta = texto.find("\r\n", desde);
    texto.replace(desde, hasta - desde, corvane::text::Zoned({"NO_FREC", c.escrita.cuenta}));
    corvane::paths::WriteAll("C:\\CLIENTES\\D.MED", texto);
    const LecturaDefinicion l = LeeDefinicion("C:\\CLIENTES\\D.MED");
    const bool noTomada = l.Rechazada() || l.definicion.frecuencias.empty();
    EXPECT_EQ(noTomada, !c.valor.has_value()) << l.fallo << l.pasada;
    if (c.valor && !noTomada) {
      std::vector<std::int32_t> mhz;
      for (const corvane::config::FrecuenciaMHz& f : l.definicion.frecuencias) mhz.push_back(f.mhz);
      EXPECT_EQ(mhz, *c.valor);
    }
  }
  EXPECT_GT(filas, corvane::test::ValoresHostiles().size());
}

// A frequency that holds no number within a double's range is never the lowest or the highest,
// and comparing it never fails: the processing window's OK compares the definition's frequencies.
TEST(Frecuencias, OnlyNumbersAreComparedAndTheExtremesAreNumbers) {
  using namespace corvane::acqdef;
  const std::string kGrande = "1" + std::string(400, '0');
  struct Caso {
    std::string a, b;
    bool menor;
  } casos[] = {{"9.500", "12.500", true}, {"12.500", "9.500", false}, {"1e999", "12.500", false},
               {"12.500", "1e999", false}, {kGrande, "2", false}, {"2", kGrande, false}, {"", "1", true}};
  for (const Caso& c : casos) EXPECT_EQ(FrecuenciaMenor(c.a, c.b), c.menor) << c.a.substr(0, 12) << " < " << c.b;
  LimitesActuales.frecMin = corvane::text::NumeroDe("2");
  LimitesActuales.frecMax = corvane::text::NumeroDe("18");
  std::string minima, maxima;
  ExtremosFrecuencia({"10.000", "1e999", kGrande, "12.500"}, minima, maxima);
  EXPECT_EQ(minima, "10.000");
  EXPECT_EQ(maxima, "12.500");
}

// One reader of a frequency serves Load's reader and parser (and the processing window and the run,
// elsewhere): what it refuses gets one box naming the file, the line and the word; the parser then
// refuses the file, and the reader keeps the frequencies before it. A decimal comma, an exponent,
// a sign and a text longer than the header's 11-character field are none; a frequency is above 0.
TEST_F(Fichero, EveryReaderOfTheDefinitionRefusesWhatTheOneFrequencyReaderRefuses) {
  const std::string kRegla = " is not a frequency in GHz (digits and at most one \".\", above 0, at most 11 characters).";
  const std::string kMHz = " is not given to the MHz below 100 GHz, as the five-digit MHz code of the measurement file names needs.";
  const std::string kMillon = "100." + std::string(1000000, '0');
  const struct {
    std::string palabra, cita, regla;
  } casos[] = {{"9,5", "9,5", kRegla},       {"1e1", "1e1", kRegla},       {"-0", "-0", kRegla},
               {"0", "0", kRegla},           {"0.000", "0.000", kRegla},   {"-5", "-5", kRegla},
               {"-1e300", "-1e300", kRegla}, {"+9.5", "+9.5", kRegla},     {"9.5.1", "9.5.1", kRegla},
               {"12.123456789", "12.123456789", kRegla}, {kMillon, kMillon.substr(0, 200) + "...", kRegla},
               // Given finer than the MHz, or at 100 GHz and above: no five-digit MHz code names it.
               {"12.12345678", "12.12345678", kMHz},    {"9.5001", "9.5001", kMHz}, {"0.0005", "0.0005", kMHz},
               {"100", "100", kMHz},                     {"100.000", "100.000", kMHz}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.palabra.substr(0, 20));
    const std::string texto = Cambia("CLB.MED", "              12.500", "              " + c.palabra);
    corvane::paths::WriteAll("C:\\CLIENTES\\D.MED", texto);
    const std::string donde = "C:\\CLIENTES\\D.MED, line 15: the frequency \"" + c.cita + "\"" + c.regla;
    host.ExpectBox("ERROR VESK", kErrorAnalisis + donde);
    EXPECT_FALSE(AnalizaFicheroAdquisicion("C:\\CLIENTES\\D.MED"));
    host.ExpectBox("ERROR VESK", kErrorLectura + donde);
    EXPECT_FALSE(LeeFicheroAdquisicion("C:\\CLIENTES\\D.MED"));
    host.VerifyAllUsed();
    EXPECT_EQ(FrecuenciasAdquisicion, (std::vector<std::string>{"10.000"}));
  }
  // What it takes: plain decimals of up to 11 characters given to the MHz, each listed as the
  // file writes it (the list shows what the file holds, and the run sends it so).
  const char* tomadas[] = {"9.5", "0012.5", "50.", ".5", "12.1230000", "99.999", "0.001"};
  for (const char* t : tomadas) {
    corvane::paths::WriteAll("C:\\CLIENTES\\D.MED", Cambia("CLB.MED", "              12.500", std::string("              ") + t));
    EXPECT_TRUE(AnalizaFicheroAdquisicion("C:\\CLIENTES\\D.MED")) << t;
    EXPECT_TRUE(LeeFicheroAdquisicion("C:\\CLIENTES\\D.MED")) << t;
    EXPECT_EQ(FrecuenciasAdquisicion, (std::vector<std::string>{"10.000", t}));
  }
  EXPECT_EQ(host.Boxes().size(), 2 * std::size(casos));
}

// Each frequency has one measurement file pair: a list that holds one twice, as the file writes it
// or in another form of the same MHz, is refused by every reader where the second stands.
TEST_F(Fichero, AFrequencyListedTwiceIsRefused) {
  for (const char* otra : {"10.000", "10", "010.0", "10.0000"}) {
    SCOPED_TRACE(otra);
    corvane::paths::WriteAll("C:\\CLIENTES\\D.MED", Cambia("CLB.MED", "              12.500", std::string("              ") + otra));
    const std::string donde = "C:\\CLIENTES\\D.MED, line 15: the frequency \"" + std::string(otra) +
                              "\" (10.000 GHz) is listed twice: each frequency has one measurement file pair.";
    host.ExpectBox("ERROR VESK", kErrorAnalisis + donde);
    EXPECT_FALSE(AnalizaFicheroAdquisicion("C:\\CLIENTES\\D.MED"));
    host.ExpectBox("ERROR VESK", kErrorLectura + donde);
    EXPECT_FALSE(LeeFicheroAdquisicion("C:\\CLIENTES\\D.MED"));
    host.VerifyAllUsed();
  }
}

// A list shorter than its count reports itself once, where the count stands, and the keyword line
// after it is read as what it is (not as a frequency): no second box about a missing type.
TEST_F(Fichero, AShortListReportsItselfOnceAndTheLinesAfterItAreRead) {
  const std::string texto = Cambia("CPEE.MED", "NO_FREC        2 ", "NO_FREC        5 ");
  corvane::paths::WriteAll("C:\\CLIENTES\\D.MED", texto);
  host.ExpectBox("ERROR VESK", kErrorLectura + "C:\\CLIENTES\\D.MED, line 10: NO_FREC declares 5 entries; the file holds 2.");
  EXPECT_FALSE(LeeFicheroAdquisicion("C:\\CLIENTES\\D.MED"));
  host.VerifyAllUsed();
  EXPECT_EQ(FrecuenciasAdquisicion, (std::vector<std::string>{"10.000", "12.000"}));
  EXPECT_EQ(DefinicionVentana.potencia.texto, "-10.00");
  EXPECT_EQ(ClaveTipoMedida, "CPEE");
}

// Lines ended by CR CR LF or LF CR read as the other line ends do, with an empty line between two:
// Load lists every frequency, and the parser finds the same extremes.
TEST_F(Fichero, OddLineEndsReadAsEmptyLinesBetweenTheLines) {
  for (const std::string fin : {"\r\r\n", "\n\r"}) {
    SCOPED_TRACE(fin == "\n\r" ? "LF CR" : "CR CR LF");
    std::string texto;
    for (const std::string& l : corvane::text::SplitLines(corvane::test::Dorada("CPEE.MED"))) texto += l + fin;
    corvane::paths::WriteAll("C:\\CLIENTES\\D.MED", texto);
    ASSERT_TRUE(LeeFicheroAdquisicion("C:\\CLIENTES\\D.MED"));
    EXPECT_EQ(FrecuenciasAdquisicion, (std::vector<std::string>{"10.000", "12.000"}));
    EXPECT_EQ(DefinicionVentana.potencia.texto, "-10.00");
    ASSERT_TRUE(AnalizaFicheroAdquisicion("C:\\CLIENTES\\D.MED"));
    EXPECT_EQ(FrecuenciaMinima, "10.000");
    EXPECT_EQ(FrecuenciaMaxima, "12.000");
  }
  EXPECT_TRUE(host.Boxes().empty());
}

// A calibration names its probe alone: the whole DIRECTORIO value is one folder level.
TEST_F(Fichero, ACalibrationsProbeIsOneFolderLevel) {
  const struct {
    std::string valor, caja;
  } casos[] = {
      {"SONDA7\\..\\..", "Nombre del Cliente/Sonda no válido: SONDA7\\..\\..\r\nA name cannot hold any of \\ / : < > |."},
      {"SONDA7\\A\"B\\C*D", "Nombre del Cliente/Sonda no válido: SONDA7\\A\"B\\C*D\r\nA name cannot hold any of \\ / : < > |."},
      {"A\"B", "Nombre del Cliente/Sonda no válido: A\"B\r\nA name cannot hold a quote."},
      {"NUL", "Nombre del Cliente/Sonda no válido: NUL\r\nCON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 name devices, "
              "not files."},
      // C:\CALIBRACIONES\ and "\CPE\S7_10000.BNF" leave 66 characters for the probe.
      {std::string(67, 'P'), "Carpeta de medida demasiado larga: C:\\CALIBRACIONES\\" + std::string(67, 'P') +
                                 "\r\nIts 67 characters under C:\\CALIBRACIONES leave the probe files a path longer than "
                                 "the 100 characters a header names; at most 66 fit."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.valor);
    corvane::paths::WriteAll("C:\\CLIENTES\\D.MED", Cambia("CPCal.MED", "DIRECTORIO    SONDA7", "DIRECTORIO    " + c.valor));
    host.ExpectBox("ERROR VESK", c.caja + kDanado);
    EXPECT_FALSE(AnalizaFicheroAdquisicion("C:\\CLIENTES\\D.MED"));
    host.VerifyAllUsed();
  }
  corvane::paths::WriteAll("C:\\CLIENTES\\D.MED",
                           Cambia("CPCal.MED", "DIRECTORIO    SONDA7", "DIRECTORIO    " + std::string(66, 'P')));
  EXPECT_TRUE(AnalizaFicheroAdquisicion("C:\\CLIENTES\\D.MED"));
  EXPECT_EQ(NombreCliente, std::string(66, 'P'));
}
