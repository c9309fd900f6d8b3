#include "config/ClavesFichero.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "config/FicheroConfig.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"

namespace corvane::config {

// ---- The kinds.

std::string FrecuenciaMHz::Milesimas() const {
  std::string milesimas = std::to_string(mhz % 1000);
  return std::to_string(mhz / 1000) + "." + std::string(3 - milesimas.size(), '0') + milesimas;
}

std::string FrecuenciaMHz::Codigo() const {
  const std::string t = std::to_string(mhz);
  return t.size() >= 5 ? t : std::string(5 - t.size(), '0') + t;
}

std::optional<FrecuenciaMHz> LeeFrecuencia(std::string_view palabra) {
  if (!text::ParseFrequency(palabra)) return std::nullopt;
  // Digits with at most one point: the MHz are the whole part and the first three decimals, and
  // any later decimal is 0.
  const std::size_t punto = palabra.find('.');
  const std::string_view entera = palabra.substr(0, punto);
  const std::string_view decimales = punto == std::string_view::npos ? std::string_view{} : palabra.substr(punto + 1);
  if (decimales.size() > 3 && decimales.substr(3).find_first_not_of('0') != std::string_view::npos) return std::nullopt;
  const std::size_t cifras = entera.find_first_not_of('0');
  const std::string_view significativa = cifras == std::string_view::npos ? std::string_view{} : entera.substr(cifras);
  if (significativa.size() > 2) return std::nullopt;  // 100 GHz and above
  std::int32_t mhz = 0;
  for (char c : significativa) mhz = mhz * 10 + (c - '0');
  for (std::size_t i = 0; i < 3; ++i) mhz = mhz * 10 + (i < decimales.size() ? decimales[i] - '0' : 0);
  if (mhz <= 0) return std::nullopt;
  return FrecuenciaMHz{mhz, std::string(palabra)};
}

std::string FalloFrecuencia(std::string_view palabra) {
  const std::string citada = "the frequency \"" + text::QuoteForBox(palabra) + "\" ";
  if (!text::ParseFrequency(palabra)) return citada + std::string(text::kFrequencyRule) + ".";
  if (!LeeFrecuencia(palabra))
    return citada + "is not given to the MHz below 100 GHz, as the five-digit MHz code of the measurement file "
                    "names needs.";
  return "";
}

std::string FalloFrecuenciaRepetida(const std::vector<FrecuenciaMHz>& anteriores, const FrecuenciaMHz& f) {
  for (const FrecuenciaMHz& a : anteriores)
    if (a.MismaQue(f))
      return "the frequency \"" + text::QuoteForBox(f.texto) + "\" (" + f.Milesimas() +
             " GHz) is listed twice: each frequency has one measurement file pair.";
  return "";
}

std::optional<text::Numero> LeeNumeroCabecera(std::string_view palabra) {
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
  return text::Numero{valor == 0 ? 0.0 : valor, std::string(palabra)};
}

bool EnCentesimas(std::string_view texto) {
  const std::size_t punto = texto.find('.');
  return punto == std::string_view::npos || texto.size() <= punto + 3 ||
         texto.substr(punto + 3).find_first_not_of('0') == std::string_view::npos;
}

std::string TextoDeLinea(std::string_view texto) {
  std::string t;
  for (std::size_t inicio = 0;;) {
    const std::size_t fin = texto.find(text::kCrLf, inicio);
    std::string_view linea = texto.substr(inicio, fin == std::string_view::npos ? std::string_view::npos : fin - inicio);
    const std::size_t primero = linea.find_first_not_of(" \t");
    linea = primero == std::string_view::npos ? std::string_view{} : linea.substr(primero, linea.find_last_not_of(" \t") - primero + 1);
    t += linea;
    if (fin == std::string_view::npos) return t;
    t += text::kCrLf;
    inicio = fin + text::kCrLf.size();
  }
}

namespace {

// A table for a box: "D, S".
std::string ListaCodigos(const std::vector<std::string_view>& codigos) {
  std::string t;
  for (std::string_view c : codigos) t += (t.empty() ? "" : ", ") + std::string(c);
  return t;
}

}  // namespace

namespace {

// A value by its kind, in the kind's own words.
std::string LeeSegunClase(const Campo& c, Valor& v, std::string_view clave) {
  v.leido = false;
  v.miembro = 0;
  if (c.clase == Clase::Respuesta || c.clase == Clase::Casilla) v.miembro = 2;
  if (v.texto.empty()) {
    if (c.clase == Clase::Respuesta && !c.porClave) return c.nombre + " holds no answer (S or N).";
    if (c.clase == Clase::Respuesta || c.requerido) return std::string(clave) + " holds no " + c.nombre + ".";
    // A header's axis holds nothing that a check after its reader could miss.
    if (c.clase != Clase::Exponente && c.clase != Clase::Valores) return "";
  }
  const std::string citado = c.porClave ? (c.clase == Clase::Ruta ? "the path \"" : "the value \"") +
                                              text::QuoteForBox(v.texto) + "\" of " + std::string(clave)
                                        : c.nombre + " \"" + text::QuoteForBox(v.texto) + "\"" + c.de;
  switch (c.clase) {
    case Clase::Texto:
    case Clase::Linea:
    case Clase::Titulo:
    case Clase::Unidad:
      break;
    case Clase::Siguiente:
      // Its values are its partner line's, read by their own fields.
      return "";
    case Clase::Ruta: {
      std::optional<paths::CheckedPath> ruta = paths::CheckedPath::Of(v.texto, c.ancho);
      if (!ruta) return citado + " cannot be used. " + paths::PathFault(v.texto, c.ancho);
      v.ruta = std::move(*ruta);
      break;
    }
    case Clase::Decimal:
    case Clase::Centesimas: {
      const std::optional<text::Numero> n = text::LeeNumero(v.texto);
      if (!n) return citado + " " + std::string(text::kDecimalRule) + ".";
      if (c.clase == Clase::Centesimas && !EnCentesimas(v.texto))
        return citado + " is given beyond the hundredth: the definition window keeps two decimals.";
      v.numero = *n;
      break;
    }
    case Clase::Entero: {
      const std::optional<long> n = text::ParseWhole(v.texto);
      if (!n) return citado + " " + std::string(text::kWholeRule) + ".";
      v.numero = {static_cast<double>(*n), v.texto};
      break;
    }
    case Clase::Exponente: {
      const std::optional<text::Numero> n = LeeNumeroCabecera(v.texto);
      if (!n) return citado + " is not a number.";
      v.numero = *n;
      break;
    }
    case Clase::Valores: {
      const std::optional<long> n = text::ParseWhole(v.texto);
      if (!n || *n < 1) return citado + " is not a count of values (a whole number from 1).";
      v.numero = {static_cast<double>(*n), v.texto};
      break;
    }
    case Clase::Frecuencia: {
      const std::optional<FrecuenciaMHz> f = LeeFrecuencia(v.texto);
      if (!f) return FalloFrecuencia(v.texto);
      v.frecuencia = *f;
      v.numero = {f->Ghz(), v.texto};
      break;
    }
    case Clase::Codigo: {
      if (v.texto == c.ninguno) break;
      for (std::size_t i = 0; i < c.codigos.size(); ++i)
        if (v.texto == c.codigos[i]) v.miembro = static_cast<int>(i) + 1;
      if (v.miembro == 0) return citado + " is none of " + (c.porClave ? "its codes" : ListaCodigos(c.codigos)) + ".";
      break;
    }
    case Clase::Respuesta:
      if (v.texto != "S" && v.texto != "N") return citado + " is neither S nor N.";
      v.miembro = v.texto == "S" ? 1 : 0;
      break;
    case Clase::Casilla:
      if (v.texto == "S" || v.texto == "N") v.miembro = v.texto == "S" ? 1 : 0;
      break;
    case Clase::Palabras: {
      Campo entrada = c;
      entrada.clase = c.elemento;
      std::string resto = v.texto;
      for (std::string palabra = SiguientePalabra(resto); !palabra.empty(); palabra = SiguientePalabra(resto)) {
        Valor e;
        e.texto = std::move(palabra);
        e.linea = v.linea;
        if (std::string porque = LeeValor(entrada, e, clave); !porque.empty()) return porque;
        v.elementos.push_back(std::move(e));
      }
      break;
    }
    case Clase::Lista: {
      if (!c.todas.empty() && v.texto == c.todas) {
        v.miembro = 1;
        break;
      }
      // A list's field is named by its key.
      long n = 0;
      if (std::string fallo = FalloCuenta(c.nombre, v.texto, n); !fallo.empty()) return fallo;
      v.numero = {static_cast<double>(n), v.texto};
      break;
    }
  }
  v.leido = true;
  return "";
}

}  // namespace

std::string LeeValor(const Campo& c, Valor& v, std::string_view clave) {
  std::string porque = LeeSegunClase(c, v, clave);
  // A list is named by its count or by its entries, each by its own word.
  if (porque.empty() || c.noEs.empty() || c.clase == Clase::Lista || c.clase == Clase::Palabras) return porque;
  return "\"" + text::QuoteForBox(v.texto, 40) + "\" is no " + std::string(c.noEs);
}

void Informe::Rechaza(std::size_t linea, const std::string& porque) {
  if (!fallo.empty()) return;
  fallo = text::QuoteForBox(ruta) + ", line " + std::to_string(linea) + ": " + porque;
  lineaFallo = linea;
  porqueFallo = porque;
}

void Informe::RechazaFichero(const std::string& porque) {
  if (!fallo.empty()) return;
  fallo = text::QuoteForBox(ruta) + ": " + porque;
  porqueFallo = porque;
}

void Informe::Pasa(std::size_t linea, const std::string& porque) {
  if (politica == Politica::Rechaza) {
    Rechaza(linea, porque);
    return;
  }
  if (politica == Politica::Escoge) return;
  if (pasada.empty()) pasada = text::QuoteForBox(ruta) + ", line " + std::to_string(linea) + ": " + porque;
}

void LineaSinClave(std::size_t linea, const std::string& texto, Informe& informe) {
  if (texto.find_first_not_of(" \t") == std::string::npos) return;
  // Its first word names it: the line itself may hold anything.
  informe.Pasa(linea, "the line that begins \"" + text::QuoteForBox(PrimeraPalabra(RestoLinea(" " + texto))) +
                          "\" holds no key: it is no entry of a list whose count is before it.");
}

namespace {

// The entries of a list, each a line of its own after the count's line, read as the kind of its
// field; the list ends before its count at a line that holds a key, or at the end of the file.
bool LeeEntradas(FuenteLineas& fuente, std::string_view clave, const Campo& campo, std::size_t lineaCuenta,
                 const EsClaveFichero& esClave, Valor& lista, Informe& informe) {
  const long declaradas = static_cast<long>(lista.numero.valor);
  Campo entrada = campo;
  entrada.clase = campo.elemento;
  entrada.resto = true;
  std::vector<FrecuenciaMHz> vistas;
  std::string linea;
  while (static_cast<long>(lista.elementos.size()) < declaradas) {
    if (!fuente.Mira(linea) || esClave(PrimeraPalabra(linea))) {
      const long n = static_cast<long>(lista.elementos.size());
      informe.Rechaza(lineaCuenta, std::string(clave) + " declares " + std::to_string(declaradas) +
                                       (declaradas == 1 ? " entry" : " entries") + "; the file holds " +
                                       std::to_string(n) + ".");
      return false;
    }
    fuente.Toma();
    // The entry is the line without the blanks and TABs at its ends (it begins in a later zone).
    const std::string valor = RestoLinea(" " + linea);
    if (valor.empty() && !campo.items) continue;
    // An entry of a kind of one word (a frequency, a number) followed by more words is refused
    // naming its first word and what follows it, not the line: a line may hold anything.
    if (!campo.items && campo.elemento != Clase::Texto && campo.elemento != Clase::Ruta &&
        valor.find_first_of(" \t") != std::string::npos) {
      informe.Rechaza(fuente.Linea(), "the entry \"" + text::QuoteForBox(PrimeraPalabra(valor)) + "\" of " +
                                          std::string(clave) + " is followed by \"" + text::QuoteForBox(RestoLinea(valor)) +
                                          "\": an entry is one value on a line of its own.");
      return false;
    }
    // An entry is its line's whole value (an item's, or a path's a hand wrote in quotes, what its
    // quotes hold).
    Valor v;
    v.texto = valor;
    // A line of blanks under an item list leaves no value at all.
    if ((campo.items || campo.elemento == Clase::Ruta) && !valor.empty() && valor.front() == '"')
      v.texto = valor.substr(1, valor.find('"', 1) - 1);
    if (std::string porque = LeeValor(entrada, v, clave); !porque.empty()) {
      informe.Rechaza(fuente.Linea(), porque);
      return false;
    }
    if (campo.unicas) {
      if (std::string porque = FalloFrecuenciaRepetida(vistas, v.frecuencia); !porque.empty()) {
        informe.Rechaza(fuente.Linea(), porque);
        return false;
      }
      vistas.push_back(v.frecuencia);
    }
    lista.elementos.push_back(std::move(v));
  }
  return true;
}

// The entries of a list on its count's line: the words after the count, each read as the kind of
// its field.
bool LeeEntradasEnLinea(std::string& resto, std::string_view clave, const Campo& campo, std::size_t linea, Valor& lista,
                        Informe& informe) {
  const long declaradas = static_cast<long>(lista.numero.valor);
  Campo entrada = campo;
  entrada.clase = campo.elemento;
  while (static_cast<long>(lista.elementos.size()) < declaradas) {
    Valor v;
    v.texto = SiguientePalabra(resto);
    if (v.texto.empty()) {
      informe.Rechaza(linea, std::string(clave) + " declares " + std::to_string(declaradas) +
                                 (declaradas == 1 ? " entry" : " entries") + "; the file holds " +
                                 std::to_string(lista.elementos.size()) + ".");
      return false;
    }
    if (std::string porque = LeeValor(entrada, v, clave); !porque.empty()) {
      informe.Rechaza(linea, porque);
      return false;
    }
    lista.elementos.push_back(std::move(v));
  }
  return true;
}

}  // namespace

bool LeeLineaClave(FuenteLineas& fuente, std::string_view clave, const std::vector<Campo>& campos,
                   const std::string& linea, const EsClaveFichero& esClave, std::vector<Valor>& valores,
                   Informe& informe) {
  const std::size_t n = fuente.Linea();
  std::string resto = RestoLinea(linea);
  // The first line of a pair is nothing without its partner on the very next line, which is spent
  // either way: none of its values is read (nor refused).
  const auto pareja = std::find_if(campos.begin(), campos.end(), [](const Campo& c) { return c.clase == Clase::Siguiente; });
  std::string siguiente;
  if (pareja != campos.end()) {
    const bool hay = fuente.Mira(siguiente);
    if (hay) fuente.Toma();
    if (!hay || PrimeraPalabra(siguiente) != pareja->nombre) {
      valores.assign(campos.size(), Valor{});
      return true;
    }
  }
  bool tomada = true;
  for (std::size_t k = 0; k < campos.size(); ++k) {
    const Campo& c = campos[k];
    Valor v;
    v.linea = n;
    if (c.clase == Clase::Siguiente) {
      v.texto = siguiente;
      v.leido = LeeLineaClave(fuente, c.nombre, c.campos, siguiente, esClave, v.elementos, informe);
      tomada = tomada && v.leido;
      valores.push_back(std::move(v));
      continue;
    }
    // A list's count is its line's whole value, unless more fields or its entries follow it on
    // the line: the line says nothing but how many entries follow.
    const bool ultimo = k + 1 == campos.size() && !c.enLinea;
    if (c.clase == Clase::Linea) {
      v.texto = linea;
      resto.clear();
    } else if (c.clase == Clase::Titulo) {
      std::string siguiente;
      if (fuente.Mira(siguiente) && PrimeraPalabra(siguiente).empty() && !text::Trim(siguiente).empty()) {
        fuente.Toma();
        v.texto = RestoLinea(" " + siguiente);
      }
    } else if (c.resto || c.clase == Clase::Palabras || (c.clase == Clase::Lista && ultimo)) {
      v.texto = std::exchange(resto, std::string());
    } else if (c.clase == Clase::Unidad && !FiltraNumero(PrimeraPalabra(resto)).empty()) {
      // No unit: the word is the next field's.
    } else {
      v.texto = SiguientePalabra(resto);
    }
    if (c.clase == Clase::Lista && v.texto.empty()) {
      informe.Rechaza(n, std::string(clave) + " holds no count of the entries that follow it.");
      tomada = false;
    }
    if (std::string porque = LeeValor(c, v, clave); !porque.empty()) {
      if (c.rechaza || c.clase == Clase::Lista || informe.politica == Politica::Escoge) {
        informe.Rechaza(n, porque);
        tomada = false;
      } else {
        informe.Pasa(n, porque);
      }
    }
    // The entries a list holds on its count's line come before the words after them.
    if (c.clase == Clase::Lista && c.enLinea && v.leido && tomada && !LeeEntradasEnLinea(resto, clave, c, n, v, informe))
      tomada = false;
    valores.push_back(std::move(v));
  }
  if (!resto.empty()) {
    // The values the line holds: its fields, and the entries of a list on its count's line.
    std::size_t leidos = campos.size();
    for (std::size_t k = 0; k < campos.size(); ++k)
      if (campos[k].enLinea) leidos += valores[k].elementos.size();
    const std::string cuantos = leidos == 0 ? "no value" : leidos == 1 ? "one value" : std::to_string(leidos) + " values";
    informe.Pasa(n, std::string(clave) + " holds " + cuantos + ": \"" + text::QuoteForBox(resto) + "\" follows " +
                        (leidos <= 1 ? "it." : "them."));
  }
  if (!tomada) return false;
  // A list's entries follow its count's line.
  for (std::size_t k = 0; k < campos.size(); ++k)
    if (campos[k].clase == Clase::Lista && !campos[k].enLinea && valores[k].leido &&
        !LeeEntradas(fuente, clave, campos[k], n, esClave, valores[k], informe))
      return false;
  return true;
}

bool MuestraInforme(LectorConfig& f, const Informe& informe, const std::string& tituloAviso, bool conBlancoFinal) {
  if (!f.Abierto()) return false;
  if (informe.Rechazada()) {
    f.Falla(informe.fallo);
    return false;
  }
  if (!informe.suya) {
    f.NoEsDeSuTipo(informe.tipo);
    return false;
  }
  if (!informe.pasada.empty()) AvisoEntradasIgnoradas(tituloAviso, conBlancoFinal, informe.pasada);
  return true;
}

}  // namespace corvane::config
