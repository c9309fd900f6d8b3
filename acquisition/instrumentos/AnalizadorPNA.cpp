// The Agilent (Keysight) PNA: a single-frequency run sweeps its points at the frequency the loop
// sets, one per trigger pulse; a multifrequency run is a segmented sweep of one point a frequency
// that each trigger pulse starts, every value kept in its FIFO for the read at the end of a CAN
// axis's sweep, or read point by point on a controller's.
#include "acquisition/instrumentos/BusAnalizador.h"
#include "acquisition/instrumentos/FamiliaSCPI.h"
#include "acquisition/instrumentos/TransporteGPIB.h"
#include "acquisition/instrumentos/UnidadesAnalizador.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"

namespace corvane::acquisition {

namespace {

class AnalizadorPNA final : public UnidadAnalizador {
 public:
  std::string ConsultaIdentificacion() const override { return "*IDN?"; }
  bool SeIdentifica(const std::string& identidad) const override {
    std::string fabricante, modelo;
    if (!IdentidadSCPI(identidad, fabricante, modelo)) return false;
    const bool agilent = fabricante.starts_with("AGILENT") || fabricante.starts_with("KEYSIGHT") ||
                         fabricante.starts_with("HEWLETT");
    return agilent && (modelo.starts_with("E835") || modelo.starts_with("E836") || modelo.starts_with("N52"));
  }

  std::optional<std::string> PuntosNoAdmitidos(int) const override { return std::nullopt; }

  std::vector<std::string> Preset(const MedidaAnalizador& m) const override {
    std::vector<std::string> c = {"INIT1:CONT OFF", "SYST1:FPR", "DISPlay:WINDow1:STATE ON", "CALC1:PAR:DEF 'S_11',S11",
                                  "DISPlay:WINDow1:TRACe1:FEED 'S_11'", "TRIG:SEQ:SCOP CURR", "TRIG:SEQ:SOUR MAN",
                                  "TRIG:DEL .0003", "SENS1:BWID " + m.anchoBanda.texto + "HZ"};
    if (m.armonico == config::Armonico::Mezcla && m.factorMultip.valor == 1)
      Anade(c, {"SENS:OFFS ON", "SENS:IF:SOUR:PATH 'A', Ext", "SENS:IF:SOUR:PATH 'R1', Ext",
                "SENS:IF:SOUR:PATH 'B', Ext", "SENS:IF:SOUR:PATH 'R2', Ext"});
    return c;
  }

  bool PreparaUnaFrecuencia(const MedidaAnalizador& m, int, bool& calSetActivo, std::vector<std::string>& c,
                            std::optional<AjusteGrafica>& g) const override {
    const std::string N = std::to_string(m.puntos);
    c = {"TRIG:SEQ:SOUR EXT",
         "CONT:SIGN BNC1,TIENEGATIVE",
         "SENS:SWE:TRIG:POIN ON",
         "TRIG:READ:POL HIGH",
         "SENS:IF:SOUR:PATH 'A', Ext",
         "SENS:IF:SOUR:PATH 'B', Ext",
         "SENS:IF:SOUR:PATH 'R1', Ext",
         "SENS:IF:SOUR:PATH 'R2', Ext",
         "SOUR:POW " + m.potencia.texto,
         "SENS:SWE:POIN " + N,
         "SENS1:FREQ:SPAN 0",
         "SENS:SWE:GRO:COUN 1",
         "SENS:SWE:POIN " + N,
         "DISP:WIND:TRAC:Y:PDIV 10"};
    if (m.calSet) {
      c.push_back("SENS:CORR:CSET USER0" + CalSet(m));
      calSetActivo = true;
    }
    g = AjusteGrafica{calSetActivo ? "50" : "0", "10", "180"};
    c.push_back("TRIG:SEQ:SOUR EXT");
    return true;
  }

  bool PreparaMultifrecuencia(const MedidaAnalizador& m, double& tiempo, std::optional<AjusteGrafica>& g, Fallo& fallo) const override {
    tiempo = 0;
    const int nf = m.numeroFrecuencias;
    std::vector<std::string> c = {"SENS:SWE:TYPE SEGM", "SENS:SEGM:DEL:ALL", "SENS:SEGM:ARB ON", "SENS:SEGM: X: SPACing LIN"};
    for (int segmento = nf; segmento >= 1; --segmento)
      Anade(c, {"SENS:SEGM:ADD", "SENS:SEGM:FREQ:CENT " + Ghz(m, segmento) + "GHz",
                "SENS:SEGM:FREQ:SPAN 180", "SENS:SEGM ON", "SENS:SEGM:SWE:POIN 1"});
    Anade(c, {"SENS:SWE:TYPE SEGM", "DISP:WIND:TABL SEGM", "TRIG:SCOP CURR", "TRIG:SEQ:SOUR EXT",
              "CONT:SIGN BNC1,TIENEGATIVE", "SENS:SWE:TRIG:POIN OFF", "SOUR:POW " + m.potencia.texto, "DISP:WIND:TRAC:Y:PDIV 20",
              "SENS:SWE:POIN " + std::to_string(nf), "SYST:FIFO ON", "SYST:FIFO:DATA:CLEAR"});
    return EnviaMultifrecuencia(c, g, fallo);
  }

  ComandosFrecuencia Frecuencia(const std::string& ghz, bool conSpan) const override {
    if (!conSpan) return {{"SENS:FREQ:CENT " + ghz + "ghz"}, false};
    return {{"SENS:FREQ:CENT " + ghz + "GHz", "SENS:FREQ:SPAN?"}, true};
  }

  std::vector<std::string> Arma(bool multifrecuencia) const override {
    if (multifrecuencia) return {"*CLS", "*OPC", "SYST:FIFO:DATA:CLEAR"};
    return {"*CLS", "*OPC"};
  }
  EsperaAnalizador MidePunto(const MedidaAnalizador& m, int punto, const Espera& espera, Fallo& fallo) const override {
    return MidePuntoSCPI(m, punto, espera, fallo);
  }
  EsperaAnalizador BarridoCompleto(const MedidaAnalizador& m, const Espera& espera, Fallo& fallo) const override {
    return BarridoCompletoSCPI(m, espera, fallo);
  }

  Lectura LeeTraza(const MedidaAnalizador& m, std::int16_t, std::vector<std::string>& tabla, Fallo& fallo) const override {
    return LeeTrazaSCPI(m, false, m.multifrecuencia ? m.numeroFrecuencias : m.puntos, tabla, fallo);
  }

  // Its FIFO, once its operations are complete: every value of the sweep in order, the sample of
  // point j at frequency k at position (j - 1) * NumeroFrecuencias + k. The same rules as the ZVA's
  // stored sweeps; a completion reply that is not a number fails the read too. The values read, it
  // is given 3 s by `espera` before it is cleared; a STOP in them is the run's to hear, and the read
  // stands.
  Lectura LeeBarridos(const MedidaAnalizador& m, const Espera& espera, std::vector<std::string>& tabla,
                      Fallo& fallo) const override {
    const long nf = m.numeroFrecuencias;
    const long puntos = m.puntos;
    tabla.assign(1, std::string());
    ibclr(DispositivoAnalizador);
    if ((ibwrt(DispositivoAnalizador, "FORM REAL,64") & gpib::kErr) != 0) return ErrorDeLectura(m, tabla, fallo);
    // The completion reply is read before the count is asked for, so the count read is the
    // count's.
    if ((ibwrt(DispositivoAnalizador, "*OPC?") & gpib::kErr) != 0) return ErrorDeLectura(m, tabla, fallo);
    long completo = -1;
    const Leida opc = LeeCuenta(m, "*OPC?", "a number (+1 once its operations are complete)", completo, fallo);
    if (opc == Leida::Rechazada) return SinMuestras(tabla);
    if (opc == Leida::Fallida || completo != 1) return ErrorDeLectura(m, tabla, fallo);
    if ((ibwrt(DispositivoAnalizador, "SYST:FIFO:DATA:COUNT?") & gpib::kErr) != 0) return ErrorDeLectura(m, tabla, fallo);
    long c = -1;
    const Leida cuenta = LeeCuenta(m, "SYST:FIFO:DATA:COUNT?", "the count of values in the FIFO", c, fallo);
    if (cuenta == Leida::Rechazada) return SinMuestras(tabla);
    if (cuenta == Leida::Fallida || c != nf * puntos) return ErrorDeLectura(m, tabla, fallo);
    tabla.assign(static_cast<std::size_t>(c) + 1, std::string());
    if ((ibwrt(DispositivoAnalizador, "SYST:FIFO:DATA? points") & gpib::kErr) != 0) return ErrorDeLectura(m, tabla, fallo);
    if (!LeeMuestras(c, tabla, 1)) return ErrorDeLectura(m, tabla, fallo);
    espera.Pausa(3);
    ibclr(DispositivoAnalizador);
    return Lectura::Bien;
  }
};

}  // namespace

const UnidadAnalizador& UnidadPNA() {
  static const AnalizadorPNA unidad;
  return unidad;
}

}  // namespace corvane::acquisition
