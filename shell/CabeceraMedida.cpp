/*
 * Reads a measurement header. The file is read whole, split into lines, and scanned for an
 * ORGANIZATION line and for two consecutive axis lines whose keywords form a row of kParejas,
 * which names the coordinate system. LeeEje parses each axis line into a start, an end, an
 * optional unit and a count, using LeeNumeroCabecera for the numbers. The first axis that cannot
 * be read ends the scan with a message naming the file and line, and the header is emptied; a file
 * that cannot be read, or is empty, gives a message alone.
 */
#include "shell/CabeceraMedida.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/error/vberror.h"
#include "platform/paths/files.h"
#include "shell/Funciones.h"

namespace {

namespace text = corvane::text;

struct Pareja {
  const char* primera;
  const char* segunda;
  const char* tipo;
};
constexpr Pareja kParejas[] = {
    {"THETA", "PHI", "ESFERICO"},
    {"EJEX", "EJEY", "PLANO"},
    {"PHI", "EJEZ", "CILINDRICO"},
    {"Sin(TH)*Cos(PH)", "Sin(TH)*Sin(PH)", "UV"},
};

// The next word of a value, and the value without it.
std::string Palabra(std::string& valor) {
  const std::string palabra = PrimeraPalabra(valor);
  valor = RestoLinea(valor);
  return palabra;
}

// One axis line's values, or why one of them is no value of its kind.
std::string LeeEje(const std::string& nombre, std::string valor, EjeCabecera& eje) {
  auto citada = [&nombre](const std::string& palabra, const char* que) {
    return "the " + std::string(que) + " \"" + text::QuoteForBox(palabra) + "\" of " + nombre;
  };
  const std::string inicio = Palabra(valor);
  const std::optional<text::Numero> a = LeeNumeroCabecera(inicio);
  if (!a) return citada(inicio, "start") + " is not a number.";
  const std::string fin = Palabra(valor);
  const std::optional<text::Numero> b = LeeNumeroCabecera(fin);
  if (!b) return citada(fin, "end") + " is not a number.";
  // A word that is not made of number characters is the unit.
  if (FiltraNumero(PrimeraPalabra(valor)).empty()) Palabra(valor);
  const std::string valores = Palabra(valor);
  const std::optional<long> n = text::ParseWhole(valores);
  if (!n || *n < 1) return citada(valores, "number of values") + " is not a count of values (a whole number from 1).";
  eje.nombre = nombre;
  eje.inicio = *a;
  eje.fin = *b;
  eje.valores = *n;
  eje.textoValores = valores;
  return "";
}

}  // namespace

std::optional<text::Numero> LeeNumeroCabecera(std::string_view palabra) {
  // Without an E or e the word goes to LeeNumero. With one, the mantissa must be decimal and the
  // exponent must be a sign followed by one to three digits, so "1.5E+03" reads 1500, while
  // "1.5E3" and "1E+0400" are refused.
  const std::size_t e = palabra.find_first_of("Ee");
  if (e == std::string_view::npos) return text::LeeNumero(palabra);
  if (!text::ParseDecimal(palabra.substr(0, e))) return std::nullopt;
  const std::string_view exponente = palabra.substr(e + 1);
  if (exponente.size() < 2 || exponente.size() > 4 || (exponente[0] != '+' && exponente[0] != '-') ||
      exponente.substr(1).find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  double valor = 0;
  const auto [fin, error] = std::from_chars(palabra.data(), palabra.data() + palabra.size(), valor);
  if (error != std::errc() || fin != palabra.data() + palabra.size() || !std::isfinite(valor)) return std::nullopt;
  // -0.0 compares equal to 0, so it is stored as plain 0; the word's own text is kept beside the
  // value.
  return text::Numero{valor == 0 ? 0.0 : valor, std::string(palabra)};
}

LecturaCabecera LeeTextoCabecera(const std::string& ruta, std::string_view contenido) {
  LecturaCabecera l;
  std::vector<std::string> lineas;
  for (std::size_t pos = 0; pos < contenido.size();) lineas.emplace_back(text::NextLine(contenido, pos));
  const std::string donde = text::QuoteForBox(ruta) + ", line ";
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    const std::string clave = PrimeraPalabra(lineas[i]);
    // Only the first ORGANIZATION line counts; one with no ":" still sets the organization, to an
    // empty text.
    if (clave == "ORGANIZATION" && !l.cabecera.organizacion) {
      const std::size_t dosPuntos = lineas[i].find(':');
      l.cabecera.organizacion = dosPuntos == std::string::npos ? "" : text::Trim(lineas[i].substr(dosPuntos + 1));
      continue;
    }
    for (const Pareja& p : kParejas) {
      if (clave != p.primera) continue;
      // The line after a first line is spent, partner or not.
      if (i + 1 >= lineas.size()) break;
      const std::string& segunda = lineas[++i];
      if (PrimeraPalabra(segunda) != p.segunda) break;
      EjesCabecera ejes;
      ejes.tipo = p.tipo;
      ejes.arg3.linea = i;
      ejes.arg4.linea = i + 1;
      if (std::string porque = LeeEje(p.primera, RestoLinea(lineas[i - 1]), ejes.arg3); !porque.empty()) {
        l.fallo = donde + std::to_string(i) + ": " + porque;
        // The header is emptied so that an organization read earlier is not returned along with a
        // failure.
        l.cabecera = {};
        return l;
      }
      if (std::string porque = LeeEje(p.segunda, RestoLinea(segunda), ejes.arg4); !porque.empty()) {
        l.fallo = donde + std::to_string(i + 1) + ": " + porque;
        l.cabecera = {};
        return l;
      }
      l.cabecera.ejes = ejes;
      break;
    }
  }
  return l;
}

LecturaCabecera LeeCabeceraMedida(const std::string& ruta) {
  std::string contenido;
  try {
    contenido = corvane::paths::ReadAll(ruta);
  } catch (const corvane::VbError& e) {
    LecturaCabecera l;
    l.fallo = e.Description();
    return l;
  }
  if (contenido.empty()) {
    LecturaCabecera l;
    l.fallo = text::QuoteForBox(ruta) + " is empty.";
    return l;
  }
  return LeeTextoCabecera(ruta, contenido);
}
