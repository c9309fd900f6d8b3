#include "acquisition/VeskCalG_datos.h"

#include <cmath>
#include <cstdio>

#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskG_datos.h"
#include "platform/clock/clock.h"
#include "platform/error/vberror.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "base/Globales.h"
#include "base/TipoMedida.h"
#include "base/VeskFunciones.h"

namespace text = corvane::text;
namespace paths = corvane::paths;

namespace {

std::string RellenoCalibracion(const std::string& s, std::size_t ancho) {
  return s.size() >= ancho ? s : s + std::string(ancho - s.size(), ' ');
}

// Why a sample cannot be written, or empty.
std::string Decodifica(const TablaMuestras& m, int a, int b, int slot, double& re, double& im) {
  if (!m.DentroDeLimites(a, b, slot, 1) || !m.Escrita(a, b, slot, 1)) return "was never measured";
  if (!DecodificaMuestra(*m.Lee(a, b, slot, 1), re, im)) return "is not a number";
  return "";
}

// One variable line: the label, start, end, unit and count in their columns. A zero is written as
// the calibration headers have always written it: "00.00000000E-01" as a start, "00.00000000E+00"
// as an end (the conical cut's single THETA).
std::string LineaVariable(const std::string& nombre, double inicio, double fin, int cuenta) {
  std::string ini = TextoExponente(inicio), f = fin == 0 ? "00.00000000E+00" : TextoExponente(fin);
  std::string c = std::to_string(cuenta);
  // A negative start takes the label's last blank, so every field keeps its columns.
  std::string etiqueta = nombre;
  while (!etiqueta.empty() && etiqueta.back() == ' ') etiqueta.pop_back();
  return RellenoCalibracion(etiqueta, ini[0] == '-' ? 17 : 18) + ini + (f[0] == '-' ? "  " : "   ") + f + " Deg" +
         std::string(c.size() < 6 ? 6 - c.size() : 0, ' ') + c + " EQUI  S";
}

}  // namespace

std::string TextoExponente(double valor) {
  if (valor == 0) return "00.00000000E-01";
  double a = std::fabs(valor);
  int e = static_cast<int>(std::floor(std::log10(a))) - 1;
  double m = a / std::pow(10.0, e);
  if (m < 10) m *= 10, --e;
  if (m >= 99.999999995) m /= 10, ++e;
  char mantisa[32];
  std::snprintf(mantisa, sizeof mantisa, "%011.8f", m);
  char exponente[16];
  std::snprintf(exponente, sizeof exponente, "%c%02d", e < 0 ? '-' : '+', std::abs(e));
  return std::string(valor < 0 ? "-" : "") + mantisa + "E" + exponente;
}

int ValoresTheta(int puntos) { return puntos < 1 ? 0 : (puntos + 1) / 2; }

int RanuraFrecuenciaCalibracion(int i) { return ModoMultifrecuencia() ? i : 1; }

std::string CombinaCortesPrincipales(const TablaMuestras& m, int puntos, int slot, std::vector<double>& valores) {
  // h whole: with an even count the centre is the last point of the first half, and p+ never
  // passes the last point.
  const int h = ValoresTheta(puntos);
  valores.clear();
  if (h < 1) return "the cuts have no points";
  valores.reserve(static_cast<std::size_t>(2 * h * 4 * 2));
  double maximo = 0;
  // Column c of function f: the weight and the cut of the combination; points after the centre
  // for phi 0 and 90, before it for 180 and 270.
  static constexpr int kPeso[2][4] = {{1, 0, -1, 0}, {0, -1, 0, 1}};
  for (int f = 1; f <= 2; ++f)
    for (int t = 1; t <= h; ++t)
      for (int c = 1; c <= 4; ++c) {
        const int punto = c <= 2 ? h + t - 1 : h - t + 1;
        double re = 0, im = 0;
        const std::string fallo = Decodifica(m, punto, f, slot, re, im);
        if (!fallo.empty())
          return "The sample of point " + std::to_string(punto) + " of principal cut " + std::to_string(f) + " " + fallo;
        const double peso = kPeso[f - 1][c - 1];
        re *= peso, im *= peso;
        maximo = std::max(maximo, std::sqrt(re * re + im * im));
        valores.push_back(re);
        valores.push_back(im);
      }
  if (!(maximo > 0)) {
    valores.clear();
    return "Every sample of both principal cuts is zero: they cannot be scaled to a largest magnitude of 1";
  }
  for (double& v : valores) v /= maximo;
  return "";
}

std::string ValoresCorteConico(const TablaMuestras& m, int puntos, int slot, std::vector<double>& valores) {
  valores.clear();
  if (puntos < 1) return "the conical cut has no points";
  std::vector<double> eth;
  for (int k = 1; k <= puntos; ++k) {
    double re = 0, im = 0;
    const std::string fallo = Decodifica(m, 1, k, slot, re, im);
    if (!fallo.empty()) return "The sample of point " + std::to_string(k) + " of the conical cut " + fallo;
    eth.push_back(re);
    eth.push_back(im);
  }
  valores = eth;
  // E_PH: the cut times 0, a negative part giving a negative zero.
  for (double v : eth) valores.push_back(v * 0.0);
  return "";
}

bool EscribeCabeceraCalibracion() {
  const bool principales = CortesPrincipales;
  const CabeceraPar& c = CabeceraEnEscritura;
  const std::string& F = c.frecuencia;
  const corvane::acqdef::FilaDefinicion& barrido = corvane::acquisition::CorridaEnCurso().progreso.barrido.fila;
  std::string exterior, interior;
  if (principales) {
    const int h = ValoresTheta(PuntosBarrido);
    exterior = LineaVariable(c.exterior.nombre, 0, (h - 1) * barrido.incremento.valor, h);
    interior = LineaVariable(c.interior.nombre, 0, 270, 4);
  } else {
    double inicio = barrido.inicio.valor;
    if (barrido.fin.valor < inicio) inicio -= 360;
    exterior = LineaVariable(c.exterior.nombre, 0, 0, 1);
    interior = LineaVariable(c.interior.nombre, inicio, inicio + (PuntosBarrido - 1) * barrido.incremento.valor,
                             PuntosBarrido);
  }
  const std::string frecuencia = kNombreFrecuencia + F + "E+00" + "   " + F + "E+00" + kUnidadFrecuencia + "    1 " +
                                 kFormatoValores + kUnidadValores;
  return EscribeCabecera(TextoCabecera(exterior, interior, frecuencia, corvane::ShortDate()));
}

namespace {

// The values of the pair being saved; false after the status text and a box.
bool ValoresBinario(int i, std::string& bytes) {
  std::vector<double> valores;
  const int slot = RanuraFrecuenciaCalibracion(i);
  const std::string fallo = CortesPrincipales
                                ? CombinaCortesPrincipales(MuestrasAdquisicion, PuntosBarrido, slot, valores)
                                : ValoresCorteConico(MuestrasCortesConicos, PuntosBarrido, slot, valores);
  if (!fallo.empty()) {
    PonTextoVesk("Error al representar los datos");
    DetieneAdquisicion(fallo + " at " + FrecuenciasMedida[static_cast<std::size_t>(i)].Milesimas() + " GHz." + text::kCrLf +
            "The calibration files of this frequency have not been written and the calibration has been stopped.");
    return false;
  }
  bytes.clear();
  bytes.reserve(valores.size() * 8);
  for (double v : valores) {
    PonDobleBinario(bytes, v);
    PosicionBinario = static_cast<std::int32_t>(bytes.size()) - 7;
  }
  return true;
}

}  // namespace

bool EscribeBinarioCalibracion(int i) {
  std::string bytes;
  return ValoresBinario(i, bytes) && GuardaBinario(bytes);
}

bool GuardaCalibracionFrecuencia(const corvane::config::FrecuenciaMHz& frecuencia, int i, const std::string& prefijo) {
  // Both functions always: the binary holds E_TH and E_PH whatever the polarisation.
  const corvane::FilaTipoMedida& tipo = *corvane::FilaTipo(corvane::TipoMedida::CPCal);
  CabeceraEnEscritura = {};
  CabeceraPar& c = CabeceraEnEscritura;
  c.hora = corvane::TimeOfDay();
  PonTextoVesk("CONFIGURACIÓN DEL FICHERO DE CABECERA");
  const std::string codigo = frecuencia.Codigo();
  AnadeTextoVesk(text::kCrLf + tipo.tituloFichero + text::kCrLf + "FICHERO PARA LA FRECUENCIA " + frecuencia.Texto() + "GHz");
  const std::string base = paths::InFolder(text::Trim(CalibracionesAdquisicion), {DirectorioAdq, prefijo + "_" + codigo});
  c.rutaCabecera = base + "." + tipo.extensionCabecera;
  c.rutaBinario = base + "." + tipo.extensionBinario;
  c.interior.nombre = RellenoCalibracion("PHI", 18);
  c.exterior.nombre = RellenoCalibracion("THETA", 18);
  c.funciones = 2;
  c.nombresFuncion = {RellenoCalibracion(tipo.funciones.hv[0], 17), RellenoCalibracion(tipo.funciones.hv[1], 17)};
  c.frecuencia = FormateaCampoNumerico(frecuencia.Texto());

  // Every sample is decoded before anything is written.
  std::string bytes;
  if (!ValoresBinario(i, bytes)) return false;
  return GuardaPar(EscribeCabeceraCalibracion, [&bytes] { return GuardaBinario(bytes); });
}
