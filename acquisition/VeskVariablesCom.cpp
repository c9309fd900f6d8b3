/*
 * Holds the sample store's bookkeeping, the helpers that derive counts and positions from the run
 * state, the status setters that forward to the main window's callbacks, and the builders that
 * gather the run globals for the instrument units. TablaMuestras keeps a flag per element beside
 * the samples, so an element never written reads as none. DimensionaMuestrasAdquisicion must size
 * the store before any Lee or Pon; until then every index raises "Subscript out of range". The
 * sweep row's axis decides the order of A and B both when the store is sized and in
 * IndicesMuestra, so the two always agree.
 */
#include "acquisition/VeskVariablesCom.h"

#include "acqdef/RevisionCorrida.h"
#include "platform/clock/clock.h"
#include "platform/error/vberror.h"
#include "platform/text/vbtext.h"
#include "base/Procedimientos.h"

namespace text = corvane::text;

// ValInRange gives nothing for a text without a number or beyond a double's range, and that
// becomes 0.
double ValorSeguro(const std::string& s) { return text::ValInRange(s).value_or(0.0); }

void TablaMuestras::Dimensiona(int a, int b, int f, int p) {
  // Checked before anything changes, so a rejected size leaves the table as it was.
  if (a < 1 || b < 1 || f < 1 || p < 1) throw corvane::VbError(corvane::kErrSubscript, "Subscript out of range");
  ext_ = {a, b, f, p};
  // Example: 3 points, 2 steps, 1 frequency, 2 polarisations give 12 elements, all marked
  // unwritten.
  std::size_t total = static_cast<std::size_t>(a) * b * f * p;
  muestras_.assign(total, {});
  escritas_.assign(total, false);
}

void TablaMuestras::Libera() {
  // Zeroed extents make Extension answer 0 and every index fail until the next Dimensiona.
  ext_ = {};
  muestras_.clear();
  muestras_.shrink_to_fit();
  escritas_.clear();
}

int TablaMuestras::Extension(int dimension) const {
  // A dimension outside 1..4 answers 0 rather than raising.
  return dimension >= 1 && dimension <= 4 ? ext_[static_cast<std::size_t>(dimension - 1)] : 0;
}

bool TablaMuestras::DentroDeLimites(int a, int b, int f, int p) const {
  // Dimensionada comes first, so an unsized table rejects every index.
  return Dimensionada() && a >= 1 && a <= ext_[0] && b >= 1 && b <= ext_[1] && f >= 1 && f <= ext_[2] && p >= 1 &&
         p <= ext_[3];
}

std::size_t TablaMuestras::Indice(int a, int b, int f, int p) const {
  if (!DentroDeLimites(a, b, f, p)) throw corvane::VbError(corvane::kErrSubscript, "Subscript out of range");
  // A varies fastest, then B, F and P. Example with extents {3, 2, 1, 2}: (2, 1, 1, 2) gives ((1·1
  // + 0)·2 + 0)·3 + 1 = 7.
  return ((static_cast<std::size_t>(p - 1) * ext_[2] + (f - 1)) * ext_[1] + (b - 1)) * ext_[0] + (a - 1);
}

std::optional<corvane::acquisition::Muestra> TablaMuestras::Lee(int a, int b, int f, int p) const {
  std::size_t i = Indice(a, b, f, p);
  // The bounds check in Indice raises before the written flag is read.
  if (!escritas_[i]) return std::nullopt;
  return muestras_[i];
}

std::string TablaMuestras::operator()(int a, int b, int f, int p) const {
  std::size_t i = Indice(a, b, f, p);
  return escritas_[i] ? muestras_[i].Texto() : std::string();
}

bool TablaMuestras::Escrita(int a, int b, int f, int p) const { return escritas_[Indice(a, b, f, p)]; }

void TablaMuestras::Pon(int a, int b, int f, int p, const corvane::acquisition::Muestra& muestra) {
  std::size_t i = Indice(a, b, f, p);
  muestras_[i] = muestra;
  escritas_[i] = true;
}

void TablaMuestras::Pon(int a, int b, int f, int p, std::string_view muestra) {
  const std::optional<corvane::acquisition::Muestra> m = corvane::acquisition::Muestra::De(muestra);
  // A text that Muestra::De rejects raises the same error, and the table is left untouched.
  if (!m) throw corvane::VbError(corvane::kErrSubscript, "Subscript out of range");
  Pon(a, b, f, p, *m);
}

namespace {
// AZIM and EJEX put the point in A; every other axis puts the step there.
bool PuntoEnPrimerIndice(corvane::acqdef::ClaseEje eje) { return eje == corvane::acqdef::ClaseEje::AZIM || eje == corvane::acqdef::ClaseEje::EJEX; }
}  // namespace

bool EjeBarridoConMuestras(corvane::acqdef::ClaseEje eje) { return corvane::acqdef::EjeConMuestras(eje); }

void IndicesMuestra(int punto, int paso, int& a, int& b) {
  // Reads the sweep axis at each call, by the same test DimensionaMuestrasAdquisicion used, so the
  // indices match the extents.
  if (PuntoEnPrimerIndice(corvane::acquisition::CorridaEnCurso().progreso.barrido.fila.eje)) {
    a = punto;
    b = paso;
  } else {
    a = paso;
    b = punto;
  }
}

int NumeroPolarizaciones() {
  using corvane::acqdef::ClasePolarizacion;
  // Any polarisation other than H or V, Ninguna included, counts 2.
  return Polarizacion == ClasePolarizacion::V || Polarizacion == ClasePolarizacion::H ? 1 : 2;
}

float PosicionPaso(int paso) {
  const corvane::acqdef::FilaDefinicion& salto = corvane::acquisition::CorridaEnCurso().progreso.salto.fila;
  // Computed in double and cast once. Example: start 0, increment 0.1, step 3601 gives 0 +
  // 3600·0.1 = 360.
  return static_cast<float>(salto.inicio.valor + (paso - 1) * salto.incremento.valor);
}

int NumeroFrecuenciasAdq() { return NumeroFrecuencias; }

bool ModoMultifrecuencia() {
  using corvane::acqdef::ClaseModo;
  // Ninguno also counts as multifrequency.
  return ModoFrecuencia != ClaseModo::CW && ModoFrecuencia != ClaseModo::LF;
}

bool DimensionaMuestrasAdquisicion() {
  const corvane::acqdef::ClaseEje eje = corvane::acquisition::CorridaEnCurso().progreso.barrido.fila.eje;
  // Returns before touching the store, so an earlier sizing stays.
  if (!EjeBarridoConMuestras(eje)) return false;
  int nf = NumeroFrecuenciasAdq();
  int np = NumeroPolarizaciones();
  if (PuntoEnPrimerIndice(eje))
    MuestrasAdquisicion.Dimensiona(PuntosBarrido, NumeroBarridos, nf, np);
  else
    MuestrasAdquisicion.Dimensiona(NumeroBarridos, PuntosBarrido, nf, np);
  return true;
}

void PonTextoVesk(const std::string& texto) {
  std::string& estado = corvane::acquisition::CorridaEnCurso().progreso.textoEstado;
  estado = texto;
  // The record's text changes even when no window callback is set.
  if (VistaPrincipal.textoVesk) VistaPrincipal.textoVesk(estado);
}

void AnadeTextoVesk(const std::string& texto) {
  std::string& estado = corvane::acquisition::CorridaEnCurso().progreso.textoEstado;
  estado += texto;
  if (VistaPrincipal.textoVesk) VistaPrincipal.textoVesk(estado);
}

void PonTiemposAdquisicion(const std::string& barrido, const std::string& total) {
  if (VistaPrincipal.tiemposAdquisicion) VistaPrincipal.tiemposAdquisicion(barrido, total);
}

void HabilitaStopAdquisicion(bool habilitado) {
  if (VistaPrincipal.habilitaStop) VistaPrincipal.habilitaStop(habilitado);
}

namespace corvane::acquisition {

FilaEnCurso FilaEnCursoDe(const acqdef::FilaDefinicion& f, const FilaEnCurso& antes) {
  return {.fila = f,
          .programador = f.eje != acqdef::ClaseEje::Ninguno ? ProgramadorRanura(static_cast<std::size_t>(acqdef::Ranura(f.eje)))
                                                           : antes.programador};
}

const UnidadControlador& ControladorDeLaCorrida() { return ControladorDe(TipoPosicionador); }

EjesCorrida EjesDeLaCorrida() { return {LimitesAdq, TipoMedidaAdq, DireccionControlador}; }

namespace {

class EsperaVentana final : public Espera {
 public:
  bool Pausa(float segundos) const override {
    // Waits the whole time, then answers false when a stop was raised.
    EsperaSegundos(segundos);
    return !Parada();
  }
  bool PausaHastaParada(float segundos) const override {
    // False whenever the stop flag is up at the end, even if the wait itself completed.
    return EsperaSegundos(segundos, [this] { return Parada(); }) && !Parada();
  }
  bool Parada() const override { return ParadaSolicitada != 0; }
  void Eventos() const override { DoEvents(); }
};

}  // namespace

const Espera& EsperaDeLaCorrida() {
  // A single instance, built on the first call.
  static const EsperaVentana espera;
  return espera;
}

const UnidadAnalizador& AnalizadorDeLaCorrida() { return AnalizadorDe(ModeloAnalizador); }

MedidaAnalizador MedidaDeLaCorrida() {
  MedidaAnalizador m;
  m.modelo = ModeloAnalizador;
  m.direccion = DireccionAnalizador;
  m.fuente = DireccionFuente;
  // A pointer to FrecuenciasMedida, not a copy.
  m.frecuencias = &FrecuenciasMedida;
  m.numeroFrecuencias = NumeroFrecuenciasAdq();
  m.potencia = PotenciaAdq;
  m.anchoBanda = AnchoBandaFI;
  m.calSet = CalSetAdq;
  m.armonico = LimitesAdq.armonico;
  m.factorMultip = LimitesAdq.factorMultip;
  m.parametroS = ParametroS;
  m.puntos = PuntosBarrido;
  m.multifrecuencia = ModoMultifrecuencia();
  const acqdef::FilaDefinicion& barrido = CorridaEnCurso().progreso.barrido.fila;
  m.ejeBarrido = barrido.eje;
  m.inicioBarrido = barrido.inicio;
  m.finBarrido = barrido.fin;
  m.incrementoBarrido = barrido.incremento;
  m.tipo = TipoMedidaAdq;
  return m;
}

}  // namespace corvane::acquisition
