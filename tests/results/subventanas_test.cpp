// The representation's sub-windows as the operator uses them: the field checks of the
// interpolation, graph settings, cut list, plot options and phase-centre windows, each as a table
// of what is typed and what the window answers.
#include <gtest/gtest.h>

#include "platform/forms/operator.h"
#include "platform/text/vbtext.h"
#include "results/ProcResultados.h"
#include "results/frmCentroFase.h"
#include "results/frmCortes.h"
#include "results/frmGraficos.h"
#include "results/frmInterp.h"
#include "results/frmOpciones.h"
#include "results/frmResultados.h"
#include "tests/results/resultados_comun.h"
#include "tests/support/hostiles.h"
#include "tests/support/registro_representacion.h"

namespace corvane::test {
namespace {

// Fixture for one sub-window at a time: a scripted operator drives the window while it is modal,
// and the interpolation record and geometry are set beforehand so that its Load finds them.
class Subventanas : public Representacion {
 protected:
  // The script is registered before Show because Show(vbModal) only returns once the window is
  // closed, and the script is what runs while it is up; the check after Show fails any script that
  // returns without closing its window.
  template <class T>
  void Abre(std::function<void(T&)> guion) {
    host.OnModal<T>(std::move(guion));
    forms::The<T>().Show(forms::vbModal);
    EXPECT_FALSE(forms::IsLoaded<T>()) << "the window was left open";
  }
  // The input ranges of a measurement as the header analysis leaves them, and the interpolation
  // as its defaults give it.
  void Interpolacion(const std::string& tipo, std::array<std::string, 15> datos) {
    // The geometry is set before the record because the window's captions and ranges are taken
    // from TipoActual when it loads, as the label test shows per type.
    results::TipoActual = tipo;
    // The 15 texts are copied into a vector, in record order; among them index 2 is the Arg3 input
    // step, 5 the Arg4 input step, 9 and 13 the output steps, 10 the Arg4 factor and 14 the
    // method.
    corvane::test::rep::PonInterpolacion(std::vector<std::string>(datos.begin(), datos.end()));
  }
};

// A spherical record: theta -90..90 in steps of 1, phi 0..90 in one step of 90, output theta
// -90..90 at 0.20 and phi 0..90 at 18, with splines.
const std::array<std::string, 15> kEsferica = {"-90.00", "90.00", "1.00", "0.00",  "90.00", "90.00", "5", "-90.00",
                                               "90.00",  "0.20",  "5",    "0.00",  "90.00", "18.00", "SPLINES"};

// ---------------------------------------------------------------------------------------------
// Interpolation

TEST_F(Subventanas, InterpolationLabelsFollowTheGeometry) {
  // The captions the window shows for one geometry: the titles of the two arguments, the Arg3
  // input and output step labels and the Arg4 start label.
  struct Caso {
    const char* tipo;
    const char* titulo3;
    const char* pasoEntrada3;
    const char* pasoSalida3;
    const char* titulo4;
    const char* inicio4;
  };
  const Caso casos[] = {
      {"ESFERICO", "-- THETA :", "Incrto. (°)", "Incrto. (°)", "-- PHI :", "PH. I. (°)"},
      {"PLANO", "-- X :", "Incrto. X (cm)", "Incrto. (cm)", "-- Y :", "Y Ini. (cm)"},
      {"CILINDRICO", "-- PHI :", "Incrto. (°)", "Incrto. (°)", "-- Z :", "Z Ini. (cm)"},
      {"UV", "-- U :", "Incrto. ", "Incrto. ", "-- V :", "V Ini."},
      {"ITU-R 580-3", "-- ARG3 :", "Step", "Step", "-- ARG4 :", "I. ARG4"},
  };
  // Each case starts from the spherical record with only the type and the method changed, so a
  // difference in captions comes from the type alone.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    auto datos = kEsferica;
    // FFT in the method slot makes the window open with the second option set; the record keeps
    // FFT after Cancel, as checked after the loop.
    datos[14] = "FFT";
    Interpolacion(c.tipo, datos);
    Abre<results::frmInterp>([&](results::frmInterp& f) {
      EXPECT_EQ(f.lblOutArg3.Caption(), c.titulo3);
      EXPECT_EQ(f.lblInArg3Incrto.Caption(), c.pasoEntrada3);
      EXPECT_EQ(f.lblOutArg3Incrto.Caption(), c.pasoSalida3);
      EXPECT_EQ(f.lblOutArg4.Caption(), c.titulo4);
      EXPECT_EQ(f.lblOutArg4I.Caption(), c.inicio4);
      // The Arg4 input step is the record's "90.00" whatever the type: only labels change with the
      // geometry, not the values shown.
      EXPECT_EQ(f.txtInArg4Incrto.Text(), "90.00");
      // The Arg3 input start is shown but cannot be edited, for every type tried here.
      EXPECT_FALSE(f.txtInArg3I.Enabled());
      EXPECT_TRUE(f.optTipoInterp[1].Value());
      forms::Operator::Click(f.cmdCancelar);
    });
  }
  EXPECT_EQ(corvane::test::rep::TextoInterpolacion(14), "FFT");
}

// What leaving the Arg3 expansion factor or step does: the step is always the input step divided
// by a whole factor, and a refused value is replaced by one that the check accepts.
TEST_F(Subventanas, InterpolationFactorAndStepFollowEachOther) {
  using corvane::text::kCrLf;
  using forms::Operator;
  // One exit from the factor or the step box: the input step given, the box typed into, what it
  // was given, the factor and step both boxes show afterwards, and the box that must come, if any.
  struct Caso {
    const char* tipo;
    const char* pasoEntrada;
    const char* caja;  // "factor" or "paso"
    const char* tecleado;
    const char* factor;
    const char* paso;
    std::string titulo, texto;  // the box, when one comes
  };
  // The factor's range names the Arg3 title of the geometry (THETA for spherical, U for UV below),
  // with the same bounds 1..720000 for both.
  const std::string factorTheta = "El rango válido de FACTOR de EXPANSIÓN en -- THETA : es:" + kCrLf + "1 <= Fe <= 720000";
  // Worked values: input 1.00 over factor 4 gives 0.25; 2.00 over 3 gives 0.67; a typed step 0.3
  // gives factor 3 (1/0.3 = 3.33, whole part) and step 1/3 shown as 0.33.
  const Caso casos[] = {
      {"ESFERICO", "1.00", "factor", "4", "4", "0.25", "", ""},
      {"PLANO", "2.00", "factor", "3", "3", "0.67", "", ""},
      // A refused factor becomes the input step over 0.001; the step it gives is shown with the
      // decimals it needs, so that it passes its own check.
      {"ESFERICO", "1.00", "factor", "0", "1000", "0.001", "FUERA DE RANGO  (SIN DECIMALES)", factorTheta},
      {"ESFERICO", "1.00", "factor", "720001", "1000", "0.001", "FUERA DE RANGO  (SIN DECIMALES)", factorTheta},
      {"UV", "0.0001000000", "factor", "0", "1", "0.0001000000", "FUERA DE RANGO  (SIN DECIMALES)",
       "El rango válido de FACTOR de EXPANSIÓN en -- U : es:" + kCrLf + "1 <= Fe <= 720000"},
      {"ESFERICO", "1.00", "paso", "0.3", "3", "0.33", "", ""},
      {"ESFERICO", "1.00", "paso", "0.0004", "1000", "0.001", "FUERA DE RANGO ",
       "El rango válido de INCRTO. THETA es:" + kCrLf + "0.001 <= Incrto. Theta <= 180 (°)"},
      {"ESFERICO", "1.00", "paso", "200", "1000", "0.001", "FUERA DE RANGO ",
       "El rango válido de INCRTO. THETA es:" + kCrLf + "0.001 <= Incrto. Theta <= 180 (°)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.caja + " " + c.tecleado);
    auto datos = kEsferica;
    datos[2] = c.pasoEntrada;
    // UV values are kept with ten decimals, so the whole record is replaced rather than just the
    // input step.
    if (std::string(c.tipo) == "UV")
      datos = {"-1.0000000000", "1.0000000000", c.pasoEntrada, "-1.0000000000", "1.0000000000", "0.0100000000", "5",
               "-1.0000000000", "1.0000000000", "0.0000200000", "5", "-1.0000000000", "1.0000000000", "0.0020000000",
               "SPLINES"};
    Interpolacion(c.tipo, datos);
    Abre<results::frmInterp>([&](results::frmInterp& f) {
      // The factor box and the step box are checked by the same case table; the case's text picks
      // which one gets typed into.
      forms::TextBox& caja = std::string(c.caja) == "factor" ? f.txtOutArg3FactExp : f.txtOutArg3Incrto;
      // A box expected must be registered before the typing that raises it, so that the scripted
      // host answers it instead of failing on an unexpected box.
      if (!c.titulo.empty()) host.ExpectBox(c.titulo, c.texto);
      Operator::SetText(caja, c.tecleado);
      // The check runs when the box loses focus; moving focus to the Arg4 start is what triggers
      // it.
      Operator::Focus(f.txtOutArg4I);
      EXPECT_EQ(f.txtOutArg3FactExp.Text(), c.factor);
      EXPECT_EQ(f.txtOutArg3Incrto.Text(), c.paso);
      // Confirms that the expected box came; a case with no box fails here if any box came.
      host.VerifyAllUsed();
      // What a check put back is accepted: OK closes at once.
      Operator::Click(f.cmdAceptar);
    });
    // OK writes the output Arg3 step into record slot 9 as the step box showed it.
    EXPECT_EQ(corvane::test::rep::TextoInterpolacion(9), c.paso);
  }
}

TEST_F(Subventanas, InterpolationOutputRangesAndTheirOrder) {
  using corvane::text::kCrLf;
  using forms::Operator;
  // One exit from a range box: which end of which argument, the value typed, what the box and the
  // other end of the same argument hold afterwards, and the box, if any.
  struct Caso {
    bool simetrico;
    const char* caja;  // I3, F3, I4, F4
    const char* tecleado;
    const char* queda;        // the box's text afterwards
    const char* otraCaja;     // the other end of the same argument afterwards
    std::string titulo, texto;
  };
  const std::string ordenIngles = "Initial value must be lower than final value." + kCrLf + "I. Coord. < F. Coord.";
  // A start below the input range is put back to the range's bottom (-100 becomes -90.00); a start
  // that passes the finish, or a finish below the start, is answered with the order box and put
  // back to its old value.
  const Caso casos[] = {
      {false, "I3", "-45", "-45.00", "90.00", "", ""},
      {false, "I3", "-100", "-90.00", "90.00", "FUERA DE RANGO ",
       "El rango válido de THETA I. es:" + kCrLf + "-90.00 <= Theta I. <= 90.00 (°)"},
      {true, "I3", "-180", "-180.00", "180.00", "", ""},
      {false, "F3", "-90", "90.00", "-90.00", "OUT OF RANGE: -- THETA :", ordenIngles},
      {false, "F4", "0", "90.00", "0.00", "OUT OF RANGE: -- PHI :", ordenIngles},
      {false, "I4", "90", "0.00", "90.00", "FUERA DE RANGO: -- PHI :",
       "El COORD. I. debe ser menor del COORD. F." + kCrLf + "Coord. I. < Coord. F."},
      // The symmetric range takes phi only up to the value just below 180.
      {true, "F4", "180", "175.00", "0.00", "FUERA DE RANGO ",
       "El rango válido de PHI F. es:" + kCrLf + "0.00 <= Phi F. <= 175.00 (°)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.caja) + " " + c.tecleado);
    auto datos = kEsferica;
    // The symmetric record has output theta -180..180 and phi 0..175, so a start of -180 is
    // accepted here though it is outside the plain spherical range.
    if (c.simetrico) {
      datos = {"0.00", "180.00", "1.00", "0.00", "355.00", "5.00", "5", "-180", "180", "0.20", "5", "0", "175", "1.00",
               "SPLINES"};
    }
    Interpolacion("ESFERICO", datos);
    // The flag is set on the instance that Abre then shows; it selects the symmetric theta range
    // for this opening.
    forms::The<results::frmInterp>().RangoThetaSimetrico = c.simetrico;
    Abre<results::frmInterp>([&](results::frmInterp& f) {
      const std::string cual = c.caja;
      // The box typed into and the other end of the same argument are looked up from the same case
      // text, so each case checks that the other end is left as it was.
      forms::TextBox& caja = cual == "I3" ? f.txtOutArg3I : cual == "F3" ? f.txtOutArg3F : cual == "I4" ? f.txtOutArg4I : f.txtOutArg4F;
      forms::TextBox& otra = cual == "I3" ? f.txtOutArg3F : cual == "F3" ? f.txtOutArg3I : cual == "I4" ? f.txtOutArg4F : f.txtOutArg4I;
      if (!c.titulo.empty()) host.ExpectBox(c.titulo, c.texto);
      Operator::SetText(caja, c.tecleado);
      // Leaving for the factor box runs the check of the range box.
      Operator::Focus(f.txtOutArg3FactExp);
      EXPECT_EQ(caja.Text(), c.queda);
      // After a refusal the box keeps the focus so the operator corrects it there.
      if (!c.titulo.empty()) {
        EXPECT_TRUE(caja.HasFocus());
      }
      // Compared as numbers because the symmetric record holds ends such as "180" without
      // decimals, while the window may show them formatted.
      EXPECT_EQ(corvane::text::Val(otra.Text()), corvane::text::Val(c.otraCaja));
      host.VerifyAllUsed();
      Operator::Click(f.cmdCancelar);
    });
  }
}

TEST_F(Subventanas, InterpolationOkStopsAtTheFirstFailingCheckAndThenWritesTheRecord) {
  using forms::Operator;
  // The spherical record: phi output 0..90 with an input step of 90.
  Interpolacion("ESFERICO", kEsferica);
  Abre<results::frmInterp>([&](results::frmInterp& f) {
    // A factor of 3 over the Arg4 input step of 90 gives the output step 30.00 checked below.
    Operator::SetText(f.txtOutArg4FactExp, "3");
    // A finish of 0 equals the start 0.00, so the phi range is empty.
    Operator::SetText(f.txtOutArg4F, "0");
    // Enter presses OK without leaving the box: OK runs the checks in their order, and the first
    // that finds the phi range empty (the start's) stops it.
    host.ExpectBox("FUERA DE RANGO: -- PHI :", "El COORD. I. debe ser menor del COORD. F." + corvane::text::kCrLf + "Coord. I. < Coord. F.");
    Operator::Type(f, "\r");
    EXPECT_TRUE(f.IsLoaded());
    // ErrorEnCampo is back to 0 after the box, so the next OK runs the checks again from the
    // start.
    EXPECT_EQ(f.ErrorEnCampo, 0);
    EXPECT_EQ(f.txtOutArg4Incrto.Text(), "30.00");
    // The refused finish is put back to 90.00, and the start stays 0.00, so the second OK passes.
    EXPECT_EQ(f.txtOutArg4I.Text(), "0.00");
    EXPECT_EQ(f.txtOutArg4F.Text(), "90.00");
    // The second method option is what OK writes as "FFT" in slot 14.
    Operator::Click(f.optTipoInterp[1]);
    Operator::Click(f.cmdAceptar);
  });
  // The record after OK: factor "3" in slot 10, step "30.00" in slot 13, method "FFT" in slot 14;
  // every other slot stays as loaded.
  EXPECT_EQ(corvane::test::rep::TextosInterpolacion(),
            (std::vector<std::string>{"-90.00", "90.00", "1.00", "0.00", "90.00", "90.00", "5", "-90.00", "90.00", "0.20",
                                      "3", "0.00", "90.00", "30.00", "FFT"}));
  // The order box was the only box; the second OK raised none.
  host.VerifyAllUsed();
}

// Each box filters its keys by what it holds: the factor box takes digits only, a start takes one
// leading "-" and one ".", and a step takes one "." and no "-".
TEST_F(Subventanas, InterpolationKeysAreFiltered) {
  using forms::Operator;
  Interpolacion("ESFERICO", kEsferica);
  Abre<results::frmInterp>([&](results::frmInterp& f) {
    // The box is emptied first so the typed keys are the whole text and the filter's result can be
    // compared whole.
    Operator::SetText(f.txtOutArg3FactExp, "");
    Operator::Type(f.txtOutArg3FactExp, "1.5-x");
    EXPECT_EQ(f.txtOutArg3FactExp.Text(), "15");
    Operator::SetText(f.txtOutArg3I, "");
    Operator::Type(f.txtOutArg3I, "-1-2.3.4");
    EXPECT_EQ(f.txtOutArg3I.Text(), "-12.34");
    Operator::SetText(f.txtOutArg3Incrto, "");
    Operator::Type(f.txtOutArg3Incrto, "-0.5.1");
    EXPECT_EQ(f.txtOutArg3Incrto.Text(), "0.51");
    Operator::CloseBox(f);
  });
}

// ---------------------------------------------------------------------------------------------
// Graph settings

class Graficos : public Subventanas {
 protected:
  // Sixteen valid graph settings for a spherical measurement: theta cuts off, phi cuts on with all
  // of them, module and both components on, phase, XPD, axial ratio and automatic save off.
  Graficos() {
    results::TipoActual = "ESFERICO";
    const std::array<std::string, 16> validos = {"0", "1", "0", "0", "0", "0", "1", "1",
                                                 "0", "1", "0", "1", "1", "0", "0", "0"};
    corvane::test::rep::PonGraficos(std::vector<std::string>(validos.begin(), validos.end()));
  }
};

TEST_F(Graficos, EachOkCheckKeepsTheWindowOpenWithItsMessage) {
  using corvane::text::kCrLf;
  struct Caso {
    // The graph settings to change, by index, over the valid ones, and the box OK must give for
    // them.
    std::vector<std::pair<std::size_t, const char*>> elementos;
    std::string texto;
    const char* titulo;
  };
  // A "2" is no state of a check box; "at least one" means a cut option is set with no all-cuts
  // and no list of cuts.
  const Caso casos[] = {
      {{{0, "2"}}, "3D radiation pattern is not properly indicated.", "OUT OF RANGE"},
      {{{1, "2"}}, "Level zone option is not properly indicated.", "OUT OF RANGE"},
      {{{2, "2"}}, "Contour option is not properly indicated.", "OUT OF RANGE"},
      {{{3, "2"}}, "La opción CORTES EN THETA no está correctamente indicada", "FUERA DE RANGO"},
      {{{3, "1"}, {4, "2"}}, "All CORTES EN THETA option is not properly indicated.", "OUT OF RANGE"},
      {{{3, "1"}}, "If you select CORTES EN THETA option, you must select" + kCrLf + "at least one.", "OUT OF RANGE"},
      {{{6, "2"}}, "CORTES EN PHI option is not properly indicated.", "OUT OF RANGE"},
      {{{7, "2"}}, "All CORTES EN PHI option is not properly indicated.", "OUT OF RANGE"},
      {{{7, "0"}}, "If you select CORTES EN PHI option, you must select" + kCrLf + "at least one.", "OUT OF RANGE"},
      {{{9, "0"}}, "You must select one of these" + kCrLf + "four options: Module, Phase, XPD and/or Axial Re.",
       "WARNING RESULTS"},
      {{{9, "2"}}, "Module option is not properly indicated.", "OUT OF RANGE"},
      {{{10, "2"}}, "Phase option is not properly indicated.", "OUT OF RANGE"},
      {{{11, "0"}, {12, "0"}},
       "You must select at least one of these" + kCrLf + "two options: 1st Component 1 and/or 2nd Component.",
       "WARNING RESULTS"},
      {{{11, "2"}}, "1st component is not properly indicated.", "OUT OF RANGE"},
      {{{12, "2"}}, "2nd component is not properly indicated.", "OUT OF RANGE"},
      {{{13, "2"}}, "XPD option is not properly indicated.", "OUT OF RANGE"},
      {{{14, "2"}}, "Axial re. option is not properly indicated.", "OUT OF RANGE"},
      {{{15, "2"}}, "Automatic save optin is not properly indicated.", "OUT OF RANGE"},
  };
  // The valid settings are restored before every case so that only the case's own elements are
  // wrong.
  const auto validos = results::DatosGraficos;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    results::DatosGraficos = validos;
    for (const auto& [e, v] : c.elementos) corvane::test::rep::PonGraficos(e, v);
    Abre<results::frmGraficos>([&](results::frmGraficos& f) {
      host.ExpectBox(c.titulo, c.texto);
      // OK with a failing check keeps the window open; the close box is what closes it.
      forms::Operator::Click(f.cmdAceptar);
      EXPECT_TRUE(f.IsLoaded());
      host.VerifyAllUsed();
      forms::Operator::CloseBox(f);
    });
    // What OK wrote stays, whatever the checks found.
    for (const auto& [e, v] : c.elementos) EXPECT_EQ(corvane::test::rep::TextoGraficos(e), v);
  }
}

TEST_F(Graficos, CaptionsFollowTheGeometryAndAnUnknownOneLeavesTheNamesEmpty) {
  using forms::Operator;
  // On a plane measurement the Arg3 cuts are X cuts, and a stored "2" shows the box greyed and
  // gets the CORTES EN X box on OK.
  results::TipoActual = "PLANO";
  corvane::test::rep::PonGraficos(3, "2");
  Abre<results::frmGraficos>([&](results::frmGraficos& f) {
    EXPECT_EQ(f.chkArg3Cte.Caption(), "Cor&tes X");
    EXPECT_EQ(f.cmdArg4Cortes.Caption(), "&Y Cte");
    EXPECT_EQ(f.chkArg3Cte.Value(), forms::vbGrayed);
    host.ExpectBox("FUERA DE RANGO", "La opción CORTES EN X no está correctamente indicada");
    Operator::Click(f.cmdAceptar);
    Operator::CloseBox(f);
  });
  // An unknown geometry gives generic captions and an empty cut name, so the message has two
  // spaces where the name goes.
  results::TipoActual = "CTETH-213";
  Abre<results::frmGraficos>([&](results::frmGraficos& f) {
    EXPECT_EQ(f.chkArg3Cte.Caption(), "Cuts Arg3");
    host.ExpectBox("FUERA DE RANGO", "La opción  no está correctamente indicada");
    Operator::Click(f.cmdAceptar);
    Operator::CloseBox(f);
  });
  // A stored value that is no state at all shows the box not set.
  results::TipoActual = "ESFERICO";
  corvane::test::rep::PonGraficos(3, "0");
  // A stored 7 for the 3D option is shown greyed, like the 2 of the plane case.
  corvane::test::rep::PonGraficos(0, "7");
  Abre<results::frmGraficos>([&](results::frmGraficos& f) {
    EXPECT_EQ(f.chk3D.Value(), forms::vbGrayed);
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
}

TEST_F(Graficos, CutBoxesEnableTheirListsAndAllOrNoCutsPutAListOutOfForce) {
  using forms::Operator;
  // Theta cuts with a list and phi cuts with a list are both in force before the window opens.
  results::DatosRepresentacion.secciones.cortesArg3 = true;
  results::CortesArg3 = corvane::test::rep::NumerosDe({"10.00"});
  // Theta cuts ticked with all-cuts off (element 4 of the valid set) enable the list button.
  corvane::test::rep::PonGraficos(3, "1");
  results::DatosRepresentacion.secciones.cortesArg4 = true;
  results::CortesArg4 = corvane::test::rep::NumerosDe({"0.00"});
  Abre<results::frmGraficos>([&](results::frmGraficos& f) {
    EXPECT_TRUE(f.chkTodos3.Enabled());
    EXPECT_TRUE(f.cmdArg3Cortes.Enabled());
    // Phi cuts: all of them, so no list.
    EXPECT_FALSE(f.cmdArg4Cortes.Enabled());
    // Ticking all theta cuts disables their list button; ticking again gives it back.
    Operator::Click(f.chkTodos3);
    EXPECT_FALSE(f.cmdArg3Cortes.Enabled());
    Operator::Click(f.chkTodos3);
    // Unticking theta cuts disables both their all-cuts box and their list.
    Operator::Click(f.chkArg3Cte);
    EXPECT_FALSE(f.chkTodos3.Enabled());
    EXPECT_FALSE(f.cmdArg3Cortes.Enabled());
    // Module and phase off: the components go quiet but keep their states.
    Operator::Click(f.chkModulo);
    EXPECT_FALSE(f.chkCmptes[0].Enabled());
    EXPECT_EQ(f.chkCmptes[0].Value(), forms::vbChecked);
    // Phase was off (element 10 "0"), so this click turns it on, and with phase on the components'
    // frame is enabled again.
    Operator::Click(f.chkFase);
    EXPECT_TRUE(f.fraCmptes.Enabled());
    Operator::Click(f.cmdAceptar);
  });
  // Theta cuts were unticked, and phi cuts are all of them, so neither list is in force after OK.
  EXPECT_FALSE(results::DatosRepresentacion.secciones.cortesArg3);
  EXPECT_FALSE(results::DatosRepresentacion.secciones.cortesArg4);
  // Module written off and phase on, after the two clicks above.
  EXPECT_EQ(corvane::test::rep::TextoGraficos(9), "0");
  EXPECT_EQ(corvane::test::rep::TextoGraficos(10), "1");
}

TEST_F(Graficos, CancelOfANewDefinitionUnticksDraw) {
  using forms::Operator;
  // 0 stands for a new definition, -1 for one being loaded; only the new one has Draw unticked by
  // Cancel.
  for (int cargando : {0, -1}) {
    SCOPED_TRACE(cargando);
    const std::string cabecera = "C:\\CLIENTES\\A\\B\\C\\AB_12000.RNF";
    Esferica(cabecera);
    FicheroDatosActual = cabecera;
    results::AnalizaCabeceraMedida(cabecera);
    CargandoDefinicion = 0;
    host.OnModal<results::frmResultados>([&](results::frmResultados& r) {
      // Set inside the results window's script, after its Load, since it is the state at the time
      // of the click that the Cancel follows.
      CargandoDefinicion = static_cast<std::int16_t>(cargando);
      // Esc cancels the graph window.
      host.OnModal<results::frmGraficos>([](results::frmGraficos& g) { Operator::Type(g, "\x1b"); });
      Operator::Click(r.cmdConfigGraficos);
      EXPECT_EQ(r.chkGraficos.Value(), cargando == 0 ? forms::vbUnchecked : forms::vbChecked);
      EXPECT_EQ(r.cmdConfigGraficos.Enabled(), cargando != 0);
      Operator::CloseBox(r);
    });
    forms::The<results::frmResultados>().Show(forms::vbModal);
  }
}

// ---------------------------------------------------------------------------------------------
// Cut list

class Cortes : public Subventanas {
 protected:
  // Output Arg3 range -90..90 (slots 7 and 8) and Arg4 range -1..1 (slots 11 and 12): the bounds
  // the cut list checks against.
  Cortes() {
    corvane::test::rep::PonInterpolacion(7, "-90.00");
    corvane::test::rep::PonInterpolacion(8, "90.00");
    corvane::test::rep::PonInterpolacion(11, "-1.0000000000");
    corvane::test::rep::PonInterpolacion(12, "1.0000000000");
    results::ArgumentoCortes = "ARG3";
  }
  // The cut list as the graph window opens it: frame and axis captions set after its Load.
  void AbreCortes(const std::string& eje, std::function<void(results::frmCortes&)> guion) {
    host.OnModal<results::frmCortes>(std::move(guion));
    results::frmCortes& f = forms::The<results::frmCortes>();
    // The frame caption is set too, so that the window later opened from the graph window can be
    // checked for the same captions.
    f.fraCortes.SetCaption("Cor&tes Theta");
    // The axis caption decides the format of the listed cuts, as the axis test shows.
    f.lblEje.SetCaption(eje);
    f.Show(forms::vbModal);
  }
};

TEST_F(Cortes, AddRefusesRepeatedAndOutOfRangeValues) {
  using forms::Operator;
  // One Enter in the entry box, with "10.00" already listed: the list and the entry box
  // afterwards, and the box, if any.
  struct Caso {
    const char* tecleado;
    const char* lista;  // afterwards
    const char* caja;   // the entry box afterwards
    std::string titulo, texto;
  };
  // An added cut clears the entry box; a refused one leaves the repeated text there; 90 is the
  // range's end and is accepted; an empty entry is refused as out of range.
  const Caso casos[] = {
      {"45", "10.00|45.00", "", "", ""},
      {"10", "10.00", "10", "ERROR CORTES", "El corte indicado ya existe"},
      // Only equal numbers repeat: one that merely rounds to a listed one is added.
      {"10.001", "10.00|10.00", "", "", ""},
      {"90", "10.00|90.00", "", "", ""},
      {"90.5", "10.00", "", "FUERA DE RANGO ", "El rango válido de CORTES es:" + corvane::text::kCrLf + "-90.00 <= Corte i <= 90.00 (°)"},
      {"", "10.00", "", "FUERA DE RANGO ", "El rango válido de CORTES es:" + corvane::text::kCrLf + "-90.00 <= Corte i <= 90.00 (°)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tecleado);
    AbreCortes("Theta (°)", [&](results::frmCortes& f) {
      // Put in the list directly, not through Add, so it is the list as the window holds it.
      f.lstCortes.AddItem("10.00");
      if (!c.titulo.empty()) host.ExpectBox(c.titulo, c.texto);
      Operator::SetText(f.txtCorte, c.tecleado);
      // Enter with focus in the entry box reaches the default Add button.
      Operator::Type(f, "\r");
      std::string lista;
      for (const std::string& e : f.lstCortes.Items()) lista += (lista.empty() ? "" : "|") + e;
      EXPECT_EQ(lista, c.lista);
      EXPECT_EQ(f.txtCorte.Text(), c.caja);
      // The entry box keeps the focus whether the cut was added or refused.
      EXPECT_TRUE(f.txtCorte.HasFocus());
      host.VerifyAllUsed();
      Operator::CloseBox(f);
    });
  }
}

// "Add -->" is the window's default button, so every Enter reaches it. Enter adds the entry only
// in the entry box; in the list it removes the selected cut; in any other field of the window it
// does nothing. Each field of the window is tried in turn, as the form lists them, so that a field
// added later is tried too; a button pressed by Enter is its own click, tried elsewhere.
TEST_F(Cortes, EnterAddsACutOnlyFromTheEntryBox) {
  using forms::Operator;
  // The names are taken in a first opening; each field is then tried in a fresh opening so one
  // Enter cannot change what the next field finds.
  std::vector<std::string> nombres;
  AbreCortes("Theta (°)", [&](results::frmCortes& f) {
    for (const forms::Control* c : f.Controls())
      if (c->kind() != forms::Kind::CommandButton && c->Focusable()) nombres.push_back(c->Name());
    Operator::CloseBox(f);
  });
  int probados = 0;
  for (const std::string& nombre : nombres) {
    SCOPED_TRACE(nombre);
    AbreCortes("Theta (°)", [&](results::frmCortes& f) {
      f.lstCortes.AddItem("10.00");
      f.lstCortes.AddItem("20.00");
      Operator::SetText(f.txtCorte, "45");
      // The first cut is selected so that an Enter in the list has something to remove: "10.00"
      // goes and "20.00" stays.
      Operator::Select(f.lstCortes, 0);
      forms::Control* campo = nullptr;
      // The control is found by name in this opening, since the controls collected earlier
      // belonged to the first one.
      for (forms::Control* c : f.Controls())
        if (c->Name() == nombre) campo = c;
      ASSERT_NE(campo, nullptr);
      Operator::Focus(*campo);
      // A field that cannot take the focus would make the Enter test nothing, so it stops the
      // case.
      ASSERT_TRUE(campo->HasFocus());
      {
        ++probados;
        Operator::Type(f, "\r");
        std::string lista;
        for (const std::string& e : f.lstCortes.Items()) lista += (lista.empty() ? "" : "|") + e;
        // Only the entry box adds; in the list Enter removes the selection and leaves the entry;
        // any other field leaves both.
        if (campo == &f.txtCorte) {
          EXPECT_EQ(lista, "10.00|20.00|45.00");
        } else if (campo == &f.lstCortes) {
          EXPECT_EQ(lista, "20.00");
          EXPECT_EQ(f.txtCorte.Text(), "45");
        } else {
          EXPECT_EQ(lista, "10.00|20.00");
          EXPECT_EQ(f.txtCorte.Text(), "45");
        }
      }
      Operator::CloseBox(f);
    });
  }
  // The entry box and the list at least.
  EXPECT_GE(probados, 2);
}

TEST_F(Cortes, EntriesTakeTheFormatOfTheirAxis) {
  using forms::Operator;
  // Angles and lengths are listed with two decimals; an axis caption the window does not know
  // leaves the cut as typed.
  const std::pair<const char*, const char*> casos[] = {
      {"Theta (°)", "45.00"}, {"Z (cm)", "45.00"}, {"???  (?)", "45"}};
  for (const auto& [eje, listado] : casos) {
    SCOPED_TRACE(eje);
    AbreCortes(eje, [&](results::frmCortes& f) {
      Operator::SetText(f.txtCorte, "45");
      Operator::Click(f.cmdAnadirCorte);
      EXPECT_EQ(f.lstCortes.List(0), listado);
      Operator::CloseBox(f);
    });
  }
  // Arg4 cuts on a UV axis take ten decimals, like the UV values of the interpolation.
  results::ArgumentoCortes = "ARG4";
  AbreCortes("U", [&](results::frmCortes& f) {
    Operator::SetText(f.txtCorte, "0.5");
    Operator::Click(f.cmdAnadirCorte);
    EXPECT_EQ(f.lstCortes.List(0), "0.5000000000");
    Operator::CloseBox(f);
  });
}

TEST_F(Cortes, OkNeedsACutAndDropsValuesOutsideTheRange) {
  using forms::Operator;
  results::DatosRepresentacion.secciones.cortesArg3 = true;
  // Two of the four stored cuts lie outside -90..90, so OK gives one box each and drops them.
  results::CortesArg3 = corvane::test::rep::NumerosDe({"10", "95", "-95", "20"});
  AbreCortes("Theta (°)", [&](results::frmCortes& f) {
    EXPECT_EQ(f.lstCortes.ListCount(), 4);
    const std::string rango = "El rango válido de Cortes es:" + corvane::text::kCrLf + "-90.00 <= Corte i <= 90.00 (°)";
    host.ExpectBox("FUERA DE RANGO ", rango);
    host.ExpectBox("FUERA DE RANGO ", rango);
    Operator::Click(f.cmdAceptar);
    // The kept cuts stay as stored ("10", "20"), not reformatted; the second OK accepts the list.
    EXPECT_EQ(f.lstCortes.Items(), (std::vector<std::string>{"10", "20"}));
    Operator::Click(f.cmdAceptar);
  });
  EXPECT_EQ(corvane::test::rep::Textos(results::CortesArg3), (std::vector<std::string>{"10", "20"}));
  host.VerifyAllUsed();

  // With the theta cuts section off the window opens with an empty list, whatever CortesArg3 still
  // holds.
  results::DatosRepresentacion.secciones.cortesArg3 = false;
  AbreCortes("Theta (°)", [&](results::frmCortes& f) {
    EXPECT_EQ(f.lstCortes.ListCount(), 0);
    host.ExpectBox("OUT OF RANGE: CUTS", "Enter at least one cut");
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.IsLoaded());
    Operator::SetText(f.txtCorte, "30");
    // Enter adds 30; the removals below leave the list empty again, so the next Add is the only
    // cut that reaches the record.
    Operator::Type(f, "\r");
    // Removing with no entry selected changes nothing.
    Operator::Click(f.cmdQuitarCorte);
    Operator::Select(f.lstCortes, 0);
    Operator::DoubleClick(f.lstCortes);
    EXPECT_EQ(f.lstCortes.ListCount(), 0);
    Operator::SetText(f.txtCorte, "30");
    Operator::Click(f.cmdAnadirCorte);
    Operator::Click(f.cmdAceptar);
  });
  // OK with a cut puts the section in force and stores the cut as listed, with two decimals.
  EXPECT_TRUE(results::DatosRepresentacion.secciones.cortesArg3);
  EXPECT_EQ(corvane::test::rep::Textos(results::CortesArg3), std::vector<std::string>{"30.00"});
}

TEST_F(Cortes, CancelWithNoCutUnticksTheCutsInTheGraphWindow) {
  using forms::Operator;
  results::TipoActual = "ESFERICO";
  // Theta cuts ticked with all-cuts off, so the list button is enabled and opens the cut list.
  corvane::test::rep::PonGraficos({"0", "1", "0", "1", "0", "0", "1", "1", "0", "1", "0", "1", "1", "0", "0", "0"});
  Abre<results::frmGraficos>([&](results::frmGraficos& g) {
    host.OnModal<results::frmCortes>([](results::frmCortes& c) {
      EXPECT_EQ(c.fraCortes.Caption(), "Cor&tes Theta");
      EXPECT_EQ(c.lblEje.Caption(), "Theta (°)");
      Operator::Click(c.cmdCancelar);
    });
    // The button opens the cut list for Arg3 with the theta captions, checked inside its script.
    Operator::Click(g.cmdArg3Cortes);
    EXPECT_EQ(results::ArgumentoCortes, "ARG3");
    // Cancelling with no cut unticks theta cuts in the graph window and disables their list
    // button.
    EXPECT_EQ(g.chkArg3Cte.Value(), forms::vbUnchecked);
    EXPECT_FALSE(g.cmdArg3Cortes.Enabled());
    Operator::Click(g.cmdAceptar);
  });
  // The graph window's OK writes the unticked theta cuts.
  EXPECT_EQ(corvane::test::rep::TextoGraficos(3), "0");
}

// ---------------------------------------------------------------------------------------------
// Plot options

class Opciones : public Subventanas {
 protected:
  Opciones() {
    // Fifteen plot options stored from element 16: title, components, units, X automatic off with
    // X 10..90 at step 2, Y automatic on with 0..0 at step 10, coarse grid on, fine grid off.
    const std::array<std::string, 15> opciones = {"TITULO", "C1", "C2", "Gálibo", "dB", "0", "10", "90", "2",
                                                  "1",      "0",  "0",  "10",     "1",  "0"};
    corvane::test::rep::PonGraficos(std::vector<std::string>(opciones.begin(), opciones.end()), 16);
    // The measurement file whose name OK writes as the title when the title box is left empty.
    FicheroDatosActual = "C:\\CLIENTES\\AB_12000.RNF";
  }
};

TEST_F(Opciones, AxisChecksOnLeavingABox) {
  using corvane::text::kCrLf;
  using forms::Operator;
  struct Caso {
    std::vector<std::pair<std::size_t, const char*>> elementos;
    const char* caja;  // XMin XMax XPaso YPaso
    const char* tecleado;
    const char* queda;
    std::string titulo, texto;
  };
  // With both X limits at 10, a refused min becomes max minus the step 2 (8) and a refused max
  // becomes min plus 2 (12); the X step range 0.01..80 is max 90 minus min 10.
  const Caso casos[] = {
      {{{22, "10"}, {23, "10"}}, "XMin", "10", "8", "OUT OF RANGE", "Min. X must be lower than MAX. X" + kCrLf + "Xmin < Xmax"},
      {{{22, "10"}, {23, "10"}}, "XMax", "10", "12", "OUT OF RANGE",
       "MIN. X must be lower than MAX. X." + kCrLf + "Xmin < Xmax"},
      {{}, "XPaso", "100", "5", "FUERA DE RANGO ", "El rango válido de PASO X es:" + kCrLf + "0.01 <= Incrto. X <= 80"},
      {{}, "XPaso", "80", "80", "", ""},
      // A fixed axis from 0 leaves its step unchecked.
      {{{22, "0"}}, "XPaso", "1000", "1000", "", ""},
      {{{21, "1"}}, "XPaso", "0", "0", "OUT OF RANGE: OPTIONS", "X step couldn't be 0"},
      {{}, "YPaso", "0", "0", "OUT OF RANGE: OPTIONS", "Y step couldn't be 0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.caja) + " " + c.tecleado);
    // The options are restored after each case so each starts from the fixture's settings.
    const auto antes = results::DatosGraficos;
    for (const auto& [e, v] : c.elementos) corvane::test::rep::PonGraficos(e, v);
    Abre<results::frmOpciones>([&](results::frmOpciones& f) {
      const std::string cual = c.caja;
      forms::TextBox& caja = cual == "XMin" ? f.txtXMin : cual == "XMax" ? f.txtXMax : cual == "XPaso" ? f.txtXPaso : f.txtYPaso;
      if (!c.titulo.empty()) host.ExpectBox(c.titulo, c.texto);
      Operator::SetText(caja, c.tecleado);
      // Leaving for the title box runs the check of the box typed into.
      Operator::Focus(f.txtTitulo);
      EXPECT_EQ(caja.Text(), c.queda);
      host.VerifyAllUsed();
      Operator::CloseBox(f);
    });
    results::DatosGraficos = antes;
  }
}

TEST_F(Opciones, OkChecksAndWhatItWrites) {
  using corvane::text::kCrLf;
  using forms::Operator;
  struct Caso {
    std::vector<std::pair<std::size_t, const char*>> elementos;
    std::string titulo, texto;
  };
  // Each case breaks one element: a "2" is no option state; Y manual with both limits 0 gives the
  // edge box; Y -40..-10 gives a step range 0.01..30, which a step of 50 fails.
  const Caso casos[] = {
      {{{21, "2"}}, "OUT OF RANGE", "Automatic X axis option is not enter properly"},
      {{{22, "0"}, {23, "0"}}, "Out of range", "X edge couldn't be 0"},
      {{{23, "5"}}, "OUT OF RANGE", "MIN. X must be lower than MAX. X." + kCrLf + "Xmin < Xmax"},
      {{{25, "2"}}, "OUT OF RANGE", "Automatic Y axis option is not enter properly"},
      {{{25, "0"}}, "OUT OF RANGE", "Y edge couldn't be 0"},
      {{{25, "0"}, {26, "-40"}, {27, "-50"}}, "OUT OF RANGE", "MIN Y must be lower than MAX. Y" + kCrLf + "YMin < YMax"},
      {{{25, "0"}, {26, "-40"}, {27, "-10"}, {28, "50"}}, "FUERA DE RANGO ",
       "El rango válido de PASO Y es:" + kCrLf + "0.01 <= Incrto. Y <= 30"},
      {{{29, "2"}}, "OUT OF RANGE", "Coarse grid option is not enter properly"},
      {{{30, "2"}}, "OUT OF RANGE", "Fine grid option is not enter properly"},
  };
  // The valid options are restored before each case and before the final opening that writes.
  const auto validos = results::DatosGraficos;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    results::DatosGraficos = validos;
    for (const auto& [e, v] : c.elementos) corvane::test::rep::PonGraficos(e, v);
    Abre<results::frmOpciones>([&](results::frmOpciones& f) {
      host.ExpectBox(c.titulo, c.texto);
      Operator::Click(f.cmdAceptar);
      EXPECT_TRUE(f.IsLoaded());
      host.VerifyAllUsed();
      Operator::CloseBox(f);
    });
  }
  results::DatosGraficos = validos;
  Abre<results::frmOpciones>([&](results::frmOpciones& f) {
    // An empty title makes OK write the measurement file name instead.
    Operator::SetText(f.txtTitulo, "");
    // An emptied third component is stored as "#".
    Operator::SetText(f.txtCmpte[2], "");
    // A limit made of digits, "-" and "." that is no number (which the key filter lets through)
    // is refused with its box when it is left, and 0 put in its place.
    Operator::SetText(f.txtXMin, "1-2");
    host.ExpectBox("FUERA DE RANGO ", "El valor de MÍN. X no es un número:" + kCrLf +
                                          "\"1-2\" is not a number (digits with at most one \".\" and an optional "
                                          "\"-\", at most 24 characters).");
    Operator::Focus(f.txtXPaso);
    host.VerifyAllUsed();
    EXPECT_EQ(f.txtXMin.Text(), "0");
    // X from 1 to 9 at step 2 passes every check, so OK writes elements 22 to 24 and leaves Y
    // automatic ("1") as it was.
    Operator::SetText(f.txtXMin, "1");
    Operator::SetText(f.txtXMax, "9");
    Operator::SetText(f.txtXPaso, "2");
    Operator::Click(f.cmdAceptar);
  });
  EXPECT_EQ(corvane::test::rep::TextoGraficos(16), "AB_12000.RNF");
  EXPECT_EQ(corvane::test::rep::TextoGraficos(19), "#");
  EXPECT_EQ(corvane::test::rep::TextoGraficos(22), "1");
  EXPECT_EQ(corvane::test::rep::TextoGraficos(23), "9");
  EXPECT_EQ(corvane::test::rep::TextoGraficos(24), "2");
  EXPECT_EQ(corvane::test::rep::TextoGraficos(25), "1");
}

// The limits and steps of the axes are read whole: "1e400" typed or pasted into a limit gets the
// box that names it and 0, never an Overflow, and no value that is no number is stored.
TEST_F(Opciones, HostileLimitsGetTheirBox) {
  using forms::Operator;
  // The tail of the not-a-number message, shared by every limit and step; the head names the box.
  const std::string regla =
      "\" is not a number (digits with at most one \".\" and an optional \"-\", at most 24 characters).";
  Abre<results::frmOpciones>([&](results::frmOpciones& f) {
    // Y automatic was on ("1"), so this click makes the Y limits editable.
    Operator::Click(f.chkYAutom);  // the Y limits are the operator's
    ASSERT_TRUE(f.txtYMax.Enabled());
    // Each apparent number is tried in turn in the same opening; each gets its box and leaves 0 in
    // the box.
    for (const corvane::test::ValorHostil& hostil : corvane::test::NumerosAparentes()) {
      SCOPED_TRACE(hostil.nombre);
      Operator::SetText(f.txtYMax, hostil.texto);
      host.ExpectBox("FUERA DE RANGO ", "El valor de MÁX. Y no es un número:" + corvane::text::kCrLf + "\"" + hostil.texto + regla);
      Operator::Focus(f.txtTitulo);
      EXPECT_EQ(f.txtYMax.Text(), "0");
    }
    Operator::SetText(f.txtYMax, "50");
    // A step is read whole like a limit: the exponent form gets the same box and 0.
    Operator::SetText(f.txtXPaso, "1e400");
    host.ExpectBox("FUERA DE RANGO ", "El valor de PASO X no es un número:" + corvane::text::kCrLf + "\"1e400" + regla);
    Operator::Focus(f.txtTitulo);
    EXPECT_EQ(f.txtXPaso.Text(), "0");
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
}

TEST_F(Opciones, AutomaticAxesLeaveTheirLimitsToTheData) {
  using forms::Operator;
  Abre<results::frmOpciones>([&](results::frmOpciones& f) {
    // X is manual (element 21 "0") and Y automatic (element 25 "1"): the Y limits and their labels
    // are disabled, but the Y step stays editable.
    EXPECT_TRUE(f.txtXMin.Enabled());
    EXPECT_FALSE(f.txtYMin.Enabled());
    EXPECT_FALSE(f.lblYMax.Enabled());
    EXPECT_TRUE(f.txtYPaso.Enabled());
    Operator::Click(f.chkYAutom);
    EXPECT_TRUE(f.txtYMax.Enabled());
    Operator::SetText(f.txtYMin, "");
    // A limit keeps one leading "-" and one "."; the step box below drops the "-".
    Operator::Type(f.txtYMin, "-1-0.5.");
    EXPECT_EQ(f.txtYMin.Text(), "-10.5");
    Operator::SetText(f.txtYPaso, "");
    Operator::Type(f.txtYPaso, "-2.5");
    EXPECT_EQ(f.txtYPaso.Text(), "2.5");
    // Cancel writes nothing, so Y stays automatic though it was unticked.
    Operator::Click(f.cmdCancelar);
  });
  EXPECT_EQ(corvane::test::rep::TextoGraficos(25), "1");
}

// ---------------------------------------------------------------------------------------------
// Phase centre

TEST_F(Subventanas, PhaseCentreMaximumOfTheFirstArgument) {
  using corvane::text::kCrLf;
  using forms::Operator;
  // One exit from the maximum Arg3 box for a geometry: the input range from record slots 0 and 1,
  // the value typed, what the box holds afterwards, the Arg3 label and the range box, if any.
  struct Caso {
    const char* tipo;
    bool simetrico;
    const char* inicio;
    const char* fin;
    const char* tecleado;
    const char* queda;
    const char* etiqueta;
    std::string texto;
  };
  // A value outside the input range is put back to its end (120 and -90 become 90.00) unless the
  // theta range is symmetric; an unknown geometry gives empty names and puts 0 back.
  const Caso casos[] = {
      {"ESFERICO", false, "0.00", "90.00", "45", "45.00", "Theta", ""},
      {"ESFERICO", false, "0.00", "90.00", "120", "90.00", "Theta",
       "El rango válido de THETA F. es:" + kCrLf + "0.00 <= Theta F. <= 90.00 (°)"},
      {"ESFERICO", false, "0.00", "90.00", "-90", "90.00", "Theta",
       "El rango válido de THETA F. es:" + kCrLf + "0.00 <= Theta F. <= 90.00 (°)"},
      {"ESFERICO", true, "0.00", "90.00", "-90", "-90.00", "Theta", ""},
      {"PLANO", false, "-50.00", "50.00", "60", "50.00", "X",
       "El rango válido de X FIN. es:" + kCrLf + "-50.00 <= X Fin. <= 50.00 (cm)"},
      {"UV", false, "-1.0000000000", "1.0000000000", "0.5", "0.5000000000", "U", ""},
      {"CTETH-213", false, "0.00", "90.00", "5", "0", "Max. Arg3", "El rango válido de  es:" + kCrLf + " <=  <= "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.tecleado);
    results::TipoActual = c.tipo;
    forms::The<results::frmCentroFase>().RangoThetaSimetrico = c.simetrico;
    corvane::test::rep::PonInterpolacion(0, c.inicio);
    corvane::test::rep::PonInterpolacion(1, c.fin);
    // Six empty values leave no component chosen, so the combo opens with no entry.
    results::DatosCentroFase = corvane::test::rep::CentroFaseDe({"", "", "", "", "", ""});
    Abre<results::frmCentroFase>([&](results::frmCentroFase& f) {
      EXPECT_EQ(f.lblArg3.Caption(), c.etiqueta);
      EXPECT_EQ(f.cboComponente.ListIndex(), -1);
      if (!c.texto.empty()) host.ExpectBox("FUERA DE RANGO ", c.texto);
      Operator::SetText(f.txtArg3max, c.tecleado);
      // Leaving for the component combo runs the check of the maximum.
      Operator::Focus(f.cboComponente);
      EXPECT_EQ(f.txtArg3max.Text(), c.queda);
      host.VerifyAllUsed();
      Operator::Click(f.cmdCancelar);
    });
  }
}

TEST_F(Subventanas, PhaseCentreOkNeedsACutAndStoresTheChosenOnes) {
  using forms::Operator;
  results::TipoActual = "ESFERICO";
  corvane::test::rep::PonInterpolacion(0, "0.00");
  corvane::test::rep::PonInterpolacion(1, "90.00");
  // The cut values: a ticked cut holds its angle (0 and 135 here), an unticked one -1, and an
  // empty one shows unticked too.
  results::DatosCentroFase = corvane::test::rep::CentroFaseDe({"1", "0", "-1", "", "135", "30.00"});
  Abre<results::frmCentroFase>([&](results::frmCentroFase& f) {
    EXPECT_EQ(f.cboComponente.Text(), "1");
    EXPECT_EQ(f.chkCortes[0].Value(), forms::vbChecked);
    EXPECT_EQ(f.chkCortes[1].Value(), forms::vbUnchecked);
    EXPECT_EQ(f.chkCortes[2].Value(), forms::vbUnchecked);
    EXPECT_EQ(f.chkCortes[3].Value(), forms::vbChecked);
    EXPECT_EQ(f.txtArg3max.Text(), "30.00");
    // Unticking the two ticked cuts leaves none, so OK gives the CUTS box and stays open.
    Operator::Click(f.chkCortes[0]);
    Operator::Click(f.chkCortes[3]);
    host.ExpectBox("CUTS", "Please select at least one cut");
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.IsLoaded());
    // Cuts 0 and 90 ticked, component 2 chosen: OK stores them and -1 for each unticked cut.
    Operator::Click(f.chkCortes[0]);
    Operator::Click(f.chkCortes[2]);
    Operator::Select(f.cboComponente, "2");
    Operator::Click(f.cmdAceptar);
  });
  // The stored record: component "2", cut angles "0", "-1", "90", "-1", and the maximum "30.00" as
  // it was.
  EXPECT_EQ(corvane::test::rep::Textos(results::DatosCentroFase), (std::vector<std::string>{"2", "0", "-1", "90", "-1", "30.00"}));
  host.VerifyAllUsed();
}

}  // namespace
}  // namespace corvane::test
