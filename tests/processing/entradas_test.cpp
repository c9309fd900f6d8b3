// The tools' control files: each writer's exact lines for a small case, laid out by hand from the
// files' layouts, and the writers' refusals (one box, no file).
#include "processing/EntradasHerramientas.h"

#include <gtest/gtest.h>

#include "acqdef/ProcVesk.h"
#include "platform/forms/headless/headless.h"
#include "platform/paths/files.h"
#include "processing/ProcProcesado.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "tests/support/measurement_fixture.h"
#include "tests/support/temp_range.h"
#include "tests/support/registro_procesado.h"

namespace corvane::processing {
namespace {

// Base name, without extension, that the writers put inside the files for the temporary copies.
// Each expected name below is this base plus an extension, such as .RNF, .RFF or .CAB.
const std::string T = "C:\\TMP\\AB_09500";
// Base name of the control file itself. A writer saves to this base plus its tool's extension. The
// tests read that file back under CLI/, and the refusal boxes name it in full, e.g.
// C:\CLI\AB_09500.TRI.
const std::string D = "C:\\CLI\\AB_09500";
// One whole zone of 14 blanks. In the TRAMUL/MOLTEP file, e.g., "72 180 20 25 1" is exactly 14
// wide and is followed by this zone before its label.
const std::string B = std::string(14, ' ');

std::string Blancos(std::size_t n) { return std::string(n, ' '); }
// A fixed-column entry: the value padded to 100 columns, then the label.
std::string Col(const std::string& valor, const std::string& etiqueta) { return valor + Blancos(100 - valor.size()) + etiqueta; }

// Each test starts with both drive directories made, the measurement key CPEE and every tool's
// record reset to empty. A test then sets only the items it checks; tests that need another kind
// of measurement set their own key.
class Entradas : public ::testing::Test {
 protected:
  Entradas() {
    CreaRutaCompleta("C:\\TMP");
    CreaRutaCompleta("C:\\CLI");
    DirectorioTemporal = "C:\\TMP";
    ClaveTipoMedida = "CPEE";
    DatosProcesado = {};
    DatosTramulMoltep = corvane::test::registro::TramulMoltep({});
    DatosKarvo = corvane::test::registro::Karvo({});
    DatosRavun = corvane::test::registro::Ravun({});
    DatosLisot = corvane::test::registro::Lisot({});
    DatosBentra = corvane::test::registro::Bentra({});
  }
  // Fails the test if any box announced with ExpectBox was never shown, so an expected refusal
  // that did not happen cannot pass unnoticed.
  ~Entradas() override { host.VerifyAllUsed(); }
  // Reads the file through the temporary range's host path for the emulated drive and splits it at
  // CR LF, so each element is one line without its ending.
  std::vector<std::string> Lineas(const std::string& ruta) { return test::SplitCrLf(test::ReadBytes(range.Host(ruta).string())); }
  test::TempRange range;
  forms::HeadlessHost host;
};

TEST_F(Entradas, Quindal) {
  DatosProcesado.excitacion = EleccionDeTexto(kExcitaciones, "Lineal Y");
  ASSERT_TRUE(EscribeEntradaQuindal(T, D, {}));
  // The quoted .RNF name is 21 characters; 7 blanks fill it out to two 14-column zones, 28
  // columns, before " NORDAT".
  const std::vector<std::string> quindal{"#", "'C:\\TMP\\AB_09500.RNF'" + Blancos(7) + " NORDAT", " 2" + Blancos(13) + "IPOLD",
                                         "'C:\\TMP\\AB_09500.RCF'" + Blancos(7) + " NORRES"};
  // The whole file is compared, so an extra or a missing line fails as well as a changed one.
  EXPECT_EQ(Lineas("CLI/AB_09500.QUI"), quindal);

  // The compact file: a fifth line; an unknown excitation is 0; a CLB measurement starts from .CAB.
  DatosProcesado.excitacion = EleccionDeTexto(kExcitaciones, "lineal y");
  ClaveTipoMedida = "CLB";
  ASSERT_TRUE(EscribeEntradaQuindalCompacto(T, D, {}));
  const std::vector<std::string> compacto{"#", "'C:\\TMP\\AB_09500.CAB'" + Blancos(7) + " NORDAT", " 0" + Blancos(13) + "IPOLD",
                                          "'C:\\TMP\\AB_09500.RCF'" + Blancos(7) + " NORRES", "'C:\\TMP\\AB_09500.BCF'"};
  EXPECT_EQ(Lineas("CLI/AB_09500.QUI"), compacto);

  // A quoted name of exactly 14 characters is followed by a whole zone of blanks.
  ASSERT_TRUE(EscribeEntradaQuindal("C:\\TMP\\A", D, {}));
  EXPECT_EQ(Lineas("CLI/AB_09500.QUI")[1], "'C:\\TMP\\A.CAB'" + B + " NORDAT");
}

TEST_F(Entradas, TramulMoltep) {
  DatosProcesado.tramul = true;
  const char* valores[] = {"300.00", "-180.00", "180.00", "5.00", "0.00", "180.00", "2.00", "Simple", "C:\\CAL\\S.PRB",
                           "0", "1", "0.00", "20", "0.00", "25", "Dipolo de Hertz según X", ""};
  for (int i = 0; i < 17; ++i) corvane::test::registro::Pon(DatosTramulMoltep, i, valores[i]);
  ASSERT_TRUE(EscribeEntradaTramulMoltep(T, D, 9.5, {}));
  // Items 1, 2, 4 and 5 take 26 characters, padded to 28 (two zones). The same text is expected
  // for the input angles and for the output angles.
  const std::string angulos = "-180.00 180.00 0.00 180.00  ";
  // NTHE 72 is 360 divided by the 5.00 of item 3, and NPHI 180 is 360 divided by the 2.00 phi
  // step; NMAX 20 and MMAX 25 are items 12 and 14 as given.
  const std::vector<std::string> esperado{
      "#",
      " 95  'PPPP'" + Blancos(3) + " RIN, PRCOEF",
      "72 180 20 25 1" + B + " NTHE, NPHI, NMAX, MMAX, MREP",
      "20 1" + Blancos(10) + " NYMAXI, NYMAXO",
      "0" + Blancos(13) + "ROUT",
      angulos + " THETAI, THETAE, PHII, PHIE",
      angulos + " THETAIOU, THETAEOU, PHIIOU, PHIEOU",
      "1" + Blancos(13) + " IRUN",
      "'C:\\TMP\\AB_09500.RNF'" + Blancos(7) + " NFFILE",
      "'C:\\TMP\\AB_09500.RFF'" + Blancos(7) + " FFFILE",
      " 1  -1 " + Blancos(7) + " CODEIN, CODEOUT",
      "C:\\CAL\\S.PRB" + Blancos(2) + " PRINFILE",
      "0.00 0.00" + Blancos(5) + " THGAIN, PHGAIN"};
  EXPECT_EQ(Lineas("CLI/AB_09500.TRI"), esperado);

  // MOLTEP with a QUINDAL step before it, a step that does not divide 360 and probes the other way
  // round; 100 GHz keeps its frequency. An empty mode count, which TRAMUL and MOLTEP cannot read,
  // is refused before the file is written.
  DatosProcesado.tramul = false;
  // With the QUINDAL step before it, MOLTEP starts from QUINDAL's result: NFFILE becomes the .RCF
  // at m[8] instead of the .RNF.
  DatosProcesado.quindal = corvane::config::Respuesta::Si;
  // 360 / 0.7 = 514.28…, and m[2] expects NTHE 514, so the count keeps only the whole part.
  corvane::test::registro::Pon(DatosTramulMoltep, 3, "0.7");
  corvane::test::registro::Pon(DatosTramulMoltep, 12, "");
  // Emptying item 7 and setting item 15 to "Doble" turn CODEIN, CODEOUT from " 1  -1" into " 0
  // 2" at m[10].
  corvane::test::registro::Pon(DatosTramulMoltep, 7, "");
  corvane::test::registro::Pon(DatosTramulMoltep, 15, "Doble");
  // The output probe file, written under the label PROTFILE, where TRAMUL had PRINFILE.
  corvane::test::registro::Pon(DatosTramulMoltep, 16, "C:\\CAL\\O.PRB");
  // A refusal box holds a fixed first line, the control file's path and the reason, separated by
  // CR LF.
  host.ExpectBox("ERROR TRAMUL_MOLTEP", "No se pudo guardar el fichero correctamente.\r\nC:\\CLI\\AB_09500.MOI\r\nthe value \"\" "
                                        "of the theta modes is not a whole number (digits and an optional \"-\").");
  EXPECT_FALSE(EscribeEntradaTramulMoltep(T, D, 100.0, {}));
  // The mode count is checked before anything is written, and nothing wrote a .MOI earlier in this
  // test, so no file exists at all.
  EXPECT_FALSE(paths::FileExists("C:\\CLI\\AB_09500.MOI"));
  corvane::test::registro::Pon(DatosTramulMoltep, 12, "2");
  ASSERT_TRUE(EscribeEntradaTramulMoltep(T, D, 100.0, {}));
  const std::vector<std::string> m = Lineas("CLI/AB_09500.MOI");
  ASSERT_EQ(m.size(), 13u);
  // " 1000" is two columns wider than " 95", so one blank instead of three keeps 'PPPP' and its
  // padding within the 14-column zone.
  EXPECT_EQ(m[1], " 1000  'PPPP'" + Blancos(1) + " RIN, PRCOEF");
  EXPECT_EQ(m[2], "514 180 2 25 1" + B + " NTHE, NPHI, NMAX, MMAX, MREP");
  EXPECT_EQ(m[3], "1 1" + Blancos(11) + " NYMAXI, NYMAXO");
  EXPECT_EQ(m[8], "'C:\\TMP\\AB_09500.RCF'" + Blancos(7) + " NFFILE");
  EXPECT_EQ(m[10], " 0   2 " + Blancos(7) + " CODEIN, CODEOUT");
  EXPECT_EQ(m[11], "C:\\CAL\\O.PRB" + Blancos(2) + " PROTFILE");
}

TEST_F(Entradas, TramulStepOfZeroIsRefusedWithOneBoxAndNoFile) {
  DatosProcesado.tramul = true;
  // Item 6, the phi step, is "0". The item 3 step "5", written without decimals, is accepted.
  DatosTramulMoltep = corvane::test::registro::TramulMoltep({"300.00", "-180.00", "180.00", "5", "0.00", "180.00", "0", "Simple", "C:\\CAL\\S.PRB",
                       "0", "1", "0.00", "20", "0.00", "25", "Dipolo de Hertz según X", ""});
  host.ExpectBox("ERROR TRAMUL_MOLTEP", "No se pudo guardar el fichero correctamente.\r\nC:\\CLI\\AB_09500.TRI\r\n"
                                        "Division by zero: a scan step of 0");
  // The step is checked before 360 is divided by it. The box names .TRI because tramul is set.
  EXPECT_FALSE(EscribeEntradaTramulMoltep(T, D, 9.5, {}));
  // A step the acquisition does not hold as a number (an empty one) is refused as what it is.
  corvane::test::registro::Pon(DatosTramulMoltep, 6, "");
  host.ExpectBox("ERROR TRAMUL_MOLTEP", "No se pudo guardar el fichero correctamente.\r\nC:\\CLI\\AB_09500.TRI\r\n"
                                        "the value \"\" of phi step is not a number (digits with at most one \".\" and "
                                        "an optional \"-\", at most 24 characters).");
  EXPECT_FALSE(EscribeEntradaTramulMoltep(T, D, 9.5, {}));
  // Neither refusal left a .TRI file behind.
  EXPECT_FALSE(paths::FileExists("C:\\CLI\\AB_09500.TRI"));
}

// Inside a run, a writer is handed the step going on: one that fails asks the step once what it set
// aside, before its box, and the box ends with the lines the step answers; one that succeeds asks
// nothing. A writer that meets a full disc says so to the step, which then writes nothing more;
// one that cannot compose its file does not.
TEST_F(Entradas, AWriterThatFailsSaysWhatItsStepSetAside) {
  // Lines that the ApartaPaso callback returns; the box text ends with them, right after the
  // reason.
  const std::string apartado = "\r\nLos resultados anteriores se guardan ahora como:\r\nC:\\CLI\\AB_09500_old1.TRO";
  int preguntas = 0;
  std::vector<bool> llenos;
  std::size_t cajas = 0;
  // Counts the calls and records each disc-full flag. It also checks that no new box has been
  // shown yet, which proves the step is asked before the box appears.
  const ApartaPaso aparta = [&](bool discoLleno) {
    ++preguntas;
    llenos.push_back(discoLleno);
    EXPECT_EQ(host.Boxes().size(), cajas);
    return apartado;
  };
  DatosProcesado.tramul = true;
  DatosTramulMoltep = corvane::test::registro::TramulMoltep({"300.00", "-180.00", "180.00", "5", "0.00", "180.00", "0", "Simple",
                                                             "C:\\CAL\\S.PRB", "0", "1", "0.00", "20", "0.00", "25",
                                                             "Dipolo de Hertz según X", ""});
  host.ExpectBox("ERROR TRAMUL_MOLTEP", "No se pudo guardar el fichero correctamente.\r\nC:\\CLI\\AB_09500.TRI\r\n"
                                        "Division by zero: a scan step of 0" + apartado);
  EXPECT_FALSE(EscribeEntradaTramulMoltep(T, D, 9.5, aparta));
  // The first box must be consumed before the next ExpectBox is queued.
  host.VerifyAllUsed();
  EXPECT_EQ(preguntas, 1);
  DatosProcesado.excitacion = EleccionDeTexto(kExcitaciones, "Lineal Y");
  // A writer that succeeds does not call the callback: preguntas stays at 1.
  ASSERT_TRUE(EscribeEntradaQuindal(T, D, aparta));
  EXPECT_EQ(preguntas, 1);
  // The disc of the data full.
  cajas = host.Boxes().size();
  paths::LimitFreeSpace("C:\\CLI", 0);
  host.ExpectBox("ERROR QUINDAL", "No se pudo guardar el fichero correctamente.\r\nC:\\CLI\\AB_09500.QUI\r\n"
                                  "Disk full: C:\\CLI\\AB_09500.QUI" + apartado);
  // On a full disc the writer asks the step with true, shows its box and then throws
  // ProcesadoDetenido instead of returning false.
  EXPECT_THROW(EscribeEntradaQuindal(T, D, aparta), ProcesadoDetenido);
  paths::LimitFreeSpace("C:\\CLI", std::nullopt);
  // The first call came from the writer that could not compose its file (false), the second from
  // the full disc (true).
  EXPECT_EQ(llenos, (std::vector<bool>{false, true}));
}

TEST_F(Entradas, Karvo) {
  // With CLB, the initial cut is read from .CAB.
  ClaveTipoMedida = "CLB";
  // Eight items. The file shows item 6 as the probe gain, 7 as the probe field, 3 as the radius,
  // and 4 and 5 as the antenna lengths in X and Y; items 0 to 2 do not appear in it.
  DatosKarvo = corvane::test::registro::Karvo({"-10", "10", "1", "300.00", "30.00", "20.00", "15.50", "-20.00"});
  ASSERT_TRUE(EscribeEntradaKarvo(T, D, {}));
  const std::vector<std::string> esperado{
      "----------------- FICHEROS DE ENTRADA SALIDA -------------------------------------------------------------",
      "'C:\\TMP\\AB_09500.CAB'\t! corte inicial",
      "'C:\\TMP\\AB_09500.KRV'\t! fichero de salida para datos",
      "'C:\\TMP\\AB_09500.RFF'\t! fichero de salida cabecera",
      "'C:\\TMP\\AB_09500.BFF'\t! fichero de salida binario",
      "-------------------- DATOS DE LA MEDIDA ------------------------------------------------------------------",
      "15.50\t! ganancia de sonda",
      "-20.00\t! valor de campo de sonda",
      "300.00\t! radio de la medida",
      "30.00\t! longitud de la antena en X",
      "20.00\t! longitud de la antena en Y"};
  EXPECT_EQ(Lineas("CLI/AB_09500.DAT"), esperado);
  // Both separator lines are exactly 106 characters wide, dashes included.
  EXPECT_EQ(esperado[0].size(), 106u);
  EXPECT_EQ(esperado[5].size(), 106u);
  // With compact QUINDAL, the initial cut comes from .RCF even though the key is CLB.
  DatosProcesado.quindalCompacto = corvane::config::Respuesta::Si;
  ASSERT_TRUE(EscribeEntradaKarvo(T, D, {}));
  EXPECT_EQ(Lineas("CLI/AB_09500.DAT")[1], "'C:\\TMP\\AB_09500.RCF'\t! corte inicial");
}

TEST_F(Entradas, Ravun) {
  // Sixteen items: 0 is the radius, 9 the output half-angle in phi, 11 the centring switch, 14 the
  // probe gain and 15 the probe file; items 1 to 6 are left empty.
  DatosRavun = corvane::test::registro::Ravun({"150", "", "", "", "", "", "", "45.00", "1.00", "90.00", "2.00", "0", "5.00", "1.50", "12.30",
                "C:\\CAL\\SONDA1\\CPC\\SN_09500.PRB"});
  ASSERT_TRUE(EscribeEntradaRavun(T, D, {}));
  const std::vector<std::string> l = Lineas("CLI/AB_09500.RAI");
  // The layout is fixed at 75 lines whatever the values.
  ASSERT_EQ(l.size(), 75u);
  EXPECT_EQ(l[0], "    ***********************************************************");
  EXPECT_EQ(l[1], "    *                                                         *");
  EXPECT_EQ(l[2], "    *           SOFTWARE DE CONVERSION DE MEDIDAS             *");
  EXPECT_EQ(l[3], "    *                 DE CAMPO CILINDRICO                     *");
  EXPECT_EQ(l[4], "    *                    A CAMPO LEJANO                       *");
  for (int k : {6, 7, 9, 10}) EXPECT_EQ(l[k].size(), 63u) << k + 1;
  EXPECT_EQ(l[12], l[0]);
  EXPECT_EQ(l[13], "    ");
  EXPECT_EQ(l[14], "         PARAMETROS DE ENTRADA DEL PROGRAMA DE TRANSFORMACION   ");
  EXPECT_EQ(l[17], "   * rho                                 --- Radio de medida");
  EXPECT_EQ(l[18], "        1.5");
  EXPECT_EQ(l[19], "        Mtrs");
  EXPECT_EQ(l[20], "    ");
  EXPECT_EQ(l[21], "   * semianglefFini                      --- Semiángulo de salida en Fhi (0º...180º)");
  EXPECT_EQ(l[22], "        90.00");
  EXPECT_EQ(l[29], "   * correccionFhiAutomatica             --- Se realiza corrección en Phi automática? (S/N)");
  EXPECT_EQ(l[30], "        N");
  EXPECT_EQ(l[45], "   * rho0dB                              --- Coeficiente de reflexión en la ABP (0 dB...-1000 dB)");
  EXPECT_EQ(l[46], "        -50");
  EXPECT_EQ(l[57], "   * GsondadB                            --- Ganancia de la sonda");
  EXPECT_EQ(l[58], "        12.30");
  EXPECT_EQ(l[59], "        dBm");
  EXPECT_EQ(l[61], "   * Fichero donde se encuentran las medidas de la ABP                --- Sin extensión");
  EXPECT_EQ(l[62], "        C:\\TMP\\AB_09500");
  // The probe file C:\CAL\SONDA1\CPC\SN_09500.PRB is written without its folder and extension, in
  // C:\TMP.
  EXPECT_EQ(l[65], "        C:\\TMP\\SN_09500");
  EXPECT_EQ(l[67], "   * Fichero donde se guardarán la reconstrucción de campo esférico   --- Sin extensión");
  EXPECT_EQ(l[68], "        C:\\TMP\\AB_09500");
  EXPECT_EQ(l[69], "   * Normalizacion                       --- Se normaliza el maximo a o dB? (S/N)");
  EXPECT_EQ(l[72], "   * Depuracion                          --- Se muestran los valores de los modos? (S/N)");
  EXPECT_EQ(l[74], "        (S/N)");

  corvane::test::registro::Pon(DatosRavun, 0, "33.33");
  corvane::test::registro::Pon(DatosRavun, 11, "1");
  ASSERT_TRUE(EscribeEntradaRavun(T, D, {}));
  EXPECT_EQ(Lineas("CLI/AB_09500.RAI")[18], "        0.3333");
  EXPECT_EQ(Lineas("CLI/AB_09500.RAI")[30], "        S");

  // A centring that is neither on nor off (a file that held neither S nor N) is not written as a
  // blank RAVUN cannot read: one box, the old file kept.
  corvane::test::registro::Pon(DatosRavun, 11, "2");
  host.ExpectBox("ERROR RAVUN", "No se pudo guardar el fichero correctamente.\r\nC:\\CLI\\AB_09500.RAI\r\n"
                                "the switch of centring is \"2\", neither on nor off.");
  EXPECT_FALSE(EscribeEntradaRavun(T, D, {}));
  EXPECT_EQ(Lineas("CLI/AB_09500.RAI")[30], "        S");
  corvane::test::registro::Pon(DatosRavun, 11, "1");

  // A probe file whose name cannot lose an extension: one box, the old file kept.
  corvane::test::registro::Pon(DatosRavun, 15, "C:\\CAL\\X");
  host.ExpectBox("ERROR RAVUN", "No se pudo guardar el fichero correctamente.\r\nC:\\CLI\\AB_09500.RAI\r\n"
                                "Invalid procedure call or argument: \"X\" has no extension");
  EXPECT_FALSE(EscribeEntradaRavun(T, D, {}));
  EXPECT_EQ(Lineas("CLI/AB_09500.RAI")[30], "        S");
}

TEST_F(Entradas, Lisot) {
  ClaveTipoMedida = "CPPA";
  // The measurement distance and the AUT radius feed the DISTANCIA and RADIO DE LA ABP lines.
  DistanciaMedida = corvane::text::NumeroDe("350.00");
  RadioAUTMedida = corvane::text::NumeroDe("20.00");
  CreaRutaCompleta("C:\\CAL");
  // The first line of the probe calibration holds Q1 and Q2 as its first two values, 0.98 and
  // 1.02.
  paths::WriteAll("C:\\CAL\\SN_30000.PRB", "  0.98 1.02 0.5\r\n(1.0,2.0)\r\n");
  // Ten items: 0 is the theta start, 3 the phi end, 4 the probe correction switch, 5 the probe
  // .RNF, 6 the .PRB, 7 the Z correction switch, 8 the position error file and 9 the insertion
  // loss.
  DatosLisot = corvane::test::registro::Lisot({"0.00", "60.00", "0.00", "360.00", "1", "C:\\CAL\\SN_30000.RNF", "C:\\CAL\\SN_30000.PRB", "0", "", "1.5"});
  // The frequency is written with three decimals and at least two integer digits: 9.5 as "09.500",
  // 100 as "100.000", 12.5 as "12.500".
  ASSERT_TRUE(EscribeEntradaLisot(T, D, 9.5, {}));
  const std::vector<std::string> l = Lineas("CLI/AB_09500.LSI");
  ASSERT_EQ(l.size(), 40u);
  EXPECT_EQ(l[0], "------------------------------------ FICHEROS DE ENTRADA/SALIDA ------------------------------------");
  EXPECT_EQ(l[1], Col("C:\\TMP\\AB_09500.RNF", "| FICH. CAB. CAMPO-PROXIMO"));
  // The probe .RNF keeps its file name but is named in C:\TMP.
  EXPECT_EQ(l[2], Col("C:\\TMP\\SN_30000.RNF", "| FICH. CAB. CALIBRACION-SONDA"));
  EXPECT_EQ(l[3], Col("", "| FICH. CAB. ERROR POSICIONADO"));
  EXPECT_EQ(l[4], Col("C:\\TMP\\AB_09500.RFF", "| FICH. CAB. COMPONENTES A-E"));
  EXPECT_EQ(l[5], Col("C:\\TMP\\AB_09500.BFF", "| FICH. BIN. COMPONENTES A-E"));
  EXPECT_EQ(l[7], Col("", "| FICH. CAB.  CAB. ERROR SIMULACION"));
  EXPECT_EQ(l[10], "------------------------------------ PARAMETROS DEL PROGRAMA LISOT ------------------------------------");
  EXPECT_EQ(l[11], Col("350.00", "| DISTANCIA ABP-SONDA (cm)"));
  EXPECT_EQ(l[12], Col("09.500", "| FRECUENCIA DE LA MEDIDA (GHz)"));
  EXPECT_EQ(l[16], Col("360.00", "| VALOR FINAL DEL ANGULO PHI"));
  EXPECT_EQ(l[17], Col("300", "| LONGITUD FFT EN COORD. X"));
  // The switches are written as F for "0" and T for "1".
  EXPECT_EQ(l[19], Col("F", "| ¿ CORREGIR ERROR DE POSICION EN Z ?"));
  EXPECT_EQ(l[20], Col("T", "| ¿ HACER CORRECCION DE SONDA ?"));
  EXPECT_EQ(l[23], Col("0.98", "| RELACION POL. CIRCULAR Q1"));
  EXPECT_EQ(l[24], Col("1.02", "| RELACION POL. CIRCULAR Q2"));
  EXPECT_EQ(l[27], "------------------------------------ PARAMETROS PARA EL CALCULO DE LA GANANCIA "
                   "------------------------------------");
  EXPECT_EQ(l[29], Col("(-50.0,0.0)", "| COEF. REFLEXION SONDA"));
  // The insertion loss is written as a complex value with a zero imaginary part.
  EXPECT_EQ(l[33], Col("(1.5,0.0)", "| MEDIDA PERDIDAS INSERCION"));
  EXPECT_EQ(l[34], "------------------------------------ PARAMETROS DE SIMULACION ------------------------------------");
  EXPECT_EQ(l[38], Col("20.00", "| RADIO DE LA ABP (cm)"));
  EXPECT_EQ(l[39], "------------------------------------ FIN DEL FICHERO DE CONTROL DE ENTRADA "
                   "------------------------------------");

  // No probe correction (its file emptied by the window) and the Z correction on: the copy names
  // come from each file's own name; 100 GHz and 12.5 GHz keep their frequency.
  corvane::test::registro::Pon(DatosLisot, 4, "0");
  corvane::test::registro::Pon(DatosLisot, 5, "");
  corvane::test::registro::Pon(DatosLisot, 7, "1");
  corvane::test::registro::Pon(DatosLisot, 8, "C:\\CAL\\ERR_1.REF");
  corvane::test::registro::Pon(DatosLisot, 9, "-2.5");
  ASSERT_TRUE(EscribeEntradaLisot(T, D, 100.0, {}));
  const std::vector<std::string> s = Lineas("CLI/AB_09500.LSI");
  EXPECT_EQ(s[2], Col("", "| FICH. CAB. CALIBRACION-SONDA"));
  EXPECT_EQ(s[3], Col("C:\\TMP\\ERR_1.REF", "| FICH. CAB. ERROR POSICIONADO"));
  EXPECT_EQ(s[12], Col("100.000", "| FRECUENCIA DE LA MEDIDA (GHz)"));
  EXPECT_EQ(s[19], Col("T", "| ¿ CORREGIR ERROR DE POSICION EN Z ?"));
  EXPECT_EQ(s[20], Col("F", "| ¿ HACER CORRECCION DE SONDA ?"));
  EXPECT_EQ(s[33], Col("(-2.5,0.0)", "| MEDIDA PERDIDAS INSERCION"));
  ASSERT_TRUE(EscribeEntradaLisot(T, D, 12.5, {}));
  EXPECT_EQ(Lineas("CLI/AB_09500.LSI")[12], Col("12.500", "| FRECUENCIA DE LA MEDIDA (GHz)"));
}

TEST_F(Entradas, LisotRefusals) {
  DistanciaMedida = corvane::text::NumeroDe("350.00");
  RadioAUTMedida = corvane::text::NumeroDe("20.00");
  CreaRutaCompleta("C:\\CAL");
  // The probe correction is off (item 4 "0"), yet a missing .PRB is still refused, so the probe
  // file is read whatever the switch.
  DatosLisot = corvane::test::registro::Lisot({"0", "60", "0", "360", "0", "", "C:\\CAL\\NO.PRB", "0", "", "0"});
  host.ExpectBox("ERROR LISOT", "No se pudo guardar el fichero correctamente.\r\nC:\\CLI\\AB_09500.LSI\r\n"
                                "The probe file C:\\CAL\\NO.PRB does not exist.");
  EXPECT_FALSE(EscribeEntradaLisot(T, D, 9.5, {}));
  // Two plain numbers, "1 1", are enough for Q1 and Q2.
  paths::WriteAll("C:\\CAL\\P.PRB", "1 1\r\n");
  corvane::test::registro::Pon(DatosLisot, 6, "C:\\CAL\\P.PRB");
  // Values no reader took are not written: an empty insertion loss (LISOT would read "(,0.0)"), a
  // switch that is neither on nor off, a ratio of the probe file that is no number.
  const struct {
    std::size_t elemento;
    const char* valor;
    std::string prb, caja;
  } casos[] = {
      {9, "", "1 1",
       "the value \"\" of the insertion losses is not a number (digits with at most one \".\" and an optional \"-\", at "
       "most 24 characters)."},
      {0, "", "1 1",
       "the value \"\" of the theta start is not a number (digits with at most one \".\" and an optional \"-\", at "
       "most 24 characters)."},
      {4, "2", "1 1", "the switch of the probe correction is \"2\", neither on nor off."},
      {9, "0", "0.98 1,02",
       "The probe file C:\\CAL\\P.PRB, line 1, value 2: \"1,02\" is not a complex value (re,im) or a number."},
      {9, "0", "(1.0,0.0) (-1.0,x)",
       "The probe file C:\\CAL\\P.PRB, line 1, value 2: \"(-1.0,x)\" is not a complex value (re,im) or a number."},
  };
  corvane::test::registro::Pon(DatosLisot, 6, "C:\\CAL\\P.PRB");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.valor);
    // Each case restores the record afterwards, so only its own bad item is in play.
    const auto antes = DatosLisot;
    // Each case rewrites the .PRB, so a bad file from one case does not carry into the next.
    paths::WriteAll("C:\\CAL\\P.PRB", c.prb + "\r\n");
    corvane::test::registro::Pon(DatosLisot, c.elemento, c.valor);
    host.ExpectBox("ERROR LISOT", "No se pudo guardar el fichero correctamente.\r\nC:\\CLI\\AB_09500.LSI\r\n" + c.caja);
    EXPECT_FALSE(EscribeEntradaLisot(T, D, 9.5, {}));
    DatosLisot = antes;
  }
  // A temporary base too long for its 100 columns.
  paths::WriteAll("C:\\CAL\\P.PRB", "(1.0,0.0) (-1.0,-0.0) (1.0,0.0)\r\n");
  host.ExpectBox("ERROR LISOT", "No se pudo guardar el fichero correctamente.\r\nC:\\CLI\\AB_09500.LSI\r\n"
                                "Invalid procedure call or argument: a value of 104 characters does not fit in 100 columns");
  // The base is 7 + 93 = 100 characters; with ".RNF" it reaches 104 and cannot fit in 100 columns.
  EXPECT_FALSE(EscribeEntradaLisot("C:\\TMP\\" + std::string(93, 'A'), D, 9.5, {}));
  // Every write in this test so far was refused, so no .LSI exists.
  EXPECT_FALSE(paths::FileExists("C:\\CLI\\AB_09500.LSI"));
  // The probe calibration's own first line, complex ratios, is written as read.
  ASSERT_TRUE(EscribeEntradaLisot(T, D, 9.5, {}));
  EXPECT_EQ(Lineas("CLI/AB_09500.LSI")[23], Col("(1.0,0.0)", "| RELACION POL. CIRCULAR Q1"));
  EXPECT_EQ(Lineas("CLI/AB_09500.LSI")[24], Col("(-1.0,-0.0)", "| RELACION POL. CIRCULAR Q2"));
}

TEST_F(Entradas, Bentra) {
  ClaveTipoMedida = "CPPA";
  DatosBentra = corvane::test::registro::Bentra({"1", "10.00", "Con dorero a malla polar", "Cmpte. THETA, Cmpte. PHI", "dB respecto a un nivel exterior",
                 "-30.00", "1.00", "5.00", "2.00", "", ""});
  // The separator is 125 dashes.
  const std::string guiones(125, '-');
  const std::string utilidad = "|TIPO UTILIDAD (1-Sin Dorero, 2-Dorero Malla Polar, 3-Centrar y Girar)";
  // Without LISOT the rotation works on the measurement itself.
  ASSERT_TRUE(EscribeEntradaBentraGiro(T, D, {}));
  const std::vector<std::string> giro{Col("3", utilidad),
                                      guiones,
                                      Col("C:\\TMP\\AB_09500.RNF", "|FICH. CAB. COMPONENTES A - E"),
                                      Col("C:\\TMP\\AB_09500.RNF", "|FICH. CAB. DE SALIDA"),
                                      Col("C:\\TMP\\AB_09500.BNF", "|FICH. BIN. DE SALIDA"),
                                      Col("", "|COMETARIO DEL FICH. DE SALIDA"),
                                      guiones,
                                      Col("10.00", "|GIRO DE POLARIZACION")};
  EXPECT_EQ(Lineas("CLI/AB_09500.BEI"), giro);

  // With LISOT, the grid reads LISOT's .RFF and writes .RUF and .BUF.
  DatosProcesado.lisot = corvane::config::Respuesta::Si;
  ASSERT_TRUE(EscribeEntradaBentraMalla(T, D, {}));
  // The texts of items 2, 3 and 4 become 2, 1 and 3 from their tables. Item 5 is the level, item 0
  // the representation, item 7 the margin, and items 6 and 8 the spacings; the empty items 9 and
  // 10 leave the expansions blank.
  const std::vector<std::string> malla{
      Col("2", utilidad),
      guiones,
      Col("C:\\TMP\\AB_09500.RFF", "|FICH. CAB. COMPONENTES A - E"),
      Col("C:\\TMP\\AB_09500.RUF", "|FICH. CAB. DE SALIDA"),
      Col("C:\\TMP\\AB_09500.BUF", "|FICH. BIN. DE SALIDA"),
      Col("", "|COMETARIO DEL FICH. DE SALIDA"),
      guiones,
      Col("1", "|COMPONENTES DE CAMPO DE SALIDA (0-A & E, 1-THETA & PHI, 2-CP_X & CP_Y, 3-RH & LH, 4-EJE_MAYOR & "
               "EJE_MENOR)"),
      Col("3", "|TIPO DE UNIDADES DE SALIDA (0-Naturales, 1-dBi, 2-dB respecto valor máximo del fichero, 3- dB "
               "respecto a nivel exterior)"),
      Col("-30.00", "|NIVEL DE REFERENCIA"),
      Col("1", "|TIPO DE REPRESENTACIÓN (0-CMPLX, 1-MPGH, 2-REAL(MODULO), 3-REAL(FASE))"),
      Col("5.00", "|MARGEN ANGULAR EN THETA"),
      Col("1.00", "|SEPARACIÓN ENTRE MUESTRAS EN THETA"),
      Col("2.00", "|SEPARACIÓN ENTRE MUESTRAS EN PHI"),
      Col("0", "|GIRO DE POLARIZACIÓN ?"),
      Col("0", "|ÁNGULO DE GIRO DE POLARIZACIÓN"),
      Col("", "|FACTOR DE EXPANSIÓN EN U"),
      Col("", "|FACTOR DE EXPANSIÓN EN V")};
  EXPECT_EQ(Lineas("CLI/AB_09500.BEI"), malla);

  // Texts outside the tables leave their values empty; natural units are 0 and 0.
  corvane::test::registro::Pon(DatosBentra, 2, "?");
  corvane::test::registro::Pon(DatosBentra, 3, "?");
  // Natural units set both the units line and the representation line to 0.
  corvane::test::registro::Pon(DatosBentra, 4, "Unidades Naturales (Real-Imag.)");
  ASSERT_TRUE(EscribeEntradaBentraMalla(T, D, {}));
  std::vector<std::string> l = Lineas("CLI/AB_09500.BEI");
  EXPECT_EQ(l[0], Col("", utilidad));
  EXPECT_EQ(l[7].substr(0, 100), Blancos(100));
  EXPECT_EQ(l[8].substr(0, 100), Col("0", "").substr(0, 100));
  EXPECT_EQ(l[10].substr(0, 100), Col("0", "").substr(0, 100));
  // "dB" alone matches no entry, so both lines are left blank.
  corvane::test::registro::Pon(DatosBentra, 4, "dB");
  ASSERT_TRUE(EscribeEntradaBentraMalla(T, D, {}));
  l = Lineas("CLI/AB_09500.BEI");
  EXPECT_EQ(l[8].substr(0, 100), Blancos(100));
  EXPECT_EQ(l[10].substr(0, 100), Blancos(100));
}

}  // namespace
}  // namespace corvane::processing
