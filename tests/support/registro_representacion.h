#pragma once
// The representation record written and read by element number, as texts: a test names a setting
// by the number its window and the definition's layout list it under, and sets it or compares it
// as a file or a window would give it. A check-like setting is "1", "0" or "2" ("True"/"False"
// for the two ASCII formats), a list's choice its text in the window's list, a label as it stands,
// a number the text it was read or typed with. Setting one takes its text as the reader of its
// kind takes it.
//
// General settings: 0 compare the files, 2 marker file, 3 interpolation, 4 graphs, 5 output
// components, 6 reference polarisation, 7 polarisation rotation, 8 its angle, 9 normalisation,
// 10 its level, 11 ASCII output, 12 and 13 ASCII format module/phase and real/imaginary, 14 swap
// the components, 15 to 22 the parameters (directivity, gain, beamwidth, tilt, phase centre, XPD,
// CP/XP ratio, side-lobe level), 23 Euler rotation, 24 to 26 its angles, 27 centre the pattern.
// Graph settings: 0 3-D, 1 level zones, 2 contours, 3 Arg3 cuts, 4 all Arg3 cuts, 6 Arg4 cuts,
// 7 all Arg4 cuts, 9 module, 10 phase, 11 component 1, 12 component 2, 13 XPD, 14 axial ratio,
// 15 save the plots, 16 title, 17 and 18 component labels, 19 marker label, 20 Y label, 21 X
// automatic, 22 to 24 X min, max, step, 25 Y automatic, 26 to 28 Y min, max, step, 29 and 30
// coarse and fine grid. Elements 5 and 8 hold nothing: they read as not ticked, and setting them
// changes nothing.
// Interpolation: 0 to 5 the measurement's start, end and step of Arg3 and Arg4, 6 Arg3 expansion
// factor, 7 to 9 Arg3 output start, end, step, 10 to 13 the same for Arg4, 14 the type.
// Phase centre: 0 the component, 1 to 4 the cuts at 0, 45, 90 and 135 degrees, 5 the maximum of
// Arg3.
#include <array>
#include <string>
#include <vector>

#include "results/Representacion.h"

namespace corvane::test::rep {

using Marca = results::Marca;

inline std::string T(Marca m) { return std::to_string(config::EstadoCasilla(m)); }
inline Marca M(const std::string& t) { return t == "1" ? Marca::Si : t == "0" ? Marca::No : Marca::Ilegible; }
inline text::Numero N(const std::string& t) { return text::NumeroDe(t); }

// Where an element is: one of a check-like setting, a text or a number, or none.
struct Elemento {
  Marca* marca = nullptr;
  std::string* texto = nullptr;
  text::Numero* numero = nullptr;
};

// ---- Graph settings.
inline Elemento ElementoGraficos(std::size_t e) {
  results::RegistroGraficos& g = results::DatosGraficos;
  switch (e) {
    case 0: return {&g.tresD};
    case 1: return {&g.zonasNivel};
    case 2: return {&g.curvasNivel};
    case 3: return {&g.arg3.cortes};
    case 4: return {&g.arg3.todos};
    case 6: return {&g.arg4.cortes};
    case 7: return {&g.arg4.todos};
    case 9: return {&g.modulo};
    case 10: return {&g.fase};
    case 11: return {&g.componente1};
    case 12: return {&g.componente2};
    case 13: return {&g.xpd};
    case 14: return {&g.relacionAxial};
    case 15: return {&g.salvar};
    case 16: return {nullptr, &g.titulo};
    case 17: return {nullptr, &g.etiquetaComponente1};
    case 18: return {nullptr, &g.etiquetaComponente2};
    case 19: return {nullptr, &g.etiquetaRedudo};
    case 20: return {nullptr, &g.etiquetaY};
    case 21: return {&g.ejeX.automatico};
    case 22: return {nullptr, nullptr, &g.ejeX.minimo};
    case 23: return {nullptr, nullptr, &g.ejeX.maximo};
    case 24: return {nullptr, nullptr, &g.ejeX.paso};
    case 25: return {&g.ejeY.automatico};
    case 26: return {nullptr, nullptr, &g.ejeY.minimo};
    case 27: return {nullptr, nullptr, &g.ejeY.maximo};
    case 28: return {nullptr, nullptr, &g.ejeY.paso};
    case 29: return {&g.rejillaGruesa};
    case 30: return {&g.rejillaFina};
    default: return {};
  }
}
inline std::string TextoGraficos(std::size_t e) {
  const Elemento x = ElementoGraficos(e);
  if (x.texto != nullptr) return *x.texto;
  if (x.numero != nullptr) return x.numero->texto;
  return T(x.marca != nullptr ? *x.marca : Marca::No);
}
inline void PonGraficos(std::size_t e, const std::string& t) {
  const Elemento x = ElementoGraficos(e);
  if (x.texto != nullptr) *x.texto = t;
  else if (x.numero != nullptr) *x.numero = N(t);
  else if (x.marca != nullptr) *x.marca = M(t);
}
// The first elements from 0 (or from `desde`), as a list of texts sets them.
inline void PonGraficos(const std::vector<std::string>& textos, std::size_t desde = 0) {
  for (std::size_t i = 0; i < textos.size(); ++i) PonGraficos(desde + i, textos[i]);
}
inline std::vector<std::string> TextosGraficos() {
  std::vector<std::string> t;
  for (std::size_t e = 0; e < 31; ++e) t.push_back(TextoGraficos(e));
  return t;
}

// ---- General settings. The lists' choices and the ASCII format are no element of one kind: each
// has its own case.
inline Elemento ElementoRepresentacion(std::size_t e) {
  results::RegistroRepresentacion& r = results::DatosRepresentacion.general;
  results::Parametros& p = r.parametros;
  switch (e) {
    case 0: return {&r.comparacion};
    case 2: return {nullptr, &r.redudo};
    case 3: return {&r.interpolacion};
    case 4: return {&r.graficos};
    case 7: return {&r.giroPolarizacion};
    case 8: return {nullptr, nullptr, &r.anguloGiro};
    case 10: return {nullptr, nullptr, &r.nivelNormalizacion};
    case 11: return {&r.ficheroAscii};
    case 14: return {&r.intercambiar};
    case 15: return {&p.directividad};
    case 16: return {&p.ganancia};
    case 17: return {&p.anchoHaz};
    case 18: return {&p.tilt};
    case 19: return {&p.centroFase};
    case 20: return {&p.xpd};
    case 21: return {&p.relacionCpXp};
    case 22: return {&p.sll};
    case 23: return {&r.giroEuler};
    case 24: return {nullptr, nullptr, &r.angulosEuler.alfa};
    case 25: return {nullptr, nullptr, &r.angulosEuler.beta};
    case 26: return {nullptr, nullptr, &r.angulosEuler.gamma};
    case 27: return {&r.centraEuler};
    default: return {};
  }
}
inline std::string TextoRepresentacion(std::size_t e) {
  const results::RegistroRepresentacion& r = results::DatosRepresentacion.general;
  switch (e) {
    case 5: return results::TextoEleccion(r.componentesSalida);
    case 6: return results::TextoEleccion(r.polarizacionReferencia);
    case 9: return results::TextoEleccion(r.normalizacion);
    case 12: return r.formatoAscii == results::FormatoAscii::ModuloFase ? "True" : "False";
    case 13: return r.formatoAscii == results::FormatoAscii::RealImaginaria ? "True" : "False";
    default: break;
  }
  const Elemento x = ElementoRepresentacion(e);
  if (x.texto != nullptr) return *x.texto;
  if (x.numero != nullptr) return x.numero->texto;
  return T(x.marca != nullptr ? *x.marca : Marca::No);
}
inline void PonRepresentacion(std::size_t e, const std::string& t) {
  results::RegistroRepresentacion& r = results::DatosRepresentacion.general;
  using results::FormatoAscii;
  switch (e) {
    case 5: r.componentesSalida = results::EleccionDeTexto<results::ComponentesSalida>(t); return;
    case 6: r.polarizacionReferencia = results::EleccionDeTexto<results::PolarizacionReferencia>(t); return;
    case 9: r.normalizacion = results::EleccionDeTexto<results::Normalizacion>(t); return;
    case 12:
    case 13: {
      const FormatoAscii este = e == 12 ? FormatoAscii::ModuloFase : FormatoAscii::RealImaginaria;
      if (t == "True") r.formatoAscii = este;
      else if (r.formatoAscii == este) r.formatoAscii = FormatoAscii::Ninguna;
      return;
    }
    default: break;
  }
  const Elemento x = ElementoRepresentacion(e);
  if (x.texto != nullptr) *x.texto = t;
  else if (x.numero != nullptr) *x.numero = N(t);
  else if (x.marca != nullptr) *x.marca = M(t);
}

// ---- Interpolation: numbers 0 to 13, and element 14, the type (its code).
template <class R>
auto& NumeroInterpolacion(R& d, std::size_t e) {
  auto& a = e < 3 || (e >= 6 && e < 10) ? d.arg3 : d.arg4;
  switch (e) {
    case 0:
    case 3: return a.medida.inicio;
    case 1:
    case 4: return a.medida.fin;
    case 2:
    case 5: return a.medida.paso;
    case 6:
    case 10: return a.factor;
    case 7:
    case 11: return a.salida.inicio;
    case 8:
    case 12: return a.salida.fin;
    default: return a.salida.paso;
  }
}
inline std::string TextoInterpolacion(const results::RegistroInterpolacion& d, std::size_t e) {
  if (e == 14) return results::CodigoEleccion(d.tipo);
  return NumeroInterpolacion(d, e).texto;
}
inline std::string TextoInterpolacion(std::size_t e) { return TextoInterpolacion(results::DatosInterpolacion, e); }
inline void PonInterpolacion(std::size_t e, const std::string& t) {
  if (e == 14) results::DatosInterpolacion.tipo = results::EleccionDeCodigo<results::TipoInterpolacion>(t);
  else NumeroInterpolacion(results::DatosInterpolacion, e) = N(t);
}
inline void PonInterpolacion(const std::vector<std::string>& textos) {
  for (std::size_t e = 0; e < textos.size(); ++e) PonInterpolacion(e, textos[e]);
}
inline std::vector<std::string> TextosInterpolacion(std::size_t hasta = 15) {
  std::vector<std::string> t;
  for (std::size_t e = 0; e < hasta; ++e) t.push_back(TextoInterpolacion(e));
  return t;
}

// ---- Lists of numbers: the cuts, a gain row, the phase centre.
inline std::vector<text::Numero> NumerosDe(const std::vector<std::string>& textos) {
  std::vector<text::Numero> n;
  for (const std::string& t : textos) n.push_back(N(t));
  return n;
}
template <class C>
std::vector<std::string> Textos(const C& numeros) {
  std::vector<std::string> t;
  for (const text::Numero& n : numeros) t.push_back(n.texto);
  return t;
}
inline results::FilaGanancia FilaDe(const std::vector<std::string>& textos) {
  results::FilaGanancia f;
  for (std::size_t k = 0; k < textos.size() && k < f.size(); ++k) f[k] = N(textos[k]);
  return f;
}
inline std::vector<results::FilaGanancia> TablaDe(const std::vector<std::vector<std::string>>& filas) {
  std::vector<results::FilaGanancia> t;
  for (const auto& f : filas) t.push_back(FilaDe(f));
  return t;
}
// The phase centre from its six elements, and its elements as texts.
inline results::RegistroCentroFase CentroFaseDe(const std::vector<std::string>& textos) {
  std::array<text::Numero, 6> n;
  for (std::size_t k = 0; k < textos.size() && k < n.size(); ++k) n[k] = N(textos[k]);
  return {n[0], {n[1], n[2], n[3], n[4]}, n[5]};
}
inline std::vector<std::string> Textos(const results::RegistroCentroFase& c) {
  return {c.componente.texto, c.cortes[0].texto, c.cortes[1].texto, c.cortes[2].texto, c.cortes[3].texto, c.maximoArg3.texto};
}

}  // namespace corvane::test::rep
