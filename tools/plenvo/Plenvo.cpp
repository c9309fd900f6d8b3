#include "tools/plenvo/Plenvo.h"

#include "tools/common/consola.h"
#include "tools/common/ficheros.h"
#include "tools/common/formato.h"
#include "tools/common/medida.h"
#include "tools/dorero/Banner.h"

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

void Cuerpo(tools::Console& con, const std::vector<std::string>& args) {
  // 1. Control file: a title line, then the three names without apostrophes.
  const std::string control = Nombre72(args.size() > 1 ? args[1] : std::string());
  tools::InputFile f;
  dorero::AbreFicheroControl(con, f, control, tools::kNoSeGenera);
  f.Read().X(1).A(72);
  std::string ascii, cabecera, binario;
  f.List({tools::ListTarget::Text(ascii)});
  f.List({tools::ListTarget::Text(cabecera)});
  f.List({tools::ListTarget::Text(binario)});
  ascii = Nombre72(ascii);
  cabecera = Nombre72(cabecera);
  binario = Nombre72(binario);

  // 2. The listing.
  tools::InputFile a;
  if (!a.Open(ascii)) {
    con.Line(" ");
    con.Free({"SE HA PRODUCIDO UN ERROR AL INTENTAR ABRIR"});
    con.Free({"EL FICHERO ASCII " + ascii});
    con.Stop(tools::kNoSeGenera, tools::kExitStopped);
  }

  // 3. Its fifteen lines of description.
  const std::int32_t n1 = a.Read().X(52).I(5);
  const std::int32_t n2 = a.Read().X(52).I(5);
  a.Read().X(52).I(5);
  const std::string nombreExterior = a.Read().X(58).A(15);
  const std::string nombreInterior = a.Read().X(58).A(15);
  a.Skip(3);
  const double frecuencia = a.Read().X(51).G(11, 5);
  a.Skip(2);
  std::string funcion1, funcion2;
  {
    auto l = a.Read();
    funcion1 = l.X(41).A(15);
    funcion2 = l.X(17).A(15);
  }
  a.Read().A(72);
  const std::string tipoLinea = a.Read().A(72);
  a.Skip(1);

  // 4. The kind of the values.
  const std::string clase = tipoLinea.substr(36, 7);
  std::string tipoValor;
  if (clase == "P. REAL") {
    tipoValor = "CMPLX";
  } else if (clase == " MODULO") {
    tipoValor = "MPGH ";
  } else {
    con.Free({"SE HA PRODUCIDO UN ERROR EN"});
    con.Free({"EL FICHERO ASCII " + ascii});
    con.Stop(tools::kNoSeGenera, tools::kExitStopped);
  }
  // The original's arrays held 1601 x 1601 values and ran past them on a larger listing.
  if (n1 > kMaxValores || n2 > kMaxValores) {
    con.Free({"SE HA PRODUCIDO UN ERROR EN"});
    con.Free({"EL FICHERO ASCII " + ascii});
    con.Free({"MAS DE 1601 VALORES DE UNA VARIABLE:", n1, n2});
    con.Stop(tools::kNoSeGenera, tools::kExitStopped);
  }

  // 5. The data lines, outer value by outer value.
  tools::Campo campo(std::max(n1, 0), std::max(n2, 0));
  double inicioExterior = 0.0, finExterior = 0.0, inicioInterior = 0.0, finInterior = 0.0;
  for (std::int32_t i = 1; i <= n1; ++i)
    for (std::int32_t j = 1; j <= n2; ++j) {
      auto l = a.Read();
      const double x = l.X(1).G(11, 10);
      const double y = l.X(5).G(11, 10);
      const double va = l.X(5).G(15, 5);
      const double vb = l.X(1).G(15, 5);
      const double vc = l.X(1).G(15, 5);
      const double vd = l.X(1).G(15, 5);
      if (i == 1)
        inicioExterior = x;
      else if (i == n1)
        finExterior = x;
      if (j == 1)
        inicioInterior = y;
      else if (j == n2)
        finInterior = y;
      campo(i, j, 1) = {Simple(va), Simple(vb)};
      campo(i, j, 2) = {Simple(vc), Simple(vd)};
    }

  // 7. Banner and result pair.
  const tools::FechaHora fh = tools::AhoraHerramienta();
  dorero::EscribeBanner(con, fh);
  tools::CabeceraSalida cab = tools::CabeceraHerramientas(
      binario, kAnchoNombre, "CONVERSIÓN ASCII-BINARIO", inicioExterior, finExterior, n1,
      inicioInterior, finInterior, n2, frecuencia, fh);
  cab.funciones[0].nombre = funcion1;
  cab.funciones[1].nombre = funcion2;
  cab.exterior.nombre = nombreExterior;
  cab.exterior.unidad = Unidad(nombreExterior);
  cab.interior.nombre = nombreInterior;
  cab.interior.unidad = Unidad(nombreInterior);
  cab.frecuencia.tipo = tipoValor;
  tools::ESCRIBE_CABECERA(con, cabecera, cab);
  tools::ESCRIBE_BINARIO(con, binario, kAnchoNombre, n1, n2, campo);

  // 8. End.
  con.Stop(" - FIN DEL PROGRAMA PLENVO -");
}

}  // namespace

int PROGRAMA_PLENVO(const std::vector<std::string>& args, std::ostream& consola) {
  return tools::RunTool(consola, [&](tools::Console& con) { Cuerpo(con, args); });
}

}  // namespace corvane::plenvo
