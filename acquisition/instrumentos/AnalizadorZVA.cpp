// The Rohde & Schwarz ZVA: a single-frequency run sweeps its points at the frequency the loop sets,
// one per trigger pulse (TRIG:LINK 'POINT'); a multifrequency run is a segmented sweep of one point
// a frequency that each trigger pulse starts, every sweep stored for the read at the end of a CAN
// axis's sweep, or read point by point on a controller's.
#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskVariablesCom.h"
#include "acquisition/instrumentos/BusAnalizador.h"
#include "acquisition/instrumentos/FamiliaSCPI.h"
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

  std::vector<std::string> Preset() const override {
    return {"*rst", "DISP:WIND:TRAC:Y:BOTT -130; TOP -30", "SOUR:POW " + Potencia(), "trig:sour ext",
            "BAND " + AnchoBanda(), "swe:poin " + std::to_string(PuntosBarrido)};
  }

  bool PreparaUnaFrecuencia(int, std::vector<std::string>& c) const override {
    c = {"*rst", "DISP:WIND:TRAC:Y:BOTT -130; TOP -30", "SOUR:POW " + Potencia(), "trig:sour ext", "trig:slope pos",
         "TRIG:LINK 'POINT'", "freq:cent " + ValorGhz(1) + "GHz", "freq:span 1Hz",
         "BAND " + AnchoBanda(), "swe:poin " + std::to_string(PuntosBarrido)};
    ReferenciaGrafica = "-30";
    EscalaGrafica = "10";
    RespuestaSpan = "180";
    return true;
  }

  // The segments, one a frequency, then the sweep time the analyzer answers (SENS:SWE:TIME?).
  bool PreparaMultifrecuencia(double& tiempo) const override {
    const std::string P = Potencia();
    tiempo = 0;
    std::vector<std::string> c = {"*rst", "DISP:WIND:TRAC:Y:BOTT -130; TOP -30", "SOUR:POW " + P, "trig:sour ext",
                                  "trig:slope pos"};
    for (int segmento = 1; segmento <= NumeroFrecuenciasAdq(); ++segmento) {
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
    return EnviaMultifrecuencia({});
  }

  ComandosFrecuencia Frecuencia(const std::string& ghz, bool conSpan) const override {
    if (!conSpan) return {{"freq:cent " + ghz + "GHz"}, false};
    return {{"freq:cent " + ghz + "GHz", "freq:span?"}, true};
  }

  std::vector<std::string> Arma(bool) const override { return {"init:cont off", "*cls", "init", "*opc"}; }
  EsperaAnalizador MidePunto(int punto) const override { return MidePuntoSCPI(punto); }
  EsperaAnalizador BarridoCompleto() const override { return BarridoCompletoSCPI(); }

  void LeeTraza(std::int16_t, std::vector<std::string>& tabla) const override {
    LeeTrazaSCPI(true, ModoMultifrecuencia() ? NumeroFrecuenciasAdq() : PuntosBarrido, tabla);
  }

  // Every sweep it stored, in order: the sample of point j at frequency k at position
  // (j - 1) * NumeroFrecuencias + k. The wrong number of sweeps or samples, a failed read or a value
  // that is not finite sets ErrorPuntos and leaves `tabla` empty; a count that is not a number
  // abandons the run with a box that names it.
  void LeeBarridos(std::vector<std::string>& tabla) const override {
    const long nf = NumeroFrecuenciasAdq();
    const long puntos = PuntosBarrido;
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
  }
};

}  // namespace

const UnidadAnalizador& UnidadZVA() {
  static const AnalizadorZVA unidad;
  return unidad;
}

}  // namespace corvane::acquisition
