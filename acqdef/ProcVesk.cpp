#include "acqdef/ProcVesk.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "acqdef/DefinicionAdquisicion.h"
#include "acqdef/ReglasVesk.h"
#include "acqdef/VeredictoDefinicion.h"
#include "config/Configuracion.h"
#include "platform/clock/clock.h"
#include "platform/paths/paths.h"
#include "config/FicheroConfig.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"

namespace text = corvane::text;
namespace paths = corvane::paths;

namespace corvane::acqdef {

bool FrecuenciaMenor(const std::string& a, const std::string& b) {
  // A text beyond the range of a double is no frequency: it lies neither below nor above any.
  const std::optional<double> va = text::ValInRange(a), vb = text::ValInRange(b);
  return va && vb && *va < *vb;
}

void ExtremosFrecuencia(const std::vector<std::string>& frecuencias, std::string& minima, std::string& maxima) {
  maxima = LimitesActuales.frecMin.texto;
  minima = LimitesActuales.frecMax.texto;
  for (const std::string& f : frecuencias) {
    if (FrecuenciaMenor(maxima, f)) maxima = f;
    if (FrecuenciaMenor(f, minima)) minima = f;
  }
}

int RanuraEje(const std::string& eje) { return Ranura(EjeDeNombre(eje)); }

}  // namespace corvane::acqdef

bool LeeFicheroAdquisicion(const std::string& ruta) { return TomaLecturaAdquisicion(corvane::acqdef::LeeDefinicion(ruta)); }

bool TomaLecturaAdquisicion(const corvane::acqdef::LecturaDefinicion& l, bool soloEjesDelEquipo, bool avisaPasadas) {
  using namespace corvane::acqdef;
  DefinicionVentana = {};
  FrecuenciasAdquisicion.clear();
  const DefinicionAdquisicion& d = l.definicion;
  if (d.tipoLeido) CodigoTipoMedida = static_cast<std::int16_t>(d.tipo);
  AsignaTipoMedida();
  // Two empty names ("\\") leave the project names as they were.
  if (d.directorio && *d.directorio != "\\\\") {
    const DefinicionAdquisicion::Nombres n = d.NombresDeCarpeta();
    NombreCliente = n.cliente;
    NombreProyecto = n.proyecto;
    NombreAntena = n.antena;
  }
  if (!d.Prefijo().empty()) NombreFicheroDatos = d.Prefijo();
  if (l.legible) DefinicionVentana = d;
  // An axis the equipment cannot move for the type is not taken; its values are.
  EjesEquipo ejes = corvane::config::EstadosEjes(EquiposActuales);
  if (!soloEjesDelEquipo) ejes.fill(1);
  for (FilaDefinicion* f : {&DefinicionVentana.salto, &DefinicionVentana.barrido})
    if (!EjeOfrecido(ClaveTipoMedida, Ranura(f->eje), ejes)) f->eje = ClaseEje::Ninguno;
  for (const corvane::config::FrecuenciaMHz& f : d.frecuencias) FrecuenciasAdquisicion.push_back(f.Texto());
  if (l.Rechazada()) {
    MuestraRechazo(l, std::string(kCabeceraLectura));
    return false;
  }
  if (avisaPasadas) MuestraPasadas(l);
  return true;
}

namespace {

// A mode count from its formula: the whole part, held at the bounds of a 16-bit integer.
std::int16_t Modos16(double valor) {
  valor = std::trunc(valor);
  if (std::isnan(valor)) return 0;
  return static_cast<std::int16_t>(std::clamp(valor, -32768.0, 32767.0));
}

}  // namespace

bool corvane::acqdef::RestauraDefinicionAnterior(const RelecturaDefiniciones& lectores, bool releer) {
  FicheroProcesoActual = FicheroProcesoAnterior;
  const std::string tipo = text::UCase(text::Right(FicheroProcesoActual, 4));
  bool legible = false;
  if (releer) {
    if (tipo == ".MED") legible = AnalizaFicheroAdquisicion(FicheroProcesoActual);
    else if (tipo == ".PDD") legible = lectores.procesado == nullptr || lectores.procesado(FicheroProcesoActual);
    else if (tipo == ".RDR") legible = lectores.representacion == nullptr || lectores.representacion(FicheroProcesoActual);
  }
  if (legible) return true;
  FicheroProcesoActual.clear();
  OlvidaDefinicionActual();
  return false;
}

bool AnalizaFicheroAdquisicion(const std::string& ruta) { return AnalizaDefinicion(corvane::acqdef::LeeDefinicion(ruta)); }

bool AnalizaDefinicion(const corvane::acqdef::LecturaDefinicion& l) {
  using namespace corvane::acqdef;
  // A definition the reader refuses, or whose names are missing or unusable (every one of them in
  // one box): the box RUN and processing give it.
  if (const std::optional<AvisoDefinicion> caja = CajaRechazo(JuzgaLectura(l, DirectorioClientes, DirectorioCalibraciones))) {
    Muestra(*caja);
    return false;
  }
  const DefinicionAdquisicion& d = l.definicion;
  EstadoDefinicion h = EstadoDefinicion::Actual();
  h.codigo = static_cast<std::int16_t>(d.tipo);
  const DefinicionAdquisicion::Nombres n = d.NombresDeCarpeta();
  h.cliente = n.cliente;
  h.proyecto = n.proyecto;
  h.antena = n.antena;
  h.ficheroDatos = d.Prefijo();
  if (d.conFrecuencias) {
    std::vector<std::string> frecuencias;
    for (const corvane::config::FrecuenciaMHz& f : d.frecuencias) frecuencias.push_back(f.Texto());
    ExtremosFrecuencia(frecuencias, h.frecuenciaMinima, h.frecuenciaMaxima);
  }
  h.paso = d.salto.Incremento();
  h.inicio = d.barrido.Inicio();
  h.fin = d.barrido.Fin();
  h.distancia = d.distancia;
  h.radio = d.radio;

  if (d.tipo != ClaseMedida::CLB && d.tipo != ClaseMedida::CPPA) {
    // The counts, each the whole part of its formula held at the bounds of a 16-bit integer, as
    // the definition's rules hold theirs. A step of 0, or none (a value the reader passed over),
    // allows no maximum: the count keeps the value it had, without a box of its own; the rule of
    // the step increment refuses such a definition with its box, at the window's OK and at RUN,
    // and processing refuses it with the same box before this parser publishes anything.
    const double radio = d.radio.valor;
    const double frecuencia = text::ParseDecimal(h.frecuenciaMaxima).value_or(0);
    h.modosMinimo = Modos16(2 * 3.14159265 * radio * frecuencia / 30 + 10);
    const int giro = d.tipo == ClaseMedida::CPCA ? 360 : 180;
    const double paso = d.salto.Incremento().valor;
    if (paso != 0) h.modosMaximo = Modos16(giro / paso);
  }
  h.Publica();
  return true;
}

EstadoDefinicion EstadoDefinicion::Actual() {
  return {DefinicionVentana,  FrecuenciasAdquisicion, CodigoTipoMedida,   NombreCliente,    NombreProyecto,
          NombreAntena,       NombreFicheroDatos,     FicheroDatosActual, FrecuenciaMinima, FrecuenciaMaxima,
          PasoSaltoMedida,    InicioBarridoMedida,    FinBarridoMedida,   DistanciaMedida,  RadioAUTMedida,
          NumModosMinimo,     NumModosMaximo};
}

void EstadoDefinicion::Publica() const {
  DefinicionVentana = definicion;
  FrecuenciasAdquisicion = frecuencias;
  CodigoTipoMedida = codigo;
  AsignaTipoMedida();
  NombreCliente = cliente;
  NombreProyecto = proyecto;
  NombreAntena = antena;
  NombreFicheroDatos = ficheroDatos;
  FicheroDatosActual = ficheroDatosActual;
  FrecuenciaMinima = frecuenciaMinima;
  FrecuenciaMaxima = frecuenciaMaxima;
  PasoSaltoMedida = paso;
  InicioBarridoMedida = inicio;
  FinBarridoMedida = fin;
  DistanciaMedida = distancia;
  RadioAUTMedida = radio;
  NumModosMinimo = modosMinimo;
  NumModosMaximo = modosMaximo;
}
