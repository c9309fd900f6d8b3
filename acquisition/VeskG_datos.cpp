#include "acquisition/VeskG_datos.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskTraza.h"
#include "acquisition/VeskVariablesCom.h"
#include "acquisition/instrumentos/Muestra.h"
#include "config/FicheroConfig.h"
#include "config/MedidasNombradas.h"
#include "platform/clock/clock.h"
#include "platform/error/vberror.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "base/FicherosDerivados.h"
#include "base/Funciones.h"
#include "base/TipoMedida.h"
#include "base/VeskFunciones.h"

namespace text = corvane::text;
namespace paths = corvane::paths;

namespace {

const std::string kValoresFuncion = "0.000000000      0    0    0    0    1";
const std::string kLineaUnused = "UNUSED            0.000000000       0.000000000             0 EQUI  S";

std::string Relleno(const std::string& s, std::size_t ancho) {
  return s.size() >= ancho ? s : s + std::string(ancho - s.size(), ' ');
}

std::string CuentaDerecha(int cuenta) {
  std::string t = std::to_string(cuenta);
  return t.size() >= 5 ? t : std::string(5 - t.size(), ' ') + t;
}

std::string CampoFin(const std::string& fin) {
  std::string campo = FormateaCampoNumerico(fin);
  return !campo.empty() && campo[0] == '-' ? campo : " " + campo;
}

// The row of the type in use, whose pairs this writer writes: every type's but the probe
// calibration's, which has a writer of its own (VeskCalG_datos).
const corvane::FilaTipoMedida* TipoDelPar() {
  const corvane::FilaTipoMedida* tipo = corvane::FilaTipo(TipoMedidaAdq);
  return tipo != nullptr && !tipo->calibracion ? tipo : nullptr;
}

// The pair's path without its extension: C:\CLIENTES\<folder>\<prefix>_<code>.
std::string BasePar(const corvane::config::FrecuenciaMHz& frecuencia) {
  return paths::InFolder(text::Trim(ClientesAdquisicion), {DirectorioAdq, PrefijoDatos + "_" + frecuencia.Codigo()});
}

// The sweep is the header's outer variable for AZIM and EJEX sweeps, the inner one for ROLL, ELEV
// and EJEY sweeps, and always the inner one in a spherical polar measurement.
bool BarridoExterior() {
  using corvane::acqdef::ClaseEje;
  const ClaseEje eje = corvane::acquisition::CorridaEnCurso().progreso.barrido.fila.eje;
  return (eje == ClaseEje::AZIM || eje == ClaseEje::EJEX) && TipoMedidaAdq != corvane::acqdef::ClaseMedida::CPEP;
}

// Records: for each function, each value of the outer variable, the inner values. The sample of
// (outer k, inner j) is found by its point and step, so a header whose inner variable is the
// sweep (spherical polar) still names the records it describes.
bool DecodificaBinario(int q, std::string& bytes) {
  const CabeceraPar& c = CabeceraEnEscritura;
  const int n = c.funciones, n1 = c.exterior.cuenta, n2 = c.interior.cuenta;
  int f = ModoMultifrecuencia() ? q : 1;
  bool exteriorEsBarrido = BarridoExterior();
  bytes.clear();
  bytes.reserve(static_cast<std::size_t>(n) * n1 * n2 * 16);
  PosicionBinario = 0;
  for (int b = 1; b <= n; ++b)
    for (int k = 1; k <= n1; ++k)
      for (int j = 1; j <= n2; ++j) {
        int punto = exteriorEsBarrido ? k : j;
        int paso = exteriorEsBarrido ? j : k;
        int ia = 0, ib = 0;
        IndicesMuestra(punto, paso, ia, ib);
        const std::optional<corvane::acquisition::Muestra> muestra =
            MuestrasAdquisicion.DentroDeLimites(ia, ib, f, b) ? MuestrasAdquisicion.Lee(ia, ib, f, b) : std::nullopt;
        double re = 0, im = 0;
        bool bien = muestra && DecodificaMuestra(*muestra, re, im);
        if (!bien) {
          PonTextoVesk("Error al representar los datos");
          DetieneAdquisicion("The sample of point " + std::to_string(punto) + ", step " + std::to_string(paso) + ", function " +
                  std::to_string(b) + " of frequency " +
                  FrecuenciasMedida[static_cast<std::size_t>(q)].Milesimas() + " GHz " +
                  (!muestra ? "was never measured" : "is not a number") +
                  ": the measurement file pair has not been written." + text::kCrLf +
                  "The trace file has been kept, so nothing measured is lost.");
          return false;
        }
        PonDobleBinario(bytes, re);
        PonDobleBinario(bytes, im);
        PosicionBinario = static_cast<std::int32_t>(bytes.size()) - 7;
      }
  return true;
}

}  // namespace

bool DecodificaMuestra(const corvane::acquisition::Muestra& muestra, double& re, double& im) {
  using corvane::acquisition::ParteMuestra;
  for (auto [parte, valor] : {std::pair{ParteMuestra::Real, &re}, std::pair{ParteMuestra::Imaginaria, &im}}) {
    if (!corvane::acquisition::ParteFinita(muestra, parte)) return false;
    // A long decode lets window events through, so the main window stays alive (STOP, the busy
    // indicator) while a run's pairs are written.
    corvane::DoEvents();
    *valor = *corvane::acquisition::ValorParte(muestra, parte);
  }
  return true;
}

void PonDobleBinario(std::string& bytes, double v) {
  std::uint64_t b = std::bit_cast<std::uint64_t>(v);
  for (int k = 0; k < 8; ++k) bytes.push_back(static_cast<char>((b >> (8 * k)) & 0xFF));
}

bool GuardaBinario(const std::string& bytes) {
  const std::string& ruta = CabeceraEnEscritura.rutaBinario;
  if (!ApartaFicheroExistente(ruta)) return false;
  return GuardaFicheroAdquisicion(text::Trim(ruta), bytes);
}

bool GuardaFicheroAdquisicion(const std::string& ruta, const std::string& contenido,
                              const std::function<std::string()>& alFallar) {
  if (corvane::config::GuardaFichero(ruta, contenido, "ERROR VESK", alFallar)) return true;
  AdquisicionAbortada = true;
  return false;
}

std::string NombreAntiguo(const std::string& ruta) {
  for (int n = 1;; ++n) {
    std::string nombre = NombreApartado(ruta, n);
    if (!paths::NameTaken(nombre)) return nombre;
  }
}

namespace {
// The files this run has set aside: where each was, and the name it went to.
std::vector<std::pair<std::string, std::string>> g_apartados;
}  // namespace

void AnotaApartado(const std::string& ruta, const std::string& destino) { g_apartados.emplace_back(ruta, destino); }

void OlvidaApartados() { g_apartados.clear(); }

std::string NotaApartados() { return corvane::NotaFicherosApartados(g_apartados); }

bool ApartaFicheroExistente(const std::string& ruta) {
  if (!paths::FileExists(ruta)) return true;
  std::string destino = NombreAntiguo(ruta);
  try {
    paths::Rename(ruta, destino);
    AnotaApartado(text::Trim(ruta), destino);
    return true;
  } catch (const corvane::VbError& e) {
    DetieneAdquisicion("The existing file " + text::QuoteForBox(ruta) + " cannot be renamed to " + text::QuoteForBox(destino) + ":" +
            text::kCrLf + e.Description() + text::kCrLf +
            "Nothing has been written over it.");
    return false;
  }
}

std::string TextoCabecera(const std::string& exterior, const std::string& interior, const std::string& frecuencia,
                          const std::string& fecha) {
  const CabeceraPar& c = CabeceraEnEscritura;
  std::vector<std::string> lineas = {"\f", "\f", "\f", "", "", "ORGANIZATION OF: " + c.rutaBinario,
                                     "CREATION: " + fecha + "     " + c.hora, "ver PATH", "",
                                     "LEVEL OF RECORDS: 1", "",
                                     " " + std::to_string(c.funciones) + " SEQUENCES OF 1 FUNCTIONS",
                                     ""};
  for (int i = 0; i < c.funciones; ++i) {
    lineas.push_back(c.nombresFuncion[static_cast<std::size_t>(i)] + kValoresFuncion);
    lineas.push_back(std::string(17, ' ') + kValoresFuncion);
    lineas.push_back("");
  }
  lineas.push_back(kLineaUnused);
  lineas.push_back(kLineaUnused);
  lineas.push_back(exterior);
  lineas.push_back(interior);
  lineas.push_back("");
  lineas.push_back(frecuencia);
  std::string contenido;
  for (const std::string& l : lineas) contenido += l + text::kCrLf;
  return contenido;
}

bool ApartaParExistente() {
  const std::string cabecera = text::Trim(CabeceraEnEscritura.rutaCabecera);
  try {
    for (const auto& [ruta, destino] : corvane::ApartaParConDerivados(cabecera, text::Trim(CabeceraEnEscritura.rutaBinario),
                                                                      corvane::config::MedidasDeRepresentacion))
      AnotaApartado(ruta, destino);
    return true;
  } catch (const corvane::VbError& e) {
    DetieneAdquisicion("The earlier files of " + text::QuoteForBox(cabecera) + " cannot be set aside:" + text::kCrLf +
                       e.Description() + text::kCrLf + "Nothing has been written over them.");
    return false;
  }
}

bool EscribeCabecera(const std::string& contenido) {
  if (!ApartaParExistente()) return false;
  return GuardaFicheroAdquisicion(text::Trim(CabeceraEnEscritura.rutaCabecera), contenido);
}

namespace {

// The header of a measurement pair, as CabeceraEnEscritura describes it, created on `fecha` at
// its time.
std::string TextoCabeceraMedida(const std::string& fecha) {
  auto variable = [](const VariableCabecera& v) {
    bool negativo = !v.inicio.empty() && v.inicio[0] == '-';
    return v.nombre + (negativo ? " " + v.inicio + "     " : v.inicio + "      ") + v.fin + "    " + v.unidad +
           CuentaDerecha(v.cuenta) + " EQUI  S";
  };
  const CabeceraPar& c = CabeceraEnEscritura;
  return TextoCabecera(variable(c.exterior), variable(c.interior),
                       kNombreFrecuencia + c.frecuencia + "       " + c.frecuencia + "    " + kUnidadFrecuencia + "    1 " +
                           kFormatoValores,
                       fecha);
}

bool MismoContenido(const std::string& ruta, const std::string& contenido) {
  try {
    return paths::FileExists(ruta) && paths::FileLen(ruta) == contenido.size() && paths::ReadAll(ruta) == contenido;
  } catch (const corvane::VbError&) {
    return false;
  }
}

// One file of a frequency's pair. A saving this run had begun before (`repetida`: it was stopped,
// or cut by a crash or a full disc) finds what it wrote then whole, byte for byte what it writes
// now: that file is left as it is, neither written again nor set aside. Anything else there is
// moved aside first, as ever: before the header, the earlier pair with what was computed from it
// (ApartaParExistente); before the binary, whatever stands under its name still.
bool EscribeFicheroPar(const std::string& ruta, const std::string& contenido, bool repetida, bool cabecera) {
  if (repetida && MismoContenido(text::Trim(ruta), contenido)) return true;
  if (!(cabecera ? ApartaParExistente() : ApartaFicheroExistente(ruta))) return false;
  return GuardaFicheroAdquisicion(text::Trim(ruta), contenido);
}

}  // namespace

bool EscribeCabeceraMedida() { return EscribeCabecera(TextoCabeceraMedida(corvane::ShortDate())); }

bool GuardaPar(const std::function<bool()>& escribeCabecera, const std::function<bool()>& escribeBinario) {
  if (!escribeCabecera()) return false;
  if (escribeBinario()) return true;
  // A header without its binary would look like a pair: it goes.
  try {
    paths::KillFile(text::Trim(CabeceraEnEscritura.rutaCabecera));
  } catch (const corvane::VbError&) {
  }
  return false;
}

bool EscribeBinarioMedida(int q) {
  std::string bytes;
  return DecodificaBinario(q, bytes) && GuardaBinario(bytes);
}

bool ParYaEscrito(int q, const std::string& fecha, const std::string& hora) {
  const corvane::FilaTipoMedida* tipo = TipoDelPar();
  if (tipo == nullptr || q < 1 || static_cast<std::size_t>(q) >= FrecuenciasMedida.size()) return false;
  const std::string base = BasePar(FrecuenciasMedida[static_cast<std::size_t>(q)]);
  const std::string cabecera = base + "." + tipo->extensionCabecera, binario = base + "." + tipo->extensionBinario;
  try {
    if (!paths::FileExists(cabecera) || !paths::FileExists(binario)) return false;
    // The header this saving began (each file is put in place whole, or not at all), and a binary
    // put in place after it: one of an earlier run that the crash left there is older.
    const std::vector<std::string> lineas = paths::ReadLines(cabecera);
    if (lineas.size() < 7 || lineas[6] != "CREATION: " + fecha + "     " + hora) return false;
    return std::filesystem::last_write_time(paths::ToHost(binario)) >=
           std::filesystem::last_write_time(paths::ToHost(cabecera));
  } catch (const corvane::VbError&) {
    return false;
  } catch (const std::filesystem::filesystem_error&) {
    return false;
  }
}

bool GuardaMedidaFrecuencia(const corvane::config::FrecuenciaMHz& frecuencia, int q, const std::string&) {
  using corvane::acqdef::ClasePolarizacion;
  using corvane::acqdef::ClaseEje;
  const int nf = NumeroFrecuenciasAdq();
  const corvane::FilaTipoMedida* tipo = TipoDelPar();
  const corvane::acquisition::ProgresoCorrida& progreso = corvane::acquisition::CorridaEnCurso().progreso;
  const ClaseEje eje = progreso.barrido.fila.eje;
  if (tipo == nullptr || !EjeBarridoConMuestras(eje)) {
    DetieneAdquisicion("A measurement of type " + std::to_string(static_cast<int>(TipoMedidaAdq)) + " swept on " +
                           std::string(corvane::acqdef::NombreEje(eje)) + " has no measurement file layout.");
    return false;
  }

  // 1. Functions: two for H/V and C/X, and for the rest of a resumed H/V run narrowed to its V pass.
  const bool dosPolarizaciones = Polarizacion == ClasePolarizacion::HV || Polarizacion == ClasePolarizacion::CX;
  const bool estrechada = !dosPolarizaciones && DosFunciones;
  int n = 1;
  if (dosPolarizaciones || DosFunciones) {
    n = 2;
    DosFunciones = q != nf;
  } else {
    DosFunciones = false;
  }
  CabeceraEnEscritura = {};
  CabeceraPar& c = CabeceraEnEscritura;
  c.funciones = n;

  // 3. Inner and outer variable, each start and end as the definition holds it (the definition's
  // rules leave no row whose end is below its start).
  const bool barridoExterior = BarridoExterior();
  const corvane::acqdef::FilaDefinicion& filaInt = barridoExterior ? progreso.salto.fila : progreso.barrido.fila;
  const corvane::acqdef::FilaDefinicion& filaExt = barridoExterior ? progreso.barrido.fila : progreso.salto.fila;

  // 5, 6. Values.
  c.interior.inicio = FormateaCampoNumerico(filaInt.inicio.texto);
  c.interior.fin = CampoFin(filaInt.fin.texto);
  c.interior.cuenta = barridoExterior ? NumeroBarridos : PuntosBarrido;
  c.exterior.inicio = FormateaCampoNumerico(filaExt.inicio.texto);
  c.exterior.fin = CampoFin(filaExt.fin.texto);
  c.exterior.cuenta = barridoExterior ? PuntosBarrido : NumeroBarridos;
  c.frecuencia = FormateaCampoNumerico(frecuencia.Texto());
  c.hora = corvane::TimeOfDay();

  // 7 to 10. Status box, names and paths.
  PonTextoVesk("CONFIGURACIÓN DEL FICHERO DE CABECERA");
  const std::string base = BasePar(frecuencia);
  AnadeTextoVesk(text::kCrLf + tipo->tituloFichero + text::kCrLf + "FICHERO PARA LA FRECUENCIA " + frecuencia.Texto() + "GHz");
  c.rutaCabecera = base + "." + tipo->extensionCabecera;
  c.rutaBinario = base + "." + tipo->extensionBinario;
  const corvane::FuncionesMedida& funciones = tipo->funciones;
  std::string nombre1, nombre2;
  if (Polarizacion == ClasePolarizacion::CX) {
    nombre1 = funciones.cx[0], nombre2 = funciones.cx[1];
  } else if (Polarizacion == ClasePolarizacion::HV || estrechada) {
    nombre1 = funciones.hv[0], nombre2 = funciones.hv[1];
  } else {
    nombre1 = nombre2 = Polarizacion == ClasePolarizacion::H ? funciones.h : funciones.v;
  }

  // 11 to 13. Units, variable names, fixed texts.
  const bool lineal = corvane::acqdef::EjeLineal(eje);
  c.interior.unidad = c.exterior.unidad = lineal ? " mm  " : " Deg ";
  auto nombreVariable = [](const std::string& nombre, const std::string& inicio) {
    return Relleno(nombre, !inicio.empty() && inicio[0] == '-' ? 17 : 18);
  };
  c.interior.nombre = nombreVariable(lineal ? "EJEY" : "PHI", c.interior.inicio);
  c.exterior.nombre = nombreVariable(lineal ? "EJEX" : "THETA", c.exterior.inicio);
  c.nombresFuncion = {Relleno(nombre1, 17), Relleno(nombre2, 17)};

  // 14. Every sample is decoded before anything is written. The trace's record notes the pair
  // before a byte of it is written, with the creation date and time of its header: a saving
  // resumed later writes these very bytes.
  std::string bytes;
  if (!DecodificaBinario(q, bytes)) return false;
  std::string fecha;
  bool repetida = false;
  if (!AnotaParTraza(q, fecha, c.hora, repetida)) return false;
  if (!GuardaPar([&] { return EscribeFicheroPar(c.rutaCabecera, TextoCabeceraMedida(fecha), repetida, true); },
                 [&] { return EscribeFicheroPar(c.rutaBinario, bytes, repetida, false); }))
    return false;

  // 15. The trace file is restarted for the next frequency, or removed after the last: then the
  // measurement is complete, whatever ends the run after it.
  if (!ReiniciaTraza(q)) return false;
  if (q == nf) ParesGuardados = true;
  return true;
}
