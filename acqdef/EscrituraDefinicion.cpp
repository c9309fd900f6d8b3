/*
 * Builds the text of an acquisition definition file line by line, in a fixed keyword order that
 * ends at FIN, each line's fields laid out in zones by the config writer and closed with CR LF.
 * The definition's type decides which scan lines are written and whether the near-field and
 * software lines appear. EscribeFicheroAdquisicion dates the text with the current date and time
 * and hands it to GuardaFichero.
 */
#include "acqdef/EscrituraDefinicion.h"

#include <vector>

#include "config/FicheroConfig.h"
#include "platform/clock/clock.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/TipoMedida.h"

namespace text = corvane::text;

namespace {

// Every keyword line goes through here: its fields laid out in zones, then CR LF.
std::string Linea(const std::vector<std::string>& campos) { return corvane::config::LineaZonas(campos) + text::kCrLf; }

std::string LineaNumero(const std::string& clave, double valor) {
  // Used where the value is a number rather than held text: the frequency count and the type code.
  return text::PrintLine().Text(clave).Zone().Number(valor).str() + text::kCrLf;
}

}  // namespace

namespace corvane::acqdef {

std::string TextoFicheroAdquisicion(const DefinicionAdquisicion& d, const std::string& fecha, const std::string& hora) {
  using text::kCrLf;
  // Each line break of the description starts a continuation line "# ".
  std::string descripcion;
  for (char c : d.descripcion) {
    // A CR starts a continuation line and an LF is dropped, so "a\r\nb" becomes "a", CR LF, "# b".
    if (c == '\r') descripcion += kCrLf + "# ";
    else if (c != '\n') descripcion += c;
  }
  // A scan line: keyword, axis, values and, when `tipo` is set, the sweep type's code.
  auto fila = [](const char* clave, const FilaDefinicion& f, int cuantos, bool tipo) {
    std::vector<std::string> campos{clave, std::string(NombreEje(f.eje))};
    for (int n = 1; n <= cuantos; ++n) campos.push_back(f.Caja(n).texto);
    // Only the sweep rows, and both rows of a calibration, carry the sweep type's code.
    if (tipo) campos.push_back(std::string(Codigo(f.tipo)));
    return Linea(campos);
  };
  const int codigo = static_cast<int>(d.tipo);
  const FilaTipoMedida* tipo = FilaTipo(codigo);
  const bool calibracion = d.tipo == ClaseMedida::CPCal;

  std::string t = Linea({"FECHA", fecha, hora});
  t += Linea({"OPERADOR", d.operador});
  t += Linea({"CLASIF", d.clasificacion});
  t += Linea({"DESCRIPCION", descripcion});
  // An absent directory or data file still writes its key, with an empty value.
  t += Linea({"DIRECTORIO", d.directorio.value_or("")});
  t += Linea({"FICHDATOS", d.fichDatos.value_or("")});
  t += Linea({"LIMITES", d.limites});
  t += Linea({"SONDA", std::string(Codigo(d.sonda)), std::string(Codigo(d.polarizacion)),
              d.calSet ? std::to_string(*d.calSet) : ""});
  t += Linea({"MODO", std::string(Codigo(d.modo))});
  t += LineaNumero("NO_FREC", static_cast<double>(d.frecuencias.size()));
  // One line per frequency, with an empty key zone, after NO_FREC has given their count.
  for (const config::FrecuenciaMHz& f : d.frecuencias) t += Linea({"", f.Texto()});
  t += Linea({"POTENCIA", d.potencia.texto});
  t += Linea({"NO_PROM", d.promedios.texto});
  t += LineaNumero("TIPO_MEDIDA", codigo);
  // A type code with no row in the type table leaves this line as a bare CR LF.
  t += std::string(tipo != nullptr ? tipo->mensaje : "") + kCrLf;
  if (calibracion) {
    // A calibration writes its step row as BARR_THETA with five boxes and a type code; any other
    // type writes SALTO with four boxes and none.
    t += fila("BARR_THETA", d.salto, 5, true);
    t += fila("BARR_PHI", d.barrido, 5, true);
  } else {
    t += fila("SALTO", d.salto, 4, false);
    t += fila("BARRIDO", d.barrido, 5, true);
  }
  // A far-field definition has no near-field values; only a calibration names its software.
  if (d.tipo != ClaseMedida::CLB) {
    t += Linea({"DISTANCIA", d.distancia.texto});
    t += Linea({"RADIO_ABP", d.radio.texto});
    t += Linea({"NUMMODOS", d.numModos.texto});
  }
  if (calibracion) t += Linea({"SOFTWARE", std::string(Codigo(d.software))});
  return t + "FIN" + kCrLf;
}

}  // namespace corvane::acqdef

bool EscribeFicheroAdquisicion(const std::string& ruta, const corvane::acqdef::DefinicionAdquisicion& d) {
  // The FECHA line takes the date and time at the moment of this call.
  return corvane::config::GuardaFichero(ruta, TextoFicheroAdquisicion(d, corvane::ShortDate(), corvane::TimeOfDay()),
                                        "ERROR VESK");
}
