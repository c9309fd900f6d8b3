#include "processing/ProcProcesado.h"

#include <cmath>

#include "acqdef/DefinicionAdquisicion.h"
#include "acqdef/ProcVesk.h"
#include "config/Configuracion.h"
#include "config/FicheroConfig.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "processing/CamposHerramienta.h"
#include "shell/Funciones.h"
#include "shell/Globales.h"

namespace text = corvane::text;

namespace corvane::processing {

namespace {

const std::string kTitulo = "ERROR PROCESADO DE DATOS";
const std::string kTextoLectura = "No existe el fichero o está dañado";
const std::string kEstrellas(30, '*');

// A switch as the file writes it: "S", "N", or an empty field for the third state.
std::string SN(corvane::config::Respuesta r) { return corvane::config::EscribeSN(corvane::config::EstadoCasilla(r)); }

std::string Linea(const std::vector<std::string>& campos) { return corvane::config::LineaZonas(campos) + text::kCrLf; }

// A field followed by blanks up to the next zone.
std::string Rellena(const std::string& campo) { return text::PrintLine().Text(campo).Zone().str(); }

void Bloque(std::string& s, const std::string& titulo, const std::string& clave,
            const std::vector<std::vector<std::string>>& lineas) {
  using text::kCrLf;
  s += kEstrellas + kCrLf;
  s += text::PrintLine().Zone().Text(titulo).str() + kCrLf;
  s += kEstrellas + kCrLf;
  s += "INI_" + clave + kCrLf;
  for (const auto& l : lineas) s += Linea(l);
  s += Rellena("FIN_" + clave) + kCrLf + kCrLf;
}

void ReiniciaRegistro() {
  ProcesoQuindal = ProcesoQuindalCompacto = ProcesoTramul = ProcesoMoltep = 0;
  ProcesoKarvo = ProcesoRavun = ProcesoLisot = ProcesoBentra = 0;
  FrecuenciasEncontradas = 0;
  FrecuenciasProcesado.clear();
  // Every element empty, every switch and selection off.
  DatosProcesado = {};
  DatosTramulMoltep = {};
  DatosKarvo = {};
  DatosRavun = {};
  DatosLisot = {};
  DatosBentra = {};
}

// ---- The declared keys and what each does to the record.

ValorLinea Decimal(const char* nombre) { return {nombre, Dato::Decimal}; }
ValorLinea Entero(const char* nombre) { return {nombre, Dato::Entero}; }
ValorLinea Ruta(const char* nombre, std::size_t ancho) { return {nombre, Dato::Ruta, ancho}; }
ValorLinea Interruptor(const char* nombre) { return {nombre, Dato::SN}; }
// The first `cuantos` codes of a table (all of them by default).
template <std::size_t N>
ValorLinea CodigoDeTabla(const char* nombre, const Codigo (&tabla)[N], std::size_t cuantos = N) {
  return {nombre, Dato::Codigo, 0, std::vector<Codigo>(std::begin(tabla), std::begin(tabla) + cuantos)};
}
// The member of the table a code value names (the reader's declaration lists the table's codes in
// its order).
template <std::size_t N>
Eleccion MiembroLeido(const Codigo (&tabla)[N], const corvane::config::ValorTomado& v) {
  return v.indice >= 0 && static_cast<std::size_t>(v.indice) < N ? Eleccion{&tabla[v.indice]} : Eleccion{};
}

// The values of a line as the readers of their kinds took them.

struct Declaracion {
  ClaveLinea clave;
  void (*aplica)(const std::vector<corvane::config::ValorTomado>& v);
};

void Bandera(std::int16_t& proceso, corvane::config::Respuesta& elemento) {
  proceso = -1;
  elemento = corvane::config::Respuesta::Si;
}

const std::vector<Declaracion>& Declaraciones() {
  using Valores = std::vector<corvane::config::ValorTomado>;
  using corvane::config::Respuesta;
  // Probe and measurement files are named in the tools' 100-column fields; the acquisition
  // definition where a definition file names one.
  static const std::vector<Declaracion> kDeclaraciones = {
      {{"VESK", {Ruta("acquisition definition", kAnchoRutaFichero)}},
       [](const Valores& v) { DatosProcesado.adquisicion = v[0].ruta; }},
      {{"NO_FREC", {{"frequencies", Dato::Cuenta}}}, nullptr},
      {{"INI_QUINDAL", {}}, [](const Valores&) { Bandera(ProcesoQuindal, DatosProcesado.quindal); }},
      {{"TEXCIT", {CodigoDeTabla("excitation", kExcitaciones)}},
       [](const Valores& v) { DatosProcesado.excitacion = MiembroLeido(kExcitaciones, v[0]); }},
      {{"FIN_QUINDAL", {}}, nullptr},
      {{"INI_QUINDAL_COMPACTO", {}},
       [](const Valores&) { Bandera(ProcesoQuindalCompacto, DatosProcesado.quindalCompacto); }},
      {{"FIN_QUINDAL_COMPACTO", {}}, nullptr},
      {{"INI_TRAMUL", {}},
       [](const Valores&) {
         ProcesoTramul = -1;
         DatosProcesado.tramul = true;
         DatosProcesado.esferica = Respuesta::Si;
       }},
      {{"INI_MOLTEP", {}},
       [](const Valores&) {
         ProcesoMoltep = -1;
         DatosProcesado.moltep = true;
         DatosProcesado.esferica = Respuesta::Si;
       }},
      {{"INSONDA",
        {CodigoDeTabla("input probe", kTiposSonda, kTiposSondaVentana), Ruta("input probe file", kAnchoRutaMedida)}},
       [](const Valores& v) {
         DatosTramulMoltep.sondaEntrada = MiembroLeido(kTiposSonda, v[0]);
         DatosTramulMoltep.ficheroEntrada = v[1].ruta;
       }},
      {{"ROUT", {Decimal("output radius")}},
       [](const Valores& v) {
         DatosTramulMoltep.radioSalida = v[0].numero;
         // Far field is a radius of 0, however it is written.
         DatosTramulMoltep.campoLejano = v[0].numero.valor == 0 ? Respuesta::Si : Respuesta::No;
       }},
      {{"OUTTHETA_SE", {Decimal("theta directivity point"), Entero("theta modes")}},
       [](const Valores& v) {
         DatosTramulMoltep.thetaPunto = v[0].numero;
         DatosTramulMoltep.thetaModos = v[1].numero;
       }},
      {{"OUTPHI_SE", {Decimal("phi directivity point"), Entero("phi modes")}},
       [](const Valores& v) {
         DatosTramulMoltep.phiPunto = v[0].numero;
         DatosTramulMoltep.phiModos = v[1].numero;
       }},
      {{"OUTSONDA",
        {CodigoDeTabla("output probe", kTiposSonda, kTiposSondaVentana), Ruta("output probe file", kAnchoRutaMedida)}},
       [](const Valores& v) {
         DatosTramulMoltep.sondaSalida = MiembroLeido(kTiposSonda, v[0]);
         DatosTramulMoltep.ficheroSalida = v[1].ruta;
       }},
      {{"FIN_TRAMUL", {}}, nullptr},
      {{"FIN_MOLTEP", {}}, nullptr},
      {{"INI_KARVO", {}}, [](const Valores&) { Bandera(ProcesoKarvo, DatosProcesado.karvo); }},
      {{"R0", {Decimal("Fresnel radius")}}, [](const Valores& v) { DatosKarvo.radio = v[0].numero; }},
      {{"LFI0", {Decimal("AUT length at phi 0")}}, [](const Valores& v) { DatosKarvo.longitudPhi0 = v[0].numero; }},
      {{"LFI90", {Decimal("AUT length at phi 90")}}, [](const Valores& v) { DatosKarvo.longitudPhi90 = v[0].numero; }},
      {{"GSonda", {Decimal("probe gain")}}, [](const Valores& v) { DatosKarvo.gananciaSonda = v[0].numero; }},
      {{"CSonda", {Decimal("probe field")}}, [](const Valores& v) { DatosKarvo.campoSonda = v[0].numero; }},
      {{"FIN_KARVO", {}}, nullptr},
      {{"INI_RAVUN", {}}, [](const Valores&) { Bandera(ProcesoRavun, DatosProcesado.ravun); }},
      {{"THETA_C", {Decimal("theta semi-angle"), Decimal("theta step")}},
       [](const Valores& v) {
         DatosRavun.thetaSemiangulo = v[0].numero;
         DatosRavun.thetaPaso = v[1].numero;
       }},
      {{"PHI_C", {Decimal("phi semi-angle"), Decimal("phi step")}},
       [](const Valores& v) {
         DatosRavun.phiSemiangulo = v[0].numero;
         DatosRavun.phiPaso = v[1].numero;
       }},
      {{"CENTRAR_C", {Interruptor("centring"), Decimal("correction angle")}},
       [](const Valores& v) {
         DatosRavun.centrado = v[0].respuesta;
         DatosRavun.anguloCorreccion = v[1].numero;
       }},
      {{"PERDYGAN", {Decimal("insertion losses"), Decimal("probe gain")}},
       [](const Valores& v) {
         DatosRavun.perdidas = v[0].numero;
         DatosRavun.gananciaSonda = v[1].numero;
       }},
      {{"FSONDA", {Ruta("probe file", kAnchoRutaMedida)}}, [](const Valores& v) { DatosRavun.ficheroSonda = v[0].ruta; }},
      {{"FIN_RAVUN", {}}, nullptr},
      {{"INI_LISOT", {}}, [](const Valores&) { Bandera(ProcesoLisot, DatosProcesado.lisot); }},
      {{"THETA_P", {Decimal("theta start"), Decimal("theta end")}},
       [](const Valores& v) {
         DatosLisot.thetaInicio = v[0].numero;
         DatosLisot.thetaFin = v[1].numero;
       }},
      {{"PHI_P", {Decimal("phi start"), Decimal("phi end")}},
       [](const Valores& v) {
         DatosLisot.phiInicio = v[0].numero;
         DatosLisot.phiFin = v[1].numero;
       }},
      {{"FICH_RNF", {Ruta("probe calibration", kAnchoRutaMedida)}},
       [](const Valores& v) {
         DatosLisot.calibracion = v[0].ruta;
         DatosLisot.correccionSonda = v[0].ruta.empty() ? Respuesta::No : Respuesta::Si;
       }},
      {{"FICH_PRB", {Ruta("probe coefficients", kAnchoRutaMedida)}},
       [](const Valores& v) { DatosLisot.coeficientes = v[0].ruta; }},
      {{"FICH_REF", {Ruta("position error", kAnchoRutaMedida)}},
       [](const Valores& v) {
         DatosLisot.errorPosicion = v[0].ruta;
         DatosLisot.correccionZ = v[0].ruta.empty() ? Respuesta::No : Respuesta::Si;
       }},
      {{"PERDINS", {Decimal("insertion losses")}}, [](const Valores& v) { DatosLisot.perdidas = v[0].numero; }},
      {{"FIN_LISOT", {}}, nullptr},
      {{"INI_BENTRA", {}}, [](const Valores&) { Bandera(ProcesoBentra, DatosProcesado.bentra); }},
      {{"CENTGIRAR_U", {Interruptor("centre and rotate"), Decimal("rotation angle")}},
       [](const Valores& v) {
         DatosBentra.centrarGirar = v[0].respuesta;
         DatosBentra.anguloGiro = v[1].numero;
       }},
      {{"TRANSF_U", {CodigoDeTabla("transformation", kTransformaciones)}},
       [](const Valores& v) { DatosBentra.transformacion = MiembroLeido(kTransformaciones, v[0]); }},
      {{"CMPTE_U", {CodigoDeTabla("output components", kComponentes)}},
       [](const Valores& v) { DatosBentra.componentes = MiembroLeido(kComponentes, v[0]); }},
      {{"FORMATO", {CodigoDeTabla("output format", kFormatos), Decimal("reference level")}},
       [](const Valores& v) {
         DatosBentra.formato = MiembroLeido(kFormatos, v[0]);
         DatosBentra.nivelReferencia = v[1].numero;
       }},
      {{"THETA_U", {Decimal("theta step"), Decimal("theta margin")}},
       [](const Valores& v) {
         DatosBentra.thetaPaso = v[0].numero;
         DatosBentra.thetaMargen = v[1].numero;
       }},
      {{"PHI_U", {Decimal("phi step")}}, [](const Valores& v) { DatosBentra.phiPaso = v[0].numero; }},
      {{"FACTEXP", {Decimal("U expansion factor"), Decimal("V expansion factor")}},
       [](const Valores& v) {
         DatosBentra.factorU = v[0].numero;
         DatosBentra.factorV = v[1].numero;
       }},
      {{"FIN_BENTRA", {}}, nullptr},
      {{"FIN", {}}, nullptr},
  };
  return kDeclaraciones;
}

const Declaracion* Declarada(const std::string& clave) {
  for (const Declaracion& d : Declaraciones())
    if (clave == d.clave.clave) return &d;
  return nullptr;
}

// A check box's value as the record keeps it, and back (0, 1, 2 greyed).
int Casilla(corvane::config::Respuesta r) { return corvane::config::EstadoCasilla(r); }

}  // namespace

const std::vector<ClaveLinea>& ClavesProcesado() {
  static const std::vector<ClaveLinea> kClaves = [] {
    std::vector<ClaveLinea> claves;
    for (const Declaracion& d : Declaraciones()) claves.push_back(d.clave);
    return claves;
  }();
  return kClaves;
}

VentanaProcesado VentanaDesdeRegistro() {
  const DefinicionProcesado& d = DatosProcesado;
  VentanaProcesado v;
  v.vesk = d.adquisicion;
  v.frecuencias = FrecuenciasProcesado;
  v.excitacion = d.excitacion;
  v.quindal = Casilla(d.quindal);
  v.quindalCompacto = Casilla(d.quindalCompacto);
  v.esferica = Casilla(d.esferica);
  v.tramul = d.tramul;
  v.moltep = d.moltep;
  v.karvo = Casilla(d.karvo);
  v.ravun = Casilla(d.ravun);
  v.lisot = Casilla(d.lisot);
  v.bentra = Casilla(d.bentra);
  return v;
}

std::string TextoFicheroProcesado(const VentanaProcesado& v) {
  using text::kCrLf;
  // Each value as the record holds it: a number as its text, a choice as its table's code, a
  // switch as "S" or "N", a path as it was named.
  const auto& tm = DatosTramulMoltep;
  const auto& rv = DatosRavun;
  const auto& bt = DatosBentra;
  const std::string excitacion = v.excitacion.Codigo();
  const std::string transformacion = bt.transformacion.Codigo();

  std::string s = text::PrintLine().Text("VESK").Zone().Text(v.vesk.str()).Zone().str() + kCrLf + kCrLf;
  s += text::PrintLine().Text("NO_FREC").Zone().Number(static_cast<double>(v.frecuencias.size())).str() + kCrLf;
  for (const FrecuenciaProcesado& f : v.frecuencias) s += text::PrintLine().Zone().Text(f.texto).str() + kCrLf;
  s += kCrLf + kCrLf;

  if (v.quindal == 1) Bloque(s, "QUINDAL", "QUINDAL", {{"TEXCIT", excitacion}});
  if (v.quindalCompacto == 1) Bloque(s, "QUINDAL COMPACTO", "QUINDAL_COMPACTO", {{"TEXCIT", excitacion}});
  if (v.esferica == 1 && (v.tramul || v.moltep)) {
    const std::string herramienta = v.tramul ? "TRAMUL" : "MOLTEP";
    Bloque(s, herramienta, herramienta,
           {{"INSONDA", tm.sondaEntrada.Codigo(), tm.ficheroEntrada.str()},
            {"ROUT", tm.radioSalida.texto},
            {"OUTTHETA_SE", tm.thetaPunto.texto, tm.thetaModos.texto},
            {"OUTPHI_SE", tm.phiPunto.texto, tm.phiModos.texto},
            {"OUTSONDA", tm.sondaSalida.Codigo(), tm.ficheroSalida.str()}});
  }
  if (v.karvo == 1) {
    const auto& k = DatosKarvo;
    Bloque(s, "KARVO", "KARVO",
           {{"R0", k.radio.texto},
            {"LFI0", k.longitudPhi0.texto},
            {"LFI90", k.longitudPhi90.texto},
            {"GSonda", k.gananciaSonda.texto},
            {"CSonda", k.campoSonda.texto}});
  }
  if (v.ravun == 1)
    Bloque(s, "RAVUN", "RAVUN",
           {{"THETA_C", rv.thetaSemiangulo.texto, rv.thetaPaso.texto},
            {"PHI_C", rv.phiSemiangulo.texto, rv.phiPaso.texto},
            {"CENTRAR_C", SN(rv.centrado), rv.anguloCorreccion.texto},
            {"PERDYGAN", rv.perdidas.texto, rv.gananciaSonda.texto},
            {"FSONDA", rv.ficheroSonda.str()}});
  if (v.lisot == 1) {
    const auto& l = DatosLisot;
    Bloque(s, "LISOT", "LISOT",
           {{"THETA_P", l.thetaInicio.texto, l.thetaFin.texto},
            {"PHI_P", l.phiInicio.texto, l.phiFin.texto},
            {"FICH_RNF", l.calibracion.str()},
            {"FICH_PRB", l.coeficientes.str()},
            {"FICH_REF", l.errorPosicion.str()},
            {"PERDINS", l.perdidas.texto}});
  }
  if (v.bentra == 1) {
    std::vector<std::vector<std::string>> lineas{{"CENTGIRAR_U", SN(bt.centrarGirar), bt.anguloGiro.texto},
                                                 {"TRANSF_U", transformacion},
                                                 {"CMPTE_U", bt.componentes.Codigo()},
                                                 {"FORMATO", bt.formato.Codigo(), bt.nivelReferencia.texto}};
    if (transformacion == "2") {
      lineas.push_back({"THETA_U", bt.thetaPaso.texto, bt.thetaMargen.texto});
      lineas.push_back({"PHI_U", bt.phiPaso.texto});
    } else if (transformacion == "1") {
      lineas.push_back({"FACTEXP", bt.factorU.texto, bt.factorV.texto});
    }
    Bloque(s, "BENTRA", "BENTRA", lineas);
  }
  s += "FIN" + kCrLf;
  return s;
}

}  // namespace corvane::processing

bool LeeFicheroProcesado(const std::string& ruta) {
  using namespace corvane::processing;
  using Valores = std::vector<corvane::config::ValorTomado>;
  ReiniciaRegistro();
  corvane::config::LectorConfig f(ruta, kTextoLectura, kTitulo);
  if (!f.Abierto() || f.FallaSiVacio()) return false;
  bool ignoradas = false, suya = false;
  f.Vigila(ignoradas);
  do {
    std::string linea;
    f.LeeLinea(linea);
    const std::string clave = PrimeraPalabra(linea);
    const std::string valor = RestoLinea(linea);
    if (clave.empty() || clave == "#" || clave == kEstrellas) continue;
    const Declaracion* d = Declarada(clave);
    if (d == nullptr) {
      ignoradas = true;
      continue;
    }
    if (clave != "FIN") suya = true;
    if (clave == "NO_FREC") {
      // A count, a list or a frequency that the file does not hold whole is a damaged file:
      // nothing of its list is kept, and nothing of it is run.
      const std::size_t lineaCuenta = f.Linea();
      const std::optional<long> n = f.Cuenta(clave, PrimeraPalabra(valor));
      if (!n) break;
      if (*n < 1) continue;
      FrecuenciasEncontradas = -1;
      // Each frequency is read as an acquisition definition's list reads it: given to the MHz
      // below 100 GHz, so that its five-digit code names the measurement pair it processes.
      std::vector<FrecuenciaProcesado> lista;
      const bool leida = f.LeeLista(clave, lineaCuenta, *n, corvane::config::EsClaveListaNumeros, [&lista](const std::string& entrada) {
        const std::string palabra = PrimeraPalabra(entrada.substr(entrada.find_first_not_of(" \t")));
        const std::optional<FrecuenciaProcesado> frecuencia = corvane::acqdef::LeeFrecuencia(palabra);
        if (!frecuencia) return corvane::acqdef::FalloFrecuencia(palabra);
        lista.push_back(*frecuencia);
        return std::string();
      });
      if (!leida) break;
      FrecuenciasProcesado = lista;
      continue;
    }
    Valores v;
    if (!corvane::config::LeeValoresLinea(f, d->clave, valor, v)) continue;
    if (d->aplica) d->aplica(v);
  } while (!f.FinFichero());
  // A file of no line of a processing definition (a binary file, another kind of file) is refused
  // with one box.
  const bool leida =
      corvane::config::TerminaLectura(f, suya, "a processing definition", "AVISO PROCESADO DE DATOS", false);
  if (!leida) {
    FrecuenciasProcesado.clear();
    FrecuenciasEncontradas = 0;
  }
  return leida;
}

bool EscribeFicheroProcesado(const std::string& ruta, const corvane::processing::VentanaProcesado& ventana) {
  return corvane::config::GuardaFichero(ruta, corvane::processing::TextoFicheroProcesado(ventana),
                                        corvane::processing::kTitulo);
}

void GuardaDatosProcesado(const std::string& ruta, const corvane::processing::VentanaProcesado& v) {
  auto casilla = [](int valor, std::int16_t& proceso) {
    proceso = valor == 1 ? -1 : 0;
    return corvane::config::RespuestaDeEstado(valor);
  };
  FicheroProcesoActual = ruta;
  if (!v.frecuencias.empty()) FrecuenciasProcesado = v.frecuencias;
  corvane::processing::DefinicionProcesado& d = DatosProcesado;
  d.quindal = casilla(v.quindal, ProcesoQuindal);
  d.quindalCompacto = casilla(v.quindalCompacto, ProcesoQuindalCompacto);
  d.excitacion = v.excitacion;
  d.esferica = corvane::config::RespuestaDeEstado(v.esferica);
  d.tramul = v.tramul;
  ProcesoTramul = v.tramul ? -1 : 0;
  d.moltep = v.moltep;
  ProcesoMoltep = v.moltep ? -1 : 0;
  d.karvo = casilla(v.karvo, ProcesoKarvo);
  d.ravun = casilla(v.ravun, ProcesoRavun);
  d.lisot = casilla(v.lisot, ProcesoLisot);
  d.bentra = casilla(v.bentra, ProcesoBentra);
}

bool LeeFrecuenciasAdquisicion(const std::string& ruta) {
  // The list as the one reader of a definition reads it: a definition it refuses is refused here,
  // naming the file, the line and the word, and nothing changes.
  const corvane::acqdef::LecturaDefinicion l = corvane::acqdef::LeeDefinicion(ruta);
  if (l.Rechazada()) {
    corvane::forms::MsgBox(corvane::processing::kTextoLectura + std::string(corvane::text::kCrLf) + l.fallo,
                           corvane::forms::vbCritical | corvane::forms::vbOKOnly, corvane::processing::kTitulo);
    return false;
  }
  if (!l.definicion.conFrecuencias) return true;
  std::vector<std::string> textos;
  for (const corvane::acqdef::FrecuenciaMHz& f : l.definicion.frecuencias) textos.push_back(f.Texto());
  FrecuenciasEncontradas = -1;
  FrecuenciasProcesado = l.definicion.frecuencias;
  corvane::acqdef::ExtremosFrecuencia(textos, FrecuenciaMinima, FrecuenciaMaxima);
  return true;
}
