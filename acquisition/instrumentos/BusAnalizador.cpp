#include "acquisition/instrumentos/BusAnalizador.h"

#include <optional>

#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskVariablesCom.h"
#include "platform/clock/clock.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"
#include "base/Procedimientos.h"

namespace corvane::acquisition {

const config::FrecuenciaMHz& Frecuencia(int i) {
  static const config::FrecuenciaMHz ninguna;
  if (i >= 1 && i < static_cast<int>(FrecuenciasMedida.size())) return FrecuenciasMedida[static_cast<std::size_t>(i)];
  return FrecuenciasMedida.size() > 1 ? FrecuenciasMedida[1] : ninguna;
}

const std::string& Potencia() { return PotenciaAdq.texto; }
const std::string& AnchoBanda() { return AnchoBandaFI.texto; }
const std::string& Ghz(int i) { return Frecuencia(i).Texto(); }
std::string ValorGhz(int i) { return text::FormatNumber(Frecuencia(i).Ghz(), text::NumberForm::Exact); }
std::string CalSet() { return std::to_string(CalSetAdq.value_or(0)); }

void Anade(std::vector<std::string>& a, const std::vector<std::string>& b) { a.insert(a.end(), b.begin(), b.end()); }

std::string NombreAnalizadorRun() { return config::NombreAnalizador(ModeloAnalizador) + " analyzer"; }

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

bool EscribeAnalizador(const std::string& comando) {
  ibwrt(DispositivoAnalizador, comando);
  if ((ibsta & gpib::kErr) == 0) return true;
  const std::string estado = TextoEstadoGPIB(ibsta, iberr);
  if (!AnalizadorNoContesta()) AbandonaAdquisicion(kMensajeAnalizador + text::kCrLf + estado);
  return false;
}

bool EnviaMultifrecuencia(const std::vector<std::string>& comandos) {
  if (!Envia(comandos)) return false;
  ReferenciaGrafica = "-30";
  EscalaGrafica = "10";
  RespuestaSpan = "180";
  return true;
}

bool LeeBytes(long n, std::string& bytes) {
  std::string buffer(static_cast<std::size_t>(n), ' ');
  ibrd(DispositivoAnalizador, buffer);
  if ((ibsta & gpib::kErr) != 0 || ibcnt != n) return false;
  bytes = buffer;
  return true;
}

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

bool LeeMuestras(long n, std::vector<std::string>& tabla, std::size_t desde) {
  for (long i = 0; i < n; ++i) {
    std::string muestra;
    if (!LeeBytes(16, muestra) || !MuestraFinita(muestra)) return false;
    tabla[desde + static_cast<std::size_t>(i)] = muestra;
  }
  return true;
}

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

void ErrorDeLectura(std::vector<std::string>& tabla) {
  ErrorPuntos = true;
  tabla.assign(1, std::string());
  // An analyzer that has stopped answering lost no points: the run is abandoned, saying so.
  if (AnalizadorNoContesta()) return;
  ibclr(DispositivoAnalizador);
}

void SinMuestras(std::vector<std::string>& tabla) {
  ErrorPuntos = true;
  tabla.assign(1, std::string());
}

bool PlazoPuntoAgotado(float inicio, int punto) {
  if (TheClock().TimerSince(inicio) <= kEsperaPuntoAnalizador) return false;
  AbandonaAdquisicion(kMensajeAnalizador + text::kCrLf + "El analizador no termina la medida del punto " +
                      std::to_string(punto) + text::kCrLf);
  return true;
}

EsperaAnalizador EsperaFinBarrido(const std::function<Mirada()>& mira) {
  const float inicio = TheClock().Timer();
  for (;;) {
    const Mirada m = mira();
    if (m == Mirada::Completa) return EsperaAnalizador::Completa;
    if (m == Mirada::Abandonada) return EsperaAnalizador::Abandonada;
    if (TheClock().TimerSince(inicio) > kEsperaFinAnalizador) return EsperaAnalizador::Incompleta;
    EsperaSegundos(0.05f);
    if (ParadaSolicitada) return EsperaAnalizador::Parada;
  }
}

void SondeoFallido() {
  const std::string estado = TextoEstadoGPIB(ibsta, iberr);
  if (AnalizadorNoContesta()) return;
  AbandonaAdquisicion(kMensajeBusBarrido + (estado.empty() ? "" : text::kCrLf + estado));
}

}  // namespace corvane::acquisition
