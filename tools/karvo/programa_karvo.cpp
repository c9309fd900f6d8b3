#include "tools/karvo/programa_karvo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>

#include "tools/common/ficheros.h"
#include "tools/common/formato.h"
#include "tools/common/medida.h"
#include "tools/karvo/analisis_cortes.h"

namespace corvane::karvo {

namespace {

// Every value line carries a comment after its value. A line without one would have the next
// line's value read as the comment and every later value shifted: it is refused instead.
void LeeLineaConComentario(tools::Console& con, tools::InputFile& in,
                           std::initializer_list<tools::ListTarget> destinos) {
  const long antes = in.LineNumber();
  bool sin_comentario = false;
  try {
    in.List(destinos);
    sin_comentario = in.LineNumber() - antes > 1;
  } catch (const tools::FortranIoError& e) {
    // The last value line: its comment is sought past the end of the file.
    if (std::string_view(e.what()) != "End of file" || in.LineNumber() == antes) throw;
    sin_comentario = true;
  }
  if (sin_comentario) {
    con.Line(" ");
    con.Free({"LA LINEA " + std::to_string(antes + 1) + " DEL FICHERO " + kFicheroControl +
              " NO TIENE COMENTARIO TRAS SU VALOR"});
    con.Stop(tools::kNoSeGenera, tools::kExitStopped);
  }
}

}  // namespace

ControlKarvo LeeControlKarvo(tools::Console& con) {
  tools::InputFile in;
  // A missing control file is reported as such and never created: an empty one left in the
  // tools folder would only turn this failure, and later ones, into a bare end of file.
  if (!in.Open(kFicheroControl)) {
    con.Line(" ");
    con.Free({"SE HA PRODUCIDO UN ERROR AL INTENTAR ABRIR"});
    con.Free({"EL FICHERO DE CONTROL ", kFicheroControl});
    con.Stop(tools::kNoSeGenera, tools::kExitStopped);
  }
  ControlKarvo c;
  std::string descartado;
  in.List({tools::ListTarget::Text(descartado)});  // title
  const auto nombre = [&](std::string& destino, std::string_view que) {
    LeeLineaConComentario(con, in,
                          {tools::ListTarget::Name(destino), tools::ListTarget::Text(descartado)});
    tools::CompruebaNombre(con, destino, kAnchoNombre, que);
  };
  nombre(c.cabecera_entrada, "FICHERO DE CABECERA DE ENTRADA");
  nombre(c.listado, "FICHERO DE SALIDA PARA DATOS");
  nombre(c.cabecera_salida, "FICHERO DE SALIDA CABECERA");
  nombre(c.binario_salida, "FICHERO DE SALIDA BINARIO");
  in.List({tools::ListTarget::Text(descartado)});  // separator
  for (double* valor : {&c.g_sonda, &c.c_sonda, &c.r0, &c.lfi0, &c.lfi90}) {
    LeeLineaConComentario(con, in,
                          {tools::ListTarget::Real(*valor), tools::ListTarget::Text(descartado)});
  }
  return c;
}

namespace {

// The conversion divides by the radius, by both lengths and by the frequency, and a negative
// one turns the Fresnel weights and the series angles into nonsense: only positive values
// describe a measurement.
void CompruebaPositivo(std::vector<std::string>& faltas, std::string_view que, double valor) {
  if (!(valor > 0.0)) {
    faltas.push_back(tools::FreeLine({std::string(que) + " DEBE SER MAYOR QUE 0:", valor}).substr(1));
  }
}

// Parameters that are not numbers make the listing worthless: the console says which, and why
// when the measurement shows it (values that are not numbers, a missing or empty cut, a far-field
// cut whose first component is zero everywhere).
void AvisoParametros(tools::Console& con, const ParametrosCortes& p, const CampoCortes& e,
                     const CampoCortes& f, int n1, int n2) {
  static const char* const kNombres[] = {"DIRECTIVIDAD", "DIRECTIVIDAD 0", "GABP EN 0", "GANANCIA",
                                         "PERDIDAS", "ANCHO HAZ HORZ", "ANCHO HAZ VERT", "TILT",
                                         "SQUINT", "FIMAX", "TETAMAX", "WW0", "WW90"};
  std::string cuales;
  for (std::size_t n = 0; n < p.size(); ++n)
    if (std::isnan(p[n])) cuales += (cuales.empty() ? "" : ", ") + std::string(kNombres[n]);
  if (cuales.empty()) return;
  bool noNumeros = false;
  std::array<bool, 2> nulo{true, true}, primeraNula{true, true};
  for (int j = 1; j <= 2; ++j)
    for (int i = 1; i <= n1; ++i) {
      for (int k = 1; k <= 2; ++k) {
        const Complejo v = e(i, j, k);
        if (!std::isfinite(v.real()) || !std::isfinite(v.imag())) noNumeros = true;
        if (v != Complejo{}) nulo[static_cast<std::size_t>(j - 1)] = false;
      }
      if (f(i, j, 1) != Complejo{}) primeraNula[static_cast<std::size_t>(j - 1)] = false;
    }
  const auto corte = [](int j) { return std::string(j == 1 ? "PHI = 0" : "PHI = 90"); };
  std::string causa = "LA MEDIDA NO PERMITE CALCULARLOS";
  if (noNumeros) causa = "LA MEDIDA CONTIENE VALORES QUE NO SON NUMEROS";
  else if (n2 < 2) causa = "LA MEDIDA TIENE UN SOLO CORTE DE PHI";
  else if (nulo[0] && nulo[1]) causa = "LA MEDIDA ES NULA EN TODAS SUS MUESTRAS";
  else if (nulo[0] || nulo[1]) causa = "EL CORTE " + corte(nulo[0] ? 1 : 2) + " ES NULO EN TODAS SUS MUESTRAS";
  else if (primeraNula[0] || primeraNula[1])
    causa = "LA PRIMERA COMPONENTE DEL CORTE " + corte(primeraNula[0] ? 1 : 2) + " ES NULA EN CAMPO LEJANO";
  else if (cuales == "TETAMAX")
    // The peaks of the two cuts lie so far from theta 0 that no direction has both of them.
    causa = "NINGUNA DIRECCION TIENE EL TILT Y EL SQUINT DE LOS CORTES";
  con.Aviso("NO SON NUMEROS LOS PARAMETROS " + cuales + ": " + causa);
}

std::string LineaValor(std::string_view etiqueta, double valor) {
  tools::Record r;
  r.A(etiqueta, 17).G(valor, 15, 8);
  return r.Lines().front();
}

}  // namespace

std::vector<std::string> LineasListado(const std::string& cabecera_entrada, int n1,
                                       const ParametrosCortes& p) {
  std::vector<std::string> lineas;
  {
    tools::Record r;
    r.A("FICHERO ENTRADA: ", 17).A(tools::PadRight(cabecera_entrada, kAnchoNombre), 100);
    lineas.push_back(r.Lines().front());
  }
  {
    tools::Record r;
    r.A("N TETAS:         ", 17).I(n1, 5);
    lineas.push_back(r.Lines().front());
  }
  lineas.push_back(tools::FormatA("VALORES SEGUN DIR: ", 19));
  // The gain (element 4) comes before the gain at theta 0 (element 3).
  lineas.push_back(LineaValor("DIRECTIVIDAD:    ", p[0]));
  lineas.push_back(LineaValor("DIRECTIVIDAD 0:  ", p[1]));
  lineas.push_back(LineaValor("GANANCIA:        ", p[3]));
  lineas.push_back(LineaValor("GABP EN 0:       ", p[2]));
  lineas.push_back(LineaValor("PERDIDAS:        ", p[4]));
  lineas.push_back(LineaValor("ANCHO HAZ HORZ:  ", p[5]));
  lineas.push_back(LineaValor("ANCHO HAZ VERT:  ", p[6]));
  lineas.push_back(LineaValor("TILT:            ", p[7]));
  lineas.push_back(LineaValor("SQUINT:          ", p[8]));
  lineas.push_back(LineaValor("FIMAX:           ", p[9]));
  lineas.push_back(LineaValor("TETAMAX:         ", p[10]));
  lineas.push_back(LineaValor("WW0:             ", p[11]));
  lineas.push_back(LineaValor("WW90:            ", p[12]));
  return lineas;
}

void PROGRAMA_KARVO(tools::Console& con) {
  const ControlKarvo control = LeeControlKarvo(con);
  {
    std::vector<std::string> faltas;
    CompruebaPositivo(faltas, "EL RADIO DE LA MEDIDA", control.r0);
    CompruebaPositivo(faltas, "LA LONGITUD DE LA ANTENA EN X", control.lfi0);
    CompruebaPositivo(faltas, "LA LONGITUD DE LA ANTENA EN Y", control.lfi90);
    if (!faltas.empty()) {
      con.Line(" ");
      con.Free({"EL FICHERO DE CONTROL ", kFicheroControl});
      for (const std::string& linea : faltas) con.Free({linea});
      con.Stop(tools::kNoSeGenera, tools::kExitStopped);
    }
  }

  tools::Medida medida = LEE_CABECERA(con, control.cabecera_entrada);
  tools::DescripcionMedida& d = medida.d;

  // The conversion needs theta 0 among the measured angles, four samples for the peak and a
  // wavelength.
  std::vector<std::string> faltas = CompruebaCortes(d.n1, d.inicioExterior, d.finExterior);
  CompruebaPositivo(faltas, "LA FRECUENCIA", d.frecuencia);
  if (!faltas.empty()) {
    con.Line(" ");
    con.Free({"EL FICHERO DE CABECERA ", control.cabecera_entrada});
    for (const std::string& linea : faltas) con.Free({linea});
    con.Stop(tools::kNoSeGenera, tools::kExitStopped);
  }

  auto entrada = std::make_unique<CampoCortes>();
  auto salida = std::make_unique<CampoCortes>();
  const int n2_leidos = std::min(medida.e.N2(), 2);
  for (int i = 1; i <= d.n1; ++i) {
    for (int j = 1; j <= n2_leidos; ++j) {
      for (int k = 1; k <= 2; ++k) (*entrada)(i, j, k) = medida.e(i, j, k);
    }
  }

  ParametrosCortes parametros{};
  FijaConsolaAnalisis(&con.Stream());
  try {
    FRESNEL_A_LEJANO(*entrada, control.g_sonda, control.c_sonda, control.r0, control.lfi0,
                     control.lfi90, d.inicioInterior, d.finInterior, d.inicioExterior,
                     d.finExterior, d.n2, d.n1, d.frecuencia, *salida, parametros, con.Stream());
  } catch (const ErrorIndice& e) {
    con.Stop(std::string("Fortran runtime error: ") + e.what(), tools::kExitStopped);
  }

  AvisoParametros(con, parametros, *entrada, *salida, d.n1, d.n2);

  // The listing and the pair are one result: they replace the files of an earlier run together.
  tools::Result resultado;
  tools::OutputFile listado;
  if (!listado.Create(resultado, control.listado))
    tools::ImposibleAbrirSalida(con, "FICHERO DE SALIDA PARA DATOS", tools::TrimBlanks(control.listado));
  con.Free({"# ESCRITURA      : FICHERO DE SALIDA"});
  for (const std::string& linea : LineasListado(control.cabecera_entrada, d.n1, parametros)) {
    listado.Line(linea);
  }
  listado.Close();

  const tools::FechaHora creacion = tools::AhoraHerramienta();
  const auto grados = [](double x) { return x * 180.0 / kPi; };
  const tools::CabeceraSalida cabecera = tools::CabeceraHerramientas(
      control.binario_salida, kAnchoNombre, kTituloSalida, grados(d.inicioExterior),
      grados(d.finExterior), d.n1, grados(d.inicioInterior), grados(d.finInterior), 2,
      d.frecuencia, creacion);
  tools::ESCRIBE_CABECERA(con, resultado, control.cabecera_salida, cabecera);

  tools::Campo campo(d.n1, 2);
  for (int i = 1; i <= d.n1; ++i) {
    for (int j = 1; j <= 2; ++j) {
      for (int k = 1; k <= 2; ++k) campo(i, j, k) = (*salida)(i, j, k);
    }
  }
  tools::ESCRIBE_BINARIO(con, resultado, control.binario_salida, kAnchoNombre, d.n1, 2, campo);
  resultado.Commit();
  con.Stop(" - FIN DEL PROGRAMA CORTES -");
}

}  // namespace corvane::karvo
