/*
 * Writes redudo's control file from a mask request and classifies the six mask type names.
 * TextoFicheroEntradaRedudo checks the type, then builds each line through Linea. Range values are
 * formatted by TextoArgumentoGalibo and TextoPasoGalibo, whose decimals depend on whether the type
 * is a "K" form.
 */
#include "results/ProcRedudo.h"

#include <cmath>

#include "platform/error/vberror.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "results/CajasResultados.h"
#include "results/ProcResultados.h"

namespace corvane::results {

namespace text = corvane::text;

namespace {

// EsTipoGalibo scans this table, and the type line's comment lists the names in this order.
const char* const kTipos[6] = {"ITU-R 580-3", "ITU-R 580-5", "CTETH-213", "ITU-R 580-3K", "ITU-R 580-5K", "CTETH-213K"};

// A value in columns 1 to 100 and its comment from column 101.
std::string Linea(const std::string& valor, const std::string& comentario) {
  // An over-long value raises an error instead of being cut. A value of exactly 100 characters
  // gets no padding, and its comment starts at column 101.
  if (valor.size() > 100)
    throw VbError(kErrInvalidCall, "Invalid procedure call or argument: more than 100 characters in " + text::QuoteForBox(valor));
  return valor + std::string(100 - valor.size(), ' ') + comentario + std::string(text::kCrLf);
}

}  // namespace

bool EsTipoGalibo(const std::string& tipo) {
  for (const char* t : kTipos)
    if (tipo == t) return true;
  return false;
}

// EsTipoGalibo runs first, so back() is reached only on one of the six non-empty names.
bool GaliboEnSeno(const std::string& tipo) { return EsTipoGalibo(tipo) && tipo.back() == 'K'; }

// rfind with position 0 is a prefix test.
bool GaliboConDLambda(const std::string& tipo) { return EsTipoGalibo(tipo) && tipo.rfind("ITU-R", 0) == 0; }

// For example, 12 GHz and 100 cm give 1200 / 30 = 40, written "40.00".
std::string RelacionDLambda(double frecuencia, double diametro) { return FormatoNumero(frecuencia * diametro / 30, "0.00"); }

double MuestrasGalibo(double inicio, double fin, double paso) {
  // A zero, negative or NaN step yields HUGE_VAL, which exceeds kMuestrasMaximasGalibo, so the
  // window refuses the range.
  if (!(paso > 0)) return HUGE_VAL;
  // For example, 0 to 10 in steps of 0.3: trunc(33.33) + 1 = 34 samples.
  return std::trunc((fin - inicio) / paso) + 1;
}

std::string TextoArgumentoGalibo(double valor, const std::string& tipo) {
  return FormatoNumero(valor, GaliboEnSeno(tipo) ? "0.0000000000" : "0.00");
}

std::string TextoPasoGalibo(double paso, const std::string& tipo) {
  const bool seno = GaliboEnSeno(tipo);
  // The minimum passed widens the decimals. For example, 0.001 in "0.00" would otherwise read
  // 0.00.
  return FormatoPaso(paso, seno ? "0.0000000000" : "0.00", seno ? "0.0000000001" : "0.001");
}

std::string TextoFicheroEntradaRedudo(const PeticionGalibo& p) {
  if (!EsTipoGalibo(p.tipo))
    throw VbError(kErrInvalidCall, "Invalid procedure call or argument: \"" + text::QuoteForBox(p.tipo) + "\" is no mask type");
  const std::string base = paths::InFolder(p.carpeta, p.nombre);
  std::string tipos;
  for (const char* t : kTipos) tipos += (tipos.empty() ? "" : ", ") + std::string(t);
  std::string s;
  s += Linea(base + ".CAB", "! FICHERO DE CABECERA");
  s += Linea(base + ".BIN", "! FICHERO BINARIO");
  s += Linea("", "! COMENTARIO");
  // The separator line is 36 dashes, " DATOS ", 36 dashes, written without Linea's columns.
  s += std::string(36, '-') + " DATOS " + std::string(36, '-') + std::string(text::kCrLf);
  s += Linea(TextoArgumentoGalibo(p.inicio, p.tipo) + "    " + TextoArgumentoGalibo(p.fin, p.tipo) + "     " +
                 TextoPasoGalibo(p.paso, p.tipo),
             GaliboEnSeno(p.tipo) ? "! KIN, KFIN, KINC (k=SIN(th))" : "! THIN, THFIN, THINC");
  s += Linea(p.tipo, "! TIPO DE REDUDO ( " + tipos + ")");
  s += Linea(RelacionDLambda(p.frecuencia, p.diametro), "! RELACION D/LAMBDA");
  return s;
}

}  // namespace corvane::results
