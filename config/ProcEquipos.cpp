/*
 * Reads, writes and applies the equipment file: which analyzers, positioner controllers,
 * measurement systems and RF devices are present, the axes each system uses, and the GPIB
 * addresses. The loader and the assigner both go through PonEquiposActuales, which stores
 * EquiposActuales and updates the main window's calibration button. The loader also records in
 * LeidoEquiposRechazado whether the reader refused the file, and it applies even a refused file's
 * values before returning false.
 */
#include "config/ProcEquipos.h"

#include "config/Configuracion.h"
#include "config/FicheroConfig.h"
#include "config/ModelosAnalizador.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"

namespace {

const std::array<const char*, 4> kClavesSistema{"RANG_COMPACT", "ESFERICO", "CILINDRICO", "PLANO"};

// The equipment in use, which every window reads; the calibration button follows its systems.
void PonEquiposActuales(const corvane::config::ValoresEquipos& e) {
  EquiposActuales = e;
  // Only the spherical, cylindrical and planar systems (indices 1 to 3) enable calibration, not
  // the compact range; the call is skipped when the main window has no handler set.
  if (Principal.HabilitaCalibracion) Principal.HabilitaCalibracion(e.sistemas[1] || e.sistemas[2] || e.sistemas[3]);
}

}  // namespace

bool LeeFicheroEquipos(const std::string& ruta) {
  const corvane::config::Lectura<corvane::config::ValoresEquipos> l = corvane::config::LeeEquipos(ruta);
  LeidoEquipos = l.valores;
  LeidoEquiposRechazado = !l.tomado;
  return l.tomado;
}

namespace corvane::config {

std::string TextoFicheroEquipos(const ValoresEquipos& v) {
  const std::string crlf(corvane::text::kCrLf);
  std::string modelos, otro;
  int cuenta = 0;
  for (std::size_t i = 0; i < kModelosAnalizador.size(); ++i)
    if (v.modelos[i]) {
      modelos += LineaZonas({"", std::string(kModelosAnalizador[i].nombre)}) + crlf;
      ++cuenta;
    }
  if (v.otro) {
    ++cuenta;
    otro = v.nombreOtro;
  }
  // The count covers the checked models plus the other analyzer: two models and another give 3,
  // followed by the two model lines. The other analyzer's name line is always written, empty when
  // there is none.
  std::string t = LineaZonas({"ANALIZADOR", std::to_string(cuenta)}) + crlf + modelos;
  t += LineaZonas({"", otro}, true) + crlf;
  std::string controladores;
  cuenta = 0;
  for (std::size_t i = 0; i < 3; ++i)
    if (v.controladores[i]) {
      controladores += LineaZonas({"", kModelosControlador[i]}) + crlf;
      ++cuenta;
    }
  t += LineaZonas({"POSICIONADOR", std::to_string(cuenta)}) + crlf + controladores;
  t += LineaNombresEje("SIST_MEDIDA") + crlf;
  for (std::size_t s = 0; s < 4; ++s) {
    // Only present systems get a line, and system s reads axes 6*s to 6*s+5: the cylindrical one
    // (s = 2) writes ejes[12] to ejes[17].
    if (!v.sistemas[s]) continue;
    std::vector<std::string> campos{kClavesSistema[s]};
    for (std::size_t a = 0; a < 6; ++a) campos.push_back(EscribeSN(EstadoCasilla(v.ejes[6 * s + a])));
    t += LineaZonas(campos) + crlf;
  }
  t += crlf + crlf;
  t += "EQ_RF" + crlf;
  t += LineaZonas({"MULTIP", EscribeSN(EstadoCasilla(v.rf[0]))}) + crlf;
  t += LineaZonas({"SUBARMON", EscribeSN(EstadoCasilla(v.rf[1]))}, true) + crlf;
  t += LineaZonas({"EQUIPOS", "ANALIZ.", "FUENTE", "T.SET", "CONMT.", "POSICI.", "OL"}) + crlf;
  std::vector<std::string> direcciones{"DIRECCIONES"};
  for (const Numero& d : v.direcciones) direcciones.push_back(d.texto);
  t += LineaZonas(direcciones, true) + crlf;
  t += "FIN" + crlf;
  return t;
}

}  // namespace corvane::config

bool EscribeFicheroEquipos(const std::string& ruta, const corvane::config::ValoresEquipos& v) {
  return corvane::config::GuardaFichero(ruta, corvane::config::TextoFicheroEquipos(v), "ERROR EQUIPOS");
}

bool CargaEquipos(const std::string& ruta) {
  const bool leido = LeeFicheroEquipos(ruta);
  PonEquiposActuales(LeidoEquipos);
  // A file its reader refused has had its box: what it left is not judged.
  if (!leido) return false;
  return corvane::config::MuestraFallos(corvane::config::JuzgaEquipos(LeidoEquipos));
}

void AsignaEquipos(const std::string& ruta, const corvane::config::ValoresEquipos& v) {
  FicheroEquiposActual = ruta;
  PonEquiposActuales(v);
}
