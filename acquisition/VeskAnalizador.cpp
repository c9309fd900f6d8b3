#include "acquisition/VeskAnalizador.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <optional>

#include "acquisition/VeskBarrido.h"
#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskVariablesCom.h"
#include "config/ModelosAnalizador.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"
#include "base/Procedimientos.h"

namespace gpib = corvane::gpib;
namespace text = corvane::text;

namespace {

// The frequency i of the definition (element 1 when i is out of the list).
const corvane::acqdef::FrecuenciaMHz& Frecuencia(int i) {
  static const corvane::acqdef::FrecuenciaMHz ninguna;
  if (i >= 1 && i < static_cast<int>(FrecuenciasMedida.size())) return FrecuenciasMedida[static_cast<std::size_t>(i)];
  return FrecuenciasMedida.size() > 1 ? FrecuenciasMedida[1] : ninguna;
}

// The values of the definition as the analyzers take them. Each is a value the definition's
// reader took and RUN checked, sent with the text the definition holds it with: the power, the
// bandwidth, a frequency F(i) in GHz, the scan's start, end and increment. A number the run
// computes (a frequency's value, a start moved by a turn) goes as its shortest plain decimal.
const std::string& Potencia() { return PotenciaAdq.texto; }
const std::string& AnchoBanda() { return AnchoBandaFI.texto; }
const std::string& Ghz(int i) { return Frecuencia(i).Texto(); }
std::string ValorGhz(int i) { return text::FormatNumber(Frecuencia(i).Ghz(), text::NumberForm::Exact); }
std::string CalSet() { return std::to_string(CalSetAdq.value_or(0)); }

// Sends the commands in order; the first one the analyzer does not take abandons the run.
bool Envia(const std::vector<std::string>& comandos) {
  for (const std::string& c : comandos) {
    ibwrt(DispositivoAnalizador, c);
    if ((ibsta & gpib::kErr) != 0) {
      AbandonaAdquisicion(kMensajeAnalizador + text::kCrLf + TextoEstadoGPIB(ibsta, iberr));
      return false;
    }
  }
  return true;
}

void Anade(std::vector<std::string>& a, const std::vector<std::string>& b) { a.insert(a.end(), b.begin(), b.end()); }

// The multiple-source step of the 8510 and 8530.
std::vector<std::string> FuenteMultiple(bool activa) {
  if (activa) return {"EDITMULS;", "DEFISOUR1;MULD" + LimitesAdq.factorMultip.texto + ";", "MULSON;"};
  return {"EDITMULS;", "DEFA;MULSOFF;"};
}

// The 8510's point count: the first of its counts that holds the sweep; none beyond 801.
std::vector<std::string> PuntosHp8510() {
  const int n = PuntosTraza8510(PuntosBarrido);
  if (n == 0) return {};
  return {"POIN" + std::to_string(n) + ";"};
}

// The 8530's angle range of a CW or LF sweep: the definition's start and end as it holds them, a
// start or end the run moves by a turn as computed.
std::vector<std::string> Rango8530() {
  const double a = BarridoAdq.inicio.valor, b = BarridoAdq.fin.valor;
  const bool lineal = corvane::acqdef::EjeLineal(BarridoAdq.eje) && TipoMedidaAdq == corvane::acqdef::ClaseMedida::CPPA;
  const bool cilindroY = BarridoAdq.eje == corvane::acqdef::ClaseEje::EJEY && TipoMedidaAdq == corvane::acqdef::ClaseMedida::CPCA;
  if (!lineal && !cilindroY) {
    if (b >= a) return {"STAR" + BarridoAdq.inicio.texto, "STOP" + BarridoAdq.fin.texto};
    return {"STAR" + text::FormatNumber(a - 360, text::NumberForm::Exact), "STOP" + BarridoAdq.fin.texto};
  }
  if (a < -360) return {"STAR-360", "STOP" + text::FormatNumber(b - 360 - a, text::NumberForm::Exact)};
  if (b > 360) return {"STOP360", "STAR" + text::FormatNumber(a - b + 360, text::NumberForm::Exact)};
  return {};
}

// The definition's frequencies, by their index 1..n, in increasing frequency: the order the 8510
// sweeps its frequency list in, whatever order its segments were entered in.
std::vector<int> OrdenLista8510() {
  std::vector<int> orden(static_cast<std::size_t>(std::max(NumeroFrecuenciasAdq(), 0)));
  std::iota(orden.begin(), orden.end(), 1);
  std::stable_sort(orden.begin(), orden.end(), [](int a, int b) { return Frecuencia(a).mhz < Frecuencia(b).mhz; });
  return orden;
}

// The 8510's frequency list of a multifrequency run, and its list mode: the list the analyzer held
// is cleared (one the operator keyed in, or an earlier run's), then the frequencies are entered in
// increasing frequency, so that the list the 8510 sweeps is the one entered, sorted or not, in as
// few segments as its list holds them in (config::SegmentosLista8510): a single frequency is a
// segment of one point at its text, a run of equally spaced ones a segment of its centre, span and
// points (in MHz, the whole numbers or halves its frequencies give).
std::vector<std::string> Lista8510() {
  const std::vector<int> orden = OrdenLista8510();
  std::vector<std::int32_t> mhz;
  for (const int i : orden) mhz.push_back(Frecuencia(i).mhz);
  std::vector<std::string> c = {"CLEL;", "EDITLIST;"};
  for (const corvane::config::SegmentoLista8510& s : corvane::config::SegmentosLista8510(mhz)) {
    if (s.puntos == 1) {
      Anade(c, {"SADD;", "CENT " + Ghz(orden[s.desde]) + "GHz;", "SPAN 0;", "POIN 1;", "SDON;"});
      continue;
    }
    const std::int64_t a = mhz[s.desde], b = mhz[s.desde + s.puntos - 1];
    const std::string centro = std::to_string((a + b) / 2) + ((a + b) % 2 != 0 ? ".5" : "");
    Anade(c, {"SADD;", "CENT " + centro + "MHz;", "SPAN " + std::to_string(b - a) + "MHz;",
              "POIN " + std::to_string(s.puntos) + ";", "SDON;"});
  }
  Anade(c, {"EDITDONE;", "LISFREQ;"});
  return c;
}

// Reads exactly n bytes; false when the read failed or came short.
bool LeeBytes(long n, std::string& bytes) {
  std::string buffer(static_cast<std::size_t>(n), ' ');
  ibrd(DispositivoAnalizador, buffer);
  if ((ibsta & gpib::kErr) != 0 || ibcnt != n) return false;
  bytes = buffer;
  return true;
}

// How a reply of the analyzer was read: whole, a read that failed (a time-out, a bus error: an
// error of the sweep), or a reply that is not what the analyzer sends (refused, the run abandoned).
enum class Leida { Bien, Fallida, Rechazada };

// The definite-length block header: "#", one digit n, n digits of the byte count.
Leida LeeCabeceraBloque(const std::string& pregunta, long& bytes) {
  std::string cabecera, b;
  auto rechaza = [&] {
    RechazaRespuesta(NombreAnalizadorRun(), pregunta, cabecera, "a block of 64-bit values (\"#\", a digit and the byte count)");
    return Leida::Rechazada;
  };
  if (!LeeBytes(1, b)) return Leida::Fallida;
  cabecera += b;
  if (b != "#") return rechaza();
  if (!LeeBytes(1, b)) return Leida::Fallida;
  cabecera += b;
  if (b[0] < '1' || b[0] > '9') return rechaza();
  const long digitos = b[0] - '0';
  for (long i = 0; i < digitos; ++i) {
    if (!LeeBytes(1, b)) return Leida::Fallida;
    cabecera += b;
  }
  const std::optional<long> cuenta = text::ParseWhole(cabecera.substr(2));
  if (!cuenta || *cuenta < 0) return rechaza();
  bytes = *cuenta;
  return Leida::Bien;
}

// Reads n samples into tabla from position `desde`; false on a failed read or a value that is
// not finite.
bool LeeMuestras(long n, std::vector<std::string>& tabla, std::size_t desde) {
  for (long i = 0; i < n; ++i) {
    std::string muestra;
    if (!LeeBytes(16, muestra) || !MuestraFinita(muestra)) return false;
    tabla[desde + static_cast<std::size_t>(i)] = muestra;
  }
  return true;
}

// A count the analyzer answers to `pregunta` (read in a 10-character field): a whole number, 0 or
// more, in any form the analyzer writes it ("181", "+181", "+1.81000000E+02").
Leida LeeCuenta(const std::string& pregunta, const std::string& que, long& cuenta) {
  std::string respuesta;
  if (!LeeRespuestaGPIB(DispositivoAnalizador, 10, respuesta)) return Leida::Fallida;
  const std::optional<long> n = text::ParseReplyWhole(respuesta);
  if (!n || *n < 0) {
    RechazaRespuesta(NombreAnalizadorRun(), pregunta, respuesta, que);
    return Leida::Rechazada;
  }
  cuenta = *n;
  return Leida::Bien;
}

// A read that went wrong: the sweep has no samples.
void ErrorDeLectura(std::vector<std::string>& tabla) {
  ErrorPuntos = true;
  tabla.assign(1, std::string());
  // An analyzer that has stopped answering lost no points: the run is abandoned, saying so.
  if (AnalizadorNoContesta()) return;
  ibclr(DispositivoAnalizador);
}

// A reply refused: the run is over and the sweep has no samples.
void SinMuestras(std::vector<std::string>& tabla) {
  ErrorPuntos = true;
  tabla.assign(1, std::string());
}

std::vector<std::string> PresetModelo() {
  using corvane::config::Analizador;
  if (ModeloAnalizador == Analizador::ZVA)
    return {"*rst", "DISP:WIND:TRAC:Y:BOTT -130; TOP -30", "SOUR:POW " + Potencia(), "trig:sour ext",
            "BAND " + AnchoBanda(), "swe:poin " + std::to_string(PuntosBarrido)};
  if (ModeloAnalizador == Analizador::HP8530)
    return {"PRES;WAIT;", "HOLD;", "DEBUON;", "ADDRSOUR" + DireccionFuente.texto + ";", "CLES;SRQM 4,0;",
            "POWE" + Potencia() + ";", "CHAN1;" + ParametroS + ";" + "LINM", "LOGM;SCAL10;REFP10;",
            "AVERON" + AnchoBanda() + ";"};
  if (ModeloAnalizador == Analizador::HP8510)
    return {"PRES;", "HOLD;", "DEBUON;", "ADDRSOUR" + DireccionFuente.texto + ";", "FREQ;SINP",
            "CENT" + ValorGhz(1) + "GHz;WAIT;", "CLES;SRQM 4,0;",
            "POWE" + Potencia() + ";", "CHAN1;" + ParametroS + ";" + "LINM", "LOGM;SCAL10;REFP10;",
            "AVERON" + AnchoBanda() + ";", "STEP;SPAN800Hz;"};
  if (ModeloAnalizador == Analizador::PNA) {
    std::vector<std::string> c = {"INIT1:CONT OFF", "SYST1:FPR", "DISPlay:WINDow1:STATE ON", "CALC1:PAR:DEF 'S_11',S11",
                  "DISPlay:WINDow1:TRACe1:FEED 'S_11'", "TRIG:SEQ:SCOP CURR", "TRIG:SEQ:SOUR MAN", "TRIG:DEL .0003",
                  "SENS1:BWID " + AnchoBanda() + "HZ"};
    if (LimitesAdq.armonico == corvane::config::Armonico::Mezcla && LimitesAdq.factorMultip.valor == 1)
      Anade(c, {"SENS:OFFS ON", "SENS:IF:SOUR:PATH 'A', Ext", "SENS:IF:SOUR:PATH 'R1', Ext",
                "SENS:IF:SOUR:PATH 'B', Ext", "SENS:IF:SOUR:PATH 'R2', Ext"});
    return c;
  }
  return {};
}

// The set-up of a CW or LF run; false when the model has none (nothing is written then).
bool PreparaUnaFrecuencia(int frecuencia, std::vector<std::string>& c) {
  using corvane::config::Analizador;
  const std::string P = Potencia();
  const std::string N = std::to_string(PuntosBarrido);
  const int m = static_cast<int>(LimitesAdq.armonico);
  if (ModeloAnalizador == Analizador::ZVA) {
    c = {"*rst", "DISP:WIND:TRAC:Y:BOTT -130; TOP -30", "SOUR:POW " + P, "trig:sour ext", "trig:slope pos",
         "TRIG:LINK 'POINT'", "freq:cent " + ValorGhz(1) + "GHz", "freq:span 1Hz",
         "BAND " + AnchoBanda(), "swe:poin " + N};
    ReferenciaGrafica = "-30";
  } else if (ModeloAnalizador == Analizador::HP8530) {
    c = FuenteMultiple(m == 2 || m == 3);
    c.push_back("ANGL");
    Anade(c, Rango8530());
    Anade(c, {"INCA" + BarridoAdq.incremento.texto, "PAR1TOFF;PAR2TOFF;PAR3TOFF;PAR4TOFF;", "TRGSEXT;STITON;",
              "IFCORRMAN", "MARKOFF", "ENTO"});
    if (CalSetAdq) {
      Anade(c, {"FREM" + Ghz(frecuencia) + "GHz;", "CORRON;", "CALS" + CalSet() + ";"});
      CalSetActivo = true;
    }
    if (CalSetActivo) c.push_back("REFP5;");
    ReferenciaGrafica = CalSetActivo ? "50" : "0";
  } else if (ModeloAnalizador == Analizador::HP8510) {
    c = FuenteMultiple(m == 2);
    Anade(c, PuntosHp8510());
    Anade(c, {"TRIG;", "MARKOFF", "ENTO"});
    // The reference is decided before this call's cal set: the first frequency of a run with a
    // cal set plots at 0, the later ones at 50.
    if (CalSetActivo) c.push_back("REFP5;");
    ReferenciaGrafica = CalSetActivo ? "50" : "0";
    if (CalSetAdq) {
      Anade(c, {"CORRON;", "CALS" + CalSet() + ";"});
      CalSetActivo = true;
    }
  } else if (ModeloAnalizador == Analizador::PNA) {
    c = {"TRIG:SEQ:SOUR EXT",
         "CONT:SIGN BNC1,TIENEGATIVE",
         "SENS:SWE:TRIG:POIN ON",
         "TRIG:READ:POL HIGH",
         "SENS:IF:SOUR:PATH 'A', Ext",
         "SENS:IF:SOUR:PATH 'B', Ext",
         "SENS:IF:SOUR:PATH 'R1', Ext",
         "SENS:IF:SOUR:PATH 'R2', Ext",
         "SOUR:POW " + P,
         "SENS:SWE:POIN " + N,
         "SENS1:FREQ:SPAN 0",
         "SENS:SWE:GRO:COUN 1",
         "SENS:SWE:POIN " + N,
         "DISP:WIND:TRAC:Y:PDIV 10"};
    if (CalSetAdq) {
      c.push_back("SENS:CORR:CSET USER0" + CalSet());
      CalSetActivo = true;
    }
    ReferenciaGrafica = CalSetActivo ? "50" : "0";
    c.push_back("TRIG:SEQ:SOUR EXT");
  } else {
    return false;
  }
  EscalaGrafica = "10";
  RespuestaSpan = "180";
  return true;
}

// The set-up of a multifrequency run; the ZVA's sweep time comes back in `tiempo`.
bool PreparaMultifrecuencia(double& tiempo) {
  using corvane::config::Analizador;
  const std::string P = Potencia();
  const int nf = NumeroFrecuenciasAdq();
  const int m = static_cast<int>(LimitesAdq.armonico);
  std::vector<std::string> c;
  tiempo = 0;
  if (ModeloAnalizador == Analizador::ZVA) {
    c = {"*rst", "DISP:WIND:TRAC:Y:BOTT -130; TOP -30", "SOUR:POW " + P, "trig:sour ext", "trig:slope pos"};
    for (int segmento = 1; segmento <= nf; ++segmento) {
      const std::string& f = Ghz(segmento);
      c.push_back("SENS:SEGM" + std::to_string(segmento) + ":DEF" + " " + f + "GHz," + f + "GHz," + "1" + "," + P +
                  "," + "AUTO," + "0" + "," + AnchoBanda());
    }
    Anade(c, {"SWE:TYPE SEGM", "SWE:COUN " + std::to_string(PuntosBarrido), "OUTP:UPOR:BUSY:LINK SWEep",
              "SENS:SWE:TIME?"});
    if (!Envia(c)) return false;
    std::string respuesta;
    if (!LeeRespuestaGPIB(DispositivoAnalizador, 20, respuesta)) {
      AbandonaAdquisicion(kMensajeAnalizador + text::kCrLf + TextoEstadoGPIB(ibsta, iberr));
      return false;
    }
    const std::optional<double> segundos = text::ParseReplyNumber(respuesta);
    if (!segundos || *segundos < 0) {
      RechazaRespuesta(NombreAnalizadorRun(), "SENS:SWE:TIME?", respuesta, "the sweep time in seconds");
      return false;
    }
    tiempo = *segundos;
    c.clear();
  } else if (ModeloAnalizador == Analizador::HP8530) {
    c = FuenteMultiple(m == 2);
    Anade(c, {"CLEL;", "EDITLIST;"});
    for (int i = 1; i <= nf; ++i) Anade(c, {"SADD;", "CENT " + Ghz(i) + "GHz;", "SPAN 0;", "POIN 1;", "SDON;"});
    Anade(c, {"EDITDONE;", "LISFREQ;", "PAR1TOFF;PAR2TOFF;PAR3TOFF;PAR4TOFF;", "TRGSEXT;STITOFF;", "IFCORRMAN",
              "MARKOFF", "ENTO"});
  } else if (ModeloAnalizador == Analizador::HP8510) {
    c = FuenteMultiple(m == 2);
    Anade(c, PuntosHp8510());
    Anade(c, Lista8510());
    Anade(c, {"TRIG;", "MARKOFF", "ENTO"});
  } else if (ModeloAnalizador == Analizador::PNA) {
    c = {"SENS:SWE:TYPE SEGM", "SENS:SEGM:DEL:ALL", "SENS:SEGM:ARB ON", "SENS:SEGM: X: SPACing LIN"};
    for (int segmento = nf; segmento >= 1; --segmento)
      Anade(c, {"SENS:SEGM:ADD", "SENS:SEGM:FREQ:CENT " + Ghz(segmento) + "GHz",
                "SENS:SEGM:FREQ:SPAN 180", "SENS:SEGM ON", "SENS:SEGM:SWE:POIN 1"});
    Anade(c, {"SENS:SWE:TYPE SEGM", "DISP:WIND:TABL SEGM", "TRIG:SCOP CURR", "TRIG:SEQ:SOUR EXT",
              "CONT:SIGN BNC1,TIENEGATIVE", "SENS:SWE:TRIG:POIN OFF", "SOUR:POW " + P, "DISP:WIND:TRAC:Y:PDIV 20",
              "SENS:SWE:POIN " + std::to_string(nf), "SYST:FIFO ON", "SYST:FIFO:DATA:CLEAR"});
  } else {
    return true;
  }
  if (!Envia(c)) return false;
  ReferenciaGrafica = "-30";
  EscalaGrafica = "10";
  RespuestaSpan = "180";
  return true;
}

// Whether the analyzer keeps pace with the sweep axis: the time per point, less a 5 % margin,
// must exceed the analyzer's own sweep time. Single precision, as the check was made.
bool VelocidadMultifrecuenciaAdmitida(double tiempoAnalizador) {
  using corvane::acqdef::ClaseEje;
  const float i = static_cast<float>(BarridoAdq.incremento.valor);
  const float v = static_cast<float>(BarridoAdq.velBarrido.valor);
  float t = 0;
  if (BarridoAdq.eje == ClaseEje::AZIM || BarridoAdq.eje == ClaseEje::ROLL || BarridoAdq.eje == ClaseEje::ELEV)
    t = i / (3.0f * v / 100.0f * 360.0f / 60.0f);
  else if (BarridoAdq.eje == ClaseEje::EJEX)
    t = i / (17.0f * v / 100.0f / 60.0f);
  else if (BarridoAdq.eje == ClaseEje::EJEY)
    t = i / (6.3f * v / 100.0f / 60.0f);
  float d = 0.05f * t;
  return !(d + static_cast<float>(tiempoAnalizador) >= t);
}

}  // namespace

std::string NombreAnalizadorRun() { return corvane::config::NombreAnalizador(ModeloAnalizador) + " analyzer"; }

int PuntosTraza8510(int puntos) {
  for (const long n : corvane::config::kPuntosTraza8510)
    if (n >= puntos) return static_cast<int>(n);
  return 0;
}

bool MuestraFinita(const std::string& muestra) {
  if (muestra.size() != 16) return false;
  for (std::size_t at : {std::size_t{0}, std::size_t{8}}) {
    std::uint64_t bits = 0;
    for (std::size_t k = 0; k < 8; ++k) bits = (bits << 8) | static_cast<unsigned char>(muestra[at + k]);
    double v;
    std::memcpy(&v, &bits, 8);
    if (!std::isfinite(v)) return false;
  }
  return true;
}

void InicializaAnalizador() {
  using text::kCrLf;
  if (ModeloAnalizador == corvane::config::Analizador::HP8510 && PuntosBarrido > kPuntosMaximos8510) {
    AbandonaAdquisicion("The 8510 analyzer can not measure more than 801 points per sweep." + kCrLf +
                        "Please reduce the measurement points and" + kCrLf + " restart the acquisition");
    return;
  }
  if (!ConectaAnalizador()) return;
  if ((ibsta & gpib::kErr) != 0) {
    AbandonaAdquisicion(kMensajeAnalizador + kCrLf + TextoEstadoGPIB(ibsta, iberr));
    return;
  }
  Envia(PresetModelo());
}

void ActivaFuenteMultiple() { Envia(FuenteMultiple(true)); }

void PreparaAnalizadorMedida(int frecuencia) {
  using text::kCrLf;
  if (!ModoMultifrecuencia()) {
    std::vector<std::string> c;
    if (PreparaUnaFrecuencia(frecuencia, c)) Envia(c);
    return;
  }
  double tiempo = 0;
  if (!PreparaMultifrecuencia(tiempo)) return;
  if (!VelocidadMultifrecuenciaAdmitida(tiempo))
    AbandonaAdquisicion("Sweep speed is to high to save multifrequency data." + kCrLf +
                            "Please change sweep speed value for a lower one " + kCrLf +
                            "or reduce the measurement points and" + kCrLf + " restart the acquisition",
                        "MULTIFREQUENCY");
}

namespace {

// The values of the trace the analyzer sends.
long ValoresTraza() {
  if (ModeloAnalizador == corvane::config::Analizador::HP8510 && !ModoMultifrecuencia()) {
    // A CW or LF sweep: its whole trace, the point count the set-up chose. (A multifrequency point
    // is its list, one value a frequency.)
    if (const int n = PuntosTraza8510(PuntosBarrido); n > 0) return n;
  }
  // The 8510 sweeps a list of one frequency as two points, both at it.
  if (ModeloAnalizador == corvane::config::Analizador::HP8510 && ModoMultifrecuencia())
    return corvane::config::ValoresLista8510(NumeroFrecuenciasAdq());
  return ModoMultifrecuencia() ? NumeroFrecuenciasAdq() : PuntosBarrido;
}

}  // namespace

namespace {

// The 8510's and 8530's FORM3 block: "#A", a 16-bit byte count, then the values, the last byte
// marked END. A trace of 4096 values or more (65536 bytes) does not fit the count, which then
// holds the block's length modulo 65536: the block is read to its END and measured, and the count
// must agree with what arrived. kValoresBloqueMaximos bounds a block that does not end.
constexpr long kValoresBloqueMaximos = 65536;

void LeeBloqueForm3(long esperadas, std::vector<std::string>& tabla) {
  std::string cabecera, longitud;
  if (!LeeBytes(2, cabecera)) return ErrorDeLectura(tabla);
  if (cabecera != "#A") {
    RechazaRespuesta(NombreAnalizadorRun(), "OUTPDATA;", cabecera, "a FORM3 block (\"#A\" and its length)");
    return SinMuestras(tabla);
  }
  if (!LeeBytes(2, longitud)) return ErrorDeLectura(tabla);
  const long campo = static_cast<unsigned char>(longitud[0]) * 256L + static_cast<unsigned char>(longitud[1]);
  // The whole block is read before its values are looked at, so that a bad value leaves nothing
  // of it waiting in the analyzer (these two are not cleared after a read).
  std::vector<std::string> leidas(1, std::string());
  long bytes = 0;
  bool fin = (ibsta & gpib::kEnd) != 0;
  while (!fin && static_cast<long>(leidas.size()) <= kValoresBloqueMaximos) {
    std::string muestra(16, ' ');
    ibrd(DispositivoAnalizador, muestra);
    if ((ibsta & gpib::kErr) != 0) return ErrorDeLectura(tabla);
    bytes += ibcnt;
    fin = (ibsta & gpib::kEnd) != 0;
    if (ibcnt == 16) leidas.push_back(muestra);
  }
  const std::string terminar = text::kCrLf + "The acquisition has been stopped.";
  if (!fin) {
    AbandonaAdquisicion("The " + NombreAnalizadorRun() + " sent more than " + std::to_string(kValoresBloqueMaximos) +
                        " points where " + std::to_string(esperadas) + " were expected." + terminar);
    return SinMuestras(tabla);
  }
  if (bytes % 16 != 0 || bytes % 65536 != campo) {
    AbandonaAdquisicion("The " + NombreAnalizadorRun() + " sent a damaged trace: its block holds " + std::to_string(bytes) +
                        " bytes and its length field says " + std::to_string(campo) + "." + terminar);
    return SinMuestras(tabla);
  }
  // The 8510 and 8530 send every value they measured: a trace of another length is no lost point
  // but an analyzer that does not hold the run's set-up. No sweep is tried again on it.
  if (bytes / 16 != esperadas) {
    AbandonaAdquisicion("The " + NombreAnalizadorRun() + " sent " + std::to_string(bytes / 16) + " points where " +
                        std::to_string(esperadas) + " were expected." + terminar);
    return SinMuestras(tabla);
  }
  for (long i = 1; i <= esperadas; ++i)
    if (!MuestraFinita(leidas[static_cast<std::size_t>(i)])) return SinMuestras(tabla);
  tabla.swap(leidas);
  ErrorPuntos = false;
}

}  // namespace

void LeeTrazaAnalizador(std::int16_t tipo, std::vector<std::string>& tabla) {
  using corvane::config::Analizador;
  const bool scpi = ModeloAnalizador == Analizador::ZVA || ModeloAnalizador == Analizador::PNA;
  const bool hp = ModeloAnalizador == Analizador::HP8510 || ModeloAnalizador == Analizador::HP8530;
  if (!scpi && !hp) return;
  const long esperadas = ValoresTraza();
  tabla.assign(1, std::string());
  if (scpi) {
    ibclr(DispositivoAnalizador);
    std::vector<std::string> c = {"FORM REAL,64"};
    if (ModeloAnalizador == Analizador::ZVA) c.push_back("FORM:BORD NORM");
    c.push_back("CALC:DATA? SDATA");
    for (const std::string& comando : c)
      if ((ibwrt(DispositivoAnalizador, comando) & gpib::kErr) != 0) return ErrorDeLectura(tabla);
    long bytes = -1;
    const Leida cabecera = LeeCabeceraBloque("CALC:DATA? SDATA", bytes);
    if (cabecera == Leida::Rechazada) return SinMuestras(tabla);
    // A block of another length is never taken in part: the sweep lost points or the data is bad.
    if (cabecera == Leida::Fallida || bytes != 16 * esperadas) return ErrorDeLectura(tabla);
    tabla.assign(static_cast<std::size_t>(esperadas) + 1, std::string());
    if (!LeeMuestras(esperadas, tabla, 1)) return ErrorDeLectura(tabla);
    // The block ends with its line end: a block that goes on held more than it said.
    std::string fin;
    if (!LeeBytes(1, fin) || fin != "\n" || (ibsta & gpib::kEnd) == 0) return ErrorDeLectura(tabla);
    ibclr(DispositivoAnalizador);
    ErrorPuntos = false;
    return;
  }
  if ((ibwrt(DispositivoAnalizador, "FORM3;") & gpib::kErr) != 0) return ErrorDeLectura(tabla);
  if (tipo == 1 && (ibwrt(DispositivoAnalizador, "OUTPDATA;") & gpib::kErr) != 0) return ErrorDeLectura(tabla);
  LeeBloqueForm3(esperadas, tabla);
  // The 8510 measured its list in increasing frequency: each value goes to its frequency's place.
  // Of the two values of a list of one frequency, the first is kept (both are at it).
  if (ModeloAnalizador == Analizador::HP8510 && ModoMultifrecuencia() && !ErrorPuntos &&
      tabla.size() == static_cast<std::size_t>(esperadas) + 1) {
    const std::vector<int> orden = OrdenLista8510();
    std::vector<std::string> porFrecuencia(orden.size() + 1);
    for (std::size_t j = 0; j < orden.size(); ++j) porFrecuencia[static_cast<std::size_t>(orden[j])] = tabla[j + 1];
    tabla.swap(porFrecuencia);
  }
}

void LeeBarridosAnalizador(std::vector<std::string>& tabla) {
  const long nf = NumeroFrecuenciasAdq();
  const long puntos = PuntosBarrido;
  if (ModeloAnalizador == corvane::config::Analizador::ZVA) {
    tabla.assign(1, std::string());
    for (const char* comando : {"FORM REAL,64 ", "FORM:BORD NORM", "CALC:DATA:NSW:COUN?"})
      if ((ibwrt(DispositivoAnalizador, comando) & gpib::kErr) != 0) return ErrorDeLectura(tabla);
    long c = -1;
    const Leida cuenta = LeeCuenta("CALC:DATA:NSW:COUN?", "the count of stored sweeps", c);
    if (cuenta == Leida::Rechazada) return SinMuestras(tabla);
    if (cuenta == Leida::Fallida || c != puntos) return ErrorDeLectura(tabla);
    tabla.assign(static_cast<std::size_t>(puntos * nf) + 1, std::string());
    for (long j = 1; j <= puntos; ++j) {
      const std::string pregunta = "CALC:DATA:NSW:FIRS? SDAT, " + std::to_string(j);
      if ((ibwrt(DispositivoAnalizador, pregunta) & gpib::kErr) != 0) return ErrorDeLectura(tabla);
      long bytes = -1;
      const Leida cabecera = LeeCabeceraBloque(pregunta, bytes);
      if (cabecera == Leida::Rechazada) return SinMuestras(tabla);
      if (cabecera == Leida::Fallida || bytes != 16 * nf) return ErrorDeLectura(tabla);
      if (!LeeMuestras(nf, tabla, static_cast<std::size_t>((j - 1) * nf + 1))) return ErrorDeLectura(tabla);
    }
    ErrorPuntos = false;
  } else if (ModeloAnalizador == corvane::config::Analizador::PNA) {
    tabla.assign(1, std::string());
    ibclr(DispositivoAnalizador);
    if ((ibwrt(DispositivoAnalizador, "FORM REAL,64") & gpib::kErr) != 0) return ErrorDeLectura(tabla);
    // The completion reply is read before the count is asked for, so the count read is the
    // count's.
    if ((ibwrt(DispositivoAnalizador, "*OPC?") & gpib::kErr) != 0) return ErrorDeLectura(tabla);
    long completo = -1;
    const Leida opc = LeeCuenta("*OPC?", "a number (+1 once its operations are complete)", completo);
    if (opc == Leida::Rechazada) return SinMuestras(tabla);
    if (opc == Leida::Fallida || completo != 1) return ErrorDeLectura(tabla);
    if ((ibwrt(DispositivoAnalizador, "SYST:FIFO:DATA:COUNT?") & gpib::kErr) != 0) return ErrorDeLectura(tabla);
    long c = -1;
    const Leida cuenta = LeeCuenta("SYST:FIFO:DATA:COUNT?", "the count of values in the FIFO", c);
    if (cuenta == Leida::Rechazada) return SinMuestras(tabla);
    if (cuenta == Leida::Fallida || c != nf * puntos) return ErrorDeLectura(tabla);
    tabla.assign(static_cast<std::size_t>(c) + 1, std::string());
    if ((ibwrt(DispositivoAnalizador, "SYST:FIFO:DATA? points") & gpib::kErr) != 0) return ErrorDeLectura(tabla);
    if (!LeeMuestras(c, tabla, 1)) return ErrorDeLectura(tabla);
    EsperaSegundos(3);
    ibclr(DispositivoAnalizador);
    ErrorPuntos = false;
  }
}
