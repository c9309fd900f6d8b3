/*
 * Reads a fixed-column header file, checks its counts, opens the binary file it names and loads
 * the records of its first two functions into a Campo. It also builds and writes such a header and
 * its binary file. LEE_CABECERA reads lines in a fixed order that matches what LineasCabecera
 * writes. Campo storage comes from Reserve, either as an aligned anonymous mapping or from calloc,
 * and Release frees it the matching way. On the writing side, CabeceraHerramientas fills a
 * CabeceraSalida, LineasCabecera turns it into text, and ESCRIBE_CABECERA and ESCRIBE_BINARIO put
 * the files into the caller's Result.
 */
#include "tools/common/medida.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "tools/common/ficheros.h"

namespace corvane::tools {
namespace {

// Upper bounds on the header's counts, checked before the sequence loop reads the function lines.
constexpr int kMaxSecuencias = 3;
constexpr int kMaxFuncionesPorSecuencia = 5;

// Prints a blank line, the header name and each reason line, then stops with kExitStopped; it is
// declared noreturn, so callers go on as if the check had passed.
[[noreturn]] void FalloLectura(Console& con, std::string_view cabecera,
                               std::initializer_list<std::string> motivo) {
  con.Line(" ");
  con.Free({"SE HA PRODUCIDO UN ERROR AL LEER"});
  con.Free({"EL FICHERO DE CABECERA ", std::string(cabecera)});
  for (const std::string& line : motivo) con.Free({line});
  con.Stop(kNoSeGenera, kExitStopped);
}

std::string N(std::int64_t v) { return std::to_string(v); }

// One variable line: name (15), start and end in G17.10, unit (4), count (I4), type (5) and flag
// (4), joined by single blanks, 72 columns in all. GInteger ignores its d, so integer bounds print
// as I17.
void VariableLinea(Record& r, const VariableCabecera& v) {
  auto numero = [&r](const NumeroCampo& n) {
    if (auto i = std::get_if<std::int64_t>(&n)) r.GInteger(*i, 17, 10);
    else r.G(std::get<double>(n), 17, 10);
  };
  r.A(PadRight(v.nombre, 15), 15).X(1);
  numero(v.inicio);
  r.X(1);
  numero(v.fin);
  r.X(1).A(PadRight(v.unidad, 4), 4).X(1).I(v.cuenta, 4).X(1).A(PadRight(v.tipo, 5), 5).X(1)
      .A(PadRight(v.bandera, 4), 4);
}

}  // namespace

// A non-zero byte count marks a mapping of exactly that length; zero marks a calloc block, or the
// null pointer of empty storage, which free accepts.
void Campo::Release::operator()(std::complex<double>* p) const {
  if (bytes > 0) ::munmap(p, bytes);
  else std::free(p);
}

// Both branches give zeroed memory, since calloc and anonymous mappings are zero-filled; n == 0
// gives a null pointer.
Campo::Storage Campo::Reserve(std::size_t n) {
  if (n == 0) return Storage(nullptr, Release());
  const std::size_t bytes = n * sizeof(std::complex<double>);
  constexpr std::size_t kHuge = std::size_t{2} << 20;
  // Fields of 4 MiB or more, twice the 2 MiB huge-page size, take the mapping path.
  if (bytes >= 2 * kHuge) {
    // A mapping aligned to huge pages, so that the kernel can give them (a few page faults for
    // the largest field instead of tens of thousands).
    const std::size_t length = (bytes + kHuge - 1) / kHuge * kHuge;
    void* area = ::mmap(nullptr, length + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(area);
    const std::uintptr_t aligned = (start + kHuge - 1) / kHuge * kHuge;
    if (aligned > start) ::munmap(area, aligned - start);
    const std::size_t tail = start + length + kHuge - (aligned + length);
    if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + length), tail);
    void* p = reinterpret_cast<void*>(aligned);
    ::madvise(p, length, MADV_HUGEPAGE);
    // Release keeps the rounded length so that munmap frees exactly the aligned region left
    // mapped.
    return Storage(static_cast<std::complex<double>*>(p), Release(length));
  }
  void* p = std::calloc(n, sizeof(std::complex<double>));
  if (p == nullptr) throw std::bad_alloc();
  return Storage(static_cast<std::complex<double>*>(p), Release());
}

Medida LEE_CABECERA(Console& con, std::string_view nombreCabecera, const LimitesLectura& limites) {
  if (limites.ecoNombre) con.Free({PadRight(nombreCabecera, 100)});
  InputFile in;
  if (!in.Open(nombreCabecera)) {
    con.Line(" ");
    con.Free({"SE HA PRODUCIDO UN ERROR AL INTENTAR ABRIR"});
    con.Free({"EL FICHERO DE CABECERA ", std::string(nombreCabecera)});
    con.Stop(kNoSeGenera, kExitStopped);
  }

  // Up to the third form-feed line, whatever comes before.
  for (int formFeeds = 0; formFeeds < 3;)
    if (in.Read().A(1)[0] == '\f') ++formFeeds;
  in.Skip(2);
  // The binary file name comes from columns 18 to 117.
  std::string binario = in.Read().X(17).A(100);
  {
    // The creation, title and level lines are read but their values are not kept.
    FieldReader r = in.Read();
    r.X(10).A(9);
    r.X(5).A(8);
  }
  in.Read().A(80);
  in.Skip(1);
  {
    FieldReader r = in.Read();
    r.X(18).I(2);
  }
  in.Skip(1);
  std::int32_t secuencias = 0, funciones = 0;
  {
    // Sequences sit in columns 1 and 2, functions per sequence in columns 16 and 17.
    FieldReader r = in.Read();
    secuencias = r.I(2);
    funciones = r.X(13).I(2);
  }
  in.Skip(1);
  if (secuencias > kMaxSecuencias)
    FalloLectura(con, nombreCabecera, {"EL NUMERO DE SECUENCIAS (" + N(secuencias) +
                                       ") SUPERA EL MAXIMO (" + N(kMaxSecuencias) + ")"});
  if (funciones > kMaxFuncionesPorSecuencia)
    FalloLectura(con, nombreCabecera, {"EL NUMERO DE FUNCIONES POR SECUENCIA (" + N(funciones) +
                                       ") SUPERA EL MAXIMO (" + N(kMaxFuncionesPorSecuencia) + ")"});
  // Each function takes a name line and one more line, and each sequence one line after them; this
  // matches the three lines a Record with two Slash calls writes per function.
  for (int s = 0; s < secuencias; ++s) {
    for (int f = 0; f < funciones; ++f) {
      in.Read().A(15);
      in.Skip(1);
    }
    in.Skip(1);
  }
  // These two skipped lines are the UNUSED variable lines that LineasCabecera writes twice.
  in.Skip(2);

  Medida m;
  // Follows the VariableLinea layout: X(6) passes the blank, the unit and the next blank to reach
  // the count. Returns the type field.
  auto variable = [&in](double& inicio, double& fin, std::int32_t& cuenta) {
    FieldReader r = in.Read();
    r.A(15);
    inicio = r.X(1).G(17, 10);
    fin = r.X(1).G(17, 10);
    cuenta = r.X(6).I(4);
    return r.X(1).A(5);
  };
  variable(m.d.inicioExterior, m.d.finExterior, m.d.n1);
  variable(m.d.inicioInterior, m.d.finInterior, m.d.n2);
  in.Skip(1);
  double inicioFrecuencia = 0;
  std::int32_t cuentaFrecuencia = 0;
  // Only the frequency line's end value is kept; CabeceraHerramientas writes the frequency as both
  // start and end.
  std::string tipoValor = variable(inicioFrecuencia, m.d.frecuencia, cuentaFrecuencia);

  // The checks the field array needs, before anything is written.
  if (tipoValor != "CMPLX")
    FalloLectura(con, nombreCabecera, {"EL TIPO DE VALOR ES \"" + tipoValor + "\" Y SOLO SE ADMITE \"CMPLX\""});
  // std::max keeps the message from showing a negative product.
  if (secuencias * funciones < 2)
    FalloLectura(con, nombreCabecera, {"EL FICHERO CONTIENE " + N(std::max(secuencias * funciones, 0)) +
                                       " FUNCIONES Y SE NECESITAN 2 (E_TH Y E_PH)"});
  if (m.d.n1 < 1 || m.d.n1 > limites.maxExterior)
    FalloLectura(con, nombreCabecera, {"EL NUMERO DE VALORES DE LA VARIABLE EXTERIOR (" + N(m.d.n1) +
                                       ") ESTA FUERA DEL MARGEN 1 A " + N(limites.maxExterior)});
  if (m.d.n2 < 1 || m.d.n2 > limites.maxInterior)
    FalloLectura(con, nombreCabecera, {"EL NUMERO DE VALORES DE LA VARIABLE INTERIOR (" + N(m.d.n2) +
                                       ") ESTA FUERA DEL MARGEN 1 A " + N(limites.maxInterior)});

  CompruebaCaracteresNombre(con, binario, "FICHERO BINARIO QUE NOMBRA LA CABECERA");
  DirectAccessFile bin;
  // Doubles per record: the n2 complex values of one row as real and imaginary pairs.
  const std::size_t porRegistro = static_cast<std::size_t>(m.d.n2) * 2;
  if (!bin.Open(binario, porRegistro))
    FalloLectura(con, nombreCabecera, {"NO SE PUEDE ABRIR EL FICHERO BINARIO " + TrimBlanks(binario)});
  // Records 1 to n1 hold the first function and n1+1 to 2·n1 the second.
  const std::uint64_t necesarios = 2ULL * static_cast<std::uint64_t>(m.d.n1);
  if (bin.Records() < necesarios)
    FalloLectura(con, nombreCabecera, {"EL FICHERO BINARIO " + TrimBlanks(binario) + " TIENE " +
                                       N(static_cast<std::int64_t>(bin.Records())) + " REGISTROS Y SE NECESITAN " +
                                       N(static_cast<std::int64_t>(necesarios))});
  // Every function of the header has its N1 records, the two read here and any others.
  const std::int64_t declarados = static_cast<std::int64_t>(secuencias) * funciones * m.d.n1;
  // Records are porRegistro doubles of 8 bytes. Example: n1 = 181 and n2 = 361 with 2×1 functions
  // declare 362 records of 5776 bytes. A larger file only raises a warning.
  const std::uint64_t bytesDeclarados = static_cast<std::uint64_t>(declarados) * porRegistro * 8;
  if (bin.Bytes() > bytesDeclarados)
    con.Aviso("EL FICHERO BINARIO " + TrimBlanks(binario) + " TIENE " + N(static_cast<std::int64_t>(bin.Bytes())) +
              " BYTES Y SU CABECERA DECLARA " + N(static_cast<std::int64_t>(bytesDeclarados)) + " (" +
              N(declarados) + " REGISTROS DE " + N(static_cast<std::int64_t>(porRegistro * 8)) + " BYTES)");

  // The inner size is raised to at least minInterior; only when it stays n2 does the field match
  // the file layout.
  m.e = Campo(m.d.n1, std::max(m.d.n2, limites.minInterior));
  if (m.e.N2() == m.d.n2) {
    // The field holds the records as the file does: one read.
    bin.ReadRecords(1, necesarios, reinterpret_cast<double*>(m.e.Data()));
  } else {
    std::vector<double> registro(porRegistro);
    for (int k = 1; k <= 2; ++k)
      for (int i = 1; i <= m.d.n1; ++i) {
        // The record number follows the two-function layout above; the values go to one-based
        // indices.
        bin.ReadRecord(static_cast<std::uint64_t>(k == 1 ? i : m.d.n1 + i), registro.data());
        for (int j = 1; j <= m.d.n2; ++j) m.e(i, j, k) = {registro[2 * (j - 1)], registro[2 * (j - 1) + 1]};
      }
  }
  bin.Close();
  return m;
}

// Fills the fixed function names and variable lines; only the second function's enteros1 is set
// here.
CabeceraSalida CabeceraHerramientas(std::string_view binario, std::size_t anchoBinario,
                                    std::string_view titulo, double inicioTheta, double finTheta,
                                    std::int32_t n1, double inicioPhi, double finPhi,
                                    std::int32_t n2, double frecuencia, const FechaHora& creacion) {
  CabeceraSalida c;
  c.binario = std::string(binario);
  c.anchoBinario = anchoBinario;
  c.titulo = std::string(titulo);
  c.funciones[0].nombre = "E_TH";
  c.funciones[1].nombre = "E_PH";
  c.funciones[1].enteros1 = {1, 1, 1, 2, 1};
  c.unused = {"UNUSED", 0.0, 0.0, "----", 0, "EQUI ", "S   "};
  c.exterior = {"THETA", inicioTheta, finTheta, " Deg", n1, "EQUI ", "S   "};
  c.interior = {"PHI", inicioPhi, finPhi, " Deg", n2, "EQUI ", "S   "};
  c.frecuencia = {"FREQUENCY", frecuencia, frecuencia, " GHz", 1, "CMPLX", "u   "};
  c.creacion = creacion;
  return c;
}

// The name is padded or cut to anchoBinario, then right-aligned in 100 columns, or cut to 100 if
// longer.
std::string CampoNombreBinario(std::string_view binario, std::size_t anchoBinario) {
  return FormatA(PadRight(binario, anchoBinario), 100);
}

// The Redudo form differs in its two blank lines, the width of the creation fields and the spacing
// of the level line.
std::vector<std::string> LineasCabecera(const CabeceraSalida& c) {
  const bool redudo = c.forma == FormaCabecera::Redudo;
  std::vector<std::string> lines(3, std::string(1, '\f'));
  lines.push_back(redudo ? "" : "  ");
  lines.push_back(redudo ? "" : "  ");
  lines.push_back("ORGANIZATION OF: " + CampoNombreBinario(c.binario, c.anchoBinario));
  if (redudo) lines.push_back("CREATION: " + FormatA(c.creacion.fecha, 9) + "     " + FormatA(c.creacion.hora, 8));
  else lines.push_back("CREATION: " + FormatA(c.creacion.fecha, 11) + "   " + FormatA(c.creacion.hora, 8));
  lines.push_back(PadRight(c.titulo, 80));
  lines.push_back("");
  lines.push_back(redudo ? "LEVEL OF RECORDS:  1" : "LEVEL OF RECORDS: 1");
  lines.push_back("");
  lines.push_back(" 2 SEQUENCES OF 1 FUNCTIONS");
  lines.push_back("");
  for (const FuncionCabecera& f : c.funciones) {
    Record r;
    r.A(PadRight(f.nombre, 15), 15).X(1).G(f.valor1, 15, 8);
    for (int n : f.enteros1) r.X(1).I(n, 4);
    // Sixteen blanks put valor2 under valor1. The final Slash leaves an empty last line, so
    // Lines() gives three lines per function.
    r.Slash().X(16).G(f.valor2, 15, 8);
    for (int n : f.enteros2) r.X(1).I(n, 4);
    r.Slash();
    for (const std::string& line : r.Lines()) lines.push_back(line);
  }
  // UNUSED is written twice, and the reader skips both of these lines.
  for (const VariableCabecera* v : {&c.unused, &c.unused, &c.exterior, &c.interior}) {
    Record r;
    VariableLinea(r, *v);
    // VariableLinea never calls Slash, so the record is a single line.
    lines.push_back(r.Lines().front());
  }
  lines.push_back(" ");
  Record r;
  VariableLinea(r, c.frecuencia);
  lines.push_back(r.Lines().front());
  return lines;
}

// The header is created inside the caller's Result, which the caller commits; nothing here commits
// it.
void ESCRIBE_CABECERA(Console& con, Result& resultado, std::string_view nombreCabecera,
                      const CabeceraSalida& c) {
  const bool redudo = c.forma == FormaCabecera::Redudo;
  OutputFile out;
  if (!out.Create(resultado, nombreCabecera))
    ImposibleAbrirSalida(con, "FICHERO DE CABECERA DE SALIDA", TrimBlanks(nombreCabecera), redudo);
  if (!redudo) con.Free({"# ESCRITURA      : FICHERO CABECERA DE SALIDA"});
  for (const std::string& line : LineasCabecera(c)) out.Line(line);
  out.Close();
}

void ESCRIBE_BINARIO(Console& con, Result& resultado, std::string_view binario,
                     std::size_t anchoBinario, std::int32_t n1, std::int32_t n2, const Campo& e) {
  con.Free({"# ESCRITURA      : FICHERO BINARIO DE RESULTADOS"});
  DirectAccessFile bin;
  const std::size_t porRegistro = static_cast<std::size_t>(n2) * 2;
  if (!bin.Create(resultado, binario, porRegistro))
    ImposibleAbrirSalida(con, "FICHERO BINARIO DE SALIDA", CampoNombreBinario(binario, anchoBinario));
  // A single bulk write needs both dimensions to match exactly; otherwise each row is copied into
  // a record buffer in the same record order the reader uses.
  if (e.N1() == n1 && e.N2() == n2) {
    // The field holds the records as the file does: one write.
    bin.WriteRecords(1, 2ULL * static_cast<std::uint64_t>(n1), reinterpret_cast<const double*>(e.Data()));
  } else {
    std::vector<double> registro(porRegistro);
    for (int k = 1; k <= 2; ++k)
      for (int i = 1; i <= n1; ++i) {
        for (int j = 1; j <= n2; ++j) {
          registro[2 * (j - 1)] = e(i, j, k).real();
          registro[2 * (j - 1) + 1] = e(i, j, k).imag();
        }
        bin.WriteRecord(static_cast<std::uint64_t>(k == 1 ? i : n1 + i), registro.data());
      }
  }
  bin.Close();
}

}  // namespace corvane::tools
