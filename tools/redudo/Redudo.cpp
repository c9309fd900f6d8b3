#include "tools/redudo/Redudo.h"

#include <array>
#include <cmath>
#include <string_view>

#include "tools/common/consola.h"
#include "tools/common/ficheros.h"
#include "tools/common/formato.h"
#include "tools/common/medida.h"
#include "tools/redudo/Galibos.h"

namespace corvane::redudo {
namespace {

enum class Tipo { Itu5803, Itu5805, Cteth213, Itu5803K, Itu5805K, Cteth213K, Desconocido };

Tipo TipoDe(std::string_view nombre) {
  if (nombre == "ITU-R 580-3 ") return Tipo::Itu5803;
  if (nombre == "ITU-R 580-5 ") return Tipo::Itu5805;
  if (nombre == "CTETH-213   ") return Tipo::Cteth213;
  if (nombre == "ITU-R 580-3K") return Tipo::Itu5803K;
  if (nombre == "ITU-R 580-5K") return Tipo::Itu5805K;
  if (nombre == "CTETH-213K  ") return Tipo::Cteth213K;
  return Tipo::Desconocido;
}

// The columns of a path: the control file's name and the two paths it gives.
constexpr int kAnchoRuta = 100;

bool EsItu(Tipo t) {
  return t == Tipo::Itu5803 || t == Tipo::Itu5805 || t == Tipo::Itu5803K || t == Tipo::Itu5805K;
}
bool EsSeno(Tipo t) { return t == Tipo::Itu5803K || t == Tipo::Itu5805K || t == Tipo::Cteth213K; }

// redudo's console lines are formatted writes: every field exactly as wide as its text.
void Bloque(tools::Console& con, const std::vector<std::string>& lineas) {
  for (int copia = 0; copia < 2; ++copia) {
    con.Line("");
    con.Line("");
    con.Line("## ERROR ##");
    con.Line("");
    for (const auto& l : lineas) con.Line(l);
  }
  con.Stop(tools::kEjecucionInterrumpida, tools::kExitStopped);
}

struct Estadistica {
  double vmax = -1.0e30, vmin = 1.0e30;
  int imax = 0, imin = 0, fmax = 0, fmin = 0;
};

Estadistica Estadisticas(const std::vector<double>& v) {
  Estadistica e;
  for (std::size_t j = 0; j < v.size(); ++j) {
    // An integer truncation: -0.4 counts as 0, not as a negative zero.
    const double entero = static_cast<double>(static_cast<long long>(v[j]));
    if (entero > e.vmax) {
      e.vmax = entero;
      e.imax = static_cast<int>(j) + 1;
      e.fmax = 1;
    }
    if (entero < e.vmin) {
      e.vmin = entero;
      e.imin = static_cast<int>(j) + 1;
      e.fmin = 1;
    }
  }
  return e;
}

void Banner(tools::Console& con, const tools::FechaHora& fh) {
  const std::string sangria(10, ' ');
  const std::string equis(48, 'X');
  const std::string vacia = "XXXXX" + std::string(38, ' ') + "XXXXX";
  con.Line("");
  con.Line("");
  for (const std::string& l :
       {equis, vacia, std::string("XXXXX            REDUDO                    XXXXX"),
        std::string("XXXXX       =================              XXXXX"), vacia,
        "XXXXX   DIA: " + fh.fecha + std::string(21, ' ') + "XXXXX",
        "XXXXX   HORA: " + fh.hora + std::string(21, ' ') + "XXXXX", vacia, equis})
    con.Line(sangria + l);
  for (int i = 0; i < 6; ++i) con.Line("");
}

// A path line of the control file: the path in columns 1 to 100, the mask window's comment from
// column 101, and that comment begins with "!". Anything else after column 100 is the path running
// past its field; cut at column 100 it would name another file, so it is refused before any
// output.
std::string Ruta(tools::Console& con, tools::InputFile& control, std::string_view que) {
  tools::FieldReader linea = control.Read();
  std::string ruta = linea.A(kAnchoRuta);
  tools::CompruebaCaracteresNombre(con, ruta, que);
  const std::string_view resto = linea.Rest();
  const std::size_t siguiente = resto.find_first_not_of(" \t");
  if (siguiente != std::string_view::npos && resto[siguiente] != '!')
    tools::CompruebaLongitudNombre(con, tools::TrimBlanks(ruta + std::string(resto)), kAnchoRuta, que);
  return ruta;
}

}  // namespace

ControlRedudo LeeControlRedudo(tools::Console& con, const std::string& nombreControl) {
  tools::InputFile control;
  if (!control.Open(nombreControl))
    Bloque(con, {"IMPOSIBLE ABRIR EL FICHERO DE CONTROL DE ENTRADA. FICHERO :", nombreControl});

  // Its seven lines, as the mask window writes them; D/lambda only for the ITU masks.
  ControlRedudo c;
  c.cabecera = Ruta(con, control, "FICHERO DE CABECERA");
  c.binario = Ruta(con, control, "FICHERO BINARIO");
  c.comentario = control.Read().A(80);
  // The comment is the title of the mask's header: a control character there would go into it.
  tools::CompruebaCaracteresTexto(con, c.comentario, "COMENTARIO");
  control.Skip(1);
  control.List({tools::ListTarget::Real(c.inicio), tools::ListTarget::Real(c.fin),
                tools::ListTarget::Real(c.paso)});
  c.nombre = control.Read().A(12);
  if (EsItu(TipoDe(c.nombre))) control.List({tools::ListTarget::Real(c.dl)});
  return c;
}

namespace {

void Cuerpo(tools::Console& con, const std::vector<std::string>& args) {
  using tools::FormatF;
  // 1-2. The control file, named by argument 1 in 100 characters: a longer name is refused, not
  // cut to another file's name.
  const std::string control = args.size() > 1 ? args[1] : std::string();
  tools::CompruebaNombre(con, control, kAnchoRuta, "FICHERO DE CONTROL");
  const ControlRedudo c = LeeControlRedudo(con, tools::PadRight(control, kAnchoRuta));
  const Tipo tipo = TipoDe(c.nombre);

  // 3. Echo of the mask's name.
  if (EsItu(tipo) || tipo == Tipo::Cteth213) con.Line(c.nombre.substr(0, 11));

  // 4. Checks. A D/lambda of zero, a step of zero or less and more samples than the arrays hold
  // reached a division by zero or ran past the arrays in the original; they are refused here with
  // the blocks of the neighbouring checks.
  if (tipo == Tipo::Desconocido)
    Bloque(con, {"REDUDO NO CONTEMPLADO. REDUDO :" + c.nombre.substr(0, 11)});
  if (c.dl < 0.0 || (EsItu(tipo) && c.dl <= 0.0))
    Bloque(con, {"LA RELACION D/WAVELENGTH =" + FormatF(c.dl, 8, 4) + " ES INCORRECTA", ""});
  const std::vector<std::string> margen = {
      "MARGEN ANGULAR PAR EL CALCULO DEL REDUDO INCORRECTO",
      "ANGULO INICIAL =" + FormatF(c.inicio, 8, 4), "ANGULO FINAL =" + FormatF(c.fin, 8, 4),
      "INCREMENTO ANGULAR =" + FormatF(c.paso, 8, 4), ""};
  if (c.fin < c.inicio || c.fin - c.inicio < c.paso || !(c.paso > 0.0)) Bloque(con, margen);
  if (EsSeno(tipo) && (std::fabs(c.fin) > 1.0 || std::fabs(c.inicio) > 1.0))
    Bloque(con, {"MARGEN ANGULAR DE SIN(TH) INCORRECTO", "SIN(TH) INICIAL =" + FormatF(c.inicio, 8, 4),
                 "SIN(TH) FINAL =" + FormatF(c.fin, 8, 4), "INCREMENTO K =" + FormatF(c.paso, 8, 4),
                 ""});
  const double cociente = std::trunc((c.fin - c.inicio) / c.paso);
  if (!(cociente + 1.0 <= kMaxMuestras))
    Bloque(con, {"NUMERO DE MUESTRAS ANGULARES MAYOR QUE " + std::to_string(kMaxMuestras),
                 "ANGULO INICIAL =" + FormatF(c.inicio, 8, 4), "ANGULO FINAL =" + FormatF(c.fin, 8, 4),
                 "INCREMENTO ANGULAR =" + FormatF(c.paso, 8, 4), ""});

  // 5. Banner with the time of the result.
  const tools::FechaHora fh = tools::AhoraHerramienta();
  Banner(con, fh);

  // 6. Abscissa, each sample computed afresh.
  const int n = static_cast<int>(cociente) + 1;
  std::vector<double> x(static_cast<std::size_t>(n)), cp(x.size(), 0.0), xp(x.size(), 0.0);
  for (int j = 1; j <= n; ++j) x[j - 1] = (j - 1) * c.paso + c.inicio;

  // 7. What was asked.
  const std::string sangria(5, ' ');
  con.Line(sangria + std::string(40, '#'));
  con.Line(sangria + "# DATOS DEL FICHERO DE COMPONENTES A-E #");
  con.Line(sangria + std::string(40, '#'));
  con.Line("");
  con.Line("");
  con.Line("FICHERO DE CABECERA    : " + c.cabecera);
  con.Line("FICHERO BINARIO        : " + c.binario);
  con.Line("NUMERO DE MUESTRAS ANGULARES .................. : " + tools::FormatI(n, 4));
  con.Line("INTERVALO DE MUESTREO ANGULAR ................. : " + FormatF(c.paso, 10, 5));
  con.Line("MINIMA COORDENADA MUESTREADA .................. : " + FormatF(c.inicio, 10, 5));
  con.Line("MAXIMA COORDENADA MUESTREADA .................. : " + FormatF(c.fin, 10, 5));
  for (int i = 0; i < 3; ++i) con.Line("");

  // 8. The mask.
  switch (tipo) {
    case Tipo::Itu5803: REDUDO_ITU580_3(n, x, cp, c.dl); break;
    case Tipo::Itu5805: REDUDO_ITU580_5(n, x, cp, c.dl); break;
    case Tipo::Itu5803K: REDUDO_ITU580_3K(n, x, cp, c.dl); break;
    case Tipo::Itu5805K: REDUDO_ITU580_5K(n, x, cp, c.dl); break;
    case Tipo::Cteth213: REDUDO_CTETH213(n, x, cp, xp); break;
    case Tipo::Cteth213K: REDUDO_CTETH213K(n, x, cp, xp); break;
    case Tipo::Desconocido: break;
  }
  if (EsItu(tipo)) std::fill(xp.begin(), xp.end(), 0.0);

  // 9. Statistics of the header.
  const std::array<Estadistica, 2> est = {Estadisticas(cp), Estadisticas(xp)};
  const std::array<std::string, 2> nombres = {"CP ............", "XP ............"};

  // 10. Header.
  tools::CabeceraSalida cab;
  cab.forma = tools::FormaCabecera::Redudo;
  cab.binario = c.binario;
  cab.anchoBinario = 100;
  cab.titulo = c.comentario;
  cab.creacion = fh;
  for (int k = 0; k < 2; ++k) {
    auto& f = cab.funciones[static_cast<std::size_t>(k)];
    const auto& e = est[static_cast<std::size_t>(k)];
    f.nombre = nombres[static_cast<std::size_t>(k)];
    f.valor1 = e.vmax;
    f.enteros1 = {1, 1, e.imax, e.fmax, 1};
    f.valor2 = e.vmin;
    f.enteros2 = {1, 1, e.imin, e.fmin, 1};
  }
  cab.unused = {"UNUSED", std::int64_t{0}, std::int64_t{0}, "----", 0, "-----", "-   "};
  cab.exterior = {"PH", 0.0, 0.0, "    ", 1, "EQUI ", "S   "};
  cab.interior = {EsSeno(tipo) ? "SIN(TH)" : "TH", c.inicio, c.fin, "    ", n, "EQUI ", "S   "};
  cab.frecuencia = {"FRECUENCIA ....", 10.0, 10.0, "GHz ", 1, "REAL ", "dB  "};
  tools::Result resultado;
  tools::ESCRIBE_CABECERA(con, resultado, c.cabecera, cab);

  // 11. Binary: one record of N doubles per function.
  tools::DirectAccessFile bin;
  if (!bin.Create(resultado, c.binario, x.size()))
    tools::ImposibleAbrirSalida(con, "FICHERO BINARIO DE SALIDA", tools::CampoNombreBinario(c.binario, 100), true);
  bin.WriteRecord(1, cp.data());
  bin.WriteRecord(2, xp.data());
  bin.Close();
  resultado.Commit();

  // 12. Report.
  for (int i = 0; i < 3; ++i) con.Line("");
  con.Line(sangria + std::string(31, '#'));
  con.Line(sangria + "# DATOS DEL FICHERO DE SALIDA #");
  con.Line(sangria + std::string(31, '#'));
  con.Line("");
  con.Line(c.comentario);
  con.Line("");
  con.Line("FICHERO DE CABECERA    : " + c.cabecera);
  con.Line("FICHERO BINARIO        : " + c.binario);
  con.Line("DIA Y HORA DE CREACION : " + fh.fecha + "     " + fh.hora);
  const std::string coordenada =
      EsSeno(tipo) ? "COORDENADA SIN(TH) DE LA MAXIMA " : "COORDENADA TH DE LA MAXIMA ";
  for (int k = 0; k < 2; ++k) {
    const auto& e = est[static_cast<std::size_t>(k)];
    const std::string& nombre = nombres[static_cast<std::size_t>(k)];
    con.Line("MAXIMA COMPONENTE " + tools::FormatA(nombre, 15) + ".......... : " + FormatF(e.vmax, 10, 5) +
             " dB  ");
    con.Line(coordenada + tools::FormatA(nombre, 15) + ".. : " +
             FormatF((e.imax - 1) * c.paso + c.inicio, 10, 5));
  }
  for (int i = 0; i < 3; ++i) con.Line("");

  // 13. End.
  con.Stop("FIN DE LA EJECUCION DEL PROGRAMA REDUDO");
}

}  // namespace

int PROGRAMA_REDUDO(const std::vector<std::string>& args, std::ostream& consola) {
  return tools::RunTool(consola, [&](tools::Console& con) { Cuerpo(con, args); });
}

}  // namespace corvane::redudo
