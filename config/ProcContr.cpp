/*
 * Turns the six drive axes of the controller configuration into the text of its file, and applies
 * read or edited values as the ones in use. FilaEje gives an axis's sixteen fields as text. The
 * writer lays those fields out one line per field with the six axes across, and the editor loads
 * the same text into its boxes. The loader reads into LeidoControladores, copies that into
 * ControladoresActuales and judges it. The assigner, called from the editor's OK, records the path
 * and stores the editor's values with unused limits and offsets replaced.
 */
#include "config/ProcContr.h"

#include "config/Configuracion.h"
#include "config/FicheroConfig.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"

namespace corvane::config {

std::array<std::string, 16> FilaEje(const EjeControlador& e) {
  auto sn = [](Respuesta r) { return std::to_string(EstadoCasilla(r)); };
  return {sn(e.activo),          sn(e.limitado),       e.limiteSup.texto, e.limiteInf.texto,
          sn(e.cambiaOffset),    e.offset.texto,       NombreFactorConv(e.factor), e.velMax.texto,
          e.ventPos.texto,       e.ventReg.texto,      NombreTipoEje(e.tipo),      e.rangoSup.texto,
          e.rangoInf.texto,      NombreInversion(e.inversion), e.distAcel.texto,   e.distDecel.texto};
}

std::string TextoFicheroControladores(const ValoresControladores& v) {
  const std::string crlf(corvane::text::kCrLf);
  std::string t = LineaZonas({"EJES", "EJE_1", "EJE_2", "EJE_3", "EJE_4", "EJE_5", "EJE_6"}) + crlf;
  std::array<std::array<std::string, 16>, 6> filas;
  for (std::size_t eje = 0; eje < 6; ++eje) filas[eje] = FilaEje(v[eje]);
  for (std::size_t f = 0; f < 16; ++f) {
    // Rows 0, 1 and 4 (active, limited, change offset) are answers: their cells come from
    // EscribeSN instead of the digit FilaEje gives, and their line is built with LineaZonas's
    // second argument set.
    const bool sn = f == 0 || f == 1 || f == 4;
    std::vector<std::string> campos{kFilasControlador[f]};
    for (std::size_t eje = 0; eje < 6; ++eje) {
      const EjeControlador& e = v[eje];
      const Respuesta r = f == 0 ? e.activo : f == 1 ? e.limitado : e.cambiaOffset;
      campos.push_back(sn ? EscribeSN(EstadoCasilla(r)) : filas[eje][f]);
    }
    t += LineaZonas(campos, sn) + crlf;
  }
  return t + "FIN" + crlf;
}

}  // namespace corvane::config

bool LeeFicheroControladores(const std::string& ruta) {
  const corvane::config::Lectura<corvane::config::ValoresControladores> l = corvane::config::LeeControladores(ruta);
  LeidoControladores = l.valores;
  return l.tomado;
}

bool EscribeFicheroControladores(const std::string& ruta, const corvane::config::ValoresControladores& v) {
  return corvane::config::GuardaFichero(ruta, corvane::config::TextoFicheroControladores(v), "ERROR CONTROLADORES");
}

bool CargaControladores(const std::string& ruta) {
  // A file its reader refused (its box) leaves the defaults, every drive axis disabled, which
  // pass: as for a missing file, no editor is forced.
  if (!LeeFicheroControladores(ruta)) LeidoControladores = corvane::config::ValoresControladores{};
  ControladoresActuales = LeidoControladores;
  return corvane::config::MuestraFallos(corvane::config::JuzgaControladores(LeidoControladores));
}

void AsignaControladores(const std::string& ruta, const corvane::config::ValoresControladores& v) {
  using corvane::config::Respuesta;
  using corvane::text::NumeroDe;
  FicheroControladoresActual = ruta;
  corvane::config::ValoresControladores c = v;
  for (corvane::config::EjeControlador& e : c) {
    // Any answer other than Si counts as not limited here, Ilegible included, so an axis whose box
    // was grey also gets 360 and -360.
    if (e.limitado != Respuesta::Si) {
      e.limiteSup = NumeroDe("360");
      e.limiteInf = NumeroDe("-360");
    }
    if (e.cambiaOffset != Respuesta::Si) e.offset = NumeroDe("-360");
  }
  ControladoresActuales = c;
}
