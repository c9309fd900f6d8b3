#include "acquisition/VeskAnalizador.h"

#include <optional>

#include "acqdef/RevisionRango.h"
#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskVariablesCom.h"
#include "acquisition/instrumentos/BusAnalizador.h"
#include "acquisition/instrumentos/UnidadAnalizador.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"

namespace gpib = corvane::gpib;
namespace text = corvane::text;

namespace {

// Whether the analyzer keeps pace with the sweep axis by the time its set-up answered: the rules
// have held the definition to the same check with the model's time before anything moved.
bool VelocidadMultifrecuenciaAdmitida(double tiempoAnalizador) {
  const corvane::acqdef::FilaDefinicion& barrido = corvane::acquisition::CorridaEnCurso().progreso.barrido.fila;
  return corvane::acqdef::BarridoMultifrecuenciaAdmitido(barrido.eje, barrido.incremento.valor, barrido.velBarrido.valor,
                                                         tiempoAnalizador);
}

// The live plot's scale as the analyzer's set-up left it, when it gave one.
void PonAjusteGrafica(const std::optional<corvane::acquisition::AjusteGrafica>& g) {
  if (!g) return;
  ReferenciaGrafica = g->referencia;
  EscalaGrafica = g->escala;
  RespuestaSpan = g->respuestaSpan;
}

// What a read of the analyzer's traces leaves the run: ErrorPuntos set when the sweep has no
// samples (values lost, or a failed read, which abandons the run with its box), cleared after a
// whole read, and as it was when nothing was read.
void TomaLectura(corvane::acquisition::Lectura l, const corvane::acquisition::Fallo& fallo) {
  using corvane::acquisition::Lectura;
  if (l == Lectura::Nada) return;
  ErrorPuntos = l != Lectura::Bien;
  if (l == Lectura::Fallo) AbandonaPor(fallo);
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
  corvane::acquisition::Fallo fallo;
  if (!corvane::acquisition::Envia(analizador.Preset(corvane::acquisition::MedidaDeLaCorrida()), fallo)) AbandonaPor(fallo);
}

void PreparaAnalizadorMedida(int frecuencia) {
  using text::kCrLf;
  const corvane::acquisition::UnidadAnalizador& analizador = corvane::acquisition::AnalizadorDeLaCorrida();
  const corvane::acquisition::MedidaAnalizador m = corvane::acquisition::MedidaDeLaCorrida();
  std::optional<corvane::acquisition::AjusteGrafica> grafica;
  corvane::acquisition::Fallo fallo;
  if (!ModoMultifrecuencia()) {
    std::vector<std::string> c;
    bool calSet = CalSetActivo;
    if (!analizador.PreparaUnaFrecuencia(m, frecuencia, calSet, c, grafica)) return;
    CalSetActivo = calSet;
    PonAjusteGrafica(grafica);
    if (!corvane::acquisition::Envia(c, fallo)) AbandonaPor(fallo);
    return;
  }
  double tiempo = 0;
  const bool preparado = analizador.PreparaMultifrecuencia(m, tiempo, grafica, fallo);
  PonAjusteGrafica(grafica);
  if (!preparado) return AbandonaPor(fallo);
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
      RechazaRespuesta(corvane::acquisition::NombreAnalizador(corvane::acquisition::MedidaDeLaCorrida()), c.comandos.back(),
                       respuesta, "the span in Hz");
      return false;
    }
  }
  return true;
}

void LeeTrazaAnalizador(std::int16_t tipo, std::vector<std::string>& tabla) {
  corvane::acquisition::Fallo fallo;
  TomaLectura(corvane::acquisition::AnalizadorDeLaCorrida().LeeTraza(corvane::acquisition::MedidaDeLaCorrida(), tipo, tabla, fallo),
              fallo);
}

void LeeBarridosAnalizador(std::vector<std::string>& tabla) {
  corvane::acquisition::Fallo fallo;
  TomaLectura(corvane::acquisition::AnalizadorDeLaCorrida().LeeBarridos(corvane::acquisition::MedidaDeLaCorrida(),
                                                                         corvane::acquisition::EsperaDeLaCorrida(), tabla,
                                                                         fallo),
              fallo);
}
