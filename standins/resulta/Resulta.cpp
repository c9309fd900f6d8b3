/*
 * Reads a representation definition and the ASCII listings it names, then writes one SVG plot for
 * each group of files, each cut and each of modulus and phase, plus a text summary, all beside the
 * definition. LeeDefinicion and the listing reads come first, so a refused input ends the run
 * before any output exists. Normaliza must run before the curves are built, because it sets each
 * Fichero's referencia, which every magnitude then subtracts. NoDibujado, Normaliza and the plot
 * loop all append to one Informe, whose two lists become the summary's DIBUJADO and NO DIBUJADO
 * sections.
 */
#include "standins/resulta/Resulta.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>

#include "platform/text/vbtext.h"
#include "standins/comun/ListadoAscii.h"
#include "standins/comun/Sustituto.h"
#include "standins/resulta/DefinicionResulta.h"
#include "standins/resulta/GraficoSvg.h"
#include "tools/common/ficheros.h"
#include "tools/common/formato.h"

namespace corvane::resulta {
namespace {

namespace fs = std::filesystem;

// One measurement file: its header as listed, its listing, and the dB level subtracted from every
// magnitude drawn from it.
struct Fichero {
  std::string cabecera;  // as the definition lists it
  standins::ListadoAscii listado;
  // Stays 0 unless Normaliza runs, which it does only when the definition asks for graphics.
  double referencia = 0;  // dB taken off every magnitude (normalisation)
};

// What the run drew and what it left aside, for the summary.
struct Informe {
  std::vector<std::string> dibujado;
  std::vector<std::string> noDibujado;
  // Adds a line only if it is not already there and keeps first-seen order, so a message repeated
  // for the modulus and the phase plot of one cut is listed once.
  void No(const std::string& linea) {
    if (std::find(noDibujado.begin(), noDibujado.end(), linea) == noDibujado.end()) noDibujado.push_back(linea);
  }
};

std::string Cifra(double v, const char* formato = "0.00") {
  std::string cifra = text::Format(v, formato);
  // Any comma in the formatted figure becomes a dot, so the same figure reads alike in file names
  // and in the summary.
  std::replace(cifra.begin(), cifra.end(), ',', '.');
  return cifra;
}

// The name of a file of a Windows path (after its last "\\"; none without one).
std::string NombreFichero(const std::string& ruta) {
  // Only a backslash separates: "C:\MED\ANT1" gives "ANT1", and a name with no backslash gives the
  // empty string.
  const std::size_t barra = ruta.rfind('\\');
  return barra == std::string::npos ? "" : ruta.substr(barra + 1);
}

// A variable's name as part of a file name.
std::string Limpio(const std::string& s) {
  std::string out;
  // Each character other than a letter, digit, dot or hyphen becomes an underscore: "PHI (deg)"
  // gives "PHI__deg_".
  for (char c : s) out += std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' ? c : '_';
  return out;
}

// Magnitude in dB of function f (1 or 2) of a sample: a REAL value is a level in dB already; a
// modulus (MPGH) or a complex value is an amplitude. A zero amplitude gives -infinity.
double ModuloDB(const standins::ListadoAscii& l, const standins::ListadoAscii::Dato& d, int f) {
  // Function 1 takes fields a and b, and any other f takes c and d.
  const double re = f == 1 ? d.a : d.c, im = f == 1 ? d.b : d.d;
  // The comparison is exact against five characters, trailing blank included.
  if (l.tipoValor == "REAL ") return re;
  // In modulus-phase form the first field is the modulus; otherwise re=3, im=4 gives amplitude 5,
  // about 13.98 dB.
  const double amplitud = l.moduloFase ? std::fabs(re) : std::hypot(re, im);
  return 20 * std::log10(amplitud);
}

double FaseGrados(const standins::ListadoAscii& l, const standins::ListadoAscii::Dato& d, int f) {
  const double re = f == 1 ? d.a : d.c, im = f == 1 ? d.b : d.d;
  // In modulus-phase form the second field is returned as it stands; otherwise atan2 gives -180 to
  // 180 degrees, so re=0, im=1 gives 90.
  return l.moduloFase ? im : std::atan2(im, re) * 180 / std::numbers::pi;
}

std::string Describe(const Fichero& f) {
  const standins::ListadoAscii& l = f.listado;
  // One summary line per file: header, variable names, sample counts, value type without trailing
  // blanks, and frequency with three decimals.
  return f.cabecera + " (" + l.exterior + " x " + l.interior + ", " + std::to_string(l.n1) + " x " +
         std::to_string(l.n2) + ", " + text::RTrim(l.tipoValor) + ", " + Cifra(l.frecuencia, "0.000") + " GHz)";
}

// The definition, read by RESULTA's own reader: a definition it refuses ends the program, one of
// whose entries it passed over is drawn with a warning, each said as the main program says it.
DefinicionResulta LeeDefinicion(tools::Console& con, const std::string& rutaHost, const std::string& rdr) {
  std::error_code ec;
  // Checked before the reader runs, so a missing file gets the open error rather than a refusal.
  if (!fs::is_regular_file(fs::path(rutaHost), ec))
    standins::Falla(con, {"SE HA PRODUCIDO UN ERROR AL INTENTAR ABRIR", "EL FICHERO DE REPRESENTACION " + rdr});
  LecturaDefinicion l = LeeDefinicionResulta(rutaHost);
  // Each CR LF becomes " / ", keeping a several-line message on one console line.
  auto mensaje = [](const std::string& texto) { return text::Replace(texto, text::kCrLf, " / "); };
  if (!l.rechazo.empty()) {
    con.Free({"ERROR RESULTADOS: No existe el fichero o está dañado / " + mensaje(l.rechazo)});
    // Falla ends the run, so a refused definition never reaches the listings.
    standins::Falla(con, {"NO SE PUDO LEER EL FICHERO DE REPRESENTACION " + rdr});
  }
  // A warning does not stop the run; the definition is drawn without the passed-over entries.
  if (!l.aviso.empty())
    con.Free({"AVISO RESULTADOS: Se han ignorado algunas entradas, compruebe la configuración / " + mensaje(l.aviso)});
  return std::move(l.definicion);
}

// The normalisation of each file, as the definition asks for it.
void Normaliza(const DefinicionResulta& d, std::vector<Fichero>& ficheros, bool intercambia, Informe& informe) {
  const std::string& tipo = d.normalizacion;
  // With no normalisation every referencia stays 0, and the summary gets a single line instead of
  // one per file.
  if (tipo.empty() || tipo == kSinNormalizar) {
    informe.dibujado.push_back("NORMALIZACION: SIN NORMALIZAR");
    return;
  }
  for (Fichero& f : ficheros) {
    const standins::ListadoAscii& l = f.listado;
    // The file's highest finite level; it stays -HUGE_VAL if no sample gives one.
    double maximo = -HUGE_VAL;
    for (const standins::ListadoAscii::Dato& d : l.datos) {
      // The functions are swapped when intercambia is set, so "component 2" means the function
      // drawn as C2.
      const double c1 = ModuloDB(l, d, intercambia ? 2 : 1), c2 = ModuloDB(l, d, intercambia ? 1 : 2);
      double v = c1;
      // A power sum: c1 = c2 = 0 dB gives 10 log10(2), about 3.01 dB; a one-function file adds
      // nothing.
      if (tipo == kModuloTotal)
        v = 10 * std::log10(std::pow(10.0, c1 / 10) + (l.funcion2.empty() ? 0.0 : std::pow(10.0, c2 / 10)));
      else if (tipo == kComponente2)
        v = l.funcion2.empty() ? -HUGE_VAL : c2;
      // Zero amplitudes give -infinity and are left out of the maximum.
      if (std::isfinite(v)) maximo = std::max(maximo, v);
    }
    // An external value takes the definition's level and ignores the maximum; any other
    // normalisation text uses the maximum of component 1.
    f.referencia = tipo == kValorExterior ? d.nivelNormalizacion : maximo;
    // With no finite reference, magnitudes are drawn as they are.
    if (!std::isfinite(f.referencia)) f.referencia = 0;
    informe.dibujado.push_back("NORMALIZACION: " + tipo + " (REFERENCIA " + Cifra(f.referencia, "0.000") + " dB EN " +
                               NombreFichero(f.cabecera) + ")");
  }
}

// The settings that this stand-in does not draw or compute.
void NoDibujado(const DefinicionResulta& d, Informe& informe) {
  const struct {
    bool pedido;
    const char* texto;
  } graficos[] = {
      {d.tresD, "DIAGRAMA 3D"},
      {d.zonasNivel, "ZONAS DE NIVEL"},
      {d.curvasNivel, "CURVAS DE NIVEL"},
      {d.xpd, "GRAFICO DE LA RELACION XPD"},
      {d.relacionAxial, "GRAFICO DE LA RELACION AXIAL"},
  };
  // The plot kinds are reported only when graphics are asked for at all.
  if (d.graficos)
    for (const auto& g : graficos)
      if (g.pedido) informe.No(std::string(g.texto) + ": NO LO DIBUJA ESTE SUSTITUTO");
  if (d.interpolacion)
    informe.No("INTERPOLACION 2D (" + d.tipoInterpolacion + "): NO SE APLICA; SE DIBUJAN LAS MUESTRAS DE LOS FICHEROS");
  for (const ParametroDefinicion& p : d.parametros)
    if (p.pedido) informe.No(std::string(p.nombre) + ": NO SE CALCULA");
  const std::string& salida = d.componentesSalida;
  // Only the two output choices that keep the file's components pass silently; any other is
  // reported with its polarisation.
  if (!salida.empty() && salida != kThetaPhi && salida != kCopolarContrapolar)
    informe.No("COMPONENTES DE SALIDA \"" + salida + "\" (POLARIZACION DE REFERENCIA \"" + d.polarizacion +
               "\"): NO SE APLICA; SE DIBUJAN LAS COMPONENTES DE LOS FICHEROS");
  if (d.giro) informe.No("GIRO DE POLARIZACION DE " + d.anguloGiro + " GRADOS: NO SE APLICA");
  if (d.euler)
    informe.No(d.centraEuler ? std::string("CENTRADO DEL DIAGRAMA (GIRO DE EULER): NO SE APLICA")
                             : "GIRO DE EULER (" + d.angulosEuler[0] + ", " + d.angulosEuler[1] + ", " +
                                   d.angulosEuler[2] + "): NO SE APLICA");
  if (d.ascii) informe.No("FICHERO DE SALIDA ASCII: NO SE ESCRIBE");
}

// A requested cut: arg4 false holds the first argument constant and draws against the second.
struct Corte {
  bool arg4;  // constant second argument: drawn against the first one
  double valor;
};

// The position of a cut's value among a file's values of that argument.
std::optional<std::int32_t> Indice(const standins::ListadoAscii& l, const Corte& c) {
  // n counts the values of the constant argument; valor(k) reads the k-th from the first column
  // (second argument) or the first row (first argument).
  const std::int32_t n = c.arg4 ? l.n2 : l.n1;
  auto valor = [&](std::int32_t k) { return c.arg4 ? l.En(1, k).y : l.En(k, 1).x; };
  // The tolerance follows the spacing of the first two values: a step of 5 matches within 0.005
  // plus 1e-9. One value uses 1e-3, and the first match wins.
  const double paso = n > 1 ? std::fabs(valor(2) - valor(1)) : 1.0;
  const double tolerancia = 1e-9 + 1e-3 * paso;
  for (std::int32_t k = 1; k <= n; ++k)
    if (std::fabs(valor(k) - c.valor) <= tolerancia) return k;
  return std::nullopt;
}

// An axis from the definition's manual values, or automatic around the data.
EjeSvg Eje(const EjeDefinicion& eje, double datosMin, double datosMax, double pasoAutomatico, bool redondea) {
  // Manual limits are kept only when fixed with maximum above minimum, and never rounded. The step
  // is still replaced when it gives too few or too many ticks.
  if (eje.fijo && eje.maximo.valor > eje.minimo.valor) return EjeAutomatico(eje.minimo.valor, eje.maximo.valor, eje.paso.valor, false);
  return EjeAutomatico(datosMin, datosMax, pasoAutomatico, redondea);
}

void EscribeFichero(tools::Console& con, const fs::path& ruta, const std::string& contenido) {
  // Written in binary so the summary's CR LF reaches the file unchanged.
  std::ofstream out(ruta, std::ios::binary | std::ios::trunc);
  out.write(contenido.data(), static_cast<std::streamsize>(contenido.size()));
  out.close();
  // Checked after close, so a failure when the data is flushed also ends the run.
  if (!out) standins::Falla(con, {"NO SE PUDO ESCRIBIR EL FICHERO " + text::Utf8ToCp1252(ruta.string())});
}

}  // namespace

int PROGRAMA_RESULTA(const std::vector<std::string>& args, std::ostream& consola) {
  using standins::ListadoAscii;
  using standins::Falla;
  return tools::RunTool(consola, [&](tools::Console& con) {
    standins::Presenta(con, "RESULTA", "GRAFICOS SVG DE LOS CORTES DE UNA REPRESENTACION");
    if (args.size() < 2) Falla(con, {"USO: RESULTA <FICHERO DE REPRESENTACION .RDR>"});
    // A caller that does not quote the path hands its blanks over as further arguments.
    std::string rdr = args[1];
    // The pieces are joined with one blank each, then trimmed at both ends.
    for (std::size_t k = 2; k < args.size(); ++k) rdr += " " + args[k];
    rdr = tools::TrimBlanks(rdr);
    fs::path rdrHost;
    try {
      rdrHost = tools::RutaHost(rdr);
    } catch (const tools::FortranIoError&) {
      Falla(con, {"SE HA PRODUCIDO UN ERROR AL INTENTAR ABRIR", "EL FICHERO DE REPRESENTACION " + rdr});
    }
    const DefinicionResulta d = LeeDefinicion(con, rdrHost.string(), rdr);

    // Every input is read before anything is written.
    if (d.ficheros.empty()) Falla(con, {"LA DEFINICION " + rdr + " NO NOMBRA NINGUN FICHERO DE MEDIDA"});
    std::vector<Fichero> ficheros;
    for (const std::string& f : d.ficheros) {
      // A blank name is refused before any listing is read; each name gets ".ASC" appended.
      if (tools::TrimBlanks(f).empty()) Falla(con, {"LA DEFINICION " + rdr + " TIENE UN FICHERO DE MEDIDA SIN NOMBRE"});
      ficheros.push_back(Fichero{f, standins::LeeListado(con, f + ".ASC"), 0});
    }
    const std::string& marcador = d.galibo;
    std::optional<ListadoAscii> galibo;
    // The mask is read only when the definition names one.
    if (!marcador.empty()) galibo = standins::LeeListado(con, marcador + ".ASC");

    Informe informe;
    const bool intercambia = d.intercambia;
    // Comparing needs at least two files; with one, each file gets its own plots.
    const bool compara = d.compara && ficheros.size() > 1;
    std::vector<std::pair<std::string, GraficoSvg>> graficos;
    // The definition's stem starts every output name.
    const std::string base = rdrHost.stem().string();
    // Unsupported settings are reported even when no graphics are asked for.
    NoDibujado(d, informe);

    if (!d.graficos) {
      informe.No("GRAFICOS: LA DEFINICION NO PIDE NINGUNO");
    } else {
      Normaliza(d, ficheros, intercambia, informe);
      if (intercambia) informe.dibujado.push_back("COMPONENTES INTERCAMBIADAS: C1 ES LA SEGUNDA FUNCION DE CADA FICHERO");
      if (d.salvar) informe.dibujado.push_back("SALVAR: LOS GRAFICOS SE GUARDAN SIEMPRE COMO SVG");

      // The cuts, from the first file's values.
      std::vector<Corte> cortes;
      const ListadoAscii& primero = ficheros[0].listado;
      for (const bool arg4 : {false, true}) {
        const CortesDefinicion& pedidos = arg4 ? d.cortesArg4 : d.cortesArg3;
        if (!pedidos.pedidos) continue;
        if (pedidos.todos) {
          const std::int32_t n = arg4 ? primero.n2 : primero.n1;
          for (std::int32_t k = 1; k <= n; ++k) cortes.push_back({arg4, arg4 ? primero.En(1, k).y : primero.En(k, 1).x});
        } else if (pedidos.lista) {
          for (const text::Numero& v : pedidos.valores)
            if (v.Presente()) cortes.push_back({arg4, v.valor});
        }
      }
      if (cortes.empty()) informe.No("CORTES: LA DEFINICION NO PIDE NINGUNO");
      std::vector<std::string> tipos;
      if (d.modulo) tipos.push_back("MOD");
      if (d.fase) tipos.push_back("FASE");
      if (tipos.empty()) informe.No("GRAFICOS: LA DEFINICION NO PIDE NI MODULO NI FASE");

      // One plot per cut with every file when the files are compared, else one per file.
      std::vector<std::vector<std::size_t>> grupos;
      if (compara) {
        grupos.emplace_back();
        for (std::size_t f = 0; f < ficheros.size(); ++f) grupos.back().push_back(f);
      } else {
        for (std::size_t f = 0; f < ficheros.size(); ++f) grupos.push_back({f});
      }
      // Counts plots actually produced, giving them consecutive numbers zero-padded to two digits.
      int numero = 0;
      for (const std::vector<std::size_t>& grupo : grupos)
        for (const Corte& corte : cortes)
          for (const std::string& tipo : tipos) {
            const bool modulo = tipo == "MOD";
            // The group's first file supplies the variable names and units for titles and labels.
            const ListadoAscii& guia = ficheros[grupo[0]].listado;
            const std::string variable = corte.arg4 ? guia.interior : guia.exterior;
            const std::string frente = corte.arg4 ? guia.exterior : guia.interior;
            const std::string unidad = corte.arg4 ? guia.unidadExterior : guia.unidadInterior;
            const std::string unidadCorte = corte.arg4 ? guia.unidadInterior : guia.unidadExterior;
            const std::string valorCorte = Cifra(corte.valor);
            GraficoSvg g;
            std::string nombres;
            // X limits come from every sample of the plot's curves; Y limits only from finite
            // ones.
            double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
            for (std::size_t f : grupo) {
              const Fichero& fichero = ficheros[f];
              const ListadoAscii& l = fichero.listado;
              const std::optional<std::int32_t> k = Indice(l, corte);
              // A file without the cut value is skipped, and the plot keeps the other files'
              // curves.
              if (!k) {
                informe.No("CORTE " + variable + " = " + valorCorte + ": NO ES UN VALOR DE " + fichero.cabecera);
                continue;
              }
              if (!modulo && l.tipoValor == "REAL ") {
                informe.No("FASE DE " + fichero.cabecera + ": SUS VALORES SON REALES Y NO TIENEN FASE");
                continue;
              }
              // Lists only the files that contribute curves, for the title, subtitle and summary.
              nombres += (nombres.empty() ? "" : ", ") + NombreFichero(fichero.cabecera);
              for (int componente = 1; componente <= 2; ++componente) {
                if (!(componente == 1 ? d.componente1 : d.componente2)) continue;
                // With intercambia, component 1 draws function 2 and component 2 draws function 1.
                const int funcion = intercambia ? 3 - componente : componente;
                if (funcion == 2 && l.funcion2.empty()) {
                  informe.No("COMPONENTE " + std::to_string(componente) + " DE " + fichero.cabecera +
                             ": EL FICHERO TIENE UNA SOLA FUNCION");
                  continue;
                }
                CurvaSvg c;
                c.clase = "curve";
                std::string etiqueta = componente == 1 ? d.etiquetaComponente1 : d.etiquetaComponente2;
                if (etiqueta.empty()) etiqueta = componente == 1 ? "C1" : "C2";
                // The file name is appended only when several files share the plot.
                c.etiqueta = etiqueta + (grupo.size() > 1 ? " - " + NombreFichero(fichero.cabecera) : "");
                // data-file is the file's 1-based position in the definition's list.
                c.atributos = {{"data-file", std::to_string(f + 1)},
                               {"data-component", std::to_string(componente)},
                               {"data-source", NombreFichero(fichero.cabecera)}};
                const std::int32_t n = corte.arg4 ? l.n1 : l.n2;
                for (std::int32_t m = 1; m <= n; ++m) {
                  // For arg4 the varying first argument m runs against fixed column k; otherwise
                  // row k is fixed.
                  const ListadoAscii::Dato& d = corte.arg4 ? l.En(m, *k) : l.En(*k, m);
                  const double x = corte.arg4 ? d.x : d.y;
                  // Only magnitudes are normalised. A zero amplitude stays -infinity, drawn on the
                  // bottom edge.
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
            // A plot with no curve is dropped before numbering, so file numbers have no gaps.
            if (g.curvas.empty()) continue;

            // The envelope mask over the magnitude against theta (the mask's abscissa); the axes follow
            // the measurement, the mask is clipped to them.
            std::string conGalibo;
            double maxGalibo = -HUGE_VAL;
            if (modulo && galibo) {
              // The mask is drawn only when the plot's abscissa is theta.
              if (text::UCase(frente) == "THETA") {
                // For a SIN(TH) mask, abscissa values beyond ±1 are skipped and the rest turned to
                // degrees: 0.5 gives 30.
                const bool seno = text::UCase(galibo->interior) == "SIN(TH)";
                for (int funcion = 1; funcion <= 2; ++funcion) {
                  CurvaSvg c;
                  c.clase = "mask";
                  const std::string nombre = funcion == 1 ? "CP" : "XP";
                  c.etiqueta = (d.etiquetaGalibo.empty() ? std::string("Gálibo") : d.etiquetaGalibo) + " " + nombre;
                  c.atributos = {{"data-function", nombre}, {"data-source", NombreFichero(marcador)}};
                  // Only the mask's first row is read, across all its n2 values.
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

            // With no title in the definition, the contributing file names serve.
            g.titulo = d.titulo.empty() ? nombres : d.titulo;
            g.subtitulo = variable + " = " + valorCorte + (unidadCorte.empty() ? "" : " " + unidadCorte) + " - " + nombres;
            g.etiquetaX = frente + (unidad.empty() ? "" : " (" + unidad + ")");
            g.etiquetaY = modulo ? (d.etiquetaY.empty() ? std::string("dB") : d.etiquetaY) : "Fase (°)";
            // The X axis is never rounded outward, so curves reach both edges.
            g.ejeX = Eje(d.ejeX, minX, maxX, d.ejeX.paso.valor, false);
            if (modulo) {
              // Room above the measurement for the mask's levels near it.
              const double pasoY = d.ejeY.paso.valor > 0 ? d.ejeY.paso.valor : 10;
              // The top rises to the mask's peak but no more than two steps above the data: data 0
              // with mask 5 and step 10 gives 5; mask 30 gives 20.
              const double techo = std::max(maxY, std::min(maxGalibo, maxY + 2 * pasoY));
              g.ejeY = Eje(d.ejeY, minY, techo, pasoY, true);
            } else {
              // Phases within ±180 use a fixed -180 to 180 axis in 45-degree steps; wider ones get
              // a rounded automatic axis.
              g.ejeY = minY >= -180 && maxY <= 180 ? EjeSvg{-180, 180, 45} : EjeAutomatico(minY, maxY, 45, true);
            }
            g.rejilla = d.rejilla;
            g.rejillaFina = d.rejillaFina;

            ++numero;
            // For example "ANT_03_PHI_90.00_MOD" for the third plot, a PHI cut at 90 and the
            // modulus.
            std::string nombre = base + "_" + (numero < 10 ? "0" : "") + std::to_string(numero) + "_" + Limpio(variable) +
                                 "_" + valorCorte + "_" + tipo;
            // Without comparison, several files are told apart by the 1-based suffix of the
            // group's file, like "_F2".
            if (!compara && ficheros.size() > 1) nombre += "_F" + std::to_string(grupo[0] + 1);
            nombre += ".svg";
            // The name is converted to Windows-1252 to match the summary's other text.
            informe.dibujado.push_back(text::Utf8ToCp1252(nombre) + ": " + (modulo ? "MODULO (dB)" : "FASE (GRADOS)") +
                                       " FRENTE A " + frente + ", CORTE " + variable + " = " + valorCorte + ", " +
                                       std::to_string(g.curvas.size()) + " CURVAS DE " + nombres + conGalibo);
            graficos.emplace_back(nombre, std::move(g));
          }
    }

    // The plots and the summary.
    const fs::path carpeta = rdrHost.parent_path();
    // Plots are written only after every plot has been built.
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
    // An empty section says NADA instead of being left blank.
    if (informe.dibujado.empty()) resumen += "  NADA" + crlf;
    resumen += crlf + "NO DIBUJADO NI CALCULADO:" + crlf;
    for (const std::string& l : informe.noDibujado) resumen += "  " + l + crlf;
    if (informe.noDibujado.empty()) resumen += "  NADA" + crlf;
    // The summary goes beside the plots, named after the definition's stem.
    const fs::path rutaResumen = carpeta / (base + "_RESULTA.TXT");
    EscribeFichero(con, rutaResumen, resumen);

    con.Free({"GRAFICOS SVG ESCRITOS:", static_cast<std::int64_t>(graficos.size())});
    std::string resumenWin = rdr;
    const std::size_t punto = resumenWin.find_last_of('.');
    // The console name comes from the path as given, with its extension removed only when the last
    // dot follows the last slash or backslash: "D:\DAT.V1\ANT" keeps its dot.
    if (punto != std::string::npos && (resumenWin.find_last_of("\\/") == std::string::npos || punto > resumenWin.find_last_of("\\/")))
      resumenWin.erase(punto);
    con.Free({"RESUMEN: " + resumenWin + "_RESULTA.TXT"});
    con.Stop(" - FIN DEL PROGRAMA RESULTA (SUSTITUTO) -");
  });
}

}  // namespace corvane::resulta
