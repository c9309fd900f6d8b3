// What a processing definition's values become in the tools' control files and in the definition
// saved again: the text the layouts write for every valid value, whether the definition holds its
// values as its windows write them ("300.00", "10.500") or as a hand writes them ("300", "10.5").
// A value a layout writes as it stands goes out as the text it was read with; a value the control
// file computes (TRAMUL's RIN and NTHE, RAVUN's radius in metres, the frequency) goes out in the
// file's own form, the same for both. Every expected line is written by hand from the layouts.
#include <gtest/gtest.h>

#include "acqdef/ProcVesk.h"
#include "platform/forms/headless/headless.h"
#include "platform/paths/files.h"
#include "processing/ComprobacionesProcesado.h"
#include "processing/EntradasHerramientas.h"
#include "processing/ProcProcesado.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "tests/support/measurement_fixture.h"
#include "tests/support/temp_range.h"

namespace corvane::processing::formas {
namespace {

const std::string T = "C:\\TMP\\AB_09500";
const std::string D = "C:\\CLI\\AB_09500";

std::string Blancos(std::size_t n) { return std::string(n, ' '); }
// A fixed-column entry of LISOT and BENTRA: the value in 100 columns, then the label.
std::string Col(const std::string& valor, const std::string& etiqueta) { return valor + Blancos(100 - valor.size()) + etiqueta; }

// One definition, in one form: its .PDD and its acquisition definition's .MED as the form writes
// them, and the lines each writer must give.
struct Forma {
  const char* nombre;
  std::string pdd, med;
  // TRAMUL lines 5, 6 (and 7) and 14.
  std::string rout, angulos, directividad;
  // KARVO lines 7 to 11.
  std::vector<std::string> karvo;
  // RAVUN's eleven value lines (lines 19, 23 ... 59).
  std::vector<std::string> ravun;
  // LISOT lines 12 and 14 to 17, 34 and 39.
  std::vector<std::string> lisot;
  // BENTRA: the rotation file's line 8, the grid file's lines 10, 12, 13 and 14.
  std::string giro;
  std::vector<std::string> malla;
};

std::string Pdd(const std::vector<std::string>& lineas) {
  std::string s;
  for (const std::string& l : lineas) s += l + "\r\n";
  return s;
}

const std::string kEstrellas(30, '*');

// Fields in print zones of 14 columns, the last one as it stands.
std::string Zonas(const std::vector<std::string>& campos) {
  std::string l;
  for (std::size_t i = 0; i + 1 < campos.size(); ++i) l += campos[i] + Blancos(14 - campos[i].size() % 14);
  return l + campos.back();
}

// A near-field polar acquisition definition whose scan is a step from -180 to 180 every 5 and a
// sweep from 0 to 180 every 2, at 300 cm from a probe of radius 20 cm, in one form.
std::string Med(const std::vector<std::string>& salto, const std::vector<std::string>& barrido, const std::string& distancia,
                const std::string& radio) {
  std::vector<std::string> l{Zonas({"FECHA", "04/06/2024", "09:30:00"}), Zonas({"OPERADOR", "Vidal"}), Zonas({"CLASIF", ""}),
                             Zonas({"DESCRIPCION", ""}), Zonas({"DIRECTORIO", "ACME\\RADAR\\BOCINA"}), Zonas({"FICHDATOS", "AB"}),
                             Zonas({"LIMITES", "C:\\CORVANE\\LIMITES.LIM"}), Zonas({"SONDA", "D", "H/V", ""}), Zonas({"MODO", "CW"}),
                             "NO_FREC        2 ", Zonas({"", "9.500"}), Zonas({"", "10.500"}), Zonas({"POTENCIA", "-10.00"}),
                             Zonas({"NO_PROM", "10"}), "TIPO_MEDIDA    4 ", "MEDIDA DE CAMPO PROXIMO ESFERICO --> POLAR"};
  std::vector<std::string> s{"SALTO", "AZIM"}, b{"BARRIDO", "ELEV"};
  s.insert(s.end(), salto.begin(), salto.end());
  b.insert(b.end(), barrido.begin(), barrido.end());
  l.insert(l.end(), {Zonas(s), Zonas(b), Zonas({"DISTANCIA", distancia}), Zonas({"RADIO_ABP", radio}), Zonas({"NUMMODOS", "36"}), "FIN"});
  return Pdd(l);
}

// A tool's block: stars, its title from column 15, stars, its INI key, its lines, its FIN key
// filled to the next zone, an empty line.
std::vector<std::string> Bloque(const std::string& titulo, const std::string& clave, const std::vector<std::string>& lineas) {
  std::vector<std::string> b{kEstrellas, Blancos(14) + titulo, kEstrellas, "INI_" + clave};
  b.insert(b.end(), lineas.begin(), lineas.end());
  b.push_back("FIN_" + clave + Blancos(14 - (4 + clave.size()) % 14));
  b.push_back("");
  return b;
}

// The same definition in both forms: QUINDAL, TRAMUL, KARVO, RAVUN, LISOT and BENTRA selected (a
// file the windows never write together, which the reader takes all the same).
std::string Definicion(const std::vector<std::string>& frecuencias, const std::vector<std::string>& tramul,
                       const std::vector<std::string>& karvo, const std::vector<std::string>& ravun,
                       const std::vector<std::string>& lisot, const std::vector<std::string>& bentra) {
  std::vector<std::string> l{"VESK          C:\\CLIENTES\\ACME\\RADAR\\BOCINA\\CLB.MED     ", "",
                             "NO_FREC        " + std::to_string(frecuencias.size()) + " "};
  for (const std::string& f : frecuencias) l.push_back(Blancos(14) + f);
  l.insert(l.end(), {"", ""});
  for (const auto& b : {Bloque("QUINDAL", "QUINDAL", {"TEXCIT        3"}), Bloque("TRAMUL", "TRAMUL", tramul),
                        Bloque("KARVO", "KARVO", karvo), Bloque("RAVUN", "RAVUN", ravun),
                        Bloque("LISOT", "LISOT", lisot), Bloque("BENTRA", "BENTRA", bentra)})
    l.insert(l.end(), b.begin(), b.end());
  l.push_back("FIN");
  return Pdd(l);
}

const Forma kFormas[] = {
    {"as the windows write them",
     Definicion({"9.500", "10.500"},
                {"INSONDA       1             C:\\CAL\\S.PRB", "ROUT          150.00", "OUTTHETA_SE   10.00         20",
                 "OUTPHI_SE     20.00         19", "OUTSONDA      -1            "},
                {"R0            300.00", "LFI0          30.00", "LFI90         20.50", "GSonda        15.50",
                 "CSonda        -20.00"},
                {"THETA_C       45.00         1.00", "PHI_C         90.00         2.00", "CENTRAR_C     S             5.00",
                 "PERDYGAN      1.50          12.30", "FSONDA        C:\\CAL\\S.PRB"},
                {"THETA_P       0.00          60.00", "PHI_P         0.00          360.00", "FICH_RNF      ",
                 "FICH_PRB      C:\\CAL\\P.PRB", "FICH_REF      ", "PERDINS       1.50"},
                {"CENTGIRAR_U   S             10.00", "TRANSF_U      2", "CMPTE_U       1", "FORMATO       3             -30.00",
                 "THETA_U       1.00          5.00", "PHI_U         2.00"}),
     Med({"-180.00", "180.00", "5.00", "50.00"}, {"0.00", "180.00", "2.00", "50.00", "20.00", "C"}, "300.00", "20.00"),
     "150.00" + Blancos(8) + "ROUT",
     "-180.00 180.00 0.00 180.00" + Blancos(2),
     "10.00 20.00" + Blancos(3) + " THGAIN, PHGAIN",
     {"15.50\t! ganancia de sonda", "-20.00\t! valor de campo de sonda", "300.00\t! radio de la medida",
      "30.00\t! longitud de la antena en X", "20.50\t! longitud de la antena en Y"},
     {"3", "90.00", "2.00", "S", "5.00", "45.00", "1.00", "-50", "-50", "1.50", "12.30"},
     {Col("300.00", "| DISTANCIA ABP-SONDA (cm)"), Col("0.00", "| VALOR INICIAL DEL ANGULO THETA"),
      Col("60.00", "| VALOR FINAL DEL ANGULO THETA"), Col("0.00", "| VALOR INICIAL DEL ANGULO PHI"),
      Col("360.00", "| VALOR FINAL DEL ANGULO PHI"), Col("(1.50,0.0)", "| MEDIDA PERDIDAS INSERCION"),
      Col("20.00", "| RADIO DE LA ABP (cm)")},
     Col("10.00", "|GIRO DE POLARIZACION"),
     {Col("-30.00", "|NIVEL DE REFERENCIA"), Col("5.00", "|MARGEN ANGULAR EN THETA"),
      Col("1.00", "|SEPARACIÓN ENTRE MUESTRAS EN THETA"), Col("2.00", "|SEPARACIÓN ENTRE MUESTRAS EN PHI")}},
    {"as a hand writes them",
     Definicion({"9.5", "10.5"},
                {"INSONDA       1             C:\\CAL\\S.PRB", "ROUT          150", "OUTTHETA_SE   10            20",
                 "OUTPHI_SE     20            19", "OUTSONDA      -1            "},
                {"R0            300", "LFI0          30", "LFI90         20.5", "GSonda        15.5", "CSonda        -20"},
                {"THETA_C       45            1", "PHI_C         90            2", "CENTRAR_C     S             5",
                 "PERDYGAN      1.5           12.3", "FSONDA        C:\\CAL\\S.PRB"},
                {"THETA_P       0             60", "PHI_P         0             360", "FICH_RNF      ",
                 "FICH_PRB      C:\\CAL\\P.PRB", "FICH_REF      ", "PERDINS       1.5"},
                {"CENTGIRAR_U   S             10", "TRANSF_U      2", "CMPTE_U       1", "FORMATO       3             -30",
                 "THETA_U       1             5", "PHI_U         2"}),
     Med({"-180", "180", "5", "50"}, {"0", "180", "2", "50", "20", "C"}, "300", "20"),
     "150" + Blancos(11) + "ROUT",
     "-180 180 0 180" + Blancos(14),
     "10 20" + Blancos(9) + " THGAIN, PHGAIN",
     {"15.5\t! ganancia de sonda", "-20\t! valor de campo de sonda", "300\t! radio de la medida",
      "30\t! longitud de la antena en X", "20.5\t! longitud de la antena en Y"},
     {"3", "90", "2", "S", "5", "45", "1", "-50", "-50", "1.5", "12.3"},
     {Col("300", "| DISTANCIA ABP-SONDA (cm)"), Col("0", "| VALOR INICIAL DEL ANGULO THETA"),
      Col("60", "| VALOR FINAL DEL ANGULO THETA"), Col("0", "| VALOR INICIAL DEL ANGULO PHI"),
      Col("360", "| VALOR FINAL DEL ANGULO PHI"), Col("(1.5,0.0)", "| MEDIDA PERDIDAS INSERCION"),
      Col("20", "| RADIO DE LA ABP (cm)")},
     Col("10", "|GIRO DE POLARIZACION"),
     {Col("-30", "|NIVEL DE REFERENCIA"), Col("5", "|MARGEN ANGULAR EN THETA"), Col("1", "|SEPARACIÓN ENTRE MUESTRAS EN THETA"),
      Col("2", "|SEPARACIÓN ENTRE MUESTRAS EN PHI")}},
};

class Formas : public ::testing::TestWithParam<Forma> {
 protected:
  Formas() {
    for (const char* c : {"C:\\TMP", "C:\\CLI", "C:\\CAL", "C:\\P", "C:\\CALIBRACIONES", kCarpeta.c_str()}) CreaRutaCompleta(c);
    DirectorioTemporal = "C:\\TMP";
    DirectorioClientes = "C:\\CLIENTES";
    DirectorioCalibraciones = "C:\\CALIBRACIONES";
    paths::WriteAll("C:\\CAL\\P.PRB", "(1.0,0.0) (-1.0,-0.0)\r\n");
  }
  ~Formas() override { host.VerifyAllUsed(); }
  std::vector<std::string> Lineas(const std::string& ruta) { return test::SplitCrLf(test::ReadBytes(range.Host(ruta).string())); }
  // The definition read as RUN reads it: the definition, then the acquisition definition it names,
  // as processing analyses it.
  void Lee(const Forma& f) {
    paths::WriteAll("C:\\P\\F.PDD", f.pdd);
    paths::WriteAll(kCarpeta + "\\CLB.MED", f.med);
    ASSERT_TRUE(LeeFicheroProcesado("C:\\P\\F.PDD"));
    ASSERT_TRUE(AnalizaAdquisicionProcesado(DatosProcesado.adquisicion.str()));
  }
  const std::string kCarpeta = "C:\\CLIENTES\\ACME\\RADAR\\BOCINA";
  test::TempRange range;
  forms::HeadlessHost host;
};

TEST_P(Formas, TheDefinitionSavedAgainIsTheOneRead) {
  const Forma& f = GetParam();
  Lee(f);
  ASSERT_TRUE(EscribeFicheroProcesado("C:\\P\\OTRA.PDD", VentanaDesdeRegistro()));
  EXPECT_EQ(test::ReadBytes(range.Host("P/OTRA.PDD").string()), f.pdd);
}

TEST_P(Formas, EachControlFileHoldsTheTextsOfItsLayout) {
  const Forma& f = GetParam();
  Lee(f);
  ClaveTipoMedida = "CLB";
  // QUINDAL: only the excitation's code, the same in both forms.
  ASSERT_TRUE(EscribeEntradaQuindal(T, D, {}));
  EXPECT_EQ(Lineas("CLI/AB_09500.QUI")[2], " 3" + Blancos(13) + "IPOLD");
  ASSERT_TRUE(EscribeEntradaQuindalCompacto(T, D, {}));
  EXPECT_EQ(Lineas("CLI/AB_09500.QUI")[2], " 3" + Blancos(13) + "IPOLD");

  // TRAMUL: RIN = 300 x 9.5 / 30 and NTHE, NPHI = 360 / step are computed; the rest as written.
  ASSERT_TRUE(EscribeEntradaTramulMoltep(T, D, 9.5, {}));
  const std::vector<std::string> t = Lineas("CLI/AB_09500.TRI");
  ASSERT_EQ(t.size(), 13u);
  EXPECT_EQ(t[1], " 95  'PPPP'" + Blancos(3) + " RIN, PRCOEF");
  EXPECT_EQ(t[2], "72 180 20 19 1" + Blancos(14) + " NTHE, NPHI, NMAX, MMAX, MREP");
  EXPECT_EQ(t[4], f.rout);
  EXPECT_EQ(t[5], f.angulos + " THETAI, THETAE, PHII, PHIE");
  EXPECT_EQ(t[6], f.angulos + " THETAIOU, THETAEOU, PHIIOU, PHIEOU");
  EXPECT_EQ(t[12], f.directividad);

  // KARVO: its five values as written.
  ASSERT_TRUE(EscribeEntradaKarvo(T, D, {}));
  const std::vector<std::string> k = Lineas("CLI/AB_09500.DAT");
  ASSERT_EQ(k.size(), 11u);
  EXPECT_EQ(std::vector<std::string>(k.begin() + 6, k.end()), f.karvo);

  // RAVUN: the radius in metres computed (300 cm is 3), the rest as written.
  ASSERT_TRUE(EscribeEntradaRavun(T, D, {}));
  const std::vector<std::string> r = Lineas("CLI/AB_09500.RAI");
  ASSERT_EQ(r.size(), 75u);
  for (std::size_t b = 0; b < 11; ++b) EXPECT_EQ(r[18 + 4 * b], Blancos(8) + f.ravun[b]) << "block " << b + 1;

  // LISOT: the distance and the radius as the acquisition definition holds them, the frequency
  // from the file's name.
  ClaveTipoMedida = "CPPA";
  ASSERT_TRUE(EscribeEntradaLisot(T, D, 9.5, {}));
  const std::vector<std::string> l = Lineas("CLI/AB_09500.LSI");
  ASSERT_EQ(l.size(), 40u);
  EXPECT_EQ(l[12], Col("09.500", "| FRECUENCIA DE LA MEDIDA (GHz)"));
  const std::vector<std::string> lisot{l[11], l[13], l[14], l[15], l[16], l[33], l[38]};
  EXPECT_EQ(lisot, f.lisot);

  // BENTRA: the rotation's angle, and the grid's level, margin and steps as written.
  ASSERT_TRUE(EscribeEntradaBentraGiro(T, D, {}));
  EXPECT_EQ(Lineas("CLI/AB_09500.BEI")[7], f.giro);
  ASSERT_TRUE(EscribeEntradaBentraMalla(T, D, {}));
  const std::vector<std::string> m = Lineas("CLI/AB_09500.BEI");
  ASSERT_EQ(m.size(), 18u);
  const std::vector<std::string> malla{m[9], m[11], m[12], m[13]};
  EXPECT_EQ(malla, f.malla);
}

INSTANTIATE_TEST_SUITE_P(Ambas, Formas, ::testing::ValuesIn(kFormas), [](const auto& info) {
  return std::string(info.param.nombre[3] == 't' ? "Ventana" : "Mano");
});

}  // namespace
}  // namespace corvane::processing::formas
