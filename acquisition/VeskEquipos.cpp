#include "acquisition/VeskEquipos.h"

#include <algorithm>

#include "acquisition/VeskVariablesCom.h"
#include "acquisition/instrumentos/UnidadAnalizador.h"
#include "acquisition/instrumentos/UnidadControlador.h"
#include "config/ModelosAnalizador.h"
#include "platform/can/can.h"
#include "platform/clock/clock.h"
#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"
#include "positioner/VeskCanBus.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"

namespace forms = corvane::forms;
namespace gpib = corvane::gpib;
namespace text = corvane::text;

namespace {

// What an unanswered attempt of a connection wait leads to.
enum class Intento { Reintenta, Abandona };

// The end of one unanswered attempt: the operator's answer to the box, STOP, and the bound.
// `aviso` is the box's text; `final` the message when the attempts run out.
Intento TrasIntentoFallido(const std::string& aviso, int& intentos, const std::string& final) {
  int respuesta = forms::MsgBox(aviso, forms::vbExclamation | forms::vbOKCancel, TituloAplicacion);
  corvane::DoEvents();
  if (respuesta == forms::vbCancel || ParadaSolicitada) {
    AbandonaAdquisicionSinAviso();
    return Intento::Abandona;
  }
  if (++intentos >= kIntentosConexion) {
    AbandonaAdquisicion(final);
    return Intento::Abandona;
  }
  return Intento::Reintenta;
}

}  // namespace

bool EsperaEquipoGPIB(int direccion, const std::string& textoConect, const std::string& aviso,
                      const std::string& final) {
  int intentos = 0;
  while (!ExisteEquipoGPIB(direccion, corvane::acquisition::EsperaDeLaCorrida())) {
    Pitido();
    PonTextoConect(textoConect);
    // The status of the failed clear, for the message when the attempts run out.
    std::string estado = TextoEstadoGPIB(gpib::kErr | (iberr == gpib::EABO ? gpib::kTimo : 0), iberr);
    if (TrasIntentoFallido(aviso, intentos, final + text::kCrLf + estado) == Intento::Abandona) return false;
  }
  return true;
}

bool CompruebaPosicionador() {
  const corvane::acquisition::UnidadControlador& unidad = corvane::acquisition::ControladorDeLaCorrida();
  const corvane::acquisition::EjesCorrida ejes = corvane::acquisition::EjesDeLaCorrida();
  int intentos = 0;
  for (;;) {
    const corvane::acquisition::Presencia p = unidad.Presente(ejes, corvane::acquisition::EsperaDeLaCorrida());
    if (p.presente) break;
    if (p.pitido) Pitido();
    PonTextoConect(p.conexion);
    if (TrasIntentoFallido(p.aviso, intentos, p.final) == Intento::Abandona) return false;
    unidad.Reintenta(p);
  }
  if (unidad.Abre(ejes) && !RecuperandoAdquisicion) {
    PonTextoConect("Conexión establecida");
    EsperaSegundos(0.5f);
  }
  unidad.Limpia();
  return true;
}

bool ConectaAnalizador() {
  if (!EsperaEquipoGPIB(DireccionAnalizador, "Error en la conexión del analizador",
                        "Please switch on the analyzer and press Aceptar.", kMensajeAnalizador))
    return false;
  if (DispositivoAnalizador >= 0) ibonl(DispositivoAnalizador, 0);
  DispositivoAnalizador = static_cast<std::int16_t>(AbreDispositivoGPIB(DireccionAnalizador));
  PonTextoConect("Conexión establecida");
  int byte = 0;
  ibrsp(DispositivoAnalizador, byte);
  // Every instrument answers a serial poll: an analyzer that does not has stopped answering (a run
  // resumed after it fell silent), and is asked nothing more.
  const bool sinRespuesta = (ibsta & gpib::kTimo) != 0;
  EsperaSegundos(0.5f);
  ibclr(DispositivoAnalizador);
  // A clear that failed is the caller's to report, as a dead analyzer.
  if ((ibsta & gpib::kErr) != 0) return true;
  if (sinRespuesta) {
    AbandonaAnalizadorSinRespuesta("The acquisition has been stopped before anything moved.");
    return false;
  }
  return IdentificaAnalizador();
}

namespace {

// "an 8510", "a PNA".
std::string ConArticulo(corvane::config::Analizador modelo) {
  const std::string nombre = corvane::config::NombreAnalizador(modelo);
  return (nombre.starts_with("8") ? "an " : "a ") + nombre;
}

// How an identification query went: answered, answered with nothing, unanswered (the read timed
// out: an instrument sends nothing back to a query it does not know, nor one that has fallen
// silent), or failed on the bus.
enum class Contesta { Si, Vacia, Silencio, Falla };

// The models whose units identify them with `consulta` ("8510, 8530").
std::string ModelosQueConsultan(const std::string& consulta) {
  return corvane::config::NombresModelos(
      [&consulta](const corvane::config::FilaAnalizador& f) {
        return corvane::acquisition::AnalizadorDe(f.modelo).ConsultaIdentificacion() == consulta;
      },
      ", ");
}

Contesta Pregunta(int dispositivo, const std::string& consulta, std::string& respuesta) {
  respuesta.clear();
  ibwrt(dispositivo, consulta);
  if ((ibsta & gpib::kErr) != 0) return Contesta::Falla;
  if (LeeRespuestaGPIB(dispositivo, 100, respuesta)) return respuesta.empty() ? Contesta::Vacia : Contesta::Si;
  return (ibsta & gpib::kTimo) != 0 ? Contesta::Silencio : Contesta::Falla;
}

// After both queries timed out: whether the instrument answers a serial poll, which every
// instrument answers at once whatever it is busy with. One that does not is silent, not of
// another kind.
bool ContestaSondeo(int dispositivo) {
  int byte = 0;
  ibrsp(dispositivo, byte);
  return (ibsta & gpib::kTimo) == 0;
}

}  // namespace

bool IdentificaAnalizador() {
  using corvane::config::Analizador;
  using text::kCrLf;
  const Analizador nombrado = ModeloAnalizador;
  const std::string propia = corvane::acquisition::AnalizadorDe(nombrado).ConsultaIdentificacion();
  if (propia.empty()) return true;
  const std::string otra = propia == "*IDN?" ? "OUTPIDEN;" : "*IDN?";
  // Time-out code 12: 3 s.
  const int ud = AbreDispositivoGPIB(DireccionAnalizador, 12);
  std::string respuesta, consulta = propia;
  Contesta c = Pregunta(ud, propia, respuesta);
  bool silencio = c == Contesta::Silencio;
  if (c == Contesta::Vacia || c == Contesta::Silencio) {
    // The refused query leaves nothing behind that the next one could be read with.
    ibclr(ud);
    consulta = otra;
    c = (ibsta & gpib::kErr) != 0 ? Contesta::Falla : Pregunta(ud, otra, respuesta);
    silencio = silencio && c == Contesta::Silencio;
  }
  if (c == Contesta::Falla) {
    // The bus failed, not the instrument's answer: the message of every failed exchange.
    const std::string estado = TextoEstadoGPIB(ibsta, iberr);
    ibonl(ud, 0);
    AbandonaAdquisicion(kMensajeAnalizador + kCrLf + estado);
    return false;
  }
  // Neither query answered and no poll either: the analyzer has stopped answering (it took the
  // connection's clear and poll, then fell silent), whatever it is. It is said so, as a run says it
  // of an analyzer that falls silent after its first exchange.
  if (silencio && !ContestaSondeo(ud)) {
    ibonl(ud, 0);
    AbandonaAnalizadorSinRespuesta("The acquisition has been stopped before anything moved.");
    return false;
  }
  ibonl(ud, 0);
  const bool contesta = c == Contesta::Si;
  const Analizador modelo = contesta ? corvane::acquisition::ModeloIdentificado(respuesta) : Analizador::Ninguno;
  if (modelo == nombrado) return true;
  const std::string direccion = "GPIB address " + std::to_string(DireccionAnalizador);
  std::string que;
  if (!contesta)
    que = "The instrument at " + direccion + " answers neither \"OUTPIDEN;\" (" + ModelosQueConsultan("OUTPIDEN;") +
          ") nor \"*IDN?\" (" + ModelosQueConsultan("*IDN?") + "): it does not identify itself as any of the analyzers " +
          "corvane drives.";
  else if (modelo == Analizador::Ninguno)
    que = "The instrument at " + direccion + " answered \"" + text::QuoteForBox(respuesta) + "\" to \"" + consulta +
          "\": it is none of the analyzers corvane drives (" +
          corvane::config::NombresModelos([](const corvane::config::FilaAnalizador&) { return true; }, ", ") + ").";
  else
    que = "The analyzer at " + direccion + " is " + ConArticulo(modelo) + ": it answered \"" + text::QuoteForBox(respuesta) +
          "\" to \"" + consulta + "\".";
  AbandonaAdquisicion(que + kCrLf + "The limits file names " + ConArticulo(nombrado) + ":" + kCrLf +
                      text::QuoteForBox(RutaLimites) + kCrLf + "The acquisition has been stopped before anything moved.");
  return false;
}

void CierraDispositivosGPIB() {
  if (DispositivoAnalizador >= 0) ibonl(DispositivoAnalizador, 0);
  DispositivoAnalizador = -1;
  corvane::acquisition::ControladorDeLaCorrida().CierraDispositivo();
}

void RechazaRespuesta(const std::string& instrumento, const std::string& pregunta, const std::string& respuesta,
                      const std::string& esperada) {
  AbandonaPor(corvane::acquisition::FalloDeRespuesta(instrumento, pregunta, respuesta, esperada));
}

bool AnalizadorNoContesta() {
  if (!AnalizadorCallado()) return false;
  AbandonaAnalizadorSinRespuesta("The acquisition has been stopped.");
  return true;
}

void AbandonaAnalizadorSinRespuesta(const std::string& final) {
  AbandonaPor(corvane::acquisition::FalloAnalizadorCallado(DireccionAnalizador, final));
}

void AbandonaAdquisicionSinAviso() {
  AdquisicionAbortada = true;
  CierraDispositivosGPIB();
}

void AbandonaAdquisicion(const std::string& texto, const std::string& titulo) {
  forms::MsgBox(texto, forms::vbCritical, titulo.empty() ? TituloAplicacion : titulo);
  AbandonaAdquisicionSinAviso();
}

void AbandonaPor(const corvane::acquisition::Fallo& fallo) {
  using Aviso = corvane::acquisition::Fallo::Aviso;
  switch (fallo.aviso) {
    case Aviso::Caja: return AbandonaAdquisicion(fallo.texto, fallo.titulo);
    case Aviso::Callado: return AbandonaAdquisicionSinAviso();
    case Aviso::Dado: AdquisicionAbortada = true; return;
    case Aviso::CajaDeDrive:
      forms::MsgBox(fallo.texto, forms::vbCritical, fallo.titulo.empty() ? TituloAplicacion : fallo.titulo);
      AdquisicionAbortada = true;
      return;
    case Aviso::Advertencia:
      forms::MsgBox(fallo.texto, forms::vbExclamation, fallo.titulo);
      AdquisicionAbortada = true;
      return;
  }
}

void DetieneAdquisicion(const std::string& texto) {
  AdquisicionAbortada = true;
  forms::MsgBox(texto, forms::vbCritical, TituloAplicacion);
}

void PonTextoConect(const std::string& texto) {
  if (VistaPrincipal.textoConect) VistaPrincipal.textoConect(texto);
}

void Pitido() {
  if (VistaPrincipal.pitido) VistaPrincipal.pitido();
}
