/*
 * Points each header of a folder at its own binary and reports what happened. CorrigeCabeceras
 * lists the folder and hands each header with a matching extension to CorrigeCabecera. That
 * function derives the binary path, rewrites the ORGANIZATION line through CabeceraConBinario, and
 * replaces the file only when its text changed. InformeCorreccion groups the per-header results,
 * kept in listing order, into one box text. A full disc stops the run, and every later header is
 * only recorded as not tried.
 */
#include "shell/ProcCorrector.h"

#include "platform/error/vberror.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/Procedimientos.h"

namespace corvane::shell {

namespace {

namespace paths = corvane::paths;
namespace text = corvane::text;

// What the names of the report may take of its box, all kinds together: a folder of hundreds of
// headers, or of names as long as a folder holds, still gives a box that fits.
constexpr std::size_t kNombresEnInforme = 450;

// The extension of a file name: the text after its last "."; empty when it has none.
bool Extension(const std::string& nombre, std::string& extension) {
  // rfind takes the last dot, so "X.RNF.ASC" gives "ASC". A name ending in "." returns true with
  // an empty extension.
  const std::size_t punto = nombre.rfind('.');
  if (punto == std::string::npos) return false;
  extension = nombre.substr(punto + 1);
  return true;
}

}  // namespace

// Only the first colon splits: "A:B:C" gives the key "A".
std::string getkey(const std::string& linea) {
  const std::size_t dosPuntos = linea.find(':');
  return dosPuntos == std::string::npos ? "BLANCO" : linea.substr(0, dosPuntos);
}

// The value keeps everything after the first colon, blanks included: "A:B:C" gives "B:C", and
// "FREQ: 10" gives " 10".
std::string getvalor(const std::string& linea) {
  const std::size_t dosPuntos = linea.find(':');
  return dosPuntos == std::string::npos ? "BLANCO" : linea.substr(dosPuntos + 1);
}

std::string BinarioDeCabecera(const std::string& cabecera, const std::string& extBinario) {
  std::string extension;
  // The dot is sought in the file name alone, so a dot in a folder name is never taken for the
  // extension. A name without a dot gets "." and the binary extension appended.
  if (!Extension(NombreFichero(cabecera), extension)) return cabecera + "." + extBinario;
  // The dot stays and only the letters after it change: "D:\m\X.RNF" with "BNF" gives
  // "D:\m\X.BNF".
  return cabecera.substr(0, cabecera.size() - extension.size()) + extBinario;
}

CorreccionCabecera CorrigeCabecera(const std::string& ruta, const std::string& extBinario) {
  using Resultado = CorreccionCabecera::Resultado;
  CorreccionCabecera c;
  c.ruta = ruta;
  // Set before reading, so even a header that cannot be read reports the binary it would name.
  c.binario = BinarioDeCabecera(ruta, extBinario);
  std::string contenido;
  try {
    contenido = paths::ReadAll(ruta);
  } catch (const corvane::VbError& e) {
    c.resultado = Resultado::NoLeida;
    c.descripcion = e.Description();
    return c;
  }
  bool tieneOrganizacion = false;
  const std::string corregida = CabeceraConBinario(contenido, c.binario, tieneOrganizacion);
  // The order matters: a header without an ORGANIZATION line is left alone, and an already correct
  // one is never rewritten, so neither needs the path check or disc space.
  if (!tieneOrganizacion) {
    c.resultado = Resultado::SinOrganizacion;
  } else if (corregida == contenido) {
    c.resultado = Resultado::YaCorrecta;
  } else if (std::string fallo = paths::PathFault(c.binario, kAnchoRutaMedida); !fallo.empty()) {
    // The line names the binary in a field of a header's path width: a path it cannot hold, or
    // that no reader of the header would take, is not written into it.
    c.resultado = Resultado::NoEscrita;
    c.descripcion = std::move(fallo);
  } else {
    try {
      paths::ReplaceFile(ruta, corregida);
      c.resultado = Resultado::Corregida;
    } catch (const corvane::VbError& e) {
      c.resultado = Resultado::NoEscrita;
      c.descripcion = e.Description();
      // This flag is what makes CorrigeCabeceras stop trying the remaining headers.
      c.discoLleno = e.Number() == corvane::kErrDiskFull;
    }
  }
  return c;
}

std::vector<CorreccionCabecera> CorrigeCabeceras(const std::string& carpeta, const std::string& extCabecera,
                                                 const std::string& extBinario) {
  std::vector<CorreccionCabecera> correcciones;
  bool lleno = false;
  for (const std::string& nombre : paths::ListFiles(carpeta, "*")) {
    std::string extension;
    if (!Extension(nombre, extension) || !text::EqualsNoCase(extension, extCabecera)) continue;
    if (lleno) {
      CorreccionCabecera c;
      c.ruta = paths::InFolder(carpeta, nombre);
      c.resultado = CorreccionCabecera::Resultado::NoIntentada;
      correcciones.push_back(std::move(c));
      continue;
    }
    correcciones.push_back(CorrigeCabecera(paths::InFolder(carpeta, nombre), extBinario));
    // Only the header the full disc refused is NoEscrita. Every later matching name becomes
    // NoIntentada, with only its path filled in.
    lleno = correcciones.back().discoLleno;
  }
  return correcciones;
}

std::string InformeCorreccion(const std::vector<CorreccionCabecera>& correcciones) {
  using Resultado = CorreccionCabecera::Resultado;
  struct Grupo {
    Resultado resultado;
    const char* titulo;
  };
  static const Grupo kGrupos[] = {{Resultado::Corregida, "Fixed"},
                                  {Resultado::YaCorrecta, "Already correct"},
                                  {Resultado::SinOrganizacion, "Without an ORGANIZATION OF line (left as they are)"},
                                  {Resultado::NoLeida, "Not fixed, could not be read"},
                                  {Resultado::NoEscrita, "Not fixed, could not be written (left as they were)"},
                                  {Resultado::NoIntentada, "Not tried after the full disc (left as they were)"}};
  std::string informe;
  std::size_t espacio = kNombresEnInforme;
  for (const Grupo& g : kGrupos) {
    std::vector<std::string> nombres;
    for (const CorreccionCabecera& c : correcciones) {
      if (c.resultado != g.resultado) continue;
      nombres.push_back(text::QuoteForBox(NombreFichero(c.ruta)));
      if (!c.descripcion.empty()) nombres.back() += " (" + c.descripcion + ")";
    }
    // A kind with no files gets no line, so an empty list of results gives an empty report. Each
    // kind's line starts with CR LF, so the report begins with a line break.
    if (nombres.empty()) continue;
    informe += text::kCrLf + g.titulo + ": " + std::to_string(nombres.size());
    informe += text::ListForBox(nombres, espacio, "    ");
  }
  return informe;
}

}  // namespace corvane::shell
