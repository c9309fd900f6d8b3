#include "tools/plenvo/Plenvo.h"

#include <utility>

#include "tools/common/consola.h"
#include "tools/common/ficheros.h"
#include "tools/common/formato.h"
#include "tools/common/medida.h"
#include "tools/common/banner_dorero.h"

namespace corvane::plenvo {
namespace {

constexpr std::size_t kAnchoNombre = 72;

std::string Nombre72(const std::string& s) { return tools::PadRight(s, kAnchoNombre); }

// Each value goes through single precision, as the converter's listing held it. The store to a
// volatile float keeps the rounding: g++ 12 at -O2 drops a pair of double-float-double casts once
// the vectoriser packs them (the real and imaginary parts of one value).
double Simple(double v) {
  volatile float simple = static_cast<float>(v);
  return static_cast<double>(simple);
}

std::string Unidad(const std::string& nombre) {
  return nombre == "THETA          " || nombre == "PHI            " ? " Deg" : "    ";
}

[[noreturn]] void ErrorEnListado(tools::Console& con, const std::string& ascii,
                                 std::initializer_list<std::string> motivo) {
  con.Free({"SE HA PRODUCIDO UN ERROR EN"});
  con.Free({"EL FICHERO ASCII " + ascii});
  for (const std::string& linea : motivo) con.Free({linea});
  con.Stop(tools::kNoSeGenera, tools::kExitStopped);
}

void CompruebaCuenta(tools::Console& con, const std::string& ascii, std::int32_t n, const char* variable) {
  if (n >= 1 && n <= kMaxValores) return;
  ErrorEnListado(con, ascii, {"EL NUMERO DE VALORES DE LA VARIABLE " + std::string(variable) + " (" +
                              std::to_string(n) + ") ESTA FUERA DEL MARGEN 1 A " + std::to_string(kMaxValores)});
}

void Cuerpo(tools::Console& con, const std::vector<std::string>& args) {
  // 1. Control file.
  const std::string nombreControl = args.size() > 1 ? args[1] : std::string();
  tools::CompruebaNombre(con, nombreControl, kAnchoNombre, "FICHERO DE CONTROL");
  const ControlPlenvo control = LeeControlPlenvo(con, Nombre72(nombreControl));

  // 2-6. The listing.
  const Listado l = LeeListado(con, control.ascii);

  // 7. Banner and result pair.
  const tools::FechaHora fh = tools::AhoraHerramienta();
  dorero::EscribeBanner(con, fh);
  tools::CabeceraSalida cab = tools::CabeceraHerramientas(
      control.binario, kAnchoNombre, "CONVERSIÓN ASCII-BINARIO", l.inicioExterior, l.finExterior, l.n1,
      l.inicioInterior, l.finInterior, l.n2, l.frecuencia, fh);
  cab.funciones[0].nombre = l.funcion1;
  cab.funciones[1].nombre = l.funcion2;
  cab.exterior.nombre = l.nombreExterior;
  cab.exterior.unidad = Unidad(l.nombreExterior);
  cab.interior.nombre = l.nombreInterior;
  cab.interior.unidad = Unidad(l.nombreInterior);
  cab.frecuencia.tipo = l.tipoValor;
  tools::Result resultado;
  tools::ESCRIBE_CABECERA(con, resultado, control.cabecera, cab);
  tools::ESCRIBE_BINARIO(con, resultado, control.binario, kAnchoNombre, l.n1, l.n2, l.campo);
  resultado.Commit();

  // 8. End.
  con.Stop(" - FIN DEL PROGRAMA PLENVO -");
}

}  // namespace

ControlPlenvo LeeControlPlenvo(tools::Console& con, const std::string& control) {
  // A title line, then the three names without apostrophes.
  tools::InputFile f;
  dorero::AbreFicheroControl(con, f, control, tools::kNoSeGenera);
  f.Read().X(1).A(72);
  ControlPlenvo c;
  c.ascii = Nombre72(tools::LeeNombre(con, f, "FICHERO ASCII", kAnchoNombre));
  c.cabecera = Nombre72(tools::LeeNombre(con, f, "FICHERO DE CABECERA DE SALIDA", kAnchoNombre));
  c.binario = Nombre72(tools::LeeNombre(con, f, "FICHERO BINARIO DE SALIDA", kAnchoNombre));
  return c;
}

Listado LeeListado(tools::Console& con, const std::string& ascii) {
  tools::InputFile a;
  if (!a.Open(ascii)) {
    con.Line(" ");
    con.Free({"SE HA PRODUCIDO UN ERROR AL INTENTAR ABRIR"});
    con.Free({"EL FICHERO ASCII " + ascii});
    con.Stop(tools::kNoSeGenera, tools::kExitStopped);
  }

  // Its fifteen lines of description.
  Listado l;
  l.n1 = a.Read().X(52).I(5);
  l.n2 = a.Read().X(52).I(5);
  a.Read().X(52).I(5);
  l.nombreExterior = a.Read().X(58).A(15);
  l.nombreInterior = a.Read().X(58).A(15);
  a.Skip(3);
  l.frecuencia = a.Read().X(51).G(11, 5);
  a.Skip(2);
  {
    auto linea = a.Read();
    l.funcion1 = linea.X(41).A(15);
    l.funcion2 = linea.X(17).A(15);
  }
  a.Read().A(72);
  const std::string tipoLinea = a.Read().A(72);
  a.Skip(1);
  // The four names go into the result's header as they are: a control character there would go
  // into it (a CR would end its line for corvane's reader).
  for (const auto& [nombre, que] : {std::pair{&l.nombreExterior, "NOMBRE DE LA VARIABLE EXTERIOR"},
                                    std::pair{&l.nombreInterior, "NOMBRE DE LA VARIABLE INTERIOR"},
                                    std::pair{&l.funcion1, "NOMBRE DE LA FUNCION 1"},
                                    std::pair{&l.funcion2, "NOMBRE DE LA FUNCION 2"}})
    tools::CompruebaCaracteresTexto(con, *nombre, que);

  // The kind of the values, then the counts the field is made for: the original's arrays held
  // 1601 x 1601 values, and a count below 1 gave a result of nothing.
  const std::string clase = tipoLinea.substr(36, 7);
  if (clase == "P. REAL") l.tipoValor = "CMPLX";
  else if (clase == " MODULO") l.tipoValor = "MPGH ";
  else ErrorEnListado(con, ascii, {});
  CompruebaCuenta(con, ascii, l.n1, "EXTERIOR");
  CompruebaCuenta(con, ascii, l.n2, "INTERIOR");

  // The data lines, outer value by outer value; whatever follows them is not read.
  l.campo = tools::Campo(l.n1, l.n2);
  for (std::int32_t i = 1; i <= l.n1; ++i)
    for (std::int32_t j = 1; j <= l.n2; ++j) {
      auto linea = a.Read();
      const double x = linea.X(1).G(11, 10);
      const double y = linea.X(5).G(11, 10);
      const double va = linea.X(5).G(15, 5);
      const double vb = linea.X(1).G(15, 5);
      const double vc = linea.X(1).G(15, 5);
      const double vd = linea.X(1).G(15, 5);
      if (i == 1)
        l.inicioExterior = x;
      else if (i == l.n1)
        l.finExterior = x;
      if (j == 1)
        l.inicioInterior = y;
      else if (j == l.n2)
        l.finInterior = y;
      l.campo(i, j, 1) = {Simple(va), Simple(vb)};
      l.campo(i, j, 2) = {Simple(vc), Simple(vd)};
    }
  a.Close();
  return l;
}

int PROGRAMA_PLENVO(const std::vector<std::string>& args, std::ostream& consola) {
  return tools::RunTool(consola, [&](tools::Console& con) { Cuerpo(con, args); });
}

}  // namespace corvane::plenvo
