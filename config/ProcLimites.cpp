/*
 * Writes and applies the limits file. Per positioner slot it holds programmed values, speeds,
 * tolerances, rest points, travel limits and whether to limit; after those come the analyzer, the
 * controller, the frequency and power limits, the test-set ports and the harmonic mode. The loader
 * judges the values read against the equipment in use and corrects them. It keeps the corrected
 * copy as LimitesActuales, while LeidoLimites stays as read. LimitesRechazados marks a file the
 * reader refused, and the assigner clears it.
 */
#include "config/ProcLimites.h"

#include "config/Configuracion.h"
#include "config/FicheroConfig.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"

namespace corvane::config {

namespace {

std::array<std::string, 6> Textos(const std::array<Numero, 6>& numeros) {
  std::array<std::string, 6> t;
  for (std::size_t i = 0; i < 6; ++i) t[i] = numeros[i].texto;
  return t;
}

}  // namespace

TipoRanura RanuraLimites(int ranura) {
  // Slots 0 to 3 (AZIM to POL) are rotary and any higher slot is linear; a negative slot also
  // falls in the rotary case.
  if (ranura < 4) return {"-360", "360", " (°)", " (rpm)"};
  return {"0", "10000", " (cm)", " (cm/s)"};
}

std::string TextoFicheroLimites(const ValoresLimites& v) {
  const std::string crlf(corvane::text::kCrLf);
  auto fila = [&](const char* clave, const std::array<std::string, 6>& valores, bool vacia = false) {
    std::vector<std::string> campos{clave};
    campos.insert(campos.end(), valores.begin(), valores.end());
    return LineaZonas(campos, vacia) + crlf;
  };
  std::array<std::string, 6> limitar;
  for (std::size_t i = 0; i < 6; ++i) limitar[i] = EscribeSN(EstadoCasilla(v.limitar[i]));
  std::string t = LineaNombresEje("POSIC") + crlf;
  t += fila("PROGRAMADOR", Textos(v.programador)) + fila("VEL_MAX", Textos(v.velMax)) +
       fila("TOLERANCIA", Textos(v.tolerancia));
  t += fila("PTOREPOSO", Textos(v.ptoReposo)) + fila("LIM_IDA", Textos(v.limIda)) + fila("LIM_RET", Textos(v.limRet));
  t += fila("LIMITAR", limitar, true);
  t += LineaZonas({"ANALIZADOR", NombreAnalizador(v.analizador)}) + crlf;
  t += LineaZonas({"POSICIONADOR", NombreControlador(v.posicionador)}, true) + crlf;
  t += fila("LIMFREC", Textos(v.frec)) + fila("LIMPOT", Textos(v.pot));
  t += LineaZonas({"MARGENFREC", v.frecMin.texto, v.frecMax.texto}, true) + crlf;
  t += LineaZonas({"SEÑALES", "S_REF", "S_PRIN", "S_SEC"}) + crlf;
  t += LineaZonas({"TEST-SET", NombrePuerto(v.testSet[0]), NombrePuerto(v.testSet[1]), NombrePuerto(v.testSet[2])}) +
       crlf;
  t += LineaZonas({"ARMONICO", CodigoArmonico(v.armonico), v.factorMultip.texto, v.subArmonico.texto}, true) + crlf;
  return t + "FIN" + crlf;
}

}  // namespace corvane::config

bool LeeFicheroLimites(const std::string& ruta) {
  const corvane::config::Lectura<corvane::config::ValoresLimites> l = corvane::config::LeeLimites(ruta);
  LeidoLimites = l.valores;
  LeidoLimitesRechazado = !l.tomado;
  return l.tomado;
}

bool EscribeFicheroLimites(const std::string& ruta, const corvane::config::ValoresLimites& v) {
  return corvane::config::GuardaFichero(ruta, corvane::config::TextoFicheroLimites(v), "ERROR LÍMITES");
}

bool CargaLimites(const std::string& ruta) {
  const bool leido = LeeFicheroLimites(ruta);
  LimitesRechazados = !leido;
  corvane::config::ValoresLimites l = LeidoLimites;
  // A file its reader refused has had its box: the values it left are not judged.
  if (!leido) {
    LimitesActuales = l;
    return false;
  }
  // EquiposActuales is read at this point, so the equipment must already be loaded or assigned for
  // the limits to be judged against it.
  const corvane::config::EquipoParaLimites equipo = corvane::config::EquipoDe(EquiposActuales);
  // The faults are taken before CorrigeLimites changes the copy, so those shown are the faults of
  // the values as read.
  const corvane::config::Fallos fallos = corvane::config::JuzgaLimites(l, equipo);
  corvane::config::CorrigeLimites(l, equipo);
  LimitesActuales = l;
  return corvane::config::MuestraFallos(fallos);
}

void AsignaLimites(const std::string& ruta, const corvane::config::ValoresLimites& v) {
  using corvane::text::NumeroDe;
  FicheroLimitesActual = ruta;
  LimitesRechazados = false;
  corvane::config::ValoresLimites l = v;
  for (std::size_t i = 0; i < 6; ++i)
    if (v.limitar[i] == corvane::config::Respuesta::No) {
      l.limIda[i] = NumeroDe("360");
      l.limRet[i] = NumeroDe("-360");
    }
  LimitesActuales = l;
  // Of the last values read, only the test-set ports take the editor's choice.
  LeidoLimites.testSet = v.testSet;
}
