#include "standins/comun/SustitutoProcesado.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/text/vbtext.h"
#include "standins/comun/MedidaGeneral.h"
#include "tools/common/ficheros.h"

namespace corvane::standins {

namespace fs = std::filesystem;

namespace {

std::string Lee(const fs::path& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  // The whole file is returned as raw bytes.
  if (!in) throw tools::FortranIoError("Cannot open file", ruta.string());
  std::stringstream contenido;
  contenido << in.rdbuf();
  return contenido.str();
}

// A file of a result written with these bytes.
void EscribeBytes(tools::Result& resultado, const std::string& nombre, const std::string& bytes) {
  std::string error;
  const int fd = resultado.Create(nombre, error);
  if (fd < 0) throw tools::FortranIoError("Cannot open file '" + nombre + "': " + error, nombre);
  std::size_t hecho = 0;
  // write may write less than asked, so it loops; a zero or failed write stops the loop and the
  // size check below reports it.
  while (hecho < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + hecho, bytes.size() - hecho);
    if (n <= 0) break;
    hecho += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0 || hecho != bytes.size()) throw tools::FortranIoError("Write error", nombre);
}

}  // namespace

Informe::Informe(tools::Console& con, std::string programa, std::string cometido)
    : con_(con), programa_(std::move(programa)), cometido_(std::move(cometido)) {
  con_.Free({programa_ + " - PROGRAMA SUSTITUTO: " + cometido_});
}

void Informe::Nota(const std::string& linea) {
  notas_.push_back(linea);
  con_.Free({linea});
}

void Informe::EscribeListado(const std::vector<std::string>& cuerpo) {
  // With no listing name, only the console gets the messages.
  if (listado_.empty()) return;
  try {
    tools::Result resultado;
    tools::OutputFile salida(resultado, listado_);
    salida.Line(" " + programa_ + " - PROGRAMA SUSTITUTO: " + cometido_);
    salida.Line(" ESTE PROGRAMA ES UN SUSTITUTO DEL PROGRAMA " + programa_ + ": NO HA CALCULADO NADA.");
    salida.Line("");
    for (const std::string& l : cuerpo) salida.Line(" " + l);
    salida.Close();
    resultado.Commit();
  } catch (const tools::FortranIoError& e) {
    con_.Free({"NO SE PUDO ESCRIBIR EL LISTADO " + listado_ + ": " + e.what()});
  }
}

void Informe::Falla(std::initializer_list<std::string> razones) {
  // The listing carries the notes so far, then the reasons, then the no-output text; the reasons
  // also go to the console.
  std::vector<std::string> cuerpo = notas_;
  cuerpo.push_back("ERROR EN LOS DATOS DE ENTRADA:");
  for (const std::string& r : razones) {
    cuerpo.push_back(r);
    con_.Free({r});
  }
  cuerpo.push_back(std::string(tools::kNoSeGenera));
  EscribeListado(cuerpo);
  con_.Stop(tools::kNoSeGenera, tools::kExitStopped);
}

void Informe::Termina(const std::string& resultado) {
  std::vector<std::string> cuerpo = notas_;
  cuerpo.push_back(resultado);
  EscribeListado(cuerpo);
  con_.Stop(" - FIN DEL PROGRAMA " + programa_ + " (SUSTITUTO) -");
}

// Reads a number of seconds from "<palabra>.ESPERA" beside the program's executable; no file, no
// number, or zero or less means no wait.
void EsperaSolicitada(const char* argv0, const std::string& palabra) {
  std::error_code ec;
  const fs::path programa = fs::weakly_canonical(fs::path(argv0), ec);
  std::ifstream in(programa.parent_path() / (palabra + ".ESPERA"));
  double segundos = 0;
  if (!(in >> segundos) || !(segundos > 0)) return;
  // The wait ends with the program that started the stand-in, should that one end first.
  const pid_t padre = ::getppid();
  const auto fin = std::chrono::steady_clock::now() + std::chrono::duration<double>(segundos);
  // Polls every 50 ms; a changed parent process id means the starting program has ended.
  while (std::chrono::steady_clock::now() < fin && ::getppid() == padre)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Ends with the stopped status, writing nothing.
  if (::getppid() != padre) std::exit(tools::kExitStopped);
}

Control::Control(Informe& informe, const std::string& ruta) : informe_(informe), ruta_(ruta) {
  std::ifstream in;
  try {
    in.open(tools::RutaHost(ruta), std::ios::binary);
  } catch (const tools::FortranIoError&) {
  }
  // An exception from the path mapping counts as a failed open.
  if (!in) informe_.Falla({"NO SE PUEDE ABRIR EL FICHERO DE CONTROL " + ruta});
  std::stringstream contenido;
  contenido << in.rdbuf();
  lineas_ = text::SplitLines(contenido.str());
  informe_.Nota("FICHERO DE CONTROL: " + ruta);
}

const std::string& Control::Linea(std::size_t k) {
  // Lines are counted from 1; asking beyond the last one fails, naming how many lines there are.
  if (k > lineas_.size())
    informe_.Falla({"EL FICHERO DE CONTROL TIENE " + std::to_string(lineas_.size()) + " LINEAS: FALTA LA LINEA " +
                    std::to_string(k)});
  return lineas_[k - 1];
}

void Control::Exacta(std::size_t k, const std::string& esperada) {
  if (Linea(k) != esperada)
    informe_.Falla({"LA LINEA " + std::to_string(k) + " DEBE SER:", "\"" + esperada + "\"", "Y ES:",
                    "\"" + Linea(k) + "\""});
}

std::string Control::Zona(std::size_t k, const std::string& etiqueta) {
  const std::string& l = Linea(k);
  // n is the width of the value area in front of the label, which must end the line.
  const std::size_t n = l.size() >= etiqueta.size() ? l.size() - etiqueta.size() : 0;
  const std::string grupo = text::RTrim(l.substr(0, n));
  // The value area must be the smallest multiple of 14 longer than the trimmed values: a
  // 7-character group needs exactly 14 columns, a 14-character one 28.
  if (l.size() < etiqueta.size() || l.substr(n) != etiqueta || n == 0 || n % 14 != 0 || grupo.size() >= n ||
      n != 14 * (grupo.size() / 14 + 1))
    informe_.Falla({"LA LINEA " + std::to_string(k) + " NO TIENE SUS VALORES Y LA ETIQUETA \"" + etiqueta +
                        "\" EN LA ZONA SIGUIENTE:",
                    "\"" + l + "\""});
  return grupo;
}

std::string Control::Columnas(std::size_t k, const std::string& etiqueta) {
  const std::string& l = Linea(k);
  // The line must be exactly 100 value columns followed by the label.
  if (l.size() != 100 + etiqueta.size() || l.substr(100) != etiqueta)
    informe_.Falla({"LA LINEA " + std::to_string(k) + " NO TIENE SU VALOR EN LAS COLUMNAS 1 A 100 Y LA ETIQUETA \"" +
                        etiqueta + "\" DESDE LA COLUMNA 101:",
                    "\"" + l + "\""});
  return text::RTrim(l.substr(0, 100));
}

std::string Control::SinComillas(Informe& informe, std::size_t k, const std::string& grupo) {
  // The apostrophes are removed; a pair with nothing between them fails.
  if (grupo.size() < 2 || grupo.front() != '\'' || grupo.back() != '\'')
    informe.Falla({"LA LINEA " + std::to_string(k) + " DEBE NOMBRAR UN FICHERO ENTRE APOSTROFOS: " + grupo});
  const std::string nombre = grupo.substr(1, grupo.size() - 2);
  if (nombre.empty()) informe.Falla({"LA LINEA " + std::to_string(k) + " NOMBRA UN FICHERO VACIO"});
  return nombre;
}

double Numero(Informe& informe, const std::string& texto, const std::string& que) {
  double v = 0;
  const char* inicio = texto.data();
  // The whole text must be consumed; from_chars accepts no leading blank or plus sign, so those
  // fail too.
  auto [fin, ec] = std::from_chars(inicio, texto.data() + texto.size(), v);
  if (texto.empty() || ec != std::errc() || fin != texto.data() + texto.size())
    informe.Falla({que + " NO ES UN NUMERO: \"" + texto + "\""});
  return v;
}

// Splits at each single blank, so two blanks in a row give an empty word; the result always has at
// least one word.
std::vector<std::string> Palabras(const std::string& grupo) {
  std::vector<std::string> palabras;
  std::size_t pos = 0;
  while (true) {
    const std::size_t blanco = grupo.find(' ', pos);
    palabras.push_back(grupo.substr(pos, blanco == std::string::npos ? std::string::npos : blanco - pos));
    if (blanco == std::string::npos) break;
    pos = blanco + 1;
  }
  return palabras;
}

void Existe(Informe& informe, const std::string& ruta, const std::string& que) {
  std::error_code ec;
  bool hay = false;
  try {
    // The error-code form keeps filesystem errors from throwing; an exception from the path
    // mapping counts as not found.
    hay = fs::is_regular_file(tools::RutaHost(ruta), ec);
  } catch (const tools::FortranIoError&) {
  }
  if (!hay) informe.Falla({"NO SE ENCUENTRA " + que + ": " + ruta});
}

std::string BinarioDe(const std::string& cabecera) {
  // An upper-cased text equal to one of the header extensions gives its paired binary extension;
  // anything else gives empty.
  static const char* const kPares[][2] = {{".CAB", ".BIN"}, {".RNF", ".BNF"}, {".RCF", ".BCF"}, {".RFF", ".BFF"},
                                          {".RBF", ".BBF"}, {".RUF", ".BUF"}, {".REF", ".BEF"}};
  const std::string ext = text::UCase(cabecera);
  for (const auto& p : kPares)
    if (ext == p[0]) return p[1];
  return "";
}

void EscribeParResultado(Informe& informe, const std::string& cabeceraEntrada, const std::string& cabeceraSalida,
                         const std::string& binarioSalida) {
  // The input must be a measurement pair; what is wrong with it goes into the listing.
  std::ostringstream avisos;
  // The reading's messages go to a string instead of the console, so they can be joined into one
  // reason in the listing.
  tools::Console interna(avisos);
  MedidaGeneral medida;
  try {
    medida = LeeMedidaGeneral(interna, cabeceraEntrada);
  } catch (const tools::ProgramStop&) {
    std::vector<std::string> lineas = text::SplitLines(avisos.str());
    std::string razon;
    for (const std::string& l : lineas) razon += text::Trim(l) + " ";
    informe.Falla({"LA MEDIDA DE ENTRADA NO SE PUEDE LEER:", text::Trim(razon)});
  } catch (const tools::FortranIoError& e) {
    informe.Falla({"LA MEDIDA DE ENTRADA NO SE PUEDE LEER: " + cabeceraEntrada, e.what()});
  }
  try {
    // Both files are put in place together, once both are complete.
    tools::Result resultado;
    const fs::path binarioEntrada = tools::RutaHost(medida.binario);
    std::error_code ec;
    const fs::path destino = tools::RutaHost(binarioSalida);
    // The binary is copied unless the destination already is the input's binary itself.
    if (!fs::exists(destino, ec) || !fs::equivalent(binarioEntrada, destino, ec))
      EscribeBytes(resultado, binarioSalida, Lee(binarioEntrada));
    tools::OutputFile salida(resultado, cabeceraSalida);
    for (const std::string& l : text::SplitLines(Lee(tools::RutaHost(cabeceraEntrada)))) {
      std::istringstream s(l);
      std::string primera;
      s >> primera;
      // Every header line is copied as it is, except the ORGANIZATION line, which is rewritten to
      // name the new binary.
      salida.Line(primera == "ORGANIZATION" ? "ORGANIZATION OF: " + binarioSalida : l);
    }
    salida.Close();
    // Nothing appears under the output names until both files are complete.
    resultado.Commit();
  } catch (const tools::FortranIoError& e) {
    informe.Falla({"NO SE PUDO ESCRIBIR EL RESULTADO " + cabeceraSalida, e.what()});
  }
  informe.Nota("MEDIDA DE ENTRADA : " + cabeceraEntrada);
  informe.Nota("RESULTADO         : " + cabeceraSalida + "  " + binarioSalida);
}

}  // namespace corvane::standins
