#include "results/ProcResultados.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "config/Configuracion.h"
#include "config/FicheroConfig.h"
#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "shell/Funciones.h"

namespace {

namespace text = corvane::text;
using corvane::VbError;
using corvane::config::LectorConfig;
using corvane::config::LineaZonas;
using corvane::config::SiguientePalabra;

const std::string kLineaEstrellas(30, '*');
using corvane::text::kCrLf;

// "S" stores "1", "N" "0", anything else "2".
std::string SN2(const std::string& palabra) { return palabra == "S" ? "1" : palabra == "N" ? "0" : "2"; }
// "S" stores "1", "N" "0", anything else leaves the element (and answers false).
bool SN(const std::string& palabra, std::string& elemento) {
  if (palabra == "S") elemento = "1";
  else if (palabra == "N") elemento = "0";
  else return false;
  return true;
}

// Every key of a .RDR: those the reader acts on, and the star line, block titles and ends it
// passes over.
bool EsClave(const std::string& palabra) {
  static const std::set<std::string, std::less<>> kClaves = {
      "MEDIDAS", "REDUDO", "INI_INTERP", "TIPO_INTERP", "ARG3", "ARG4", "FIN_INTERP", "INI_GRAFICOS", "3D",
      "ZONAS_NIVEL", "CURVAS_NIVEL", "ARG3_CTE", "ARG4_CTE", "MODFASE", "C1C2", "REL_XPD", "REL_AXIAL", "SALVAR",
      "TITULO", "ETIQ_CMPTES", "ETIQ_REDUDO", "ETIQ_EJEY", "EJEX", "EJEY", "GRID", "FIN_GRAFICOS", "INI_TRANSF",
      "CMPTES_OUT", "POL_REF", "GIRO", "GIRO_EULER", "FIN_TRANSF", "INI_SALIDA", "TNORMALIZ", "ASCII",
      "CAMBIACMPTES", "PARÁMETROS", "INI_PARÁMETROS", "FIN_PARÁMETROS", "DIRECTIVIDAD", "-d", "GANANCIA", "-",
      "ANCHO_HAZ", "TILT", "CENTRO_FASE", "--", "RELAC._CP/XP", "XPD", "SLL", "FIN_SALIDA", "FIN", kLineaEstrellas};
  return kClaves.count(palabra) != 0;
}
// What ends a list of the file: its keys, and a comment line.
bool EsClaveLista(const std::string& palabra) { return palabra == "#" || EsClave(palabra); }

// A code of a table stores its text; false for a code the table does not hold.
template <std::size_t N>
bool TextoDeCodigo(const CodigoLista (&tabla)[N], const std::string& codigo, std::string& elemento) {
  for (const CodigoLista& c : tabla) {
    if (codigo != c.codigo) continue;
    elemento = c.texto;
    return true;
  }
  return false;
}

template <std::size_t N>
std::string Codigo(const CodigoLista (&tabla)[N], const std::string& texto, const std::string& otro) {
  for (const CodigoLista& c : tabla)
    if (texto == c.texto) return c.codigo;
  return otro;
}

// A measurement path of the MEDIDAS list: the whole line, without the blanks around it (nor the
// quotes of a hand-written entry).
std::string RutaMedida(const std::string& linea) {
  std::size_t inicio = linea.find_first_not_of(" \t");
  if (inicio == std::string::npos) return "";
  std::size_t fin = linea.find_last_not_of(" \t");
  std::string ruta = linea.substr(inicio, fin - inicio + 1);
  if (ruta.size() >= 2 && ruta.front() == '"' && ruta.back() == '"') ruta = ruta.substr(1, ruta.size() - 2);
  return ruta;
}

// The two component labels stand in print zones: the first from column 15, the second from the
// first zone start after the first one ends. Each keeps all its words.
void EtiquetasComponentes(const std::string& linea, const std::string& valor, std::string& etiqueta1,
                          std::string& etiqueta2) {
  const std::string clave = "ETIQ_CMPTES";
  const bool enZonas = linea.size() > 14 && linea.compare(0, clave.size(), clave) == 0 &&
                       linea.find('\t') == std::string::npos &&
                       linea.find_first_not_of(' ', clave.size()) >= 14;
  if (!enZonas) {
    std::string resto = valor;
    etiqueta1 = SiguientePalabra(resto);
    etiqueta2 = PrimeraPalabra(resto);
    return;
  }
  for (std::size_t zona = 28; zona < linea.size(); zona += 14) {
    if (linea[zona - 1] == ' ' && linea[zona] != ' ') {
      etiqueta1 = text::Trim(linea.substr(14, zona - 14));
      etiqueta2 = text::Trim(linea.substr(zona));
      return;
    }
  }
  etiqueta1 = text::Trim(linea.substr(14));
  etiqueta2.clear();
}

void HabilitaVentana(const std::string& control, bool habilitado) {
  if (VentanaResultados.Habilita) VentanaResultados.Habilita(control, habilitado);
}

void ReiniciaRegistro() {
  HayInterpolacion = HayGraficos = HayCortesArg3 = HayCortesArg4 = 0;
  DatosRepresentacion.fill("");
  for (int e : {0, 3, 4, 5, 6, 11, 15, 16, 17, 18, 19, 20, 21, 22}) DatosRepresentacion[e] = "0";
  DatosRepresentacion[12] = DatosRepresentacion[13] = "False";
  for (int e = 0; e <= 15; ++e) DatosGraficos[e] = (e == 5 || e == 8) ? "0" : "2";
  for (int e = 16; e <= 30; ++e) DatosGraficos[e] = "";
  for (int e : {21, 25, 29, 30}) DatosGraficos[e] = "2";
  for (int e = 0; e <= 4; ++e) DatosCentroFase[e] = "";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Reader

bool LeeFicheroRepresentacion(const std::string& ruta) {
  int lineasGanancia = 0;
  bool ignoradas = false;
  ReiniciaRegistro();

  const std::string textoError = "No existe el fichero o está dañado";
  const std::string titulo = "ERROR RESULTADOS";
  LectorConfig lector(ruta, textoError, titulo);
  if (!lector.Abierto()) return false;
  lector.Vigila(ignoradas);
  bool suya = false, medidas = false;
  // A value the window cannot take is reported where it is read: one box for the file (the
  // first such value), naming its line and quoting the value.
  auto rechaza = [&](const std::string& clave, const std::string& valor, const std::string& porque) {
    lector.Falla(lector.Donde() + ": the value \"" + text::QuoteForBox(valor) + "\" of " + clave + " " + porque);
  };
  // A number as the numeric filter leaves it; one no number the program keeps can be (too long,
  // or beyond a double) is refused, and its element left empty, before anything converts it.
  auto numero = [&](const std::string& clave, const std::string& palabra) {
    const std::string filtrado = FiltraNumero(palabra);
    if (text::NumeroLegible(filtrado)) return filtrado;
    rechaza(clave, palabra, "is not a number.");
    return std::string();
  };
  // A field kept as written that the windows read as a number (axis limits, gain values,
  // distances): refused the same way when it is too long or too large for one.
  auto textoNumero = [&](const std::string& clave, const std::string& palabra) {
    if (text::NumeroLegible(palabra)) return palabra;
    rechaza(clave, palabra, "is not a number.");
    return std::string();
  };
  auto sn = [&](const std::string& clave, const std::string& palabra, std::string& elemento) {
    if (!SN(palabra, elemento)) rechaza(clave, palabra, "is neither S nor N.");
  };
  // A code of a table, or the writer's mark of no choice (`ninguno`).
  auto codigo = [&](const auto& tabla, const std::string& clave, const std::string& palabra, const std::string& ninguno,
                    std::string& elemento) {
    if (!TextoDeCodigo(tabla, palabra, elemento) && palabra != ninguno) rechaza(clave, palabra, "is none of its codes.");
  };

  std::string linea;
  do {
    lector.LeeLinea(linea);
    const std::string clave = PrimeraPalabra(linea);
    std::string valor = RestoLinea(linea);
    if (clave.empty() || clave == " " || clave == "#" || clave == kLineaEstrellas) continue;
    if (clave != "FIN" && EsClave(clave)) suya = true;

    {
      if (clave == "MEDIDAS") {
        medidas = true;
        DatosRepresentacion[0] = SN2(RestoLinea(valor));
        const std::size_t lineaCuenta = lector.Linea();
        // The list is read as every list a count declares; each path is checked where it is
        // read (its box), and kept for the window to show.
        if (const std::optional<long> n = lector.Cuenta(clave, PrimeraPalabra(valor)); n && *n > 0) {
          FicherosMedida.clear();
          lector.LeeLista(clave, lineaCuenta, *n, EsClaveLista, [&](const std::string& entrada) {
            FicherosMedida.push_back(RutaMedida(entrada));
            lector.CompruebaRuta(clave, FicherosMedida.back(), kAnchoRutaMedida);
            return std::string();
          });
        }
        // Without a measurement there is nothing to represent, and no project to name.
        if (FicherosMedida.empty()) {
          lector.Falla(lector.Donde() + ": MEDIDAS lists no measurement file.");
          continue;
        }
        NombreFicheroDatos = NombreFichero(FicherosMedida[0]);
        std::string t = CarpetaFichero(FicherosMedida[0]);
        NombreAntena = NombreFichero(t);
        t = CarpetaFichero(t);
        NombreProyecto = NombreFichero(t);
        t = CarpetaFichero(t);
        NombreCliente = NombreFichero(t);
      } else if (clave == "REDUDO") {
        DatosRepresentacion[2] = valor;
        if (!valor.empty()) lector.CompruebaRuta(clave, valor, kAnchoRutaMedida);
      } else if (clave == "INI_INTERP") {
        HayInterpolacion = -1;
        DatosRepresentacion[3] = "1";
      } else if (clave == "TIPO_INTERP") {
        DatosInterpolacion[14] = valor;
      } else if (clave == "ARG3" || clave == "ARG4") {
        const int primero = clave == "ARG3" ? 6 : 10;
        for (int k = 0; k < 4; ++k) DatosInterpolacion[static_cast<std::size_t>(primero + k)] = numero(clave, SiguientePalabra(valor));
      } else if (clave == "INI_GRAFICOS") {
        HayGraficos = -1;
        DatosRepresentacion[4] = "1";
      } else if (clave == "3D") {
        DatosGraficos[0] = SN2(valor);
      } else if (clave == "ZONAS_NIVEL") {
        DatosGraficos[1] = SN2(valor);
      } else if (clave == "CURVAS_NIVEL") {
        DatosGraficos[2] = SN2(valor);
      } else if (clave == "ARG3_CTE" || clave == "ARG4_CTE") {
        const bool arg3 = clave == "ARG3_CTE";
        const std::size_t e = arg3 ? 3 : 6;
        std::int16_t& hay = arg3 ? HayCortesArg3 : HayCortesArg4;
        std::vector<std::string>& cortes = arg3 ? CortesArg3 : CortesArg4;
        const std::string w = PrimeraPalabra(valor);
        DatosGraficos[e] = w != "0" ? "1" : "0";
        DatosGraficos[e + 1] = w == "T" ? "1" : "0";
        // "T" (all cuts) is no list; any other word is the count of the list that follows it
        // ("0": none). A count its reader refused (its box) selects no cut, so that no check of
        // the window reports the missing list once more.
        std::optional<long> cuenta = 0;
        if (w != "T") cuenta = lector.Cuenta(clave, w);
        if (!cuenta) DatosGraficos[e] = "0";
        const long n = cuenta.value_or(0);
        if (n > 0) {
          hay = -1;
          for (long i = 0; i < n; ++i) {
            valor = RestoLinea(valor);
            if (valor.empty()) {
              lector.ListaIncompleta(clave, lector.Linea(), n, i);
              break;
            }
            cortes.resize(static_cast<std::size_t>(i) + 1);
            cortes[static_cast<std::size_t>(i)] = numero(clave, PrimeraPalabra(valor));
          }
        }
      } else if (clave == "MODFASE") {
        DatosGraficos[9] = SN2(PrimeraPalabra(valor));
        DatosGraficos[10] = SN2(RestoLinea(valor));
      } else if (clave == "C1C2") {
        DatosGraficos[11] = SN2(PrimeraPalabra(valor));
        DatosGraficos[12] = SN2(RestoLinea(valor));
      } else if (clave == "REL_XPD") {
        DatosGraficos[13] = SN2(PrimeraPalabra(valor));
      } else if (clave == "REL_AXIAL") {
        DatosGraficos[14] = SN2(PrimeraPalabra(valor));
      } else if (clave == "SALVAR") {
        DatosGraficos[15] = SN2(PrimeraPalabra(valor));
      } else if (clave == "TITULO") {
        // The writer closes the title with " |", which keeps its trailing blanks.
        DatosGraficos[16] = valor.size() >= 2 ? valor.substr(0, valor.size() - 2) : "";
      } else if (clave == "ETIQ_CMPTES") {
        EtiquetasComponentes(linea, valor, DatosGraficos[17], DatosGraficos[18]);
      } else if (clave == "ETIQ_REDUDO") {
        DatosGraficos[19] = valor;
      } else if (clave == "ETIQ_EJEY") {
        DatosGraficos[20] = valor;
      } else if (clave == "EJEX" || clave == "EJEY") {
        const std::size_t e = clave == "EJEX" ? 21 : 25;
        DatosGraficos[e] = SN2(SiguientePalabra(valor));
        for (std::size_t k = 1; k <= 3; ++k) DatosGraficos[e + k] = textoNumero(clave, SiguientePalabra(valor));
      } else if (clave == "GRID") {
        DatosGraficos[29] = SN2(PrimeraPalabra(valor));
        DatosGraficos[30] = SN2(RestoLinea(valor));
      } else if (clave == "INI_TRANSF") {
        HayTransformacion = -1;
      } else if (clave == "CMPTES_OUT") {
        codigo(kComponentesSalida, clave, PrimeraPalabra(valor), "N", DatosRepresentacion[5]);
      } else if (clave == "POL_REF") {
        codigo(kPolarizacionReferencia, clave, PrimeraPalabra(valor), "N", DatosRepresentacion[6]);
      } else if (clave == "GIRO") {
        DatosRepresentacion[8] = numero(clave, PrimeraPalabra(valor));
        DatosRepresentacion[7] = text::Val(DatosRepresentacion[8]) == 0 ? "0" : "1";
      } else if (clave == "GIRO_EULER") {
        bool ceros = true;
        for (std::size_t k = 1; k <= 3; ++k) {
          std::string angulo = numero(clave, PrimeraPalabra(valor));
          DatosRepresentacion[23 + k] = angulo.empty() ? "0" : angulo;
          ceros = ceros && text::Val(DatosRepresentacion[23 + k]) == 0;
          valor = RestoLinea(valor);
        }
        DatosRepresentacion[27] = valor == "S" ? "1" : "0";
        DatosRepresentacion[23] = ceros && valor != "S" ? "0" : "1";
      } else if (clave == "TNORMALIZ") {
        // Without a normalisation the writer leaves its code empty, and the level comes first.
        TextoDeCodigo(kNormalizacion, SiguientePalabra(valor), DatosRepresentacion[9]);
        DatosRepresentacion[10] = FormatoNumero(text::Val(numero(clave, PrimeraPalabra(valor))), "0.00");
      } else if (clave == "ASCII") {
        sn(clave, PrimeraPalabra(valor), DatosRepresentacion[11]);
        const std::string formato = RestoLinea(valor);
        if (formato == "DBG") DatosRepresentacion[12] = "True";
        else if (formato == "REIM") DatosRepresentacion[13] = "True";
      } else if (clave == "CAMBIACMPTES") {
        sn(clave, PrimeraPalabra(valor), DatosRepresentacion[14]);
      } else if (clave == "DIRECTIVIDAD") {
        const std::string w = PrimeraPalabra(valor);
        if (w == "S" || w == "N") {
          DatosRepresentacion[15] = w == "S" ? "1" : "0";
          HabilitaVentana("lblDistancia", w == "S");
          HabilitaVentana("txtDist", w == "S");
        }
      } else if (clave == "-d") {
        DistanciaDirectividad = textoNumero(clave, PrimeraPalabra(valor));
      } else if (clave == "GANANCIA") {
        const std::string w = PrimeraPalabra(valor);
        if (w == "S" || w == "N") {
          DatosRepresentacion[16] = w == "S" ? "1" : "0";
          HabilitaVentana("cmdConfigGanancia", w == "S");
        }
      } else if (clave == "-") {
        ++lineasGanancia;
        TablaGanancia.resize(static_cast<std::size_t>(lineasGanancia));
        for (std::string& v : TablaGanancia.back()) v = textoNumero(clave, SiguientePalabra(valor));
      } else if (clave == "ANCHO_HAZ") {
        sn(clave, PrimeraPalabra(valor), DatosRepresentacion[17]);
      } else if (clave == "TILT") {
        sn(clave, PrimeraPalabra(valor), DatosRepresentacion[18]);
      } else if (clave == "CENTRO_FASE") {
        const std::string w = PrimeraPalabra(valor);
        if (w == "S" || w == "N") {
          DatosRepresentacion[19] = w == "S" ? "1" : "0";
          HabilitaVentana("cmdConfigCentrofase", w == "S");
        }
      } else if (clave == "--") {
        for (std::string& v : DatosCentroFase) v = textoNumero(clave, SiguientePalabra(valor));
      } else if (clave == "RELAC._CP/XP") {
        sn(clave, PrimeraPalabra(valor), DatosRepresentacion[21]);
      } else if (clave == "XPD") {
        sn(clave, PrimeraPalabra(valor), DatosRepresentacion[20]);
      } else if (clave == "SLL") {
        sn(clave, PrimeraPalabra(valor), DatosRepresentacion[22]);
      } else if (!EsClave(clave)) {
        // The other keys ("FIN" among them, which does not end the reading) do nothing.
        ignoradas = true;
      }
    }
  } while (!lector.FinFichero());
  // A definition lists its measurements: a file without the list has nothing to represent, and
  // one of no line of a definition (a binary file, another kind of file) says so. Either is
  // refused with one box, and the window warns about nothing the file did not give.
  if (suya && !medidas) lector.Falla(text::QuoteForBox(ruta) + ": no MEDIDAS line lists the measurement files.");
  return corvane::config::TerminaLectura(lector, suya, "a representation definition", "AVISO RESULTADOS", false);
}

// ---------------------------------------------------------------------------------------------
// Writer

std::string CodigoDeTexto(const CodigoLista (&tabla)[4], const std::string& texto, const std::string& otro) {
  return Codigo(tabla, texto, otro);
}
std::string CodigoDeTexto(const CodigoLista (&tabla)[5], const std::string& texto, const std::string& otro) {
  return Codigo(tabla, texto, otro);
}

std::string TextoFicheroRepresentacion(const ValoresVentanaRepresentacion& v) {
  auto sn = [](int valor) { return std::string(valor == 1 ? "S" : "N"); };
  // A check-like graph element: "S", "N", or an empty field when not set.
  auto g = [](std::size_t e) { return corvane::config::EscribeSN(DatosGraficos[e] == "1" ? 1 : DatosGraficos[e] == "0" ? 0 : 2); };
  auto numero = [](const std::string& caja) { return FormatoNumero(text::Val(caja), "0.00"); };
  auto cabeceraBloque = [](std::string& s, const std::string& titulo, const std::string& inicio) {
    s += kLineaEstrellas + kCrLf + LineaZonas({"", titulo}) + kCrLf + kLineaEstrellas + kCrLf + inicio + kCrLf;
  };
  auto linea = [](std::string& s, const std::vector<std::string>& campos, bool lineaVacia = false) {
    s += LineaZonas(campos, lineaVacia) + kCrLf;
  };

  std::string s;
  s += text::PrintLine()
           .Text("MEDIDAS")
           .Zone()
           .Number(static_cast<double>(v.ficheros.size()))
           .Zone()
           .Text(v.comparacion == 1 ? "S" : "N")
           .str() +
       kCrLf;
  for (const std::string& f : v.ficheros) linea(s, {"", f});
  s += kCrLf + kCrLf;
  if (!v.redudo.empty()) linea(s, {"REDUDO", v.redudo}, true);

  if (v.interpolacion == 1) {
    cabeceraBloque(s, "INTERPOLACION", "INI_INTERP");
    linea(s, {"TIPO_INTERP", DatosInterpolacion[14]});
    linea(s, {"ARG3", DatosInterpolacion[6], DatosInterpolacion[7], DatosInterpolacion[8], DatosInterpolacion[9]});
    linea(s, {"ARG4", DatosInterpolacion[10], DatosInterpolacion[11], DatosInterpolacion[12], DatosInterpolacion[13]});
    linea(s, {"FIN_INTERP"}, true);
  }

  cabeceraBloque(s, "PARÁMETROS", "INI_PARÁMETROS");
  linea(s, {"DIRECTIVIDAD", sn(v.parametros[0])});
  if (v.parametros[0] == 1) linea(s, {"-d", DistanciaDirectividad});
  linea(s, {"GANANCIA", sn(v.parametros[1])});
  if (v.parametros[1] == 1) {
    for (int i = 0; i < NumFicherosMedida; ++i) {
      std::vector<std::string> campos{"-"};
      // A file whose values were never entered keeps its place with empty values.
      const FilaGanancia fila = static_cast<std::size_t>(i) < TablaGanancia.size() ? TablaGanancia[static_cast<std::size_t>(i)] : FilaGanancia{};
      campos.insert(campos.end(), fila.begin(), fila.end());
      linea(s, campos);
    }
  }
  linea(s, {"ANCHO_HAZ", sn(v.parametros[2])});
  linea(s, {"TILT", sn(v.parametros[3])});
  linea(s, {"CENTRO_FASE", sn(v.parametros[4])});
  if (v.parametros[4] == 1) {
    std::vector<std::string> campos{"--"};
    campos.insert(campos.end(), DatosCentroFase.begin(), DatosCentroFase.end());
    linea(s, campos);
  }
  linea(s, {"RELAC._CP/XP", sn(v.parametros[6])});
  linea(s, {"XPD", sn(v.parametros[5])});
  linea(s, {"SLL", sn(v.parametros[7])});
  linea(s, {"FIN_PARÁMETROS"}, true);

  if (v.graficos == 1) {
    cabeceraBloque(s, "GRAFICOS", "INI_GRAFICOS");
    linea(s, {"3D", g(0)});
    linea(s, {"ZONAS_NIVEL", g(1)});
    linea(s, {"CURVAS_NIVEL", g(2)});
    for (int arg = 3; arg <= 4; ++arg) {
      const bool hay = (arg == 3 ? HayCortesArg3 : HayCortesArg4) != 0;
      const std::vector<std::string>& cortes = arg == 3 ? CortesArg3 : CortesArg4;
      const std::size_t e = arg == 3 ? 3 : 6;
      text::PrintLine l;
      l.Text(arg == 3 ? "ARG3_CTE" : "ARG4_CTE").Zone();
      if (hay) {
        l.Number(static_cast<double>(cortes.size())).Zone();
        for (const std::string& c : cortes) l.Text(c).Zone();
      } else {
        l.Text(g(e) == "S" && g(e + 1) == "S" ? "T" : "0").Zone();
      }
      s += l.str() + kCrLf;
    }
    linea(s, {"MODFASE", g(9), g(10)});
    linea(s, {"C1C2", g(11), g(12)});
    linea(s, {"REL_XPD", g(13)});
    linea(s, {"REL_AXIAL", g(14)});
    linea(s, {"SALVAR", g(15)});
    s += text::PrintLine().Text("TITULO").Zone().Text(DatosGraficos[16]).Text(" |").str() + kCrLf;
    linea(s, {"ETIQ_CMPTES", DatosGraficos[17], DatosGraficos[18]});
    linea(s, {"ETIQ_REDUDO", DatosGraficos[19]});
    linea(s, {"ETIQ_EJEY", DatosGraficos[20]});
    linea(s, {"EJEX", g(21), DatosGraficos[22], DatosGraficos[23], DatosGraficos[24]});
    linea(s, {"EJEY", g(25), DatosGraficos[26], DatosGraficos[27], DatosGraficos[28]});
    linea(s, {"GRID", g(29), g(30)});
    linea(s, {"FIN_GRAFICOS"}, true);
  }

  cabeceraBloque(s, "TRANSFORMACION", "INI_TRANSF");
  linea(s, {"CMPTES_OUT", CodigoDeTexto(kComponentesSalida, v.componentesSalida, "N")});
  linea(s, {"POL_REF", CodigoDeTexto(kPolarizacionReferencia, v.polarizacionReferencia, "N")});
  linea(s, {"GIRO", v.giroPolarizacion == 1 ? numero(v.angulo) : "0"});
  if (v.giroEuler != 1) linea(s, {"GIRO_EULER", "0", "0", "0", "N"});
  else if (v.centraEuler == 1) linea(s, {"GIRO_EULER", "0", "0", "0", "S"});
  else linea(s, {"GIRO_EULER", numero(v.angulosEuler[0]), numero(v.angulosEuler[1]), numero(v.angulosEuler[2]), ""});
  s += "FIN_TRANSF" + kCrLf;

  cabeceraBloque(s, "SALIDA", "INI_SALIDA");
  linea(s, {"TNORMALIZ", CodigoDeTexto(kNormalizacion, v.normalizacion, ""), numero(v.modulo)});
  linea(s, {"ASCII", sn(v.ficheroSalida), v.formatoDBG ? "DBG" : v.formatoREIM ? "REIM" : ""});
  linea(s, {"CAMBIACMPTES", sn(v.intercambiar)});
  linea(s, {"FIN_SALIDA"}, true);
  s += "FIN" + kCrLf;
  return s;
}

// ---------------------------------------------------------------------------------------------
// Header analysis

bool AnalizaCabeceraMedida(const std::string& ruta) {
  struct Pareja {
    const char* primera;
    const char* segunda;
    const char* tipo;
    const char* formato;
  };
  static const Pareja kParejas[] = {
      {"THETA", "PHI", "ESFERICO", "0.00"},
      {"EJEX", "EJEY", "PLANO", "0.00"},
      {"PHI", "EJEZ", "CILINDRICO", "0.00"},
      {"Sin(TH)*Cos(PH)", "Sin(TH)*Sin(PH)", "UV", "0.0000000000"},
  };
  const std::string textoError = "No se pudo analizar el fichero" + kCrLf + "Puede estar dañado";
  LectorConfig lector(ruta, textoError, "ERROR MEDIDA");
  if (!lector.Abierto()) return false;
  bool pareja = false;
  // A value of an axis line that no number the program keeps can be (too long, or beyond a
  // double) is reported where it is read, one box for the file, and its element left empty, so
  // that no window converts it later.
  // Where an axis line stands, as the reader's boxes name it.
  auto donde = [&](std::size_t linea) { return text::QuoteForBox(ruta) + ", line " + std::to_string(linea); };
  std::size_t lineaEje = 0;
  auto legible = [&](const std::string& palabra) {
    if (text::NumeroLegible(palabra)) return true;
    lector.Falla(donde(lineaEje) + ": the value \"" + text::QuoteForBox(palabra) + "\" is not a number.");
    return false;
  };
  // Start, end and step of one axis line's value into three elements.
  auto eje = [&](std::string valor, std::size_t linea, std::size_t e, const std::string& formato) {
    lineaEje = linea;
    bool extremos = true;
    for (std::size_t k = 0; k < 2; ++k) {
      const std::string palabra = SiguientePalabra(valor);
      const bool bien = legible(palabra);
      DatosInterpolacion[e + k] = bien ? FormatoNumero(text::Val(palabra), formato) : "";
      extremos = extremos && bien;
    }
    if (FiltraNumero(PrimeraPalabra(valor)).empty()) valor = RestoLinea(valor);
    DatosInterpolacion[e + 2] = PrimeraPalabra(valor);
    if (!legible(DatosInterpolacion[e + 2])) {
      DatosInterpolacion[e + 2].clear();
      return;
    }
    // A refused start or end gives no step: the element keeps the count of points.
    if (!extremos) return;
    const double puntos = text::Val(DatosInterpolacion[e + 2]) - 1;
    const double inicio = text::Val(DatosInterpolacion[e]);
    const double fin = text::Val(DatosInterpolacion[e + 1]);
    if (puntos == 0) {
      // One point from a value to itself: the step is undefined and passed over silently; the
      // element keeps the count of points.
      if (fin != inicio)
        lector.Falla(donde(linea) + ": an axis of one point from " + DatosInterpolacion[e] + " to " +
                     DatosInterpolacion[e + 1] + " has no step.");
      return;
    }
    const double paso = (fin - inicio) / puntos;
    // A step beyond a double (a range of the largest values over a fraction of a point) is
    // passed over, as an overflow is.
    if (std::isfinite(paso)) DatosInterpolacion[e + 2] = FormatoNumero(paso, formato);
  };

  std::string linea1, linea2;
  do {
    lector.LeeLinea(linea1);
    const std::string clave1 = PrimeraPalabra(linea1);
    for (const Pareja& p : kParejas) {
      if (clave1 != p.primera) continue;
      lector.LeeLinea(linea2);
      if (PrimeraPalabra(linea2) == p.segunda) {
        pareja = true;
        TipoActual = p.tipo;
        eje(RestoLinea(linea1), lector.Linea() - 1, 0, p.formato);
        eje(RestoLinea(linea2), lector.Linea(), 3, p.formato);
      }
      break;
    }
  } while (!lector.FinFichero());
  if (!pareja)
    lector.Falla(text::QuoteForBox(ruta) + " holds no pair of axis lines of a measurement header (THETA and PHI, EJEX "
                 "and EJEY, PHI and EJEZ, Sin(TH)*Cos(PH) and Sin(TH)*Sin(PH)).");
  return !lector.Fallido();
}

// ---------------------------------------------------------------------------------------------
// Conversions

std::string FormatoNumero(double valor, const std::string& formato) {
  if (formato.empty()) return TextoLlano(valor);
  return ComaAPunto(text::Format(valor, formato));
}

std::string TextoLlano(double valor) {
  if (valor == 0) return "0";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15G", valor);
  return buf;
}

double ConvierteNumero(const std::string& texto) {
  double valor = 0;
  if (!corvane::config::ValorNumericoCompleto(texto, valor)) throw VbError(corvane::kErrTypeMismatch, "Type mismatch");
  return valor;
}
