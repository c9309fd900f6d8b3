#include "config/ClavesFichero.h"

#include "config/FicheroConfig.h"
#include "platform/text/vbtext.h"
#include "shell/Funciones.h"

namespace corvane::config {

bool LeeValoresLinea(LectorConfig& f, const ClaveLinea& d, std::string resto, std::vector<ValorTomado>& v) {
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
    ValorTomado tomado;
    const std::string citado = "the value \"" + text::QuoteForBox(texto) + "\" of " + clave;
    const std::string falta = clave + " holds no " + declarado.nombre + ".";
    switch (declarado.dato) {
      case Dato::Ruta:
        if (const std::optional<paths::CheckedPath> ruta = paths::CheckedPath::Of(texto, declarado.ancho)) tomado.ruta = *ruta;
        else return rechaza(FalloRuta(clave, texto, declarado.ancho));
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
        if (const std::optional<text::Numero> n = text::LeeNumero(texto)) tomado.numero = *n;
        else return rechaza(citado + " " + std::string(text::kDecimalRule) + ".");
        break;
      case Dato::Entero:
        if (texto.empty()) return rechaza(falta);
        if (const std::optional<long> n = text::ParseWhole(texto)) tomado.numero = {static_cast<double>(*n), texto};
        else return rechaza(citado + " " + std::string(text::kWholeRule) + ".");
        break;
      case Dato::Codigo: {
        if (texto.empty() && !(declarado.ninguno != nullptr && *declarado.ninguno == '\0')) return rechaza(falta);
        std::string conocido;
        bool esCodigo = declarado.ninguno != nullptr && texto == declarado.ninguno;
        for (std::size_t i = 0; i < declarado.codigos.size(); ++i)
          if (texto == declarado.codigos[i].codigo) {
            conocido = declarado.codigos[i].texto;
            tomado.indice = static_cast<int>(i);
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
        tomado.respuesta = texto == "S" ? Respuesta::Si : texto == "N" ? Respuesta::No : Respuesta::Ilegible;
        texto = texto == "S" ? "1" : texto == "N" ? "0" : "2";
        break;
      case Dato::SNEstricto:
        if (texto != "S" && texto != "N") return rechaza(citado + " is neither S nor N.");
        tomado.respuesta = texto == "S" ? Respuesta::Si : Respuesta::No;
        texto = texto == "S" ? "1" : "0";
        break;
      case Dato::Cuenta:
        break;
    }
    tomado.texto = std::move(texto);
    v.push_back(std::move(tomado));
  }
  if (!resto.empty())
    return rechaza(clave + " holds more than its " + std::to_string(d.valores.size()) + " value" +
                   (d.valores.size() == 1 ? "" : "s") + ": \"" + text::QuoteForBox(resto) + "\" follows them.");
  return true;
}

}  // namespace corvane::config
