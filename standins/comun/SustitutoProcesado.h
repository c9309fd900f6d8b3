#pragma once
// What the stand-ins of the outside processing programs (QUINDAL, TRAMUL, MOLTEP, RAVUN, LISOT,
// BENTRA) share. Each reads its control file line by line and checks every line against the
// layout corvane writes; a line that is not so ends the program with its listing naming the line
// and the reason, no result, and status 1. Otherwise it writes its listing, which says plainly that
// it is a stand-in that computed nothing, and the result pair the processing run looks for: the
// input header with its ORGANIZATION line naming the result binary, and the input binary copied.
//
// A stand-in takes its time when asked: a file <WORD>.ESPERA beside it (in the tools folder)
// holding a number of seconds makes it wait that long before it reads anything, so that a test can
// press STOP while it runs (write C:\CORVANE\EXE\TRAMUL.ESPERA "600" in an operator script). VODREL
// and RESULTA take theirs the same way.
#include <initializer_list>
#include <string>
#include <vector>

#include "tools/common/consola.h"

namespace corvane::standins {

// The listing of a processing stand-in, and how it ends.
class Informe {
 public:
  Informe(tools::Console& con, std::string programa, std::string cometido);
  // Where the listing goes; until it is known a failure is shown on the console only.
  void Listado(const std::string& ruta) { listado_ = ruta; }
  // A line of what was read or done (listing and console).
  void Nota(const std::string& linea);
  // The input is not as corvane writes it: the listing gives the reasons, nothing else is written.
  [[noreturn]] void Falla(std::initializer_list<std::string> razones);
  // The normal end: the listing with the stand-in notice, the notes and what the result is.
  [[noreturn]] void Termina(const std::string& resultado = "EL RESULTADO ES UNA COPIA DE LA MEDIDA DE ENTRADA, SIN TRANSFORMAR.");
  tools::Console& Consola() { return con_; }

 private:
  void EscribeListado(const std::vector<std::string>& cuerpo);
  tools::Console& con_;
  std::string programa_;
  std::string cometido_;
  std::string listado_;
  std::vector<std::string> notas_;
};

// The wait a test asks of the stand-in through <WORD>.ESPERA in the program's folder.
void EsperaSolicitada(const char* argv0, const std::string& palabra);

// A control file read as lines (CR LF, LF or CR), checked line by line.
class Control {
 public:
  Control(Informe& informe, const std::string& ruta);
  std::size_t Lineas() const { return lineas_.size(); }
  // Line k (from 1); a missing one is a failure.
  const std::string& Linea(std::size_t k);
  // Line k must be exactly this text.
  void Exacta(std::size_t k, const std::string& esperada);
  // Line k is a group of fields, blanks up to the next 14-column zone, and the label: answers the
  // group (trailing blanks dropped).
  std::string Zona(std::size_t k, const std::string& etiqueta);
  // Line k is a value in columns 1 to 100 and the label from column 101: answers the value
  // (trailing blanks dropped).
  std::string Columnas(std::size_t k, const std::string& etiqueta);
  // A name between apostrophes that line k holds as its group; answers the name.
  static std::string SinComillas(Informe& informe, std::size_t k, const std::string& grupo);
  Informe& Inf() { return informe_; }

 private:
  Informe& informe_;
  std::string ruta_;
  std::vector<std::string> lineas_;
};

// A number written as corvane writes one; a failure naming what it is otherwise.
double Numero(Informe& informe, const std::string& texto, const std::string& que);
// The words of a group separated by single blanks (an empty word where two blanks meet).
std::vector<std::string> Palabras(const std::string& grupo);
// A file that must be there for the program to run.
void Existe(Informe& informe, const std::string& ruta, const std::string& que);
// The result pair: the input header copied to `cabeceraSalida` with its ORGANIZATION line naming
// `binarioSalida`, and the input binary copied there (nothing to copy when it is the same file).
// The input pair must be a readable measurement pair.
void EscribeParResultado(Informe& informe, const std::string& cabeceraEntrada, const std::string& cabeceraSalida,
                         const std::string& binarioSalida);
// The binary extension of a header extension (".RCF" -> ".BCF"); empty for one that has none.
std::string BinarioDe(const std::string& cabecera);

}  // namespace corvane::standins
