#include "processing/ComprobacionesProcesado.h"

#include <cmath>

#include "acqdef/ProcVesk.h"
#include "acquisition/VeskSonda.h"
#include "config/Configuracion.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "processing/CamposHerramienta.h"
#include "processing/ProcProcesado.h"
#include "shell/Funciones.h"
#include "shell/Globales.h"

namespace corvane::processing {

namespace {

using namespace corvane::forms;
using corvane::text::Val;

using corvane::text::kCrLf;
const std::string kAdquisicion = "MODIFIQUE FICH. ADQUISICIÓN";

void ErrorComprobacion(const ContextoComprobacion& c, const std::string& descripcion) {
  MsgBox(descripcion + kCrLf + c.donde, vbOKOnly, TituloAplicacion);
}

// The rows of one tool: each range row shows its box when it fails; `marca`: the failure marks
// the tool.
class Filas {
 public:
  bool Fila(const std::string& valor, const std::string& minimo, const std::string& maximo, const std::string& nombre,
            const std::string& simbolo, const std::string& unidades, const std::string& titulo, bool marca,
            bool entero = false) {
    const bool valido = entero ? CompruebaRangoEntero(valor, minimo, maximo, nombre, simbolo, unidades, titulo)
                               : CompruebaRangoReal(valor, minimo, maximo, nombre, simbolo, unidades, titulo);
    if (!valido && marca) incorrecta = true;
    return valido;
  }
  void Aviso(const std::string& texto, const std::string& titulo) {
    MsgBox(texto, vbExclamation | vbOKOnly, titulo);
    incorrecta = true;
  }
  // A probe file that is there, read whole for what the tool takes of it; a damaged one has its
  // box and marks the tool.
  void Sonda(const std::string& ruta, UsoSonda uso, const std::string& titulo) {
    const std::string fallo = FalloFicheroSonda(ruta, uso);
    if (!fallo.empty()) Aviso(fallo + kCrLf + "Please select another one.", titulo);
  }
  bool incorrecta = false;
};

// A directivity point between two acquired angles moves on to the next one along the axis.
void CorrigePunto(const ContextoComprobacion& c, std::size_t punto, std::size_t inicio, const std::string& eje) {
  auto& t = DatosTramulMoltep;
  // The values are the acquisition's and the definition's, read by their readers: a value that
  // is none (an empty one) has had its row's box.
  const auto s = text::ParseDecimal(t[inicio]), e = text::ParseDecimal(t[inicio + 1]),
             d = text::ParseDecimal(t[inicio + 2]), v = text::ParseDecimal(t[punto]);
  if (!s || !e || !d || !v) return;
  if (*d == 0)
    return ErrorComprobacion(c, eje + " point where directivity is calculated cannot be checked:" + kCrLf +
                                    "the acquired grid has a step of 0.");
  const double cuenta = std::trunc((*e - *s) / *d);
  if (cuenta > 32767 || cuenta < -32768)
    return ErrorComprobacion(c, eje + " point where directivity is calculated cannot be checked:" + kCrLf +
                                    "the acquired grid has more than 32767 points.");
  const int n = static_cast<int>(cuenta);
  for (int i = 0; i <= n; ++i) {
    const double p = *s + i * *d;
    const bool antes = *d >= 0 ? *v < p : *v > p;
    if (antes) {
      const std::string nuevo = TextoNumero(p);
      MsgBox(eje + " point where directivity is calculated" + kCrLf + "must be one of the previously adquired." + kCrLf +
                 "Corrected from " + corvane::text::QuoteForBox(t[punto]) + " (°) to " + nuevo + " (°)",
             vbExclamation | vbOKOnly, "CORRECTION: TRAMUL/MOLTEP");
      t[punto] = nuevo;
      return;
    }
    if (*v == p) return;
  }
}

// A switch of the record: "0", "1", or "2" (the file held neither S nor N).
bool Es(const std::string& elemento, const char* valor) { return elemento == valor; }

}  // namespace

std::string DiferenciaRango(const std::string& a, const std::string& b) { return TextoNumero(Val(b) - Val(a)); }

double SemiAnguloApertura(const std::string& donde) {
  double radianes = 0;
  if (!SemiAnguloEscaneo(radianes))
    MsgBox("The largest theta of the scan cannot be computed:" + kCrLf + "the measurement distance is 0." + kCrLf + donde,
           vbOKOnly, TituloAplicacion);
  return radianes;
}

bool ExcitacionDisponible(const std::string& ultimaLinea) {
  if (!DatosProcesado[3].empty()) return true;
  MsgBox("Selected excitation type" + kCrLf + "is not available." + kCrLf + ultimaLinea, vbExclamation | vbOKOnly,
         "DATA PROCESSING WARNING");
  return false;
}

bool TramulMoltepIncorrecto(const ContextoComprobacion& c) {
  auto& t = DatosTramulMoltep;
  const std::string& A = kAdquisicion;
  Filas f;
  f.Fila(t[0], "0.01", "20000", "ESF. CAMPO MEDIDO", "r", " (cm)", A, false);
  f.Fila(t[1], "-360", "360", "THETA INI.", "THi", " (°)", A, false);
  f.Fila(t[2], "-360", "360", "THETA FIN.", "THf", " (°)", A, false);
  f.Fila(t[3], "0.001", DiferenciaRango(t[1], t[2]), "THETA INCRTO.", "Incrto. Theta", " (°)", A, false);
  f.Fila(t[4], "-360", "360", "PHI INI.", "PHi", " (°)", A, false);
  f.Fila(t[5], "-360", "360", "PHI FIN.", "PHf", " (°)", A, false);
  f.Fila(t[6], "0.001", DiferenciaRango(t[4], t[5]), "PHI INCRTO.", "Incrto. Phi", " (°)", A, false);
  auto sonda = [&](std::size_t tipo, const std::string& linea) {
    if (t[tipo].empty()) {
      f.incorrecta = true;
    } else if ((t[tipo] == "Simple" || t[tipo] == "Doble") && (t[tipo + 1].empty() || !ExisteFichero(t[tipo + 1]))) {
      f.Aviso(linea + kCrLf + "Please select one.", "WARNING TRAMUL/MOLTEP");
    } else if (t[tipo] == "Simple" || t[tipo] == "Doble") {
      f.Sonda(t[tipo + 1], UsoSonda::Coeficientes, "WARNING TRAMUL/MOLTEP");
    }
  };
  sonda(7, "There isn't any selected input coefficient file.");
  if (Val(t[9]) != 0)
    f.Fila(t[9], "0.01", "20000", "ESF. DE CAMPO TRANSFORMADO", "r", " (cm)", "TRAMUL/MOLTEP", true);
  f.Fila(t[11], t[1], t[2], "PTO. DE CÁLCULO DIRECTIVIDAD en THETA", "Theta", " (°)", "TRAMUL/MOLTEP", true);
  CorrigePunto(c, 11, 1, "Theta");
  f.Fila(t[12], "1", std::to_string(NumModosMaximo), "Nº DE MODOS en THETA", "Nth", "", "TRAMUL/MOLTEP", true, true);
  f.Fila(t[13], t[4], t[5], "PTO. DE CÁLCULO DIRECTIVIDAD en PHI", "Phi", " (°)", "TRAMUL/MOLTEP", true);
  CorrigePunto(c, 13, 4, "Phi");
  f.Fila(t[14], "1", std::to_string(NumModosMaximo - 1), "Nº DE MODOS en PHI", "Nph", "", "TRAMUL/MOLTEP", true, true);
  sonda(15, "There isn't any output coefficient file selected.");
  return f.incorrecta;
}

bool KarvoIncorrecto(const ContextoComprobacion&) {
  auto& k = DatosKarvo;
  const std::string& A = kAdquisicion;
  Filas f;
  f.Fila(k[0], "-360", "360", "THETA INI.", "THi", " (°)", A, false);
  f.Fila(k[1], "-360", "360", "THETA FIN.", "THf", " (°)", A, false);
  f.Fila(k[2], "0.001", DiferenciaRango(k[0], k[1]), "THETA INCRTO.", "Incrto. Theta", " (°)", A, false);
  f.Fila(k[3], "0.01", "20000", "RADIO de la MEDIDA de CAMPO de Fresnel", "r", " (cm)", "KARVO", true);
  f.Fila(k[4], "0.01", "20000", "LONGITUD EN DIRECC. Phi=0°", "L Phi=0°", " (cm)", "KARVO", true);
  f.Fila(k[5], "0.01", "20000", "LONGITUD EN DIRECC. Phi=90°", "L Phi=90°", " (cm)", "KARVO", true);
  // The probe's gain and field value have no range, but KARVO reads each as a number: a block
  // without them (no line holds them) marks the tool without a box of its own, as an input probe
  // without a type does; its window asks for them.
  if (!text::ParseDecimal(k[6]) || !text::ParseDecimal(k[7])) f.incorrecta = true;
  return f.incorrecta;
}

bool RavunIncorrecto(const ContextoComprobacion&) {
  auto& r = DatosRavun;
  const std::string& A = kAdquisicion;
  Filas f;
  f.Fila(r[0], "0.01", "20000", "RADIO de la MEDIDA de CAMPO", "r", " (cm)", A, false);
  f.Fila(r[1], "-360", "360", "PHI INI.", "PHi", " (°)", A, false);
  f.Fila(r[2], "-360", "360", "PHI FIN.", "PHf", " (°)", A, false);
  f.Fila(r[3], "0.001", DiferenciaRango(r[1], r[2]), "PHI INCRTO.", "Incrto. Phi", " (°)", A, false);
  f.Fila(r[4], "0", "10000", "Z INI.", "Zi", " (cm)", A, false);
  f.Fila(r[5], "0", "10000", "Z FIN.", "Zf", " (cm)", A, false);
  f.Fila(r[6], "0.001", DiferenciaRango(r[4], r[5]), "Z INCRTO.", "Incrto. Z", " (cm)", A, false);
  // The output steps start at the smallest step the window takes: RAVUN cannot sample at a step
  // of 0.
  f.Fila(r[7], "0", "90", "THETA INI.", "THi", " (°)", "RAVUN", true);
  f.Fila(r[8], "0.001", "90", "THETA FIN.", "THf", " (°)", "RAVUN", true);
  f.Fila(r[9], "0", "180", "PHI INI.", "PHi", " (°)", "RAVUN", true);
  f.Fila(r[10], "0.001", "180", "PHI FIN.", "PHf", " (°)", "RAVUN", true);
  if (Es(r[11], "2")) f.Aviso("Check center option.", "OUT OF RANGE: RAVUN");
  if (Es(r[11], "0")) f.Fila(r[12], "0", "180", "ÁNG. DE CORRECCIÓN", "Ang", " (°)", "RAVUN", true);
  f.Fila(r[13], "-50", "50", "PÉRDIDAS de INSERCIÓN", "Perd.Ins.", " (dB)", "", true);
  f.Fila(r[14], "-50", "50", "GANANCIA DE SONDA", "G", " (dB)", "", true);
  if (r[15].empty() || !ExisteFichero(r[15]))
    f.Aviso("There isn't any probe file selected." + kCrLf + "Please select one.", "WARNING RAVUN");
  else
    f.Sonda(r[15], UsoSonda::Relaciones, "WARNING RAVUN");
  return f.incorrecta;
}

bool LisotIncorrecto(const ContextoComprobacion& c) {
  auto& l = DatosLisot;
  const std::string& limite = c.anguloMaximo;
  Filas f;
  f.Fila(l[0], "0", limite, "THETA INI.", "THi", " (°)", "LISOT", true);
  f.Fila(l[1], "0", limite, "THETA FIN.", "THf", " (°)", "LISOT", true);
  if (Val(l[1]) <= Val(l[0]))
    f.Aviso("I. Ang. must be lower than  F. Ang." + kCrLf + "I. Ang. I. < F. Ang.", "OUT OF RANGE: LISOT THETA");
  f.Fila(l[2], "0", "360", "PHI INI.", "PHi", " (°)", "LISOT", true);
  f.Fila(l[3], "0", "360", "PHI FIN.", "PHf", " (°)", "LISOT", true);
  if (Val(l[3]) <= Val(l[2]))
    f.Aviso("I. Ang. must be lower than F. Ang." + kCrLf + "I. Ang. < F. Ang.", "OUT OF RANGE: LISOT PHI");
  if (Es(l[4], "2")) f.Aviso("Check probe correction option.", "OUT OF RANGE: LISOT");
  if (Es(l[4], "1") && (l[5].empty() || !ExisteFichero(l[5]) || l[6].empty() || !ExisteFichero(l[6])))
    f.Aviso("There isn't any calibration file selected." + kCrLf + "Please select one.", "WARNING LISOT");
  else if (!l[6].empty() && ExisteFichero(l[6]))
    f.Sonda(l[6], UsoSonda::Relaciones, "WARNING LISOT");
  if (Es(l[7], "2")) f.Aviso("Check Z correction option", "OUT OF RANGE: LISOT");
  if (Es(l[7], "1") && (l[8].empty() || !ExisteFichero(l[8])))
    f.Aviso("There isn't any position error file selected." + kCrLf + "Please select one.", "WARNING LISOT");
  f.Fila(l[9], "-50", "50", "PÉRDIDAS DE INSERCIÓN", "Li", " (dB)", "LISOT", true);
  return f.incorrecta;
}

bool BentraIncorrecto(const ContextoComprobacion&) {
  auto& b = DatosBentra;
  Filas f;
  const std::string fuera = "OUT OF RANGE: BENTRA";
  if (Es(b[0], "2")) f.Aviso("Repase la opción CENTRAR Y GIRAR", "FUERA DE RANGO: BENTRA");
  if (Es(b[0], "1")) f.Fila(b[1], "-360", "360", "ÁNGULO DE GIRO", "Ang", " (°)", "BENTRA", true);
  if (b[2].empty())
    f.Aviso("Selected transformation type" + kCrLf + "is not avaailable." + kCrLf + "Please select one of the list.", fuera);
  if (b[3].empty())
    f.Aviso("Selected output components" + kCrLf + "are not available." + kCrLf + "Please select ones of the list.", fuera);
  if (b[4].empty())
    f.Aviso("Selected output format" + kCrLf + "is not available." + kCrLf + "Please select one of the list.", fuera);
  if (b[4] == "dB respecto a un nivel exterior")
    f.Fila(b[5], "-50", "50", "NIVEL DE REFERENCIA", "Nref", " (dB)", "BENTRA", true);
  if (b[2] == "Con dorero a malla polar") {
    f.Fila(b[6], "0.001", "360", "INCRTO. THETA", "Theta Incrto.", " (°)", "BENTRA", true);
    f.Fila(b[7], "-360", "360", "MARGEN ANGULAR", "Margen", " (°)", "BENTRA", true);
    f.Fila(b[8], "0.001", "360", "INCRTO. PHI", "Phi Incrto.", " (°)", "BENTRA", true);
  }
  if (b[2] == "Sin dorero de malla") {
    f.Fila(b[9], "1", "720000", "FACT. EXPANSIÓN U", "Fe U", "", "BENTRA", true);
    f.Fila(b[10], "1", "720000", "FACT. EXPANSIÓN V", "Fe V", "", "BENTRA", true);
  }
  return f.incorrecta;
}

}  // namespace corvane::processing
