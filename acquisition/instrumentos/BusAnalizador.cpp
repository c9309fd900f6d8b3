/*
 * Implements the bus helpers its header declares, all on DispositivoAnalizador and read through
 * the GPIB library's ibsta, iberr and ibcnt globals. A block read goes LeeCuenta or
 * LeeCabeceraBloque, then LeeMuestras into slots the caller has sized. Its failures end in
 * ErrorDeLectura, SinMuestras or ValoresPerdidos, each of which cuts `tabla` back to one empty
 * entry. EsperaFinBarrido repeats a caller's look at the analyzer until the look settles, the time
 * runs out or `espera` says STOP.
 */
#include "acquisition/instrumentos/BusAnalizador.h"

#include <optional>

#include "acquisition/instrumentos/TransporteGPIB.h"
#include "platform/clock/clock.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"

namespace corvane::acquisition {

const config::FrecuenciaMHz& Frecuencia(const MedidaAnalizador& m, int i) {
  static const config::FrecuenciaMHz ninguna;
  if (m.frecuencias == nullptr) return ninguna;
  const std::vector<config::FrecuenciaMHz>& f = *m.frecuencias;
  // Element 0 is never returned: valid indices run from 1 to size - 1. With four elements, i = 5
  // or i = 0 both give f[1]; a null list, or one of a single element, gives the default-built
  // frequency.
  if (i >= 1 && i < static_cast<int>(f.size())) return f[static_cast<std::size_t>(i)];
  return f.size() > 1 ? f[1] : ninguna;
}

const std::string& Ghz(const MedidaAnalizador& m, int i) { return Frecuencia(m, i).Texto(); }
std::string ValorGhz(const MedidaAnalizador& m, int i) {
  return text::FormatNumber(Frecuencia(m, i).Ghz(), text::NumberForm::Exact);
}
// A definition with no cal set sends "0".
std::string CalSet(const MedidaAnalizador& m) { return std::to_string(m.calSet.value_or(0)); }

void Anade(std::vector<std::string>& a, const std::vector<std::string>& b) { a.insert(a.end(), b.begin(), b.end()); }

std::string NombreAnalizador(const MedidaAnalizador& m) { return config::NombreAnalizador(m.modelo) + " analyzer"; }

bool Envia(const std::vector<std::string>& comandos, Fallo& fallo) {
  for (const std::string& c : comandos) {
    // The status is taken from ibsta after the write, and the loop stops at the first failing
    // command, so the commands after it are never sent.
    ibwrt(DispositivoAnalizador, c);
    if ((ibsta & gpib::kErr) != 0) {
      fallo = FalloDelAnalizador(TextoEstadoGPIB(ibsta, iberr));
      return false;
    }
  }
  return true;
}

bool EscribeAnalizador(const MedidaAnalizador& m, const std::string& comando, Fallo& fallo) {
  ibwrt(DispositivoAnalizador, comando);
  if ((ibsta & gpib::kErr) == 0) return true;
  const std::string estado = TextoEstadoGPIB(ibsta, iberr);
  fallo = AnalizadorCallado() ? FalloAnalizadorCallado(m.direccion, "The acquisition has been stopped.")
                              : FalloDelAnalizador(estado);
  return false;
}

bool EnviaMultifrecuencia(const std::vector<std::string>& comandos, std::optional<AjusteGrafica>& grafica, Fallo& fallo) {
  if (!Envia(comandos, fallo)) return false;
  grafica = AjusteGrafica{"-30", "10", "180"};
  return true;
}

bool LeeBytes(long n, std::string& bytes) {
  // The buffer is sized to n beforehand; a read that comes back short (ibcnt != n) is a failure
  // even with no error bit set, and `bytes` is then left untouched.
  std::string buffer(static_cast<std::size_t>(n), ' ');
  ibrd(DispositivoAnalizador, buffer);
  if ((ibsta & gpib::kErr) != 0 || ibcnt != n) return false;
  bytes = buffer;
  return true;
}

Leida LeeCabeceraBloque(const MedidaAnalizador& m, const std::string& pregunta, long& bytes, Fallo& fallo) {
  std::string cabecera, b;
  auto rechaza = [&] {
    fallo = FalloDeRespuesta(NombreAnalizador(m), pregunta, cabecera, "a block of 64-bit values (\"#\", a digit and the byte count)");
    return Leida::Rechazada;
  };
  if (!LeeBytes(1, b)) return Leida::Fallida;
  cabecera += b;
  if (b != "#") return rechaza();
  if (!LeeBytes(1, b)) return Leida::Fallida;
  cabecera += b;
  // A digit of 0 is refused, so only definite-length blocks are read. Example: "#3480" gives three
  // count digits, "480", and bytes = 480.
  if (b[0] < '1' || b[0] > '9') return rechaza();
  const long digitos = b[0] - '0';
  for (long i = 0; i < digitos; ++i) {
    if (!LeeBytes(1, b)) return Leida::Fallida;
    cabecera += b;
  }
  // substr(2) skips the "#" and the digit, leaving only the count digits.
  const std::optional<long> cuenta = text::ParseWhole(cabecera.substr(2));
  if (!cuenta || *cuenta < 0) return rechaza();
  bytes = *cuenta;
  return Leida::Bien;
}

bool LeeMuestras(long n, std::vector<std::string>& tabla, std::size_t desde) {
  for (long i = 0; i < n; ++i) {
    std::string muestra;
    // Each sample is 16 bytes. The table must already hold slots desde to desde + n - 1, and
    // samples written before a failure stay until the caller clears the table.
    if (!LeeBytes(16, muestra) || !MuestraFinita(muestra)) return false;
    tabla[desde + static_cast<std::size_t>(i)] = muestra;
  }
  return true;
}

Leida LeeCuenta(const MedidaAnalizador& m, const std::string& pregunta, const std::string& que, long& cuenta,
                Fallo& fallo) {
  std::string respuesta;
  // The reply is read in a 10-character field.
  if (!LeeRespuestaGPIB(DispositivoAnalizador, 10, respuesta)) return Leida::Fallida;
  const std::optional<long> n = text::ParseReplyWhole(respuesta);
  if (!n || *n < 0) {
    fallo = FalloDeRespuesta(NombreAnalizador(m), pregunta, respuesta, que);
    return Leida::Rechazada;
  }
  cuenta = *n;
  return Leida::Bien;
}

Lectura ErrorDeLectura(const MedidaAnalizador& m, std::vector<std::string>& tabla, Fallo& fallo) {
  tabla.assign(1, std::string());
  // An analyzer that has stopped answering lost no points: the run is abandoned, saying so.
  if (AnalizadorCallado()) {
    fallo = FalloAnalizadorCallado(m.direccion, "The acquisition has been stopped.");
    return Lectura::Fallo;
  }
  // The clear leaves the analyzer ready for the next sweep. Perdida, unlike the Fallo of the
  // silent case, lets the run go on with this sweep's values lost.
  ibclr(DispositivoAnalizador);
  return Lectura::Perdida;
}

Lectura SinMuestras(std::vector<std::string>& tabla) {
  tabla.assign(1, std::string());
  return Lectura::Fallo;
}

Lectura ValoresPerdidos(std::vector<std::string>& tabla) {
  tabla.assign(1, std::string());
  return Lectura::Perdida;
}

bool PlazoPuntoAgotado(float inicio, int punto, Fallo& fallo) {
  // The point fails only once the time since `inicio` is strictly over kEsperaPuntoAnalizador.
  if (TheClock().TimerSince(inicio) <= kEsperaPuntoAnalizador) return false;
  fallo = FalloDelAnalizador("El analizador no termina la medida del punto " + std::to_string(punto) + text::kCrLf);
  return true;
}

EsperaAnalizador EsperaFinBarrido(const Espera& espera, const std::function<Mirada()>& mira) {
  const float inicio = TheClock().Timer();
  for (;;) {
    const Mirada m = mira();
    // The look comes before the time check, so a sweep found complete on the last look still
    // counts as Completa.
    if (m == Mirada::Completa) return EsperaAnalizador::Completa;
    if (m == Mirada::Abandonada) return EsperaAnalizador::Abandonada;
    if (TheClock().TimerSince(inicio) > kEsperaFinAnalizador) return EsperaAnalizador::Incompleta;
    if (!espera.Pausa(0.05f)) return EsperaAnalizador::Parada;
  }
}

Fallo SondeoFallido(const MedidaAnalizador& m) {
  const std::string estado = TextoEstadoGPIB(ibsta, iberr);
  if (AnalizadorCallado()) return FalloAnalizadorCallado(m.direccion, "The acquisition has been stopped.");
  // An empty bus status adds nothing; otherwise it follows the message after a line break.
  return Fallo::Caja(kMensajeBusBarrido + (estado.empty() ? "" : text::kCrLf + estado));
}

}  // namespace corvane::acquisition
