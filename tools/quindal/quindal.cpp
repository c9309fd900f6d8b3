/*
 * Corrects a measured pair of principal cuts. A control file names the input measurement header
 * and the output header and binary. LEE_CABECERA loads the field. Four complex factors come from
 * the centre theta sample of both cuts, and every sample of each cut component is scaled in place
 * by its factor. The corrected field is then written as a header and binary through one Result,
 * committed only after both writes. Every failure ends the run through the console's Stop inside
 * RunTool.
 */
#include "tools/quindal/quindal.h"

#include <cmath>

#include "tools/common/herramientas.h"

namespace corvane::tools {
namespace {

// The width that the control file's own name and the three names it gives are checked against.
constexpr std::size_t kAnchoNombre = 72;

// The product written out component by component, e.g. (1+2i)(3+4i) = (3-8) + (4+6)i = -5+10i.
std::complex<double> Multiply(std::complex<double> a, std::complex<double> b) {
  const double x = a.real(), y = a.imag(), u = b.real(), v = b.imag();
  return {x * u - y * v, x * v + y * u};
}

// An exact test: a tiny nonzero part passes, and -0.0 counts as zero.
bool EsNulo(std::complex<double> z) { return z.real() == 0.0 && z.imag() == 0.0; }

void Banner(Console& con, const FechaHora& fh) {
  const std::string sangria(10, ' ');
  const std::string marco = sangria + std::string(48, 'X');
  const std::string vacia = sangria + "XXXXX" + std::string(38, ' ') + "XXXXX";
  con.Line("");
  con.Line("");
  con.Line(marco);
  con.Line(vacia);
  // The title's 13 + 11 + 14 columns fill the same 38 columns as the blank interior line between
  // the borders.
  con.Line(sangria + "XXXXX" + std::string(13, ' ') + "QUINDAL.EXE" + std::string(14, ' ') + "XXXXX");
  con.Line(sangria + "XXXXX            Version  01.0             XXXXX");
  con.Line(sangria + "XXXXX           ===============            XXXXX");
  con.Line(vacia);
  con.Line(sangria + "XXXXX   DIA: " + FormatA(fh.fecha, 12) + std::string(20, ' ') + "XXXXX");
  con.Line(sangria + "XXXXX   HORA: " + FormatA(fh.hora, 8) + std::string(21, ' ') + "XXXXX");
  con.Line(vacia);
  con.Line(marco);
  for (int n = 0; n < 4; ++n) con.Line("");
}

}  // namespace

// Divides through by the larger of |u| and |v| so that u*u + v*v is never formed. For den = 2i: r
// = 0, d = 2, giving (0 - 1)/2 = -0.5i. A zero den makes r = 0/0, so the result is NaN; callers
// rule that out first.
std::complex<double> DivideSmith(std::complex<double> num, std::complex<double> den) {
  const double x = num.real(), y = num.imag(), u = den.real(), v = den.imag();
  if (std::fabs(u) >= std::fabs(v)) {
    const double r = v / u;
    const double d = u + v * r;
    return {(x + y * r) / d, (y - x * r) / d};
  }
  const double r = u / v;
  const double d = v + u * r;
  return {(x * r + y) / d, (y * r - x) / d};
}

ControlQuindal LeeControlQuindal(Console& con, const std::string& control) {
  // The control file's own name is checked against 72 columns before anything is opened.
  CompruebaNombre(con, control, kAnchoNombre, "FICHERO DE CONTROL");

  // The control file: a title line, then one item to a read.
  InputFile in;
  if (!in.Open(control)) {
    con.Line(" ");
    con.Free({"SE HA PRODUCIDO UN ERROR AL INTENTAR ABRIR"});
    con.Free({"EL FICHERO DE CONTROL ", control});
    con.Stop(kNoSeGenera, kExitStopped);
  }
  // The title line is read and discarded.
  in.Read().X(1).A(72);
  ControlQuindal c;
  std::int32_t excitacion = 0;  // read and not used
  c.entrada = LeeNombre(con, in, "FICHERO DE CABECERA DE ENTRADA", kAnchoNombre);
  // The excitation sits between the input name and the output names, so it must still be consumed
  // for the later name reads to line up.
  in.List({ListTarget::Integer(excitacion)});
  c.cabeceraSalida = LeeNombre(con, in, "FICHERO DE CABECERA DE SALIDA", kAnchoNombre);
  c.binarioSalida = LeeNombre(con, in, "FICHERO BINARIO DE SALIDA", kAnchoNombre);
  return c;
}

int PROGRAMA_QUINDAL(const std::vector<std::string>& args, std::ostream& console) {
  return RunTool(console, [&](Console& con) {
    // With no argument, the run stops before any file is touched.
    if (args.empty()) {
      con.Free({"FALTA EL FICHERO DE CONTROL: quindal-voru2 <fichero>.QUI <fichero>.QUO"});
      con.Stop(kEjecucionInterrumpida, kExitStopped);
    }
    const ControlQuindal control = LeeControlQuindal(con, args[0]);
    const std::string& entrada = control.entrada;
    const std::string& cabeceraSalida = control.cabeceraSalida;
    const std::string& binarioSalida = control.binarioSalida;

    Medida m = LEE_CABECERA(con, entrada);
    Campo& e = m.e;
    const std::int32_t n1 = m.d.n1;

    // The centre sample of theta: the lower of the two middle ones for an even count.
    const int ic = (n1 - 1) / 2 + 1;
    // Centre index worked through: n1 = 181 gives ic = 91, and n1 = 4 gives ic = 2.
    const std::complex<double> a = e(ic, 1, 1);  // E_TH, first phi
    const std::complex<double> b = e(ic, 2, 2);  // E_PH, second phi
    const std::complex<double> c = e(ic, 1, 2);  // E_PH, first phi
    const std::complex<double> d = e(ic, 2, 1);  // E_TH, second phi
    // Each of the four samples becomes a divisor below, so a zero in any of them stops the run
    // before anything is written.
    if (EsNulo(a) || EsNulo(b) || EsNulo(c) || EsNulo(d)) {
      con.Line(" ");
      con.Free({"LA MUESTRA CENTRAL DE THETA (INDICE " + std::to_string(ic) + ") TIENE UN VALOR NULO:"});
      con.Free({"NO SE PUEDEN CALCULAR LOS FACTORES DE CORRECCION"});
      con.Stop(kNoSeGenera, kExitStopped);
    }
    const std::complex<double> dos(2.0, 0.0);
    const std::complex<double> a1 = DivideSmith(a - b, dos);
    const std::complex<double> a2 = DivideSmith(c + d, dos);
    // With a = 2 and b = -2: a1 = 2, f1 = 1 and f4 = -(2 / -2) = 1, so a pair with a = -b is left
    // unchanged. Likewise, c = d gives f2 = f3 = 1.
    const std::complex<double> f1 = DivideSmith(a1, a);
    const std::complex<double> f2 = DivideSmith(a2, c);
    const std::complex<double> f3 = DivideSmith(a2, d);
    const std::complex<double> f4 = -DivideSmith(a1, b);
    // Only f1 and f2 are shown on the console.
    con.Free({f1.real(), f1.imag()});
    con.Free({f2.real(), f2.imag()});

    // Every theta sample of both cuts is scaled in place in m.e, and that array is what the binary
    // receives.
    for (int i = 1; i <= n1; ++i) {
      e(i, 1, 1) = Multiply(e(i, 1, 1), f1);
      e(i, 1, 2) = Multiply(e(i, 1, 2), f2);
      e(i, 2, 1) = Multiply(e(i, 2, 1), f3);
      e(i, 2, 2) = Multiply(e(i, 2, 2), f4);
    }
    con.Free({"HA LEIDO TODO"});

    const FechaHora fh = AhoraHerramienta();
    Banner(con, fh);
    Result resultado;
    // The outer range and frequency are copied from the input; the inner variable is written as
    // two cuts, 0 to 90.
    ESCRIBE_CABECERA(con, resultado, cabeceraSalida,
                     CabeceraHerramientas(binarioSalida, kAnchoNombre, "CORRECCION DE CAMPO EN RANGO COMPACTO",
                                          m.d.inicioExterior, m.d.finExterior, n1, 0.0, 90.0, 2,
                                          m.d.frecuencia, fh));
    ESCRIBE_BINARIO(con, resultado, binarioSalida, kAnchoNombre, n1, 2, e);
    // Commits only after both writes succeed; a stop in either one happens before this point.
    resultado.Commit();
    con.Stop(" - FIN DEL PROGRAMA QUINDAL-COMPACTO-");
  });
}

}  // namespace corvane::tools
