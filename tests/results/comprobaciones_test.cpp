// The checks of stored settings when a representation definition is opened: each bad value is
// reported, output steps are corrected to their expansion factors, and the window that edits the
// bad group is reopened with CANCEL disabled; a definition full of nonsense opens without a crash.
#include <gtest/gtest.h>

#include "platform/forms/operator.h"
#include "platform/text/vbtext.h"
#include "results/ProcResultados.h"
#include "results/SubventanasResultados.h"
#include "results/frmCortes.h"
#include "results/frmGraficos.h"
#include "results/frmInterp.h"
#include "results/frmOpciones.h"
#include "results/frmResultados.h"
#include "tests/results/resultados_comun.h"
#include "tests/support/registro_representacion.h"

namespace corvane::test {
namespace {

const std::string kCabecera = "C:\\CLIENTES\\ACME\\PROY\\ANT\\AB_12000.RNF";

// A definition written by hand: the measurement, the given lines, and a valid rest.
std::string Definicion(const std::vector<std::string>& lineas) {
  using corvane::text::kCrLf;
  // The measurement's path sits on its own line after the MEDIDAS line, so given lines start at
  // the file's third line. In the graphs cases that puts ARG3_CTE seventh (INI_GRAFICOS, 3D,
  // ZONAS_NIVEL and CURVAS_NIVEL come before it), the line the reader's error names.
  std::string s = "MEDIDAS 1 N" + kCrLf + "\t" + kCabecera + kCrLf;
  for (const std::string& l : lineas) s += l + kCrLf;
  // A fixed tail closes every definition, so each case varies only the block it passes in and the
  // rest reads as valid.
  for (const char* l : {"INI_TRANSF", "CMPTES_OUT TPTP", "POL_REF N", "GIRO 0", "GIRO_EULER 0 0 0 N", "INI_SALIDA",
                        "TNORMALIZ SN 0", "ASCII N DBG", "CAMBIACMPTES N", "FIN"})
    s += std::string(l) + kCrLf;
  return s;
}

// The graphs block with its lines replaced where a key is given again.
std::vector<std::string> Graficos(const std::vector<std::pair<std::string, std::string>>& cambios = {}) {
  // Defaults in file order; a change replaces a value in place, so the order of the lines never
  // moves.
  std::vector<std::pair<std::string, std::string>> lineas = {
      {"3D", "N"},       {"ZONAS_NIVEL", "S"}, {"CURVAS_NIVEL", "N"}, {"ARG3_CTE", "0"},      {"ARG4_CTE", "T"},
      {"MODFASE", "S N"}, {"C1C2", "S S"},      {"REL_XPD", "N"},      {"REL_AXIAL", "N"},     {"SALVAR", "N"},
      {"TITULO", "AB |"}, {"ETIQ_CMPTES", "C1 C2"}, {"ETIQ_REDUDO", "Gálibo"}, {"ETIQ_EJEY", "dB"},
      {"EJEX", "S 0 0 30"}, {"EJEY", "S 0 0 10"}, {"GRID", "S N"}};
  std::vector<std::string> bloque = {"INI_GRAFICOS"};
  for (auto& [clave, valor] : lineas) {
    // A key in `cambios` that is not among the defaults is ignored, not appended; if a key is
    // given twice, the later value wins.
    for (const auto& [c, v] : cambios)
      if (c == clave) valor = v;
    // An empty value still leaves the key and a trailing space, as in the EJEY case that writes
    // "EJEY ".
    bloque.push_back(clave + " " + valor);
  }
  bloque.push_back("FIN_GRAFICOS");
  return bloque;
}

// Adds to the representation fixture a helper that opens a definition and an optional hook run
// inside each reopened window.
class Comprobaciones : public Representacion {
 protected:
  // Opens the representation window on the definition; `reabiertas` are the windows the checks
  // must reopen, in order (each is closed by its OK or its close box as `cierra` says).
  void Abre(const std::vector<std::string>& lineas, const std::vector<std::string>& reabiertas = {}) {
    // Write, make current, then set CargandoDefinicion to -1: the same three steps come before
    // every Show in this file that opens a stored definition.
    paths::WriteAll("C:\\CLIENTES\\ACME\\PROY\\ANT\\R.RDR", Definicion(lineas));
    FicheroProcesoActual = "C:\\CLIENTES\\ACME\\PROY\\ANT\\R.RDR";
    CargandoDefinicion = -1;
    // One handler per name, taken in order, so a name listed twice expects that window to open
    // twice.
    for (const std::string& nombre : reabiertas)
      host.OnModal(nombre, [this](forms::Form& f) {
        // Reopened by the checks: CANCEL can be neither clicked nor reached by Esc.
        auto* cancelar = static_cast<forms::CommandButton*>(f.FindControl("cmdCancelar"));
        EXPECT_FALSE(cancelar->Enabled()) << f.Name();
        EXPECT_FALSE(cancelar->Cancel()) << f.Name();
        // The results window is not yet visible, so the checks reopen windows before it appears.
        EXPECT_FALSE(forms::The<results::frmResultados>().Visible());
        // The hook may close the window itself, for example through its OK, which is why the close
        // box is only used if it is still loaded.
        if (enReabierta) enReabierta(f);
        if (f.IsLoaded()) forms::Operator::CloseBox(f);
      });
    host.OnModal<results::frmResultados>([](results::frmResultados& r) { forms::Operator::CloseBox(r); });
    forms::The<results::frmResultados>().Show(forms::vbModal);
    // The reopened windows come first in order, and the results window always comes last.
    std::vector<std::string> esperadas = reabiertas;
    esperadas.push_back("frmResultados");
    EXPECT_EQ(host.ModalWindows(), esperadas);
  }
  // Empty unless a test sets it before calling Abre.
  std::function<void(forms::Form&)> enReabierta;
};

// ---------------------------------------------------------------------------------------------
// Interpolation

TEST_F(Comprobaciones, InterpolationOfASymmetricSphericalMeasurement) {
  using corvane::text::kCrLf;
  using forms::Operator;
  struct Caso {
    int fasesPhi;  // phi from 0 in steps of 5: 72 ends at 355 (a symmetric theta range), 73 at 360
    std::string arg3, arg4;
    std::vector<std::pair<std::string, std::string>> cajas;  // title, text
    std::vector<std::string> reabiertas;
    const char* pasoArg3;  // element 9 afterwards
  };
  const std::string rango = "FUERA DE RANGO INTERPOLACIÓN";
  const std::string factor = "FUERA DE RANGO INTERPOLACIÓN (SIN DECIMALES)";
  // The theta step corrections read from the table: factor 5 turns 0.50 into 0.20, and factor 2.5
  // turns 0.20 into 0.40. An out-of-range factor also reopens frmInterp.
  const Caso casos[] = {
      {72, "ARG3 5 -180 180 0.20", "ARG4 5 0 175 1.00", {}, {}, "0.20"},
      {73, "ARG3 5 -180 180 0.20", "ARG4 5 0 175 1.00",
       {{rango, "El rango válido de THETA INI. es:" + kCrLf + "0.00 <= THi <= 180.00 (°)"}}, {"frmInterp"}, "0.20"},
      // A step that does not match the factor is corrected with a note; no window for that alone.
      {72, "ARG3 5 -180 180 0.50", "ARG4 5 0 175 1.00",
       {{"CORRECTION: INTERPOLATION", "Output theta step" + kCrLf + "must be adjusted to the expansion factor" + kCrLf +
                                          "Corrected from 0.50 (°) to 0.20 (°)"}},
       {}, "0.20"},
      // The comparison is on the formatted texts: 0.2 is 0.20 and keeps its text.
      {72, "ARG3 5 -180 180 0.2", "ARG4 5 0 175 1.00", {}, {}, "0.2"},
      {72, "ARG3 5 -180 180 0.20", "ARG4 5 0 175 5.00",
       {{"CORRECTION: INTERPOLATION",
         "Output phi step" + kCrLf + "must be adjusted to expansion factor" + kCrLf + "Corrected from 5.00 (°) to 1.00 (°)"}},
       {}, "0.20"},
      {72, "ARG3 2.5 -180 180 0.20", "ARG4 5 0 175 1.00",
       {{factor, "El rango válido de FACTOR de EXPANSIÓN en THETA es:" + kCrLf + "1 <= Fe <= 720000"},
        {"CORRECTION: INTERPOLATION", "Output theta step" + kCrLf + "must be adjusted to the expansion factor" + kCrLf +
                                          "Corrected from 0.20 (°) to 0.40 (°)"}},
       {"frmInterp"}, "0.40"},
      // A factor of 0 is refused once; nothing is divided by it.
      {72, "ARG3 0 -180 180 0.20", "ARG4 5 0 175 1.00",
       {{factor, "El rango válido de FACTOR de EXPANSIÓN en THETA es:" + kCrLf + "1 <= Fe <= 720000"}}, {"frmInterp"},
       "0.20"},
      {72, "ARG3 5 10 10 0.20", "ARG4 5 0 175 1.00",
       {{"OUT OF RANGE: THETA", "I. ANG. must be lower than F. ANG." + kCrLf + "I. Ang. < F. Ang."},
        {rango, "El rango válido de INCRTO. THETA es:" + kCrLf + "0.001 <= Incrto. Theta <= 0.00 (°)"}},
       {"frmInterp"}, "0.20"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.arg3 + " / " + c.arg4 + " / " + std::to_string(c.fasesPhi));
    // The fixture lives across the whole loop, so the stored representation is cleared before each
    // case.
    LimpiaRepresentacion();
    // Theta from 0 to 180 in 181 points; phi ends at 5*(n-1), which is 355 for n=72 and 360 for
    // n=73.
    Esferica(kCabecera, 0, 180, 181, 0, 5.0 * (c.fasesPhi - 1), c.fasesPhi);
    // The boxes are expected before opening, since the checks show them while Show runs.
    for (const auto& [titulo, texto] : c.cajas) host.ExpectBox(titulo, texto);
    // The host's lists grow across cases, so counts taken here let the case be measured by
    // differences afterwards.
    const std::size_t modales = host.ModalWindows().size();
    const std::size_t cajas = host.Boxes().size();
    paths::WriteAll("C:\\CLIENTES\\ACME\\PROY\\ANT\\R.RDR",
                    Definicion({"INI_INTERP", "TIPO_INTERP SPLINES", c.arg3, c.arg4, "FIN_INTERP"}));
    FicheroProcesoActual = "C:\\CLIENTES\\ACME\\PROY\\ANT\\R.RDR";
    CargandoDefinicion = -1;
    // Only the 72-phase measurement, which ends at 355, gives the symmetric theta range that both
    // windows must report.
    const bool simetrico = c.fasesPhi == 72;
    // A window the checks reopen widens its ranges as the one its button opens does.
    for (const std::string& nombre : c.reabiertas)
      host.OnModal(nombre, [&](forms::Form& f) {
        EXPECT_FALSE(static_cast<results::frmInterp&>(f).cmdCancelar.Enabled());
        EXPECT_EQ(static_cast<results::frmInterp&>(f).RangoThetaSimetrico, simetrico);
        Operator::Type(f, "\x1b");  // Esc does nothing
        // Esc is not bound to the disabled CANCEL, so the window stays loaded until its close box.
        EXPECT_TRUE(f.IsLoaded());
        Operator::CloseBox(f);
      });
    host.OnModal<results::frmResultados>([&](results::frmResultados& r) {
      EXPECT_EQ(r.RangoThetaSimetrico, simetrico);
      Operator::CloseBox(r);
    });
    forms::The<results::frmResultados>().Show(forms::vbModal);
    host.VerifyAllUsed();
    EXPECT_EQ(host.Boxes().size() - cajas, c.cajas.size());
    // One more than the reopened windows: the results window opens after them.
    EXPECT_EQ(host.ModalWindows().size() - modales, c.reabiertas.size() + 1);
    // Element 9 is the output theta step text, either kept or corrected by the checks.
    EXPECT_EQ(corvane::test::rep::TextoInterpolacion(9), c.pasoArg3);
  }
}

// The step as read (0.50) stays in the initial values while the shown step becomes 0.20, so OK
// sees a difference and asks to save.
TEST_F(Comprobaciones, ACorrectedStepCountsAsAChangeAtOk) {
  Esferica(kCabecera, 0, 180, 181, 0, 355, 72);
  paths::WriteAll("C:\\CLIENTES\\ACME\\PROY\\ANT\\R.RDR",
                  Definicion({"INI_INTERP", "TIPO_INTERP SPLINES", "ARG3 5 -180 180 0.50", "ARG4 5 0 175 1.00", "FIN_INTERP"}));
  FicheroProcesoActual = "C:\\CLIENTES\\ACME\\PROY\\ANT\\R.RDR";
  CargandoDefinicion = -1;
  // Answers the correction note shown while opening.
  host.AnswerBox(forms::vbOK);
  host.OnModal<results::frmResultados>([&](results::frmResultados& r) {
    EXPECT_EQ(corvane::test::rep::TextoInterpolacion(r.ValoresIniciales.interpolacion, 9), "0.50");
    // Answered No so the definition on disk is not rewritten.
    host.ExpectBox("WARNING", "Configuration has changed, Do you want to save the changes?", forms::vbNo);
    forms::Operator::Click(r.cmdAceptar);
  });
  forms::The<results::frmResultados>().Show(forms::vbModal);
  host.VerifyAllUsed();
}

// ---------------------------------------------------------------------------------------------
// Graphs, cuts and plot options

TEST_F(Comprobaciones, GraphSettingsReopenTheirWindow) {
  using corvane::text::kCrLf;
  struct Caso {
    std::vector<std::pair<std::string, std::string>> cambios;
    std::vector<std::pair<std::string, std::string>> cajas;
    std::vector<std::string> reabiertas;
  };
  const std::string representacion = "OUT OF RANGE: REPRESENTATION";
  // The first case is the valid baseline: no box, and only the results window opens.
  const Caso casos[] = {
      {{}, {}, {}},
      {{{"3D", "X"}}, {{representacion, "Please check 3D radiation pattern option." + kCrLf}}, {"frmGraficos"}},
      // A cut count that is none: its reader's box alone, and no cut selected, so that the check of
      // theta cuts without a list of values does not report it once more.
      {{{"ARG3_CTE", "S"}}, {{"ERROR RESULTADOS", "No existe el fichero o está dañado" + kCrLf +
                                                      "C:\\CLIENTES\\ACME\\PROY\\ANT\\R.RDR, line 7: the count \"S\" "
                                                      "of ARG3_CTE is not a whole number written in digits."}},
       {}},
      {{{"ARG4_CTE", "1 200"}},
       {{"FUERA DE RANGO FUERA DE RANGO: GRÁFICOS", "El rango válido de CORTES EN PHI es:" + kCrLf +
                                                        "0.00 <= Corte i <= 90.00 (°)"}},
       {"frmGraficos"}},
      {{{"MODFASE", "N N"}},
       {{"WARNING RESULTS", "Please select at least one of the following" + kCrLf +
                                "four options: Module, Phase, XPD and/or Axial Rat."}},
       {"frmGraficos"}},
      {{{"C1C2", "N N"}},
       {{"WARNING RESULTS",
         "PLease select at least one of the following" + kCrLf + "options: 1st Component and/r 2nd Component."}},
       {"frmGraficos"}},
      {{{"SALVAR", "?"}}, {{"OUT OF RANGE", "Automatic save option is not correctly indicated."}}, {"frmGraficos"}},
      // Every list that repeats a value is reopened in its turn.
      {{{"ARG3_CTE", "2 10 10.00"}, {"ARG4_CTE", "3 0 90 0.0"}},
       {{"ERROR CORTES", "El corte indicado ya existe"}, {"ERROR CORTES", "El corte indicado ya existe"}},
       {"frmCortes", "frmCortes"}},
      {{{"TITULO", "|"}}, {{"OUT OF RANGE: OPTIONS", "Please check title option." + kCrLf}}, {"frmOpciones"}},
      {{{"EJEX", "S 0 0 0"}}, {{"FUERA DE RANGO: OPCIONES", "X step couldn't be 0"}}, {"frmOpciones"}},
      {{{"EJEX", "N 0 0 30"}},
       {{"OUT OF RANGE: OPTIONS", "Max. X must be higher or equal than Min. X." + kCrLf + "Xmin <= Xmax"},
        {"FUERA DE RANGO : OPCIONES", "El rango válido de PASO X es:" + kCrLf + "0.0000000001 <= Incrto. X <= 0"}},
       {"frmOpciones"}},
      {{{"EJEY", "N -40 0 50"}},
       {{"FUERA DE RANGO : OPCIONES", "El rango válido de PASO Y es:" + kCrLf + "0.0000000001 <= Incrto. Y <= 40"}},
       {"frmOpciones"}},
      {{{"EJEY", ""}},
       {{"OUT OF RANGE : OPTIONS", "Please check automatic Y axis option." + kCrLf},
        {"OUT OF RANGE: OPTIONS", "Y step couldn't be 0"}},
       {"frmOpciones"}},
      {{{"GRID", "S X"}}, {{representacion, "Please check fine grid option." + kCrLf}}, {"frmOpciones"}},
      {{{"3D", "X"}, {"ARG3_CTE", "2 5 5"}, {"GRID", "X N"}},
       {{representacion, "Please check 3D radiation pattern option." + kCrLf},
        {"ERROR CORTES", "El corte indicado ya existe"},
        {"OUT OF RANGE : OPTIONS", "Please check coarse grid option." + kCrLf}},
       {"frmGraficos", "frmCortes", "frmOpciones"}},
  };
  // The same flow as Abre, but repeated per case and measured from the window count taken before
  // it.
  for (const Caso& c : casos) {
    // Only the first change labels the trace, which is enough to tell the cases apart.
    SCOPED_TRACE(c.cambios.empty() ? std::string("valid") : c.cambios[0].first + " " + c.cambios[0].second);
    LimpiaRepresentacion();
    Esferica(kCabecera);
    for (const auto& [titulo, texto] : c.cajas) host.ExpectBox(titulo, texto);
    const std::size_t modales = host.ModalWindows().size();
    paths::WriteAll("C:\\CLIENTES\\ACME\\PROY\\ANT\\R.RDR", Definicion(Graficos(c.cambios)));
    FicheroProcesoActual = "C:\\CLIENTES\\ACME\\PROY\\ANT\\R.RDR";
    CargandoDefinicion = -1;
    for (const std::string& nombre : c.reabiertas)
      host.OnModal(nombre, [](forms::Form& f) {
        EXPECT_FALSE(static_cast<forms::CommandButton*>(f.FindControl("cmdCancelar"))->Enabled());
        forms::Operator::CloseBox(f);
      });
    host.OnModal<results::frmResultados>([](results::frmResultados& r) { forms::Operator::CloseBox(r); });
    forms::The<results::frmResultados>().Show(forms::vbModal);
    host.VerifyAllUsed();
    // Only the windows opened in this case, in the order they opened; the last case shows graphs,
    // cuts, then options.
    std::vector<std::string> abiertas(host.ModalWindows().begin() + static_cast<long>(modales), host.ModalWindows().end());
    std::vector<std::string> esperadas = c.reabiertas;
    esperadas.push_back("frmResultados");
    EXPECT_EQ(abiertas, esperadas);
  }
}

TEST_F(Comprobaciones, TheReopenedCutListEditsTheListThatRepeats) {
  using forms::Operator;
  Esferica(kCabecera);
  host.ExpectBox("ERROR CORTES", "El corte indicado ya existe");
  // Runs inside the reopened cut list before the close box, which it never needs because OK
  // unloads the window.
  enReabierta = [](forms::Form& f) {
    auto& cortes = static_cast<results::frmCortes&>(f);
    // The repeated list is the phi one, so the window edits ARG4's cuts.
    EXPECT_EQ(results::ArgumentoCortes, "ARG4");
    EXPECT_EQ(cortes.fraCortes.Caption(), "??? = Cte");
    // Items keep their text as written, so "0.0" sits beside "0" even though it repeats it.
    EXPECT_EQ(cortes.lstCortes.Items(), (std::vector<std::string>{"0", "90", "0.0"}));
    // Removing the third item, the repeat, and accepting leaves a list the checks take.
    Operator::Select(cortes.lstCortes, 2);
    Operator::Click(cortes.cmdQuitarCorte);
    Operator::Click(cortes.cmdAceptar);
  };
  Abre(Graficos({{"ARG4_CTE", "3 0 90 0.0"}}), {"frmCortes"});
  // The stored phi cuts keep the two remaining texts.
  EXPECT_EQ(corvane::test::rep::Textos(results::CortesArg4), (std::vector<std::string>{"0", "90"}));
  host.VerifyAllUsed();
}

// A check-like element is kept as the state its reader took: one that holds neither "S" nor "N"
// (here the automatic-X flag) is a flag not set, which its one message reports; the checks of a
// fixed axis do not run on it.
TEST_F(Comprobaciones, AFlagNotSetIsReportedOnceAndItsAxisIsNotCheckedAsFixed) {
  Esferica(kCabecera);
  // No definition is read: the measurement is analysed directly and the graph values are set
  // inside the open results window.
  CargandoDefinicion = 0;
  FicheroDatosActual = kCabecera;
  results::AnalizaCabeceraMedida(kCabecera);
  host.OnModal<results::frmResultados>([&](results::frmResultados& r) {
    // The empty element before "0", "0", "30" is the automatic-X flag, so X's fixed range of 0 to
    // 0 with step 30 would fail two checks if it were treated as fixed. The Y flag before "0",
    // "0", "10" is "1".
    corvane::test::rep::PonGraficos({"0", "1", "0", "0", "0", "0", "1", "1", "0", "1", "0", "1", "1", "0", "0", "0",
                     "T", "C1", "C2", "M", "dB", "", "0", "0", "30", "1", "0", "0", "10", "1", "0"});
    host.ExpectBox("OUT OF RANGE: OPTIONS", "Please check automatic X axis option." + corvane::text::kCrLf);
    // The one message reopens the options window, closed here by its close box.
    host.OnModal<results::frmOpciones>([](results::frmOpciones& o) { forms::Operator::CloseBox(o); });
    // Runs the graph checks directly on the results window's own fields, so their effect can be
    // read from them.
    results::ComprobacionesGraficos(
        {r, r.ErrorEnCampo, r.FormatoGeometria, r.TituloCortesArg3, r.TituloCortesArg4, r.RangoThetaSimetrico});
    // The field left in error ends at 0 after the checks.
    EXPECT_EQ(r.ErrorEnCampo, 0);
    forms::Operator::CloseBox(r);
  });
  forms::The<results::frmResultados>().Show(forms::vbModal);
  host.VerifyAllUsed();
}

TEST_F(Comprobaciones, ADefinitionFullOfNonsenseOpensWithoutACrash) {
  Esferica(kCabecera);
  // 400 digits, too long for any numeric field to hold.
  const std::string muchos(400, '9');
  // Each block holds keys without values, values that are not numbers, and stray lines between
  // keys.
  const std::vector<std::string> lineas = {
      "INI_INTERP", "TIPO_INTERP ???", "ARG3 x -- 1-2 " + muchos, "ARG4 . . . .", "FIN_INTERP", "INI_PARÁMETROS",
      "GANANCIA S", "- a b c", "CENTRO_FASE S", "-- 7 x", "DIRECTIVIDAD S", "-d", "INI_GRAFICOS",
      "ARG3_CTE 99999999999 1 2", "ARG4_CTE 3 " + muchos + " " + muchos, "EJEX Q W E R", "EJEY", "GRID",
      "MODFASE", "C1C2", "TITULO", "FIN_GRAFICOS", "CMPTES_OUT ZZZZ", "TNORMALIZ QQ " + muchos};
  paths::WriteAll("C:\\CLIENTES\\ACME\\PROY\\ANT\\R.RDR", Definicion(lineas));
  FicheroProcesoActual = "C:\\CLIENTES\\ACME\\PROY\\ANT\\R.RDR";
  CargandoDefinicion = -1;
  // The number of boxes is not fixed, so enough OK answers are queued for any that appear.
  for (int i = 0; i < 60; ++i) host.AnswerBox(forms::vbOK);
  // These windows may open more than once, so every opening is closed, not just the first.
  for (const char* nombre : {"frmInterp", "frmGraficos", "frmCortes", "frmOpciones"})
    host.OnEveryModal(nombre, [](forms::Form& f) { forms::Operator::CloseBox(f); });
  bool abierta = false;
  host.OnModal<results::frmResultados>([&](results::frmResultados& r) {
    abierta = true;
    forms::Operator::CloseBox(r);
  });
  EXPECT_NO_THROW(forms::The<results::frmResultados>().Show(forms::vbModal));
  // Despite the bad values, the results window is still reached.
  EXPECT_TRUE(abierta);
  // At least one bad value was reported.
  EXPECT_FALSE(host.Boxes().empty());
}

}  // namespace
}  // namespace corvane::test
