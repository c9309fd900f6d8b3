#include "processing/ProcProcesado.h"

#include <cmath>

#include "acqdef/ProcVesk.h"
#include "config/Configuracion.h"
#include "config/FicheroConfig.h"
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

// First and second part of a two-part value: its first word and the rest after it, trimmed.
void DosPartes(const std::string& valor, std::string& primera, std::string& resto) {
  primera = PrimeraPalabra(valor);
  resto = RestoLinea(valor);
}

// "S" and "N" of a switch: "1", "0", and "2" for anything else.
std::string Interruptor(const std::string& palabra) {
  bool aviso = false;
  return corvane::config::RespuestaSN(palabra, aviso);
}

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

// The effect of one keyword line; false for a keyword the file may not hold.
bool AplicaLinea(const std::string& clave, const std::string& valor) {
  std::string a, b;
  auto numericos = [&](std::string& uno, std::string& dos) {
    DosPartes(valor, a, b);
    uno = FiltraNumero(a);
    dos = FiltraNumero(b);
  };
  if (clave == "VESK") {
    DatosProcesado[0] = valor;
  } else if (clave == "INI_QUINDAL") {
    ProcesoQuindal = -1;
    DatosProcesado[2] = "1";
  } else if (clave == "INI_QUINDAL_COMPACTO") {
    ProcesoQuindalCompacto = -1;
    DatosProcesado[11] = "1";
  } else if (clave == "INI_TRAMUL") {
    ProcesoTramul = -1;
    DatosProcesado[4] = DatosProcesado[5] = "1";
  } else if (clave == "INI_MOLTEP") {
    ProcesoMoltep = -1;
    DatosProcesado[4] = DatosProcesado[6] = "1";
  } else if (clave == "INI_KARVO") {
    ProcesoKarvo = -1;
    DatosProcesado[7] = "1";
  } else if (clave == "INI_RAVUN") {
    ProcesoRavun = -1;
    DatosProcesado[8] = "1";
  } else if (clave == "INI_LISOT") {
    ProcesoLisot = -1;
    DatosProcesado[9] = "1";
  } else if (clave == "INI_BENTRA") {
    ProcesoBentra = -1;
    DatosProcesado[10] = "1";
  } else if (clave == "TEXCIT") {
    if (std::string t = TextoDe(kExcitaciones, valor); !t.empty()) DatosProcesado[3] = t;
  } else if (clave == "INSONDA" || clave == "OUTSONDA") {
    const int k = clave == "INSONDA" ? 7 : 15;
    DosPartes(valor, a, b);
    // The TRAMUL/MOLTEP window offers only the first three probe types.
    if (a == "1" || a == "2" || a == "-1") DatosTramulMoltep[k] = TextoDe(kTiposSonda, a);
    DatosTramulMoltep[k + 1] = b;
  } else if (clave == "ROUT") {
    DatosTramulMoltep[9] = FiltraNumero(valor);
    DatosTramulMoltep[10] = DatosTramulMoltep[9] == "0" ? "1" : "0";
  } else if (clave == "OUTTHETA_SE" || clave == "OUTPHI_SE") {
    const int k = clave == "OUTTHETA_SE" ? 11 : 13;
    DosPartes(valor, a, b);
    DatosTramulMoltep[k] = FiltraNumero(a);
    DatosTramulMoltep[k + 1] = FiltraNumero(PrimeraPalabra(b));
  } else if (clave == "R0" || clave == "LFI0" || clave == "LFI90" || clave == "GSonda" || clave == "CSonda") {
    const int k = clave == "R0" ? 3 : clave == "LFI0" ? 4 : clave == "LFI90" ? 5 : clave == "GSonda" ? 6 : 7;
    DatosKarvo[k] = FiltraNumero(PrimeraPalabra(valor));
  } else if (clave == "THETA_C") {
    numericos(DatosRavun[7], DatosRavun[8]);
  } else if (clave == "PHI_C") {
    numericos(DatosRavun[9], DatosRavun[10]);
  } else if (clave == "PERDYGAN") {
    numericos(DatosRavun[13], DatosRavun[14]);
  } else if (clave == "CENTRAR_C") {
    DosPartes(valor, a, b);
    DatosRavun[11] = Interruptor(a);
    DatosRavun[12] = FiltraNumero(b);
  } else if (clave == "FSONDA") {
    DatosRavun[15] = valor;
  } else if (clave == "THETA_P") {
    numericos(DatosLisot[0], DatosLisot[1]);
  } else if (clave == "PHI_P") {
    numericos(DatosLisot[2], DatosLisot[3]);
  } else if (clave == "FICH_RNF") {
    DatosLisot[5] = valor;
    DatosLisot[4] = valor.empty() ? "0" : "1";
  } else if (clave == "FICH_PRB") {
    DatosLisot[6] = valor;
  } else if (clave == "FICH_REF") {
    DatosLisot[8] = valor;
    DatosLisot[7] = valor.empty() ? "0" : "1";
  } else if (clave == "PERDINS") {
    DatosLisot[9] = FiltraNumero(PrimeraPalabra(valor));
  } else if (clave == "CENTGIRAR_U") {
    DosPartes(valor, a, b);
    DatosBentra[0] = Interruptor(a);
    DatosBentra[1] = FiltraNumero(b);
  } else if (clave == "TRANSF_U") {
    if (std::string t = TextoDe(kTransformaciones, valor); !t.empty()) DatosBentra[2] = t;
  } else if (clave == "CMPTE_U") {
    if (std::string t = TextoDe(kComponentes, valor); !t.empty()) DatosBentra[3] = t;
  } else if (clave == "FORMATO") {
    DosPartes(valor, a, b);
    if (std::string t = TextoDe(kFormatos, a); !t.empty()) DatosBentra[4] = t;
    DatosBentra[5] = FiltraNumero(b);
  } else if (clave == "THETA_U") {
    numericos(DatosBentra[6], DatosBentra[7]);
  } else if (clave == "PHI_U") {
    DatosBentra[8] = FiltraNumero(PrimeraPalabra(valor));
  } else if (clave == "FACTEXP") {
    numericos(DatosBentra[9], DatosBentra[10]);
  } else if (clave != "FIN_QUINDAL" && clave != "FIN_QUINDAL_COMPACTO" && clave != "FIN_TRAMUL" &&
             clave != "FIN_MOLTEP" && clave != "FIN_KARVO" && clave != "FIN_RAVUN" && clave != "FIN_LISOT" &&
             clave != "FIN_BENTRA" && clave != "FIN") {
    return false;
  }
  return true;
}

}  // namespace

namespace corvane::processing {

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
    if (clave == "NO_FREC") {
      suya = true;
      // A count, a list or a frequency that the file does not hold whole is a damaged file:
      // nothing of its list is kept, and nothing of it is run.
      auto dañada = [] {
        FrecuenciasProcesado.clear();
        FrecuenciasEncontradas = 0;
        return false;
      };
      const std::size_t lineaCuenta = f.Linea();
      const std::optional<long> n = f.Cuenta(clave, PrimeraPalabra(valor));
      if (!n) return dañada();
      if (*n < 1) continue;
      FrecuenciasEncontradas = -1;
      // Each frequency is read as every list of the program reads one (LeeListaFrecuencias).
      if (!f.LeeFrecuencias(clave, lineaCuenta, *n, FrecuenciasProcesado)) return dañada();
      continue;
    }
    if (!AplicaLinea(clave, valor)) ignoradas = true;
    else if (clave != "FIN") suya = true;
    // The files the definition names: its acquisition definition and the probe files of RAVUN and
    // LISOT, checked where they are read, as every path a file names.
    if (!valor.empty()) {
      if (clave == "VESK" && !f.CompruebaRuta(clave, valor, kAnchoRutaFichero)) return false;
      if ((clave == "FSONDA" || clave == "FICH_RNF" || clave == "FICH_PRB" || clave == "FICH_REF") &&
          !f.CompruebaRuta(clave, valor, kAnchoRutaMedida))
        return false;
    }
  } while (!f.FinFichero());
  // A file of no line of a processing definition (a binary file, another kind of file) is refused
  // with one box.
  return corvane::config::TerminaLectura(f, suya, "a processing definition", "AVISO PROCESADO DE DATOS", false);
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
  LectorConfig f(ruta, kTextoLectura, kTitulo);
  if (!f.Abierto() || f.FallaSiVacio()) return false;
  // Nothing changes until the whole list has been read.
  std::vector<std::string> frecuencias;
  std::string maxima, minima;
  bool leida = false;
  do {
    std::string linea;
    f.LeeLinea(linea);
    if (PrimeraPalabra(linea) != "NO_FREC") continue;
    const std::size_t lineaCuenta = f.Linea();
    const std::optional<long> n = f.Cuenta("NO_FREC", PrimeraPalabra(RestoLinea(linea)));
    if (!n) return false;
    if (*n < 1) continue;
    leida = true;
    // Each frequency is checked where it is read, as every list of the program is read: every
    // later use (the lowest and highest, the range check, the file names) takes it as one.
    if (!f.LeeFrecuencias("NO_FREC", lineaCuenta, *n, frecuencias)) return false;
    corvane::acqdef::ExtremosFrecuencia(frecuencias, minima, maxima);
  } while (!f.FinFichero());
  if (leida) {
    FrecuenciasEncontradas = -1;
    FrecuenciasProcesado = frecuencias;
    FrecuenciaMaxima = maxima;
    FrecuenciaMinima = minima;
  }
  return true;
}
