#include "processing/ReglasProcesado.h"

#include <algorithm>
#include <cmath>

#include "acqdef/RangosDefinicion.h"
#include "acqdef/RevisionRango.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "processing/ProcProcesado.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"
#include "base/TipoMedida.h"

namespace corvane::processing {

namespace {

// A tool that reads E_TH and E_PH from each pair: the acquisition must measure both.
std::optional<CondicionProcesado> DosPolarizaciones(const std::string& herramienta, const acqdef::DefinicionAdquisicion& d) {
  using acqdef::ClasePolarizacion;
  if (d.polarizacion == ClasePolarizacion::HV || d.polarizacion == ClasePolarizacion::CX) return std::nullopt;
  const std::string medida = d.polarizacion == ClasePolarizacion::Ninguna ? "no polarisation"
                                                                         : "only " + std::string(acqdef::Codigo(d.polarizacion));
  return CondicionProcesado{herramienta + " needs both polarisations of the measurement (H/V or C/X)",
                            "the acquisition definition measures " + medida};
}

// What a pair of the acquisition holds: its cuts (the values of the inner variable, one record's
// samples) and the points of each cut (the outer variable, the records), as the run writes it: a
// sweep along AZIM or EJEX runs along the records, any other along a record (the steps then run
// along the records). `barridoExterior`: the outer variable, the theta of the tools, is the sweep
// row (else the step row). None for a probe calibration, whose pairs are of its own, or a row
// without a count.
struct FormaPar {
  double cortes = 0, puntos = 0;
  bool barridoExterior = false;
};
std::optional<FormaPar> FormaDelPar(const acqdef::DefinicionAdquisicion& d) {
  using acqdef::ClaseEje;
  using acqdef::ClaseMedida;
  if (d.tipo == ClaseMedida::Ninguna || d.tipo == ClaseMedida::CPCal) return std::nullopt;
  const std::optional<double> barrido =
      acqdef::PuntosFila(d.barrido.Inicio().valor, d.barrido.Fin().valor, d.barrido.Incremento().valor);
  const std::optional<double> salto = acqdef::PuntosFila(d.salto.Inicio().valor, d.salto.Fin().valor, d.salto.Incremento().valor);
  if (!barrido || !salto) return std::nullopt;
  const bool barridoExterior = (d.barrido.eje == ClaseEje::AZIM || d.barrido.eje == ClaseEje::EJEX) && d.tipo != ClaseMedida::CPEP;
  // Rounded as the run counts them.
  const double puntosBarrido = std::nearbyint(*barrido), pasos = std::nearbyint(*salto);
  return barridoExterior ? FormaPar{pasos, puntosBarrido, true} : FormaPar{puntosBarrido, pasos, false};
}

std::string Cuenta(double n, const char* nombre) { return text::FormatDecimal(n) + " " + nombre + (n == 1 ? "" : "s"); }

// KARVO and the compact-range QUINDAL hold a pair of two values of its inner variable by at most
// 801 of its outer one: a larger pair stops the program at every frequency, before it writes
// anything, and a pair of one cut has no second plane. KARVO finds a cut's peak through four of its
// samples.
constexpr double kCortes = 2;
constexpr double kPuntosMaximos = 801;
std::optional<CondicionProcesado> DosCortes(const std::string& herramienta, double puntosMinimos,
                                            const acqdef::DefinicionAdquisicion& d) {
  const std::optional<FormaPar> forma = FormaDelPar(d);
  if (!forma || (forma->cortes == kCortes && forma->puntos >= puntosMinimos && forma->puntos <= kPuntosMaximos))
    return std::nullopt;
  const std::string puntos = puntosMinimos > 1 ? text::FormatDecimal(puntosMinimos) + " to 801" : "at most 801";
  return CondicionProcesado{herramienta + " takes 2 cuts of " + puntos + " points each",
                            "the acquisition definition measures " + Cuenta(forma->cortes, "cut") + " of " +
                                Cuenta(forma->puntos, "point")};
}

// KARVO's theta runs within -90 to 90 degrees, through 0 (the sample its planes are referred to):
// see the header.
constexpr double kThetaKarvo = 90;
std::optional<CondicionProcesado> ThetaDeKarvo(const acqdef::DefinicionAdquisicion& d) {
  const std::optional<FormaPar> forma = FormaDelPar(d);
  if (!forma) return std::nullopt;
  const acqdef::FilaDefinicion& theta = forma->barridoExterior ? d.barrido : d.salto;
  const double inicio = theta.Inicio().valor, fin = theta.Fin().valor;
  if (inicio >= -kThetaKarvo && fin <= kThetaKarvo && inicio <= 0 && fin >= 0) return std::nullopt;
  return CondicionProcesado{"KARVO converts cuts whose theta runs within -90° to 90° through 0°",
                            "the acquisition definition measures theta along " +
                                acqdef::NombraFila(d, forma->barridoExterior, false)};
}

// Each frequency processed is one the acquisition measures: the first few of those it does not
// measure by name, as the processing definition writes them.
std::optional<CondicionProcesado> FrecuenciasMedidas(const acqdef::DefinicionAdquisicion& d, const SeleccionProcesado& s) {
  constexpr std::size_t kNombradas = 5;
  std::vector<std::string> fuera;
  for (const config::FrecuenciaMHz& f : s.frecuencias)
    if (std::none_of(d.frecuencias.begin(), d.frecuencias.end(), [&f](const config::FrecuenciaMHz& m) { return m.MismaQue(f); }))
      fuera.push_back(f.Texto());
  if (fuera.empty()) return std::nullopt;
  std::string lista;
  for (std::size_t i = 0; i < fuera.size() && i < kNombradas; ++i) lista += (i == 0 ? "" : ", ") + text::QuoteForBox(fuera[i]);
  lista += " GHz";
  if (fuera.size() > kNombradas) lista += " and " + std::to_string(fuera.size() - kNombradas) + " more";
  return CondicionProcesado{"Each frequency processed must be one the acquisition measures",
                            "the acquisition definition does not measure " + lista};
}

bool Esferica(acqdef::ClaseMedida tipo) { return tipo == acqdef::ClaseMedida::CPEE || tipo == acqdef::ClaseMedida::CPEP; }

// The tool takes the measurement's type (HerramientasMedida): what it takes, and the type measured.
std::optional<CondicionProcesado> TipoQueToma(HerramientaProcesado herramienta, const acqdef::DefinicionAdquisicion& d) {
  if (Toma(herramienta, d.tipo)) return std::nullopt;
  const FilaTipoMedida* tipo = FilaTipo(d.tipo);
  return CondicionProcesado{LoQueToma(herramienta),
                            "the acquisition definition measures " +
                                (tipo != nullptr ? std::string(tipo->texto) : std::string("no measurement type"))};
}

// Of a spherical measurement, at least one theta mode and one phi mode, one fewer than the theta
// modes its step counts. A step of no count has had the box of its own rule.
std::optional<CondicionProcesado> ModosEsfericos(const acqdef::DefinicionAdquisicion& d) {
  if (!Esferica(d.tipo)) return std::nullopt;
  const std::optional<std::int16_t> modos = acqdef::ModosMaximo(std::string(ClaveDe(d.tipo)), d.salto.Incremento().valor);
  if (!modos || *modos >= 2) return std::nullopt;
  return CondicionProcesado{"TRAMUL/MOLTEP takes at least 1 theta mode and 1 phi mode, one fewer than the theta modes the step counts",
                            "the acquisition definition's " + acqdef::NombraFila(d, false, true) + " counts " +
                                Cuenta(*modos, "mode")};
}

const char* const kQuindalCompacto = "The compact range compensation (QUINDAL COMPACTO)";

std::vector<ReglaProcesado> ReglasDeHerramientas() {
  using H = HerramientaProcesado;
  using D = acqdef::DefinicionAdquisicion;
  using S = SeleccionProcesado;
  auto tipo = [](H h) {
    return ReglaProcesado{std::string(FilaDe(h)->nombre) + ": a measurement type it takes", h,
                          [h](const D& d, const S&) { return TipoQueToma(h, d); }, true};
  };
  return {
      {"the frequencies: each one the acquisition measures", H::Frecuencias,
       [](const D& d, const S& s) { return FrecuenciasMedidas(d, s); }},
      tipo(H::Quindal),
      tipo(H::QuindalCompacto),
      {"the compact-range QUINDAL: both polarisations", H::QuindalCompacto,
       [](const D& d, const S&) { return DosPolarizaciones(kQuindalCompacto, d); }},
      {"the compact-range QUINDAL: 2 cuts of at most 801 points", H::QuindalCompacto,
       [](const D& d, const S&) { return DosCortes(kQuindalCompacto, 1, d); }},
      tipo(H::Esferica),
      {"TRAMUL/MOLTEP: a step that counts 2 modes", H::Esferica, [](const D& d, const S&) { return ModosEsfericos(d); }},
      tipo(H::Karvo),
      {"KARVO: both polarisations", H::Karvo, [](const D& d, const S&) { return DosPolarizaciones("KARVO", d); }},
      {"KARVO: 2 cuts of 4 to 801 points", H::Karvo, [](const D& d, const S&) { return DosCortes("KARVO", 4, d); }},
      {"KARVO: theta within -90 to 90 degrees through 0", H::Karvo, [](const D& d, const S&) { return ThetaDeKarvo(d); }},
      tipo(H::Ravun),
      tipo(H::Lisot),
      tipo(H::Bentra),
  };
}

}  // namespace

bool SeleccionProcesado::Selecciona(HerramientaProcesado h) const {
  switch (h) {
    case HerramientaProcesado::Frecuencias: return true;
    case HerramientaProcesado::Quindal: return quindal;
    case HerramientaProcesado::QuindalCompacto: return quindalCompacto;
    case HerramientaProcesado::Esferica: return esferica;
    case HerramientaProcesado::Karvo: return karvo;
    case HerramientaProcesado::Ravun: return ravun;
    case HerramientaProcesado::Lisot: return lisot;
    case HerramientaProcesado::Bentra: return bentra;
  }
  return false;
}

SeleccionProcesado SeleccionActual() {
  const DefinicionProcesado& d = DatosProcesado;
  SeleccionProcesado s;
  s.quindal = Elegida(d.quindal);
  s.quindalCompacto = Elegida(d.quindalCompacto);
  s.esferica = d.tramul || d.moltep;
  s.karvo = Elegida(d.karvo);
  s.ravun = Elegida(d.ravun);
  s.lisot = Elegida(d.lisot);
  s.bentra = Elegida(d.bentra);
  s.frecuencias = FrecuenciasProcesado;
  return s;
}

const std::vector<ReglaProcesado>& ReglasProcesado() {
  static const std::vector<ReglaProcesado> reglas = ReglasDeHerramientas();
  return reglas;
}

std::vector<FallaProcesado> FallasProcesado(const SeleccionProcesado& seleccion,
                                            const acqdef::DefinicionAdquisicion& definicion) {
  std::vector<FallaProcesado> fallas;
  for (const ReglaProcesado& regla : ReglasProcesado()) {
    if (!seleccion.Selecciona(regla.herramienta)) continue;
    // A tool refused the type has nothing more to be told.
    if (!regla.deTipo && regla.herramienta != HerramientaProcesado::Frecuencias && !Toma(regla.herramienta, definicion.tipo))
      continue;
    if (std::optional<CondicionProcesado> condicion = regla.revisa(definicion, seleccion))
      fallas.push_back({&regla, std::move(*condicion)});
  }
  return fallas;
}

std::optional<acqdef::AvisoDefinicion> CajaProcesado(const std::vector<FallaProcesado>& fallas,
                                                     const std::string& adquisicion) {
  if (fallas.empty()) return std::nullopt;
  std::string texto;
  for (const FallaProcesado& f : fallas)
    texto += (texto.empty() ? "" : ";" + std::string(text::kCrLf)) + f.condicion.necesita + "," + text::kCrLf + "and " +
             f.condicion.mide;
  return acqdef::AvisoDefinicion{texto + ":" + text::kCrLf + text::QuoteForBox(adquisicion), "DATA PROCESSING WARNING",
                                 forms::vbExclamation};
}

std::optional<acqdef::AvisoDefinicion> NadaQueEjecutar(const SeleccionProcesado& seleccion) {
  if (!seleccion.Vacia()) return std::nullopt;
  return acqdef::AvisoDefinicion{"Data processing must have at least one compensation or transformation." +
                                     std::string(text::kCrLf) + "Please select one.",
                                 "DATA PROCESSING WARNING", forms::vbExclamation};
}

std::optional<acqdef::AvisoDefinicion> HerramientasExcluyentes(bool quindal, bool quindalCompacto, bool esferica,
                                                               bool karvo, const std::string& fichero) {
  using text::kCrLf;
  std::vector<std::string> pares;
  if (quindal && quindalCompacto) pares.push_back("a QUINDAL and a QUINDAL COMPACTO block (the two compensations)");
  if (esferica && karvo) pares.push_back("a TRAMUL or MOLTEP and a KARVO block (two far-field transformations)");
  if (pares.empty()) return std::nullopt;
  std::string texto = "The data processing file holds " + pares.front();
  if (pares.size() > 1) texto += "," + std::string(kCrLf) + "and " + pares.back();
  return acqdef::AvisoDefinicion{texto + "," + kCrLf + "which exclude each other: each leaves its result under the same names." +
                                     kCrLf + text::QuoteForBox(fichero) + kCrLf +
                                     (pares.size() > 1 ? "Please keep one of each pair." : "Please keep one of them."),
                                 "DATA PROCESSING WARNING", forms::vbExclamation};
}

}  // namespace corvane::processing
