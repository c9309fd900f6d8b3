// The Rohde & Schwarz ZVA: a single-frequency run sweeps its points at the frequency the loop sets,
// one per trigger pulse (TRIG:LINK 'POINT'); a multifrequency run is a segmented sweep of one point
// a frequency that each trigger pulse starts, every sweep stored for the read at the end of a CAN
// axis's sweep, or read point by point on a controller's.
#include "acquisition/instrumentos/BusAnalizador.h"
#include "acquisition/instrumentos/FamiliaSCPI.h"
#include "acquisition/instrumentos/TransporteGPIB.h"
#include "acquisition/instrumentos/UnidadesAnalizador.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"

namespace corvane::acquisition {

namespace {

class AnalizadorZVA final : public UnidadAnalizador {
 public:
  std::string ConsultaIdentificacion() const override { return "*IDN?"; }
  bool SeIdentifica(const std::string& identidad) const override {
    std::string fabricante, modelo;
    return IdentidadSCPI(identidad, fabricante, modelo) && fabricante.starts_with("ROHDE") && modelo.starts_with("ZVA");
  }

  std::optional<std::string> PuntosNoAdmitidos(int) const override { return std::nullopt; }

  std::vector<std::string> Preset(const MedidaAnalizador& m) const override {
    return {"*rst", "DISP:WIND:TRAC:Y:BOTT -130; TOP -30", "SOUR:POW " + m.potencia.texto, "trig:sour ext",
            "BAND " + m.anchoBanda.texto, "swe:poin " + std::to_string(m.puntos)};
  }

  bool PreparaUnaFrecuencia(const MedidaAnalizador& m, int, bool&, std::vector<std::string>& c,
                            std::optional<AjusteGrafica>& g) const override {
    c = {"*rst", "DISP:WIND:TRAC:Y:BOTT -130; TOP -30", "SOUR:POW " + m.potencia.texto, "trig:sour ext", "trig:slope pos",
         "TRIG:LINK 'POINT'", "freq:cent " + ValorGhz(m, 1) + "GHz", "freq:span 1Hz",
         "BAND " + m.anchoBanda.texto, "swe:poin " + std::to_string(m.puntos)};
    g = AjusteGrafica{"-30", "10", "180"};
    return true;
  }

  // The segments, one a frequency, then the sweep time the analyzer answers (SENS:SWE:TIME?).
  bool PreparaMultifrecuencia(const MedidaAnalizador& m, double& tiempo, std::optional<AjusteGrafica>& g, Fallo& fallo) const override {
    const std::string P = m.potencia.texto;
    tiempo = 0;
    std::vector<std::string> c = {"*rst", "DISP:WIND:TRAC:Y:BOTT -130; TOP -30", "SOUR:POW " + P, "trig:sour ext",
                                  "trig:slope pos"};
    for (int segmento = 1; segmento <= m.numeroFrecuencias; ++segmento) {
      const std::string& f = Ghz(m, segmento);
      c.push_back("SENS:SEGM" + std::to_string(segmento) + ":DEF" + " " + f + "GHz," + f + "GHz," + "1" + "," + P +
                  "," + "AUTO," + "0" + "," + m.anchoBanda.texto);
    }
    Anade(c, {"SWE:TYPE SEGM", "SWE:COUN " + std::to_string(m.puntos), "OUTP:UPOR:BUSY:LINK SWEep",
              "SENS:SWE:TIME?"});
    if (!Envia(c, fallo)) return false;
    std::string respuesta;
    if (!LeeRespuestaGPIB(DispositivoAnalizador, 20, respuesta)) {
      fallo = FalloDelAnalizador(TextoEstadoGPIB(ibsta, iberr));
      return false;
    }
    const std::optional<double> segundos = text::ParseReplyNumber(respuesta);
    if (!segundos || *segundos < 0) {
      fallo = FalloDeRespuesta(NombreAnalizador(m), "SENS:SWE:TIME?", respuesta, "the sweep time in seconds");
      return false;
    }
    tiempo = *segundos;
    return EnviaMultifrecuencia({}, g, fallo);
  }

  ComandosFrecuencia Frecuencia(const std::string& ghz, bool conSpan) const override {
    if (!conSpan) return {{"freq:cent " + ghz + "GHz"}, false};
    return {{"freq:cent " + ghz + "GHz", "freq:span?"}, true};
  }

  std::vector<std::string> Arma(bool) const override { return {"init:cont off", "*cls", "init", "*opc"}; }
  EsperaAnalizador MidePunto(const MedidaAnalizador& m, int punto, const Espera& espera, Fallo& fallo) const override {
    return MidePuntoSCPI(m, punto, espera, fallo);
  }
  EsperaAnalizador BarridoCompleto(const MedidaAnalizador& m, const Espera& espera, Fallo& fallo) const override {
    return BarridoCompletoSCPI(m, espera, fallo);
  }

  Lectura LeeTraza(const MedidaAnalizador& m, std::int16_t, std::vector<std::string>& tabla, Fallo& fallo) const override {
    return LeeTrazaSCPI(m, true, m.multifrecuencia ? m.numeroFrecuencias : m.puntos, tabla, fallo);
  }

  // Every sweep it stored, in order: the sample of point j at frequency k at position
  // (j - 1) * NumeroFrecuencias + k. The wrong number of sweeps or samples, a failed read or a value
  // that is not finite loses the sweep's values and leaves `tabla` empty; a count that is not a
  // number fails the read with a box that names it.
  Lectura LeeBarridos(const MedidaAnalizador& m, const Espera&, std::vector<std::string>& tabla,
                      Fallo& fallo) const override {
    const long nf = m.numeroFrecuencias;
    const long puntos = m.puntos;
    tabla.assign(1, std::string());
    for (const char* comando : {"FORM REAL,64 ", "FORM:BORD NORM", "CALC:DATA:NSW:COUN?"})
      if ((ibwrt(DispositivoAnalizador, comando) & gpib::kErr) != 0) return ErrorDeLectura(m, tabla, fallo);
    long c = -1;
    const Leida cuenta = LeeCuenta(m, "CALC:DATA:NSW:COUN?", "the count of stored sweeps", c, fallo);
    if (cuenta == Leida::Rechazada) return SinMuestras(tabla);
    if (cuenta == Leida::Fallida || c != puntos) return ErrorDeLectura(m, tabla, fallo);
    tabla.assign(static_cast<std::size_t>(puntos * nf) + 1, std::string());
    for (long j = 1; j <= puntos; ++j) {
      const std::string pregunta = "CALC:DATA:NSW:FIRS? SDAT, " + std::to_string(j);
      if ((ibwrt(DispositivoAnalizador, pregunta) & gpib::kErr) != 0) return ErrorDeLectura(m, tabla, fallo);
      long bytes = -1;
      const Leida cabecera = LeeCabeceraBloque(m, pregunta, bytes, fallo);
      if (cabecera == Leida::Rechazada) return SinMuestras(tabla);
      if (cabecera == Leida::Fallida || bytes != 16 * nf) return ErrorDeLectura(m, tabla, fallo);
      if (!LeeMuestras(nf, tabla, static_cast<std::size_t>((j - 1) * nf + 1))) return ErrorDeLectura(m, tabla, fallo);
    }
    return Lectura::Bien;
  }
};

}  // namespace

const UnidadAnalizador& UnidadZVA() {
  static const AnalizadorZVA unidad;
  return unidad;
}

}  // namespace corvane::acquisition
