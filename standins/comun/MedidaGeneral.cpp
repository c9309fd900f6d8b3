/*
 * Reads a measurement header and its binary. The header is scanned by structure: past the third
 * form-feed line, then siguiente returns the next non-blank line for each expected item in turn,
 * and each wrong or missing item ends the program through Falla. The variable lines give the
 * counts that size the value array, and the binary is then decoded byte by byte into valores in
 * the order MedidaGeneral::Valor indexes.
 */
#include "standins/comun/MedidaGeneral.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/text/vbtext.h"
#include "standins/comun/Sustituto.h"
#include "tools/common/ficheros.h"
#include "tools/common/formato.h"

namespace corvane::standins {
namespace {

// A sane bound for what one stand-in holds in memory.
constexpr std::int64_t kMaxValores = 50'000'000;

// Splits on runs of whitespace, so no empty words appear.
std::vector<std::string> Palabras(const std::string& linea) {
  std::istringstream s(linea);
  std::vector<std::string> palabras;
  for (std::string p; s >> p;) palabras.push_back(p);
  return palabras;
}

bool Entero(const std::string& palabra, std::int64_t& v) { return tools::ParseListInteger(palabra, v); }

// A line of only blanks and tabs, or an empty one, counts as empty.
bool Vacia(const std::string& linea) { return linea.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

// With inicio 0, fin 90 and cuenta 4, k = 3 gives 0 + 2 * 90 / 3 = 60. A count of 1 or less gives
// inicio.
double VariableMedida::Valor(std::int32_t k) const {
  return cuenta > 1 ? inicio + (k - 1) * (fin - inicio) / (cuenta - 1) : inicio;
}

// With 3 outer and 4 inner values, function 2, i = 1, j = 2 gives (1 * 3 + 0) * 4 + 1 = 13.
const std::complex<double>& MedidaGeneral::Valor(int funcion, std::int32_t i, std::int32_t j) const {
  const std::size_t n1 = static_cast<std::size_t>(exterior.cuenta), n2 = static_cast<std::size_t>(interior.cuenta);
  return valores[(static_cast<std::size_t>(funcion - 1) * n1 + static_cast<std::size_t>(i - 1)) * n2 +
                 static_cast<std::size_t>(j - 1)];
}

MedidaGeneral LeeMedidaGeneral(tools::Console& con, const std::string& cabecera) {
  const std::string noEsCabecera = "EL FICHERO " + tools::TrimBlanks(cabecera) + " NO ES UNA CABECERA DE MEDIDA";
  std::ifstream in;
  try {
    // An exception from the path mapping leaves the stream unopened, so it ends in the same
    // message as a failed open.
    in.open(tools::RutaHost(cabecera), std::ios::binary);
  } catch (const tools::FortranIoError&) {
  }
  if (!in) Falla(con, {"SE HA PRODUCIDO UN ERROR AL INTENTAR ABRIR", "EL FICHERO DE CABECERA " + cabecera});
  std::stringstream contenido;
  contenido << in.rdbuf();
  const std::vector<std::string> lineas = text::SplitLines(contenido.str());

  MedidaGeneral m;
  m.cabecera = cabecera;
  std::size_t n = 0;
  // Up to the third form-feed line, whatever comes before it.
  for (int saltos = 0; saltos < 3; ++n) {
    if (n >= lineas.size()) Falla(con, {noEsCabecera, "NO TIENE LAS TRES LINEAS DE SALTO DE PAGINA"});
    if (!lineas[n].empty() && lineas[n][0] == '\f') ++saltos;
  }
  // Skips blank lines, fails naming what is missing at the end of the file, and returns the line,
  // moving n past it.
  auto siguiente = [&](const char* falta) -> const std::string& {
    while (n < lineas.size() && Vacia(lineas[n])) ++n;
    if (n >= lineas.size()) Falla(con, {noEsCabecera, std::string("FALTA ") + falta});
    return lineas[n++];
  };

  const std::string& organizacion = siguiente("LA LINEA ORGANIZATION OF:");
  if (Palabras(organizacion).empty() || Palabras(organizacion)[0] != "ORGANIZATION")
    Falla(con, {noEsCabecera, "FALTA LA LINEA ORGANIZATION OF:"});
  // "ORGANIZATION OF: " is 17 characters, so the binary's name is the trimmed rest from column 18.
  m.binario = tools::TrimBlanks(organizacion.size() > 17 ? organizacion.substr(17) : std::string());
  if (m.binario.empty()) Falla(con, {noEsCabecera, "LA LINEA ORGANIZATION OF: NO NOMBRA EL FICHERO BINARIO"});

  // The sequences line: " 2 SEQUENCES OF 1 FUNCTIONS".
  std::int64_t secuencias = 0, porSecuencia = 0;
  // Lines before the sequences line are skipped. " 2 SEQUENCES OF 1 FUNCTIONS" gives 2 x 1 = 2
  // functions; products above 2 are refused.
  for (;;) {
    const std::vector<std::string> p = Palabras(siguiente("LA LINEA DE SECUENCIAS"));
    if (p.size() >= 5 && p[1] == "SEQUENCES" && p[2] == "OF") {
      if (!Entero(p[0], secuencias) || !Entero(p[3], porSecuencia) || secuencias < 1 || porSecuencia < 1 ||
          secuencias * porSecuencia > 2)
        Falla(con, {noEsCabecera, "NUMERO DE FUNCIONES NO ADMITIDO (1 O 2)"});
      break;
    }
  }
  // One name line per function, followed by its second line.
  for (std::int64_t f = 0; f < secuencias * porSecuencia; ++f) {
    const std::string& nombre = siguiente("EL NOMBRE DE UNA FUNCION");
    m.funciones.push_back(text::RTrim(nombre.substr(0, 15)));
    // The following line is taken as the name's second line only when it is not blank and starts
    // with a blank.
    if (n < lineas.size() && !Vacia(lineas[n]) && lineas[n][0] == ' ') ++n;
  }

  // The variable lines: name in columns 1-15, then start, end, an optional unit, the count and
  // the type, separated by blanks.
  auto variable = [&](const std::string& linea, VariableMedida& v, std::string* tipo) {
    // Fields after column 15 are start, end, an optional unit, the count and the type. "-90 90 Deg
    // 181 CMPLX" gives unit Deg, count 181 and type CMPLX. In "-90 90 181 CMPLX" the third field
    // is an integer, so it is the count and there is no unit.
    v.nombre = text::RTrim(linea.substr(0, 15));
    const std::vector<std::string> p = Palabras(linea.size() > 15 ? linea.substr(15) : std::string());
    std::size_t k = 2;
    std::int64_t cuenta = 0;
    bool bien = p.size() >= 4 && tools::ParseListReal(p[0], v.inicio) == tools::RealRead::Ok &&
                tools::ParseListReal(p[1], v.fin) == tools::RealRead::Ok;
    if (bien && !Entero(p[k], cuenta)) v.unidad = p[k++];
    // At least one field must follow the count, since the type is taken from it.
    bien = bien && k < p.size() && Entero(p[k], cuenta) && k + 1 < p.size();
    if (!bien) Falla(con, {noEsCabecera, "LINEA DE VARIABLE ILEGIBLE: " + text::RTrim(linea)});
    // Clamped to fit 32 bits; negative counts become -1 and are refused by the range check below.
    v.cuenta = static_cast<std::int32_t>(std::clamp<std::int64_t>(cuenta, -1, 1'000'000'000));
    if (tipo != nullptr) *tipo = p[k + 1];
  };
  std::string linea;
  // UNUSED lines may come before the outer variable line.
  do {
    linea = siguiente("LA LINEA DE LA VARIABLE EXTERIOR");
  } while (!Palabras(linea).empty() && Palabras(linea)[0] == "UNUSED");
  variable(linea, m.exterior, nullptr);
  variable(siguiente("LA LINEA DE LA VARIABLE INTERIOR"), m.interior, nullptr);
  VariableMedida frecuencia;
  std::string tipo;
  variable(siguiente("LA LINEA DE LA FRECUENCIA"), frecuencia, &tipo);
  // The frequency is taken from the frequency line's end value.
  m.frecuencia = frecuencia.fin;
  // A probe-calibration header flags its type with a "u" right after it.
  if (tipo == "CMPLX" || tipo == "CMPLXu") m.tipoValor = "CMPLX";
  else if (tipo == "MPGH") m.tipoValor = "MPGH ";
  else if (tipo == "REAL") m.tipoValor = "REAL ";
  else Falla(con, {noEsCabecera, "TIPO DE VALOR DESCONOCIDO: " + tipo});

  const std::int64_t n1 = m.exterior.cuenta, n2 = m.interior.cuenta;
  const std::int64_t nf = static_cast<std::int64_t>(m.funciones.size());
  // Checked before any sizing, so n1 * n2 * nf stays within 64 bits and the memory bound.
  if (n1 < 1 || n2 < 1 || n1 * n2 * nf > kMaxValores)
    Falla(con, {noEsCabecera, "NUMERO DE VALORES FUERA DE MARGEN: " + std::to_string(n1) + " x " + std::to_string(n2)});

  // The binary: function by function, record by record, little-endian doubles.
  const std::int64_t porValor = m.Real() ? 8 : 16;
  const std::int64_t necesarios = nf * n1 * n2 * porValor;
  std::ifstream bin;
  try {
    bin.open(tools::RutaHost(m.binario), std::ios::binary);
  } catch (const tools::FortranIoError&) {
  }
  if (!bin) Falla(con, {"SE HA PRODUCIDO UN ERROR AL INTENTAR ABRIR", "EL FICHERO BINARIO " + m.binario});
  // Bytes beyond what the header needs are ignored.
  std::string datos((std::istreambuf_iterator<char>(bin)), std::istreambuf_iterator<char>());
  if (static_cast<std::int64_t>(datos.size()) < necesarios)
    Falla(con, {"EL FICHERO BINARIO " + m.binario + " ES MAS CORTO QUE LO QUE INDICA SU CABECERA",
                "TIENE " + std::to_string(datos.size()) + " BYTES Y SE NECESITAN " + std::to_string(necesarios)});
  // Assembles double k from 8 bytes, least significant first, so the file's little-endian order
  // holds on any host.
  auto doble = [&datos](std::size_t k) {
    std::uint64_t bits = 0;
    for (int b = 0; b < 8; ++b) bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(datos[k * 8 + static_cast<std::size_t>(b)])) << (8 * b);
    return std::bit_cast<double>(bits);
  };
  const std::size_t total = static_cast<std::size_t>(nf * n1 * n2);
  m.valores.resize(total);
  for (std::size_t v = 0; v < total; ++v) {
    // A REAL value v is double v; any other takes doubles 2v and 2v + 1.
    if (m.Real()) m.valores[v] = {doble(v), 0.0};
    else m.valores[v] = {doble(2 * v), doble(2 * v + 1)};
    // A NaN or infinity fails, naming the value counted from 1.
    if (!std::isfinite(m.valores[v].real()) || !std::isfinite(m.valores[v].imag()))
      Falla(con, {"EL FICHERO BINARIO " + m.binario + " CONTIENE UN VALOR QUE NO ES UN NUMERO (VALOR " +
                  std::to_string(v + 1) + ")"});
  }
  return m;
}

}  // namespace corvane::standins
