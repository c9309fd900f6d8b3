/*
 * Opens, probes and reads the run's GPIB devices and turns a call's status into text. Every
 * function works through the library's globals ibsta, iberr and ibcnt, which each call sets and
 * which are read right after it.
 */
#include "acquisition/instrumentos/TransporteGPIB.h"

#include <algorithm>

#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"

namespace gpib = corvane::gpib;
namespace text = corvane::text;

int AbreDispositivoGPIB(int direccion, int tiempo) {
  // The equipment file's checks keep the addresses on the bus; one beyond it is no address at all.
  if (direccion < 0 || direccion > 30) return -1;
  return ibdev(0, direccion, 0, tiempo, 1, 0);
}

bool ExisteEquipoGPIB(int direccion, const corvane::acquisition::Espera& espera) {
  bool presente = false;
  int ud = AbreDispositivoGPIB(direccion);
  if (ud >= 0) {
    ibclr(ud);
    bool fallo = (ibsta & gpib::kErr) != 0;
    // Only these three codes mean nobody is there; a clear that failed any other way, a time-out
    // included, still counts as a device present.
    presente = !(fallo && (iberr == gpib::EABO || iberr == gpib::ENEB || iberr == gpib::EBUS));
    ibonl(ud, 0);
  }
  // The pause is taken whether or not the address could be opened.
  espera.Pausa(0.5f);
  return presente;
}

std::string TextoEstadoGPIB(int estado, int error) {
  if ((estado & gpib::kErr) == 0) return "";
  std::string texto;
  // The time-out line comes first, so a call with kTimo and EABO gives two lines.
  if ((estado & gpib::kTimo) != 0) texto += "Tiempo de espera agotado" + text::kCrLf;
  switch (error) {
    case gpib::EDVR: texto += "Error del driver GPIB o dispositivo no valido"; break;
    case gpib::ECIC: texto += "La tarjeta GPIB no controla el bus"; break;
    case gpib::ENOL: texto += "Ningun equipo escucha en el bus GPIB"; break;
    case gpib::EADR: texto += "Error de direccionamiento GPIB"; break;
    case gpib::EARG: texto += "Argumento no valido en la llamada GPIB"; break;
    case gpib::ESAC: texto += "La tarjeta GPIB no es controladora del sistema"; break;
    case gpib::EABO: texto += "Transferencia GPIB interrumpida"; break;
    case gpib::ENEB: texto += "No hay tarjeta GPIB"; break;
    case gpib::EBUS: texto += "Error en el bus GPIB"; break;
    default: texto += "Error GPIB " + std::to_string(error); break;
  }
  return texto + text::kCrLf;
}

bool LeeRespuestaGPIB(int dispositivo, std::size_t campo, std::string& respuesta) {
  respuesta.clear();
  for (int lecturas = 0; lecturas < kLecturasRespuesta; ++lecturas) {
    std::string buffer(campo, ' ');
    ibrd(dispositivo, buffer);
    if ((ibsta & gpib::kErr) != 0) return false;
    // ibcnt is clamped to 0..campo, so a count outside the buffer never takes more than was read.
    respuesta += buffer.substr(0, static_cast<std::size_t>(std::max(0L, std::min<long>(ibcnt, static_cast<long>(campo)))));
    if ((ibsta & gpib::kEnd) != 0) break;
  }
  std::size_t fin = respuesta.size();
  while (fin > 0 && (respuesta[fin - 1] == '\n' || respuesta[fin - 1] == '\r' || respuesta[fin - 1] == ' ')) --fin;
  respuesta.erase(fin);
  respuesta = text::LTrim(respuesta);
  return true;
}

bool AnalizadorCallado() {
  // This is only worth asking after a time-out and with the analyzer open; otherwise it answers
  // false without touching the bus.
  if ((ibsta & gpib::kTimo) == 0 || DispositivoAnalizador < 0) return false;
  int byte = 0;
  ibrsp(DispositivoAnalizador, byte);
  return (ibsta & gpib::kTimo) != 0;
}
