// What each analyzer model is sent for one definition, read by RUN's chain from its file: the
// preset, the run set-up and the frequency of a single-frequency run, and the set-up of a
// multifrequency run. The expected commands are written out by hand, for a definition as the
// definition window writes it (power -10.00, frequencies 10.500 and 12.000, scan values with two
// decimals) and as a hand writes it (-10, 10.5, 12, whole numbers): the definition's texts go out
// as the file holds them, the numbers the run computes (the 8510's centre and the ZVA's centre of
// the set-up, which take the frequency's value) in their shortest form. The simulated analyzers
// refuse any command their models would not take.
#include <string>
#include <vector>

#include "acquisition/VeskAnalizador.h"
#include "acquisition/VeskConfiguracion.h"
#include "acquisition/VeskMedida.h"
#include "tests/acquisition/instrumentos.h"
#include "tests/acquisition/rango_adquisicion.h"

namespace corvane::test {
namespace {

// The definition's texts in one of its two forms, and the analyzer it is run on.
struct Forma {
  const char* nombre;
  std::string potencia, f1, f2, inicio, fin, incremento, velPos, velBarrido;
};
// 51 points a sweep: a single-frequency sweep on the 8510 is one of its trace lengths.
const Forma kVentana{"window", "-10.00", "10.500", "12.000", "-25.00", "25.00", "1.00", "50.00", "20.00"};
const Forma kMano{"hand", "-10", "10.5", "12", "-25", "25", "1", "50", "20"};

Definicion DefinicionDe(const Forma& f, const std::string& modo) {
  Definicion d;
  d.polarizacion = "H";
  d.modo = modo;
  d.frecuencias = {f.f1, f.f2};
  d.potencia = f.potencia;
  d.promedios = "64";
  d.calSet = "3";
  d.salto = {"ROLL", "0", "90", "90", f.velPos};
  d.barrido = {"AZIM", f.inicio, f.fin, f.incremento, f.velPos, f.velBarrido, "C"};
  return d;
}

class TextosAnalizador : public Instrumentos {
 protected:
  // RUN's chain reads the definition with the limits file naming the model and a GPIB positioner
  // (a multifrequency run of the 8510 or 8530 sweeps on one).
  void Carga(const Forma& f, const std::string& modo, const char* modelo) {
    std::string limites = Plantilla("LIMITES.LIM");
    limites.replace(limites.find("ANALIZADOR    PNA"), 17, std::string("ANALIZADOR    ") + modelo);
    limites.replace(limites.find("POSICIONADOR  LENZE"), 19, "POSICIONADOR  ORBIT");
    limites.replace(limites.find(kLimIdaPlantilla), kLimIdaPlantilla.size(), kLimIdaControlador);
    paths::WriteAll(kRutaLimites, limites);
    ASSERT_TRUE(r.Carga(DefinicionDe(f, modo))) << (r.cajas.cajas.empty() ? "" : r.cajas.cajas[0].texto);
    // The S-parameter comes from the test set, which the positioner's initialisation names.
    ParametroS = "S21";
  }

  RangoAdquisicion r;
};

struct Caso {
  using Model = sim::Range::AnalyzerModel;
  using Comandos = std::vector<std::string>;
  Model model;
  const char* modelo;
  // The commands of the preset, the set-up and the frequency (single frequency), for a form.
  Comandos (*unaFrecuencia)(const Forma&);
  Comandos (*multifrecuencia)(const Forma&);
};

const Caso kCasos[] = {
    {Caso::Model::Hp8510, "8510",
     [](const Forma& f) -> Caso::Comandos {
       return {"PRES;", "HOLD;", "DEBUON;", "ADDRSOUR19;", "FREQ;SINP", "CENT10.5GHz;WAIT;", "CLES;SRQM 4,0;",
               "POWE" + f.potencia + ";", "CHAN1;S21;LINM", "LOGM;SCAL10;REFP10;", "AVERON64;", "STEP;SPAN800Hz;",
               // set-up
               "EDITMULS;", "DEFA;MULSOFF;", "POIN51;", "TRIG;", "MARKOFF", "ENTO", "CORRON;", "CALS3;",
               // frequency
               "CENT" + f.f1 + "GHz;WAIT;"};
     },
     [](const Forma& f) -> Caso::Comandos {
       return {"EDITMULS;", "DEFA;MULSOFF;", "POIN51;", "CLEL;", "EDITLIST;", "SADD;", "CENT " + f.f1 + "GHz;",
               "SPAN 0;", "POIN 1;", "SDON;", "SADD;", "CENT " + f.f2 + "GHz;", "SPAN 0;", "POIN 1;", "SDON;",
               "EDITDONE;", "LISFREQ;", "TRIG;", "MARKOFF", "ENTO"};
     }},
    {Caso::Model::Hp8530, "8530",
     [](const Forma& f) -> Caso::Comandos {
       return {"PRES;WAIT;", "HOLD;", "DEBUON;", "ADDRSOUR19;", "CLES;SRQM 4,0;", "POWE" + f.potencia + ";",
               "CHAN1;S21;LINM", "LOGM;SCAL10;REFP10;", "AVERON64;",
               // set-up
               "EDITMULS;", "DEFA;MULSOFF;", "ANGL", "STAR" + f.inicio, "STOP" + f.fin, "INCA" + f.incremento,
               "PAR1TOFF;PAR2TOFF;PAR3TOFF;PAR4TOFF;", "TRGSEXT;STITON;", "IFCORRMAN", "MARKOFF", "ENTO",
               "FREM" + f.f1 + "GHz;", "CORRON;", "CALS3;", "REFP5;",
               // frequency
               "FREM" + f.f1 + "GHz;WAIT;"};
     },
     [](const Forma& f) -> Caso::Comandos {
       return {"EDITMULS;", "DEFA;MULSOFF;", "CLEL;",     "EDITLIST;",      "SADD;",
               "CENT " + f.f1 + "GHz;", "SPAN 0;", "POIN 1;", "SDON;",      "SADD;",
               "CENT " + f.f2 + "GHz;", "SPAN 0;", "POIN 1;", "SDON;",      "EDITDONE;",
               "LISFREQ;", "PAR1TOFF;PAR2TOFF;PAR3TOFF;PAR4TOFF;", "TRGSEXT;STITOFF;", "IFCORRMAN", "MARKOFF",
               "ENTO"};
     }},
    {Caso::Model::Zva, "ZVA",
     [](const Forma& f) -> Caso::Comandos {
       return {"*rst", "DISP:WIND:TRAC:Y:BOTT -130; TOP -30", "SOUR:POW " + f.potencia, "trig:sour ext", "BAND 64",
               "swe:poin 51",
               // set-up: the centre is the first frequency's value
               "*rst", "DISP:WIND:TRAC:Y:BOTT -130; TOP -30", "SOUR:POW " + f.potencia, "trig:sour ext",
               "trig:slope pos", "TRIG:LINK 'POINT'", "freq:cent 10.5GHz", "freq:span 1Hz", "BAND 64", "swe:poin 51",
               // frequency
               "freq:cent " + f.f1 + "GHz"};
     },
     [](const Forma& f) -> Caso::Comandos {
       return {"*rst", "DISP:WIND:TRAC:Y:BOTT -130; TOP -30", "SOUR:POW " + f.potencia, "trig:sour ext",
               "trig:slope pos",
               "SENS:SEGM1:DEF " + f.f1 + "GHz," + f.f1 + "GHz,1," + f.potencia + ",AUTO,0,64",
               "SENS:SEGM2:DEF " + f.f2 + "GHz," + f.f2 + "GHz,1," + f.potencia + ",AUTO,0,64", "SWE:TYPE SEGM",
               "SWE:COUN 51", "OUTP:UPOR:BUSY:LINK SWEep", "SENS:SWE:TIME?"};
     }},
    {Caso::Model::Pna, "PNA",
     [](const Forma& f) -> Caso::Comandos {
       return {"INIT1:CONT OFF", "SYST1:FPR", "DISPlay:WINDow1:STATE ON", "CALC1:PAR:DEF 'S_11',S11",
               "DISPlay:WINDow1:TRACe1:FEED 'S_11'", "TRIG:SEQ:SCOP CURR", "TRIG:SEQ:SOUR MAN", "TRIG:DEL .0003",
               "SENS1:BWID 64HZ",
               // set-up
               "TRIG:SEQ:SOUR EXT", "CONT:SIGN BNC1,TIENEGATIVE", "SENS:SWE:TRIG:POIN ON", "TRIG:READ:POL HIGH",
               "SENS:IF:SOUR:PATH 'A', Ext", "SENS:IF:SOUR:PATH 'B', Ext", "SENS:IF:SOUR:PATH 'R1', Ext",
               "SENS:IF:SOUR:PATH 'R2', Ext", "SOUR:POW " + f.potencia, "SENS:SWE:POIN 51", "SENS1:FREQ:SPAN 0",
               "SENS:SWE:GRO:COUN 1", "SENS:SWE:POIN 51", "DISP:WIND:TRAC:Y:PDIV 10", "SENS:CORR:CSET USER03",
               "TRIG:SEQ:SOUR EXT",
               // frequency, of a single polarisation's loop
               "SENS:FREQ:CENT " + f.f1 + "ghz"};
     },
     [](const Forma& f) -> Caso::Comandos {
       return {"SENS:SWE:TYPE SEGM", "SENS:SEGM:DEL:ALL", "SENS:SEGM:ARB ON", "SENS:SEGM: X: SPACing LIN",
               // the segments from the last frequency to the first
               "SENS:SEGM:ADD", "SENS:SEGM:FREQ:CENT " + f.f2 + "GHz", "SENS:SEGM:FREQ:SPAN 180", "SENS:SEGM ON",
               "SENS:SEGM:SWE:POIN 1", "SENS:SEGM:ADD", "SENS:SEGM:FREQ:CENT " + f.f1 + "GHz",
               "SENS:SEGM:FREQ:SPAN 180", "SENS:SEGM ON", "SENS:SEGM:SWE:POIN 1", "SENS:SWE:TYPE SEGM",
               "DISP:WIND:TABL SEGM", "TRIG:SCOP CURR", "TRIG:SEQ:SOUR EXT", "CONT:SIGN BNC1,TIENEGATIVE",
               "SENS:SWE:TRIG:POIN OFF", "SOUR:POW " + f.potencia, "DISP:WIND:TRAC:Y:PDIV 20", "SENS:SWE:POIN 2",
               "SYST:FIFO ON", "SYST:FIFO:DATA:CLEAR"};
     }},
};

TEST_F(TextosAnalizador, EachModelIsSentTheDefinitionsTextsWhetherTheWindowOrAHandWroteThem) {
  for (const Forma* f : {&kVentana, &kMano})
    for (const Caso& c : kCasos) {
      SCOPED_TRACE(std::string(c.modelo) + ", a definition as the " + f->nombre + " writes it");
      // A single-frequency run: the preset, then the set-up and the frequency of its first frequency.
      Carga(*f, "CW", c.modelo);
      sim::Analyzer& a = range_.AddAnalyzer(c.model, kAnalizador);
      CalSetActivo = false;
      InicializaAnalizador();
      ASSERT_TRUE(PreparaFrecuencia(1, false));
      EXPECT_EQ(a.received, c.unaFrecuencia(*f));
      ExpectNoRefusals(range_);
      TerminaAdquisicion();

      // A multifrequency run: its set-up, once for all frequencies.
      Carga(*f, "MF", c.modelo);
      sim::Analyzer& b = range_.AddAnalyzer(c.model, kAnalizador);
      PreparaAnalizadorMedida(1);
      EXPECT_FALSE(AdquisicionAbortada);
      EXPECT_EQ(b.received, c.multifrecuencia(*f));
      ExpectNoRefusals(range_);
      TerminaAdquisicion();
    }
  EXPECT_TRUE(r.cajas.cajas.empty()) << r.cajas.cajas.front().texto;
}

}  // namespace
}  // namespace corvane::test
