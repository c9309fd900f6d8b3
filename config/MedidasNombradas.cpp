/*
 * Reads from a representation definition the paths of its MEDIDAS list and of its REDUDO marker
 * line, using the shared keyword reader with a small local record for the two values. The key
 * table is kept across calls, and the file's lines are fed to LeeClaves along with a report that
 * names the file. The marker is appended after the list, and an unreadable or refused file yields
 * an empty list.
 */
#include "config/MedidasNombradas.h"

#include "base/Funciones.h"
#include "platform/error/vberror.h"
#include "platform/paths/files.h"
#include "platform/text/vbtext.h"

namespace corvane::config {

namespace {

struct Nombradas {
  std::vector<std::string> medidas;
  std::string marcador;
};

}  // namespace

std::vector<Campo> CamposMedidasRepresentacion() {
  return {CampoDeClave({.nombre = "MEDIDAS", .clase = Clase::Lista, .ancho = kAnchoRutaMedida, .elemento = Clase::Ruta}),
          CampoCasilla("comparison")};
}

Campo CampoMarcadorRepresentacion() { return CampoRuta("marker file", kAnchoRutaMedida); }

std::vector<std::string> MedidasDeRepresentacion(const std::string& ruta) {
  std::string contenido;
  try {
    contenido = paths::ReadAll(ruta);
  } catch (const VbError&) {
    return {};
  }
  // Built on the first call and shared by every later call; each entry's callback fills the local
  // record from the values read for its key.
  static const std::vector<Clave<Nombradas>> kClaves = {
      {"MEDIDAS", CamposMedidasRepresentacion(),
       [](Nombradas& n, const std::vector<Valor>& v) {
         // A MEDIDAS line replaces the paths of any earlier one only when its count was read and
         // is positive, so a later line with a count of zero keeps the earlier paths.
         if (v[0].leido && v[0].numero.valor > 0) {
           n.medidas.clear();
           for (const Valor& m : v[0].elementos) n.medidas.push_back(m.texto);
         }
         return std::string();
       }},
      {"REDUDO", {CampoMarcadorRepresentacion()},
       [](Nombradas& n, const std::vector<Valor>& v) {
         // Each REDUDO line overwrites the marker, so only the last one read is appended.
         n.marcador = v[0].texto;
         return std::string();
       }},
  };
  std::vector<std::string> lineas;
  // NextLine advances `pos`, and the loop ends when the whole content has been consumed.
  for (std::size_t pos = 0; pos < contenido.size();) lineas.emplace_back(text::NextLine(contenido, pos));
  LineasTexto fuente(std::move(lineas));
  Informe informe(ruta, "a representation definition");
  Nombradas nombradas;
  LeeClaves(fuente, kClaves, nombradas, informe);
  // A refused file discards every path read, even those from lines before the fault.
  if (informe.Rechazada()) return {};
  // An empty marker adds nothing; list A, B with marker M gives A, B, M.
  if (!nombradas.marcador.empty()) nombradas.medidas.push_back(nombradas.marcador);
  return nombradas.medidas;
}

}  // namespace corvane::config
