#include "acqdef/ReglasVesk.h"

#include <algorithm>
#include <cmath>

#include "config/Configuracion.h"
#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "shell/Funciones.h"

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

AvisoDefinicion DeRango(const CajaRango& caja) { return {caja.texto, caja.titulo, forms::vbExclamation}; }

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
  const std::string nombre = clave == "CPCal" ? (fila == 0 ? "BARRIDO EN THETA" : "BARRIDO EN PHI")
                                              : (fila == 0 ? "SALTO" : "BARRIDO");
  return NoDisponible("The selected axis for " + nombre, "Please select one of the list");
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

void Muestra(const AvisoDefinicion& aviso) { forms::MsgBox(aviso.texto, aviso.estilo | forms::vbOKOnly, aviso.titulo); }

LimitesDefinicion LimitesDefinicion::Actuales() {
  const config::ValoresLimites& a = LimitesActuales;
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

bool EjeOfrecido(const std::string& clave, int k, const EjesEquipo& ejes) {
  if (k < 0 || k > 5) return false;
  if (clave == "CLB") return k <= 3 && (ejes[k] != 0 || ejes[6 + k] != 0);
  if (clave == "CPCal") {
    // A system other than the compact range uses the axis.
    return ejes[6 + k] != 0 || ejes[12 + k] != 0 || ejes[18 + k] != 0;
  }
  if (clave == "CPEE" || clave == "CPEP") return k <= 3 && ejes[6 + k] != 0;
  if (clave == "CPCA") return (k == 0 && ejes[12] != 0) || (k == 5 && ejes[17] != 0);
  if (clave == "CPPA") return (k == 4 && ejes[22] != 0) || (k == 5 && ejes[23] != 0);
  return false;
}

RangoFila RangoEje(int k, bool barrido, double incrementoBarrido, const LimitesDefinicion& lim) {
  if (lim.limitado[k]) {
    // Forward limit 90 and return limit 270 leave -90 to 90.
    const double ida = Limite(lim.ida[k]), ret = Limite(lim.ret[k]);
    if (ida > ret) return {lim.ret[k], lim.ida[k], ret, ida};
    return {TextoNumero(ret - 360), lim.ida[k], ret - 360, ida};
  }
  if (k >= 4) return {"0", "10000", 0, 10000};
  if (!barrido) return {"-360", "360", -360, 360};
  // A full turn less one sweep increment at each end. An increment of a turn or more leaves no
  // room for any start and end: the row is then held to the full turn, and the increment's own
  // check refuses it. (Held to a range no value fits, the start and end boxes would refuse each
  // other without end, each taking the focus back from the other.)
  if (!(incrementoBarrido < 360)) return {"-360", "360", -360, 360};
  const double inferior = Centesimas(-360 + incrementoBarrido), superior = Centesimas(360 - incrementoBarrido);
  return {DosDecimales(inferior), DosDecimales(superior), inferior, superior};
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
      return {"0.001", igual ? eje.superior : TextoNumero(tope), "0.01", "INCRTO.", " <= Incrto. <= ", unidades, 0.001, tope};
    }
    case 4: return {"0.01", "99.99", "0.01", "VEL. BARR.", " <= Vbarr. <= ", " (%)", 0.01, 99.99};
    default: return {"0.01", "99.99", "0.01", "VEL. POSIC.", " <= Vposic <= ", " (%)", 0.01, 99.99};
  }
}

std::string TextoNumero(double v) {
  std::string s = ComaAPunto(text::FormatGeneral(v));
  if (s.rfind(".", 0) == 0) s.insert(0, "0");
  else if (s.rfind("-.", 0) == 0) s.insert(1, "0");
  return s;
}

std::optional<double> DivisorDeVuelta(double incremento) {
  // The test takes the increment to the hundredth, as it is stored.
  if (!std::isfinite(incremento)) return std::nullopt;
  const long centesimas = std::lround(std::clamp(incremento, -1e9, 1e9) * 100);
  if (centesimas <= 0 || 36000 % centesimas == 0) return std::nullopt;
  // No divisor of the turn exceeds the turn.
  long divisor = std::min(centesimas, 36000L);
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
  return Redondea16((clave == "CPCA" ? 360 : 180) / paso);
}

std::optional<AvisoDefinicion> RevisaDefinicion(const DefinicionAdquisicion& d, const LimitesDefinicion& lim,
                                                const EjesEquipo& ejes) {
  const std::string clave(ClaveDe(d.tipo));
  const bool calibracion = d.tipo == ClaseMedida::CPCal;

  // The probe and its polarisations: the window offers C/X in a far-field line sweep only.
  if (d.sonda == ClaseSonda::Ninguna) return SinTipoSonda();
  if (d.polarizacion == ClasePolarizacion::Ninguna || (d.polarizacion == ClasePolarizacion::CX && d.tipo != ClaseMedida::CLB))
    return NoDisponible("The selected polarization");

  // What the analyzer is sent: the frequencies in the margin, the power of their band, the mode,
  // the IF bandwidth.
  if (d.frecuencias.empty()) return SinFrecuencias();
  std::vector<double> ghz;
  for (const FrecuenciaMHz& f : d.frecuencias) {
    if (auto caja = RangoRealFallido(f.Texto(), lim.frecMin, lim.frecMax, "FRECUENCIAS", "f", " (GHz)", ""))
      return DeRango(*caja);
    ghz.push_back(f.Ghz());
  }
  if (auto caja = RangoRealFallido(d.potencia.texto, "-50", lim.pot[BandaPotencia(ghz, lim)], "POTENCIAS", "P",
                                   " (dBm)", ""))
    return DeRango(*caja);
  if (d.modo == ClaseModo::Ninguno) return NoDisponible("The selected mode");
  if (auto caja = RangoEnteroFallido(d.promedios.texto, "1", "4096", "PROMEDIOS", "Np", "", ""))
    return DeRango(*caja);

  // What the axes are sent: axes the equipment offers for the type, two different ones.
  for (int fila = 0; fila <= 1; ++fila)
    if (!EjeOfrecido(clave, Ranura(fila == 0 ? d.salto.eje : d.barrido.eje), ejes)) return EjeNoDisponible(clave, fila);
  if (d.salto.eje == d.barrido.eje) return EjesIguales();

  // The rows, box by box as OK leaves them: start and end within the axis' limits, the increment,
  // the speeds. A range whose end lies below its start is one the run writes from start - 360 (a
  // sweep across the zero of a turn): its increment is not bounded by end - start, and its order
  // is not refused.
  for (const bool barrido : {false, true}) {
    const FilaDefinicion& fila = barrido ? d.barrido : d.salto;
    const std::string titulo = barrido ? (calibracion ? "Barr.Phi" : "Sweep") : (calibracion ? "Barr.Theta" : "Step");
    const int k = std::max(0, Ranura(fila.eje));
    const bool lineal = k >= 4;
    const double inicio = fila.Inicio().valor, fin = fila.Fin().valor;
    for (int n = 1; n <= 5; ++n) {
      if (!barrido && n == 5 && !calibracion) continue;
      const text::Numero& valor = fila.valores[static_cast<std::size_t>(n - 1)];
      const RangoFila eje = RangoEje(k, barrido, d.barrido.Incremento().valor, lim);
      if (barrido && n == 3 && !lineal && DivisorDeVuelta(valor.valor)) return DivisorFila(titulo);
      ReglaCaja r = ReglaFila(barrido, n, lineal, eje, inicio, fin);
      if (n == 3 && fin < inicio) {
        r.superior = eje.superior;
        r.maximo = eje.maximo;
      }
      if (!valor.Presente() || valor.valor < r.minimo || valor.valor > r.maximo) return FueraDeRangoFila(barrido, r, titulo);
    }
  }
  if (d.barrido.tipo == ClaseBarrido::Ninguno)
    return NoDisponible(calibracion ? "The selected phi sweep" : "The selected sweep type");
  if (calibracion && d.salto.tipo == ClaseBarrido::Ninguno) return NoDisponible("The selected theta sweep");

  // A probe calibration runs its tool with the distance, the number of modes and its software.
  if (calibracion) {
    if (auto caja = RangoRealFallido(d.distancia.texto, "0.01", "20000", "DISTANCIAS", "D", " (cm)", ""))
      return DeRango(*caja);
    const std::optional<std::int16_t> maximo = ModosMaximo(clave, d.salto.Incremento().valor);
    if (auto caja = RangoEnteroFallido(d.numModos.texto, "1", std::to_string(maximo.value_or(0)), "Nº de MODOS",
                                       "N", "", ""))
      return DeRango(*caja);
    if (d.software == ClaseSoftware::Ninguno) return NoDisponible("The selected processing SW");
  }
  return std::nullopt;
}

}  // namespace corvane::acqdef
