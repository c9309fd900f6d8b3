// The processing definition window driven as an operator would: which tools each measurement type
// offers, the tools that exclude each other, opening a definition (with the check that reopens a
// failing tool's window), OK with its change detection and safe save, and CANCEL.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/process/process.h"
#include "platform/text/vbtext.h"
#include "processing/ComprobacionesProcesado.h"
#include "processing/EjecutaProcesado.h"
#include "processing/ProcProcesado.h"
#include "processing/frmKARVO.h"
#include "processing/frmRAVUN.h"
#include "processing/frmProcesado.h"
#include "processing/frmTRAMUL_MOLTEP.h"
#include "tests/acqdef/definicion_comun.h"
#include "tests/support/frecuencias_procesado.h"
#include "tests/support/measurement_fixture.h"
#include "tests/support/registro_procesado.h"

namespace {

const std::string kBocina = "C:\\CLIENTES\\ACME\\RADAR\\BOCINA\\";
const std::string kProcesado = std::string(CORVANE_FIXTURES) + "/processing/";
// A tool block for definitions whose tools the case does not look at: a definition that runs
// nothing is refused.
const std::string kQuindal = "INI_QUINDAL\r\nTEXCIT        1\r\nFIN_QUINDAL\r\n";

class Procesado : public corvane::test::EscenarioDefinicion {
 protected:
  void SetUp() override {
    EscenarioDefinicion::SetUp();
    Principal.Actualiza = [this] { ++refrescos; };
    DatosProcesado = {};
    FrecuenciasProcesado.clear();
    DatosLisot = corvane::test::registro::Lisot({});
    DatosBentra = corvane::test::registro::Bentra({});
    for (const char* t : {"CLB", "CPCA", "CPEE", "CPPA", "CPCal"}) {
      Instala(std::string(t) + ".MED", kBocina + t + ".MED");
      Pares(t);
    }
  }
  // The measurement pairs of the installed acquisition definition of a type, each frequency's,
  // where the acquisition stores them (a calibration's in the probe's CPE folder): the window's
  // opening and OK say which are missing.
  void Pares(const std::string& tipo) {
    const corvane::acqdef::DefinicionAdquisicion d = corvane::acqdef::LeeDefinicion(kBocina + tipo + ".MED").definicion;
    const std::string carpeta = tipo == "CPCal" ? "C:\\CALIBRACIONES\\" + d.directorio.value_or("") + "\\CPE"
                                                : "C:\\CLIENTES\\" + d.directorio.value_or("");
    CreaRutaCompleta(carpeta);
    for (const corvane::config::FrecuenciaMHz& f : d.frecuencias)
      for (const char* e : {tipo == "CLB" ? ".CAB" : ".RNF", tipo == "CLB" ? ".BIN" : ".BNF"})
        if (!corvane::paths::FileExists(carpeta + "\\" + d.Prefijo() + "_" + f.Codigo() + e))
          corvane::paths::WriteAll(carpeta + "\\" + d.Prefijo() + "_" + f.Codigo() + e, "");
  }
  // A new definition on an acquisition definition, as New data processing opens it.
  void Nueva(const std::string& med, std::function<void(frmProcesado&)> guion) {
    using namespace corvane::forms;
    FicheroProcesoAnterior = FicheroProcesoActual;
    DatosProcesado.SinHerramientas();
    DatosProcesado.frecuenciasEncontradas = false;
    FicheroProcesoActual = med;
    CargandoDefinicion = 0;
    host.OnModal<frmProcesado>(std::move(guion));
    The<frmProcesado>().Show(vbModal);
  }
  // An existing definition, as Load data processing opens it.
  void Carga(const std::string& pdd, std::function<void(frmProcesado&)> guion) {
    using namespace corvane::forms;
    FicheroProcesoAnterior = FicheroProcesoActual;
    FicheroProcesoActual = pdd;
    CargandoDefinicion = -1;
    host.OnModal<frmProcesado>(std::move(guion));
    The<frmProcesado>().Show(vbModal);
  }
  std::string Pdd(const std::string& nombre, const std::string& texto) {
    corvane::paths::WriteAll(kBocina + nombre, texto);
    return kBocina + nombre;
  }
  // The installed acquisition definition of a type measuring these frequencies: a processing
  // definition processes only frequencies its acquisition measures.
  void Mide(const std::string& tipo, const std::vector<std::string>& frecuencias) {
    std::vector<std::string> lineas = corvane::text::SplitLines(corvane::paths::ReadAll(kBocina + tipo + ".MED"));
    std::string texto;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
      if (lineas[i].rfind("NO_FREC", 0) != 0) {
        texto += lineas[i] + "\r\n";
        continue;
      }
      const std::size_t n = static_cast<std::size_t>(std::stoi(lineas[i].substr(14)));
      texto += "NO_FREC        " + std::to_string(frecuencias.size()) + " \r\n";
      for (const std::string& f : frecuencias) texto += std::string(14, ' ') + f + "\r\n";
      i += n;
    }
    corvane::paths::WriteAll(kBocina + tipo + ".MED", texto);
    Pares(tipo);
  }
  int refrescos = 0;
  CorridaProcesado corrida;
};

// ---- Which tools each measurement type offers

TEST_F(Procesado, EachMeasurementTypeOffersItsTools) {
  using namespace corvane::forms;
  // TRAMUL and MOLTEP transform a sphere, which a line sweep is not; the compact range's QUINDAL
  // reads two cuts, where a probe calibration's pair holds four.
  struct Caso {
    std::string tipo, texto;
    bool quindal, quindalCompacto, esferica, fresnel, cilindrica, plana;
  } casos[] = {
      {"CLB", "Campo Lej. -Barr. Líneas", true, true, false, true, false, false},
      {"CPCal", "Campo Próx. -Calib.", true, false, false, false, false, false},
      {"CPEE", "Campo Próx. Esfér. -Ecuat.", true, true, true, true, false, false},
      {"CPCA", "Campo Próx. Cilind. -Adqui.", false, false, false, false, true, false},
      {"CPPA", "Campo Próx. Plano. -Adqui.", false, false, false, false, false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    Nueva(kBocina + c.tipo + ".MED", [&](frmProcesado& f) {
      EXPECT_EQ(f.Caption(), "DATA PROCESSING");
      EXPECT_EQ(f.cboTipoDeMedida.Text(), c.texto);
      EXPECT_EQ(f.txtVesk.Text(), kBocina + c.tipo + ".MED");
      EXPECT_FALSE(f.txtVesk.Enabled());
      EXPECT_EQ(f.chkQUINDAL.Usable(), c.quindal);
      EXPECT_EQ(f.chkQUINDALC.Usable(), c.quindalCompacto);
      EXPECT_EQ(f.chkCPE.Usable(), c.esferica);
      EXPECT_EQ(f.chkFresnel.Usable(), c.fresnel);
      EXPECT_EQ(f.chkCPC.Usable(), c.cilindrica);
      EXPECT_EQ(f.chkCPP.Usable(), c.plana);
      EXPECT_EQ(f.chkCoord.Usable(), c.plana);
      for (const CheckBox* b : {&f.chkQUINDAL, &f.chkQUINDALC, &f.chkCPE, &f.chkFresnel, &f.chkCPC, &f.chkCPP, &f.chkCoord})
        EXPECT_EQ(b->Value(), vbUnchecked) << b->Name();
      for (const CommandButton* b : {&f.cmdTRAMUL_MOLTEP, &f.cmdKARVO, &f.cmdRAVUN, &f.cmdLISOT, &f.cmdBENTRA})
        EXPECT_FALSE(b->Enabled()) << b->Name();
      Operator::Click(f.cmdCancelar);
    });
  }
  // No tool selected: every tool takes its defaults and no check runs.
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_EQ(corvane::test::registro::Textos(DatosKarvo)[3], "500");
  EXPECT_EQ(corvane::test::registro::Textos(DatosBentra)[2], "Sin dorero de malla");
  EXPECT_EQ(corvane::test::registro::Textos(DatosTramulMoltep)[7], "Dipolo de Hertz según X");
}

TEST_F(Procesado, CompensationsAndSphericalFresnelExcludeEachOther) {
  using namespace corvane::forms;
  Nueva(kBocina + "CPEE.MED", [&](frmProcesado& f) {
    Operator::Click(f.chkQUINDAL);
    EXPECT_TRUE(f.cboTExcitacion.Usable());
    EXPECT_FALSE(f.chkQUINDALC.Enabled());
    Operator::Click(f.chkQUINDAL);
    EXPECT_FALSE(f.cboTExcitacion.Enabled());
    Operator::Click(f.chkQUINDALC);
    EXPECT_FALSE(f.chkQUINDAL.Enabled());
    EXPECT_TRUE(f.cboTExcitacion.Usable());

    Operator::Click(f.chkCPE);
    EXPECT_FALSE(f.chkFresnel.Usable());
    EXPECT_TRUE(f.optMOLTEP.Usable());
    EXPECT_FALSE(f.cmdTRAMUL_MOLTEP.Enabled());
    Operator::Click(f.optMOLTEP);
    EXPECT_TRUE(f.cmdTRAMUL_MOLTEP.Usable());
    Operator::Click(f.chkCPE);
    EXPECT_FALSE(f.optMOLTEP.Value());
    EXPECT_FALSE(f.cmdTRAMUL_MOLTEP.Enabled());
    Operator::Click(f.chkFresnel);
    EXPECT_FALSE(f.chkCPE.Usable());
    EXPECT_TRUE(f.cmdKARVO.Usable());
    Operator::Click(f.cmdCancelar);
  });
}

// ---- Opening a definition

TEST_F(Procesado, ALoadedDefinitionShowsItsToolsAndOkWithoutChangesWritesNothing) {
  using namespace corvane::forms;
  const std::string pdd = Pdd("CLB.PDD", corvane::test::ReadBytes(kProcesado + "CLB.PDD"));
  FicheroProcesoActual = kBocina + "CLB.MED";
  Carga(pdd, [&](frmProcesado& f) {
    EXPECT_EQ(f.chkQUINDAL.Value(), vbChecked);
    EXPECT_EQ(f.cboTExcitacion.Text(), "Lineal X");
    EXPECT_EQ(f.chkFresnel.Value(), vbChecked);
    EXPECT_TRUE(f.cmdKARVO.Usable());
    EXPECT_FALSE(f.chkCPE.Usable());
    EXPECT_EQ(f.lstFrecuencias.Items(), (std::vector<std::string>{"10.000", "12.500"}));
    corvane::paths::WriteAll(pdd, "kept");  // OK must not write
    Operator::Click(f.cmdAceptar);
  });
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_EQ(corvane::paths::ReadAll(pdd), "kept");
  EXPECT_EQ(FicheroProcesoActual, pdd);
  EXPECT_TRUE(corvane::processing::Elegida(DatosProcesado.karvo));
  EXPECT_TRUE(corvane::processing::Elegida(DatosProcesado.quindal));
  EXPECT_EQ(refrescos, 1);
}

TEST_F(Procesado, FrequenciesAreListedAndComparedAsNumbers) {
  using namespace corvane::forms;
  Mide("CLB", {"9.500", "10.000", "12.500"});
  const std::string pdd = Pdd("F.PDD", "VESK          " + kBocina + "CLB.MED\r\nNO_FREC        3 \r\n              12.500\r\n"
                                       "              9.500\r\n              10.000\r\n" + kQuindal + "FIN\r\n");
  Carga(pdd, [&](frmProcesado& f) {
    EXPECT_EQ(f.lstFrecuencias.Items(), (std::vector<std::string>{"9.500", "10.000", "12.500"}));
    EXPECT_EQ(corvane::test::TextosFrecuencias(f.FrecuenciasIniciales), (std::vector<std::string>{"12.500", "9.500", "10.000"}));
    Operator::Select(f.lstFrecuencias, "12.500");
    Operator::Click(f.cmdQuitarFrec);
    EXPECT_EQ(FrecuenciaMaxima, "10.000");
    EXPECT_EQ(FrecuenciaMinima, "9.500");
    host.ExpectBox("WARNING", "Configuration has changed. Do you want to save the changes?", vbCancel);
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.IsLoaded());
    Operator::Click(f.cmdCancelar);
  });
}

// A definition keeps its frequencies in its own order (a list that sorted texts saved 12.500
// before 9.500); the window lists them by value. OK with nothing edited is no change whatever the
// order, so it asks nothing and writes nothing; a frequency the same count hides is still one.
TEST_F(Procesado, TheOrderOfTheFrequenciesIsNeverAChange) {
  using namespace corvane::forms;
  struct Caso {
    const char* nombre;
    std::vector<std::string> enFichero;
    std::vector<std::string> listadas;
  } casos[] = {
      {"sorted as texts", {"12.500", "9.500"}, {"9.500", "12.500"}},
      {"descending", {"12.500", "10.000", "9.500"}, {"9.500", "10.000", "12.500"}},
      {"texts the window does not write", {"12.5", "10", "09.500"}, {"09.500", "10", "12.5"}},
  };
  Mide("CLB", {"9.500", "10.000", "12.500"});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::string texto = "VESK          " + kBocina + "CLB.MED\r\nNO_FREC        " + std::to_string(c.enFichero.size()) + " \r\n";
    for (const std::string& f : c.enFichero) texto += "              " + f + "\r\n";
    texto += kQuindal;
    const std::string pdd = Pdd("ORDEN.PDD", texto + "FIN\r\n");
    Carga(pdd, [&](frmProcesado& f) {
      EXPECT_EQ(f.lstFrecuencias.Items(), c.listadas);
      Operator::Click(f.cmdAceptar);
    });
    EXPECT_FALSE(corvane::forms::IsLoaded<frmProcesado>());
    EXPECT_EQ(corvane::paths::ReadAll(pdd), texto + "FIN\r\n");
    EXPECT_EQ(FicheroProcesoActual, pdd);
  }
  EXPECT_TRUE(host.Boxes().empty());

  // The same number of entries with another frequency among them is a change.
  const std::string pdd = Pdd("ORDEN.PDD", "VESK          " + kBocina + "CLB.MED\r\nNO_FREC        2 \r\n"
                                           "              12.500\r\n              9.500\r\n" + kQuindal + "FIN\r\n");
  Carga(pdd, [&](frmProcesado& f) {
    f.FrecuenciasIniciales = corvane::test::FrecuenciasProcesadoDe({"12.500", "10.000"});
    host.ExpectBox("WARNING", "Configuration has changed. Do you want to save the changes?", vbCancel);
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.IsLoaded());
    Operator::Click(f.cmdCancelar);
  });
  host.VerifyAllUsed();
}

// A frequency listed twice, in any form, is refused as an acquisition definition's list refuses it:
// the window's opening and RUN DATA PROCESSING each give the reader's one box naming the file and
// the line, the window does not open and no tool runs. It once opened, saved both entries again
// and ran the tools twice on one measurement pair.
TEST_F(Procesado, AFrequencyListedTwiceIsRefusedAtOpeningAndAtRun) {
  const std::string pdd = Pdd("DOBLE.PDD", "VESK          " + kBocina + "CLB.MED\r\nNO_FREC        3 \r\n              10.000\r\n"
                                           "              12.500\r\n              10\r\nINI_KARVO\r\nFIN_KARVO\r\nFIN\r\n");
  const std::string caja = "No existe el fichero o está dañado" + corvane::text::kCrLf + pdd +
                           ", line 5: the frequency \"10\" (10.000 GHz) is listed twice: each frequency has one "
                           "measurement file pair.";
  FicheroProcesoAnterior = kBocina + "CLB.MED";
  FicheroProcesoActual = pdd;
  CargandoDefinicion = -1;
  host.ExpectBox("ERROR PROCESADO DE DATOS", caja);
  MuestraProcesado(nullptr);  // (the host fails a window that opens unasked)
  host.VerifyAllUsed();
  EXPECT_EQ(FicheroProcesoActual, kBocina + "CLB.MED");
  std::vector<std::string> programas;
  corvane::process::WatchChildren(
      {[&](const corvane::process::Command& c, const std::filesystem::path&, bool) { programas.push_back(c.program.string()); },
       nullptr});
  host.ExpectBox("ERROR PROCESADO DE DATOS", caja);
  EXPECT_FALSE(EjecutaProcesado(corrida, pdd, {[](const std::string&) {}, [] {}}));
  corvane::process::WatchChildren({});
  host.VerifyAllUsed();
  EXPECT_TRUE(programas.empty());
  EXPECT_EQ(host.Boxes().size(), 2u);
}

// An acquisition definition holding "1e999" among its frequencies: opening reads its list once and
// refuses it with one box naming the file and line, in both modes; the window opens with an empty
// list, and OK refuses to go on without one: the number is never read as an Overflow.
TEST_F(Procesado, AnAcquisitionFrequencyThatIsNoNumberGivesOneBoxOnOpeningAndOnOk) {
  using namespace corvane::forms;
  using corvane::text::kCrLf;
  const std::string med = kBocina + "CLB.MED";
  const std::string texto = corvane::paths::ReadAll(med);
  corvane::paths::WriteAll(med, texto.substr(0, texto.find("              12.500")) + "              1e999" +
                                    texto.substr(texto.find("              12.500") + 20));
  const std::string kFrecuencia = med + ", line 15: the frequency \"1e999\" is not a frequency in GHz (digits and at "
                                       "most one \".\", above 0, at most 11 characters).";
  // On opening, the parser refuses the definition once (its list is not read again, nor said to
  // have been loaded); OK judges it again, as RUN will, and refuses it with the same one box.
  const std::string kAnalisis = "No se pudo analizar el fichero" + kCrLf + "Puede estar dañado" + kCrLf + kFrecuencia;
  const std::string pdd = Pdd("S.PDD", "VESK          " + med + "\r\nFIN\r\n");
  struct Caso {
    const char* modo;
    std::function<void(std::function<void(frmProcesado&)>)> abre;
    std::vector<std::string> cajas;  // texts, in order
  } casos[] = {
      {"new", [&](auto guion) { Nueva(med, guion); }, {kAnalisis}},
      {"load", [&](auto guion) { Carga(pdd, guion); }, {kAnalisis}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modo);
    const std::size_t antes = host.Boxes().size();
    for (std::size_t i = 0; i < c.cajas.size(); ++i) host.AnswerBox(vbOK);
    c.abre([&](frmProcesado& f) {
      ASSERT_EQ(host.Boxes().size() - antes, c.cajas.size());
      for (std::size_t i = 0; i < c.cajas.size(); ++i) EXPECT_EQ(host.Boxes()[antes + i].text, c.cajas[i]);
      EXPECT_EQ(f.lstFrecuencias.ListCount(), 0);
      host.ExpectBox("ERROR VESK", kAnalisis);
      Operator::Click(f.cmdAceptar);
      host.VerifyAllUsed();
      EXPECT_TRUE(f.IsLoaded());
      Operator::Click(f.cmdCancelar);
    });
  }
}

TEST_F(Procesado, AFailingToolIsShownOnOpeningWithItsCancelDisabled) {
  using namespace corvane::forms;
  const std::string pdd = Pdd("K.PDD", "VESK          " + kBocina + "CLB.MED\r\nNO_FREC        1 \r\n              10.000\r\n"
                                       "INI_KARVO\r\nR0            0\r\nLFI0          30\r\nLFI90         20\r\nFIN_KARVO\r\nFIN\r\n");
  host.ExpectBox("FUERA DE RANGO KARVO",
                 "El rango válido de RADIO de la MEDIDA de CAMPO de Fresnel es:" + corvane::text::kCrLf + "0.01 <= r <= 20000 (cm)");
  host.OnModal<frmKARVO>([&](frmKARVO& k) {
    EXPECT_FALSE(k.cmdCancelar.Enabled());
    EXPECT_FALSE(k.cmdCancelar.Cancel());
    Operator::SetText(k.txtFresnEsfera, "300");
    Operator::Click(k.cmdAceptar);
  });
  Carga(pdd, [&](frmProcesado& f) {
    // The correction made in the tool window counts as a change.
    EXPECT_TRUE(f.HayCambios());
    EXPECT_EQ(corvane::test::registro::Textos(DatosKarvo)[3], "300.00");
    Operator::Click(f.cmdCancelar);
  });
  EXPECT_EQ(host.ModalWindows(), (std::vector<std::string>{"frmKARVO", "frmProcesado"}));
}

TEST_F(Procesado, ADirectivityPointBetweenAcquiredAnglesIsCorrectedOnOpening) {
  // CPEE.MED: theta 0 to 180 step 2.
  const std::string pdd = Pdd("E.PDD", "VESK          " + kBocina + "CPEE.MED\r\nNO_FREC        1 \r\n              10.000\r\n"
                                       "INI_TRAMUL\r\nINSONDA       -1\r\nROUT          0\r\nOUTTHETA_SE   3.5           60\r\n"
                                       "OUTPHI_SE     0             59\r\nOUTSONDA      -1\r\nFIN_TRAMUL\r\nFIN\r\n");
  host.ExpectBox("CORRECTION: TRAMUL/MOLTEP", "Theta point where directivity is calculated" + corvane::text::kCrLf +
                                                  "must be one of the previously adquired." + corvane::text::kCrLf +
                                                  "Corrected from 3.5 (°) to 4 (°)");
  Carga(pdd, [&](frmProcesado& f) {
    EXPECT_EQ(corvane::test::registro::Textos(DatosTramulMoltep)[11], "4");
    EXPECT_TRUE(f.optTRAMUL.Value());
    EXPECT_TRUE(f.HayCambios());
    corvane::forms::Operator::Click(f.cmdCancelar);
  });
}

// The tools take the measurement they transform from the acquisition definition processing
// analyses: the distance is the radius of the measured sphere or cylinder, the step row (a
// calibration's BARR_THETA) the first axis and the sweep row (BARR_PHI) the second, each value with
// the definition's text (the golden files' lines, copied by hand). An acquisition definition
// refused leaves the measurement of the last one taken.
TEST_F(Procesado, TheToolsTakeTheMeasurementOfTheAcquisitionDefinitionAnalysed) {
  using corvane::test::registro::Textos;
  struct Caso {
    const char* tipo;
    std::array<std::string, 7> medida;  // radius; first axis start, end, step; second axis start, end, step
  } casos[] = {
      {"CLB", {"", "-10.00", "10.00", "20.00", "-90.00", "90.00", "0.50"}},
      {"CPEE", {"350.00", "0.00", "180.00", "2.00", "-180.00", "180.00", "1.00"}},
      {"CPCA", {"350.00", "0.00", "100.00", "2.00", "-180.00", "180.00", "1.00"}},
      {"CPCal", {"300.00", "0.00", "90.00", "1.00", "0.00", "270.00", "90.00"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    ASSERT_TRUE(corvane::processing::AnalizaAdquisicionProcesado(kBocina + c.tipo + ".MED"));
    const auto tramul = Textos(DatosTramulMoltep);
    const auto ravun = Textos(DatosRavun);
    const auto karvo = Textos(DatosKarvo);
    EXPECT_EQ(std::vector(tramul.begin(), tramul.begin() + 7), std::vector(c.medida.begin(), c.medida.end()));
    EXPECT_EQ(std::vector(ravun.begin(), ravun.begin() + 7), std::vector(c.medida.begin(), c.medida.end()));
    EXPECT_EQ(std::vector(karvo.begin(), karvo.begin() + 3), std::vector(c.medida.begin() + 1, c.medida.begin() + 4));
  }
  host.ExpectBox("ERROR VESK", "No se pudo analizar el fichero" + corvane::text::kCrLf + "Puede estar dañado" +
                                   corvane::text::kCrLf + "File not found: " + kBocina + "NO.MED");
  EXPECT_FALSE(corvane::processing::AnalizaAdquisicionProcesado(kBocina + "NO.MED"));
  host.VerifyAllUsed();
  EXPECT_EQ(Textos(DatosTramulMoltep)[0], "300.00");
  EXPECT_EQ(Textos(DatosRavun)[6], "90.00");
  EXPECT_EQ(Textos(DatosKarvo)[1], "90.00");
}

TEST_F(Procesado, BothSphericalBlocksLoadAsTramulWithABox) {
  const std::string pdd = Pdd("D.PDD", "VESK          " + kBocina + "CPEE.MED\r\nNO_FREC        1 \r\n              10.000\r\n"
                                       "INI_MOLTEP\r\nINSONDA       -1\r\nROUT          0\r\nOUTTHETA_SE   0             60\r\n"
                                       "OUTPHI_SE     0             59\r\nOUTSONDA      -1\r\nFIN_MOLTEP\r\nINI_TRAMUL\r\nFIN_TRAMUL\r\nFIN\r\n");
  host.ExpectBox("DATA PROCESSING WARNING",
                 "The definition holds a TRAMUL and a MOLTEP block." + corvane::text::kCrLf + "TRAMUL is kept; MOLTEP is left out.");
  Carga(pdd, [&](frmProcesado& f) {
    EXPECT_TRUE(f.optTRAMUL.Value());
    EXPECT_FALSE(f.optMOLTEP.Value());
    EXPECT_FALSE(DatosProcesado.moltep);
    corvane::forms::Operator::Click(f.cmdCancelar);
  });
}

TEST_F(Procesado, ADefinitionNamingAMissingAcquisitionLeavesTheWindowUsable) {
  using namespace corvane::forms;
  const std::string pdd = Pdd("M.PDD", "VESK          C:\\NO\\ESTA.MED\r\nNO_FREC        1 \r\n              10.000\r\nFIN\r\n");
  FicheroProcesoActual = kBocina + "CLB.MED";
  host.AnswerBox(vbOK);  // the acquisition parser's own box
  Carga(pdd, [&](frmProcesado& f) {
    EXPECT_EQ(f.txtVesk.Text(), "C:\\NO\\ESTA.MED");
    EXPECT_EQ(f.lstFrecuencias.Items(), (std::vector<std::string>{"10.000"}));
    Operator::Click(f.cmdCancelar);
  });
  ASSERT_GE(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0].title, "ERROR VESK");
  EXPECT_EQ(FicheroProcesoActual, kBocina + "CLB.MED");
}

// A definition whose acquisition definition the parser refuses: the parser's one box, naming that
// file, and the window opens on the definition's own values. The checks of the stored settings,
// which judge the tools against the refused acquisition (its grid, radius, mode counts and scan
// angle), are not run: they would judge the values the last sound acquisition left, with a cascade
// of "MODIFIQUE FICH. ADQUISICIÓN" range boxes, and force the tool windows open over them.
TEST_F(Procesado, ADefinitionWhoseAcquisitionIsRefusedOpensWithTheParsersBoxAlone) {
  const std::string kRechazada = kBocina + "RECHAZADA.MED";
  const std::string kAnalisis = "No se pudo analizar el fichero" + corvane::text::kCrLf + "Puede estar dañado" + corvane::text::kCrLf;
  struct Caso {
    const char* pdd;
    std::optional<std::string> med;  // none: missing
    std::string caja;
  } casos[] = {
      {"CLB-KARVO.PDD", std::nullopt, kAnalisis + "File not found: " + kRechazada},
      {"CPEE.PDD", "", kAnalisis + kRechazada + " is empty."},
      {"CPCA.PDD", std::string("TIPO_MEDIDA   X\r\nFIN\r\n"),
       kAnalisis + kRechazada + ", line 1: the measurement type \"X\" is not a whole number (digits and an optional \"-\")."},
      {"CPPA.PDD", std::string(2000, '\x01'), kAnalisis + kRechazada + " holds no line of an acquisition definition."},
      {"COMPLETA.PDD", std::nullopt, kAnalisis + "File not found: " + kRechazada},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pdd);
    // The values a sound acquisition left before.
    ASSERT_TRUE(AnalizaFicheroAdquisicion(kBocina + "CPEE.MED"));
    std::string texto = corvane::test::ReadBytes(kProcesado + c.pdd);
    const std::size_t fin = texto.find("\r\n");
    texto.replace(0, fin, "VESK          " + kRechazada);
    // Every tool a definition holds together: the compact compensation and KARVO exclude the
    // drift compensation and TRAMUL the file also holds (a definition holding both of such a pair
    // is refused before its acquisition is looked at).
    for (const std::string excluida : {"INI_QUINDAL_COMPACTO", "INI_KARVO"})
      if (const std::size_t k = texto.find(excluida + "\r\n"); std::string(c.pdd) == "COMPLETA.PDD" && k != std::string::npos)
        texto.replace(k, excluida.size(), "#");
    const std::string pdd = Pdd("R.PDD", texto);
    if (c.med) corvane::paths::WriteAll(kRechazada, *c.med);
    else if (corvane::paths::FileExists(kRechazada)) corvane::paths::Kill(kRechazada);
    const std::size_t antes = host.Boxes().size(), ventanas = host.ModalWindows().size();
    host.ExpectBox("ERROR VESK", c.caja);
    Carga(pdd, [&](frmProcesado& f) {
      EXPECT_EQ(f.txtVesk.Text(), kRechazada);
      EXPECT_FALSE(f.lstFrecuencias.Items().empty());
      corvane::forms::Operator::Click(f.cmdCancelar);
    });
    host.VerifyAllUsed();
    EXPECT_EQ(host.Boxes().size(), antes + 1);
    EXPECT_EQ(host.ModalWindows().size(), ventanas + 1);  // the processing window alone
  }
}

// A measurement definition whose reader passes over a value the measurement needs (a distance or a
// radius finer than the hundredth, a radius written with a comma, a mode count that is no whole
// number) lacks that value: the rule of the value refuses it, as RUN ACQUISITION refuses it. The
// window's opening and RUN DATA PROCESSING each give that one box, which names after the rule's
// text the line and the word passed over, and nothing runs. They once took the definition without
// the value and then gave boxes that said the distance was 0 and ended in a handler's name.
TEST_F(Procesado, AMeasurementValueItsReaderPassesOverGivesOneBoxAtLoadAndAtRun) {
  using corvane::text::kCrLf;
  const std::string med = kBocina + "CPEE.MED";
  const std::string kIgnoradas = kCrLf + kCrLf + "Se han ignorado algunas entradas, compruebe la configuración" + kCrLf;
  const std::string sano = corvane::test::ReadBytes(kProcesado + "../acqdef/CPEE.MED");
  std::string texto = corvane::test::ReadBytes(kProcesado + "CPEE.PDD");
  texto.replace(0, texto.find("\r\n"), "VESK          " + med);
  const std::string pdd = Pdd("E.PDD", texto);
  struct Caso {
    const char *linea, *cambiada;
    std::string titulo, regla;  // the rule's box
    std::string porque;         // after "<file>, line <n>: "
  } casos[] = {
      {"DISTANCIA     350.00", "DISTANCIA     350.005", "FUERA DE RANGO ",
       "El rango válido de DISTANCIAS es:" + kCrLf + "0.01 <= D <= 20000 (cm)",
       "19: the distance \"350.005\" is given beyond the hundredth: the definition window keeps two decimals."},
      {"RADIO_ABP     20.00", "RADIO_ABP     25.005", "FUERA DE RANGO ", "El rango válido de RADIO es:" + kCrLf + "0.01 <= r <= 5000 (cm)",
       "20: the AUT radius \"25.005\" is given beyond the hundredth: the definition window keeps two decimals."},
      {"RADIO_ABP     20.00", "RADIO_ABP     25,00", "FUERA DE RANGO ", "El rango válido de RADIO es:" + kCrLf + "0.01 <= r <= 5000 (cm)",
       "20: the AUT radius \"25,00\" " + std::string(corvane::text::kDecimalRule) + "."},
      {"NUMMODOS      60", "NUMMODOS      60.5", "FUERA DE RANGO  (SIN DECIMALES)",
       "El rango válido de Nº de MODOS es:" + kCrLf + "1 <= N <= 90",
       "21: the number of modes \"60.5\" " + std::string(corvane::text::kWholeRule) + "."},
  };
  std::vector<std::string> programas;
  corvane::process::WatchChildren(
      {[&](const corvane::process::Command& c, const std::filesystem::path&, bool) { programas.push_back(c.program.string()); },
       nullptr});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cambiada);
    std::string cambiado = sano;
    cambiado.replace(cambiado.find(c.linea), std::string(c.linea).size(), c.cambiada);
    corvane::paths::WriteAll(med, cambiado);
    const std::string caja = c.regla + kIgnoradas + med + ", line " + c.porque;
    const std::size_t antes = host.Boxes().size(), ventanas = host.ModalWindows().size();
    host.ExpectBox(c.titulo, caja);
    Carga(pdd, [&](frmProcesado& f) {
      EXPECT_FALSE(f.chkCPE.Enabled());
      corvane::forms::Operator::Click(f.cmdCancelar);
    });
    host.VerifyAllUsed();
    EXPECT_EQ(host.Boxes().size(), antes + 1);
    EXPECT_EQ(host.ModalWindows().size(), ventanas + 1);  // the processing window alone
    host.ExpectBox(c.titulo, caja);
    EXPECT_FALSE(EjecutaProcesado(corrida, pdd, {[](const std::string&) {}, [] {}}));
    host.VerifyAllUsed();
    EXPECT_EQ(host.Boxes().size(), antes + 2);
  }
  corvane::process::WatchChildren({});
  EXPECT_TRUE(programas.empty());
}

// A measurement distance of 0, or none, would leave the largest theta of the scan uncomputed. Such
// a definition is not measured: its distance rule refuses it, and processing refuses it with the
// same one box, at the window's opening and at RUN DATA PROCESSING, before it looks for the
// measurement pair. (The box once ended with the handler's name, "frmProcesado.Load",
// "cmdExeProc".)
TEST_F(Procesado, AMeasurementDistanceOfZeroOrNoneIsNamedWithItsFile) {
  const std::string med = kBocina + "CPEE.MED";
  const std::string sano = corvane::test::ReadBytes(kProcesado + "../acqdef/CPEE.MED");
  const std::string pdd = Pdd("Q.PDD", "VESK          " + med + "\r\nNO_FREC        1 \r\n              10.000\r\n"
                                       "INI_QUINDAL\r\nTEXCIT        1\r\nFIN_QUINDAL\r\nFIN\r\n");
  for (const char* linea : {"DISTANCIA     0.00\r\n", ""}) {
    SCOPED_TRACE(linea);
    std::string texto = sano;
    texto.replace(texto.find("DISTANCIA     350.00\r\n"), 22, linea);
    corvane::paths::WriteAll(med, texto);
    const std::string caja = "El rango válido de DISTANCIAS es:" + corvane::text::kCrLf + "0.01 <= D <= 20000 (cm)";
    host.ExpectBox("FUERA DE RANGO ", caja);
    Carga(pdd, [&](frmProcesado& f) {
      EXPECT_TRUE(f.chkQUINDAL.Value() == corvane::forms::vbChecked);
      corvane::forms::Operator::Click(f.cmdCancelar);
    });
    host.VerifyAllUsed();
    host.ExpectBox("FUERA DE RANGO ", caja);
    EXPECT_FALSE(EjecutaProcesado(corrida, pdd, {[](const std::string&) {}, [] {}}));
    host.VerifyAllUsed();
  }
}

TEST_F(Procesado, TheSphericalWindowsCancelOnALoadedDefinitionLeavesTheBoxForOkToRefuse) {
  using namespace corvane::forms;
  const std::string pdd = Pdd("E.PDD", "VESK          " + kBocina + "CPEE.MED\r\nNO_FREC        1 \r\n              10.000\r\n"
                                       "INI_MOLTEP\r\nINSONDA       -1\r\nROUT          0\r\nOUTTHETA_SE   0             60\r\n"
                                       "OUTPHI_SE     0             59\r\nOUTSONDA      -1\r\nFIN_MOLTEP\r\nFIN\r\n");
  host.OnModal<frmTRAMUL_MOLTEP>([](frmTRAMUL_MOLTEP& t) { Operator::Click(t.cmdCancelar); });
  Carga(pdd, [&](frmProcesado& f) {
    EXPECT_TRUE(f.optMOLTEP.Value());
    Operator::Click(f.cmdTRAMUL_MOLTEP);
    // Loaded: the box stays ticked, but neither tool is chosen any more.
    EXPECT_EQ(f.chkCPE.Value(), vbChecked);
    EXPECT_FALSE(f.optTRAMUL.Value());
    EXPECT_FALSE(f.optMOLTEP.Value());
    EXPECT_FALSE(f.cmdTRAMUL_MOLTEP.Enabled());
    host.ExpectBox("DATA PROCESSING WARNING", "Selected transformation software" + corvane::text::kCrLf + "is not available." + corvane::text::kCrLf +
                                                  "Please select TRAMUL or MOLTEP.");
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.optTRAMUL.HasFocus());
    Operator::Click(f.optMOLTEP);
    Operator::Click(f.cmdAceptar);  // as it was opened: nothing to save
  });
  EXPECT_TRUE(DatosProcesado.moltep);
  EXPECT_FALSE(DatosProcesado.tramul);
}

TEST_F(Procesado, RemovingAFrequencyRecomputesTheModeCounts) {
  using namespace corvane::forms;
  // CPCA.MED: step 2 along the cylinder's axis, one frequency of 9.500 GHz, AUT radius 20 cm; the
  // tool a cylinder takes, RAVUN, with its probe file (the acquisition's Z start is said as the
  // definition opens).
  Mide("CPCA", {"9.500", "30.000"});
  CreaRutaCompleta("C:\\CALIBRACIONES\\SONDA1\\CPC");
  corvane::paths::WriteAll("C:\\CALIBRACIONES\\SONDA1\\CPC\\SN_09500.PRB", "(1.0,0.0) (-1.0,-0.0) (1.0,0.0)\r\n");
  std::string ravun = corvane::test::ReadBytes(kProcesado + "CPCA.PDD");
  ravun = ravun.substr(ravun.find("INI_RAVUN"));
  ravun = ravun.substr(0, ravun.find("\r\n\r\nFIN"));
  const std::string pdd = Pdd("C.PDD", "VESK          " + kBocina + "CPCA.MED\r\nNO_FREC        2 \r\n              9.500\r\n"
                                       "              30.000\r\n" + ravun + "\r\nFIN\r\n");
  host.ExpectBox("FUERA DE RANGO MODIFIQUE FICH. ADQUISICIÓN", "El rango válido de Z INI. es:\r\n0 <= Zi <= 10000 (cm)");
  Carga(pdd, [&](frmProcesado& f) {
    NumModosMaximo = 0;
    Operator::Select(f.lstFrecuencias, "30.000");
    Operator::Click(f.cmdQuitarFrec);
    EXPECT_EQ(FrecuenciaMaxima, "9.500");
    EXPECT_EQ(NumModosMaximo, 180);  // 360 / 2 for a cylinder
    EXPECT_EQ(NumModosMinimo, 49);   // 20 x 6.2831853 x 9.5 / 30 + 10
    // Nothing selected: nothing removed.
    Operator::Click(f.cmdQuitarFrec);
    EXPECT_EQ(f.lstFrecuencias.Items(), (std::vector<std::string>{"9.500"}));
    // Yes, then the save dialog cancelled: the window stays and nothing is stored.
    host.ExpectBox("WARNING", "Configuration has changed. Do you want to save the changes?", vbYes);
    host.CancelFileDialog();
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_EQ(corvane::test::TextosFrecuencias(FrecuenciasProcesado), (std::vector<std::string>{"9.500", "30.000"}));
    Operator::Click(f.cmdCancelar);
  });
}

// ---- OK's checks

TEST_F(Procesado, OkRefusesWhatCannotRun) {
  using namespace corvane::forms;
  using corvane::text::kCrLf;
  Nueva(kBocina + "CPEE.MED", [&](frmProcesado& f) {
    Operator::Click(f.chkQUINDAL);
    host.ExpectBox("DATA PROCESSING WARNING",
                   "Selected excitation type" + kCrLf + "is not available." + kCrLf + "Please select one of the list.");
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.cboTExcitacion.HasFocus());
    Operator::Select(f.cboTExcitacion, "Circular");
    // The spherical box ticked with neither TRAMUL nor MOLTEP would run nothing.
    Operator::Click(f.chkCPE);
    host.ExpectBox("DATA PROCESSING WARNING", "Selected transformation software" + kCrLf + "is not available." + kCrLf +
                                                  "Please select TRAMUL or MOLTEP.");
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.IsLoaded());
    // A frequency of the acquisition outside the margin of the limits in use (changed since it was
    // measured): RUN ACQUISITION would refuse to measure it now, but its pair is on disc, and OK
    // takes the definition as it is, on to the question of saving it (cancelled here).
    Operator::Click(f.chkCPE);
    const corvane::text::Numero maximo = LimitesActuales.frecMax;
    LimitesActuales.frecMax = corvane::text::NumeroDe("11");
    host.ExpectBox("WARNING", "Configuration has changed. Do you want to save the changes?", vbCancel);
    Operator::Click(f.cmdAceptar);
    LimitesActuales.frecMax = maximo;
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_EQ(f.lstFrecuencias.Items(), (std::vector<std::string>{"10.000", "12.000"}));
    Operator::Click(f.cmdCancelar);
  });
}

// A tool ticked in a new definition whose window is never opened takes its defaults, which no
// check has judged: RAVUN's name no probe file until one is chosen. OK judges them by the checks
// Load and RUN make, with their boxes (the acquisition's own Z start, read from its sweep, among
// them: the checks' "box only" row), the focus on the tool's button, and nothing is saved. Once
// its window has taken a probe file, OK asks to save, and the box of the acquisition's value is
// not given again. It once saved the definition, which RUN then refused.
TEST_F(Procesado, OkJudgesTheValuesOfATickedToolAsLoadAndRunJudgeThem) {
  using namespace corvane::forms;
  using corvane::text::kCrLf;
  const std::string sonda = "C:\\CALIBRACIONES\\SONDA1\\CPC\\SN_09500";
  CreaRutaCompleta("C:\\CALIBRACIONES\\SONDA1\\CPC");
  corvane::paths::WriteAll(sonda + ".PRB", "(1.0,0.0) (-1.0,-0.0) (1.0,0.0)\r\n");
  Nueva(kBocina + "CPCA.MED", [&](frmProcesado& f) {
    Operator::Click(f.chkCPC);
    host.ExpectBox("FUERA DE RANGO MODIFIQUE FICH. ADQUISICIÓN", "El rango válido de Z INI. es:" + kCrLf + "0 <= Zi <= 10000 (cm)");
    host.ExpectBox("WARNING RAVUN", "There isn't any probe file selected." + kCrLf + "Please select one.");
    Operator::Click(f.cmdAceptar);
    host.VerifyAllUsed();
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_TRUE(f.cmdRAVUN.HasFocus());
    host.OnModal<frmRAVUN>([&](frmRAVUN& r) {
      Operator::SetText(r.txtFichSonda, sonda + ".PRB");
      Operator::Click(r.cmdAceptar);
    });
    Operator::Click(f.cmdRAVUN);
    EXPECT_FALSE(IsLoaded<frmRAVUN>());
    host.ExpectBox("WARNING", "Configuration has changed. Do you want to save the changes?", vbCancel);
    Operator::Click(f.cmdAceptar);
    host.VerifyAllUsed();
    EXPECT_TRUE(f.IsLoaded());
    Operator::Click(f.cmdCancelar);
  });
  EXPECT_TRUE(corvane::paths::ListFiles(kBocina, "*.PDD").empty());
}

// ---- Saving

TEST_F(Procesado, ASaveThatFailsKeepsTheOldFileTheWindowAndTheCurrentFile) {
  using namespace corvane::forms;
  const std::string pdd = Pdd("CLB.PDD", corvane::test::ReadBytes(kProcesado + "CLB.PDD"));
  Carga(pdd, [&](frmProcesado& f) {
    Operator::Click(f.chkQUINDAL);
    host.ExpectBox("WARNING", "Configuration has changed. Do you want to save the changes?", vbYes);
    host.AnswerFileDialog("C:\\NO\\HAY\\CARPETA.PDD");
    host.AnswerBox(vbOK);
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_EQ(FicheroProcesoActual, pdd);
    EXPECT_TRUE(corvane::processing::Elegida(DatosProcesado.quindal));  // what the file said, not yet what the window shows
    Operator::Click(f.cmdCancelar);
  });
  EXPECT_EQ(host.Boxes().back().title, "ERROR PROCESADO DE DATOS");
  EXPECT_EQ(corvane::paths::ReadAll(pdd), corvane::test::ReadBytes(kProcesado + "CLB.PDD"));
  EXPECT_FALSE(corvane::paths::FileExists("C:\\NO\\HAY\\CARPETA.PDD"));
  EXPECT_EQ(host.FileDialogs()[0].title, "Save data processing file");
  EXPECT_EQ(host.FileDialogs()[0].fileName, kBocina + "CLB");
  EXPECT_EQ(host.FileDialogs()[0].initDir, "C:\\CLIENTES\\ACME\\RADAR\\BOCINA");
}

TEST_F(Procesado, KarvoEditedAndSavedUnderANewNameGivesTheGoldenFile) {
  using namespace corvane::forms;
  const std::string pdd = Pdd("CLB.PDD", corvane::test::ReadBytes(kProcesado + "CLB.PDD"));
  host.OnModal<frmKARVO>([&](frmKARVO& k) {
    Operator::SetText(k.txtFresnEsfera, "450");
    Operator::SetText(k.txtGananSonda, "12.5");
    Operator::Click(k.cmdAceptar);
  });
  Carga(pdd, [&](frmProcesado& f) {
    Operator::Click(f.cmdKARVO);
    host.ExpectBox("WARNING", "Configuration has changed. Do you want to save the changes?", vbYes);
    host.AnswerFileDialog(kBocina + "NUEVO");  // no extension typed: the definition's is added
    Operator::Click(f.cmdAceptar);
  });
  EXPECT_EQ(FicheroProcesoActual, kBocina + "NUEVO.PDD");
  EXPECT_EQ(corvane::paths::ReadAll(kBocina + "NUEVO.PDD"),
            corvane::test::ReadBytes(kProcesado + "CLB-KARVO.PDD"));
  EXPECT_EQ(corvane::test::registro::Textos(DatosKarvo)[3], "450.00");
  EXPECT_TRUE(corvane::processing::Elegida(DatosProcesado.karvo));
}

// A probe calibration's processing definition is saved where the calibration's own definitions
// are, in the probe's folder (the save dialog opens there), not under the clients root, where
// no folder of the probe's is.
TEST_F(Procesado, ACalibrationsDefinitionIsSavedInTheProbesFolder) {
  using namespace corvane::forms;
  Nueva(kBocina + "CPCal.MED", [&](frmProcesado& f) {
    Operator::Click(f.chkQUINDAL);
    Operator::Select(f.cboTExcitacion, "Lineal X");
    host.ExpectBox("WARNING", "Configuration has changed. Do you want to save the changes?", vbYes);
    host.CancelFileDialog();
    Operator::Click(f.cmdAceptar);
    Operator::Click(f.cmdCancelar);
  });
  host.VerifyAllUsed();
  ASSERT_EQ(host.FileDialogs().size(), 1u);
  EXPECT_EQ(host.FileDialogs()[0].title, "Save data processing file");
  EXPECT_EQ(host.FileDialogs()[0].initDir, "C:\\CALIBRACIONES\\SONDA7");
}

// ---- CANCEL

TEST_F(Procesado, CancelPutsBackThePreviousCurrentFileOfEachKind) {
  using namespace corvane::forms;
  const std::string pdd = Pdd("CLB.PDD", corvane::test::ReadBytes(kProcesado + "CLB.PDD"));
  // The previous file an acquisition definition: analysed again.
  FicheroProcesoActual = kBocina + "CPCA.MED";
  Carga(pdd, [](frmProcesado& f) { Operator::Click(f.cmdCancelar); });
  EXPECT_EQ(FicheroProcesoActual, kBocina + "CPCA.MED");
  EXPECT_EQ(ClaveTipoMedida, "CPCA");
  EXPECT_EQ(CargandoDefinicion, 0);
  for (corvane::config::Respuesta p : {DatosProcesado.quindal, DatosProcesado.karvo, DatosProcesado.ravun})
    EXPECT_FALSE(corvane::processing::Elegida(p));
  EXPECT_FALSE(DatosProcesado.tramul);
  // A processing definition: read again.
  FicheroProcesoActual = pdd;
  Nueva(kBocina + "CPEE.MED", [](frmProcesado& f) { Operator::Click(f.cmdCancelar); });
  EXPECT_EQ(FicheroProcesoActual, pdd);
  EXPECT_TRUE(corvane::processing::Elegida(DatosProcesado.karvo));
  EXPECT_EQ(DatosProcesado.adquisicion.str(), kBocina + "CLB.MED");
  // A representation definition: through the seam its subsystem fills.
  corvane::acqdef::Relecturas.representacion = [](const std::string& r) { FicheroDatosActual = "leida " + r; return true; };
  FicheroProcesoActual = kBocina + "R.RDR";
  Nueva(kBocina + "CLB.MED", [](frmProcesado& f) { Operator::Click(f.cmdCancelar); });
  EXPECT_EQ(FicheroDatosActual, "leida " + kBocina + "R.RDR");
  // None: the project is forgotten.
  FicheroProcesoActual = "";
  Nueva(kBocina + "CLB.MED", [](frmProcesado& f) { Operator::Click(f.cmdCancelar); });
  EXPECT_EQ(FicheroProcesoActual, "");
  EXPECT_EQ(NombreCliente, "");
  EXPECT_EQ(CodigoTipoMedida, 0);
  EXPECT_FALSE(corvane::processing::Elegida(DatosProcesado.quindal));
  EXPECT_FALSE(corvane::processing::Elegida(DatosProcesado.karvo));
}

}  // namespace
