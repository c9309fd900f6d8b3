#include "config/CabeceraMedida.h"

#include <vector>

#include "config/ClavesFichero.h"
#include "platform/error/vberror.h"
#include "platform/paths/files.h"
#include "base/Procedimientos.h"

namespace {

namespace text = corvane::text;
namespace config = corvane::config;

// An axis line's fields after its name: start, end, an optional unit, the number of values; what
// follows is nothing to the reader.
std::vector<config::Campo> CamposEje(std::string_view eje) {
  std::vector<config::Campo> campos{{.nombre = "the start", .clase = config::Clase::Exponente},
                                    {.nombre = "the end", .clase = config::Clase::Exponente},
                                    {.nombre = "the unit", .clase = config::Clase::Unidad},
                                    {.nombre = "the number of values", .clase = config::Clase::Valores}};
  for (config::Campo& c : campos) c.de = " of " + std::string(eje);
  return campos;
}

// One axis as its line's fields read it.
EjeCabecera Eje(std::string_view nombre, const std::vector<config::Valor>& v) {
  EjeCabecera eje;
  eje.nombre = std::string(nombre);
  eje.linea = v[0].linea;
  eje.inicio = v[0].numero;
  eje.fin = v[1].numero;
  eje.valores = static_cast<long>(v[3].numero.valor);
  eje.textoValores = v[3].texto;
  return eje;
}

// The pairs of axis lines: the first line of each declares its partner's line as its last field.
struct Pareja {
  const char* primera;
  const char* segunda;
  const char* tipo;
};
constexpr Pareja kPares[] = {
    {"THETA", "PHI", "ESFERICO"},
    {"EJEX", "EJEY", "PLANO"},
    {"PHI", "EJEZ", "CILINDRICO"},
    {"Sin(TH)*Cos(PH)", "Sin(TH)*Sin(PH)", "UV"},
};

// A later pair replaces an earlier one. A pair without its partner, or one whose values are
// refused (which refuses the header), gives nothing.
template <std::size_t k>
std::string PonPareja(CabeceraMedida& c, const std::vector<config::Valor>& v) {
  if (!v.back().leido) return "";
  EjesCabecera ejes;
  ejes.tipo = kPares[k].tipo;
  ejes.arg3 = Eje(kPares[k].primera, v);
  ejes.arg4 = Eje(kPares[k].segunda, v.back().elementos);
  c.ejes = ejes;
  return "";
}

template <std::size_t k>
config::Clave<CabeceraMedida> ClavePareja() {
  std::vector<config::Campo> campos = CamposEje(kPares[k].primera);
  config::Campo segunda{.nombre = kPares[k].segunda, .clase = config::Clase::Siguiente};
  segunda.campos = CamposEje(kPares[k].segunda);
  campos.push_back(std::move(segunda));
  return {kPares[k].primera, std::move(campos), PonPareja<k>};
}

// The keys of a header: the first line of each pair, and ORGANIZATION, whose value is what follows
// the line's ":" (the first such line wins).
const std::vector<config::Clave<CabeceraMedida>>& ClavesCabecera() {
  static const std::vector<config::Clave<CabeceraMedida>> claves{
      ClavePareja<0>(),
      ClavePareja<1>(),
      ClavePareja<2>(),
      ClavePareja<3>(),
      {kClaveOrganizacion, {{.nombre = "the line", .clase = config::Clase::Linea}},
       [](CabeceraMedida& c, const std::vector<config::Valor>& v) {
         if (c.organizacion) return std::string();
         const std::size_t dosPuntos = v[0].texto.find(':');
         c.organizacion = dosPuntos == std::string::npos ? "" : text::Trim(v[0].texto.substr(dosPuntos + 1));
         return std::string();
       }},
  };
  return claves;
}

}  // namespace

LecturaCabecera LeeTextoCabecera(const std::string& ruta, std::string_view contenido) {
  std::vector<std::string> lineas;
  for (std::size_t pos = 0; pos < contenido.size();) lineas.emplace_back(text::NextLine(contenido, pos));
  config::LineasTexto fuente(std::move(lineas));
  config::Informe informe(ruta, "a measurement header", config::Politica::Escoge);
  LecturaCabecera l;
  config::LeeClaves(fuente, ClavesCabecera(), l.cabecera, informe);
  // A refused header gives nothing of its values.
  if (informe.Rechazada()) {
    l.fallo = informe.fallo;
    l.cabecera = {};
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
