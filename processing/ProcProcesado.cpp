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
using corvane::config::LectorConfig;
using corvane::config::SiguientePalabra;
using namespace corvane::processing;

namespace {

using corvane::text::kCrLf;
const std::string kTitulo = "ERROR PROCESADO DE DATOS";
const std::string kTextoLectura = "No existe el fichero o está dañado";
const std::string kEstrellas(30, '*');

// A switch element as the file writes it: "S", "N", or an empty field.
std::string SN(const std::string& elemento) { return elemento == "1" ? "S" : elemento == "0" ? "N" : ""; }

std::string Linea(const std::vector<std::string>& campos) { return corvane::config::LineaZonas(campos) + kCrLf; }

// A field followed by blanks up to the next zone.
std::string Rellena(const std::string& campo) { return text::PrintLine().Text(campo).Zone().str(); }

void Bloque(std::string& s, const std::string& titulo, const std::string& clave,
            const std::vector<std::vector<std::string>>& lineas) {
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
  DatosProcesado.fill("0");
  DatosProcesado[0].clear();
  DatosProcesado[3].clear();
  DatosTramulMoltep.fill("");
  DatosKarvo.fill("");
  DatosRavun.fill("");
  DatosLisot.fill("");
  DatosBentra.fill("");
  DatosTramulMoltep[10] = DatosRavun[11] = DatosLisot[4] = DatosLisot[7] = DatosBentra[0] = "0";
}

// ---- The declared keys and what each does to the record.

ValorLinea Decimal(const char* nombre) { return {nombre, Dato::Decimal}; }
ValorLinea Entero(const char* nombre) { return {nombre, Dato::Entero}; }
ValorLinea Ruta(const char* nombre, std::size_t ancho) { return {nombre, Dato::Ruta, ancho}; }
ValorLinea Interruptor(const char* nombre) { return {nombre, Dato::SN}; }
template <std::size_t N>
ValorLinea CodigoDeTabla(const char* nombre, const Codigo (&tabla)[N]) {
  return {nombre, Dato::Codigo, 0, std::vector<Codigo>(std::begin(tabla), std::end(tabla))};
}

// The values of a line as the reader took them: numbers and paths as written, codes as the texts
// of the record, switches "1", "0" or "2".
using Valores = std::vector<std::string>;

struct Declaracion {
  ClaveLinea clave;
  void (*aplica)(const Valores& v);
};

void Bandera(std::int16_t& proceso, std::size_t elemento) {
  proceso = -1;
  DatosProcesado[elemento] = "1";
}

const std::vector<Declaracion>& Declaraciones() {
  // Probe and measurement files are named in the tools' 100-column fields; the acquisition
  // definition where a definition file names one.
  static const std::vector<Declaracion> kDeclaraciones = {
      {{"VESK", {Ruta("acquisition definition", kAnchoRutaFichero)}}, [](const Valores& v) { DatosProcesado[0] = v[0]; }},
      {{"NO_FREC", {{"frequencies", Dato::Cuenta}}}, nullptr},
      {{"INI_QUINDAL", {}}, [](const Valores&) { Bandera(ProcesoQuindal, 2); }},
      {{"TEXCIT", {CodigoDeTabla("excitation", kExcitaciones)}}, [](const Valores& v) { DatosProcesado[3] = v[0]; }},
      {{"FIN_QUINDAL", {}}, nullptr},
      {{"INI_QUINDAL_COMPACTO", {}}, [](const Valores&) { Bandera(ProcesoQuindalCompacto, 11); }},
      {{"FIN_QUINDAL_COMPACTO", {}}, nullptr},
      {{"INI_TRAMUL", {}},
       [](const Valores&) {
         Bandera(ProcesoTramul, 5);
         DatosProcesado[4] = DatosProcesado[5];
       }},
      {{"INI_MOLTEP", {}},
       [](const Valores&) {
         Bandera(ProcesoMoltep, 6);
         DatosProcesado[4] = DatosProcesado[6];
       }},
      {{"INSONDA", {CodigoDeTabla("input probe", kTiposSondaVentana), Ruta("input probe file", kAnchoRutaMedida)}},
       [](const Valores& v) {
         DatosTramulMoltep[7] = v[0];
         DatosTramulMoltep[8] = v[1];
       }},
      {{"ROUT", {Decimal("output radius")}},
       [](const Valores& v) {
         DatosTramulMoltep[9] = v[0];
         // Far field is a radius of 0, however it is written.
         DatosTramulMoltep[10] = *corvane::text::ParseDecimal(v[0]) == 0 ? "1" : "0";
       }},
      {{"OUTTHETA_SE", {Decimal("theta directivity point"), Entero("theta modes")}},
       [](const Valores& v) {
         DatosTramulMoltep[11] = v[0];
         DatosTramulMoltep[12] = v[1];
       }},
      {{"OUTPHI_SE", {Decimal("phi directivity point"), Entero("phi modes")}},
       [](const Valores& v) {
         DatosTramulMoltep[13] = v[0];
         DatosTramulMoltep[14] = v[1];
       }},
      {{"OUTSONDA", {CodigoDeTabla("output probe", kTiposSondaVentana), Ruta("output probe file", kAnchoRutaMedida)}},
       [](const Valores& v) {
         DatosTramulMoltep[15] = v[0];
         DatosTramulMoltep[16] = v[1];
       }},
      {{"FIN_TRAMUL", {}}, nullptr},
      {{"FIN_MOLTEP", {}}, nullptr},
      {{"INI_KARVO", {}}, [](const Valores&) { Bandera(ProcesoKarvo, 7); }},
      {{"R0", {Decimal("Fresnel radius")}}, [](const Valores& v) { DatosKarvo[3] = v[0]; }},
      {{"LFI0", {Decimal("AUT length at phi 0")}}, [](const Valores& v) { DatosKarvo[4] = v[0]; }},
      {{"LFI90", {Decimal("AUT length at phi 90")}}, [](const Valores& v) { DatosKarvo[5] = v[0]; }},
      {{"GSonda", {Decimal("probe gain")}}, [](const Valores& v) { DatosKarvo[6] = v[0]; }},
      {{"CSonda", {Decimal("probe field")}}, [](const Valores& v) { DatosKarvo[7] = v[0]; }},
      {{"FIN_KARVO", {}}, nullptr},
      {{"INI_RAVUN", {}}, [](const Valores&) { Bandera(ProcesoRavun, 8); }},
      {{"THETA_C", {Decimal("theta semi-angle"), Decimal("theta step")}},
       [](const Valores& v) {
         DatosRavun[7] = v[0];
         DatosRavun[8] = v[1];
       }},
      {{"PHI_C", {Decimal("phi semi-angle"), Decimal("phi step")}},
       [](const Valores& v) {
         DatosRavun[9] = v[0];
         DatosRavun[10] = v[1];
       }},
      {{"CENTRAR_C", {Interruptor("centring"), Decimal("correction angle")}},
       [](const Valores& v) {
         DatosRavun[11] = v[0];
         DatosRavun[12] = v[1];
       }},
      {{"PERDYGAN", {Decimal("insertion losses"), Decimal("probe gain")}},
       [](const Valores& v) {
         DatosRavun[13] = v[0];
         DatosRavun[14] = v[1];
       }},
      {{"FSONDA", {Ruta("probe file", kAnchoRutaMedida)}}, [](const Valores& v) { DatosRavun[15] = v[0]; }},
      {{"FIN_RAVUN", {}}, nullptr},
      {{"INI_LISOT", {}}, [](const Valores&) { Bandera(ProcesoLisot, 9); }},
      {{"THETA_P", {Decimal("theta start"), Decimal("theta end")}},
       [](const Valores& v) {
         DatosLisot[0] = v[0];
         DatosLisot[1] = v[1];
       }},
      {{"PHI_P", {Decimal("phi start"), Decimal("phi end")}},
       [](const Valores& v) {
         DatosLisot[2] = v[0];
         DatosLisot[3] = v[1];
       }},
      {{"FICH_RNF", {Ruta("probe calibration", kAnchoRutaMedida)}},
       [](const Valores& v) {
         DatosLisot[5] = v[0];
         DatosLisot[4] = v[0].empty() ? "0" : "1";
       }},
      {{"FICH_PRB", {Ruta("probe coefficients", kAnchoRutaMedida)}}, [](const Valores& v) { DatosLisot[6] = v[0]; }},
      {{"FICH_REF", {Ruta("position error", kAnchoRutaMedida)}},
       [](const Valores& v) {
         DatosLisot[8] = v[0];
         DatosLisot[7] = v[0].empty() ? "0" : "1";
       }},
      {{"PERDINS", {Decimal("insertion losses")}}, [](const Valores& v) { DatosLisot[9] = v[0]; }},
      {{"FIN_LISOT", {}}, nullptr},
      {{"INI_BENTRA", {}}, [](const Valores&) { Bandera(ProcesoBentra, 10); }},
      {{"CENTGIRAR_U", {Interruptor("centre and rotate"), Decimal("rotation angle")}},
       [](const Valores& v) {
         DatosBentra[0] = v[0];
         DatosBentra[1] = v[1];
       }},
      {{"TRANSF_U", {CodigoDeTabla("transformation", kTransformaciones)}},
       [](const Valores& v) { DatosBentra[2] = v[0]; }},
      {{"CMPTE_U", {CodigoDeTabla("output components", kComponentes)}},
       [](const Valores& v) { DatosBentra[3] = v[0]; }},
      {{"FORMATO", {CodigoDeTabla("output format", kFormatos), Decimal("reference level")}},
       [](const Valores& v) {
         DatosBentra[4] = v[0];
         DatosBentra[5] = v[1];
       }},
      {{"THETA_U", {Decimal("theta step"), Decimal("theta margin")}},
       [](const Valores& v) {
         DatosBentra[6] = v[0];
         DatosBentra[7] = v[1];
       }},
      {{"PHI_U", {Decimal("phi step")}}, [](const Valores& v) { DatosBentra[8] = v[0]; }},
      {{"FACTEXP", {Decimal("U expansion factor"), Decimal("V expansion factor")}},
       [](const Valores& v) {
         DatosBentra[9] = v[0];
         DatosBentra[10] = v[1];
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

}  // namespace

namespace corvane::processing {

const std::vector<ClaveLinea>& ClavesProcesado() {
  static const std::vector<ClaveLinea> kClaves = [] {
    std::vector<ClaveLinea> claves;
    for (const Declaracion& d : Declaraciones()) claves.push_back(d.clave);
    return claves;
  }();
  return kClaves;
}

bool ValorBooleano(const std::string& texto) {
  if (text::EqualsNoCase(text::Trim(texto), "True")) return true;
  if (text::EqualsNoCase(text::Trim(texto), "False")) return false;
  return text::Val(texto) != 0;
}

VentanaProcesado VentanaDesdeRegistro() {
  auto casilla = [](const std::string& e) { return static_cast<int>(text::Val(e)); };
  VentanaProcesado v;
  v.vesk = DatosProcesado[0];
  v.frecuencias = FrecuenciasProcesado;
  v.excitacion = DatosProcesado[3];
  v.quindal = casilla(DatosProcesado[2]);
  v.quindalCompacto = casilla(DatosProcesado[11]);
  v.esferica = casilla(DatosProcesado[4]);
  v.tramul = ValorBooleano(DatosProcesado[5]);
  v.moltep = ValorBooleano(DatosProcesado[6]);
  v.karvo = casilla(DatosProcesado[7]);
  v.ravun = casilla(DatosProcesado[8]);
  v.lisot = casilla(DatosProcesado[9]);
  v.bentra = casilla(DatosProcesado[10]);
  return v;
}

std::string TextoFicheroProcesado(const VentanaProcesado& v) {
  const auto& tm = DatosTramulMoltep;
  const auto& rv = DatosRavun;
  const auto& bt = DatosBentra;
  const std::string excitacion = CodigoDe(kExcitaciones, v.excitacion);
  const std::string sondaEntrada = CodigoDe(kTiposSonda, tm[7]);
  const std::string sondaSalida = CodigoDe(kTiposSonda, tm[15]);
  const std::string transformacion = CodigoDe(kTransformaciones, bt[2]);

  std::string s = text::PrintLine().Text("VESK").Zone().Text(v.vesk).Zone().str() + kCrLf + kCrLf;
  s += text::PrintLine().Text("NO_FREC").Zone().Number(static_cast<double>(v.frecuencias.size())).str() + kCrLf;
  for (const std::string& f : v.frecuencias) s += text::PrintLine().Zone().Text(f).str() + kCrLf;
  s += kCrLf + kCrLf;

  if (v.quindal == 1) Bloque(s, "QUINDAL", "QUINDAL", {{"TEXCIT", excitacion}});
  if (v.quindalCompacto == 1) Bloque(s, "QUINDAL COMPACTO", "QUINDAL_COMPACTO", {{"TEXCIT", excitacion}});
  if (v.esferica == 1 && (v.tramul || v.moltep)) {
    const std::string herramienta = v.tramul ? "TRAMUL" : "MOLTEP";
    Bloque(s, herramienta, herramienta,
           {{"INSONDA", sondaEntrada, tm[8]},
            {"ROUT", tm[9]},
            {"OUTTHETA_SE", tm[11], tm[12]},
            {"OUTPHI_SE", tm[13], tm[14]},
            {"OUTSONDA", sondaSalida, tm[16]}});
  }
  if (v.karvo == 1) {
    const auto& k = DatosKarvo;
    Bloque(s, "KARVO", "KARVO", {{"R0", k[3]}, {"LFI0", k[4]}, {"LFI90", k[5]}, {"GSonda", k[6]}, {"CSonda", k[7]}});
  }
  if (v.ravun == 1)
    Bloque(s, "RAVUN", "RAVUN",
           {{"THETA_C", rv[7], rv[8]},
            {"PHI_C", rv[9], rv[10]},
            {"CENTRAR_C", SN(rv[11]), rv[12]},
            {"PERDYGAN", rv[13], rv[14]},
            {"FSONDA", rv[15]}});
  if (v.lisot == 1) {
    const auto& l = DatosLisot;
    Bloque(s, "LISOT", "LISOT",
           {{"THETA_P", l[0], l[1]},
            {"PHI_P", l[2], l[3]},
            {"FICH_RNF", l[5]},
            {"FICH_PRB", l[6]},
            {"FICH_REF", l[8]},
            {"PERDINS", l[9]}});
  }
  if (v.bentra == 1) {
    std::vector<std::vector<std::string>> lineas{{"CENTGIRAR_U", SN(bt[0]), bt[1]},
                                                 {"TRANSF_U", transformacion},
                                                 {"CMPTE_U", CodigoDe(kComponentes, bt[3])},
                                                 {"FORMATO", CodigoDe(kFormatos, bt[4]), bt[5]}};
    if (transformacion == "2") {
      lineas.push_back({"THETA_U", bt[6], bt[7]});
      lineas.push_back({"PHI_U", bt[8]});
    } else if (transformacion == "1") {
      lineas.push_back({"FACTEXP", bt[9], bt[10]});
    }
    Bloque(s, "BENTRA", "BENTRA", lineas);
  }
  s += "FIN" + kCrLf;
  return s;
}

}  // namespace corvane::processing

bool LeeFicheroProcesado(const std::string& ruta) {
  ReiniciaRegistro();
  LectorConfig f(ruta, kTextoLectura, kTitulo);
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
      // Each frequency is read as every list of the program reads one (LeeListaFrecuencias).
      if (!f.LeeFrecuencias(clave, lineaCuenta, *n, FrecuenciasProcesado)) break;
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

bool EscribeFicheroProcesado(const std::string& ruta, const VentanaProcesado& ventana) {
  return corvane::config::GuardaFichero(ruta, TextoFicheroProcesado(ventana), kTitulo);
}

void GuardaDatosProcesado(const std::string& ruta, const VentanaProcesado& v) {
  auto casilla = [](int valor, std::int16_t& proceso) {
    proceso = valor == 1 ? -1 : 0;
    return std::to_string(valor);
  };
  auto opcion = [](bool valor, std::int16_t& proceso) {
    proceso = valor ? -1 : 0;
    return std::string(valor ? "True" : "False");
  };
  FicheroProcesoActual = ruta;
  if (!v.frecuencias.empty()) FrecuenciasProcesado = v.frecuencias;
  DatosProcesado[2] = casilla(v.quindal, ProcesoQuindal);
  DatosProcesado[11] = casilla(v.quindalCompacto, ProcesoQuindalCompacto);
  DatosProcesado[3] = v.excitacion;
  DatosProcesado[4] = std::to_string(v.esferica);
  DatosProcesado[5] = opcion(v.tramul, ProcesoTramul);
  DatosProcesado[6] = opcion(v.moltep, ProcesoMoltep);
  DatosProcesado[7] = casilla(v.karvo, ProcesoKarvo);
  DatosProcesado[8] = casilla(v.ravun, ProcesoRavun);
  DatosProcesado[9] = casilla(v.lisot, ProcesoLisot);
  DatosProcesado[10] = casilla(v.bentra, ProcesoBentra);
}

bool LeeFrecuenciasAdquisicion(const std::string& ruta) {
  // The list as the one reader of a definition reads it: a definition it refuses is refused here,
  // naming the file, the line and the word, and nothing changes.
  const corvane::acqdef::LecturaDefinicion l = corvane::acqdef::LeeDefinicion(ruta);
  if (l.Rechazada()) {
    corvane::forms::MsgBox(kTextoLectura + std::string(corvane::text::kCrLf) + l.fallo,
                           corvane::forms::vbCritical | corvane::forms::vbOKOnly, kTitulo);
    return false;
  }
  if (!l.definicion.conFrecuencias) return true;
  std::vector<std::string> frecuencias;
  for (const corvane::acqdef::FrecuenciaMHz& f : l.definicion.frecuencias) frecuencias.push_back(f.Texto());
  FrecuenciasEncontradas = -1;
  FrecuenciasProcesado = frecuencias;
  corvane::acqdef::ExtremosFrecuencia(frecuencias, FrecuenciaMinima, FrecuenciaMaxima);
  return true;
}
