/*
 * Helpers the tool-driving utilities share: the header-to-binary extension table, apostrophe
 * quoting for control files, the pair a listing maps back to, and the check of a written pair.
 * FicherosApartados ties ApartaParConDerivados to DevuelveApartados. It moves the old pair aside
 * when constructed and is meant to end in Conserva or Restaura; otherwise its destructor restores
 * the files.
 */
#include "shell/ProcUtilidades.h"

#include <utility>

#include "platform/error/vberror.h"
#include "platform/paths/files.h"
#include "platform/text/vbtext.h"
#include "config/CabeceraMedida.h"
#include "config/MedidasNombradas.h"
#include "base/FicherosDerivados.h"
#include "base/Funciones.h"

namespace corvane::shell {

namespace {

namespace paths = corvane::paths;
namespace text = corvane::text;

}  // namespace

std::string ExtensionBinariaDe(const std::string& extCabecera) {
  static const std::pair<const char*, const char*> kParejas[] = {{"CAB", "BIN"}, {"RNF", "BNF"}, {"RCF", "BCF"},
                                                                 {"RFF", "BFF"}, {"RBF", "BBF"}, {"RUF", "BUF"},
                                                                 {"REF", "BEF"}};
  const bool conPunto = !extCabecera.empty() && extCabecera.front() == '.';
  const std::string ext = conPunto ? extCabecera.substr(1) : extCabecera;
  for (const auto& [cabecera, binario] : kParejas) {
    if (!text::EqualsNoCase(ext, cabecera)) continue;
    // Only an all-lowercase extension gets a lowercase twin: ".Rnf" gives ".BNF", while "rnf"
    // gives "bnf".
    const std::string gemela = ext == text::LCase(ext) ? text::LCase(binario) : binario;
    return (conPunto ? "." : "") + gemela;
  }
  return "";
}

std::string NombreEntreApostrofes(const std::string& nombre) {
  // "O'Hara" becomes "'O''Hara'".
  return "'" + text::Replace(nombre, "'", "''") + "'";
}

bool ParejaDeListado(const std::string& listado, std::string& cabecera, std::string& binario) {
  // A name of four characters or fewer, ".ASC" itself included, is refused.
  if (listado.size() <= 4 || !text::EqualsNoCase(text::Right(listado, 4), ".ASC")) return false;
  const std::string header = listado.substr(0, listado.size() - 4);
  const std::string nombre = NombreFichero(header).empty() ? header : NombreFichero(header);
  const std::size_t punto = nombre.rfind('.');
  // A dot at position 0 means an empty base, so ".RNF.ASC" is refused.
  if (punto == std::string::npos || punto == 0) return false;
  const std::string extension = nombre.substr(punto + 1);
  const std::string gemela = ExtensionBinariaDe(extension);
  if (gemela.empty()) return false;
  cabecera = header;
  // The twin comes without a dot, so only the letters after it change: "D:\m\X.rnf.ASC" gives
  // "D:\m\X.rnf" and "D:\m\X.bnf".
  binario = header.substr(0, header.size() - extension.size()) + gemela;
  return true;
}

std::string TextoFicheroPlenvo(const std::string& listado, const std::string& cabecera, const std::string& binario) {
  const std::string fin(text::kCrLf);
  return "#" + fin + NombreEntreApostrofes(listado) + fin + NombreEntreApostrofes(cabecera) + fin +
         NombreEntreApostrofes(binario) + fin;
}

std::string FaltaEnPareja(const std::string& cabecera, const std::string& binario) {
  if (!ExisteFichero(cabecera)) return "No new header was written: " + text::QuoteForBox(cabecera);
  if (!ExisteFichero(binario) || paths::FileLen(binario) == 0)
    return "No new binary file was written: " + text::QuoteForBox(binario);
  // The header as corvane reads every header: one whose values are damaged is no sound pair.
  const LecturaCabecera l = LeeCabeceraMedida(cabecera);
  if (l.Rechazada()) return l.fallo;
  // The ORGANIZATION value must equal the binary path exactly as passed here, letter case aside. A
  // header naming the same file through another spelling of its path fails.
  if (l.cabecera.organizacion && text::EqualsNoCase(*l.cabecera.organizacion, binario)) return "";
  return "The new header does not name its binary file " + text::QuoteForBox(binario);
}

FicherosApartados::FicherosApartados(const std::string& cabecera, const std::string& binario,
                                     const std::vector<std::string>& excepto)
    : cabecera_(cabecera),
      binario_(binario),
      movidos_(ApartaParConDerivados(cabecera, binario, config::MedidasDeRepresentacion, excepto, &cabecerasAntes_)) {}

FicherosApartados::~FicherosApartados() {
  if (hecho_) return;
  try {
    Restaura();
  } catch (const corvane::VbError&) {
    // Nothing more can be done on the way out; the earlier files keep their "_oldN" names.
  }
}

std::string FicherosApartados::Conserva() {
  hecho_ = true;
  return NotaFicherosApartados(movidos_);
}

void FicherosApartados::Restaura() {
  // Set first, so a Restaura that throws is not run again by the destructor.
  hecho_ = true;
  // The new files are removed before the old ones come back, since they return under the same
  // names.
  paths::KillFileIfExists(cabecera_);
  paths::KillFileIfExists(binario_);
  DevuelveApartados(movidos_, cabecerasAntes_);
}

}  // namespace corvane::shell
