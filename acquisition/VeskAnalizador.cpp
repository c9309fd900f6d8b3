#include "acquisition/VeskAnalizador.h"

#include <optional>

#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskVariablesCom.h"
#include "acquisition/instrumentos/BusAnalizador.h"
#include "acquisition/instrumentos/UnidadAnalizador.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"

namespace gpib = corvane::gpib;
namespace text = corvane::text;

namespace {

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

void InicializaAnalizador() {
  using text::kCrLf;
  const corvane::acquisition::UnidadAnalizador& analizador = corvane::acquisition::AnalizadorDeLaCorrida();
  if (const std::optional<std::string> rechazo = analizador.PuntosNoAdmitidos(PuntosBarrido)) {
    AbandonaAdquisicion(*rechazo);
    return;
  }
  if (!ConectaAnalizador()) return;
  if ((ibsta & gpib::kErr) != 0) {
    AbandonaAdquisicion(kMensajeAnalizador + kCrLf + TextoEstadoGPIB(ibsta, iberr));
    return;
  }
  corvane::acquisition::Envia(analizador.Preset());
}

void PreparaAnalizadorMedida(int frecuencia) {
  using text::kCrLf;
  const corvane::acquisition::UnidadAnalizador& analizador = corvane::acquisition::AnalizadorDeLaCorrida();
  if (!ModoMultifrecuencia()) {
    std::vector<std::string> c;
    if (analizador.PreparaUnaFrecuencia(frecuencia, c)) corvane::acquisition::Envia(c);
    return;
  }
  double tiempo = 0;
  if (!analizador.PreparaMultifrecuencia(tiempo)) return;
  if (!VelocidadMultifrecuenciaAdmitida(tiempo))
    AbandonaAdquisicion("Sweep speed is to high to save multifrequency data." + kCrLf +
                            "Please change sweep speed value for a lower one " + kCrLf +
                            "or reduce the measurement points and" + kCrLf + " restart the acquisition",
                        "MULTIFREQUENCY");
}

bool PonFrecuenciaAnalizador(int f, bool conSpan) {
  const std::string& v = FrecuenciasMedida[static_cast<std::size_t>(f)].Texto();
  const corvane::acquisition::ComandosFrecuencia c = corvane::acquisition::AnalizadorDeLaCorrida().Frecuencia(v, conSpan);
  for (const std::string& comando : c.comandos) {
    ibwrt(DispositivoAnalizador, comando);
    if ((ibsta & gpib::kErr) != 0) {
      AbandonaAdquisicion(kMensajeAnalizador + text::kCrLf + TextoEstadoGPIB(ibsta, iberr));
      return false;
    }
  }
  if (c.leeSpan) {
    // The span is not used; its reply is read whole, in the field its set-up sized, so that none
    // of it is left for the next exchange, and it must be the number the analyzer sends.
    std::string respuesta;
    if (LeeRespuestaGPIB(DispositivoAnalizador, RespuestaSpan.empty() ? 3 : RespuestaSpan.size(), respuesta) &&
        !text::ParseReplyNumber(respuesta)) {
      RechazaRespuesta(corvane::acquisition::NombreAnalizadorRun(), c.comandos.back(), respuesta, "the span in Hz");
      return false;
    }
  }
  return true;
}

void LeeTrazaAnalizador(std::int16_t tipo, std::vector<std::string>& tabla) {
  corvane::acquisition::AnalizadorDeLaCorrida().LeeTraza(tipo, tabla);
}

void LeeBarridosAnalizador(std::vector<std::string>& tabla) { corvane::acquisition::AnalizadorDeLaCorrida().LeeBarridos(tabla); }
