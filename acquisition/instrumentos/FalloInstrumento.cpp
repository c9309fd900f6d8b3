/*
 * Builds the text of each kind of instrument failure as a message box. The bus and analyzer
 * failures put their fixed message above the detail given.
 */
#include "acquisition/instrumentos/FalloInstrumento.h"

#include "platform/text/vbtext.h"

namespace corvane::acquisition {

Fallo FalloDeBus(const std::string& detalle) { return Fallo::Caja(kMensajeBusGPIB + text::kCrLf + detalle); }

Fallo FalloDelAnalizador(const std::string& estado) { return Fallo::Caja(kMensajeAnalizador + text::kCrLf + estado); }

Fallo FalloDeRespuesta(const std::string& instrumento, const std::string& pregunta, const std::string& respuesta,
                       const std::string& esperada) {
  // The reply is quoted through QuoteForBox, and the message always ends by saying the acquisition
  // stopped.
  return Fallo::Caja("The " + instrumento + " answered \"" + text::QuoteForBox(respuesta) + "\" to " + pregunta + "; " +
                     esperada + " was expected." + text::kCrLf + "The acquisition has been stopped.");
}

Fallo FalloAnalizadorCallado(int direccion, const std::string& final) {
  // `final` is appended as the box's last line, after the address line.
  return Fallo::Caja("The analyzer at GPIB address " + std::to_string(direccion) + " does not answer." + text::kCrLf + final);
}

}  // namespace corvane::acquisition
