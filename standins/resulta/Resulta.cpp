#include "standins/resulta/Resulta.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>

#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "results/ProcResultados.h"
#include "results/Representacion.h"
#include "shell/Funciones.h"
#include "standins/comun/ListadoAscii.h"
#include "standins/comun/Sustituto.h"
#include "standins/resulta/GraficoSvg.h"
#include "tools/common/ficheros.h"
#include "tools/common/formato.h"

namespace corvane::resulta {
namespace {

namespace fs = std::filesystem;
using standins::Falla;
using standins::ListadoAscii;

struct Fichero {
  std::string cabecera;  // as the definition lists it
  ListadoAscii listado;
  double referencia = 0;  // dB taken off every magnitude (normalisation)
};

// What the run drew and what it left aside, for the summary.
struct Informe {
  std::vector<std::string> dibujado;
  std::vector<std::string> noDibujado;
  void No(const std::string& linea) {
    if (std::find(noDibujado.begin(), noDibujado.end(), linea) == noDibujado.end()) noDibujado.push_back(linea);
  }
};

bool Si(MarcaRepresentacion elemento) { return elemento == MarcaRepresentacion::Si; }

std::string Cifra(double v, const char* formato = "0.00") { return ComaAPunto(text::Format(v, formato)); }

// A variable's name as part of a file name.
std::string Limpio(const std::string& s) {
  std::string out;
  for (char c : s) out += std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' ? c : '_';
  return out;
}

// Magnitude in dB of function f (1 or 2) of a sample: a REAL value is a level in dB already; a
// modulus (MPGH) or a complex value is an amplitude. A zero amplitude gives -infinity.
double ModuloDB(const ListadoAscii& l, const ListadoAscii::Dato& d, int f) {
  const double re = f == 1 ? d.a : d.c, im = f == 1 ? d.b : d.d;
  if (l.tipoValor == "REAL ") return re;
  const double amplitud = l.moduloFase ? std::fabs(re) : std::hypot(re, im);
  return 20 * std::log10(amplitud);
}

double FaseGrados(const ListadoAscii& l, const ListadoAscii::Dato& d, int f) {
  const double re = f == 1 ? d.a : d.c, im = f == 1 ? d.b : d.d;
  return l.moduloFase ? im : std::atan2(im, re) * 180 / std::numbers::pi;
}

std::string Describe(const Fichero& f) {
  const ListadoAscii& l = f.listado;
  return f.cabecera + " (" + l.exterior + " x " + l.interior + ", " + std::to_string(l.n1) + " x " +
         std::to_string(l.n2) + ", " + text::RTrim(l.tipoValor) + ", " + Cifra(l.frecuencia, "0.000") + " GHz)";
}

// The definition, through the main program's reader; its boxes go to the console, and a failing
// step (a critical box) means the definition could not be read.
void LeeDefinicion(tools::Console& con, const std::string& rutaHost, const std::string& rdr) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::path(rutaHost), ec))
    Falla(con, {"SE HA PRODUCIDO UN ERROR AL INTENTAR ABRIR", "EL FICHERO DE REPRESENTACION " + rdr});
  bool fallo = false;
  forms::SetMessageBoxHandler([&](const forms::MessageBoxRequest& caja) {
    con.Free({caja.title + ": " + text::Replace(caja.prompt, text::kCrLf, " / ")});
    if (caja.Icon() == forms::vbCritical) fallo = true;
    return static_cast<int>(forms::vbOK);
  });
  LeeFicheroRepresentacion(rutaHost);
  forms::SetMessageBoxHandler(nullptr);
  if (fallo) Falla(con, {"NO SE PUDO LEER EL FICHERO DE REPRESENTACION " + rdr});
}

// The normalisation of each file, as the definition asks for it.
void Normaliza(std::vector<Fichero>& ficheros, bool intercambia, Informe& informe) {
  const std::string tipo = DatosRepresentacion.texto[9];
  if (tipo.empty() || tipo == kNormalizacion[0].texto) {
    informe.dibujado.push_back("NORMALIZACION: SIN NORMALIZAR");
    return;
  }
  for (Fichero& f : ficheros) {
    const ListadoAscii& l = f.listado;
    double maximo = -HUGE_VAL;
    for (const ListadoAscii::Dato& d : l.datos) {
      const double c1 = ModuloDB(l, d, intercambia ? 2 : 1), c2 = ModuloDB(l, d, intercambia ? 1 : 2);
      double v = c1;
      if (tipo == kNormalizacion[1].texto)
        v = 10 * std::log10(std::pow(10.0, c1 / 10) + (l.funcion2.empty() ? 0.0 : std::pow(10.0, c2 / 10)));
      else if (tipo == kNormalizacion[3].texto)
        v = l.funcion2.empty() ? -HUGE_VAL : c2;
      if (std::isfinite(v)) maximo = std::max(maximo, v);
    }
    f.referencia = tipo == kNormalizacion[4].texto ? DatosRepresentacion.numero[10].valor : maximo;
    if (!std::isfinite(f.referencia)) f.referencia = 0;
    informe.dibujado.push_back("NORMALIZACION: " + tipo + " (REFERENCIA " + Cifra(f.referencia, "0.000") + " dB EN " +
                               NombreFichero(f.cabecera) + ")");
  }
}

// The settings that this stand-in does not draw or compute.
void NoDibujado(Informe& informe) {
  const struct {
    MarcaRepresentacion elemento;
    const char* texto;
  } graficos[] = {
      {DatosGraficos.marca[0], "DIAGRAMA 3D"},
      {DatosGraficos.marca[1], "ZONAS DE NIVEL"},
      {DatosGraficos.marca[2], "CURVAS DE NIVEL"},
      {DatosGraficos.marca[13], "GRAFICO DE LA RELACION XPD"},
      {DatosGraficos.marca[14], "GRAFICO DE LA RELACION AXIAL"},
  };
  if (Si(DatosRepresentacion.marca[4]))
    for (const auto& g : graficos)
      if (Si(g.elemento)) informe.No(std::string(g.texto) + ": NO LO DIBUJA ESTE SUSTITUTO");
  if (Si(DatosRepresentacion.marca[3]))
    informe.No("INTERPOLACION 2D (" + TipoInterpolacion + "): NO SE APLICA; SE DIBUJAN LAS MUESTRAS DE LOS FICHEROS");
  const char* parametros[] = {"DIRECTIVIDAD", "GANANCIA", "ANCHO DE HAZ", "TILT", "CENTRO DE FASE", "XPD",
                              "RELACION CP/XP", "NIVEL DE LOBULOS SECUNDARIOS (SLL)"};
  for (std::size_t k = 0; k < 8; ++k)
    if (Si(DatosRepresentacion.marca[15 + k])) informe.No(std::string(parametros[k]) + ": NO SE CALCULA");
  const std::string salida = DatosRepresentacion.texto[5];
  if (!salida.empty() && salida != "0" && salida != kComponentesSalida[1].texto && salida != kComponentesSalida[3].texto)
    informe.No("COMPONENTES DE SALIDA \"" + salida + "\" (POLARIZACION DE REFERENCIA \"" + DatosRepresentacion.texto[6] +
               "\"): NO SE APLICA; SE DIBUJAN LAS COMPONENTES DE LOS FICHEROS");
  if (Si(DatosRepresentacion.marca[7]))
    informe.No("GIRO DE POLARIZACION DE " + DatosRepresentacion.numero[8].texto + " GRADOS: NO SE APLICA");
  if (Si(DatosRepresentacion.marca[23]))
    informe.No(Si(DatosRepresentacion.marca[27]) ? std::string("CENTRADO DEL DIAGRAMA (GIRO DE EULER): NO SE APLICA")
                                           : "GIRO DE EULER (" + DatosRepresentacion.numero[24].texto + ", " + DatosRepresentacion.numero[25].texto +
                                                 ", " + DatosRepresentacion.numero[26].texto + "): NO SE APLICA");
  if (Si(DatosRepresentacion.marca[11])) informe.No("FICHERO DE SALIDA ASCII: NO SE ESCRIBE");
}

struct Corte {
  bool arg4;  // constant second argument: drawn against the first one
  double valor;
};

// The position of a cut's value among a file's values of that argument.
std::optional<std::int32_t> Indice(const ListadoAscii& l, const Corte& c) {
  const std::int32_t n = c.arg4 ? l.n2 : l.n1;
  auto valor = [&](std::int32_t k) { return c.arg4 ? l.En(1, k).y : l.En(k, 1).x; };
  const double paso = n > 1 ? std::fabs(valor(2) - valor(1)) : 1.0;
  const double tolerancia = 1e-9 + 1e-3 * paso;
  for (std::int32_t k = 1; k <= n; ++k)
    if (std::fabs(valor(k) - c.valor) <= tolerancia) return k;
  return std::nullopt;
}

// An axis from the definition's manual values, or automatic around the data.
EjeSvg Eje(MarcaRepresentacion automatico, const text::Numero& minimo, const text::Numero& maximo, const text::Numero& paso,
           double datosMin, double datosMax, double pasoAutomatico, bool redondea) {
  if (automatico == MarcaRepresentacion::No && maximo.valor > minimo.valor)
    return EjeAutomatico(minimo.valor, maximo.valor, paso.valor, false);
  return EjeAutomatico(datosMin, datosMax, pasoAutomatico, redondea);
}

void EscribeFichero(tools::Console& con, const fs::path& ruta, const std::string& contenido) {
  std::ofstream out(ruta, std::ios::binary | std::ios::trunc);
  out.write(contenido.data(), static_cast<std::streamsize>(contenido.size()));
  out.close();
  if (!out) Falla(con, {"NO SE PUDO ESCRIBIR EL FICHERO " + text::Utf8ToCp1252(ruta.string())});
}

}  // namespace

int PROGRAMA_RESULTA(const std::vector<std::string>& args, std::ostream& consola) {
  return tools::RunTool(consola, [&](tools::Console& con) {
    standins::Presenta(con, "RESULTA", "GRAFICOS SVG DE LOS CORTES DE UNA REPRESENTACION");
    if (args.size() < 2) Falla(con, {"USO: RESULTA <FICHERO DE REPRESENTACION .RDR>"});
    // A caller that does not quote the path hands its blanks over as further arguments.
    std::string rdr = args[1];
    for (std::size_t k = 2; k < args.size(); ++k) rdr += " " + args[k];
    rdr = tools::TrimBlanks(rdr);
    fs::path rdrHost;
    try {
      rdrHost = tools::RutaHost(rdr);
    } catch (const tools::FortranIoError&) {
      Falla(con, {"SE HA PRODUCIDO UN ERROR AL INTENTAR ABRIR", "EL FICHERO DE REPRESENTACION " + rdr});
    }
    LeeDefinicion(con, rdrHost.string(), rdr);

    // Every input is read before anything is written.
    if (FicherosMedida.empty()) Falla(con, {"LA DEFINICION " + rdr + " NO NOMBRA NINGUN FICHERO DE MEDIDA"});
    std::vector<Fichero> ficheros;
    for (const std::string& f : FicherosMedida) {
      if (tools::TrimBlanks(f).empty()) Falla(con, {"LA DEFINICION " + rdr + " TIENE UN FICHERO DE MEDIDA SIN NOMBRE"});
      ficheros.push_back(Fichero{f, standins::LeeListado(con, f + ".ASC"), 0});
    }
    const std::string marcador = DatosRepresentacion.texto[2];
    std::optional<ListadoAscii> galibo;
    if (!marcador.empty()) galibo = standins::LeeListado(con, marcador + ".ASC");

    Informe informe;
    const bool intercambia = Si(DatosRepresentacion.marca[14]);
    const bool compara = Si(DatosRepresentacion.marca[0]) && ficheros.size() > 1;
    std::vector<std::pair<std::string, GraficoSvg>> graficos;
    const std::string base = rdrHost.stem().string();
    NoDibujado(informe);

    if (!Si(DatosRepresentacion.marca[4])) {
      informe.No("GRAFICOS: LA DEFINICION NO PIDE NINGUNO");
    } else {
      Normaliza(ficheros, intercambia, informe);
      if (intercambia) informe.dibujado.push_back("COMPONENTES INTERCAMBIADAS: C1 ES LA SEGUNDA FUNCION DE CADA FICHERO");
      if (Si(DatosGraficos.marca[15])) informe.dibujado.push_back("SALVAR: LOS GRAFICOS SE GUARDAN SIEMPRE COMO SVG");

      // The cuts, from the first file's values.
      std::vector<Corte> cortes;
      const ListadoAscii& primero = ficheros[0].listado;
      for (const bool arg4 : {false, true}) {
        const std::size_t e = arg4 ? 6 : 3;
        if (!Si(DatosGraficos.marca[e])) continue;
        if (Si(DatosGraficos.marca[e + 1])) {
          const std::int32_t n = arg4 ? primero.n2 : primero.n1;
          for (std::int32_t k = 1; k <= n; ++k) cortes.push_back({arg4, arg4 ? primero.En(1, k).y : primero.En(k, 1).x});
        } else if ((arg4 ? HayCortesArg4 : HayCortesArg3) != 0) {
          for (const text::Numero& v : arg4 ? CortesArg4 : CortesArg3)
            if (v.Presente()) cortes.push_back({arg4, v.valor});
        }
      }
      if (cortes.empty()) informe.No("CORTES: LA DEFINICION NO PIDE NINGUNO");
      std::vector<std::string> tipos;
      if (Si(DatosGraficos.marca[9])) tipos.push_back("MOD");
      if (Si(DatosGraficos.marca[10])) tipos.push_back("FASE");
      if (tipos.empty()) informe.No("GRAFICOS: LA DEFINICION NO PIDE NI MODULO NI FASE");

      // One plot per cut with every file when the files are compared, else one per file.
      std::vector<std::vector<std::size_t>> grupos;
      if (compara) {
        grupos.emplace_back();
        for (std::size_t f = 0; f < ficheros.size(); ++f) grupos.back().push_back(f);
      } else {
        for (std::size_t f = 0; f < ficheros.size(); ++f) grupos.push_back({f});
      }
      int numero = 0;
      for (const std::vector<std::size_t>& grupo : grupos)
        for (const Corte& corte : cortes)
          for (const std::string& tipo : tipos) {
            const bool modulo = tipo == "MOD";
            const ListadoAscii& guia = ficheros[grupo[0]].listado;
            const std::string variable = corte.arg4 ? guia.interior : guia.exterior;
            const std::string frente = corte.arg4 ? guia.exterior : guia.interior;
            const std::string unidad = corte.arg4 ? guia.unidadExterior : guia.unidadInterior;
            const std::string unidadCorte = corte.arg4 ? guia.unidadInterior : guia.unidadExterior;
            const std::string valorCorte = Cifra(corte.valor);
            GraficoSvg g;
            std::string nombres;
            double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
            for (std::size_t f : grupo) {
              const Fichero& fichero = ficheros[f];
              const ListadoAscii& l = fichero.listado;
              const std::optional<std::int32_t> k = Indice(l, corte);
              if (!k) {
                informe.No("CORTE " + variable + " = " + valorCorte + ": NO ES UN VALOR DE " + fichero.cabecera);
                continue;
              }
              if (!modulo && l.tipoValor == "REAL ") {
                informe.No("FASE DE " + fichero.cabecera + ": SUS VALORES SON REALES Y NO TIENEN FASE");
                continue;
              }
              nombres += (nombres.empty() ? "" : ", ") + NombreFichero(fichero.cabecera);
              for (int componente = 1; componente <= 2; ++componente) {
                if (!Si(DatosGraficos.marca[componente == 1 ? 11 : 12])) continue;
                const int funcion = intercambia ? 3 - componente : componente;
                if (funcion == 2 && l.funcion2.empty()) {
                  informe.No("COMPONENTE " + std::to_string(componente) + " DE " + fichero.cabecera +
                             ": EL FICHERO TIENE UNA SOLA FUNCION");
                  continue;
                }
                CurvaSvg c;
                c.clase = "curve";
                std::string etiqueta = DatosGraficos.texto[componente == 1 ? 17 : 18];
                if (etiqueta.empty()) etiqueta = componente == 1 ? "C1" : "C2";
                c.etiqueta = etiqueta + (grupo.size() > 1 ? " - " + NombreFichero(fichero.cabecera) : "");
                c.atributos = {{"data-file", std::to_string(f + 1)},
                               {"data-component", std::to_string(componente)},
                               {"data-source", NombreFichero(fichero.cabecera)}};
                const std::int32_t n = corte.arg4 ? l.n1 : l.n2;
                for (std::int32_t m = 1; m <= n; ++m) {
                  const ListadoAscii::Dato& d = corte.arg4 ? l.En(m, *k) : l.En(*k, m);
                  const double x = corte.arg4 ? d.x : d.y;
                  const double y = modulo ? ModuloDB(l, d, funcion) - fichero.referencia : FaseGrados(l, d, funcion);
                  c.x.push_back(x);
                  c.y.push_back(y);
                  minX = std::min(minX, x);
                  maxX = std::max(maxX, x);
                  if (std::isfinite(y)) {
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                  }
                }
                g.curvas.push_back(std::move(c));
              }
            }
            if (g.curvas.empty()) continue;

            // The envelope mask over the magnitude against theta (the mask's abscissa); the axes follow
            // the measurement, the mask is clipped to them.
            std::string conGalibo;
            double maxGalibo = -HUGE_VAL;
            if (modulo && galibo) {
              if (text::UCase(frente) == "THETA") {
                const bool seno = text::UCase(galibo->interior) == "SIN(TH)";
                for (int funcion = 1; funcion <= 2; ++funcion) {
                  CurvaSvg c;
                  c.clase = "mask";
                  const std::string nombre = funcion == 1 ? "CP" : "XP";
                  c.etiqueta = (DatosGraficos.texto[19].empty() ? std::string("Gálibo") : DatosGraficos.texto[19]) + " " + nombre;
                  c.atributos = {{"data-function", nombre}, {"data-source", NombreFichero(marcador)}};
                  for (std::int32_t j = 1; j <= galibo->n2; ++j) {
                    const ListadoAscii::Dato& d = galibo->En(1, j);
                    if (seno && std::fabs(d.y) > 1) continue;
                    c.x.push_back(seno ? std::asin(d.y) * 180 / std::numbers::pi : d.y);
                    c.y.push_back(ModuloDB(*galibo, d, funcion));
                    if (std::isfinite(c.y.back())) maxGalibo = std::max(maxGalibo, c.y.back());
                  }
                  g.curvas.push_back(std::move(c));
                }
                conGalibo = ", GALIBO " + NombreFichero(marcador) + " (CP Y XP)";
              } else {
                informe.No("GALIBO " + marcador + ": NO SE DIBUJA FRENTE A " + frente + " (ESTA EN FUNCION DE THETA)");
              }
            }

            g.titulo = DatosGraficos.texto[16].empty() ? nombres : DatosGraficos.texto[16];
            g.subtitulo = variable + " = " + valorCorte + (unidadCorte.empty() ? "" : " " + unidadCorte) + " - " + nombres;
            g.etiquetaX = frente + (unidad.empty() ? "" : " (" + unidad + ")");
            g.etiquetaY = modulo ? (DatosGraficos.texto[20].empty() ? std::string("dB") : DatosGraficos.texto[20]) : "Fase (°)";
            g.ejeX = Eje(DatosGraficos.marca[21], DatosGraficos.numero[22], DatosGraficos.numero[23], DatosGraficos.numero[24],
                         minX, maxX, DatosGraficos.numero[24].valor, false);
            if (modulo) {
              // Room above the measurement for the mask's levels near it.
              const double pasoY = DatosGraficos.numero[28].valor > 0 ? DatosGraficos.numero[28].valor : 10;
              const double techo = std::max(maxY, std::min(maxGalibo, maxY + 2 * pasoY));
              g.ejeY = Eje(DatosGraficos.marca[25], DatosGraficos.numero[26], DatosGraficos.numero[27], DatosGraficos.numero[28],
                           minY, techo, pasoY, true);
            } else {
              g.ejeY = minY >= -180 && maxY <= 180 ? EjeSvg{-180, 180, 45} : EjeAutomatico(minY, maxY, 45, true);
            }
            g.rejilla = Si(DatosGraficos.marca[29]);
            g.rejillaFina = Si(DatosGraficos.marca[30]);

            ++numero;
            std::string nombre = base + "_" + (numero < 10 ? "0" : "") + std::to_string(numero) + "_" + Limpio(variable) +
                                 "_" + valorCorte + "_" + tipo;
            if (!compara && ficheros.size() > 1) nombre += "_F" + std::to_string(grupo[0] + 1);
            nombre += ".svg";
            informe.dibujado.push_back(text::Utf8ToCp1252(nombre) + ": " + (modulo ? "MODULO (dB)" : "FASE (GRADOS)") +
                                       " FRENTE A " + frente + ", CORTE " + variable + " = " + valorCorte + ", " +
                                       std::to_string(g.curvas.size()) + " CURVAS DE " + nombres + conGalibo);
            graficos.emplace_back(nombre, std::move(g));
          }
    }

    // The plots and the summary.
    const fs::path carpeta = rdrHost.parent_path();
    for (const auto& [nombre, g] : graficos) EscribeFichero(con, carpeta / nombre, g.Texto());
    const std::string crlf(text::kCrLf);
    std::string resumen = "RESULTA - PROGRAMA SUSTITUTO DEL PROGRAMA DE RESULTADOS" + crlf +
                          "Dibuja las muestras de los listados ASCII de los ficheros; no interpola, no transforma" + crlf +
                          "las componentes y no calcula parámetros de antena." + crlf + crlf +
                          "DEFINICION: " + rdr + crlf + "FICHEROS DE MEDIDA:" + crlf;
    for (std::size_t f = 0; f < ficheros.size(); ++f)
      resumen += "  " + std::to_string(f + 1) + " " + Describe(ficheros[f]) + crlf;
    resumen += "GALIBO: " + (marcador.empty() ? std::string("NINGUNO") : marcador) + crlf + crlf + "DIBUJADO:" + crlf;
    for (const std::string& l : informe.dibujado) resumen += "  " + l + crlf;
    if (informe.dibujado.empty()) resumen += "  NADA" + crlf;
    resumen += crlf + "NO DIBUJADO NI CALCULADO:" + crlf;
    for (const std::string& l : informe.noDibujado) resumen += "  " + l + crlf;
    if (informe.noDibujado.empty()) resumen += "  NADA" + crlf;
    const fs::path rutaResumen = carpeta / (base + "_RESULTA.TXT");
    EscribeFichero(con, rutaResumen, resumen);

    con.Free({"GRAFICOS SVG ESCRITOS:", static_cast<std::int64_t>(graficos.size())});
    std::string resumenWin = rdr;
    const std::size_t punto = resumenWin.find_last_of('.');
    if (punto != std::string::npos && (resumenWin.find_last_of("\\/") == std::string::npos || punto > resumenWin.find_last_of("\\/")))
      resumenWin.erase(punto);
    con.Free({"RESUMEN: " + resumenWin + "_RESULTA.TXT"});
    con.Stop(" - FIN DEL PROGRAMA RESULTA (SUSTITUTO) -");
  });
}

}  // namespace corvane::resulta
