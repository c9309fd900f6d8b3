/*
 * Answers questions about each analyzer model by looking up its row through FilaDeModelo, and
 * gives nothing, zero or false for Ninguno. On top of these lookups it builds the out-of-range
 * boxes. Each box's text has two lines joined by CRLF, and its title names the model.
 * LimitesFueraDeModelo picks the first limit a model refuses and returns that box.
 * SegmentosLista8510 stands apart: it splits a sorted MHz list into the fewest 8510 list segments,
 * working backwards from the list's end.
 */
#include "config/ModelosAnalizador.h"

#include <algorithm>

#include "platform/text/vbtext.h"

namespace corvane::config {

namespace {

std::string Cifra(double v) { return text::FormatDecimal(v); }

std::string Titulo(Analizador modelo) { return "OUT OF RANGE: " + NombreAnalizador(modelo); }

}  // namespace

std::string NombresModelos(const std::function<bool(const FilaAnalizador&)>& elige, std::string_view entre) {
  std::string nombres;
  for (const FilaAnalizador& f : kModelosAnalizador)
    if (elige(f)) nombres += (nombres.empty() ? "" : std::string(entre)) + std::string(f.nombre);
  return nombres;
}

std::optional<RangoAnalizador> RangoDe(Analizador modelo) {
  if (const FilaAnalizador* f = FilaDeModelo(modelo)) return f->rango;
  return std::nullopt;
}

long PuntosMaximos(Analizador modelo) {
  const std::optional<RangoAnalizador> r = RangoDe(modelo);
  // The model's own most is capped at the file's 9999: the ZVA's 60001 gives 9999, while the
  // 8510's 801 stays 801. With no row, the file's limit stands alone.
  return r ? std::min(r->puntosMaximos, kPuntosFicheroMaximos) : kPuntosFicheroMaximos;
}

std::span<const long> PuntosBarridoDisparado(Analizador modelo) {
  const FilaAnalizador* f = FilaDeModelo(modelo);
  return f ? f->puntosDisparados : std::span<const long>();
}

double SegundosPorPunto(Analizador modelo, long valores, bool pedido) {
  const FilaAnalizador* f = FilaDeModelo(modelo);
  if (f == nullptr) return 0;
  // Worked: the 8510 asked for a point with two values takes 2 × 0.004 + 0.006 = 0.014 s.
  return static_cast<double>(valores) * f->segundosFrecuencia + (pedido ? f->segundosPuntoPedido : 0);
}

bool TiempoBarridoEnPreparacion(Analizador modelo) {
  const FilaAnalizador* f = FilaDeModelo(modelo);
  return f && f->tiempoBarridoEnPreparacion;
}

bool MultifrecuenciaPuntoAPunto(Analizador modelo) {
  const FilaAnalizador* f = FilaDeModelo(modelo);
  return f && f->multifrecuenciaPuntoAPunto;
}

bool MultifrecuenciaEnLista(Analizador modelo) {
  const FilaAnalizador* f = FilaDeModelo(modelo);
  return f && f->multifrecuenciaEnLista;
}

std::vector<SegmentoLista8510> SegmentosLista8510(std::span<const std::int32_t> mhz) {
  const std::size_t n = mhz.size();
  // corrida[i]: the most frequencies from i on that are equally spaced (spaced apart, a frequency
  // given twice is no run); segmentos[i]: the fewest segments that hold the list from i on, and
  // eleccion[i] the points of the first of them.
  std::vector<std::size_t> corrida(n, 1), segmentos(n + 1, 0), eleccion(n, 1);
  for (std::size_t i = n; i-- > 0;) {
    // The last frequency, or one not below the next, keeps its run of 1.
    if (i + 1 >= n || mhz[i + 1] <= mhz[i]) continue;
    // The step is taken in 64 bits so the difference of two 32-bit frequencies cannot overflow.
    const std::int64_t paso = std::int64_t{mhz[i + 1]} - mhz[i];
    // Worked: {100, 200, 300, 400, 450} gives runs 4, 3, 2, 2, 1; a change of step ends the run as
    // a pair.
    corrida[i] = i + 2 < n && std::int64_t{mhz[i + 2]} - mhz[i + 1] == paso ? corrida[i + 1] + 1 : 2;
  }
  for (std::size_t i = n; i-- > 0;) {
    // By default, frequency i is a segment of its own.
    segmentos[i] = 1 + segmentos[i + 1];
    // Runs are tried from the longest allowed (at most 792) down to three. A shorter run replaces
    // the choice only when strictly fewer segments follow; on a tie, a run replaces a single
    // frequency. Above, index 0 takes 4 points and leaves 450 alone, two segments in all.
    for (std::size_t k = std::min(corrida[i], static_cast<std::size_t>(kPuntosSegmento8510)); k >= 3; --k)
      if (1 + segmentos[i + k] < segmentos[i] || (1 + segmentos[i + k] == segmentos[i] && eleccion[i] == 1)) {
        segmentos[i] = 1 + segmentos[i + k];
        eleccion[i] = k;
      }
  }
  std::vector<SegmentoLista8510> lista;
  // Follows the choices from index 0 onwards; an empty list gives no segments.
  for (std::size_t i = 0; i < n; i += eleccion[i]) lista.push_back({i, eleccion[i]});
  return lista;
}

CajaModelo PotenciaFueraDeModelo(Analizador modelo, const std::string& que) {
  const RangoAnalizador r = RangoDe(modelo).value_or(RangoAnalizador{});
  return {"The " + NombreAnalizador(modelo) + " analyzer sets a power from " + Cifra(r.potenciaMinima) + " to " +
              Cifra(r.potenciaMaxima) + " dBm:" + text::kCrLf + que + " is beyond it.",
          Titulo(modelo)};
}

CajaModelo FrecuenciaFueraDeModelo(Analizador modelo, const std::string& que) {
  const RangoAnalizador r = RangoDe(modelo).value_or(RangoAnalizador{});
  return {"The " + NombreAnalizador(modelo) + " analyzer measures from " + Cifra(r.frecuenciaMinima) + " to " +
              Cifra(r.frecuenciaMaxima) + " GHz:" + text::kCrLf + que + " is beyond it.",
          Titulo(modelo)};
}

CajaModelo PuntosFueraDeModelo(Analizador modelo, const std::string& que) {
  const RangoAnalizador r = RangoDe(modelo).value_or(RangoAnalizador{});
  std::string rango = "The " + NombreAnalizador(modelo) + " analyzer measures 1 to " +
                      std::to_string(r.puntosMaximos) + " points per sweep";
  // The file's clause is added only when the model measures more than a file holds, so the ZVA
  // gets it and the 8510 does not.
  if (r.puntosMaximos > kPuntosFicheroMaximos)
    rango += ", a measurement file holds 1 to " + std::to_string(kPuntosFicheroMaximos);
  return {rango + ":" + text::kCrLf + que + " are beyond it.", Titulo(modelo)};
}

CajaModelo PuntosDisparoFueraDeModelo(Analizador modelo, const std::string& que) {
  const std::span<const long> cuentas = PuntosBarridoDisparado(modelo);
  std::string lista;
  for (std::size_t i = 0; i < cuentas.size(); ++i)
    lista += (i == 0 ? "" : i + 1 == cuentas.size() ? " or " : ", ") + std::to_string(cuentas[i]);
  return {"The " + NombreAnalizador(modelo) + " analyzer measures a triggered sweep of " + lista + " points:" + text::kCrLf +
              que + ".",
          Titulo(modelo)};
}

std::optional<FalloModelo> LimitesFueraDeModelo(Analizador modelo, const std::array<Numero, 6>& potencias,
                                                const Numero& frecMin, const Numero& frecMax) {
  const std::optional<RangoAnalizador> r = RangoDe(modelo);
  // Ninguno gives no failure here.
  if (!r) return std::nullopt;
  // A value that is no number has its own range box.
  for (int i = 0; i < 6; ++i) {
    const Numero& p = potencias[static_cast<std::size_t>(i)];
    // Only a present value is checked, and both bounds are accepted. Bands are checked in order,
    // so the first failing band is reported: 0-based in `banda`, 1-based in the text.
    if (p.Presente() && (p.valor > r->potenciaMaxima || p.valor < r->potenciaMinima))
      return FalloModelo{
          PotenciaFueraDeModelo(modelo, "the power limit " + p.texto + " dBm of band " + std::to_string(i + 1)),
                         FalloModelo::Valor::Potencia, i};
  }
  auto fuera = [&r](const Numero& f) {
    return f.Presente() && (f.valor < r->frecuenciaMinima || f.valor > r->frecuenciaMaxima);
  };
  // Powers are checked before the lower frequency, and that before the upper, so only the first
  // failure comes back.
  if (fuera(frecMin))
    return FalloModelo{FrecuenciaFueraDeModelo(modelo, "the lower frequency " + frecMin.texto + " GHz"),
                       FalloModelo::Valor::FrecuenciaMinima, 0};
  if (fuera(frecMax))
    return FalloModelo{FrecuenciaFueraDeModelo(modelo, "the upper frequency " + frecMax.texto + " GHz"),
                       FalloModelo::Valor::FrecuenciaMaxima, 0};
  return std::nullopt;
}

}  // namespace corvane::config
