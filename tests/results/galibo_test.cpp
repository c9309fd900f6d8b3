// The envelope-mask window: its defaults by mask type, the field checks of its boxes, the
// requests it refuses before redudo runs, the control file it writes (against the hand-written
// golden files) and the run of REDUDO, whose pair it checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "config/Configuracion.h"
#include "platform/forms/operator.h"
#include "platform/paths/files.h"
#include "platform/text/vbtext.h"
#include "results/ProcRedudo.h"
#include "results/frmRedudo.h"
#include "tests/results/resultados_comun.h"
#include "tests/support/caja_numero.h"
#include "tests/support/hostiles.h"
#include "tools/redudo/Redudo.h"

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

const std::string kGalibos = std::string(CORVANE_FIXTURES) + "/results/galibos/";

std::string Fixture(const std::string& nombre) {
  std::ifstream in(kGalibos + nombre, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A header without its creation line (line 7), which holds the moment of the run.
std::vector<std::string> SinCreacion(const std::string& contenido) {
  std::vector<std::string> lineas = text::SplitLines(contenido);
  if (lineas.size() >= 7) lineas.erase(lineas.begin() + 6);
  return lineas;
}

class Galibo : public Representacion {
 protected:
  Galibo() {
    CreaRutaCompleta("C:\\CORVANE\\EXE");
    fs::copy_file(REDUDO_EXE, rango.Host("CORVANE/EXE/REDUDO"));
    DirectorioHerramientas = "C:\\CORVANE\\EXE";
    LimitesActuales.frecMin = corvane::text::NumeroDe("0.100");
    LimitesActuales.frecMax = corvane::text::NumeroDe("50.000");
    Principal.Indicador = [this](const std::string& t) { indicador.push_back(t); };
  }
  void Abre(const std::string& tipo, std::function<void(results::frmRedudo&)> guion) {
    results::TipoActual = tipo;
    host.OnModal<results::frmRedudo>(std::move(guion));
    forms::The<results::frmRedudo>().Show(forms::vbModal);
  }
  std::vector<std::string> indicador;
};

TEST_F(Galibo, DefaultsFollowTheMaskType) {
  struct Caso {
    const char* tipo;
    const char* nombre;
    bool seno;
  };
  const Caso casos[] = {{"ITU-R 580-3", "ITUR5803", false},  {"ITU-R 580-5", "ITUR5805", false},
                        {"CTETH-213", "CTETH213", false},    {"ITU-R 580-3K", "ITUR5803K", true},
                        {"ITU-R 580-5K", "ITUR5805K", true}, {"CTETH-213K", "CTETH213K", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    Abre(c.tipo, [&](results::frmRedudo& f) {
      EXPECT_EQ(f.Caption(), std::string("MARKER GENERATION: ") + c.tipo);
      EXPECT_EQ(f.txtFichero.Text(), c.nombre);
      EXPECT_EQ(f.txtDirectorio.Text(), "C:\\CLIENTES");
      EXPECT_EQ(f.txtDiametro.Text(), "200");
      EXPECT_EQ(f.txtFrecuencia.Text(), "10");
      EXPECT_EQ(f.lblOutArg.Caption(), c.seno ? "-- SIN(THETA) :" : "-- THETA :");
      EXPECT_EQ(f.lblOutArgI.Caption(), c.seno ? "Inicial" : "Inicial (°)");
      EXPECT_EQ(f.lblOutArgIncrto.Caption(), c.seno ? "Incrto." : "Incrto. (°)");
      EXPECT_EQ(f.txtOutArgI.Text(), c.seno ? "-0.25" : "-15");
      EXPECT_EQ(f.txtOutArgF.Text(), c.seno ? "0.25" : "15");
      EXPECT_EQ(f.txtOutArgIncrto.Text(), c.seno ? "0.01" : "0.1");
      forms::Operator::Type(f, "\x1b");
    });
  }
  EXPECT_FALSE(paths::FileExists("C:\\CLIENTES\\ITUR5803.GAI"));
}

TEST_F(Galibo, FieldChecksOnLeavingABox) {
  using corvane::text::kCrLf;
  using forms::Operator;
  struct Caso {
    const char* tipo;
    const char* caja;  // D f I F S
    const char* tecleado;
    const char* queda;
    const char* inicial;  // the Initial box afterwards, when it matters
    std::string titulo, texto;
  };
  const std::string orden = "OUT OF RANGE: -- THETA :";
  const Caso casos[] = {
      {"ITU-R 580-3", "D", "0", "0.01", "", "FUERA DE RANGO ",
       "El rango válido de DIÁMETRO es:" + kCrLf + "0.01 <= D <= 20000 (cm)"},
      {"ITU-R 580-3", "D", "1.5", "1.50", "", "", ""},
      // A pasted decimal comma is no number: the box that says so, never 1 read from its leading digit.
      {"ITU-R 580-3", "D", "1,5", "0.01", "", "FUERA DE RANGO ", corvane::test::CajaNoNumero("DIÁMETRO", "1,5", false)},
      {"ITU-R 580-3", "f", "60", "0.10", "", "FUERA DE RANGO ",
       "El rango válido de FRECUENCIAS es:" + kCrLf + "0.100 <= f <= 50.000 (GHz)"},
      {"ITU-R 580-3", "I", "-400", "-360.00", "", "FUERA DE RANGO ",
       "El rango válido de THETA I. es:" + kCrLf + "-360 <= Theta I. <= 360 (°)"},
      {"ITU-R 580-3", "I", "20", "-360.00", "", orden,
       "Initial value must be lower then final value." + kCrLf + "I. Coord. < F. Coord."},
      {"ITU-R 580-3", "F", "-15", "360.00", "-360", orden,
       "Initial value must be lower than final value." + kCrLf + "I. Coord. < F. Coord."},
      {"ITU-R 580-3K", "F", "1.5", "1.0000000000", "-0.25", "FUERA DE RANGO ",
       "El rango válido de SIN(THETA) FIN. es:" + kCrLf + "-1 <= Sin(Theta) Fin. <= +1 "},
      {"ITU-R 580-3K", "I", "0.25", "-1.0000000000", "", "OUT OF RANGE: -- SIN(THETA) :",
       "Initial value must be lower then final value." + kCrLf + "I. Coord. < F. Coord."},
      // A refused step comes back as the smallest one, shown with the decimals it needs.
      {"ITU-R 580-3", "S", "40", "0.001", "", "FUERA DE RANGO ",
       "El rango válido de INCRTO. THETA es:" + kCrLf + "0.001 <= Incrto. Theta <= 30 (°)"},
      {"ITU-R 580-3", "S", "0.005", "0.01", "", "", ""},
      {"CTETH-213K", "S", "0", "0.0000000001", "", "FUERA DE RANGO ",
       "El rango válido de INCRTO. SIN(THETA) es:" + kCrLf + "0.0000000001 <= Incrto. Sin(Theta) <= 0.5 "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.caja + " " + c.tecleado);
    Abre(c.tipo, [&](results::frmRedudo& f) {
      const std::string cual = c.caja;
      forms::TextBox& caja = cual == "D"   ? f.txtDiametro
                             : cual == "f" ? f.txtFrecuencia
                             : cual == "I" ? f.txtOutArgI
                             : cual == "F" ? f.txtOutArgF
                                           : f.txtOutArgIncrto;
      if (!c.titulo.empty()) host.ExpectBox(c.titulo, c.texto);
      Operator::SetText(caja, c.tecleado);
      Operator::Focus(f.txtDirectorio);
      EXPECT_EQ(caja.Text(), c.queda);
      if (*c.inicial != '\0') {
        EXPECT_EQ(f.txtOutArgI.Text(), c.inicial);
      }
      EXPECT_EQ(f.ErrorEnCampo, c.titulo.empty() ? 0 : -1);
      host.VerifyAllUsed();
      Operator::Click(f.cmdCancelar);
    });
  }
}

// The frequency and every other box read their whole text: what only looks like a number ("9,5",
// "1e1", "1.5.2", "9.5abc", "1 2", "1e400") is refused with the box that says it is no number (not
// the range's: 9.5 is within it) and its reset value, never taken as 9, 10, 1.5, 9.5 or 12, and
// never read as an Overflow; "-0" and nothing have the range's box. The control file then holds
// the numbers the boxes show.
TEST_F(Galibo, HostileNumbersAreRefusedWhole) {
  using forms::Operator;
  const std::string frecuencia = "El rango válido de FRECUENCIAS es:" + corvane::text::kCrLf + "0.100 <= f <= 50.000 (GHz)";
  const std::string diametro = "El rango válido de DIÁMETRO es:" + corvane::text::kCrLf + "0.01 <= D <= 20000 (cm)";
  Abre("ITU-R 580-5", [&](results::frmRedudo& f) {
    std::vector<corvane::test::ValorHostil> hostiles = corvane::test::NumerosAparentes();
    hostiles.push_back(corvane::test::Hostil("minus zero"));
    hostiles.push_back(corvane::test::Hostil("empty"));
    for (const corvane::test::ValorHostil& h : hostiles) {
      SCOPED_TRACE(h.nombre);
      const std::string& hostil = h.texto;
      // Nothing and "-0" get the range's box: 0 lies below each range.
      const bool numero = h.nombre == "minus zero" || h.nombre == "empty";
      host.ExpectBox("FUERA DE RANGO ", numero ? frecuencia : corvane::test::CajaNoNumero("FRECUENCIAS", hostil, false));
      Operator::SetText(f.txtFrecuencia, hostil);
      Operator::Focus(f.txtDirectorio);
      EXPECT_EQ(f.txtFrecuencia.Text(), "0.10");
      host.ExpectBox("FUERA DE RANGO ", numero ? diametro : corvane::test::CajaNoNumero("DIÁMETRO", hostil, false));
      Operator::SetText(f.txtDiametro, hostil);
      Operator::Focus(f.txtDirectorio);
      EXPECT_EQ(f.txtDiametro.Text(), "0.01");
      host.VerifyAllUsed();
    }
    Operator::SetText(f.txtFrecuencia, "9.5");
    Operator::SetText(f.txtDiametro, "300");
    Operator::Focus(f.txtDirectorio);
    Operator::Click(f.cmdAceptar);
  });
  // 9.5 GHz over 300 cm: D/lambda 95.
  EXPECT_EQ(text::SplitLines(paths::ReadAll("C:\\CLIENTES\\ITUR5805.GAI"))[6].substr(0, 5), "95.00");
  host.VerifyAllUsed();
}

TEST_F(Galibo, KeysOfTheNumericBoxes) {
  using forms::Operator;
  Abre("ITU-R 580-3", [&](results::frmRedudo& f) {
    Operator::SetText(f.txtOutArgI, "");
    Operator::Type(f.txtOutArgI, "-1-0.5.");
    EXPECT_EQ(f.txtOutArgI.Text(), "-10.5");
    Operator::SetText(f.txtDiametro, "");
    Operator::Type(f.txtDiametro, "-2.5.0");
    EXPECT_EQ(f.txtDiametro.Text(), "2.50");
    Operator::Click(f.cmdCancelar);
  });
}

// The window knows redudo's limit without linking redudo: the two must hold the same number.
static_assert(corvane::results::kMuestrasMaximasGalibo == corvane::redudo::kMaxMuestras);

// What redudo cannot compute is refused in the window, before anything is written.
TEST_F(Galibo, RequestsRedudoCannotHoldAreRefused) {
  using forms::Operator;
  struct Caso {
    const char* tipo;
    const char* inicio;
    const char* fin;
    const char* paso;
    const char* diametro;
    const char* frecuencia;
    std::string titulo, texto;
  };
  const std::string muestras =
      "The marker cannot hold more than 601 samples." + corvane::text::kCrLf + "(Final - Initial) / Step + 1 <= 601";
  const std::string dLambda = "D/lambda must be at least 0.01." + corvane::text::kCrLf + "D/lambda = f (GHz) * D (cm) / 30";
  const Caso casos[] = {
      {"ITU-R 580-3", "-30", "30", "0.05", "200", "10", "OUT OF RANGE: -- THETA :", muestras},
      {"CTETH-213K", "-1", "1", "0.001", "200", "10", "OUT OF RANGE: -- SIN(THETA) :", muestras},
      {"ITU-R 580-5", "-15", "15", "0.1", "0.01", "0.1", "OUT OF RANGE: D/LAMBDA", dLambda},
      {"ITU-R 580-5K", "-0.25", "0.25", "0.01", "0.01", "0.1", "OUT OF RANGE: D/LAMBDA", dLambda},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.paso + " " + c.diametro);
    Abre(c.tipo, [&](results::frmRedudo& f) {
      Operator::SetText(f.txtOutArgI, c.inicio);
      Operator::SetText(f.txtOutArgF, c.fin);
      Operator::SetText(f.txtOutArgIncrto, c.paso);
      Operator::SetText(f.txtDiametro, c.diametro);
      Operator::SetText(f.txtFrecuencia, c.frecuencia);
      host.ExpectBox(c.titulo, c.texto);
      Operator::Click(f.cmdAceptar);
      EXPECT_TRUE(f.IsLoaded());
      host.VerifyAllUsed();
      Operator::Click(f.cmdCancelar);
    });
    EXPECT_FALSE(paths::FileExists("C:\\CLIENTES\\" + std::string(c.tipo[0] == 'C' ? "CTETH213K" : "ITUR5803") + ".GAI"));
  }
  EXPECT_TRUE(paths::ListFiles("C:\\CLIENTES", "*.*").empty());
}

TEST_F(Galibo, OkWritesTheControlFileAndRedudoWritesThePair) {
  // An older and longer pair of the same name is never taken for this one's.
  paths::WriteAll("C:\\CLIENTES\\ITUR5805.CAB", "viejo");
  paths::WriteAll("C:\\CLIENTES\\ITUR5805.BIN", std::string(10000, 'x'));
  Abre("ITU-R 580-5", [&](results::frmRedudo& f) { forms::Operator::Click(f.cmdAceptar); });
  EXPECT_FALSE(forms::IsLoaded<results::frmRedudo>());
  host.VerifyAllUsed();
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_EQ(paths::ReadAll("C:\\CLIENTES\\ITUR5805.GAI"), Fixture("ITUR5805.GAI"));
  EXPECT_EQ(paths::ReadAll("C:\\CLIENTES\\ITUR5805.BIN"), Fixture("ITUR5805.BIN"));
  EXPECT_EQ(SinCreacion(paths::ReadAll("C:\\CLIENTES\\ITUR5805.CAB")), SinCreacion(Fixture("ITUR5805.CAB")));
  EXPECT_EQ(indicador, (std::vector<std::string>{"Creando Gálibo", ""}));
  EXPECT_EQ(refrescos, 1);
  EXPECT_EQ(paths::CurDir(), "C:\\CLIENTES");
}

// The range and the D/lambda go out in the window's formats, whether the boxes hold them as the
// window writes them or as a hand types them: the same control file as the hand-written golden one.
TEST_F(Galibo, TheControlFileHoldsTheWindowsFormsForValuesTypedEitherWay) {
  const struct {
    const char* nombre;
    std::array<const char*, 5> cajas;  // initial, final, step, diameter, frequency
  } casos[] = {{"as the window writes them", {"-15.00", "15.00", "0.10", "200.00", "10.00"}},
               {"as a hand types them", {"-15", "15", ".1", "200", "10"}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    if (paths::FileExists("C:\\CLIENTES\\ITUR5805.GAI")) paths::KillFile("C:\\CLIENTES\\ITUR5805.GAI");
    Abre("ITU-R 580-5", [&](results::frmRedudo& f) {
      forms::TextBox* cajas[] = {&f.txtOutArgI, &f.txtOutArgF, &f.txtOutArgIncrto, &f.txtDiametro, &f.txtFrecuencia};
      for (std::size_t i = 0; i < 5; ++i) forms::Operator::SetText(*cajas[i], c.cajas[i]);
      forms::Operator::Click(f.cmdAceptar);
    });
    EXPECT_FALSE(forms::IsLoaded<results::frmRedudo>());
    EXPECT_EQ(paths::ReadAll("C:\\CLIENTES\\ITUR5805.GAI"), Fixture("ITUR5805.GAI"));
  }
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(Galibo, TheControlFileOfTheDefaultsLaidOutByHand) {
  for (const char* tipo : {"ITU-R 580-3", "CTETH-213", "ITU-R 580-3K", "CTETH-213K"}) {
    SCOPED_TRACE(tipo);
    results::PeticionGalibo p;
    const bool seno = std::string(tipo).back() == 'K';
    std::string nombre = tipo;
    nombre.erase(std::remove(nombre.begin(), nombre.end(), '-'), nombre.end());
    nombre.erase(std::remove(nombre.begin(), nombre.end(), ' '), nombre.end());
    p.carpeta = "C:\\CLIENTES";
    p.nombre = nombre;
    p.tipo = tipo;
    p.inicio = seno ? -0.25 : -15;
    p.fin = seno ? 0.25 : 15;
    p.paso = seno ? 0.01 : 0.1;
    p.diametro = 200;
    p.frecuencia = 10;
    EXPECT_EQ(results::TextoFicheroEntradaRedudo(p), Fixture(nombre + ".GAI"));
  }
  results::PeticionGalibo largo;
  largo.tipo = "ITU-R 580-3";
  largo.carpeta = "C:\\" + std::string(92, 'A');
  largo.nombre = "ITU";
  EXPECT_THROW(results::TextoFicheroEntradaRedudo(largo), VbError);
  // Only the six types reach redudo.
  results::PeticionGalibo otro;
  otro.carpeta = "C:\\M";
  otro.nombre = "X";
  otro.tipo = "ITU-R 580-4";
  EXPECT_THROW(results::TextoFicheroEntradaRedudo(otro), VbError);
  EXPECT_EQ(results::MuestrasGalibo(-15, 15, 0.1), 301);
  EXPECT_EQ(results::MuestrasGalibo(-0.25, 0.25, 0.01), 51);
}

TEST_F(Galibo, APairRedudoDidNotWriteIsReportedAndTheWindowStaysOpen) {
  using corvane::text::kCrLf;
  using forms::Operator;
  // A REDUDO that ends without writing anything.
  fs::remove(rango.Host("CORVANE/EXE/REDUDO"));
  {
    std::ofstream falso(rango.Host("CORVANE/EXE/REDUDO"));
    falso << "#!/bin/sh\necho ' SE HA PRODUCIDO UN ERROR AL INTENTAR ABRIR'\nexit 3\n";
  }
  fs::permissions(rango.Host("CORVANE/EXE/REDUDO"), fs::perms::owner_all);
  // The pair of an earlier request goes before REDUDO runs: it cannot pass for this one's.
  paths::WriteAll("C:\\CLIENTES\\ITUR5803.CAB", "viejo");
  paths::WriteAll("C:\\CLIENTES\\ITUR5803.BIN", "viejo");
  Abre("ITU-R 580-3", [&](results::frmRedudo& f) {
    host.ExpectBox("ERROR REDUDO",
                   "No se ha generado el gálibo" + kCrLf + "C:\\CLIENTES\\ITUR5803.CAB" + kCrLf + "REDUDO terminó con el código 3" +
                       kCrLf + "Últimas líneas de REDUDO:" + kCrLf + "SE HA PRODUCIDO UN ERROR AL INTENTAR ABRIR");
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_FALSE(paths::FileExists("C:\\CLIENTES\\ITUR5803.CAB"));
    EXPECT_FALSE(paths::FileExists("C:\\CLIENTES\\ITUR5803.BIN"));
    EXPECT_EQ(indicador, (std::vector<std::string>{"Creando Gálibo", ""}));
    // No program at all: its start fails, and the window stays open as well.
    fs::remove(rango.Host("CORVANE/EXE/REDUDO"));
    host.AnswerBox(forms::vbOK);
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.IsLoaded());
    Operator::Click(f.cmdCancelar);
  });
  ASSERT_EQ(host.Boxes().size(), 2u);
  // The box says what was not made and why, never the handler's name.
  const std::string& caja = host.Boxes()[1].text;
  EXPECT_EQ(caja.rfind("No se ha generado el gálibo" + kCrLf + "C:\\CLIENTES\\ITUR5803.CAB" + kCrLf, 0), 0u) << caja;
  EXPECT_NE(caja.find("REDUDO"), std::string::npos) << caja;
  EXPECT_EQ(caja.find("cmdExeRedudo"), std::string::npos) << caja;
  EXPECT_EQ(host.Boxes()[1].icon, 0);
  EXPECT_EQ(refrescos, 0);
}

TEST_F(Galibo, AControlFileThatCannotBeWrittenKeepsTheEarlierPair) {
  paths::WriteAll("C:\\CLIENTES\\ITUR5803.GAI", "viejo");
  paths::WriteAll("C:\\CLIENTES\\ITUR5803.CAB", "viejo");
  paths::WriteAll("C:\\CLIENTES\\ITUR5803.BIN", "viejo");
  fs::permissions(rango.Host("CLIENTES/ITUR5803.GAI"), fs::perms::owner_read | fs::perms::group_read);
  Abre("ITU-R 580-3", [&](results::frmRedudo& f) {
    host.AnswerBox(forms::vbOK);
    forms::Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.IsLoaded());
    forms::Operator::Click(f.cmdCancelar);
  });
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0].title, "MARKER GENERATION");
  EXPECT_TRUE(indicador.empty());
  for (const char* ext : {".GAI", ".CAB", ".BIN"})
    EXPECT_EQ(paths::ReadAll(std::string("C:\\CLIENTES\\ITUR5803") + ext), "viejo") << ext;
}

TEST_F(Galibo, APathRedudoCannotReadOrAFolderOfTheWrongFormIsRefused) {
  using forms::Operator;
  Abre("ITU-R 580-3", [&](results::frmRedudo& f) {
    host.ExpectBox("INVALID PATH", "Path format is not valid.");
    Operator::SetText(f.txtDirectorio, "\\\\SERVIDOR\\MASCARAS");
    Operator::Click(f.cmdAceptar);
    EXPECT_EQ(f.txtDirectorio.Text(), "C:\\CLIENTES");
    EXPECT_TRUE(f.txtDirectorio.HasFocus());
    // Paths checked as every path a file names: one that does not fit the 100 columns redudo reads,
    // a level of dots, a quote, a device name. Nothing is written, redudo does not run.
    const struct {
      std::string nombre, motivo;
    } casos[] = {
        {std::string(90, 'N'), "The path has 106 characters, more than the 100 its field holds."},
        {"..\\ITUR", "A level of dots climbs out of the folder it is put in."},
        {"IT\"UR", "A name cannot hold a quote."},
        {"CON", "CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 name devices, not files."},
    };
    for (const auto& c : casos) {
      Operator::SetText(f.txtFichero, c.nombre);
      host.ExpectBox("INVALID PATH", "The marker's path C:\\CLIENTES\\" + c.nombre + ".CAB cannot be used.\r\n" + c.motivo);
      Operator::Click(f.cmdAceptar);
      EXPECT_TRUE(f.IsLoaded());
      EXPECT_TRUE(f.txtFichero.HasFocus());
    }
    Operator::Click(f.cmdCancelar);
  });
  host.VerifyAllUsed();
  EXPECT_TRUE(paths::ListFiles("C:\\CLIENTES", "*.*").empty());
}

}  // namespace
}  // namespace corvane::test
