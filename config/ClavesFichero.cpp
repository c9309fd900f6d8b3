#include "config/ClavesFichero.h"

#include "config/FicheroConfig.h"
#include "platform/text/vbtext.h"
#include "shell/Funciones.h"

namespace corvane::config {

bool LeeValoresLinea(LectorConfig& f, const ClaveLinea& d, std::string resto, std::vector<std::string>& v) {
  const std::string clave = d.clave;
  auto rechaza = [&](const std::string& porque) {
    f.Falla(f.Donde() + ": " + porque);
    return false;
  };
  for (const ValorLinea& declarado : d.valores) {
    if (declarado.dato == Dato::Cuenta) return true;
    const bool restoEntero = declarado.dato == Dato::Ruta || declarado.dato == Dato::Texto;
    std::string texto = restoEntero ? resto : SiguientePalabra(resto);
    if (restoEntero) resto.clear();
    const std::string citado = "the value \"" + text::QuoteForBox(texto) + "\" of " + clave;
    const std::string falta = clave + " holds no " + declarado.nombre + ".";
    switch (declarado.dato) {
      case Dato::Ruta:
        if (!texto.empty())
          if (std::string fallo = FalloRuta(clave, texto, declarado.ancho); !fallo.empty()) return rechaza(fallo);
        break;
      case Dato::Texto:
      case Dato::Palabra:
        break;
      case Dato::Decimal:
      case Dato::DecimalOpcional:
        if (texto.empty()) {
          if (declarado.dato == Dato::Decimal) return rechaza(falta);
          break;
        }
        if (!text::ParseDecimal(texto)) return rechaza(citado + " " + std::string(text::kDecimalRule) + ".");
        break;
      case Dato::Entero:
        if (texto.empty()) return rechaza(falta);
        if (!text::ParseWhole(texto)) return rechaza(citado + " " + std::string(text::kWholeRule) + ".");
        break;
      case Dato::Codigo: {
        if (texto.empty() && !(declarado.ninguno != nullptr && *declarado.ninguno == '\0')) return rechaza(falta);
        std::string conocido;
        bool esCodigo = declarado.ninguno != nullptr && texto == declarado.ninguno;
        for (const CodigoDeclarado& c : declarado.codigos)
          if (texto == c.codigo) {
            conocido = c.texto;
            esCodigo = true;
          }
        // A closed set: a code its table does not hold is no value the window can show, nor one a
        // tool can be given.
        if (!esCodigo) return rechaza(citado + " is none of its codes.");
        texto = conocido;
        break;
      }
      case Dato::SN:
        // The writers leave the field of the third state empty.
        texto = texto == "S" ? "1" : texto == "N" ? "0" : "2";
        break;
      case Dato::SNEstricto:
        if (texto != "S" && texto != "N") return rechaza(citado + " is neither S nor N.");
        texto = texto == "S" ? "1" : "0";
        break;
      case Dato::Cuenta:
        break;
    }
    v.push_back(texto);
  }
  if (!resto.empty())
    return rechaza(clave + " holds more than its " + std::to_string(d.valores.size()) + " value" +
                   (d.valores.size() == 1 ? "" : "s") + ": \"" + text::QuoteForBox(resto) + "\" follows them.");
  return true;
}

}  // namespace corvane::config
