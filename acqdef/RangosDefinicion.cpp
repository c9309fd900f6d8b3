#include "acqdef/RangosDefinicion.h"

#include <algorithm>
#include <cmath>

#include "config/Configuracion.h"
#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/TipoMedida.h"

namespace corvane::acqdef {

namespace {

// A number of the limits file as its reader took it (0 for a text that holds none: the limits
// reader refuses such a file before a definition is checked against it).
double Limite(const std::string& t) { return text::ParseDecimal(t).value_or(0); }

// A count rounded into a 16-bit integer, held at its bounds beyond them.
std::int16_t Redondea16(double valor) {
  try {
    return text::CInt(valor);
  } catch (const VbError&) {
    return valor < 0 ? -32768 : 32767;
  }
}

}  // namespace

AvisoDefinicion NoDisponible(const std::string& sujeto, const std::string& peticion) {
  return {sujeto + corvane::text::kCrLf + "is not available." + corvane::text::kCrLf + peticion, "WARNING VESK", forms::vbExclamation};
}

AvisoDefinicion FueraDeRangoFila(bool barrido, const ReglaCaja& r, const std::string& titulo) {
  // The bounds of a limited axis come from the limits file: quoted as every box quotes a file.
  const std::string rango = text::QuoteForBox(r.inferior) + r.operador + text::QuoteForBox(r.superior) + r.unidades;
  if (barrido) return {"The correct range of " + r.nombre + " is:" + corvane::text::kCrLf + rango, "OUT OF RANGE: " + titulo, forms::vbExclamation};
  return {"El rango válido de " + r.nombre + " es:" + corvane::text::kCrLf + rango, "FUERA DE RANGO: " + titulo, forms::vbExclamation};
}

AvisoDefinicion NoEsNumeroFila(bool barrido, const ReglaCaja& r, const std::string& texto, const std::string& titulo) {
  const std::string cita = "\"" + text::QuoteForBox(texto) + "\" " + std::string(text::kDecimalRule) + ".";
  if (barrido) return {"The value of " + r.nombre + " is not a number:" + corvane::text::kCrLf + cita, "OUT OF RANGE: " + titulo, forms::vbExclamation};
  return {"El valor de " + r.nombre + " no es un número:" + corvane::text::kCrLf + cita, "FUERA DE RANGO: " + titulo, forms::vbExclamation};
}

AvisoDefinicion OrdenFila(bool igualPermitido, const std::string& titulo) {
  if (igualPermitido)
    return {"Initial value must be lower or equal than final value." + corvane::text::kCrLf + "Ini. Coord. <= Fin. Coord.",
            "OUT OF RANGE: " + titulo, forms::vbExclamation};
  return {"Initial value must be lower than final value." + corvane::text::kCrLf + "Ini. Coord. < Fin. Coord.",
          "OUT OF RANGE: " + titulo, forms::vbExclamation};
}

AvisoDefinicion DivisorFila(const std::string& titulo) {
  return {"Step value must be " + corvane::text::kCrLf + "divisor of 360°", "OUT OF RANGE: " + titulo, forms::vbExclamation};
}

AvisoDefinicion EjeNoDisponible(const std::string& clave, int fila) {
  const std::string nombre = EsCalibracion(MedidaDeClave(clave)) ? (fila == 0 ? "BARRIDO EN THETA" : "BARRIDO EN PHI")
                                                                 : (fila == 0 ? "SALTO" : "BARRIDO");
  return NoDisponible("The selected axis for " + nombre, "Please select one of the list");
}

AvisoDefinicion SinPrefijo() {
  return {"Please enter a data file name" + corvane::text::kCrLf + "(one or two letters or digits)", "WARNING VESK",
          forms::vbExclamation};
}

AvisoDefinicion SinCalSet() {
  return {"Cal. Set  no especificado" + corvane::text::kCrLf + corvane::text::kCrLf + "Por favor escriba un n", "AVISO VESK",
          forms::vbExclamation};
}

AvisoDefinicion SinTipoSonda() {
  return {"El TIPO de SONDA especificado" + corvane::text::kCrLf + "no se encuentra disponible." + corvane::text::kCrLf +
              "Por favor seleccione uno de la lista",
          "AVISO VESK", forms::vbExclamation};
}

AvisoDefinicion SinFrecuencias() {
  return {"Please enter at least one frequency to the measurement.", "WARNING VESK", forms::vbExclamation};
}

AvisoDefinicion EjesIguales() { return {"The selected axis must be different.", "VESK: AXIS", forms::vbExclamation}; }

std::optional<AvisoDefinicion> LimitesNoDisponibles(const std::string& ruta, bool avisaAusente) {
  using text::kCrLf;
  // The limits file a definition names is checked as every path a file names.
  if (const std::string fallo = FalloLimites(ruta); !ruta.empty() && !fallo.empty())
    return AvisoDefinicion{"The selected limit file cannot be used:" + kCrLf + text::QuoteForBox(ruta) + kCrLf + fallo +
                               kCrLf + "Loading actual limit file",
                           "WARNING VESK", forms::vbExclamation};
  if (ExisteFichero(ruta) || !avisaAusente) return std::nullopt;
  return AvisoDefinicion{"The selected limit file doesn't exit." + kCrLf + "Loading actual limit file", "WARNING VESK",
                         forms::vbExclamation};
}

void Muestra(const AvisoDefinicion& aviso) { forms::MsgBox(aviso.texto, aviso.estilo | forms::vbOKOnly, aviso.titulo); }

LimitesDefinicion LimitesDefinicion::Actuales() { return De(LimitesActuales); }

LimitesDefinicion LimitesDefinicion::De(const config::ValoresLimites& a) {
  LimitesDefinicion l;
  l.frecMin = a.frecMin.texto;
  l.frecMax = a.frecMax.texto;
  for (int k = 0; k < 6; ++k) {
    l.frec[k] = a.frec[k].texto;
    l.pot[k] = a.pot[k].texto;
    l.limitado[k] = a.limitar[k] == config::Respuesta::Si;
    l.ida[k] = a.limIda[k].texto;
    l.ret[k] = a.limRet[k].texto;
  }
  return l;
}

RangoCampo RangoFrecuencia(const LimitesDefinicion& lim) {
  return {lim.frecMin, lim.frecMax, "FRECUENCIAS", "f", " (GHz)", lim.frecMin};
}

RangoCampo RangoPotencia(const std::vector<double>& frecuencias, const LimitesDefinicion& lim) {
  const std::string& limite = lim.pot[static_cast<std::size_t>(BandaPotencia(frecuencias, lim))];
  return {"-50", limite, "POTENCIAS", "P", " (dBm)", limite};
}

RangoCampo RangoPromedios() { return {"1", "4096", "PROMEDIOS", "Np", "", "1", true}; }
RangoCampo RangoDistancia() { return {"0.01", "20000", "DISTANCIAS", "D", " (cm)", "0.01"}; }
RangoCampo RangoRadio() { return {"0.01", "5000", "RADIO", "r", " (cm)", "0.01"}; }

RangoCampo RangoModos(std::int16_t maximo) {
  const std::string tope = std::to_string(maximo);
  return {"1", tope, "Nº de MODOS", "N", "", tope, true};
}

std::optional<AvisoDefinicion> FueraDeRangoCampo(const RangoCampo& r, const std::string& texto) {
  const std::optional<CajaRango> caja =
      r.entero ? RangoEnteroFallido(texto, {.minimo = r.minimo, .maximo = r.maximo, .nombre = r.nombre,
                                            .simbolo = r.simbolo, .unidades = r.unidades, .titulo = ""})
               : RangoRealFallido(texto, {.minimo = r.minimo, .maximo = r.maximo, .nombre = r.nombre,
                                          .simbolo = r.simbolo, .unidades = r.unidades, .titulo = ""});
  if (!caja) return std::nullopt;
  return AvisoDefinicion{caja->texto, caja->titulo, forms::vbExclamation};
}

bool EjeOfrecido(const std::string& clave, int k, const EjesEquipo& ejes) {
  if (k < 0 || k > 5) return false;
  switch (MedidaDeClave(clave)) {
    case TipoMedida::CLB: return k <= 3 && (ejes[k] != 0 || ejes[6 + k] != 0);
    // A system other than the compact range uses the axis.
    case TipoMedida::CPCal: return ejes[6 + k] != 0 || ejes[12 + k] != 0 || ejes[18 + k] != 0;
    case TipoMedida::CPEE:
    case TipoMedida::CPEP: return k <= 3 && ejes[6 + k] != 0;
    case TipoMedida::CPCA: return (k == 0 && ejes[12] != 0) || (k == 5 && ejes[17] != 0);
    case TipoMedida::CPPA: return (k == 4 && ejes[22] != 0) || (k == 5 && ejes[23] != 0);
    case TipoMedida::Ninguna: return false;
  }
  return false;
}

RangoFila RangoEje(int k, bool barrido, double incrementoBarrido, const LimitesDefinicion& lim) {
  if (lim.limitado[k]) {
    // Forward limit 90 and return limit 270 leave -90 to 90.
    const double ida = Limite(lim.ida[k]), ret = Limite(lim.ret[k]);
    if (ida > ret) return {lim.ret[k], lim.ida[k], ret, ida};
    return {text::FormatNumber(ret - 360, text::NumberForm::Window), lim.ida[k], ret - 360, ida};
  }
  if (k >= 4) return {"0", "10000", 0, 10000};
  if (!barrido) return {"-360", "360", -360, 360};
  // A full turn less one sweep increment at each end. An increment of a turn or more leaves no
  // room for any start and end: the row is then held to the full turn, and the increment's own
  // check refuses it. (Held to a range no value fits, the start and end boxes would refuse each
  // other without end, each taking the focus back from the other.)
  if (!(incrementoBarrido < 360)) return {"-360", "360", -360, 360};
  const double inferior = Centesimas(-360 + incrementoBarrido), superior = Centesimas(360 - incrementoBarrido);
  return {TextoCentesimas(inferior), TextoCentesimas(superior), inferior, superior};
}

ReglaCaja ReglaFila(bool barrido, int n, bool lineal, const RangoFila& eje, double inicio, double fin) {
  const std::string unidades = lineal ? " (cm)" : " (°)";
  switch (n) {
    case 1:
      return {eje.inferior, eje.superior, eje.inferior, lineal ? "COORD. INI." : "ANG. I.",
              lineal ? " <= Coord. Ini. <= " : " <= Ang. I. <= ", unidades, eje.minimo, eje.maximo};
    case 2:
      return {eje.inferior, eje.superior, eje.superior, lineal ? "COORD. FIN." : "ANG. F.",
              lineal ? " <= Coord. Fin. <= " : " <= Ang. F. <= ", unidades, eje.minimo, eje.maximo};
    case 3: {
      const bool igual = !barrido && fin == inicio;
      const double tope = igual ? eje.maximo : fin - inicio;
      // An increment stored as 0.00 is no increment: the smallest one that can be stored is put back.
      return {"0.001", igual ? eje.superior : text::FormatNumber(tope, text::NumberForm::Window), "0.01", "INCRTO.", " <= Incrto. <= ", unidades, 0.001, tope};
    }
    case 4: return {"0.01", "99.99", "0.01", "VEL. BARR.", " <= Vbarr. <= ", " (%)", 0.01, 99.99};
    default: return {"0.01", "99.99", "0.01", "VEL. POSIC.", " <= Vposic <= ", " (%)", 0.01, 99.99};
  }
}

std::optional<double> DivisorDeVuelta(double incremento, double maximo) {
  // The test takes the increment to the hundredth, as it is stored.
  if (!std::isfinite(incremento)) return std::nullopt;
  const long centesimas = std::lround(std::clamp(incremento, -1e9, 1e9) * 100);
  if (centesimas <= 0 || 36000 % centesimas == 0) return std::nullopt;
  // No divisor of the turn exceeds the turn; none is put back that the range refuses.
  const long tope = std::isfinite(maximo) ? static_cast<long>(std::floor(std::clamp(maximo, 0.0, 360.0) * 100 + 1e-6)) : 36000L;
  long divisor = std::max(1L, std::min({centesimas, 36000L, tope}));
  while (36000 % divisor != 0) --divisor;
  return divisor / 100.0;
}

int BandaPotencia(const std::vector<double>& frecuencias, const LimitesDefinicion& lim) {
  // The power limit protects the instruments: every listed frequency's band counts, and the
  // strictest of them holds. A frequency above the last break point is in the last band.
  auto banda = [&lim](double f) {
    for (int i = 0; i < 6; ++i)
      if (f <= Limite(lim.frec[i])) return i;
    return 5;
  };
  if (frecuencias.empty()) return banda(text::ParseDecimal(lim.frecMax).value_or(HUGE_VAL));
  int i = banda(frecuencias.front());
  for (const double f : frecuencias)
    if (Limite(lim.pot[banda(f)]) < Limite(lim.pot[i])) i = banda(f);
  return i;
}

std::int16_t ModosMinimo(double radio, double frecuenciaMaxima) {
  return Redondea16(radio * 6.2831853 * frecuenciaMaxima / 30 + 10);
}

std::optional<std::int16_t> ModosMaximo(const std::string& clave, double paso) {
  if (paso == 0) return std::nullopt;
  return Redondea16(GiroModos(MedidaDeClave(clave)) / paso);
}

std::optional<AvisoDefinicion> FallaOrden(ClaseMedida tipo, bool barrido, double inicio, double fin,
                                          const std::string& titulo) {
  // Only the steps outside a calibration may stand still (one step); every sweep moves its axis.
  const bool quieta = !barrido && tipo != ClaseMedida::CPCal;
  if (quieta ? fin >= inicio : fin > inicio) return std::nullopt;
  return OrdenFila(quieta, titulo);
}

void SoftwarePorDefecto(DefinicionAdquisicion& d) {
  if (d.tipo == ClaseMedida::CPCal && d.software == ClaseSoftware::Ninguno) d.software = ClaseSoftware::Moltep;
}

bool DentroDeRegla(const ReglaCaja& regla, std::optional<double> valor) {
  return valor && *valor >= regla.minimo && *valor <= regla.maximo;
}

}  // namespace corvane::acqdef
