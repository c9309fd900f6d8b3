#include "acqdef/ProcVesk.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "acqdef/DefinicionAdquisicion.h"
#include "acqdef/ReglasVesk.h"
#include "acqdef/VeredictoDefinicion.h"
#include "acqdef/frmVESK.h"
#include "config/Configuracion.h"
#include "platform/clock/clock.h"
#include "platform/paths/paths.h"
#include "config/FicheroConfig.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"
#include "processing/RegistroHerramientas.h"

namespace text = corvane::text;
namespace paths = corvane::paths;

namespace {

std::string Linea(const std::vector<std::string>& campos) { return corvane::config::LineaZonas(campos) + text::kCrLf; }

std::string LineaNumero(const std::string& clave, double valor) {
  return text::PrintLine().Text(clave).Zone().Number(valor).str() + text::kCrLf;
}


}  // namespace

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

NombresCarpeta SeparaDirectorio(const std::string& valor) {
  if (valor.find('\\') == std::string::npos) return {valor, "", ""};
  NombresCarpeta n;
  n.antena = NombreFichero(valor);
  const std::string resto = CarpetaFichero(valor);
  n.proyecto = NombreFichero(resto);
  n.cliente = CarpetaFichero(resto);
  return n;
}


std::string FalloPrefijo(const std::string& prefijo) {
  if (prefijo.empty()) return "No se encontró el Nombre del Fichero de Datos";
  // The prefix starts every measurement file's name: a separator or a dot in it would put the
  // files elsewhere or name them so that processing does not find them.
  if (!PrefijoDatosValido(prefijo)) return "Nombre del Fichero de Datos no válido: " + text::QuoteForBox(prefijo);
  return "";
}

std::size_t LargoMaximoDirectorio(const std::string& raiz, bool calibracion) {
  // The longest path the run gives a file there: "\AB_12500.BIN" after the folder, and for a
  // calibration "\CPE\AB_12500.BNF".
  const std::size_t fichero = std::string(calibracion ? "\\CPE\\AB_12500.BNF" : "\\AB_12500.BIN").size();
  const std::size_t ocupado = raiz.size() + 1 + fichero;
  return ocupado >= kAnchoRutaMedida ? 0 : kAnchoRutaMedida - ocupado;
}

std::vector<std::string> FallosDirectorio(const std::string& valor, bool calibracion, const std::string& raiz) {
  // The names become folders under the clients or calibrations root: each must be one folder
  // level that stays inside it.
  std::vector<std::string> fallos;
  auto nombre = [&fallos](const std::string& v, const char* falta, const char* malo) {
    if (v.empty()) fallos.push_back(falta);
    else if (std::string motivo = paths::NameFault(v); !motivo.empty())
      fallos.push_back(std::string(malo) + ": " + text::QuoteForBox(v) + text::kCrLf + motivo);
  };
  // A calibration's probe is its whole value: one level, even when it holds a "\".
  const NombresCarpeta n = calibracion ? NombresCarpeta{valor, "", ""} : SeparaDirectorio(valor);
  if (!calibracion) {
    nombre(n.antena, "No se encontró el Nombre de la Antena", "Nombre de la Antena no válido");
    nombre(n.proyecto, "No se encontró el Nombre del Proyecto", "Nombre del Proyecto no válido");
  }
  nombre(n.cliente, "No se encontró el Nombre del Cliente/Sonda", "Nombre del Cliente/Sonda no válido");
  if (fallos.empty() && valor.size() > LargoMaximoDirectorio(raiz, calibracion)) {
    const std::string carpeta = paths::InFolder(raiz, valor);
    fallos.push_back("Carpeta de medida demasiado larga: " + text::QuoteForBox(carpeta) + text::kCrLf + "Its " +
                     std::to_string(valor.size()) + " characters under " + text::QuoteForBox(raiz) + " leave the " +
                     (calibracion ? "probe files" : "measurement files") + " a path longer than the " +
                     std::to_string(kAnchoRutaMedida) + " characters a header names; at most " +
                     std::to_string(LargoMaximoDirectorio(raiz, calibracion)) + " fit.");
  }
  return fallos;
}

void AvisaDefinicionDanada(const std::vector<std::string>& fallos) {
  std::string texto;
  for (const std::string& f : fallos) texto += f + text::kCrLf;
  forms::MsgBox(texto + "El fichero puede estar dañado", forms::vbCritical | forms::vbOKOnly, "ERROR VESK");
}

int RanuraEje(const std::string& eje) { return Ranura(EjeDeNombre(eje)); }

std::string TextoFicheroAdquisicion(const DefinicionAdquisicion& d, const std::string& fecha, const std::string& hora) {
  using text::kCrLf;
  // Each line break of the description starts a continuation line "# ".
  std::string descripcion;
  for (char c : d.descripcion) {
    if (c == '\r') descripcion += kCrLf + "# ";
    else if (c != '\n') descripcion += c;
  }
  // A scan line: keyword, axis, values and, when `tipo` is set, the sweep type's code.
  auto fila = [](const char* clave, const FilaDefinicion& f, int cuantos, bool tipo) {
    std::vector<std::string> campos{clave, std::string(NombreEje(f.eje))};
    for (int n = 1; n <= cuantos; ++n) campos.push_back(f.Caja(n).texto);
    if (tipo) campos.push_back(std::string(Codigo(f.tipo)));
    return Linea(campos);
  };
  const int codigo = static_cast<int>(d.tipo);
  const FilaTipoMedida* tipo = FilaTipo(codigo);
  const bool calibracion = d.tipo == ClaseMedida::CPCal;

  std::string t = Linea({"FECHA", fecha, hora});
  t += Linea({"OPERADOR", d.operador});
  t += Linea({"CLASIF", d.clasificacion});
  t += Linea({"DESCRIPCION", descripcion});
  t += Linea({"DIRECTORIO", d.directorio.value_or("")});
  t += Linea({"FICHDATOS", d.fichDatos.value_or("")});
  t += Linea({"LIMITES", d.limites});
  t += Linea({"SONDA", std::string(Codigo(d.sonda)), std::string(Codigo(d.polarizacion)),
              d.calSet ? std::to_string(*d.calSet) : ""});
  t += Linea({"MODO", std::string(Codigo(d.modo))});
  t += LineaNumero("NO_FREC", static_cast<double>(d.frecuencias.size()));
  for (const FrecuenciaMHz& f : d.frecuencias) t += Linea({"", f.Texto()});
  t += Linea({"POTENCIA", d.potencia.texto});
  t += Linea({"NO_PROM", d.promedios.texto});
  t += LineaNumero("TIPO_MEDIDA", codigo);
  t += std::string(tipo != nullptr ? tipo->mensaje : "") + kCrLf;
  if (calibracion) {
    t += fila("BARR_THETA", d.salto, 5, true);
    t += fila("BARR_PHI", d.barrido, 5, true);
  } else {
    t += fila("SALTO", d.salto, 4, false);
    t += fila("BARRIDO", d.barrido, 5, true);
  }
  // A far-field definition has no near-field values; only a calibration names its software.
  if (d.tipo != ClaseMedida::CLB) {
    t += Linea({"DISTANCIA", d.distancia.texto});
    t += Linea({"RADIO_ABP", d.radio.texto});
    t += Linea({"NUMMODOS", d.numModos.texto});
  }
  if (calibracion) t += Linea({"SOFTWARE", std::string(Codigo(d.software))});
  return t + "FIN" + kCrLf;
}

}  // namespace corvane::acqdef

bool LeeFicheroAdquisicion(const std::string& ruta) { return TomaLecturaAdquisicion(corvane::acqdef::LeeDefinicion(ruta)); }

bool TomaLecturaAdquisicion(const corvane::acqdef::LecturaDefinicion& l) {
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
  for (FilaDefinicion* f : {&DefinicionVentana.salto, &DefinicionVentana.barrido})
    if (!EjeOfrecido(ClaveTipoMedida, Ranura(f->eje), corvane::config::EstadosEjes(EquiposActuales))) f->eje = ClaseEje::Ninguno;
  for (const corvane::config::FrecuenciaMHz& f : d.frecuencias) FrecuenciasAdquisicion.push_back(f.Texto());
  if (l.Rechazada()) {
    MuestraRechazo(l, std::string(kCabeceraLectura));
    return false;
  }
  MuestraPasadas(l);
  return true;
}

bool EscribeFicheroAdquisicion(const std::string& ruta, const corvane::acqdef::DefinicionAdquisicion& d) {
  return corvane::config::GuardaFichero(ruta, TextoFicheroAdquisicion(d, corvane::ShortDate(), corvane::TimeOfDay()),
                                        "ERROR VESK");
}

void GuardaDatosAdquisicion(const std::string& ruta) {
  FicheroProcesoActual = ruta;
  frmVESK& v = corvane::forms::The<frmVESK>();
  const corvane::acqdef::ClaseSoftware software = DefinicionVentana.software;
  DefinicionVentana = v.Definicion();
  DefinicionVentana.software = software;
  NombreFicheroDatos = v.txtFichDat.Text();
  FrecuenciasAdquisicion = v.Frecuencias();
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
  for (int i = 1; i <= 3; ++i) {
    h.tramulMoltep[i] = d.salto.Caja(i);
    h.karvo[i - 1] = h.ravun[i] = h.tramulMoltep[i];
    h.ravun[i + 3] = h.tramulMoltep[i + 3] = d.barrido.Caja(i);
  }
  h.paso = h.tramulMoltep[3];
  h.inicio = h.tramulMoltep[4];
  h.fin = h.tramulMoltep[5];
  h.distancia = h.ravun[0] = h.tramulMoltep[0] = d.distancia;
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
  return {DefinicionVentana,  FrecuenciasAdquisicion, CodigoTipoMedida,   NombreCliente,   NombreProyecto,
          NombreAntena,       NombreFicheroDatos,     FicheroDatosActual, FrecuenciaMinima, FrecuenciaMaxima,
          DatosTramulMoltep.medida, DatosRavun.medida, DatosKarvo.medida, PasoSaltoMedida, InicioBarridoMedida,
          FinBarridoMedida,   DistanciaMedida,        RadioAUTMedida,     NumModosMinimo,  NumModosMaximo};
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
  DatosTramulMoltep.medida = tramulMoltep;
  DatosRavun.medida = ravun;
  DatosKarvo.medida = karvo;
  PasoSaltoMedida = paso;
  InicioBarridoMedida = inicio;
  FinBarridoMedida = fin;
  DistanciaMedida = distancia;
  RadioAUTMedida = radio;
  NumModosMinimo = modosMinimo;
  NumModosMaximo = modosMaximo;
}

void AjustaFormularioTipoMedida() {
  using corvane::forms::Control;
  frmVESK& v = corvane::forms::The<frmVESK>();
  v.fraTipo.SetCaption(ClaveTipoMedida);
  if (ClaveTipoMedida == "CLB") {
    for (Control* c : std::initializer_list<Control*>{&v.lblDistancia, &v.txtDistancia, &v.lblRadioABP, &v.txtRadioABP,
                                                      &v.lblNoModos, &v.txtNoModos})
      c->SetVisible(false);
  } else if (ClaveTipoMedida == "CPCal") {
    v.lblSalto[0].SetCaption("Barr.Theta");
    for (Control* c : std::initializer_list<Control*>{&v.lblSalto[5], &v.txtSalto[5], &v.lblBarrTheta, &v.cboBarrTheta,
                                                      &v.lblSoftware, &v.cboSoftware})
      c->SetVisible(true);
    v.lblBarrido[0].SetCaption("Barr.Phi");
    v.lblTipoDeBarrido.SetCaption("Tipo de Barr. en Phi");
  } else if (ClaveTipoMedida == "CPPA") {
    const char* rotulos[] = {"INICIAL (cm)", "FINAL (cm)", "INCRTO. (cm)"};
    for (int n = 1; n <= 3; ++n) {
      v.lblSalto[n].SetCaption(rotulos[n - 1]);
      v.lblBarrido[n].SetCaption(rotulos[n - 1]);
    }
    v.lblNoModos.SetVisible(false);
    v.txtNoModos.SetVisible(false);
  }
}
