// The definition window driven as an operator would: opening by type, the field checks, the
// frequency list, OK's paths and Cancel.
#include <gtest/gtest.h>

#include <ctime>
#include <tuple>

#include "acqdef/frmVESK.h"
#include "platform/clock/clock.h"
#include "config/frmEquip.h"
#include "platform/text/vbtext.h"
#include "tests/acqdef/definicion_comun.h"

namespace {

// Drives the acquisition definition window frmVESK as an operator would, through a host that
// records message boxes, file dialogs and help requests and answers them from queues the tests
// fill in advance. A window is opened either as a new definition of a type code (Nueva) or on a
// file read and judged once (Carga). A script registered with OnModal then runs inside the modal
// window while Show is still on the stack, typing, clicking and leaving boxes. When Show returns,
// the tests check the globals the window leaves, the files written and the boxes shown. The
// fixture counts refreshes of the main window and clears any fixed clock after each test.
const std::string kCrLf = "\r\n";

// Replaces only the first occurrence of `viejo`. A text that is absent is recorded as a failure
// that names it, so a change to a golden file that no longer holds the expected line shows up here
// rather than as an unrelated mismatch later.
std::string Reemplaza(std::string t, const std::string& viejo, const std::string& nuevo) {
  const auto p = t.find(viejo);
  EXPECT_NE(p, std::string::npos) << viejo;
  return t.replace(p, viejo.size(), nuevo);
}

class Ventana : public corvane::test::EscenarioDefinicion {
 protected:
  // The base scenario is set up first, so the refresh hook below replaces whatever it installed.
  // Each call of Principal.Actualiza then only increments `refrescos`, and tests can assert how
  // many times OK or Cancel refreshed the main window (one after a taken definition, none after a
  // discarded one).
  void SetUp() override {
    EscenarioDefinicion::SetUp();
    Principal.Actualiza = [this] { ++refrescos; };
  }
  void TearDown() override {
    // Tests such as the save test fix the program's clock. Releasing it here, before the base
    // teardown, keeps later tests on the real clock whatever the order they run in.
    corvane::FixDateTime(std::nullopt);
    EscenarioDefinicion::TearDown();
  }
  // A new definition of the type on its default file, the project named as the dialog leaves it.
  void Nueva(int codigo, std::function<void(frmVESK&)> guion) {
    // The type code is stored before AsignaTipoMedida runs, so the type it sets up is the one for
    // this code.
    CodigoTipoMedida = static_cast<std::int16_t>(codigo);
    AsignaTipoMedida();
    // 0 marks a new definition, as opposed to the -1 that Carga sets for a file being loaded.
    CargandoDefinicion = 0;
    NombreProceso = "PRUEBA";
    NombreCliente = "ACME";
    // Code 2 is the calibration type. Its project and antenna are left empty, and its save dialog
    // opens in the client's calibration folder rather than under project and antenna.
    NombreProyecto = codigo == 2 ? "" : "RADAR";
    NombreAntena = codigo == 2 ? "" : "BOCINA";
    NombreFicheroDatos = "AB";
    // The definition current before the window opens is recorded, so that Cancel or a discarded
    // new definition can put it back.
    FicheroProcesoAnterior = FicheroProcesoActual;
    // Show is modal and returns only when the window closes, so the script has to be registered
    // before Show is called.
    host.OnModal<frmVESK>(std::move(guion));
    corvane::forms::The<frmVESK>().Show(corvane::forms::vbModal);
  }
  // A definition file opened as the Load items open it: read and judged once, the window opening
  // on that reading. `antes` runs between the two.
  void Carga(const std::string& ruta, std::function<void(frmVESK&)> guion, const std::function<void()>& antes = {}) {
    // The file is read once here. The same reading is then both judged and handed to the window.
    corvane::acqdef::LecturaDefinicion lectura = corvane::acqdef::LeeDefinicion(ruta);
    // If the reading is not accepted, the assertion returns from Carga before anything is changed,
    // and no window opens.
    ASSERT_TRUE(AnalizaDefinicion(lectura));
    FicheroProcesoAnterior = FicheroProcesoActual;
    FicheroProcesoActual = ruta;
    // -1 tells the window it opens on a loaded definition rather than a new one.
    CargandoDefinicion = -1;
    // This runs after the reading is taken but before the window opens. A test can therefore
    // rewrite the file on disk and show that the window never reads it again.
    if (antes) antes();
    // The reading is moved into the shared slot that the window's opening consumes.
    LecturaCargada = std::move(lectura);
    host.OnModal<frmVESK>(std::move(guion));
    corvane::forms::The<frmVESK>().Show(corvane::forms::vbModal);
    // After Show returns, the slot must be empty: the window took the reading instead of leaving
    // it for a later opening.
    EXPECT_FALSE(LecturaCargada) << "the window's opening takes the reading";
  }
  // Leaves a box: the operator moves to the help button.
  static void Sal(frmVESK& f) { corvane::forms::Operator::Focus(f.cmdAyuda); }

  // This counter is reset by the fixture's construction for each test and incremented only by the
  // hook installed in SetUp.
  int refrescos = 0;
};

// ---- Opening

TEST_F(Ventana, EachTypeOpensOnItsDefaultWithoutABox) {
  using namespace corvane::forms;
  // Each row gives, for one type code, what the new window must show: captions, both axis lists,
  // the polarisation count, which of the modes, distance and fifth step boxes are visible, and the
  // label of the step's start.
  struct Caso {
    int codigo;
    std::string caption, marco;
    std::vector<std::string> ejes;
    int polarizaciones;
    bool modos, distancia, quintaSalto;
    std::string rotuloSalto1;
  } casos[] = {
      {1, "ADQUISICIÓN DE DATOS", "CLB", {"AZIM", "ROLL", "ELEV", "POL"}, 4, false, false, false, "ANG. I. (°)"},
      {2, "CALIBRACIÓN DE SONDA", "CPCal", {"AZIM", "ELEV", "POL", "EJEX", "EJEY"}, 3, true, true, true, "ANG. I. (°)"},
      {3, "ADQUISICIÓN DE DATOS", "CPEE", {"AZIM", "ELEV", "POL"}, 3, true, true, false, "ANG. I. (°)"},
      {4, "ADQUISICIÓN DE DATOS", "CPEP", {"AZIM", "ELEV", "POL"}, 3, true, true, false, "ANG. I. (°)"},
      {5, "ADQUISICIÓN DE DATOS", "CPCA", {"AZIM", "EJEY"}, 3, true, true, false, "INICIAL (cm)"},
      {6, "ADQUISICIÓN DE DATOS", "CPPA", {"EJEX", "EJEY"}, 3, false, true, false, "INICIAL (cm)"},
  };
  // All six types open and close within one test. This also checks that closing one window leaves
  // nothing that changes how the next type opens.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.marco);
    Nueva(c.codigo, [&](frmVESK& f) {
      EXPECT_EQ(f.Caption(), c.caption);
      EXPECT_EQ(f.fraTipo.Caption(), c.marco);
      EXPECT_EQ(f.cboEje[0].Items(), c.ejes);
      EXPECT_EQ(f.cboEje[1].Items(), c.ejes);
      EXPECT_EQ(f.cboPolarizacion.ListCount(), c.polarizaciones);
      EXPECT_EQ(f.txtNoModos.Visible(), c.modos);
      EXPECT_EQ(f.txtDistancia.Visible(), c.distancia);
      EXPECT_EQ(f.txtSalto[5].Visible(), c.quintaSalto);
      EXPECT_EQ(f.lblSalto[1].Caption(), c.rotuloSalto1);
      EXPECT_EQ(f.cboTipoDeMedida.Text(), TextoTipoMedida);
      EXPECT_FALSE(f.cboTipoDeMedida.Enabled());
      // The project dialog's prefix, not the default file's.
      EXPECT_EQ(f.txtFichDat.Text(), "AB");
      EXPECT_EQ(f.lstFrecuencias.Items(), (std::vector<std::string>{"10.000"}));
      // Both analyzers of the cal-set row are in the template's equipment.
      EXPECT_TRUE(f.cboCal.Visible());
      EXPECT_EQ(f.cboCal.Text(), "No Cal. set");
      EXPECT_EQ(f.cboSoftware.Text(), "MOLTEP");
      EXPECT_FALSE(f.cboSoftware.Enabled());
      EXPECT_EQ(f.txtLimites.Text(), "C:\\CORVANE\\LIMITES.LIM");
      // The close box ends the window without saving and without a question, since none is queued.
      Operator::CloseBox(f);
    });
  }
  // Not one box was shown for any of the six types opened on their defaults.
  EXPECT_TRUE(host.Boxes().empty());
  // The equipment editor was read unseen and is not left loaded.
  EXPECT_FALSE(IsLoaded<frmEquip>());
}

// A calibration opens with its axes, the step's start and increment, the sweep's end and the mode
// all locked, while the step box at index 4 stays editable.
TEST_F(Ventana, ACalibrationKeepsItsAxesRangesAndMode) {
  using namespace corvane::forms;
  Nueva(2, [](frmVESK& f) {
    EXPECT_EQ(f.lblSalto[0].Caption(), "Barr.Theta");
    EXPECT_EQ(f.lblBarrido[0].Caption(), "Barr.Phi");
    EXPECT_EQ(f.lblTipoDeBarrido.Caption(), "Tipo de Barr. en Phi");
    EXPECT_EQ(f.cboTipoDeMedida.Items(), (std::vector<std::string>{"Campo Próx. -Calib."}));
    for (Control* c : std::initializer_list<Control*>{&f.cboEje[0], &f.cboEje[1], &f.txtSalto[1], &f.txtSalto[3],
                                                      &f.txtBarrido[2], &f.cboModo})
      EXPECT_FALSE(c->Enabled()) << c->FullName();
    EXPECT_TRUE(f.txtSalto[4].Enabled());
    EXPECT_TRUE(f.cboBarrTheta.Visible());
    EXPECT_EQ(f.cboBarrTheta.Text(), "Continuo");
    Operator::CloseBox(f);
  });
}

// The minimum number of modes rounds 51.89 up to 52. The maximum of 90 is 180 divided by the step
// increment of 2.
TEST_F(Ventana, ModeLimitsOnOpening) {
  using namespace corvane::forms;
  // Radius 20, frequency 10, step 2: 20 x 6.2831853 x 10 / 30 + 10 = 51.89.
  Nueva(3, [](frmVESK& f) {
    EXPECT_EQ(NumModosMinimo, 52);
    EXPECT_EQ(NumModosMaximo, 90);
    Operator::CloseBox(f);
  });
  // A far-field definition leaves them alone.
  NumModosMinimo = NumModosMaximo = -1;
  Nueva(1, [](frmVESK& f) { Operator::CloseBox(f); });
  EXPECT_EQ(NumModosMinimo, -1);
  EXPECT_EQ(NumModosMaximo, -1);
}

TEST_F(Ventana, WithoutAn8510Or8530TheCalSetRowStaysHidden) {
  using namespace corvane::acqdef;
  using namespace corvane::forms;
  // Both first entries of the current equipment's models are cleared before the window opens, so
  // it reads the equipment without them.
  EquiposActuales.modelos[0] = false;
  EquiposActuales.modelos[1] = false;
  Nueva(1, [](frmVESK& f) {
    EXPECT_FALSE(f.cboCal.Visible());
    EXPECT_FALSE(f.lblCal.Visible());
    // With the row hidden, the initial values hold no cal set at all rather than an empty one.
    EXPECT_EQ(f.ValoresIniciales.calSet, std::nullopt);
    Operator::CloseBox(f);
  });
}

// The golden CPEE file is altered twice: its limits file is renamed to one that does not exist,
// and its data prefix becomes three characters.
TEST_F(Ventana, ALoadedFileWhoseLimitsAreGoneWarnsOnceAndALongPrefixIsCut) {
  using namespace corvane::acqdef;
  using namespace corvane::forms;
  const std::string ruta = "C:\\CLIENTES\\E.MED";
  std::string t = corvane::test::Dorada("CPEE.MED");
  t = Reemplaza(t, "C:\\CORVANE\\LIMITES.LIM", "C:\\CORVANE\\VIEJO.LIM");
  t = Reemplaza(t, "FICHDATOS     RF", "FICHDATOS     RFX");
  corvane::paths::WriteAll(ruta, t);
  // The two warnings are queued in the order the opening gives them: the long prefix first, then
  // the missing limits file.
  host.ExpectBox("WARNING VESK", "Data file name is very long\r\nTwo characters will be used.");
  host.ExpectBox("WARNING VESK", "The selected limit file doesn't exit.\r\nLoading actual limit file");
  Carga(ruta, [](frmVESK& f) {
    // A definition loaded shows the date its file was saved on.
    EXPECT_EQ(f.lblFecha[1].Caption(), "03/05/2024");
    EXPECT_EQ(f.lblHora[1].Caption(), "16:45:00");
    EXPECT_EQ(f.txtFichDat.Text(), "RF");
    // The box shows the prefix cut to two characters, while the initial values keep the file's
    // three. The two differ, so OK will see the cut as a change.
    EXPECT_EQ(f.ValoresIniciales.fichDatos, std::optional<std::string>("RFX"));
    // The missing file is replaced in the box by the current limits file.
    EXPECT_EQ(f.txtLimites.Text(), "C:\\CORVANE\\LIMITES.LIM");
    EXPECT_EQ(f.cboCal.Text(), "8");
    EXPECT_EQ(f.lstFrecuencias.Items(), (std::vector<std::string>{"10.000", "12.000"}));
    Operator::CloseBox(f);
  });
  // Both queued warnings must have been shown.
  host.VerifyAllUsed();
}

// The limits file a definition names is a path read from a file, checked as every one: a level
// of dots (even to a file that is there), a quote, a device name, a path beyond its field are not
// made current, the current limits file stays, with a box that says why.
TEST_F(Ventana, ALimitsPathThatCannotBeUsedLeavesTheCurrentLimitsFile) {
  using namespace corvane::forms;
  // The folder is created so that the dotted path resolves to a limits file that does exist. The
  // case then shows that the dots alone are refused.
  corvane::paths::MkDir("C:\\CORVANE\\SUB");
  const struct {
    std::string ruta, motivo;
  } casos[] = {
      {"C:\\CORVANE\\SUB\\..\\LIMITES.LIM", "A level of dots climbs out of the folder it is put in."},
      {"C:\\CORVANE\\LIM\"ITES.LIM", "A name cannot hold a quote."},
      {"C:\\CORVANE\\AUX.LIM", "CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 name devices, not files."},
      {"C:\\" + std::string(300, 'L'), "The path has 303 characters, more than the 200 its field holds."},
  };
  // Each case writes its path into a fresh copy of the golden file, loads it, and then types the
  // same path into the box.
  for (const auto& c : casos) {
    // The trace is cut to 40 characters so the 303-character case stays readable.
    SCOPED_TRACE(c.ruta.substr(0, 40));
    // Read from a file, the path is passed over by the definition's reader, which says why; the
    // window then finds no limits file named and takes the current one, in the same box.
    corvane::paths::WriteAll("C:\\CLIENTES\\E.MED", Reemplaza(corvane::test::Dorada("CPEE.MED"), "C:\\CORVANE\\LIMITES.LIM", c.ruta));
    // One box: the limits in use taken, and why.
    host.ExpectBox("WARNING VESK", "The selected limit file doesn't exit.\r\nLoading actual limit file\r\n\r\n"
                                   "Se han ignorado algunas entradas, compruebe la configuración\r\nC:\\CLIENTES\\E.MED, line 7: "
                                   "the limits file \"" + corvane::text::QuoteForBox(c.ruta) + "\" cannot be used. " + c.motivo);
    // Typed into the box, it is checked by the same rule when the box is left.
    host.ExpectBox("WARNING VESK", "The selected limit file cannot be used:\r\n" + corvane::text::QuoteForBox(c.ruta) + "\r\n" +
                                       c.motivo + "\r\nLoading actual limit file");
    // The by-reference capture is valid because the window and its script finish before the loop
    // moves to the next case.
    Carga("C:\\CLIENTES\\E.MED", [&c](frmVESK& f) {
      EXPECT_EQ(f.txtLimites.Text(), "C:\\CORVANE\\LIMITES.LIM");
      // SetText puts the whole path in at once, with no key filtering. The check runs only when
      // the focus leaves the box on the next line.
      Operator::SetText(f.txtLimites, c.ruta);
      Operator::Focus(f.txtOperador);
      // The refused path is replaced by the current limits file, the same as on opening.
      EXPECT_EQ(f.txtLimites.Text(), "C:\\CORVANE\\LIMITES.LIM");
      Operator::CloseBox(f);
    });
    host.VerifyAllUsed();
    // Neither the file's path nor the typed one became current.
    EXPECT_EQ(FicheroLimitesActual, "C:\\CORVANE\\LIMITES.LIM");
  }
}

// A file that leaves lists without a choice (its probe type, polarisation and mode) opens with one
// box, the first rule's that the definition fails, as OK, Load's OK and RUN give it; each OK after
// it gives the next rule's, one at a time.
TEST_F(Ventana, EmptyListsWarnOnOpening) {
  // The probe line and the mode line of the golden file are left with their keys and no values.
  std::string t = corvane::test::Dorada("CPEE.MED");
  t = Reemplaza(t, "SONDA         D             H             8", "SONDA");
  t = Reemplaza(t, "MODO          MF", "MODO");
  corvane::paths::WriteAll("C:\\CLIENTES\\E.MED", t);
  // The probe box is expected twice: once from the opening and once from the first OK.
  const std::string sinSonda = "El TIPO de SONDA especificado\r\nno se encuentra disponible.\r\nPor favor seleccione uno de la lista";
  host.ExpectBox("AVISO VESK", sinSonda);
  host.ExpectBox("AVISO VESK", sinSonda);
  host.ExpectBox("WARNING VESK", "The selected polarization\r\nis not available.\r\nPlease select one of the list.");
  host.ExpectBox("WARNING VESK", "The selected mode\r\nis not available.\r\nPlease select one of the list.");
  // Each OK below gets the box for the first rule still failing. An item is then chosen, so the
  // next OK moves on to the next rule.
  Carga("C:\\CLIENTES\\E.MED", [](frmVESK& f) {
    using corvane::forms::Operator;
    // No probe type is selected in the list.
    EXPECT_EQ(f.cboTipo.ListIndex(), -1);
    EXPECT_EQ(f.cboCal.Text(), "No Cal. set");
    Operator::Click(f.cmdAceptar);
    Operator::Select(f.cboTipo, 0);
    Operator::Click(f.cmdAceptar);
    Operator::Select(f.cboPolarizacion, 0);
    Operator::Click(f.cmdAceptar);
    // Even after the mode box, the window stays open, since the mode was never chosen.
    EXPECT_TRUE(f.IsLoaded());
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
}

// ---- Field checks

TEST_F(Ventana, EachFieldIsCheckedWhenItIsLeft) {
  using namespace corvane::forms;
  // `caja` returns the box under test; `texto` is what is put in it. An empty `titulo` means the
  // value is accepted with no box. `queda` is what the box holds after it is left.
  struct Caso {
    const char* nombre;
    std::function<TextBox&(frmVESK&)> caja;
    std::string texto, titulo, mensaje, queda;
  };
  // Worked cases: 0.004 is stored as 0.00, below 0.001, so it becomes 0.01. With a sweep increment
  // of 1, the sweep's start may go only to -359, one increment inside a turn. Both 5 dBm and 100 %
  // are above their ranges.
  const std::vector<Caso> casos = {
      {"power within the frequency's band", [](frmVESK& f) -> TextBox& { return f.txtPotencia; }, "-5", "", "", "-5.00"},
      {"power above the band of 10 GHz", [](frmVESK& f) -> TextBox& { return f.txtPotencia; }, "5", "FUERA DE RANGO ",
       "El rango válido de POTENCIAS es:\r\n-50 <= P <= 0.00 (dBm)", "0.00"},
      {"IF bandwidth with a point", [](frmVESK& f) -> TextBox& { return f.txtPromedios; }, "1.5",
       "FUERA DE RANGO  (SIN DECIMALES)", "El rango válido de PROMEDIOS es:\r\n1 <= Np <= 4096", "1"},
      {"step start beyond a turn", [](frmVESK& f) -> TextBox& { return f.txtSalto[1]; }, "-400", "FUERA DE RANGO: Step",
       "El rango válido de ANG. I. es:\r\n-360 <= Ang. I. <= 360 (°)", "-360.00"},
      {"step increment stored as 0.00", [](frmVESK& f) -> TextBox& { return f.txtSalto[3]; }, "0.004",
       "FUERA DE RANGO: Step", "El rango válido de INCRTO. es:\r\n0.001 <= Incrto. <= 540 (°)", "0.01"},
      {"sweep start with increment 1", [](frmVESK& f) -> TextBox& { return f.txtBarrido[1]; }, "-359.5",
       "OUT OF RANGE: Sweep", "The correct range of ANG. I. is:\r\n-359.00 <= Ang. I. <= 359.00 (°)", "-359.00"},
      {"sweep speed", [](frmVESK& f) -> TextBox& { return f.txtBarrido[5]; }, "100", "OUT OF RANGE: Sweep",
       "The correct range of VEL. POSIC. is:\r\n0.01 <= Vposic <= 99.99 (%)", "0.01"},
      {"distance", [](frmVESK& f) -> TextBox& { return f.txtDistancia; }, "0", "FUERA DE RANGO ",
       "El rango válido de DISTANCIAS es:\r\n0.01 <= D <= 20000 (cm)", "0.01"},
      {"radius", [](frmVESK& f) -> TextBox& { return f.txtRadioABP; }, "5001", "FUERA DE RANGO ",
       "El rango válido de RADIO es:\r\n0.01 <= r <= 5000 (cm)", "0.01"},
  };
  Nueva(3, [&](frmVESK& f) {
    // Step AZIM (not limited) over the default's POL, 0 to 180.
    Operator::Select(f.cboEje[0], "AZIM");
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.nombre);
      TextBox& caja = c.caja(f);
      Operator::SetText(caja, c.texto);
      // A box is queued only for the refused cases. A box shown in an accepted case would then go
      // unanswered and be caught by VerifyAllUsed.
      if (!c.titulo.empty()) host.ExpectBox(c.titulo, c.mensaje);
      Sal(f);
      EXPECT_EQ(caja.Text(), c.queda);
      // A refused value keeps the focus in its box. An accepted one lets it move to the help
      // button.
      EXPECT_EQ(caja.HasFocus(), !c.titulo.empty());
      host.VerifyAllUsed();
    }
    // Leaving the radius and distance boxes also writes their corrected texts into these globals,
    // not only into the boxes.
    EXPECT_EQ(RadioAUTMedida.texto, "0.01");
    EXPECT_EQ(DistanciaMedida.texto, "0.01");
    Operator::CloseBox(f);
  });
}

TEST_F(Ventana, ARotarySweepIncrementBecomesADivisorOf360) {
  using namespace corvane::forms;
  struct Caso {
    std::string tecleado, queda;
    // `aviso` says whether the typed increment is replaced by a divisor of 360 with a box; `queda`
    // is the value kept.
    bool aviso;
  } casos[] = {
      {"0.7", "0.60", true}, {"1.1", "1.00", true}, {"7", "6.00", true}, {"13", "12.00", true},
      // Stored with two decimals 0.375 is 0.38, which does not divide the turn.
      {"0.375", "0.36", true}, {"0.25", "0.25", false}, {"90", "90.00", false},
  };
  Nueva(3, [&](frmVESK& f) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.tecleado);
      // Each case types over the previous one in the same window. A case therefore starts from
      // whatever increment the case before it left.
      Operator::SetText(f.txtBarrido[3], c.tecleado);
      if (c.aviso) host.ExpectBox("OUT OF RANGE: Sweep", "Step value must be \r\ndivisor of 360°");
      Sal(f);
      EXPECT_EQ(f.txtBarrido[3].Text(), c.queda);
      host.VerifyAllUsed();
    }
    Operator::CloseBox(f);
  });
}

// A rotary sweep increment of a turn or more leaves no start and end that fit a turn less one
// increment at each end: OK refuses the increment with one box (the start and end boxes, each
// judged against the other, would refuse each other without end). One that does not divide the
// turn gets the divisor's box alone, and the largest divisor of the turn its range takes in its
// place: the window does not then refuse the value it put there.
TEST_F(Ventana, ASweepIncrementOfATurnOrMoreIsRefusedOnce) {
  using namespace corvane::forms;
  // The default sweep runs from -180 to 179: the increment may be at most 359.
  const std::string kDivisor = "Step value must be \r\ndivisor of 360°";
  // The range's top is 359 because the default sweep runs from -180 to 179.
  const std::string kRango = "The correct range of INCRTO. is:\r\n0.001 <= Incrto. <= 359 (°)";
  struct Caso {
    std::string incremento;
    std::string caja, queda;
  } casos[] = {{"800", kDivisor, "180.00"}, {"360", kRango, "0.01"}, {"99999999999999999999", kDivisor, "180.00"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.incremento);
    Nueva(3, [&](frmVESK& f) {
      // The control's own SetText changes the text without the focus entering or leaving it. The
      // increment is therefore judged for the first time by OK.
      f.txtBarrido[3].SetText(c.incremento);
      host.ExpectBox("OUT OF RANGE: Sweep", c.caja);
      Operator::Click(f.cmdAceptar);
      host.VerifyAllUsed();
      // OK refused the definition, so the window is still visible.
      EXPECT_TRUE(f.Visible());
      // The start and end keep their defaults. Only the increment is corrected, and the focus is
      // sent to it.
      EXPECT_EQ(f.txtBarrido[1].Text(), "-180.00");
      EXPECT_EQ(f.txtBarrido[2].Text(), "179.00");
      EXPECT_EQ(f.txtBarrido[3].Text(), c.queda);
      EXPECT_TRUE(f.txtBarrido[3].HasFocus());
      Operator::CloseBox(f);
    });
  }
}

TEST_F(Ventana, TheStrictestBandOfTheListLimitsThePower) {
  using namespace corvane::forms;
  Nueva(3, [&](frmVESK& f) {
    // 7 GHz alone lies in the band up to 8 GHz (5 dBm).
    Operator::Select(f.lstFrecuencias, 0);
    Operator::Click(f.cmdQuitarFrec);
    // The carriage return acts as Enter and adds the typed frequency to the list.
    Operator::Type(f.txtFrecuencia, "7\r");
    Operator::SetText(f.txtPotencia, "5");
    Sal(f);
    EXPECT_EQ(f.txtPotencia.Text(), "5.00");
    // With 30 GHz listed as well, its band (-10 dBm) holds, though 7 GHz is the lowest.
    Operator::Type(f.txtFrecuencia, "30\r");
    // 0 dBm was allowed with 7 GHz alone. It is now refused because the 30 GHz band is stricter.
    Operator::SetText(f.txtPotencia, "0");
    host.ExpectBox("FUERA DE RANGO ", "El rango válido de POTENCIAS es:\r\n-50 <= P <= -10.00 (dBm)");
    Sal(f);
    EXPECT_EQ(f.txtPotencia.Text(), "-10.00");
    // The minimum frequency is still 7 GHz, which shows the power limit does not come from the
    // lowest frequency.
    EXPECT_EQ(FrecuenciaMinima, "7.000");
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
}

TEST_F(Ventana, StartAndEndOfTheRows) {
  using namespace corvane::forms;
  Nueva(3, [&](frmVESK& f) {
    // AZIM is not limited, so the step's start and end can be set freely here.
    Operator::Select(f.cboEje[0], "AZIM");
    Operator::SetText(f.txtSalto[1], "10");
    Operator::SetText(f.txtSalto[2], "10");
    Sal(f);
    // When the start equals the end there is one point, and the increment box is locked.
    EXPECT_FALSE(f.txtSalto[3].Enabled());
    Operator::SetText(f.txtSalto[2], "20");
    Sal(f);
    // Once the end moves past the start, the increment box opens again.
    EXPECT_TRUE(f.txtSalto[3].Enabled());
    Operator::SetText(f.txtSalto[2], "5");
    host.ExpectBox("OUT OF RANGE: Step",
                   "Initial value must be lower or equal than final value.\r\nIni. Coord. <= Fin. Coord.");
    Sal(f);
    // The refused end goes back to its last accepted value, 10, not to an end of the axis.
    EXPECT_EQ(f.txtSalto[2].Text(), "10.00");
    // The sweep needs an end above its start; both go back to the ends of the axis.
    Operator::SetText(f.txtBarrido[1], "10");
    Operator::SetText(f.txtBarrido[2], "10");
    host.ExpectBox("OUT OF RANGE: Sweep", "Initial value must be lower than final value.\r\nIni. Coord. < Fin. Coord.");
    Sal(f);
    // The sweep's ends are ±359 because the sweep increment is 1 and a turn less one increment at
    // each end is allowed.
    EXPECT_EQ(f.txtBarrido[1].Text(), "-359.00");
    EXPECT_EQ(f.txtBarrido[2].Text(), "359.00");
    // A limited axis: forward 90 and return 270 give -90 to 90.
    LimitesActuales.limIda[2] = corvane::text::NumeroDe("90");
    LimitesActuales.limRet[2] = corvane::text::NumeroDe("270");
    Operator::Select(f.cboEje[0], "ELEV");
    Operator::SetText(f.txtSalto[1], "-100");
    host.ExpectBox("FUERA DE RANGO: Step", "El rango válido de ANG. I. es:\r\n-90 <= Ang. I. <= 90 (°)");
    Sal(f);
    EXPECT_EQ(f.txtSalto[1].Text(), "-90.00");
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
}

TEST_F(Ventana, TheStepIncrementSetsTheModesAndTheModesAreBounded) {
  using namespace corvane::forms;
  Nueva(3, [&](frmVESK& f) {
    // 180 / 0.7 = 257.14, so the maximum becomes 257 and the modes box is set to it.
    Operator::SetText(f.txtSalto[3], "0.7");
    Sal(f);
    EXPECT_EQ(NumModosMaximo, 257);
    EXPECT_EQ(f.txtNoModos.Text(), "257");
    // 180 / 2 = 90. The maximum comes down again and the modes box follows it.
    Operator::SetText(f.txtSalto[3], "2");
    Sal(f);
    EXPECT_EQ(NumModosMaximo, 90);
    EXPECT_EQ(f.txtNoModos.Text(), "90");
    // 91 exceeds the maximum just set, so it is refused and the box returns to 90.
    Operator::SetText(f.txtNoModos, "91");
    host.ExpectBox("FUERA DE RANGO  (SIN DECIMALES)", "El rango válido de Nº de MODOS es:\r\n1 <= N <= 90");
    Sal(f);
    EXPECT_EQ(f.txtNoModos.Text(), "90");
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
}

TEST_F(Ventana, APlanarSweepBeyondTheAnalyzersRangeIsOnlyNoted) {
  using namespace corvane::forms;
  // Type 6 opens the planar window, where the sweep's end is in centimetres.
  Nueva(6, [&](frmVESK& f) {
    Operator::SetText(f.txtBarrido[2], "400");
    host.ExpectBox("VALORES DEL ANALIZADOR",
                   "Al estar el rango fuera de los limites del analizador\r\nLos valores marcados en el mismo no serán "
                   "los\r\nlos reales de la medida aunque NO influirá en el\r\nresultado correcto final ya que se "
                   "mantendrá\r\nel nº de puntos de medida");
    Sal(f);
    // The value is kept: the box only informs and does not refuse.
    EXPECT_EQ(f.txtBarrido[2].Text(), "400.00");
    // This box carries the information icon, not the warning icon the refusals use.
    EXPECT_EQ(host.Boxes().back().icon, vbInformation);
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
}

TEST_F(Ventana, KeyFilters) {
  using namespace corvane::forms;
  // `teclas` are typed one key at a time through the box's key filter; `queda` is what survives.
  struct Caso {
    std::function<TextBox&(frmVESK&)> caja;
    std::string teclas, queda;
  } casos[] = {
      {[](frmVESK& f) -> TextBox& { return f.txtPotencia; }, "-5-.5.", "-5.5"},
      {[](frmVESK& f) -> TextBox& { return f.txtPromedios; }, "1.5-", "15"},
      // A typed decimal comma is the decimal point.
      {[](frmVESK& f) -> TextBox& { return f.txtSalto[1]; }, "-1,5", "-1.5"},
      {[](frmVESK& f) -> TextBox& { return f.txtSalto[3]; }, "-0.5", "0.5"},
      {[](frmVESK& f) -> TextBox& { return f.txtFichDat; }, "a_1", "a1"},
  };
  Nueva(3, [&](frmVESK& f) {
    for (const auto& c : casos) {
      TextBox& caja = c.caja(f);
      // The box is emptied first, so the result depends on the typed keys alone.
      Operator::SetText(caja, "");
      Operator::Type(caja, c.teclas);
      EXPECT_EQ(caja.Text(), c.queda) << caja.FullName();
    }
    Operator::CloseBox(f);
  });
}

// ---- Frequency list

TEST_F(Ventana, FrequenciesStayInOrderAndTheirExtremesAreNumbers) {
  using namespace corvane::forms;
  Nueva(3, [&](frmVESK& f) {
    // The list is emptied first by removing its only default entry.
    Operator::Select(f.lstFrecuencias, 0);
    Operator::Click(f.cmdQuitarFrec);
    EXPECT_EQ(f.lstFrecuencias.ListCount(), 0);
    // Enter in the entry box adds once; a frequency the list holds already is not added again.
    host.ExpectBox("WARNING VESK", "The frequency 8.000 GHz is already in the list.\r\nEach frequency is measured once.");
    // 12 and 8 are added in typing order, but the list ends up sorted. The second 8 raises the
    // queued box instead of being added.
    for (const char* valor : {"12\r", "8\r", "12.5\r", "8\r"}) Operator::Type(f.txtFrecuencia, valor);
    EXPECT_EQ(f.lstFrecuencias.Items(), (std::vector<std::string>{"8.000", "12.000", "12.500"}));
    // The extremes are kept as formatted text with three decimals.
    EXPECT_EQ(FrecuenciaMaxima, "12.500");
    EXPECT_EQ(FrecuenciaMinima, "8.000");
    // 20 x 6.2831853 x 12.5 / 30 + 10 = 62.36, rounded.
    EXPECT_EQ(NumModosMinimo, 62);
    // Each added frequency clears the entry box and keeps the focus there for the next one.
    EXPECT_EQ(f.txtFrecuencia.Text(), "");
    EXPECT_TRUE(f.txtFrecuencia.HasFocus());
    host.ExpectBox("FUERA DE RANGO ", "El rango válido de FRECUENCIAS es:\r\n0.100 <= f <= 50.000 (GHz)");
    // 51 GHz is above the range, so the entry box gets the range's lower end and nothing is added.
    Operator::Type(f.txtFrecuencia, "51\r");
    EXPECT_EQ(f.txtFrecuencia.Text(), "0.100");
    EXPECT_EQ(f.lstFrecuencias.ListCount(), 3);
    // Nothing selected removes nothing; a double click removes the entry.
    f.lstFrecuencias.SetListIndex(-1);
    // With no selection, the remove button leaves all three entries in place.
    Operator::Click(f.cmdQuitarFrec);
    EXPECT_EQ(f.lstFrecuencias.ListCount(), 3);
    // The third entry, 12.500, is selected and removed by the double click.
    Operator::Select(f.lstFrecuencias, 2);
    Operator::DoubleClick(f.lstFrecuencias);
    EXPECT_EQ(f.lstFrecuencias.Items(), (std::vector<std::string>{"8.000", "12.000"}));
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
}

// ---- OK

TEST_F(Ventana, ALoadedDefinitionAcceptedUnchangedIsTakenOverWithoutWriting) {
  using namespace corvane::acqdef;
  using namespace corvane::forms;
  // The current file is set to a different one, so the test shows that OK takes the loaded path
  // over.
  const std::string ruta = Instala("CPEE.MED", "C:\\CLIENTES\\E.MED");
  FicheroProcesoActual = "C:\\CLIENTES\\ANTES.MED";
  // OK with nothing changed asks nothing and writes nothing.
  Carga(ruta, [](frmVESK& f) { Operator::Click(f.cmdAceptar); });
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_FALSE(IsLoaded<frmVESK>());
  EXPECT_EQ(FicheroProcesoActual, ruta);
  // The operator and frequencies come from the loaded definition and are taken into the program's
  // globals.
  EXPECT_EQ(DefinicionVentana.operador, "Vidal");
  EXPECT_EQ(FrecuenciasAdquisicion, (std::vector<std::string>{"10.000", "12.000"}));
  // The file on disk is unchanged, byte for byte.
  EXPECT_EQ(corvane::paths::ReadAll(ruta), corvane::test::Dorada("CPEE.MED"));
  // Taking the definition refreshes the main window exactly once.
  EXPECT_EQ(refrescos, 1);
}

// Load reads the file once: the window shows what Load judged, not what the file holds by the
// time it opens (here another operator's, which a second reading would show).
TEST_F(Ventana, TheWindowOpensOnTheReadingLoadJudged) {
  using namespace corvane::forms;
  const std::string ruta = Instala("CPEE.MED", "C:\\CLIENTES\\E.MED");
  Carga(
      ruta,
      [](frmVESK& f) {
        EXPECT_EQ(f.txtOperador.Text(), "Vidal");
        EXPECT_EQ(f.lstFrecuencias.Items(), (std::vector<std::string>{"10.000", "12.000"}));
        Operator::CloseBox(f);
      },
      [&ruta] {
        // The file is rewritten with another operator after Load's reading and before the window
        // opens. The window still shows the reading that Load judged.
        corvane::paths::WriteAll(ruta, Reemplaza(corvane::test::Dorada("CPEE.MED"), "OPERADOR      Vidal", "OPERADOR      Otro"));
      });
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(Ventana, AValueTheChecksRewriteIsAChangeAndNoWritesNothing) {
  using namespace corvane::forms;
  // -10 is valid but is shown as -10.00 once checked. That rewrite counts as a change even though
  // the operator changed nothing.
  const std::string t = Reemplaza(corvane::test::Dorada("CPEE.MED"), "POTENCIA      -10.00", "POTENCIA      -10");
  corvane::paths::WriteAll("C:\\CLIENTES\\E.MED", t);
  FicheroProcesoActual = "C:\\CLIENTES\\ANTES.MED";
  // The first question is answered Cancel, which keeps the window open. The second is answered No,
  // which closes it without saving.
  host.ExpectBox("WARNING", "The configuration has changed, Do you want to save the changes?", vbCancel);
  host.ExpectBox("WARNING", "The configuration has changed, Do you want to save the changes?", vbNo);
  Carga("C:\\CLIENTES\\E.MED", [](frmVESK& f) {
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.IsLoaded());
    // The rewritten value is already in the box before any save.
    EXPECT_EQ(f.txtPotencia.Text(), "-10.00");
    Operator::Click(f.cmdAceptar);
  });
  host.VerifyAllUsed();
  EXPECT_EQ(host.Boxes()[0].icon, vbExclamation);
  EXPECT_EQ(host.Boxes()[0].buttons, vbYesNoCancel);
  // With No, the file keeps the unrewritten -10.
  EXPECT_EQ(corvane::paths::ReadAll("C:\\CLIENTES\\E.MED"), t);
  // Carga had already made this file current before the window opened. No leaves it so, with no
  // refresh.
  EXPECT_EQ(FicheroProcesoActual, "C:\\CLIENTES\\E.MED");
  EXPECT_EQ(refrescos, 0);
}

TEST_F(Ventana, ANewDefinitionWithItsDefaultsIsSavedAndBecomesCurrent) {
  using namespace corvane::forms;
  // std::tm counts months from 0 and years from 1900. The clock is fixed so the saved date and
  // time are known.
  std::tm momento{};
  momento.tm_year = 2006 - 1900;
  momento.tm_mon = 3;
  momento.tm_mday = 24;
  momento.tm_hour = 10;
  momento.tm_min = 11;
  momento.tm_sec = 12;
  corvane::FixDateTime(momento);
  FicheroProcesoActual = "C:\\CLIENTES\\ANTES.MED";
  host.ExpectBox("WARNING", "The configuration has changed, Do you want to save the changes?", vbYes);
  // The save dialog is answered with a path under the client, project and antenna folders.
  host.AnswerFileDialog("C:\\CLIENTES\\ACME\\RADAR\\BOCINA\\PRUEBA.MED");
  Nueva(1, [](frmVESK& f) {
    // Dated by the program's clock, as it will be saved, not by its default file (01/01/2024).
    EXPECT_EQ(f.lblFecha[1].Caption(), "24/04/2006");
    EXPECT_EQ(f.lblHora[1].Caption(), "10:11:12");
    Operator::Click(f.cmdAceptar);
  });
  host.VerifyAllUsed();
  ASSERT_EQ(host.FileDialogs().size(), 1u);
  const FileDialogRequest& d = host.FileDialogs()[0];
  EXPECT_EQ(d.kind, FileDialogKind::Save);
  EXPECT_EQ(d.title, "Save acquisition file");
  EXPECT_EQ(d.filter, "Fichero de ADQUISICIÓN (*.MED)|*.MED|Todos los Archivos (*.*)|*.*");
  // The dialog opens in the folder made from client, project and antenna. It offers the process
  // name as the file's name.
  EXPECT_EQ(d.initDir, "C:\\CLIENTES\\ACME\\RADAR\\BOCINA");
  EXPECT_EQ(d.fileName, "PRUEBA");
  EXPECT_EQ(d.flags, cdlOFNOverwritePrompt);
  const std::string ruta = "C:\\CLIENTES\\ACME\\RADAR\\BOCINA\\PRUEBA.MED";
  EXPECT_EQ(FicheroProcesoActual, ruta);
  // The prefix typed for the project is kept as the data file name.
  EXPECT_EQ(NombreFicheroDatos, "AB");
  EXPECT_EQ(FrecuenciasAdquisicion, (std::vector<std::string>{"10.000"}));
  EXPECT_EQ(refrescos, 1);
  // The file: the default's values under the project's folder and prefix, dated when it was saved.
  std::string esperado = corvane::test::Plantilla("DEFAULT/CLB.MED");
  esperado = Reemplaza(esperado, "01/01/2024    00:00:00", "24/04/2006    10:11:12");
  esperado = Reemplaza(esperado, "DIRECTORIO    \\\\", "DIRECTORIO    ACME\\RADAR\\BOCINA");
  esperado = Reemplaza(esperado, "FICHDATOS     \r\n", "FICHDATOS     AB\r\n");
  esperado = Reemplaza(esperado, "LIMITES       \r\n", "LIMITES       C:\\CORVANE\\LIMITES.LIM\r\n");
  EXPECT_EQ(corvane::paths::ReadAll(ruta), esperado);
  // Read back, nothing differs from what the window held.
  LeeFicheroAdquisicion(ruta);
  EXPECT_EQ(NombreAntena, "BOCINA");
  // The read-back raised no box of its own: only the save question was ever shown.
  EXPECT_TRUE(host.Boxes().size() == 1);
}

TEST_F(Ventana, ASaveThatFailsKeepsTheWindowAndTheCurrentFile) {
  using namespace corvane::forms;
  // An existing definition is made current so the test can show that it survives the failed save.
  FicheroProcesoActual = Instala("CLB.MED", "C:\\CLIENTES\\ANTES.MED");
  host.ExpectBox("WARNING", "The configuration has changed, Do you want to save the changes?", vbYes);
  // The save path lies in a folder that does not exist.
  host.AnswerFileDialog("C:\\NOEXISTE\\PRUEBA.MED");
  // vbOK answers the error box that the failed save shows.
  host.AnswerBox(vbOK);
  Nueva(1, [&](frmVESK& f) {
    Operator::Click(f.cmdAceptar);
    // After the failure the window stays open. Cancel then closes it.
    EXPECT_TRUE(f.IsLoaded());
    Operator::Click(f.cmdCancelar);
  });
  host.VerifyAllUsed();
  ASSERT_EQ(host.Boxes().size(), 2u);
  EXPECT_EQ(host.Boxes()[1].title, "ERROR VESK");
  const std::string error = "No se pudo guardar el fichero correctamente.\r\nC:\\NOEXISTE\\PRUEBA.MED\r\n";
  // Only the start of the error text is compared. The text that follows the path is not pinned
  // down here.
  EXPECT_EQ(host.Boxes()[1].text.substr(0, error.size()), error);
  // The failed save does not create the missing folder.
  EXPECT_FALSE(corvane::paths::FolderExists("C:\\NOEXISTE"));
  EXPECT_EQ(FicheroProcesoActual, "C:\\CLIENTES\\ANTES.MED");
}

TEST_F(Ventana, ACalibrationIsSavedUnderItsProbe) {
  using namespace corvane::forms;
  host.ExpectBox("WARNING", "The configuration has changed, Do you want to save the changes?", vbYes);
  // The dialog is cancelled, so nothing is written.
  host.CancelFileDialog();
  Nueva(2, [](frmVESK& f) {
    Operator::Click(f.cmdAceptar);
    // The dialog was cancelled: the window stays open.
    EXPECT_TRUE(f.IsLoaded());
    Operator::CloseBox(f);
  });
  // The three probe folders exist under the client's calibration folder, even though the save was
  // cancelled.
  for (const char* sub : {"CPE", "CPC", "CPP"})
    EXPECT_TRUE(corvane::paths::FolderExists("C:\\CALIBRACIONES\\ACME\\" + std::string(sub))) << sub;
  ASSERT_EQ(host.FileDialogs().size(), 1u);
  EXPECT_EQ(host.FileDialogs()[0].title, "Save calibration file");
  EXPECT_EQ(host.FileDialogs()[0].initDir, "C:\\CALIBRACIONES\\ACME");
  EXPECT_EQ(host.FileDialogs()[0].filter, "Fichero de CALIBRACIÓN (*.MED)|*.MED|Todos los Archivos (*.*)|*.*");
  host.VerifyAllUsed();
}

TEST_F(Ventana, OkStopsAtTheFirstFieldThatFails) {
  using namespace corvane::forms;
  struct Caso {
    const char* nombre;
    // `prepara` breaks one rule; `cajas` lists each box with the answer given to it; `foco` is the
    // control that must hold the focus after OK refuses.
    std::function<void(frmVESK&)> prepara;
    std::vector<std::tuple<std::string, std::string, int>> cajas;
    std::function<Control&(frmVESK&)> foco;
  };
  // This is shared by the refusals whose text ends with the same three lines.
  const std::string noDisponible = "\r\nis not available.\r\nPlease select one of the list.";
  const std::vector<Caso> casos = {
      {"no prefix", [](frmVESK& f) { Operator::SetText(f.txtFichDat, ""); },
       {{"WARNING VESK", "Please enter a data file name\r\n(one or two letters or digits)", vbOK}},
       [](frmVESK& f) -> Control& { return f.txtFichDat; }},
      {"no probe type", [](frmVESK& f) { f.cboTipo.SetListIndex(-1); },
       {{"AVISO VESK",
         "El TIPO de SONDA especificado\r\nno se encuentra disponible.\r\nPor favor seleccione uno de la lista", vbOK}},
       [](frmVESK& f) -> Control& { return f.cboTipo; }},
      {"no cal set", [](frmVESK& f) { f.cboCal.SetListIndex(-1); },
       {{"AVISO VESK", "Cal. Set  no especificado\r\n\r\nPor favor escriba un n", vbOK}},
       [](frmVESK& f) -> Control& { return f.cboCal; }},
      {"no frequency",
       [](frmVESK& f) {
         Operator::Select(f.lstFrecuencias, 0);
         Operator::Click(f.cmdQuitarFrec);
       },
       {{"WARNING VESK", "Please enter at least one frequency to the measurement.", vbOK}},
       [](frmVESK& f) -> Control& { return f.txtFrecuencia; }},
      {"a frequency outside new limits is removed", [](frmVESK&) { LimitesActuales.frecMax = corvane::text::NumeroDe("9.000"); },
       {{"FUERA DE RANGO ", "El rango válido de FRECUENCIAS es:\r\n0.100 <= f <= 9.000 (GHz)", vbOK}},
       [](frmVESK& f) -> Control& { return f.txtFrecuencia; }},
      {"no mode", [](frmVESK& f) { f.cboModo.SetListIndex(-1); }, {{"WARNING VESK", "The selected mode" + noDisponible, vbOK}},
       [](frmVESK& f) -> Control& { return f.cboModo; }},
      {"the same axis twice", [](frmVESK& f) { Operator::Select(f.cboEje[1], "POL"); },
       {{"VESK: AXIS", "The selected axis must be different.", vbOK}}, [](frmVESK& f) -> Control& { return f.cboEje[0]; }},
      {"no sweep axis", [](frmVESK& f) { f.cboEje[1].SetListIndex(-1); },
       {{"WARNING VESK", "The selected axis for BARRIDO\r\nis not available.\r\nPlease select one of the list", vbOK}},
       [](frmVESK& f) -> Control& { return f.cboEje[1]; }},
      // The sample store has no place for a point of a POL sweep.
      {"a sweep on POL",
       [](frmVESK& f) {
         Operator::Select(f.cboEje[0], "AZIM");
         Operator::Select(f.cboEje[1], "POL");
       },
       {{"VESK: AXIS",
         "The sweep axis POL has no sample store: a definition that sweeps it cannot be measured. Sweep AZIM, ROLL, "
         "ELEV, EJEX or EJEY.",
         vbOK}},
       [](frmVESK& f) -> Control& { return f.cboEje[1]; }},
      // The 8530 of the limits stores no sweeps for the read at the end of a CAN axis's sweep.
      {"MF on an 8530 with the LENZE drives",
       [](frmVESK& f) {
         // The analyzer is changed on the shared limits. The loop below saves the limits and
         // restores them after each case.
         LimitesActuales.analizador = corvane::config::Analizador::HP8530;
         Operator::Select(f.cboModo, "MULTIFRECUENCIA");
       },
       {{"MULTIFREQUENCY",
         "A multifrequency run on the 8530 analyzer cannot be measured with the LENZE drives (CAN): the analyzer stores "
         "no sweeps to be read at the end of a sweep of a CAN axis, so no sample of the run would be kept.\r\nPlease "
         "sweep with a GPIB positioner controller (ORBIT or JAR), or measure with the ZVA or PNA analyzer.",
         vbOK}},
       [](frmVESK& f) -> Control& { return f.cboModo; }},
      // Radius 20, 8 GHz and step 5: Nmin 44 and 180 / 5 = 36. A definition whose step cannot
      // measure the modes is refused, the focus on the step's increment.
      {"a step too coarse for the modes",
       [](frmVESK& f) {
         Operator::Select(f.lstFrecuencias, 0);
         Operator::Click(f.cmdQuitarFrec);
         Operator::Type(f.txtFrecuencia, "8\r");
         Operator::SetText(f.txtSalto[3], "5");
         // The increment box is left so its own check runs before OK. That check accepts 5.
         Sal(f);
       },
       {{"OUT OF RANGE: INCRTO. (°)",
         "The selected step doesn't allow to\r\nmeasure the minimum number of modes necesary to\r\ndo a correct "
         "measurement --> Nmin = 44\r\nThe maximum values is 180/Nmin = 4.09 (°)",
         vbOK}},
       [](frmVESK& f) -> Control& { return f.txtSalto[3]; }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Some cases change LimitesActuales, so the limits are copied before each window and put back
    // after it.
    const corvane::config::ValoresLimites limites = LimitesActuales;
    Nueva(3, [&](frmVESK& f) {
      c.prepara(f);
      // The boxes for the case are queued after `prepara` runs, so a box raised while preparing
      // would fail the case.
      for (const auto& [titulo, texto, respuesta] : c.cajas) host.ExpectBox(titulo, texto, respuesta);
      Operator::Click(f.cmdAceptar);
      host.VerifyAllUsed();
      EXPECT_TRUE(f.IsLoaded());
      // The refusal moves the focus to the field that failed.
      EXPECT_TRUE(c.foco(f).HasFocus());
      // After the refusal, no field error is left pending and OK is no longer marked as
      // validating.
      EXPECT_EQ(f.ErrorCampo, 0);
      EXPECT_FALSE(f.ValidandoAceptar);
      Operator::CloseBox(f);
    });
    LimitesActuales = limites;
  }
}

// The prefix box holds two characters: a longer text (pasted) is cut to them when the box is left,
// after the warning the opening gives a long prefix, and OK takes the prefix so.
TEST_F(Ventana, APastedPrefixIsCutToTwoCharacters) {
  using namespace corvane::forms;
  Nueva(1, [&](frmVESK& f) {
    // SetText bypasses the key filter, so three characters reach the box, as a paste would deliver
    // them.
    Operator::SetText(f.txtFichDat, "XYZ");
    host.ExpectBox("WARNING VESK", "Data file name is very long\r\nTwo characters will be used.");
    Sal(f);
    host.VerifyAllUsed();
    EXPECT_EQ(f.txtFichDat.Text(), "XY");
    // The definition the window builds takes the cut prefix.
    EXPECT_EQ(f.Definicion().Prefijo(), "XY");
    Operator::CloseBox(f);
  });
}

// ---- Cancel

TEST_F(Ventana, CancelPutsBackTheDefinitionThatWasCurrent) {
  using namespace corvane::acqdef;
  using namespace corvane::forms;
  // Current: a CLB definition; the CPEE one is loaded, edited and cancelled.
  const std::string anterior = Instala("CLB.MED", "C:\\CLIENTES\\ACME\\RADAR\\BOCINA\\AB.MED");
  // The CLB definition is read and analysed so it is the one in the globals when the CPEE file is
  // loaded over it.
  ASSERT_TRUE(LeeFicheroAdquisicion(anterior));
  ASSERT_TRUE(AnalizaFicheroAdquisicion(anterior));
  FicheroProcesoActual = anterior;
  const std::string ruta = Instala("CPEE.MED", "C:\\CLIENTES\\E.MED");
  // A second valid limits file is written so the box can be pointed at it.
  corvane::paths::WriteAll("C:\\CORVANE\\OTRO.LIM", corvane::test::Plantilla("LIMITES.LIM"));
  Carga(ruta, [](frmVESK& f) {
    EXPECT_EQ(ClaveTipoMedida, "CPEE");
    Operator::SetText(f.txtLimites, "C:\\CORVANE\\OTRO.LIM");
    Sal(f);
    // Leaving the box makes the new limits file current at once, before OK or Cancel.
    EXPECT_EQ(FicheroLimitesActual, "C:\\CORVANE\\OTRO.LIM");
    Operator::SetText(f.txtOperador, "Otro");
    // Escape acts as Cancel.
    Operator::Type(f, "\x1b");
  });
  EXPECT_FALSE(IsLoaded<frmVESK>());
  // Cancel restores the earlier file and every global it had set: the type, prefix, operator,
  // frequencies, limits file and its label.
  EXPECT_EQ(FicheroProcesoActual, anterior);
  EXPECT_EQ(CargandoDefinicion, 0);
  EXPECT_EQ(ClaveTipoMedida, "CLB");
  EXPECT_EQ(NombreFicheroDatos, "AB");
  EXPECT_EQ(DefinicionVentana.operador, "Lopez");
  EXPECT_EQ(FrecuenciasAdquisicion, (std::vector<std::string>{"10.000", "12.500"}));
  EXPECT_EQ(FicheroLimitesActual, "C:\\CORVANE\\LIMITES.LIM");
  EXPECT_EQ(etiquetas["limites"], "LIMITES.LIM");
  // Cancel's restore refreshes the main window once.
  EXPECT_EQ(refrescos, 1);
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(Ventana, CancelWithoutAnEarlierDefinitionLeavesNone) {
  // The client is set here, so the test can show that Cancel clears it when no definition was
  // current before.
  NombreCliente = "X";
  Carga(Instala("CPEE.MED", "C:\\CLIENTES\\E.MED"), [](frmVESK& f) { corvane::forms::Operator::Click(f.cmdCancelar); });
  // With no earlier file to return to, Cancel leaves no definition: the type code, key, client and
  // prefix are all emptied.
  EXPECT_EQ(FicheroProcesoActual, "");
  EXPECT_EQ(CodigoTipoMedida, 0);
  EXPECT_EQ(ClaveTipoMedida, "");
  EXPECT_EQ(NombreCliente, "");
  EXPECT_EQ(NombreFicheroDatos, "");
}

TEST_F(Ventana, CancelReadsOtherDefinitionsThroughTheirReaders) {
  using namespace corvane::acqdef;
  using namespace corvane::forms;
  // The vector is static so the capture-free lambdas stored in Relecturas can reach it. It is
  // cleared because its contents would otherwise last between runs.
  static std::vector<std::string> leidos;
  leidos.clear();
  Relecturas.procesado = [](const std::string& ruta) { leidos.push_back("PDD " + ruta); return true; };
  Relecturas.representacion = [](const std::string& ruta) { leidos.push_back("RDR " + ruta); return true; };
  // Cancel rereads the earlier file by its kind. The .PDD file goes through the processing reader
  // and the .rdr file through the representation reader.
  for (const char* previo : {"C:\\CLIENTES\\P.PDD", "C:\\CLIENTES\\R.rdr"}) {
    FicheroProcesoActual = previo;
    Carga(Instala("CPEE.MED", "C:\\CLIENTES\\E.MED"), [](frmVESK& f) { Operator::Click(f.cmdCancelar); });
    // After each Cancel, the earlier file is current again.
    EXPECT_EQ(FicheroProcesoActual, previo);
  }
  // Each reader was called once, with its own path, in the order the files were current.
  EXPECT_EQ(leidos, (std::vector<std::string>{"PDD C:\\CLIENTES\\P.PDD", "RDR C:\\CLIENTES\\R.rdr"}));
}

TEST_F(Ventana, ANewDefinitionClosedWithoutSavingIsDiscarded) {
  using namespace corvane::acqdef;
  using namespace corvane::forms;
  const std::string anterior = Instala("CLB.MED", "C:\\CLIENTES\\ACME\\RADAR\\BOCINA\\AB.MED");
  ASSERT_TRUE(LeeFicheroAdquisicion(anterior));
  ASSERT_TRUE(AnalizaFicheroAdquisicion(anterior));
  FicheroProcesoActual = anterior;
  // No discards the new definition instead of saving it.
  host.ExpectBox("WARNING", "The configuration has changed, Do you want to save the changes?", vbNo);
  Nueva(3, [](frmVESK& f) { Operator::Click(f.cmdAceptar); });
  // The earlier CLB definition stays current, with its prefix and operator.
  EXPECT_EQ(FicheroProcesoActual, anterior);
  EXPECT_EQ(ClaveTipoMedida, "CLB");
  EXPECT_EQ(NombreFicheroDatos, "AB");
  EXPECT_EQ(DefinicionVentana.operador, "Lopez");
  // The close box discards it the same way.
  Nueva(3, [](frmVESK& f) { Operator::CloseBox(f); });
  EXPECT_EQ(ClaveTipoMedida, "CLB");
  EXPECT_EQ(FrecuenciasAdquisicion, (std::vector<std::string>{"10.000", "12.500"}));
  host.VerifyAllUsed();
}

TEST_F(Ventana, HelpOpensTheFinderPageAndTheLimitsButtonFillsTheBox) {
  using namespace corvane::forms;
  corvane::paths::WriteAll("C:\\CORVANE\\OTRO.LIM", corvane::test::Plantilla("LIMITES.LIM"));
  corvane::paths::WriteAll("C:\\CORVANE\\OTRO.TXT", "x");
  // Three file dialogs are answered in order: a .LIM file, then a file of another kind, then a
  // cancel.
  host.AnswerFileDialog("C:\\CORVANE\\OTRO.LIM");
  host.AnswerFileDialog("C:\\CORVANE\\OTRO.TXT");
  // The second answer is refused with this box and does not replace the first.
  host.ExpectBox("FILE ERROR", "Selected file is not a .LIM file.\r\nC:\\CORVANE\\OTRO.TXT");
  host.CancelFileDialog();
  Nueva(3, [](frmVESK& f) {
    Operator::Click(f.cmdAyuda);
    Operator::Click(f.cmdLimites);
    // The first answer fills the box.
    EXPECT_EQ(f.txtLimites.Text(), "C:\\CORVANE\\OTRO.LIM");
    // The button only fills the box; the file becomes current when the box is left.
    EXPECT_EQ(FicheroLimitesActual, "C:\\CORVANE\\LIMITES.LIM");
    // The refused file and the cancelled dialog both leave the box holding the first file.
    Operator::Click(f.cmdLimites);
    Operator::Click(f.cmdLimites);
    EXPECT_EQ(f.txtLimites.Text(), "C:\\CORVANE\\OTRO.LIM");
    // The cancel leaves the dialog's file name empty.
    EXPECT_TRUE(f.dlgVESK.FileName.empty());
    Operator::CloseBox(f);
  });
  // Help made exactly one request, for the help file's finder page.
  ASSERT_EQ(host.HelpRequests().size(), 1u);
  EXPECT_EQ(host.HelpRequests()[0].first, "C:\\CORVANE\\AYUDA\\Ayuda_Quolmar.hlp");
  EXPECT_EQ(host.HelpRequests()[0].second, cdlHelpFinder);
  EXPECT_EQ(host.FileDialogs()[0].title, "Load limit file");
  EXPECT_EQ(host.FileDialogs()[0].filter, "Fichero LÍMITES (*.LIM)|*.LIM|Todos los Archivos (*.*)|*.*");
  EXPECT_EQ(host.FileDialogs()[0].flags, 4100);
  host.VerifyAllUsed();
}

}  // namespace
