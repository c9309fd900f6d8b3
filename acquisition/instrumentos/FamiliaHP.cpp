#include "acquisition/instrumentos/FamiliaHP.h"

#include "acquisition/instrumentos/BusAnalizador.h"
#include "acquisition/instrumentos/Muestra.h"
#include "acquisition/instrumentos/TransporteGPIB.h"
#include "platform/clock/clock.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"

namespace corvane::acquisition {

namespace {

// The 8510's and 8530's FORM3 block: "#A", a 16-bit byte count, then the values, the last byte
// marked END. A trace of 4096 values or more (65536 bytes) does not fit the count, which then
// holds the block's length modulo 65536: the block is read to its END and measured, and the count
// must agree with what arrived. kValoresBloqueMaximos bounds a block that does not end.
constexpr long kValoresBloqueMaximos = 65536;

Lectura LeeBloqueForm3(const MedidaAnalizador& m, long esperadas, std::vector<std::string>& tabla, Fallo& fallo) {
  std::string cabecera, longitud;
  if (!LeeBytes(2, cabecera)) return ErrorDeLectura(m, tabla, fallo);
  if (cabecera != "#A") {
    fallo = FalloDeRespuesta(NombreAnalizador(m), "OUTPDATA;", cabecera, "a FORM3 block (\"#A\" and its length)");
    return SinMuestras(tabla);
  }
  if (!LeeBytes(2, longitud)) return ErrorDeLectura(m, tabla, fallo);
  const long campo = static_cast<unsigned char>(longitud[0]) * 256L + static_cast<unsigned char>(longitud[1]);
  // The whole block is read before its values are looked at, so that a bad value leaves nothing
  // of it waiting in the analyzer (these two are not cleared after a read).
  std::vector<std::string> leidas(1, std::string());
  long bytes = 0;
  bool fin = (ibsta & gpib::kEnd) != 0;
  while (!fin && static_cast<long>(leidas.size()) <= kValoresBloqueMaximos) {
    std::string muestra(16, ' ');
    ibrd(DispositivoAnalizador, muestra);
    if ((ibsta & gpib::kErr) != 0) return ErrorDeLectura(m, tabla, fallo);
    bytes += ibcnt;
    fin = (ibsta & gpib::kEnd) != 0;
    if (ibcnt == 16) leidas.push_back(muestra);
  }
  const std::string terminar = text::kCrLf + "The acquisition has been stopped.";
  if (!fin) {
    fallo = Fallo::Caja("The " + NombreAnalizador(m) + " sent more than " + std::to_string(kValoresBloqueMaximos) +
                        " points where " + std::to_string(esperadas) + " were expected." + terminar);
    return SinMuestras(tabla);
  }
  if (bytes % 16 != 0 || bytes % 65536 != campo) {
    fallo = Fallo::Caja("The " + NombreAnalizador(m) + " sent a damaged trace: its block holds " + std::to_string(bytes) +
                        " bytes and its length field says " + std::to_string(campo) + "." + terminar);
    return SinMuestras(tabla);
  }
  // The 8510 and 8530 send every value they measured: a trace of another length is no lost point
  // but an analyzer that does not hold the run's set-up. No sweep is tried again on it.
  if (bytes / 16 != esperadas) {
    fallo = Fallo::Caja("The " + NombreAnalizador(m) + " sent " + std::to_string(bytes / 16) + " points where " +
                        std::to_string(esperadas) + " were expected." + terminar);
    return SinMuestras(tabla);
  }
  for (long i = 1; i <= esperadas; ++i)
    if (!MuestraFinita(leidas[static_cast<std::size_t>(i)])) return ValoresPerdidos(tabla);
  tabla.swap(leidas);
  return Lectura::Bien;
}

}  // namespace

std::vector<std::string> FuenteMultipleHP(const MedidaAnalizador& m, bool activa) {
  if (activa) return {"EDITMULS;", "DEFISOUR1;MULD" + m.factorMultip.texto + ";", "MULSON;"};
  return {"EDITMULS;", "DEFA;MULSOFF;"};
}

std::vector<std::string> ArmaBarridoSimpleHP() { return {"CLES;", "SING"}; }

EsperaAnalizador MidePuntoHP(const MedidaAnalizador& m, int punto, const Espera& espera, Fallo& fallo) {
  const float inicio = TheClock().Timer();
  if (!EscribeAnalizador(m, "CLES;", fallo) || !EscribeAnalizador(m, "SING;", fallo)) return EsperaAnalizador::Abandonada;
  PollWait sondeo(kSondeoPuntoGPIB);
  for (;;) {
    int estado = 0;
    ibrsp(DispositivoAnalizador, estado);
    if ((ibsta & gpib::kErr) != 0) {
      fallo = SondeoFallido(m);
      return EsperaAnalizador::Abandonada;
    }
    if ((estado & 16) != 0) return EsperaAnalizador::Completa;
    sondeo.Round();
    if (espera.Parada()) return EsperaAnalizador::Parada;
    if (PlazoPuntoAgotado(inicio, punto, fallo)) return EsperaAnalizador::Abandonada;
  }
}

EsperaAnalizador BarridoSimpleCompletoHP(const MedidaAnalizador& m, const Espera& espera, Fallo& fallo) {
  return EsperaFinBarrido(espera, [&m, &fallo] {
    int estado = 0;
    ibrsp(DispositivoAnalizador, estado);
    if ((ibsta & (gpib::kErr | gpib::kTimo)) != 0) {
      fallo = SondeoFallido(m);
      return Mirada::Abandonada;
    }
    return (estado & 16) != 0 ? Mirada::Completa : Mirada::Pendiente;
  });
}

Lectura LeeTrazaHP(const MedidaAnalizador& m, std::int16_t tipo, long esperadas, std::vector<std::string>& tabla,
                   Fallo& fallo) {
  tabla.assign(1, std::string());
  if ((ibwrt(DispositivoAnalizador, "FORM3;") & gpib::kErr) != 0) return ErrorDeLectura(m, tabla, fallo);
  if (tipo == 1 && (ibwrt(DispositivoAnalizador, "OUTPDATA;") & gpib::kErr) != 0) return ErrorDeLectura(m, tabla, fallo);
  return LeeBloqueForm3(m, esperadas, tabla, fallo);
}

}  // namespace corvane::acquisition
