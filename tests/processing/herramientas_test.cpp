// The five tool parameter windows driven as an operator would: each field check as a table of
// value typed, box shown and what the box holds afterwards; the enabling rules; OK and CANCEL.
#include <gtest/gtest.h>

#include "platform/text/vbtext.h"
#include "processing/ProcProcesado.h"
#include "processing/frmBENTRA.h"
#include "processing/frmKARVO.h"
#include "processing/frmLISOT.h"
#include "processing/frmRAVUN.h"
#include "processing/frmTRAMUL_MOLTEP.h"
#include "tests/acqdef/definicion_comun.h"
#include "tests/support/caja_numero.h"
#include "tests/support/hostiles.h"
#include "tests/support/registro_procesado.h"

namespace {

// One field check: the text typed before leaving the box, the box that comes (empty: none) and
// what the box holds afterwards.
struct Caso {
  std::string escrito;
  std::string caja;  // "<title> | <text>"
  std::string queda;
};

// A probe file as the probe calibration writes it: Qx, Qy and Axoy, then four mode coefficients
// (a spherical file, which every tool can take).
std::string Sonda(const std::string& ruta) {
  if (!corvane::paths::FolderExists(CarpetaFichero(ruta))) CreaRutaCompleta(CarpetaFichero(ruta));
  corvane::paths::WriteAll(ruta, " (0.998,0.012) (-0.998,-0.012) (1.0,0.0) \r\n(0.5,0.25)\r\n(0.5,-0.25)\r\n"
                                 "(-1.0E-02,0.0)\r\n(0.0,1.0E-02)\r\n");
  return ruta;
}

class Herramientas : public corvane::test::EscenarioDefinicion {
 protected:
  template <class T>
  void Abre(std::function<void(T&)> guion) {
    using namespace corvane::forms;
    host.OnModal<T>(std::move(guion));
    The<T>().Show(vbModal);
  }
  // Types a text into a box as a paste, then leaves it for another control.
  static void Deja(corvane::forms::TextBox& caja, const std::string& texto, corvane::forms::Control& otro) {
    using namespace corvane::forms;
    Operator::Focus(caja);
    Operator::SetText(caja, texto);
    Operator::Focus(otro);
  }
  // Plays the cases on one box; every refused value takes the focus back, so the next case starts
  // by focusing the box again.
  void Juega(corvane::forms::TextBox& caja, corvane::forms::Control& otro, const std::vector<Caso>& casos) {
    using namespace corvane::forms;
    for (const Caso& c : casos) {
      SCOPED_TRACE(caja.Name() + " <- '" + c.escrito + "'");
      const std::size_t antes = host.Boxes().size();
      if (!c.caja.empty()) host.AnswerBox(vbOK);
      Deja(caja, c.escrito, otro);
      if (c.caja.empty()) {
        EXPECT_EQ(host.Boxes().size(), antes);
      } else {
        ASSERT_EQ(host.Boxes().size(), antes + 1);
        const BoxRecord& b = host.Boxes().back();
        EXPECT_EQ(b.title + " | " + b.text, c.caja);
      }
      EXPECT_EQ(caja.Text(), c.queda);
    }
  }
  static std::string Rango(const std::string& nombre, const std::string& linea, const std::string& titulo = "") {
    return "FUERA DE RANGO " + titulo + " | El rango válido de " + nombre + " es:" + corvane::text::kCrLf + linea;
  }
};

// ---- KARVO

TEST_F(Herramientas, KarvoChecksItsRadiiAndFormatsTheProbeValues) {
  using namespace corvane::forms;
  DatosKarvo = corvane::test::registro::Karvo({"-10", "10", "1", "500", "200", "50", "0", "0"});
  Abre<frmKARVO>([&](frmKARVO& f) {
    EXPECT_EQ(f.Caption(), "FRESNEL ZONE");
    EXPECT_FALSE(f.txtInThetaI.Enabled());
    const std::string r = "0.01 <= r <= 20000 (cm)";
    Juega(f.txtFresnEsfera, f.txtCampoSonda,
          {{"0.01", "", "0.01"},
           {"20000", "", "20000.00"},
           {"1234.567", "", "1234.57"},
           {"20000.001", Rango("ESF. de CAMPO fresnel", r), "0.01"},
           {"", Rango("ESF. de CAMPO fresnel", r), "0.01"},
           {"0", Rango("ESF. de CAMPO fresnel", r), "0.01"}});
    Juega(f.txtLongABP90, f.txtCampoSonda, {{"0", Rango("Long. ABP en PHI=90", r), "0.01"}, {"75", "", "75.00"}});
    // The gain and field value take any number; a text that is not wholly one is refused with a
    // box naming the field, never read by its leading digits nor as an Overflow.
    const std::string noEsNumero =
        "\" is not a number (digits with at most one \".\" and an optional \"-\", at most 24 characters).";
    auto noNumero = [&](const std::string& nombre, const std::string& texto) {
      return "FUERA DE RANGO  | El valor de " + nombre + " no es un número:" + corvane::text::kCrLf + "\"" + texto + noEsNumero;
    };
    Juega(f.txtGananSonda, f.txtCampoSonda, {{"-3", "", "-3.00"}, {"12.3456", "", "12.35"}, {"", "", "0.00"}});
    for (TextBox* caja : {&f.txtGananSonda, &f.txtCampoSonda}) {
      const std::string nombre = caja == &f.txtGananSonda ? "GANANCIA de SONDA" : "VALOR de CAMPO de SONDA";
      std::vector<Caso> hostiles;
      for (const corvane::test::ValorHostil& v : corvane::test::NumerosAparentes())
        hostiles.push_back({v.texto, noNumero(nombre, v.texto), "0.00"});
      // The longest number there is, whose text with two decimals would be longer: refused, never
      // written back as "1000000000000000000000000.00", which the box's own check refuses.
      const std::string& nueves = corvane::test::TextoHostil("24 digits");
      hostiles.push_back({nueves,
                          "FUERA DE RANGO  | El valor de " + nombre + " es demasiado grande:" + corvane::text::kCrLf + "\"" + nueves +
                              "\" written as the field writes it has more than 24 characters, more than a number may have.",
                          "0.00"});
      // One that is written within a number's 24 characters (15 significant digits) is taken.
      hostiles.push_back({"123456789012345678901", "", "123456789012346000000.00"});
      hostiles.push_back({corvane::test::TextoHostil("minus zero"), "", "0.00"});
      Juega(*caja, caja == &f.txtGananSonda ? static_cast<Control&>(f.txtCampoSonda) : f.txtGananSonda, hostiles);
    }
    // The radii read their whole text the same way: the box that says it is no number (0 is out
    // of their range), never an Overflow.
    std::vector<Caso> radios;
    for (const corvane::test::ValorHostil& v : corvane::test::NumerosAparentes())
      radios.push_back({v.texto, noNumero("ESF. de CAMPO fresnel", v.texto), "0.01"});
    radios.push_back({corvane::test::TextoHostil("minus zero"), Rango("ESF. de CAMPO fresnel", r), "0.01"});
    Juega(f.txtFresnEsfera, f.txtCampoSonda, radios);
    // Keys: no minus in a radius; a minus at the start of the gain.
    Operator::Focus(f.txtLongABP0);
    Operator::SetText(f.txtLongABP0, "");
    Operator::Type(f, "-12.5.");
    EXPECT_EQ(f.txtLongABP0.Text(), "12.5");
    Operator::Focus(f.txtGananSonda);
    Operator::SetText(f.txtGananSonda, "");
    Operator::Type(f, "-2");
    EXPECT_EQ(f.txtGananSonda.Text(), "-2");
    // A lone "-" typed and OK pressed with Enter, the focus still in the box: no number, OK stops
    // at the box that says so and the box holds 0.00; the next OK gives KARVO's control file that
    // number.
    Operator::SetText(f.txtGananSonda, "");
    Operator::Type(f, "-");
    EXPECT_EQ(f.txtGananSonda.Text(), "-");
    host.ExpectBox("FUERA DE RANGO ", corvane::test::CajaNoNumero("GANANCIA de SONDA", "-", false));
    Operator::Type(f, "\r");
    EXPECT_EQ(f.txtGananSonda.Text(), "0.00");
    EXPECT_TRUE(f.IsLoaded());
    Operator::Type(f, "\r");
  });
  EXPECT_EQ(corvane::test::registro::Textos(DatosKarvo), (std::array<std::string, 8>{"-10", "10", "1", "0.01", "12.50", "75.00", "0.00", "0.00"}));
}

TEST_F(Herramientas, KarvoOkStopsAtTheFirstBadFieldAndCancelUnticksOnlyANewDefinition) {
  using namespace corvane::forms;
  DatosKarvo = corvane::test::registro::Karvo({"-10", "10", "1", "0", "0", "50", "1", "2"});
  Abre<frmKARVO>([&](frmKARVO& f) {
    host.AnswerBox(vbOK);
    Operator::Click(f.cmdAceptar);
    ASSERT_EQ(host.Boxes().size(), 1u);
    EXPECT_NE(host.Boxes()[0].text.find("ESF. de CAMPO fresnel"), std::string::npos);
    EXPECT_TRUE(f.IsLoaded());
    Operator::Click(f.cmdCancelar);
  });
  EXPECT_EQ(corvane::test::registro::Textos(DatosKarvo)[3], "0");  // CANCEL never touches the array
}

// ---- RAVUN

TEST_F(Herramientas, RavunFallsBackToTheScanLimitAndChecksItsProbeFileOnOk) {
  using namespace corvane::forms;
  InicioBarridoMedida = corvane::text::NumeroDe("-100");
  FinBarridoMedida = corvane::text::NumeroDe("100");
  RadioAUTMedida = corvane::text::NumeroDe("20");
  DistanciaMedida = corvane::text::NumeroDe("80");
  const std::string sonda = Sonda("C:\\CAL\\S1\\CPC\\S1.PRB");
  DatosRavun = corvane::test::registro::Ravun({"80", "-180", "180", "1", "0", "200", "2", "45", "5", "180", "5", "2", "0", "0", "0", "C:\\NO\\HAY.PRB"});
  Abre<frmRAVUN>([&](frmRAVUN& f) {
    EXPECT_EQ(f.Caption(), "CYLINDRICAL TRANSFORMATION");
    // A centring state that is neither on nor off comes only from the file: the angle box is off.
    EXPECT_EQ(f.chkCentrar.Value(), vbGrayed);
    EXPECT_FALSE(f.txtAngCorrec.Enabled());
    Juega(f.txtOutThetaSemiAng, f.txtGSonda,
          {{"95", Rango("THETA SEMIANG.", "0 <= THsa <= 90 (°)"), "45.00"}, {"-1", Rango("THETA SEMIANG.", "0 <= THsa <= 90 (°)"), "45.00"}});
    Juega(f.txtOutThetaIncrto, f.txtGSonda,
          {{"0", Rango("INCRTO. THETA", "0.001 <= Incrto. Theta <= 90 (°)"), "90.00"}, {"0.001", "", "0.00"}, {"90", "", "90.00"}});
    Juega(f.txtOutPhiIncrto, f.txtGSonda, {{"180.5", Rango("INCRTO. PHI", "0.001 <= Incrto. Phi <= 180 (°)"), "180.00"}});
    Juega(f.txtPerdIns, f.txtGSonda, {{"-50", "", "-50.00"}, {"50.5", Rango("PÉRDIDAS de INSERCIÓN", "-50 <= Perd.Ins. <= 50 (dB)"), "0.00"}});
    Operator::SetText(f.txtOutThetaIncrto, "5");
    // OK refuses the grey state, then a probe file that is not there.
    host.ExpectBox("WARNING RAVUN", "Center option is not enter properly");
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.chkCentrar.HasFocus());
    Operator::Click(f.chkCentrar);  // grey -> ticked
    EXPECT_EQ(f.chkCentrar.Value(), vbChecked);
    host.ExpectBox("ERROR RAVUN", "File not found" + corvane::text::kCrLf + "C:\\NO\\HAY.PRB" + corvane::text::kCrLf + "Please select a new file");
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_TRUE(f.cmdFichSonda.HasFocus());
    host.AnswerFileDialog(sonda);
    Operator::Click(f.cmdFichSonda);
    EXPECT_EQ(f.txtFichSonda.Text(), sonda);
    Operator::Click(f.cmdAceptar);
  });
  EXPECT_EQ(host.FileDialogs().back().title, "Load coefficent file");
  EXPECT_EQ(host.FileDialogs().back().filter, "Fichero de COEFICIENTES (*.PRB)|*.PRB|Todos los Archivos (*.*)|*.*");
  EXPECT_EQ(corvane::test::registro::Textos(DatosRavun)[11], "1");
  EXPECT_EQ(corvane::test::registro::Textos(DatosRavun)[15], sonda);
  EXPECT_EQ(corvane::test::registro::Textos(DatosRavun)[8], "5.00");
}

// A probe file the definition's reader would refuse (a level of dots, a device name, a quote, a
// path wider than the tools' fields) is refused where it is chosen or typed, with one box that says
// why, in the RAVUN, LISOT and TRAMUL/MOLTEP windows alike: it is never saved for Load to refuse.
TEST_F(Herramientas, AProbePathTheReaderRefusesIsRefusedInTheWindow) {
  using namespace corvane::forms;
  InicioBarridoMedida = corvane::text::NumeroDe("-100");
  FinBarridoMedida = corvane::text::NumeroDe("100");
  RadioAUTMedida = corvane::text::NumeroDe("20");
  DistanciaMedida = corvane::text::NumeroDe("80");
  const std::string sonda = Sonda("C:\\CAL\\S1\\CPC\\S1.PRB");
  const struct {
    std::string ruta, porque;
  } casos[] = {
      {"..\\X.PRB", "A level of dots climbs out of the folder it is put in."},
      {"C:\\CAL\\NUL.PRB", "CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 name devices, not files."},
      {"C:\\CAL\\A\"B.PRB", "A name cannot hold a quote."},
      {"C:\\" + std::string(276, 'A') + ".PRB", ""},
  };
  auto comprueba = [&](TextBox& caja, Control& otro, const std::string& titulo, const std::string& peticion) {
    for (const auto& c : casos) {
      SCOPED_TRACE(c.ruta.substr(0, 20));
      host.AnswerBox(vbOK);
      Deja(caja, c.ruta, otro);
      ASSERT_FALSE(host.Boxes().empty());
      const BoxRecord& b = host.Boxes().back();
      EXPECT_EQ(b.title, titulo);
      EXPECT_EQ(b.text.rfind("The file's path cannot be used." + corvane::text::kCrLf, 0), 0u) << b.text;
      EXPECT_NE(b.text.find(c.porque), std::string::npos) << b.text;
      EXPECT_NE(b.text.find(corvane::text::kCrLf + peticion), std::string::npos) << b.text;
      host.VerifyAllUsed();
    }
  };
  DatosRavun = corvane::test::registro::Ravun({"80", "-180", "180", "1", "0", "200", "2", "45", "5", "180", "5", "1", "0", "0", "0", sonda});
  Abre<frmRAVUN>([&](frmRAVUN& f) {
    comprueba(f.txtFichSonda, f.txtGSonda, "ERROR RAVUN", "Please select a new file");
    Operator::SetText(f.txtFichSonda, sonda);
    Operator::Click(f.cmdAceptar);
  });
  EXPECT_EQ(corvane::test::registro::Textos(DatosRavun)[15], sonda);
  DatosLisot = corvane::test::registro::Lisot({"0", "4", "0", "360", "1", "C:\\CAL\\S1\\CPC\\S1.RNF", sonda, "0", "", "0"});
  Abre<frmLISOT>([&](frmLISOT& f) {
    comprueba(f.txtFichPRB, f.txtPerdIns, "ERROR LISOT", "Please select a new file");
    Operator::CloseBox(f);
  });
  DatosTramulMoltep = corvane::test::registro::TramulMoltep({"80", "0", "180", "5", "0", "360", "5", "Simple", sonda, "0", "1", "0", "10", "0", "9",
                       "Dipolo de Hertz según X", ""});
  NumModosMaximo = 36;
  Abre<frmTRAMUL_MOLTEP>([&](frmTRAMUL_MOLTEP& f) {
    comprueba(f.txtInFichCoef, f.txtOutThetaPto, "ERROR MOLTEP", "Please select a new one.");
    Operator::CloseBox(f);
  });
}

// A probe file is read whole where it is typed or chosen: one that is not what the probe
// calibration writes, or lacks what the tool takes of it (RAVUN and LISOT the ratios Qx and Qy,
// TRAMUL and MOLTEP the mode coefficients), is refused with one box that names the file, the line
// and the value, and the focus goes to its button.
TEST_F(Herramientas, AProbeFileThatIsNotOneIsRefusedWhereItIsGiven) {
  using namespace corvane::forms;
  InicioBarridoMedida = corvane::text::NumeroDe("-100");
  FinBarridoMedida = corvane::text::NumeroDe("100");
  RadioAUTMedida = corvane::text::NumeroDe("20");
  DistanciaMedida = corvane::text::NumeroDe("80");
  const std::string d = Sonda("C:\\CAL\\D1.PRB");
  const std::string relaciones = " (0.998,0.012) (-0.998,-0.012) (1.0,0.0) \r\n";
  const struct {
    const char* nombre;
    std::string contenido;
    std::string fallo;  // for RAVUN and LISOT; the same for TRAMUL/MOLTEP unless `falloEsferica`
    std::string falloEsferica;
  } casos[] = {
      {"a part with letters", " (0.998,12abc) (-0.998,-0.012) (1.0,0.0) \r\n(0.5,0.25)\r\n",
       ", line 1, value 1: \"(0.998,12abc)\" is not a complex value (re,im) or a number.", ""},
      {"a decimal comma", "  0.98 1,02 0.5\r\n(0.5,0.25)\r\n",
       ", line 1, value 2: \"1,02\" is not a complex value (re,im) or a number.", ""},
      {"four values", " (1.0,0.0) (1.0,0.0) (1.0,0.0) (1.0,0.0)\r\n(0.5,0.25)\r\n",
       ", line 1: more than three values (Qx, Qy, Axoy); \"(1.0,0.0)\" is one too many.", ""},
      {"a coefficient that ends in a semicolon", relaciones + "(0.5,0.25)\r\n(0.5;X,0)\r\n",
       ", line 3: \"(0.5;X,0)\" is not a coefficient, a complex value (re,im).", ""},
      {"a coefficient of two numbers", relaciones + "(0.5,0.25)\r\n 0.5  -0.5 \r\n",
       ", line 3: \"0.5\" is followed by \"-0.5\": a coefficient, a complex value (re,im) holds no blank.", ""},
      {"an empty line among the coefficients", relaciones + "\r\n(0.5,0.25)\r\n",
       ", line 2: \"\" is not a coefficient, a complex value (re,im).", ""},
      {"empty", "", " is empty.", ""},
      {"a single probe's spherical file", " (0.998,0.012) \r\n(0.5,0.25)\r\n", ", line 1: holds no value Qy.", "-"},
      {"a planar file", relaciones, "-", " holds no mode coefficients: it is no spherical probe file."},
  };
  auto comprueba = [&](TextBox& caja, Control& otro, Control& boton, const std::string& herramienta,
                       const std::string& peticion, bool esferica) {
    for (const auto& c : casos) {
      const std::string fallo = esferica && !c.falloEsferica.empty() ? c.falloEsferica : c.fallo;
      if (fallo == "-") continue;
      SCOPED_TRACE(herramienta + ", " + c.nombre);
      corvane::paths::WriteAll(d, c.contenido);
      host.ExpectBox("ERROR " + herramienta, "The probe file " + d + fallo + corvane::text::kCrLf + peticion);
      Deja(caja, d, otro);
      host.VerifyAllUsed();
      EXPECT_TRUE(boton.HasFocus());
    }
  };
  DatosRavun = corvane::test::registro::Ravun({"80", "-180", "180", "1", "0", "200", "2", "45", "5", "180", "5", "1", "0", "0", "0", ""});
  Abre<frmRAVUN>([&](frmRAVUN& f) {
    comprueba(f.txtFichSonda, f.txtGSonda, f.cmdFichSonda, "RAVUN", "Please select a new file", false);
    Operator::CloseBox(f);
  });
  DatosLisot = corvane::test::registro::Lisot({"0", "4", "0", "360", "0", "", "", "0", "", "0"});
  Abre<frmLISOT>([&](frmLISOT& f) {
    comprueba(f.txtFichPRB, f.txtPerdIns, f.cmdFichPRB, "LISOT", "Please select a new file", false);
    Operator::CloseBox(f);
  });
  DatosTramulMoltep = corvane::test::registro::TramulMoltep({"80", "0", "180", "5", "0", "360", "5", "Simple", "", "0", "1",
                                                             "0", "10", "0", "9", "Dipolo de Hertz según X", ""});
  NumModosMaximo = 36;
  Abre<frmTRAMUL_MOLTEP>([&](frmTRAMUL_MOLTEP& f) {
    comprueba(f.txtInFichCoef, f.txtOutThetaPto, f.cmdInFichCoef, "MOLTEP", "Please select a new one.", true);
    Operator::CloseBox(f);
  });
}

// ---- LISOT

TEST_F(Herramientas, LisotKeepsItsAnglesInOrderAndPairsItsProbeFiles) {
  using namespace corvane::forms;
  using corvane::text::kCrLf;
  InicioBarridoMedida = corvane::text::NumeroDe("-50");
  FinBarridoMedida = corvane::text::NumeroDe("50");
  RadioAUTMedida = corvane::text::NumeroDe("10");
  DistanciaMedida = corvane::text::NumeroDe("50");
  const std::string rnf = Instala("CPPA.MED", "C:\\CAL\\P1.RNF");
  const std::string prb = Sonda("C:\\CAL\\P1.PRB");
  DatosLisot = corvane::test::registro::Lisot({"0", "30", "10", "360", "0", "", "", "0", "", "0"});
  Abre<frmLISOT>([&](frmLISOT& f) {
    EXPECT_EQ(f.Caption(), "PLANAR TRANSFORMATION");
    EXPECT_FALSE(f.txtFichRNF.Enabled());
    EXPECT_TRUE(f.txtFichPRB.Enabled());
    const std::string orden = "I. ANG. must be lower than F. ANG." + kCrLf + "I. Ang. < F. Ang.";
    // Theta final beyond the range gets the scan's limit: arctan(0.8) = 38.66 degrees.
    Juega(f.txtThetaF, f.txtPerdIns, {{"95", Rango("THETA FIN.", "0 <= THf <= 90 (°)"), "38.66"}});
    Juega(f.txtThetaI, f.txtPerdIns, {{"38.66", "OUT OF RANGE: THETA | " + orden, "0.00"}});
    Juega(f.txtPhiI, f.txtPerdIns, {{"10", "", "10.00"}});
    Juega(f.txtPhiF, f.txtPerdIns,
          {{"5", "OUT OF RANGE: PHI | I. ANG. muts be lower than F. ANG." + kCrLf + "I. Ang. < F. Ang.", "360.00"}});
    Juega(f.txtPerdIns, f.txtThetaI, {{"-50", "", "-50.00"}, {"-50.5", Rango("PÉRDIDAS de INSERCIÓN", "-50 <= Li <= 50 (dB)"), "0.00"}});
    // Probe correction: choosing the calibration measurement names its coefficient file.
    Operator::Click(f.chkCorrecSonda);
    EXPECT_TRUE(f.txtFichRNF.Enabled());
    host.AnswerFileDialog(rnf);
    Operator::Click(f.cmdFichRNF);
    EXPECT_EQ(f.txtFichPRB.Text(), "C:\\CAL\\P1.PRB");
    // Unticking empties the calibration box; OK then asks for it once ticked again.
    Operator::Click(f.chkCorrecSonda);
    EXPECT_EQ(f.txtFichRNF.Text(), "");
    Operator::Click(f.chkCorrecSonda);
    host.ExpectBox("WARNING LISOT", "There isn't a calibration file." + kCrLf + "Please select one.");
    Operator::Click(f.cmdAceptar);
    Deja(f.txtFichPRB, prb, f.txtPerdIns);
    EXPECT_EQ(f.txtFichRNF.Text(), "C:\\CAL\\P1.RNF");
    Operator::Click(f.cmdAceptar);
  });
  EXPECT_EQ(corvane::test::registro::Textos(DatosLisot),
            (std::array<std::string, 10>{"0.00", "38.66", "10.00", "360.00", "1", "C:\\CAL\\P1.RNF", prb, "0", "", "0.00"}));
}

// ---- BENTRA

TEST_F(Herramientas, BentraFollowsItsTransformationAndKeepsExpansionFactorsWhole) {
  using namespace corvane::forms;
  DatosBentra = corvane::test::registro::Bentra({"1", "30", "Sin dorero de malla", "Cmpte. CP-X, Cmpte. CP-Y", "dB respecto al valor máximo", "0", "", "", "", "4", "4"});
  Abre<frmBENTRA>([&](frmBENTRA& f) {
    EXPECT_EQ(f.Caption(), "PLANAR TRANSFORMATION: COORDINATE CHANGE");
    EXPECT_TRUE(f.txtAngulo.Enabled());
    EXPECT_FALSE(f.fraZonaTransf.Enabled());
    EXPECT_TRUE(f.fraInterp.Enabled());
    EXPECT_FALSE(f.txtNRef.Enabled());
    Juega(f.txtOutU, f.txtAngulo,
          {{"4", "", "4"}, {"0", Rango("FACT. EXPANSIÓN U", "1 <= Fe U <= 720000"), "1"}, {"720001", Rango("FACT. EXPANSIÓN U", "1 <= Fe U <= 720000"), "1"}});
    // The polar grid: its empty boxes come alive and OK refuses the empty theta step first.
    Operator::Select(f.cboTransf, "Con dorero a malla polar");
    EXPECT_TRUE(f.fraZonaTransf.Enabled());
    EXPECT_FALSE(f.txtOutU.Enabled());
    host.ExpectBox("FUERA DE RANGO ", "El rango válido de INCRTO. THETA es:" + corvane::text::kCrLf + "0.001 <= Theta Incrto. <= 360 (°)");
    Operator::Click(f.cmdAceptar);
    EXPECT_EQ(f.txtOutThetaIncrto.Text(), "0.00");
    Juega(f.txtOutThetaIncrto, f.txtAngulo, {{"0.004", "", "0.00"}, {"2", "", "2.00"}});
    Operator::SetText(f.txtOutThetaMargen, "10");
    Operator::SetText(f.txtOutPhiIncrto, "3");
    // Unticking centre-and-rotate puts a plain 0 into the angle.
    Operator::Click(f.chkCentrarGirar);
    EXPECT_EQ(f.txtAngulo.Text(), "0");
    Operator::Select(f.cboFormato, "dB respecto a un nivel exterior");
    EXPECT_TRUE(f.txtNRef.Enabled());
    Operator::Click(f.cmdAceptar);
  });
  EXPECT_EQ(corvane::test::registro::Textos(DatosBentra), (std::array<std::string, 11>{"0", "0", "Con dorero a malla polar", "Cmpte. CP-X, Cmpte. CP-Y",
                                                       "dB respecto a un nivel exterior", "0.00", "2.00", "10.00",
                                                       "3.00", "1", "4"}));
}

// ---- TRAMUL / MOLTEP

TEST_F(Herramientas, SphericalWindowChecksRadiusModesAndDirectivityPoints) {
  using namespace corvane::forms;
  using corvane::text::kCrLf;
  NumModosMaximo = 36;
  DatosTramulMoltep = corvane::test::registro::TramulMoltep({"150", "0", "180", "5", "0", "360", "7", "Dipolo de Hertz según X", "", "0", "1", "0", "", "0", "", "", ""});
  host.ExpectBox("WARNING MOLTEP", "Selected output probe" + kCrLf + "is not available." + kCrLf + "Please select ont of the list.");
  Abre<frmTRAMUL_MOLTEP>([&](frmTRAMUL_MOLTEP& f) {
    EXPECT_EQ(f.Caption(), "SPHERICAL TRANSFORMATION");
    EXPECT_EQ(f.txtOutThetaModos.Text(), "36");  // empty: the largest count
    EXPECT_EQ(f.txtOutPhiModos.Text(), "35");
    EXPECT_FALSE(f.txtOutEsfera.Enabled());  // far field
    Operator::Click(f.chkCLJ);
    Juega(f.txtOutEsfera, f.cmdAyuda,
          {{"30000", Rango("ESF. de CAMPO TRANSFORMADO", "0.01 <= r <= 20000 (cm)"), "0.01"}, {"250", "", "250.00"}});
    const std::string correccion = "CORRECTION | Theta directivity point" + kCrLf + "must be one of the acquired points." + kCrLf;
    Juega(f.txtOutThetaPto, f.cmdAyuda,
          {{"12", correccion + "Corrected from 12 (°) to 15 (°)", "15"},
           {"15", "", "15"},
           {"190", Rango("PTO. CALCULO DIRECTIVIDAD en THETA", "0 <= Theta <= 180 (°)"), "0"}});
    // Phi grid 0 to 360 step 7 ends at 357: a point beyond it is taken with two decimals.
    Juega(f.txtOutPhiPto, f.cmdAyuda, {{"358", "", "358.00"}});
    Juega(f.txtOutThetaModos, f.cmdAyuda,
          {{"0", "FUERA DE RANGO  (SIN DECIMALES) | El rango válido de Nº de MODOS en THETA es:" + kCrLf + "1 <= N <= 36", "36"}});
    Juega(f.txtOutPhiModos, f.cmdAyuda,
          {{"36", "FUERA DE RANGO  (SIN DECIMALES) | El rango válido de Nº de MODOS en PHI es:" + kCrLf + "1 <= N <= 35", "35"}});
    // OK asks for the output probe; a "Simple" probe then needs its file.
    host.ExpectBox("WARNING MOLTEP", "Selected output probe" + kCrLf + "is not available." + kCrLf + "Please select one of the list.");
    Operator::Click(f.cmdAceptar);
    Operator::Select(f.cboOutSonda, "Simple");
    EXPECT_TRUE(f.cmdOutFichCoef.Enabled());
    host.ExpectBox("WARNING MOLTEP", "Please enter an output coefficient file." + kCrLf);
    Operator::Click(f.cmdAceptar);
    Operator::Select(f.cboOutSonda, "Dipolo de Hertz según X");
    Operator::Click(f.cmdAceptar);
  });
  EXPECT_EQ(corvane::test::registro::Textos(DatosTramulMoltep)[9], "250.00");
  EXPECT_EQ(corvane::test::registro::Textos(DatosTramulMoltep)[10], "0");
  EXPECT_EQ(corvane::test::registro::Textos(DatosTramulMoltep)[11], "0");
  EXPECT_EQ(corvane::test::registro::Textos(DatosTramulMoltep)[12], "36");
  EXPECT_EQ(corvane::test::registro::Textos(DatosTramulMoltep)[13], "358.00");
  EXPECT_EQ(corvane::test::registro::Textos(DatosTramulMoltep)[15], "Dipolo de Hertz según X");
  EXPECT_EQ(corvane::test::registro::Textos(DatosTramulMoltep)[16], "");
}

}  // namespace
