/*
 * Helpers for keyword lines, numeric text and Windows paths, and the renaming that sets a group of
 * files aside under one "_oldN". ApartaJuntos asks paths::NameTaken about every name of the set
 * until one n leaves them all free. It then renames each earlier file to its NombreApartadoConPar
 * name with that n, and puts its own renames back if one fails. The overload taking plain paths
 * gives each the same base and calls the FicheroApartable one.
 */
#include "base/Funciones.h"

#include <algorithm>

#include "platform/error/vberror.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"

namespace {
bool EsSeparador(char c) { return c == ' ' || c == '\t'; }
}  // namespace

std::string PrimeraPalabra(const std::string& linea) {
  std::size_t fin = 0;
  while (fin < linea.size() && !EsSeparador(linea[fin])) ++fin;
  return linea.substr(0, fin);
}

std::string RestoLinea(const std::string& linea) {
  // The keyword is skipped by its length, then blanks and TABs are trimmed on both sides: "FREQ\t
  // 9.5 " gives "9.5", and a line holding only the keyword gives "".
  std::string resto = linea.substr(PrimeraPalabra(linea).size());
  std::size_t inicio = resto.find_first_not_of(" \t");
  if (inicio == std::string::npos) return "";
  std::size_t fin = resto.find_last_not_of(" \t");
  return resto.substr(inicio, fin - inicio + 1);
}

std::string FiltraNumero(const std::string& texto) {
  // Only the characters are checked, not their order, so "1-2..3" is kept as it is.
  return texto.find_first_not_of("-.01234567890") == std::string::npos ? texto : "";
}

std::string ComaAPunto(const std::string& texto) {
  std::string resultado = texto;
  for (char& c : resultado)
    if (c == ',') c = '.';
  return resultado;
}

std::string CodigoMHz(const std::string& frecuenciaGHz) {
  return corvane::text::Format(corvane::text::Val(frecuenciaGHz) * 1000, "00000");
}

std::string NombreFichero(const std::string& ruta) {
  std::size_t barra = ruta.rfind('\\');
  return barra == std::string::npos ? "" : ruta.substr(barra + 1);
}

std::string CarpetaFichero(const std::string& ruta) {
  std::size_t barra = ruta.rfind('\\');
  return barra == std::string::npos ? "" : ruta.substr(0, barra);
}

std::string NombreApartado(const std::string& ruta, int n) {
  // A path shorter than four characters gets "_oldN" before the whole of it: "AB" and 2 give
  // "_old2AB".
  const std::size_t corte = ruta.size() >= 4 ? ruta.size() - 4 : 0;
  return ruta.substr(0, corte) + "_old" + std::to_string(n) + ruta.substr(corte);
}

std::string NombreApartadoConPar(const std::string& ruta, const std::string& base, int n) {
  // The base part keeps the path's own letter case. With base A1_10000 and n 1,
  // A1_10000_01_PHI_0.00_MOD.svg becomes A1_10000_old1_01_PHI_0.00_MOD.svg.
  if (base.empty() || ruta.size() <= base.size() || !corvane::text::EqualsNoCase(ruta.substr(0, base.size()), base))
    return NombreApartado(ruta, n);
  return ruta.substr(0, base.size()) + "_old" + std::to_string(n) + ruta.substr(base.size());
}

std::vector<std::string> ApartaJuntos(const std::vector<std::string>& nombres, const std::vector<std::string>& anteriores,
                                      const std::string& base) {
  auto conBase = [&base](const std::vector<std::string>& rutas) {
    std::vector<FicheroApartable> ficheros;
    for (const std::string& r : rutas) ficheros.push_back({r, base});
    return ficheros;
  };
  return ApartaJuntos(conBase(nombres), conBase(anteriores));
}

std::vector<std::string> ApartaJuntos(const std::vector<FicheroApartable>& nombres,
                                      const std::vector<FicheroApartable>& anteriores) {
  int n = 1;
  auto nombre = [&n](const FicheroApartable& f) { return NombreApartadoConPar(f.ruta, f.base, n); };
  auto tomado = [&nombre](const FicheroApartable& f) { return corvane::paths::NameTaken(nombre(f)); };
  while (std::any_of(nombres.begin(), nombres.end(), tomado)) ++n;
  std::vector<std::string> nuevos;
  try {
    for (const FicheroApartable& f : anteriores) {
      corvane::paths::Rename(f.ruta, nombre(f));
      // A name is added only after its rename succeeds, so during the undo nuevos[k] still matches
      // anteriores[k].
      nuevos.push_back(nombre(f));
    }
  } catch (const corvane::VbError&) {
    for (std::size_t k = 0; k < nuevos.size(); ++k) {
      try {
        corvane::paths::Rename(nuevos[k], anteriores[k].ruta);
      } catch (const corvane::VbError&) {
        // Kept under its other name: it is not lost, and the caller's box names the failure.
      }
    }
    // Rethrown only after the undo, so the caller sees the first rename error with the files
    // already moved back where that was possible.
    throw;
  }
  return nuevos;
}

bool ExisteFichero(const std::string& ruta) {
  try {
    // An empty path is never a file, and a VbError raised by FileLen counts as the file not being
    // there.
    return !ruta.empty() && static_cast<std::int32_t>(corvane::paths::FileLen(ruta)) >= 0;
  } catch (const corvane::VbError&) {
    return false;
  }
}

bool CreaRutaCompleta(const std::string& ruta) {
  // Each inner component is created when missing (never a drive such as "C:"); the last one is
  // always created, and the answer is whether that last creation succeeded.
  if (ruta.empty()) return false;
  std::string acumulada;
  std::size_t inicio = 0;
  try {
    for (std::size_t barra; (barra = ruta.find('\\', inicio)) != std::string::npos; inicio = barra + 1) {
      std::string componente = ruta.substr(inicio, barra - inicio);
      acumulada += componente + "\\";
      std::string carpeta = acumulada.substr(0, acumulada.size() - 1);
      // A component holding ":" is a drive, so it is never created: for "C:\A\B", "C:\A" is made
      // when missing, then "C:\A\B".
      if (componente.find(':') == std::string::npos && !corvane::paths::FolderExists(carpeta))
        corvane::paths::MkDir(carpeta);
    }
    acumulada += ruta.substr(inicio);
    corvane::paths::MkDir(acumulada);
    return true;
  } catch (const corvane::VbError&) {
    return false;
  }
}

bool PrefijoDatosValido(const std::string& prefijo) {
  if (prefijo.empty() || prefijo.size() > 2) return false;
  for (char c : prefijo)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}
