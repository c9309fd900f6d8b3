// The representation window as the operator uses it: a new definition over a spherical
// measurement, a loaded one closed without changes, the file list, the field checks, a save that
// fails, and CANCEL.
#include <gtest/gtest.h>

#include <functional>

#include "acqdef/ProcVesk.h"
#include "platform/forms/operator.h"
#include "platform/text/vbtext.h"
#include "results/ProcResultados.h"
#include "results/SubventanasResultados.h"
#include "results/frmResultados.h"
#include "tests/results/resultados_comun.h"
#include "tests/support/galibo_fixture.h"
#include "tests/support/hostiles.h"
#include "tests/support/registro_representacion.h"

namespace corvane::test {
namespace {

const std::string kCarpeta = "C:\\CLIENTES\\ACME\\PROY\\ANT";

class Ventana : public Representacion {
 protected:
  void Abre(std::function<void(results::frmResultados&)> guion) {
    host.OnModal<results::frmResultados>(std::move(guion));
    forms::The<results::frmResultados>().Show(forms::vbModal);
  }
  // A definition of the given files written as the window would, without graphs.
  std::string Definicion(const std::string& ruta, const std::vector<std::string>& ficheros, bool ganancia = false) {
    results::NumFicherosMedida = static_cast<std::int16_t>(ficheros.size());
    results::DefinicionRepresentacion d = results::DefinicionEnMemoria();
    d.general = {};
    d.ficheros = ficheros;
    d.general.componentesSalida = results::ComponentesSalida::TPTP;
    d.general.normalizacion = results::Normalizacion::SinNormalizar;
    d.general.parametros.ganancia = ganancia ? results::Marca::Si : results::Marca::No;
    paths::WriteAll(ruta, results::TextoFicheroRepresentacion(d));
    LimpiaRepresentacion();
    return ruta;
  }
  void Nueva(const std::string& cabecera) {
    FicheroDatosActual = cabecera;
    results::AnalizaCabeceraMedida(cabecera);
    CargandoDefinicion = 0;
  }
  void Carga(const std::string& rdr) {
    FicheroProcesoAnterior = FicheroProcesoActual;
    FicheroDatosAnterior = FicheroDatosActual;
    FicheroProcesoActual = rdr;
    CargandoDefinicion = -1;
  }
};

TEST_F(Ventana, NewDefinitionOfASphericalMeasurementIsSavedWithItsMarker) {
  using forms::Operator;
  const std::string cabecera = kCarpeta + "\\AB_12000.RNF";
  Esferica(cabecera, 0, 180, 181, 0, 355, 72);
  CreaRutaCompleta("C:\\MASCARAS");
  ASSERT_EQ(EscribeGalibo("C:\\MASCARAS", "ITU"), 0);
  FicheroProcesoActual = "C:\\ANTES.PDD";
  Nueva(cabecera);
  Abre([&](results::frmResultados& f) {
    EXPECT_EQ(f.Caption(), "RESULTS");
    EXPECT_EQ(f.lstFicheros.Items(), std::vector<std::string>{cabecera});
    EXPECT_EQ(results::NumFicherosMedida, 1);
    EXPECT_FALSE(f.chkComparacion.Enabled());
    EXPECT_TRUE(f.fraTransf.Enabled());
    EXPECT_EQ(f.chkGraficos.Value(), forms::vbChecked);
    EXPECT_TRUE(f.cmdConfigGraficos.Enabled());
    EXPECT_FALSE(f.cmdConfigInterp.Enabled());
    EXPECT_FALSE(f.cmdConfigGanancia.Enabled());
    EXPECT_EQ(f.cboTNormaliz.Text(), "Sin Normalizar");
    EXPECT_FALSE(f.txtModulo.Enabled());
    EXPECT_TRUE(f.optDBG.Value());
    EXPECT_FALSE(f.optDBG.Enabled());
    EXPECT_FALSE(f.chkParam[7].Enabled());
    EXPECT_EQ(f.TituloCortesArg4, "CORTES EN PHI");
    // Theta from 0 and phi 0 to 355: the symmetric range is proposed for the interpolation.
    EXPECT_EQ(results::ValoresPhi.size(), 72u);
    EXPECT_EQ(results::IndicePhi180, 36);
    EXPECT_TRUE(f.RangoThetaSimetrico);
    const std::vector<std::string> interpolacion = corvane::test::rep::TextosInterpolacion();
    EXPECT_EQ(std::vector<std::string>(interpolacion.begin() + 6, interpolacion.end()),
              (std::vector<std::string>{"5", "-180", "180", "0.20", "5", "0", "175", "1.00", "SPLINES"}));
    EXPECT_EQ(corvane::test::rep::TextoGraficos(16), "AB_12000.RNF");
    EXPECT_EQ(corvane::test::rep::TextoGraficos(24), "30");
    EXPECT_EQ(corvane::test::rep::TextoGraficos(19), "Gálibo");

    // A spherical measurement needs its output components.
    host.ExpectBox("WARNING RESULT REPRESENTATION",
                   "Selected output components" + corvane::text::kCrLf + "are not available." + corvane::text::kCrLf + "Please select one of the list.");
    Operator::Click(f.cmdAceptar);
    Operator::Select(f.cboOutCmptes, "Theta-Phi ---> Theta-Phi");
    EXPECT_FALSE(f.cboPolRef.Enabled());
    Operator::SetText(f.txtRedudo, "C:\\MASCARAS\\ITU.CAB");
    host.ExpectBox("WARNING", "Configuration has changed, Do you want to save the changes?", forms::vbYes);
    host.AnswerFileDialog(kCarpeta + "\\REPR.RDR");
    Operator::Click(f.cmdAceptar);
  });
  EXPECT_FALSE(forms::IsLoaded<results::frmResultados>());
  ASSERT_EQ(host.FileDialogs().size(), 1u);
  EXPECT_EQ(host.FileDialogs()[0].title, "Save result representation file");
  EXPECT_EQ(host.FileDialogs()[0].initDir, kCarpeta);
  EXPECT_EQ(host.FileDialogs()[0].fileName, "AB_12000");
  // The desktop's dialog adds it to a name typed without one before it asks about replacing.
  EXPECT_EQ(host.FileDialogs()[0].defaultExt, "RDR");
  EXPECT_EQ(FicheroProcesoActual, kCarpeta + "\\REPR.RDR");
  EXPECT_EQ(refrescos, 1);
  EXPECT_FALSE(results::DatosRepresentacion.secciones.graficos);

  results::LeeFicheroRepresentacion(kCarpeta + "\\REPR.RDR");
  EXPECT_EQ(results::DatosRepresentacion.ficheros, std::vector<std::string>{cabecera});
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(2), "C:\\MASCARAS\\ITU.CAB");
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(5), "Theta-Phi ---> Theta-Phi");
  EXPECT_EQ(corvane::test::rep::TextoRepresentacion(9), "Sin Normalizar");
  EXPECT_TRUE(results::DatosRepresentacion.secciones.graficos);
  EXPECT_EQ(corvane::test::rep::TextoGraficos(7), "1");
  host.VerifyAllUsed();
}

TEST_F(Ventana, ALoadedDefinitionClosedWithoutChangesWritesNothing) {
  const std::string cabecera = kCarpeta + "\\AB_12000.RNF";
  Esferica(cabecera);
  const std::string rdr = Definicion(kCarpeta + "\\R.RDR", {cabecera});
  const std::string antes = ReadBytes(rango.Host("CLIENTES/ACME/PROY/ANT/R.RDR").string());
  Carga(rdr);
  Abre([&](results::frmResultados& f) {
    EXPECT_EQ(f.cboOutCmptes.Text(), "Theta-Phi ---> Theta-Phi");
    // Directivity unticked: the distance box is off and keeps its design text.
    EXPECT_FALSE(f.txtDist.Enabled());
    EXPECT_EQ(f.txtDist.Text(), "100");
    EXPECT_EQ(FicheroDatosActual, cabecera);
    forms::Operator::Click(f.cmdAceptar);
  });
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_FALSE(forms::IsLoaded<results::frmResultados>());
  EXPECT_EQ(FicheroProcesoActual, rdr);
  EXPECT_EQ(ReadBytes(rango.Host("CLIENTES/ACME/PROY/ANT/R.RDR").string()), antes);
  EXPECT_EQ(refrescos, 1);
}

TEST_F(Ventana, RemovingAFileTakesItsGainValuesWithIt) {
  using forms::Operator;
  std::vector<std::string> ficheros;
  for (const char* n : {"A_1.RNF", "B_1.RNF", "C_1.RNF"}) ficheros.push_back(Esferica(kCarpeta + "\\" + n).header);
  Carga(Definicion(kCarpeta + "\\G.RDR", ficheros, true));
  Abre([&](results::frmResultados& f) {
    results::TablaGanancia = {corvane::test::rep::FilaDe({"1"}), corvane::test::rep::FilaDe({"2"}), corvane::test::rep::FilaDe({"3"})};
    EXPECT_TRUE(f.chkComparacion.Enabled());
    // A double click with nothing selected changes nothing.
    Operator::DoubleClick(f.lstFicheros);
    EXPECT_EQ(results::NumFicherosMedida, 3);
    Operator::Select(f.lstFicheros, 1);
    Operator::DoubleClick(f.lstFicheros);
    EXPECT_EQ(f.lstFicheros.Items(), (std::vector<std::string>{ficheros[0], ficheros[2]}));
    EXPECT_EQ(results::NumFicherosMedida, 2);
    ASSERT_EQ(results::TablaGanancia.size(), 2u);
    EXPECT_EQ(results::TablaGanancia[0][0].texto, "1");
    EXPECT_EQ(results::TablaGanancia[1][0].texto, "3");
    // Adding one already listed lists it twice.
    host.AnswerFileDialog(ficheros[2]);
    Operator::Click(f.cmdFicheros);
    EXPECT_EQ(results::NumFicherosMedida, 3);
    EXPECT_EQ(f.lstFicheros.List(2), ficheros[2]);
    Operator::CloseBox(f);
  });
  EXPECT_EQ(host.FileDialogs()[0].title, "Load measurement file");
}

TEST_F(Ventana, FieldChecksKeepTheWindowOpen) {
  using corvane::text::kCrLf;
  using forms::Operator;
  const std::string cabecera = kCarpeta + "\\AB_12000.RNF";
  Esferica(cabecera);
  Nueva(cabecera);
  Abre([&](results::frmResultados& f) {
    Operator::Select(f.cboOutCmptes, "Theta-Phi ---> Theta-Phi");
    Operator::Click(f.chkGiro[0]);
    EXPECT_TRUE(f.txtAngulo.Enabled());
    EXPECT_FALSE(f.chkGiro[1].Enabled());
    Operator::SetText(f.txtAngulo, "400");
    host.ExpectBox("FUERA DE RANGO ", "El rango válido de ÁNGULO de GIRO es:" + kCrLf + "-360 <= Ang <= 360 (°)");
    Operator::Focus(f.txtRedudo);
    EXPECT_EQ(f.txtAngulo.Text(), "0.00");
    EXPECT_TRUE(f.txtAngulo.HasFocus());
    // Enter with 400 still in the box: OK's own check refuses it.
    Operator::SetText(f.txtAngulo, "400");
    host.ExpectBox("FUERA DE RANGO ", "El rango válido de ÁNGULO de GIRO es:" + kCrLf + "-360 <= Ang <= 360 (°)");
    Operator::Type(f, "\r");
    EXPECT_TRUE(forms::IsLoaded<results::frmResultados>());
    EXPECT_EQ(f.txtAngulo.Text(), "0.00");

    Operator::Select(f.cboTNormaliz, "Normalizado respecto valor exterior");
    EXPECT_TRUE(f.txtModulo.Enabled());
    f.txtModulo.SetText("-60");
    host.ExpectBox("FUERA DE RANGO ", "El rango válido de MÓDULO es:" + kCrLf + "-50 <= Modulo <= 50 (dB)");
    Operator::Click(f.cmdAceptar);
    EXPECT_EQ(f.txtModulo.Text(), "0.00");

    // With no measurement file left, OK asks for one.
    Operator::Select(f.lstFicheros, 0);
    Operator::DoubleClick(f.lstFicheros);
    host.ExpectBox("WARNING RESULTS", "Please enter at least " + kCrLf + "one measurement file.");
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.cmdFicheros.HasFocus());
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
}

// The hostile values of a number typed or pasted into a box without a range (the Euler angles, the
// directivity distance): each is read whole, and one that is not wholly a number gets a box that
// names the field, never "Overflow" and never 0 taken silently; OK checks every angle it writes.
TEST_F(Ventana, NumbersWithoutARangeAreReadWhole) {
  using corvane::text::kCrLf;
  using forms::Operator;
  const std::string cabecera = kCarpeta + "\\AB_12000.RNF";
  Esferica(cabecera);
  Nueva(cabecera);
  const std::string regla =
      "\" is not a number (digits with at most one \".\" and an optional \"-\", at most 24 characters).";
  Abre([&](results::frmResultados& f) {
    Operator::Select(f.cboOutCmptes, "Theta-Phi ---> Theta-Phi");
    Operator::Click(f.chkGiro[1]);
    ASSERT_TRUE(f.txtAngE[0].Enabled());
    const char* const nombres[3] = {"ÁNGULO ALFA", "ÁNGULO BETA", "ÁNGULO GAMMA"};
    for (int i = 0; i < 3; ++i) {
      for (const corvane::test::ValorHostil& hostil : corvane::test::NumerosAparentes()) {
        SCOPED_TRACE(std::string(nombres[i]) + " <- " + hostil.nombre);
        Operator::SetText(f.txtAngE[i], hostil.texto);
        host.ExpectBox("FUERA DE RANGO ", std::string("El valor de ") + nombres[i] + " no es un número:" + kCrLf + "\"" +
                                              hostil.texto + regla);
        Operator::Focus(f.txtRedudo);
        EXPECT_EQ(f.txtAngE[i].Text(), "0.0000");
      }
      Operator::SetText(f.txtAngE[i], corvane::test::TextoHostil("minus zero"));
      Operator::Focus(f.txtRedudo);
      EXPECT_EQ(f.txtAngE[i].Text(), "0.0000");
      // The longest number there is, whose text with four decimals would be longer: refused, never
      // written back as a text the box's own check refuses.
      const std::string& nueves = corvane::test::TextoHostil("24 digits");
      Operator::SetText(f.txtAngE[i], nueves);
      host.ExpectBox("FUERA DE RANGO ", std::string("El valor de ") + nombres[i] + " es demasiado grande:" + kCrLf + "\"" +
                                            nueves +
                                            "\" written as the field writes it has more than 24 characters, more than a "
                                            "number may have.");
      Operator::Focus(f.txtRedudo);
      EXPECT_EQ(f.txtAngE[i].Text(), "0.0000");
    }
    // OK with a bad third angle still in its box (the focus never left it) refuses it.
    Operator::SetText(f.txtAngE[2], "1e400");
    host.ExpectBox("FUERA DE RANGO ", "El valor de ÁNGULO GAMMA no es un número:" + kCrLf + "\"1e400" + regla);
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(forms::IsLoaded<results::frmResultados>());
    EXPECT_EQ(f.txtAngE[2].Text(), "0.0000");

    // The distance box is not shown: its value comes from the definition, and OK reads it whole
    // before it writes it.
    if (f.chkParam[0].Value() != forms::vbChecked) Operator::Click(f.chkParam[0]);
    f.txtDist.SetText("1e400");
    host.ExpectBox("FUERA DE RANGO ", "El valor de DISTANCIA no es un número:" + kCrLf + "\"1e400" + regla);
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(forms::IsLoaded<results::frmResultados>());
    EXPECT_EQ(f.txtDist.Text(), "");
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
  for (const auto& b : host.Boxes()) EXPECT_EQ(b.text.find("Overflow"), std::string::npos) << b.text;
}

// A measurement or marker file the definition would name but its reader refuses (a level of dots,
// a device name, a quote, a path wider than a header holds) is refused by OK, never saved for Load
// to refuse.
TEST_F(Ventana, APathTheReaderRefusesIsNotSaved) {
  using forms::Operator;
  const std::string cabecera = kCarpeta + "\\AB_12000.RNF";
  Esferica(cabecera);
  Nueva(cabecera);
  const struct {
    std::string ruta;
    bool marcador;
  } casos[] = {{kCarpeta + "\\..\\X.RNF", false}, {"C:\\M\\NUL.CAB", true}, {"C:\\M\\A\"B.CAB", true},
               {"C:\\" + std::string(100, 'A') + ".CAB", true}};
  Abre([&](results::frmResultados& f) {
    Operator::Select(f.cboOutCmptes, "Theta-Phi ---> Theta-Phi");
    Operator::Select(f.cboTNormaliz, "Sin Normalizar");
    for (const auto& c : casos) {
      SCOPED_TRACE(c.ruta);
      if (c.marcador) {
        f.txtRedudo.SetText(c.ruta);
      } else {
        f.lstFicheros.AddItem(c.ruta);
      }
      host.AnswerBox(forms::vbOK);
      Operator::Click(f.cmdAceptar);
      EXPECT_TRUE(forms::IsLoaded<results::frmResultados>());
      ASSERT_FALSE(host.Boxes().empty());
      const auto& b = host.Boxes().back();
      EXPECT_EQ(b.title, "WARNING RESULTS");
      EXPECT_EQ(b.text.rfind(c.marcador ? "The marker file cannot be used:" : "The measurement file cannot be used:", 0), 0u)
          << b.text;
      // The box empties; the focus goes elsewhere without a leave step to run.
      if (c.marcador) f.txtRedudo.SetText("");
      else f.lstFicheros.RemoveItem(f.lstFicheros.ListCount() - 1);
      Operator::Focus(f.chkComparacion.Enabled() ? static_cast<forms::Control&>(f.chkComparacion) : f.cmdFicheros);
    }
    Operator::CloseBox(f);
  });
  EXPECT_TRUE(paths::ListFiles(kCarpeta, "*.RDR").empty());
}

TEST_F(Ventana, ANonSphericalMeasurementHasNoTransformation) {
  MeasurementPair p;
  p.header = kCarpeta + "\\PL_10000.RNF";
  p.binary = kCarpeta + "\\PL_10000.BNF";
  p.outerName = "EJEX", p.innerName = "EJEY", p.unit = " mm  ";
  p.outerStart = -500, p.outerEnd = 500, p.n1 = 11, p.innerStart = -500, p.innerEnd = 500, p.n2 = 11;
  CreaRutaCompleta(kCarpeta);
  WriteMeasurementPair(p);
  Nueva(p.header);
  FicheroProcesoActual = "C:\\ANTES.RDR";
  Abre([&](results::frmResultados& f) {
    EXPECT_FALSE(f.fraTransf.Enabled());
    EXPECT_FALSE(f.cboOutCmptes.Enabled());
    EXPECT_FALSE(f.txtAngulo.Enabled());
    EXPECT_EQ(corvane::test::rep::TextoGraficos(24), "10");
    // Nothing changed and no output components asked for: OK closes without saving.
    forms::Operator::Click(f.cmdAceptar);
  });
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_FALSE(forms::IsLoaded<results::frmResultados>());
  EXPECT_EQ(FicheroProcesoActual, "C:\\ANTES.RDR");
}

TEST_F(Ventana, ASaveThatFailsKeepsTheWindowAndThePreviousFile) {
  using forms::Operator;
  const std::string cabecera = kCarpeta + "\\AB_12000.RNF";
  Esferica(cabecera);
  // The chosen name is taken by a folder: the file cannot be written.
  CreaRutaCompleta(kCarpeta + "\\R.RDR");
  FicheroProcesoActual = "C:\\ANTES.PDD";
  results::DatosRepresentacion.ficheros = {"C:\\ANTES\\X.CAB"};
  Nueva(cabecera);
  Abre([&](results::frmResultados& f) {
    Operator::Select(f.cboOutCmptes, "Theta-Phi ---> Theta-Phi");
    host.ExpectBox("WARNING", "Configuration has changed, Do you want to save the changes?", forms::vbYes);
    host.AnswerFileDialog(kCarpeta + "\\R.RDR");
    host.AnswerBox(forms::vbOK);
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(forms::IsLoaded<results::frmResultados>());
    EXPECT_EQ(FicheroProcesoActual, "C:\\ANTES.PDD");
    EXPECT_EQ(results::DatosRepresentacion.ficheros, std::vector<std::string>{"C:\\ANTES\\X.CAB"});
    Operator::CloseBox(f);
  });
  ASSERT_EQ(host.Boxes().size(), 2u);
  EXPECT_EQ(host.Boxes()[1].title, "REPRESENTACIÓN DE RESULTADOS");
  EXPECT_EQ(host.Boxes()[1].text.rfind("No se pudo guardar el fichero correctamente." + corvane::text::kCrLf + kCarpeta + "\\R.RDR", 0),
            0u);
  EXPECT_EQ(refrescos, 0);
  EXPECT_TRUE(std::filesystem::is_directory(rango.Host("CLIENTES/ACME/PROY/ANT/R.RDR")));
}

TEST_F(Ventana, CancelPutsBackTheDefinitionAndTheMeasurementFile) {
  using forms::Operator;
  const std::string antigua = Esferica(kCarpeta + "\\OLD_1.RNF").header;
  const std::string nueva = Esferica(kCarpeta + "\\NEW_1.RNF", -45, 45, 91).header;
  MeasurementPair plano;
  plano.header = kCarpeta + "\\PL_1.RNF";
  plano.binary = kCarpeta + "\\PL_1.BNF";
  plano.outerName = "EJEX", plano.innerName = "EJEY";
  WriteMeasurementPair(plano);
  const std::string rdrAntigua = Definicion(kCarpeta + "\\OLD.RDR", {antigua});
  const std::string rdrNueva = Definicion(kCarpeta + "\\NEW.RDR", {nueva});

  // From a representation: it is read again, and the measurement file that was current comes back.
  FicheroProcesoActual = rdrAntigua;
  FicheroDatosActual = plano.header;
  Carga(rdrNueva);
  Abre([&](results::frmResultados& f) {
    EXPECT_EQ(FicheroDatosActual, nueva);
    Operator::Click(f.cmdCancelar);
  });
  EXPECT_EQ(FicheroProcesoActual, rdrAntigua);
  EXPECT_EQ(results::DatosRepresentacion.ficheros, std::vector<std::string>{antigua});
  EXPECT_EQ(FicheroDatosActual, plano.header);
  EXPECT_EQ(results::TipoActual, "PLANO");
  EXPECT_EQ(CargandoDefinicion, 0);
  EXPECT_EQ(refrescos, 1);

  // From a processing definition: its reader runs on it.
  static std::vector<std::string> releidos;
  releidos.clear();
  corvane::acqdef::Relecturas.procesado = [](const std::string& r) { releidos.push_back(r); return true; };
  FicheroProcesoActual = "C:\\P\\X.PDD";
  Carga(rdrNueva);
  Abre([&](results::frmResultados& f) { Operator::Type(f, "\x1b"); });
  corvane::acqdef::Relecturas = {};
  EXPECT_EQ(releidos, std::vector<std::string>{"C:\\P\\X.PDD"});

  // From nothing: the project and the measurement type are emptied.
  FicheroProcesoActual.clear();
  Carga(rdrNueva);
  Abre([&](results::frmResultados& f) { Operator::Click(f.cmdCancelar); });
  EXPECT_EQ(FicheroProcesoActual, "");
  EXPECT_EQ(NombreFicheroDatos, "");
  EXPECT_EQ(NombreCliente, "");
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(Ventana, AMissingFirstFileIsReportedWhileTheWindowOpens) {
  const std::string cabecera = kCarpeta + "\\AB_12000.RNF";
  Esferica(cabecera);
  const std::string rdr = Definicion(kCarpeta + "\\R.RDR", {kCarpeta + "\\NO_ESTA.RNF", cabecera});
  Carga(rdr);
  // One box: the missing file is not analysed once more (each analysis of a file that is not there
  // would add its own boxes, "Bad file name or number" among them).
  host.ExpectBox("RESULT ERROR", "File not found." + corvane::text::kCrLf + kCarpeta + "\\NO_ESTA.RNF" + corvane::text::kCrLf + "Please select a new onr.");
  Abre([&](results::frmResultados& f) {
    EXPECT_TRUE(f.chkComparacion.Enabled());
    EXPECT_EQ(f.ErrorEnCampo, 0);
    forms::Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
  EXPECT_EQ(host.Boxes().size(), 1u);
}

}  // namespace
}  // namespace corvane::test

namespace corvane::test {
namespace {

// A listed file of a megabyte of binary garbage: every box that quotes it shows at most 200 of its
// characters, control characters as "?", never the whole line.
// A definition that lists no measurement (no MEDIDAS line), and a file of random bytes: the
// reader's one box, naming the file, and the window opens with nothing of its own to add (no
// ignored-entries warning besides it, and no "not available" warning of the transformation and
// normalisation the file did not give: the one box says what is wrong).
TEST_F(Ventana, ADefinitionWithoutMeasurementsOpensWithItsReadersBoxAlone) {
  const std::string cabecera = kCarpeta + "\\AB_12000.RNF";
  Esferica(cabecera);
  Nueva(cabecera);  // the geometry of a spherical measurement: the transformation frame is enabled
  std::string binario(3000, '\0');
  unsigned semilla = 11;
  for (char& c : binario) c = static_cast<char>((semilla = semilla * 1103515245u + 12345u) >> 16);
  std::string sinMedidas = paths::ReadAll(Definicion(kCarpeta + "\\S.RDR", {cabecera}));
  sinMedidas.erase(0, sinMedidas.find("\r\n\r\n\r\n") + 6);
  sinMedidas = "CLAVE_RARA    1\r\n" + sinMedidas;
  const struct {
    const char* nombre;
    std::string texto, caja;
  } casos[] = {
      {"no MEDIDAS line", sinMedidas, kCarpeta + "\\S.RDR: no MEDIDAS line lists the measurement files."},
      {"random bytes", binario, kCarpeta + "\\S.RDR holds no line of a representation definition."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    paths::WriteAll(kCarpeta + "\\S.RDR", c.texto);
    Carga(kCarpeta + "\\S.RDR");
    const std::size_t antes = host.Boxes().size();
    host.ExpectBox("ERROR RESULTADOS", "No existe el fichero o está dañado" + corvane::text::kCrLf + c.caja);
    Abre([&](results::frmResultados& f) {
      EXPECT_EQ(f.lstFicheros.ListCount(), 0);
      forms::Operator::CloseBox(f);
    });
    host.VerifyAllUsed();
    EXPECT_EQ(host.Boxes().size(), antes + 1);
  }
}

TEST_F(Ventana, ABoxQuotesAtMost200CharactersOfAGarbageLine) {
  std::string basura;
  for (std::size_t i = 0; basura.size() < (1u << 20); ++i) basura += static_cast<char>(i % 7 == 0 ? '\x01' : 'A' + i % 26);
  const std::string ruta = "C:\\" + basura;
  const std::string rdr = Definicion("C:\\R.RDR", {ruta});
  Carga(rdr);
  // The reader refuses the path it reads (a control character): one box, and the window adds none
  // for the file the path names.
  host.AnswerBox(forms::vbOK);
  Abre([&](results::frmResultados& f) { forms::Operator::CloseBox(f); });
  host.VerifyAllUsed();
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0].title, "ERROR RESULTADOS");
  EXPECT_EQ(host.Boxes()[0].text, "No existe el fichero o está dañado" + corvane::text::kCrLf + "C:\\R.RDR, line 2: the path \"" +
                                      text::QuoteForBox(ruta) + "\" of MEDIDAS cannot be used. A name cannot hold a "
                                      "control character.");
  for (const forms::BoxRecord& b : host.Boxes()) {
    EXPECT_LT(b.text.size(), 600u) << b.title;
    for (char c : text::Replace(b.text, corvane::text::kCrLf, ""))
      EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << b.title;
  }
}

// What OK weighs when it asks whether to save: each setting changed alone, with the switches that
// govern it on and off, against the window's list of comparisons (a setting weighs only while its
// switch is on; the gain table in its first five quantities; a cut list only while one is in force
// at OK).
TEST(CambiosRepresentacion, ASettingWeighsOnlyWhileItsSwitchIsOn) {
  using Marca = results::Marca;
  using D = results::DefinicionRepresentacion;
  using results::ComponentesSalida;
  auto n = [](const char* t) { return text::NumeroDe(t); };
  auto listas = [&](std::initializer_list<const char*> textos) {
    std::vector<text::Numero> v;
    for (const char* t : textos) v.push_back(n(t));
    return v;
  };
  struct Caso {
    const char* que;
    std::function<void(D&)> ambas;   // the switches, at opening and at OK
    std::function<void(D&)> inicial;  // what only the definition kept at opening holds
    std::function<void(D&)> actual;   // what only the one at OK holds
    bool cambia;
  };
  auto nada = [](D&) {};
  const Caso casos[] = {
      {"nothing", nada, nada, nada, false},
      {"the files", nada, nada, [](D& d) { d.ficheros.pop_back(); }, true},
      {"the marker file", nada, nada, [](D& d) { d.general.redudo = "C:\\M\\ITU.CAB"; }, true},
      {"a parameter", nada, nada, [](D& d) { d.general.parametros.tilt = Marca::Si; }, true},
      {"the distance, directivity not asked for", nada, nada, [&](D& d) { d.distancia = n("150"); }, false},
      {"the distance, directivity asked for", [](D& d) { d.general.parametros.directividad = Marca::Si; }, nada,
       [&](D& d) { d.distancia = n("150.00"); }, true},
      {"a gain value, gain not asked for", nada, nada, [&](D& d) { d.ganancia[0][0] = n("12"); }, false},
      {"a gain value, gain asked for", [](D& d) { d.general.parametros.ganancia = Marca::Si; }, nada,
       [&](D& d) { d.ganancia[1][4] = n("0.5"); }, true},
      {"a gain distance", [](D& d) { d.general.parametros.ganancia = Marca::Si; }, nada,
       [&](D& d) { d.ganancia[0][5] = n("300"); }, false},
      {"a row never entered, now empty", [](D& d) { d.general.parametros.ganancia = Marca::Si; },
       [](D& d) { d.ganancia.pop_back(); }, nada, false},
      {"a row never entered, now with a value", [](D& d) { d.general.parametros.ganancia = Marca::Si; },
       [](D& d) { d.ganancia.pop_back(); }, [&](D& d) { d.ganancia[1][0] = n("3"); }, true},
      {"the phase centre, not asked for", nada, nada, [&](D& d) { d.centroFase.componente = n("2"); }, false},
      {"the phase centre, asked for", [](D& d) { d.general.parametros.centroFase = Marca::Si; }, nada,
       [&](D& d) { d.centroFase.cortes[2] = n("90"); }, true},
      {"an expansion factor, no interpolation", nada, nada, [&](D& d) { d.interpolacion.arg3.factor = n("4"); }, false},
      {"an expansion factor, interpolation", [](D& d) { d.general.interpolacion = Marca::Si; }, nada,
       [&](D& d) { d.interpolacion.arg3.factor = n("4"); }, true},
      {"the interpolation type", [](D& d) { d.general.interpolacion = Marca::Si; }, nada,
       [](D& d) { d.interpolacion.tipo = results::TipoInterpolacion::Fft; }, true},
      {"the measurement's range", [](D& d) { d.general.interpolacion = Marca::Si; }, nada,
       [&](D& d) { d.interpolacion.arg4.medida.fin = n("180.00"); }, false},
      {"a graph setting, no graphs", nada, nada, [](D& d) { d.graficos.fase = Marca::Si; }, false},
      {"a graph setting, graphs", [](D& d) { d.general.graficos = Marca::Si; }, nada,
       [](D& d) { d.graficos.fase = Marca::Si; }, true},
      {"a cut list, no graphs", nada, nada, [&](D& d) { d.cortesArg3 = listas({"10"}); }, false},
      {"a cut list in force at OK, none kept", [](D& d) { d.general.graficos = Marca::Si; }, nada,
       [&](D& d) { d.cortesArg4 = listas({"45"}); }, true},
      {"a cut list changed", [&](D& d) {
         d.general.graficos = Marca::Si;
         d.cortesArg3 = listas({"10", "20"});
       }, nada, [&](D& d) { d.cortesArg3->back() = n("20.00"); }, true},
      {"a cut list kept and none in force at OK", [](D& d) { d.general.graficos = Marca::Si; },
       [&](D& d) { d.cortesArg3 = listas({"10"}); }, nada, false},
      {"the output components", nada, nada, [](D& d) { d.general.componentesSalida = ComponentesSalida::CXCX; }, true},
      {"the reference polarisation without a reference",
       [](D& d) { d.general.componentesSalida = ComponentesSalida::TPTP; }, nada,
       [](D& d) { d.general.polarizacionReferencia = results::PolarizacionReferencia::V; }, false},
      {"the reference polarisation with one", [](D& d) { d.general.componentesSalida = ComponentesSalida::CXTP; },
       nada, [](D& d) { d.general.polarizacionReferencia = results::PolarizacionReferencia::V; }, true},
      {"the rotation switch, Copolar-Contrapolar out",
       [](D& d) { d.general.componentesSalida = ComponentesSalida::CXCX; }, nada,
       [](D& d) { d.general.giroPolarizacion = Marca::Si; }, false},
      {"the rotation switch, Theta-Phi out", [](D& d) { d.general.componentesSalida = ComponentesSalida::TPCX; }, nada,
       [](D& d) { d.general.giroPolarizacion = Marca::Si; }, true},
      {"the rotation angle, not turning", [](D& d) { d.general.componentesSalida = ComponentesSalida::TPTP; }, nada,
       [&](D& d) { d.general.anguloGiro = n("15.00"); }, false},
      {"the rotation angle, turning", [](D& d) {
         d.general.componentesSalida = ComponentesSalida::TPTP;
         d.general.giroPolarizacion = Marca::Si;
       }, nada, [&](D& d) { d.general.anguloGiro = n("15.00"); }, true},
      {"the rotation angle, turning but Copolar-Contrapolar in", [](D& d) {
         d.general.componentesSalida = ComponentesSalida::CXTP;
         d.general.giroPolarizacion = Marca::Si;
       }, nada, [&](D& d) { d.general.anguloGiro = n("15.00"); }, false},
      {"an Euler angle, no Euler rotation", nada, nada, [&](D& d) { d.general.angulosEuler.beta = n("5"); }, false},
      {"an Euler angle, Euler rotation", [](D& d) { d.general.giroEuler = Marca::Si; }, nada,
       [&](D& d) { d.general.angulosEuler.beta = n("5"); }, true},
      {"centring, no Euler rotation", nada, nada, [](D& d) { d.general.centraEuler = Marca::Si; }, false},
      {"centring, Euler rotation", [](D& d) { d.general.giroEuler = Marca::Si; }, nada,
       [](D& d) { d.general.centraEuler = Marca::Si; }, true},
      {"the normalisation level", nada, nada, [&](D& d) { d.general.nivelNormalizacion = n("3.00"); }, true},
      {"the ASCII format", nada, nada, [](D& d) { d.general.formatoAscii = results::FormatoAscii::RealImaginaria; }, true},
      {"the swap of components", nada, nada, [](D& d) { d.general.intercambiar = Marca::Si; }, true},
  };
  for (const Caso& c : casos) {
    D inicial;
    inicial.ficheros = {"C:\\M\\A.CAB", "C:\\M\\B.CAB"};
    inicial.ganancia.resize(2);
    c.ambas(inicial);
    D actual = inicial;
    c.inicial(inicial);
    c.actual(actual);
    EXPECT_EQ(results::CambiaRepresentacion(inicial, actual), c.cambia) << c.que;
  }
}

}  // namespace
}  // namespace corvane::test
