// The Utilities menu as an operator goes through it on the headless host, with the real console
// tools (CHANGE, PLENVO) and the stand-ins (VODREL, TRESGAL) in the tools folder: the change of
// acquisition system over a spherical acquisition written from an analytic field, the two
// conversions of measurement files, the circular gain, and what each does with bad input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "acqdef/ProcVesk.h"
#include "config/Configuracion.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/operator.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/process/process.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "shell/ProcDorero.h"
#include "base/Procedimientos.h"
#include "shell/ProcUtilidades.h"
#include "shell/frmCASODorero.h"
#include "shell/frmDoreroSistema.h"
#include "shell/principal.h"
#include "tests/support/adquisicion_esferica.h"
#include "tests/support/hostiles.h"
#include "tests/support/juicio_caja.h"
#include "tests/support/measurement_fixture.h"
#include "tests/support/range_template.h"
#include "tests/support/temp_range.h"
#include "tests/support/valores_clase.h"

namespace corvane::shell {
namespace {

namespace fs = std::filesystem;
namespace text = corvane::text;

const std::string kAntena = "C:\\CLIENTES\\ACME\\P1\\ANT";
const std::string kMed = kAntena + "\\CAMBIO.MED";

// The names and text of one frequency's control file, as dorero's control-file layout has them.
TEST(ProcDorero, ControlFileOfOneFrequency) {
  struct Caso {
    const char* frecuencia;
    const char* codigo;
  };
  // Below 10 GHz the code keeps its leading zero; a fraction of a GHz keeps its MHz.
  for (const Caso& c : {Caso{"9.500", "09500"}, Caso{"12.000", "12000"}, Caso{"10.250", "10250"}}) {
    const NombresDorero n = NombresCambioSistema("C:\\DATOS\\L'ANT\\A.MED", "AB", "NU", c.frecuencia);
    const std::string codigo = c.codigo;
    EXPECT_EQ(n.entrada, "C:\\DATOS\\L'ANT\\AB_" + codigo + ".RNF");
    EXPECT_EQ(n.cabecera, "C:\\DATOS\\L'ANT\\NU_" + codigo + ".RNF");
    EXPECT_EQ(n.binario, "C:\\DATOS\\L'ANT\\NU_" + codigo + ".BNF");
    // An apostrophe of a folder is doubled inside the quoted names.
    EXPECT_EQ(TextoFicheroDorero(n, "2"), "#\r\n'C:\\DATOS\\L''ANT\\AB_" + codigo + ".RNF'\r\n2\r\n'C:\\DATOS\\L''ANT\\NU_" +
                                              codigo + ".RNF'\r\n'C:\\DATOS\\L''ANT\\NU_" + codigo + ".BNF'\r\n");
  }
}

// The pair a listing converts back to, and plenvo's control file.
TEST(ProcUtilidades, PairOfAListing) {
  struct Caso {
    const char* listado;
    const char* cabecera;  // nullptr: refused
    const char* binario;
  };
  const Caso casos[] = {
      {"C:\\D\\X.RNF.ASC", "C:\\D\\X.RNF", "C:\\D\\X.BNF"},
      {"C:\\D\\X.RUF.ASC", "C:\\D\\X.RUF", "C:\\D\\X.BUF"},
      {"C:\\D\\X.REF.ASC", "C:\\D\\X.REF", "C:\\D\\X.BEF"},
      {"C:\\D\\X.CAB.ASC", "C:\\D\\X.CAB", "C:\\D\\X.BIN"},
      // The extension is the header's own, whatever dots the folders hold.
      {"C:\\V1.2\\X.RNF.ASC", "C:\\V1.2\\X.RNF", "C:\\V1.2\\X.BNF"},
      {"C:\\V1.2\\MED.ANT\\X.RCF.ASC", "C:\\V1.2\\MED.ANT\\X.RCF", "C:\\V1.2\\MED.ANT\\X.BCF"},
      // Letter case does not matter; a lower-case header gets a lower-case twin.
      {"C:\\d\\x.rnf.asc", "C:\\d\\x.rnf", "C:\\d\\x.bnf"},
      {"C:\\D\\X.Rnf.Asc", "C:\\D\\X.Rnf", "C:\\D\\X.BNF"},
      // Not <base>.<header extension>.ASC.
      {"C:\\D\\X.ASC", nullptr, nullptr},
      {"C:\\V1.2\\X.ASC", nullptr, nullptr},
      {"C:\\D\\X.TXT.ASC", nullptr, nullptr},
      {"C:\\D\\X.RNF", nullptr, nullptr},
      {"C:\\D\\.RNF.ASC", nullptr, nullptr},
      {".ASC", nullptr, nullptr},
  };
  for (const Caso& c : casos) {
    std::string cabecera = "sin tocar", binario = "sin tocar";
    const bool aceptado = ParejaDeListado(c.listado, cabecera, binario);
    EXPECT_EQ(aceptado, c.cabecera != nullptr) << c.listado;
    if (!aceptado) {
      EXPECT_EQ(cabecera, "sin tocar") << c.listado;
      continue;
    }
    EXPECT_EQ(cabecera, c.cabecera) << c.listado;
    EXPECT_EQ(binario, c.binario) << c.listado;
  }
  EXPECT_EQ(TextoFicheroPlenvo("C:\\A B\\X.RNF.ASC", "C:\\A B\\X.RNF", "C:\\A B\\X.BNF"),
            "#\r\n'C:\\A B\\X.RNF.ASC'\r\n'C:\\A B\\X.RNF'\r\n'C:\\A B\\X.BNF'\r\n");
}

class Utilidades : public ::testing::Test {
 protected:
  Utilidades() {
    for (const char* c : {"C:\\CORVANE", "C:\\CLIENTES", "C:\\CALIBRACIONES"}) paths::MkDir(c);
    CarpetaPrograma = "C:\\CORVANE";
    DirectorioClientes = "C:\\CLIENTES";
    DirectorioCalibraciones = "C:\\CALIBRACIONES";
    test::InstalaConfiguracion(CarpetaPrograma, DirectorioCalibraciones, DirectorioClientes);
    for (const char* programa : {"CHANGE", "PLENVO"})
      fs::copy_file(fs::path(TOOLS_BIN) / programa, range.Host(std::string("CORVANE/EXE/") + programa));
    for (const char* programa : {"VODREL", "TRESGAL"})
      fs::copy_file(fs::path(STANDINS_BIN) / programa, range.Host(std::string("CORVANE/EXE/") + programa));
    // The children resolve drive C as this test maps it.
    ::setenv("CORVANE_DRIVES", paths::Drives().ToString().c_str(), 1);
    FicheroProcesoActual.clear();
    FicheroDatosActual.clear();
    CodigoTipoMedida = 0;
    AsignaTipoMedida();
    // Every child program started, with its arguments and the folder it started in.
    process::WatchChildren(process::ChildWatcher{
        [this](const process::Command& c, const fs::path& carpeta, bool) {
          std::string linea = c.program.filename().string();
          for (const std::string& a : c.args) linea += " " + a;
          programas.push_back(linea + " | " + paths::ToWindows(carpeta));
        },
        nullptr});
  }
  ~Utilidades() override {
    process::WatchChildren({});
    ::unsetenv("CORVANE_DRIVES");
    FicheroProcesoActual.clear();
    FicheroDatosActual.clear();
  }
  corvane::shell::frmPrincipal& Principal() {
    corvane::shell::frmPrincipal& p = forms::The<corvane::shell::frmPrincipal>();
    p.Show();
    return p;
  }
  bool Existe(const std::string& ruta) const { return paths::FileExists(ruta); }
  // Files of the folder whose names start with a dot: what a run may have left aside.
  std::vector<std::string> Ocultos(const std::string& carpeta) const {
    std::vector<std::string> out;
    for (const std::string& n : paths::ListFiles(carpeta, ".*")) out.push_back(n);
    return out;
  }

  test::AdquisicionEsferica Esferica() const {
    test::AdquisicionEsferica a;
    a.carpeta = kAntena;
    a.directorio = "ACME\\P1\\ANT";
    return a;
  }
  // Through the menu: case, definition, then what the operator does in the change window.
  void CambiaSistema(corvane::shell::frmPrincipal& p, int caso, const std::string& med,
                     std::function<void(corvane::shell::frmDoreroSistema&)> enCambio) {
    host.OnModal<corvane::shell::frmCASODorero>([&, caso](corvane::shell::frmCASODorero& f) {
      host.AnswerFileDialog(med);
      host.OnModal<corvane::shell::frmDoreroSistema>(enCambio);
      forms::Operator::Click(caso == 1 ? f.cmdCaso1 : caso == 2 ? f.cmdCaso2 : f.cmdCaso3);
    });
    forms::Operator::ChooseMenu(p.mnuDoreroSistemaADQ);
  }

  test::TempRange range;
  forms::HeadlessHost host;
  std::vector<std::string> programas;
};

// ---------------------------------------------------------------------------------------------
// Change of acquisition system

TEST_F(Utilidades, ChangeOfSystemOverTwoFrequencies) {
  using text::kCrLf;
  CreaRutaCompleta(kAntena);
  const test::AdquisicionEsferica a = Esferica();
  test::EscribeAdquisicionEsferica(a, "CAMBIO.MED");
  corvane::shell::frmPrincipal& p = Principal();
  // The main window's own definition, which the utility must leave as it found it.
  FicheroProcesoActual = "C:\\CLIENTES\\OTRA\\OTRA.MED";
  DefinicionVentana.operador = "Otro";
  FrecuenciasAdquisicion = {"3.000"};
  NombreFicheroDatos = "ZZ";
  NombreCliente = "OTRA";
  CodigoTipoMedida = 4;
  AsignaTipoMedida();
  FicheroDatosActual = "C:\\CLIENTES\\OTRA\\ZZ_03000.RNF";
  const std::string carpetaAntes = paths::CurDir();

  CambiaSistema(p, 1, kMed, [&](corvane::shell::frmDoreroSistema& f) {
    EXPECT_EQ(f.Caption(), "Change acquisition system");
    EXPECT_EQ(f.fraDatos.Caption(), "DATOS CASO 1: barrido en theta por delante --> barrido en phi");
    EXPECT_EQ(f.lblFecha[1].Caption(), "03/05/2024");
    EXPECT_EQ(f.lblHora[1].Caption(), "16:45:00");
    EXPECT_EQ(f.txtOperador.Text(), "Vidal");
    EXPECT_EQ(f.txtClasif.Text(), "Publico");
    EXPECT_EQ(f.txtFichDat.Text(), "AB");
    EXPECT_EQ(f.txtDescrip.Text(), "Bocina de prueba" + kCrLf + "segunda linea");
    EXPECT_EQ(f.lstFrecuencias.Items(), (std::vector<std::string>{"9.500", "12.000"}));
    // The definition's configuration and the one the change leads to: the axes swap roles.
    EXPECT_EQ(f.txtEJE_saltoIni.Text(), "POL");
    EXPECT_EQ(f.txtSalto[1].Text() + " " + f.txtSalto[2].Text() + " " + f.txtSalto[3].Text(), "-20.00 20.00 5.00");
    EXPECT_EQ(f.txtEJE_barridoIni.Text(), "AZIM");
    EXPECT_EQ(f.txtBarrido[1].Text() + " " + f.txtBarrido[2].Text() + " " + f.txtBarrido[3].Text(), "0.00 180.00 15.00");
    EXPECT_EQ(f.txtEJE_saltoDorero.Text(), "AZIM");
    EXPECT_EQ(f.txtSalto[0].Text() + " " + f.txtSalto[4].Text() + " " + f.txtSalto[5].Text(), "0.00 180.00 15.00");
    EXPECT_EQ(f.txtEJE_barridoDorero.Text(), "POL");
    EXPECT_EQ(f.txtBarrido[4].Text() + " " + f.txtBarrido[0].Text() + " " + f.txtBarrido[5].Text(), "0.00 360.00 5.00");
    EXPECT_FALSE(f.txtSalto[1].Enabled());
    EXPECT_TRUE(f.txtNuevoNombre.Enabled());
    EXPECT_EQ(f.txtNuevoNombre.MaxLength(), 2);
    forms::Operator::SetText(f.txtNuevoNombre, "NU");
    forms::Operator::Click(f.cmdAceptar);
  });

  ASSERT_EQ(host.FileDialogs().size(), 1u);
  EXPECT_EQ(host.FileDialogs()[0].title, "Measurement file");
  EXPECT_EQ(host.FileDialogs()[0].filter, "Fichero de ADQUISICIÓN (*.MED)|*.MED|Todos los Archivos (*.*)|*.*");
  EXPECT_EQ(host.FileDialogs()[0].initDir, "C:\\CLIENTES");
  EXPECT_TRUE(host.Boxes().empty()) << host.Boxes().front().text;
  // One run a frequency, from the tools folder, on the fixed control file, which is gone after.
  EXPECT_EQ(programas, (std::vector<std::string>{"CHANGE C:\\FichDorero.txt | C:\\CORVANE\\EXE",
                                                 "CHANGE C:\\FichDorero.txt | C:\\CORVANE\\EXE"}));
  EXPECT_FALSE(Existe(FicheroEntradaDorero));
  EXPECT_EQ(paths::CurDir(), carpetaAntes);
  // The status box ends with both frequencies' pairs and a last line for the whole change.
  EXPECT_EQ(p.txtVesk.Text(), " " + kCrLf + "CHANGE ACQUISITION SYSTEM" + kCrLf + "Change file:" + kCrLf + kAntena +
                                  "\\NU_09500.RNF" + kCrLf + kAntena + "\\NU_09500.BNF" + kCrLf + "PROCESS COMPLETED" +
                                  kCrLf + "Change file:" + kCrLf + kAntena + "\\NU_12000.RNF" + kCrLf + kAntena +
                                  "\\NU_12000.BNF" + kCrLf + "PROCESS COMPLETED" + kCrLf + " " + kCrLf +
                                  "PROCESS COMPLETED" + kCrLf);
  EXPECT_FALSE(p.txtIndicador.Visible());
  EXPECT_FALSE(p.tmrReloj.Enabled());
  EXPECT_TRUE(Ocultos(kAntena).empty());

  // The new pairs are the field itself on the changed grid: theta 0 to 20 in 5 rows, phi 0 to
  // 345 in 24 columns; off the axis row every sample is the field at its angles, each frequency
  // its own.
  for (double fr : a.frecuencias) {
    const std::string base = kAntena + "\\NU_" + test::CodigoFrecuencia(fr);
    const auto h = test::SplitCrLf(test::ReadBytes(base + ".RNF"));
    ASSERT_GT(h.size(), 22u);
    EXPECT_EQ(text::Trim(h[5].substr(17)), base + ".BNF");
    const auto v = test::ReadComplexBinary(base + ".BNF");
    ASSERT_EQ(v.size(), 2u * 5 * 24);
    for (int t = 2; t <= 5; ++t)
      for (int q = 1; q <= 24; ++q) {
        const auto c = test::CampoMedido(fr, 5.0 * (t - 1), 15.0 * (q - 1));
        ASSERT_NEAR(std::abs(v[static_cast<std::size_t>((t - 1) * 24 + q - 1)] - c.th), 0.0, 1e-12) << fr << " " << t << " " << q;
        ASSERT_NEAR(std::abs(v[static_cast<std::size_t>((5 + t - 1) * 24 + q - 1)] - c.ph), 0.0, 1e-12);
      }
  }

  // What the main window had is back.
  EXPECT_EQ(FicheroProcesoActual, "C:\\CLIENTES\\OTRA\\OTRA.MED");
  EXPECT_EQ(DefinicionVentana.operador, "Otro");
  EXPECT_EQ(FrecuenciasAdquisicion, std::vector<std::string>{"3.000"});
  EXPECT_EQ(NombreFicheroDatos, "ZZ");
  EXPECT_EQ(NombreCliente, "OTRA");
  EXPECT_EQ(ClaveTipoMedida, "CPEP");
  EXPECT_EQ(FicheroDatosActual, "C:\\CLIENTES\\OTRA\\ZZ_03000.RNF");
}

// A grid that dorero's case cannot take: dorero writes nothing, and the window says so instead of
// "PROCESS COMPLETED"; an old pair under the new names, which the operator agreed to replace,
// is still there as it was.
TEST_F(Utilidades, AFailedChangeIsReportedAndChangesNothing) {
  using text::kCrLf;
  using forms::Operator;
  CreaRutaCompleta(kAntena);
  test::AdquisicionEsferica a = Esferica();
  a.frecuencias = {12.0};
  test::EscribeAdquisicionEsferica(a, "CAMBIO.MED");
  paths::WriteAll(kAntena + "\\NU_12000.RNF", "cabecera anterior");
  paths::WriteAll(kAntena + "\\NU_12000.BNF", "binario anterior");
  corvane::shell::frmPrincipal& p = Principal();

  host.ExpectBox("WARNING CHANGE ACQUISITION SYSTEM", "The new acquisition files already exist:" + kCrLf + kAntena +
                                                          "\\NU_12000.RNF" + kCrLf + kAntena + "\\NU_12000.BNF" + kCrLf +
                                                          "Do you want to replace them?",
                 forms::vbYes);
  host.ExpectBox("ERROR CHANGE ACQUISITION SYSTEM", "The change of acquisition system failed for:" + kCrLf + kAntena +
                                                        "\\AB_12000.RNF" + kCrLf +
                                                        "    CHANGE ended with code 1" + kCrLf +
                                                        "Últimas líneas de CHANGE:" + kCrLf +
                                                        "# ERROR: THETA FINAL DISTINTO DE 360º" + kCrLf +
                                                        "- FIN DEL PROGRAMA DORERO-" + kCrLf +
                                                        "No file of these was changed.");
  // Case 3 needs theta ending at 360; this acquisition's theta ends at 20.
  CambiaSistema(p, 3, kMed, [&](corvane::shell::frmDoreroSistema& f) {
    Operator::SetText(f.txtNuevoNombre, "NU");
    Operator::Click(f.cmdAceptar);
  });
  host.VerifyAllUsed();
  EXPECT_EQ(test::ReadBytes(kAntena + "\\NU_12000.RNF"), "cabecera anterior");
  EXPECT_EQ(test::ReadBytes(kAntena + "\\NU_12000.BNF"), "binario anterior");
  EXPECT_TRUE(Ocultos(kAntena).empty());
  EXPECT_FALSE(Existe(FicheroEntradaDorero));
  EXPECT_EQ(p.txtVesk.Text(), " " + kCrLf + "CHANGE ACQUISITION SYSTEM" + kCrLf + "Change file:" + kCrLf + kAntena +
                                  "\\NU_12000.RNF" + kCrLf + kAntena + "\\NU_12000.BNF" + kCrLf + " " + kCrLf +
                                  "PROCESS NOT COMPLETED" + kCrLf + "CHANGE ended with code 1" + kCrLf);
  // The box shows its end, where the reason is.
  EXPECT_EQ(p.txtVesk.SelStart(), static_cast<int>(p.txtVesk.Text().size()));
  EXPECT_FALSE(p.txtIndicador.Visible());

  // Without input files (a definition whose data are elsewhere) dorero is not even started.
  paths::KillFile(kAntena + "\\AB_12000.RNF");
  programas.clear();
  host.AnswerBox(forms::vbYes);
  host.ExpectBox("ERROR CHANGE ACQUISITION SYSTEM", "The change of acquisition system failed for:" + kCrLf + kAntena +
                                                        "\\AB_12000.RNF" + kCrLf + "    The measurement file is not there: " +
                                                        kAntena + "\\AB_12000.RNF" + kCrLf + "No file of these was changed.");
  CambiaSistema(p, 1, kMed, [&](corvane::shell::frmDoreroSistema& f) {
    Operator::SetText(f.txtNuevoNombre, "NU");
    Operator::Click(f.cmdAceptar);
  });
  EXPECT_TRUE(programas.empty());
  EXPECT_EQ(test::ReadBytes(kAntena + "\\NU_12000.BNF"), "binario anterior");
  host.VerifyAllUsed();
}

// dorero meeting a full disc ends with its file error (2), its own result left as it was: the
// change goes no further than that frequency, one box says so and quotes it, and the earlier pair
// under the new name is as it was.
TEST_F(Utilidades, ADoreroThatCannotWriteItsFilesStopsTheChange) {
  using text::kCrLf;
  CreaRutaCompleta(kAntena);
  test::AdquisicionEsferica a = Esferica();
  a.frecuencias = {9.5, 12.0};
  test::EscribeAdquisicionEsferica(a, "CAMBIO.MED");
  paths::WriteAll(kAntena + "\\NU_09500.RNF", "cabecera anterior");
  paths::WriteAll(kAntena + "\\NU_09500.BNF", "binario anterior");
  const fs::path change = range.Host("CORVANE/EXE/CHANGE");
  fs::remove(change);
  std::ofstream(change) << "#!/bin/sh\necho \"Write error on file 'NU_09500.BNF': No space left on device\"\nexit 2\n";
  fs::permissions(change, fs::perms::owner_all);
  corvane::shell::frmPrincipal& p = Principal();
  host.AnswerBox(forms::vbYes);
  host.ExpectBox("ERROR CHANGE ACQUISITION SYSTEM", "The change of acquisition system failed for:" + kCrLf + kAntena +
                                                        "\\AB_09500.RNF" + kCrLf + "    CHANGE ended with code 2" + kCrLf +
                                                        "Últimas líneas de CHANGE:" + kCrLf +
                                                        "Write error on file 'NU_09500.BNF': No space left on device" +
                                                        kCrLf + "No file of these was changed." + kCrLf +
                                                        "The change stopped there: the frequencies after it were not "
                                                        "changed.");
  CambiaSistema(p, 1, kMed, [&](corvane::shell::frmDoreroSistema& f) {
    forms::Operator::SetText(f.txtNuevoNombre, "NU");
    forms::Operator::Click(f.cmdAceptar);
  });
  host.VerifyAllUsed();
  EXPECT_EQ(programas.size(), 1u);
  EXPECT_EQ(test::ReadBytes(kAntena + "\\NU_09500.BNF"), "binario anterior");
  EXPECT_FALSE(Existe(kAntena + "\\NU_12000.RNF"));
  EXPECT_FALSE(Existe(FicheroEntradaDorero));
}

// What OK refuses: each box in the window's style, the focus back in the new name, no dorero run
// and no file written.
TEST_F(Utilidades, TheChangeWindowRefusesWhatDoreroCannotTake) {
  using forms::Operator;
  // A folder deep enough that the names pass dorero's 72 characters.
  const std::string hondo = "C:\\CLIENTES\\ACME\\P1\\ANTENA DE BOCINA CORRUGADA DE DOBLE BANDA KU";
  CreaRutaCompleta(hondo);
  CreaRutaCompleta(kAntena);
  test::AdquisicionEsferica a = Esferica();
  test::EscribeAdquisicionEsferica(a, "CAMBIO.MED");
  a.carpeta = hondo;
  a.directorio = "ACME\\P1\\ANTENA DE BOCINA CORRUGADA DE DOBLE BANDA KU";
  test::EscribeAdquisicionEsferica(a, "CAMBIO.MED");
  ASSERT_GT((hondo + "\\NU_09500.RNF").size(), kNombreMaximoHerramienta);
  corvane::shell::frmPrincipal& p = Principal();

  struct Caso {
    const char* definicion;
    const char* nombre;
    std::string texto;
    int respuesta;
  };
  const std::string aviso = "WARNING CHANGE ACQUISITION SYSTEM";
  const std::vector<Caso> casos = {
      {"corta", "", "You have to enter a name for the new acquisition file", forms::vbOK},
      {"corta", "ab", "You have to enter a different name to the acquisition file", forms::vbOK},
      {"corta", "A.", "The name of the new acquisition file may only hold letters and digits", forms::vbOK},
      {"larga", "NU", "The file names are longer than CHANGE accepts (72 characters):" + text::kCrLf + hondo + "\\AB_09500.RNF",
       forms::vbOK},
  };
  for (const Caso& c : casos) {
    host.ExpectBox(aviso, c.texto, c.respuesta);
    CambiaSistema(p, 1, std::string(c.definicion) == "corta" ? kMed : hondo + "\\CAMBIO.MED", [&](corvane::shell::frmDoreroSistema& f) {
      Operator::SetText(f.txtNuevoNombre, c.nombre);
      Operator::Click(f.cmdAceptar);
      EXPECT_TRUE(f.txtNuevoNombre.HasFocus()) << c.texto;
      EXPECT_TRUE(f.IsLoaded()) << c.texto;
      Operator::Click(f.cmdCancelar);
    });
    host.VerifyAllUsed();
  }

  // An existing pair that the operator does not want replaced.
  paths::WriteAll(kAntena + "\\NU_09500.RNF", "anterior");
  host.AnswerBox(forms::vbNo);
  CambiaSistema(p, 1, kMed, [&](corvane::shell::frmDoreroSistema& f) {
    Operator::SetText(f.txtNuevoNombre, "NU");
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.IsLoaded());
    Operator::Click(f.cmdCancelar);
  });
  EXPECT_EQ(host.Boxes().back().buttons, forms::vbYesNo);
  EXPECT_TRUE(programas.empty());
  EXPECT_EQ(test::ReadBytes(kAntena + "\\NU_09500.RNF"), "anterior");
  EXPECT_FALSE(Existe(kAntena + "\\NU_12000.RNF"));
}

// Every text of the hostile table that is no data-file prefix (one or two letters or digits) as the
// new prefix: each is refused by its box with the focus back in the name, and CHANGE never runs.
TEST_F(Utilidades, EveryHostileTextAsTheNewPrefix) {
  using forms::Operator;
  CreaRutaCompleta(kAntena);
  test::EscribeAdquisicionEsferica(Esferica(), "CAMBIO.MED");
  corvane::shell::frmPrincipal& p = Principal();
  CambiaSistema(p, 2, kMed, [&](corvane::shell::frmDoreroSistema& f) {
    for (const test::ValorHostil& v : test::ValoresHostiles()) {
      if (test::ValorDe(test::Prefijos(), v.texto)) continue;
      SCOPED_TRACE(v.nombre);
      const std::size_t antes = host.Boxes().size();
      host.AnswerBox(forms::vbOK);
      Operator::SetText(f.txtNuevoNombre, v.texto);
      Operator::Click(f.cmdAceptar);
      ASSERT_EQ(host.Boxes().size(), antes + 1);
      EXPECT_EQ(host.Boxes().back().title, "WARNING CHANGE ACQUISITION SYSTEM");
      EXPECT_EQ(test::FallaDeCaja(host.Boxes().back().text), "");
      EXPECT_TRUE(f.txtNuevoNombre.HasFocus());
    }
    Operator::Click(f.cmdCancelar);
  });
  host.VerifyAllUsed();
  EXPECT_TRUE(programas.empty());
  EXPECT_FALSE(Existe(FicheroEntradaDorero));
}

// The end angle the change window shows for the output sweep is worked out from the definition's
// step increment, read whole by the reader of a definition: an increment that is none ("3.0.",
// which the definition's filter of digits, points and signs lets through) is no increment, and
// gives no end to show, never the end of its leading number.
TEST_F(Utilidades, TheChangeWindowShowsNoEndForAnIncrementThatIsNoNumber) {
  using text::kCrLf;
  CreaRutaCompleta(kAntena);
  const test::AdquisicionEsferica a = Esferica();
  test::EscribeAdquisicionEsferica(a, "CAMBIO.MED");
  std::string texto = test::TextoDefinicionEsferica(a);
  const std::size_t paso = texto.find("5.00          50.00");
  ASSERT_NE(paso, std::string::npos);
  texto.replace(paso, 4, "3.0.");
  paths::WriteAll(kMed, texto);
  corvane::shell::frmPrincipal& p = Principal();
  // The definition's reader takes no increment from it, and says so (once: the parser counts no
  // modes without it, and says nothing of its own).
  host.ExpectBox("AVISO VESK", "Se han ignorado algunas entradas, compruebe la configuración" + kCrLf + kMed +
                                   ", line 17: the increment \"3.0.\" is not a number (digits with at most one \".\" and an "
                                   "optional \"-\", at most 24 characters).",
                 forms::vbOK);
  CambiaSistema(p, 2, kMed, [&](corvane::shell::frmDoreroSistema& f) {
    EXPECT_EQ(f.txtSalto[3].Text(), "");
    EXPECT_EQ(f.txtBarrido[0].Text(), "");
    EXPECT_EQ(f.txtBarrido[5].Text(), "");
    forms::Operator::Click(f.cmdCancelar);
  });
  EXPECT_EQ(host.Boxes().size(), 1u);
  EXPECT_TRUE(programas.empty());
}

// A file chosen in the dialogs of the utilities, where a name can be typed, that is no path the
// program can use (a level that climbs, a device, a quote, longer than a file's path a file holds)
// is refused with one box before anything is written or started.
TEST_F(Utilidades, AChosenFileThatIsNoUsablePathStartsNothing) {
  using forms::Operator;
  // The files are there (the dialogs take only existing files); the host's file system holds
  // names Windows would not.
  for (const std::string& nombre : std::vector<std::string>{"X", "CLIENTES/CON", "CLIENTES/A\"B", "CLIENTES/" + std::string(190, 'L')})
    for (const char* ext : {".RNF", ".RNF.ASC", ".MED"}) std::ofstream(range.Host(nombre + ext)) << "x";
  corvane::shell::frmPrincipal& p = Principal();
  const std::vector<std::string> rutas = {"C:\\CLIENTES\\..\\X.RNF", "C:\\CLIENTES\\CON.RNF",
                                          "C:\\CLIENTES\\A\"B.RNF", "C:\\CLIENTES\\" + std::string(190, 'L') + ".RNF"};
  struct Item {
    forms::Menu corvane::shell::frmPrincipal::*menu;
    std::string extension, titulo;
  } items[] = {{&corvane::shell::frmPrincipal::mnuArchivoBinAsc, "", "WARNING BINARY --> ASCII"},
               {&corvane::shell::frmPrincipal::mnuArchivoAscBin, ".ASC", "WARNING ASCII --> BINARY"},
               {&corvane::shell::frmPrincipal::mnuDoreroSistemaADQ, "", "FILE ERROR"}};
  for (const Item& item : items) {
    for (const std::string& base : rutas) {
      std::string ruta = base + item.extension;
      if (item.menu == &corvane::shell::frmPrincipal::mnuDoreroSistemaADQ) ruta = ruta.substr(0, ruta.size() - 4) + ".MED";
      SCOPED_TRACE(item.titulo + " " + ruta.substr(0, 40));
      const std::size_t antes = host.Boxes().size();
      host.AnswerBox(forms::vbOK);
      if (item.menu == &corvane::shell::frmPrincipal::mnuDoreroSistemaADQ) {
        host.OnModal<corvane::shell::frmCASODorero>([&](corvane::shell::frmCASODorero& f) {
          host.AnswerFileDialog(ruta);
          Operator::Click(f.cmdCaso1);
          Operator::CloseBox(f);
        });
      } else {
        host.AnswerFileDialog(ruta);
      }
      Operator::ChooseMenu(p.*item.menu);
      host.VerifyAllUsed();
      ASSERT_EQ(host.Boxes().size(), antes + 1);
      EXPECT_EQ(host.Boxes().back().title, item.titulo);
      EXPECT_EQ(host.Boxes().back().text.rfind("The file cannot be used:\r\n", 0), 0u) << host.Boxes().back().text;
      EXPECT_EQ(test::FallaDeCaja(host.Boxes().back().text), "");
    }
  }
  EXPECT_TRUE(programas.empty());
  EXPECT_TRUE(host.Viewers().empty());
}

// The case window takes only definitions that parse and are spherical; anything else leaves it
// open, with nothing read into the change and the main window's definition as it was.
TEST_F(Utilidades, TheCaseWindowTakesOnlySphericalDefinitions) {
  using forms::Operator;
  CreaRutaCompleta(kAntena);
  test::AdquisicionEsferica a = Esferica();
  a.tipo = 1;  // far-field line sweep
  test::EscribeAdquisicionEsferica(a, "LINEAS.MED");
  paths::WriteAll(kAntena + "\\ROTA.MED", "esto no es una definicion\r\n");
  paths::WriteAll(kAntena + "\\NOTAS.TXT", "TIPO_MEDIDA 3\r\n");
  corvane::shell::frmPrincipal& p = Principal();
  FicheroProcesoActual = "C:\\CLIENTES\\OTRA\\OTRA.MED";
  NombreFicheroDatos = "ZZ";
  CodigoTipoMedida = 3;
  AsignaTipoMedida();

  host.OnModal<corvane::shell::frmCASODorero>([&](corvane::shell::frmCASODorero& f) {
    EXPECT_EQ(f.Caption(), "Change acquisition system");
    EXPECT_EQ(f.lblTitulo.Caption(), "- PLEASE SELECT A  CASE-");
    EXPECT_EQ(f.lblCaso3.Caption(), "Phi reverse sweep     -->     Phi forward sweep");
    // A cancelled dialog: nothing.
    host.CancelFileDialog();
    Operator::Click(f.cmdCaso1);
    EXPECT_TRUE(host.Boxes().empty());
    // Not a definition file.
    host.AnswerFileDialog(kAntena + "\\NOTAS.TXT");
    host.ExpectBox("FILE ERROR", "Selected file is not a .MED file." + text::kCrLf + kAntena + "\\NOTAS.TXT");
    Operator::Click(f.cmdCaso2);
    // A definition of another type.
    host.AnswerFileDialog(kAntena + "\\LINEAS.MED");
    host.ExpectBox("WARNING CHANGE ACQUISITION SYSTEM",
                   "Only a spherical near-field acquisition can change its acquisition system." + text::kCrLf +
                       "The selected file is: MEDIDA DE CAMPO LEJANO --> BARRIDO POR LINEAS");
    Operator::Click(f.cmdCaso1);
    // A file that does not parse: the definition parser's own boxes.
    host.AnswerFileDialog(kAntena + "\\ROTA.MED");
    const std::size_t antes = host.Boxes().size();
    host.AnswerBox(forms::vbOK);
    host.AnswerBox(forms::vbOK);
    Operator::Click(f.cmdCaso3);
    ASSERT_GT(host.Boxes().size(), antes);
    EXPECT_EQ(host.Boxes()[antes].title, "ERROR VESK");
    EXPECT_TRUE(f.IsLoaded());
    Operator::CloseBox(f);
  });
  Operator::ChooseMenu(p.mnuDoreroSistemaADQ);
  EXPECT_EQ(host.ModalWindows(), std::vector<std::string>{"frmCASODorero"});
  EXPECT_TRUE(programas.empty());
  EXPECT_EQ(FicheroProcesoActual, "C:\\CLIENTES\\OTRA\\OTRA.MED");
  EXPECT_EQ(NombreFicheroDatos, "ZZ");
  EXPECT_EQ(ClaveTipoMedida, "CPEE");
}

// ---------------------------------------------------------------------------------------------
// Conversions of measurement files

// Binary to ASCII through VODREL with the listing shown in the viewer, then the listing back to a
// pair through plenvo in a folder whose name holds blanks: the new pair holds the values of the
// listing (single precision of the listing's five decimals).
TEST_F(Utilidades, BinaryToAsciiAndBack) {
  const std::string carpeta = "C:\\CLIENTES\\ACME SA\\PROY 1\\ANT";
  CreaRutaCompleta(carpeta);
  CreaRutaCompleta("C:\\CONV, V1.2");
  test::MeasurementPair par;
  par.header = carpeta + "\\AB_12000.RNF";
  par.binary = carpeta + "\\AB_12000.BNF";
  par.n1 = 7, par.outerStart = -3, par.outerEnd = 3, par.n2 = 4, par.innerStart = 0, par.innerEnd = 270;
  test::WriteMeasurementPair(par);
  corvane::shell::frmPrincipal& p = Principal();

  host.AnswerFileDialog(par.header);
  forms::Operator::ChooseMenu(p.mnuArchivoBinAsc);
  ASSERT_EQ(host.FileDialogs().size(), 1u);
  EXPECT_EQ(host.FileDialogs()[0].title, "Transform measurement file");
  EXPECT_EQ(host.FileDialogs()[0].filter,
            "Fich. de MEDIDA (*.CAB, *.RNF)|*.CAB;*.RNF|Fich. MEDIDA Compensado (*.RCF)|*.RCF|Fich. MEDIDA Transf. "
            "(*.RFF, *.RUF)|*.RFF; *.RUF|Todos los Archivos (*.*)|*.*");
  EXPECT_EQ(host.Viewers(), std::vector<std::string>{"notepad.exe " + par.header + ".ASC"});
  EXPECT_EQ(p.dirTrabajo.Path(), carpeta);
  EXPECT_EQ(paths::CurDir(), carpeta);
  EXPECT_TRUE(Existe(par.header + ".ASC"));
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_EQ(p.txtVesk.Text(), "TRANSFORMANDO A ASCII...\r\n" + par.header + "\r\n" + par.header + ".ASC\r\nFINALIZADA LA CONVERSIÓN A ASCII");

  // Back, in another folder: no question, the pair beside the listing.
  const std::string listado = "C:\\CONV, V1.2\\AB_12000.RNF.ASC";
  paths::FileCopy(par.header + ".ASC", listado);
  programas.clear();
  host.AnswerFileDialog(listado);
  forms::Operator::ChooseMenu(p.mnuArchivoAscBin);
  EXPECT_TRUE(host.Boxes().empty()) << host.Boxes().front().text;
  EXPECT_EQ(host.FileDialogs().back().title, "Transform ASCII file");
  EXPECT_EQ(host.FileDialogs().back().filter, "Fich. de MEDIDA (*.ASC)|*.ASC|Todos los Archivos (*.*)|*.*");
  // The control file's path is one argument; the current folder is the one before the run.
  EXPECT_EQ(programas, std::vector<std::string>{"PLENVO C:\\CONV, V1.2\\plenvo.txt | C:\\CORVANE\\EXE"});
  EXPECT_EQ(paths::CurDir(), carpeta);
  EXPECT_FALSE(Existe("C:\\CONV, V1.2\\plenvo.txt"));
  EXPECT_EQ(p.txtDirTrabajo.Text(), "C:\\CONV, V1.2");
  EXPECT_EQ(p.dirTrabajo.Path(), carpeta);
  EXPECT_EQ(FicheroDatosActual, listado);
  const auto h = test::SplitCrLf(test::ReadBytes("C:\\CONV, V1.2\\AB_12000.RNF"));
  ASSERT_GT(h.size(), 24u);
  EXPECT_EQ(text::Trim(h[5].substr(17)), "C:\\CONV, V1.2\\AB_12000.BNF");
  const auto original = test::ReadComplexBinary(par.binary);
  const auto vuelta = test::ReadComplexBinary("C:\\CONV, V1.2\\AB_12000.BNF");
  ASSERT_EQ(vuelta.size(), original.size());
  for (std::size_t k = 0; k < original.size(); ++k)
    EXPECT_NEAR(std::abs(vuelta[k] - original[k]), 0.0, 1e-5 * std::abs(original[k]) + 1e-9) << k;
}

TEST_F(Utilidades, AsciiToBinaryRefusesAndReports) {
  using text::kCrLf;
  using forms::Operator;
  const std::string carpeta = "C:\\DATOS";
  CreaRutaCompleta(carpeta);
  corvane::shell::frmPrincipal& p = Principal();
  const std::string aviso = "WARNING ASCII --> BINARY";

  // Not named after a header: nothing is written, plenvo is not started.
  paths::WriteAll(carpeta + "\\X.ASC", "listado");
  host.AnswerFileDialog(carpeta + "\\X.ASC");
  host.ExpectBox(aviso, "The file is not the ASCII listing of a measurement file:" + kCrLf + carpeta + "\\X.ASC" + kCrLf +
                            "A listing is named after its header followed by .ASC (X.RNF.ASC, X.CAB.ASC, ...).");
  Operator::ChooseMenu(p.mnuArchivoAscBin);

  // Names longer than plenvo keeps: the listing's, or only the control file's beside it.
  const std::string hondo = "C:\\DATOS\\UNA CARPETA CON UN NOMBRE MUY LARGO PARA PLENVO";
  struct Largo {
    std::string listado, nombre;
  };
  for (const Largo& l : {Largo{hondo + "\\AB_12000.RNF.ASC", hondo + "\\AB_12000.RNF.ASC"},
                         Largo{hondo + "XXXXXX\\A.RNF.ASC", hondo + "XXXXXX\\plenvo.txt"}}) {
    CreaRutaCompleta(CarpetaFichero(l.listado));
    paths::WriteAll(l.listado, "listado");
    ASSERT_LE(l.listado.size(), kNombreMaximoHerramienta + 1);
    host.AnswerFileDialog(l.listado);
    host.ExpectBox(aviso, "The file names are longer than PLENVO accepts (72 characters):" + kCrLf + l.nombre);
    Operator::ChooseMenu(p.mnuArchivoAscBin);
  }

  // An existing pair is replaced only when the operator says so.
  paths::WriteAll(carpeta + "\\AB_12000.RNF.ASC", "esto no es un listado\r\n");
  paths::WriteAll(carpeta + "\\AB_12000.RNF", "cabecera anterior");
  paths::WriteAll(carpeta + "\\AB_12000.BNF", "binario anterior");
  const std::string pregunta = "The measurement file already exists:" + kCrLf + carpeta + "\\AB_12000.RNF" + kCrLf +
                               carpeta + "\\AB_12000.BNF" + kCrLf + "Do you want to replace it?";
  host.AnswerFileDialog(carpeta + "\\AB_12000.RNF.ASC");
  host.ExpectBox(aviso, pregunta, forms::vbNo);
  Operator::ChooseMenu(p.mnuArchivoAscBin);
  EXPECT_TRUE(programas.empty());
  EXPECT_FALSE(Existe(carpeta + "\\plenvo.txt"));

  // A file that is no listing: plenvo fails, the failure is reported with what plenvo said (its
  // runtime's end-of-file report) and the old pair stays.
  host.AnswerFileDialog(carpeta + "\\AB_12000.RNF.ASC");
  host.ExpectBox(aviso, pregunta, forms::vbYes);
  host.ExpectBox("ERROR", "No se pudo generar el fichero de medida" + kCrLf + carpeta + "\\AB_12000.RNF" + kCrLf +
                              "PLENVO terminó con el código 2" + kCrLf + "Últimas líneas de PLENVO:" + kCrLf +
                              "At line 2 of file '" + carpeta + "\\AB_12000.RNF.ASC'" + kCrLf +
                              "Fortran runtime error: End of file");
  Operator::ChooseMenu(p.mnuArchivoAscBin);
  EXPECT_EQ(programas.size(), 1u);
  EXPECT_EQ(test::ReadBytes(carpeta + "\\AB_12000.RNF"), "cabecera anterior");
  EXPECT_EQ(test::ReadBytes(carpeta + "\\AB_12000.BNF"), "binario anterior");
  EXPECT_FALSE(Existe(carpeta + "\\plenvo.txt"));
  EXPECT_TRUE(Ocultos(carpeta).empty());
  EXPECT_EQ(p.txtVesk.Text(), "TRANSFORMANDO A BINARIO...\r\n" + carpeta + "\\AB_12000.RNF.ASC\r\nNO SE HA GENERADO EL FICHERO DE MEDIDA");

  // A cancelled dialog: nothing at all.
  host.CancelFileDialog();
  Operator::ChooseMenu(p.mnuArchivoAscBin);
  host.CancelFileDialog();
  Operator::ChooseMenu(p.mnuArchivoBinAsc);
  EXPECT_EQ(programas.size(), 1u);
  host.VerifyAllUsed();
}

// ---------------------------------------------------------------------------------------------
// Circular gain

TEST_F(Utilidades, CircularGain) {
  using text::kCrLf;
  corvane::shell::frmPrincipal& p = Principal();
  const std::string carpetaAntes = paths::CurDir();
  bool indicador = false;
  host.OnNextDoEvents([&] { indicador = p.txtIndicador.Visible() && p.txtIndicador.Text() == "Ganancia Circular"; });
  forms::Operator::Shortcut(p, "Ctrl+G");
  EXPECT_TRUE(indicador);
  EXPECT_EQ(programas, std::vector<std::string>{"TRESGAL | C:\\CORVANE\\EXE"});
  EXPECT_FALSE(p.txtIndicador.Visible());
  EXPECT_FALSE(p.tmrReloj.Enabled());
  // The file lists' bare names still resolve in the working folder.
  EXPECT_EQ(paths::CurDir(), carpetaAntes);
  EXPECT_TRUE(host.Boxes().empty());

  // A program that fails is reported with its exit code and what it said on its way out.
  paths::WriteAll("C:\\CORVANE\\EXE\\TRESGAL",
                  "#!/bin/sh\necho 'Could not find version 7.0 of the MCR.' >&2\necho 'Attempting to load mclmcrrt70.dll.'\nexit 4\n");
  fs::permissions(range.Host("CORVANE/EXE/TRESGAL"), fs::perms::owner_all);
  host.ExpectBox("ERROR", "TRESGAL terminó con el código 4" + kCrLf + "Últimas líneas de TRESGAL:" + kCrLf +
                              "Could not find version 7.0 of the MCR." + kCrLf + "Attempting to load mclmcrrt70.dll.");
  forms::Operator::ChooseMenu(p.mnuArchivoGanCirc);
  EXPECT_FALSE(p.txtIndicador.Visible());
  EXPECT_EQ(p.txtVesk.Text(), "CALCULANDO LA GANANCIA CIRCULAR...\r\n"
                              "EL CÁLCULO DE LA GANANCIA CIRCULAR NO TERMINÓ CORRECTAMENTE: TRESGAL TERMINÓ CON EL CÓDIGO 4");
  host.VerifyAllUsed();
}

// STOP (EXIT stops as it does) while a conversion or the circular gain waits for its program: the
// program is ended, one box says so, and the status box says the run was cancelled and what it did
// not make, not the text of a run that ended by itself.
TEST_F(Utilidades, StopWhileAProgramRunsSaysSoInTheStatusBox) {
  corvane::shell::frmPrincipal& p = Principal();
  const std::string carpeta = "C:\\DATOS";
  CreaRutaCompleta(carpeta);
  test::MeasurementPair par;
  par.header = carpeta + "\\AB_12000.RNF";
  par.binary = carpeta + "\\AB_12000.BNF";
  test::WriteMeasurementPair(par);
  const std::string listado = carpeta + "\\XY_12000.RNF.ASC";
  paths::WriteAll(listado, "listado\r\n");
  struct Caso {
    const char* programa;
    forms::Menu corvane::shell::frmPrincipal::*menu;
    std::string elegido;  // what the file dialog chooses; empty: no dialog
    std::string estado;
    std::string parada;  // the box, when it says the stop as RUN DATA PROCESSING says its own
  };
  const Caso casos[] = {
      {"VODREL", &corvane::shell::frmPrincipal::mnuArchivoBinAsc, par.header,
       "TRANSFORMANDO A ASCII...\r\n" + par.header + "\r\nPROCESO CANCELADO: NO SE HA GENERADO EL LISTADO ASCII",
       "Binary --> ASCII se ha detenido.\r\nHerramienta: VODREL\r\nFichero: " + par.header +
           "\r\nUser interrupt occurred: VODREL was ended by STOP"},
      {"PLENVO", &corvane::shell::frmPrincipal::mnuArchivoAscBin, listado,
       "TRANSFORMANDO A BINARIO...\r\n" + listado + "\r\nPROCESO CANCELADO: NO SE HA GENERADO EL FICHERO DE MEDIDA", ""},
      {"TRESGAL", &corvane::shell::frmPrincipal::mnuArchivoGanCirc, "",
       "CALCULANDO LA GANANCIA CIRCULAR...\r\nPROCESO CANCELADO: CÁLCULO DE LA GANANCIA CIRCULAR DETENIDO", ""},
  };
  for (const Caso& c : casos) {
    // A program that would take half a minute.
    const std::string programa = std::string("CORVANE/EXE/") + c.programa;
    fs::remove(range.Host(programa));
    paths::WriteAll(std::string("C:\\CORVANE\\EXE\\") + c.programa, "#!/bin/sh\nsleep 30\n");
    fs::permissions(range.Host(programa), fs::perms::owner_all);
    if (!c.elegido.empty()) host.AnswerFileDialog(c.elegido);
    host.OnNextDoEvents([&] {
      EXPECT_TRUE(p.cmdStop.Enabled()) << c.programa;
      forms::Operator::Click(p.cmdStop);
    });
    host.AnswerBox(forms::vbOK);
    const std::size_t cajas = host.Boxes().size();
    forms::Operator::ChooseMenu(p.*(c.menu));
    EXPECT_EQ(host.Boxes().size(), cajas + 1) << c.programa;
    EXPECT_NE(host.Boxes().back().text.find("ended by STOP"), std::string::npos) << host.Boxes().back().text;
    if (!c.parada.empty()) {
      EXPECT_EQ(host.Boxes().back().text, c.parada);
      EXPECT_EQ(host.Boxes().back().title, "PROCESO CANCELADO");
      EXPECT_EQ(host.Boxes().back().icon, forms::vbInformation);
    }
    EXPECT_EQ(p.txtVesk.Text(), c.estado) << c.programa;
    EXPECT_FALSE(p.txtIndicador.Visible()) << c.programa;
  }
  // Nothing was written in place of what the programs did not make.
  EXPECT_FALSE(Existe(par.header + ".ASC"));
  EXPECT_FALSE(Existe(carpeta + "\\XY_12000.RNF"));
  host.VerifyAllUsed();
}

// ---------------------------------------------------------------------------------------------
// Every box bounded

// What the operator picks and what a tool prints reach the boxes of the utilities quoted and
// bounded (tests/support/juicio_caja.h): a name of a thousand characters with control bytes, tools that
// fail printing a megabyte line, a change of system whose eight frequencies all exist and all fail.
TEST_F(Utilidades, EveryBoxIsBoundedWhateverItQuotes) {
  using text::kCrLf;
  using forms::Operator;
  // A file of more than a thousand characters whose name holds control bytes: folders as long as a
  // folder's name can be, then the name.
  const std::string hondo = "C:\\CLIENTES\\" + std::string(240, 'N') + "\\" + std::string(240, 'O') + "\\" +
                            std::string(240, 'P') + "\\" + std::string(20, 'Q');
  CreaRutaCompleta(hondo);
  const std::string mil = hondo + "\\" + std::string(200, 'R') + std::string("\x01\t\r\n\x7F", 5) + std::string(40, 'S');
  for (const char* ext : {".TXT", ".ASC"}) paths::WriteAll(mil + ext, "no es una definicion");
  ASSERT_GT(mil.size(), 1000u);
  // A program of the tools folder that prints a megabyte line, then control bytes and a last word.
  const std::string hablador =
      "#!/bin/sh\nhead -c 1048576 /dev/zero | tr '\\0' M; echo\nprintf 'ULTIMA\\001\\000LINEA\\n'\nexit 1\n";
  // How its box quotes what it printed.
  auto dijo = [](const std::string& programa) {
    return kCrLf + "Últimas líneas de " + programa + ":" + kCrLf + std::string(200, 'M') + "..." + kCrLf + "ULTIMA??LINEA";
  };
  auto instala = [&](const char* programa) {
    paths::WriteAll(std::string("C:\\CORVANE\\EXE\\") + programa, hablador);
    fs::permissions(range.Host(std::string("CORVANE/EXE/") + programa), fs::perms::owner_all);
  };
  CreaRutaCompleta(kAntena);
  test::AdquisicionEsferica a = Esferica();
  a.frecuencias.clear();
  for (int f = 1; f <= 8; ++f) a.frecuencias.push_back(f);
  test::EscribeAdquisicionEsferica(a, "CAMBIO.MED");
  for (double f : a.frecuencias)
    for (const char* ext : {".RNF", ".BNF"}) paths::WriteAll(kAntena + "\\NU_" + test::CodigoFrecuencia(f) + ext, "anterior");
  CreaRutaCompleta("C:\\DATOS");
  paths::WriteAll("C:\\DATOS\\AB_12000.RNF.ASC", "listado");
  corvane::shell::frmPrincipal& p = Principal();

  struct Caso {
    const char* nombre;
    std::function<void()> accion;
    std::vector<std::pair<std::string, int>> cajas;  // title and answer of each box
    std::string dice;                                 // what the last box says, among other things
  } casos[] = {
      {"the change of system's definition: a thousand characters with control bytes, no .MED",
       [&] {
         host.OnModal<corvane::shell::frmCASODorero>([&](corvane::shell::frmCASODorero& f) {
           host.AnswerFileDialog(mil + ".TXT");
           Operator::Click(f.cmdCaso1);
           Operator::CloseBox(f);
         });
         Operator::ChooseMenu(p.mnuDoreroSistemaADQ);
       },
       {{"FILE ERROR", forms::vbOK}},
       "Selected file is not a .MED file." + kCrLf + "C:\\CLIENTES\\" + std::string(188, 'N') + "..."},
      // Its control bytes make it no path the program can use: refused before its name is looked at.
      {"ASCII to binary: a listing of a thousand characters with control bytes",
       [&] {
         host.AnswerFileDialog(mil + ".ASC");
         Operator::ChooseMenu(p.mnuArchivoAscBin);
       },
       {{"WARNING ASCII --> BINARY", forms::vbOK}},
       "The file cannot be used:" + kCrLf + "C:\\CLIENTES\\NNN"},
      {"ASCII to binary: PLENVO fails printing a megabyte line",
       [&] {
         instala("PLENVO");
         host.AnswerFileDialog("C:\\DATOS\\AB_12000.RNF.ASC");
         Operator::ChooseMenu(p.mnuArchivoAscBin);
       },
       {{"ERROR", forms::vbOK}},
       "PLENVO terminó con el código 1" + dijo("PLENVO")},
      {"circular gain: TRESGAL fails printing a megabyte line",
       [&] {
         instala("TRESGAL");
         Operator::ChooseMenu(p.mnuArchivoGanCirc);
       },
       {{"ERROR", forms::vbOK}},
       "TRESGAL terminó con el código 1" + dijo("TRESGAL")},
      {"change of system: eight frequencies whose new pairs exist, CHANGE failing on each with a megabyte line",
       [&] {
         instala("CHANGE");
         CambiaSistema(p, 1, kMed, [&](corvane::shell::frmDoreroSistema& f) {
           Operator::SetText(f.txtNuevoNombre, "NU");
           Operator::Click(f.cmdAceptar);
         });
       },
       {{"WARNING CHANGE ACQUISITION SYSTEM", forms::vbYes}, {"ERROR CHANGE ACQUISITION SYSTEM", forms::vbOK}},
       "    CHANGE ended with code 1" + kCrLf + "... and 3 more" + dijo("CHANGE") + kCrLf + "No file of these was changed."},
  };
  for (const Caso& c : casos) {
    const std::size_t antes = host.Boxes().size();
    for (const auto& [titulo, respuesta] : c.cajas) host.AnswerBox(respuesta);
    c.accion();
    ASSERT_EQ(host.Boxes().size(), antes + c.cajas.size()) << c.nombre;
    for (std::size_t k = 0; k < c.cajas.size(); ++k) {
      const forms::BoxRecord& caja = host.Boxes()[antes + k];
      EXPECT_EQ(caja.title, c.cajas[k].first) << c.nombre;
      EXPECT_EQ(test::FallaDeCaja(caja.text), "") << c.nombre << ": " << caja.text.substr(0, 300);
    }
    EXPECT_NE(host.Boxes().back().text.find(c.dice), std::string::npos) << c.nombre << ": " << host.Boxes().back().text;
  }
  // The question lists as many of the 16 existing files as its room holds and counts the rest.
  const std::string& pregunta = host.Boxes()[host.Boxes().size() - 2].text;
  EXPECT_EQ(pregunta.find("The new acquisition files already exist:" + kCrLf + kAntena + "\\NU_01000.RNF" + kCrLf + kAntena +
                          "\\NU_01000.BNF"),
            0u)
      << pregunta;
  EXPECT_NE(pregunta.find(" more" + kCrLf + "Do you want to replace them?"), std::string::npos) << pregunta;
  // Nothing was changed: every old pair is as it was.
  for (double f : a.frecuencias) EXPECT_EQ(test::ReadBytes(kAntena + "\\NU_" + test::CodigoFrecuencia(f) + ".BNF"), "anterior");
  host.VerifyAllUsed();
}

}  // namespace
}  // namespace corvane::shell
