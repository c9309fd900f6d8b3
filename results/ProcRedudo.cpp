#include "results/ProcRedudo.h"

#include <cmath>

#include "platform/error/vberror.h"
#include "platform/text/vbtext.h"
#include "results/ProcResultados.h"

namespace corvane::results {

namespace text = corvane::text;

namespace {

const char* const kTipos[6] = {"ITU-R 580-3", "ITU-R 580-5", "CTETH-213", "ITU-R 580-3K", "ITU-R 580-5K", "CTETH-213K"};

// A value in columns 1 to 100 and its comment from column 101.
std::string Linea(const std::string& valor, const std::string& comentario) {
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

bool GaliboEnSeno(const std::string& tipo) { return EsTipoGalibo(tipo) && tipo.back() == 'K'; }

bool GaliboConDLambda(const std::string& tipo) { return EsTipoGalibo(tipo) && tipo.rfind("ITU-R", 0) == 0; }

std::string RelacionDLambda(const std::string& frecuencia, const std::string& diametro) {
  return FormatoNumero(text::Val(frecuencia) * text::Val(diametro) / 30, "0.00");
}

double MuestrasGalibo(const std::string& inicio, const std::string& fin, const std::string& paso) {
  const double p = text::Val(paso);
  if (!(p > 0)) return HUGE_VAL;
  return std::trunc((text::Val(fin) - text::Val(inicio)) / p) + 1;
}

std::string TextoFicheroEntradaRedudo(const PeticionGalibo& p) {
  const std::string base = p.carpeta + "\\" + p.nombre;
  std::string tipos;
  for (const char* t : kTipos) tipos += (tipos.empty() ? "" : ", ") + std::string(t);
  std::string s;
  s += Linea(base + ".CAB", "! FICHERO DE CABECERA");
  s += Linea(base + ".BIN", "! FICHERO BINARIO");
  s += Linea("", "! COMENTARIO");
  s += std::string(36, '-') + " DATOS " + std::string(36, '-') + std::string(text::kCrLf);
  s += Linea(p.inicio + "    " + p.fin + "     " + p.paso,
             GaliboEnSeno(p.tipo) ? "! KIN, KFIN, KINC (k=SIN(th))" : "! THIN, THFIN, THINC");
  s += Linea(p.tipo, "! TIPO DE REDUDO ( " + tipos + ")");
  s += Linea(RelacionDLambda(p.frecuencia, p.diametro), "! RELACION D/LAMBDA");
  return s;
}

}  // namespace corvane::results
