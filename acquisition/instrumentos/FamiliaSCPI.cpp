/*
 * The ZVA and PNA share this SCPI side: parsing an "*IDN?" answer, one point's measurement polled
 * through "*OPC?", a sweep's completion read from "*ESR?", and the trace read as a definite-length
 * block. Every exchange goes through DispositivoAnalizador and LeeRespuestaGPIB. A reply that is
 * not a number ends the call with FalloDeRespuesta. A read that timed out, and whose serial poll
 * timed out too, ends it with FalloAnalizadorCallado. Any other failed read is only asked again on
 * the next round.
 */
#include "acquisition/instrumentos/FamiliaSCPI.h"

#include <optional>

#include "acquisition/instrumentos/BusAnalizador.h"
#include "acquisition/instrumentos/TransporteGPIB.h"
#include "platform/clock/clock.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"

namespace corvane::acquisition {

bool IdentidadSCPI(const std::string& identidad, std::string& fabricante, std::string& modelo) {
  std::vector<std::string> campos;
  // Splits at each comma, so "A , B,C" gives "A", "B" and "C". An empty text still gives one
  // field, and a trailing comma gives an empty last field.
  for (std::size_t desde = 0;;) {
    const std::size_t coma = identidad.find(',', desde);
    campos.push_back(text::Trim(identidad.substr(desde, coma == std::string::npos ? std::string::npos : coma - desde)));
    if (coma == std::string::npos) break;
    desde = coma + 1;
  }
  // With fewer than two fields, `fabricante` and `modelo` are left as they were.
  if (campos.size() < 2) return false;
  fabricante = campos[0];
  modelo = campos[1];
  return true;
}

EsperaAnalizador MidePuntoSCPI(const MedidaAnalizador& m, int punto, const Espera& espera, Fallo& fallo) {
  // The clock starts before the writes, so the point's time limit also covers them.
  const float inicio = TheClock().Timer();
  if (!EscribeAnalizador(m, "*CLS", fallo) || !EscribeAnalizador(m, "INIT:IMM", fallo) || !EscribeAnalizador(m, "*OPC?", fallo))
    return EsperaAnalizador::Abandonada;
  PollWait sondeo(kSondeoPuntoGPIB);
  for (;;) {
    // The reply, "+1" once the measurement is done, read in a field of two characters and on to its
    // end; a read that fails is asked again.
    std::string respuesta;
    if (LeeRespuestaGPIB(DispositivoAnalizador, 2, respuesta)) {
      const std::optional<long> completo = text::ParseReplyWhole(respuesta);
      // "+1" parses to 1. A number other than 1 is polled again, while a text that is not a number
      // ends the wait at once.
      if (!completo) {
        fallo = FalloDeRespuesta(NombreAnalizador(m), "*OPC?", respuesta, "a number (+1 once its operations are complete)");
        return EsperaAnalizador::Abandonada;
      }
      if (*completo == 1) return EsperaAnalizador::Completa;
    } else if (AnalizadorCallado()) {
      fallo = FalloAnalizadorCallado(m.direccion, "The acquisition has been stopped.");
      return EsperaAnalizador::Abandonada;
    }
    sondeo.Round();
    if (espera.Parada()) return EsperaAnalizador::Parada;
    if (PlazoPuntoAgotado(inicio, punto, fallo)) return EsperaAnalizador::Abandonada;
    // Each round ends with a fresh "*OPC?", so the next read has a question to answer.
    if (!EscribeAnalizador(m, "*OPC?", fallo)) return EsperaAnalizador::Abandonada;
  }
}

EsperaAnalizador BarridoCompletoSCPI(const MedidaAnalizador& m, const Espera& espera, Fallo& fallo) {
  return EsperaFinBarrido(espera, [&m, &fallo] {
    if (!EscribeAnalizador(m, "*ESR?", fallo)) return Mirada::Abandonada;
    std::string respuesta;
    if (LeeRespuestaGPIB(DispositivoAnalizador, 10, respuesta)) {
      const std::optional<long> registro = text::ParseReplyWhole(respuesta);
      // The register is eight bits wide, so a reply such as "256" or "-1" is refused as well as a
      // non-number.
      if (!registro || *registro < 0 || *registro > 255) {
        fallo = FalloDeRespuesta(NombreAnalizador(m), "*ESR?", respuesta, "its event status register, a number from 0 to 255");
        return Mirada::Abandonada;
      }
      // Bit 0 is operation complete: 1 or 33 is complete, while 32 keeps the wait pending.
      if ((*registro & 1) != 0) return Mirada::Completa;
    } else if (AnalizadorCallado()) {
      fallo = FalloAnalizadorCallado(m.direccion, "The acquisition has been stopped.");
      return Mirada::Abandonada;
    }
    return Mirada::Pendiente;
  });
}

Lectura LeeTrazaSCPI(const MedidaAnalizador& m, bool ordenNormal, long esperadas, std::vector<std::string>& tabla,
                     Fallo& fallo) {
  tabla.assign(1, std::string());
  // The device clear drops any reply still waiting from an earlier exchange before the format
  // commands go out.
  ibclr(DispositivoAnalizador);
  std::vector<std::string> c = {"FORM REAL,64"};
  if (ordenNormal) c.push_back("FORM:BORD NORM");
  c.push_back("CALC:DATA? SDATA");
  for (const std::string& comando : c)
    if ((ibwrt(DispositivoAnalizador, comando) & gpib::kErr) != 0) return ErrorDeLectura(m, tabla, fallo);
  // LeeCabeceraBloque sets it to the block's byte count.
  long bytes = -1;
  const Leida cabecera = LeeCabeceraBloque(m, "CALC:DATA? SDATA", bytes, fallo);
  if (cabecera == Leida::Rechazada) return SinMuestras(tabla);
  // A block of another length is never taken in part: the sweep lost points or the data is bad.
  if (cabecera == Leida::Fallida || bytes != 16 * esperadas) return ErrorDeLectura(m, tabla, fallo);
  // Element 0 stays unused and the samples fill 1..esperadas, which is why LeeMuestras starts at
  // index 1.
  tabla.assign(static_cast<std::size_t>(esperadas) + 1, std::string());
  if (!LeeMuestras(esperadas, tabla, 1)) return ErrorDeLectura(m, tabla, fallo);
  // The block ends with its line end: a block that goes on held more than it said.
  std::string fin;
  if (!LeeBytes(1, fin) || fin != "\n" || (ibsta & gpib::kEnd) == 0) return ErrorDeLectura(m, tabla, fallo);
  ibclr(DispositivoAnalizador);
  return Lectura::Bien;
}

}  // namespace corvane::acquisition
