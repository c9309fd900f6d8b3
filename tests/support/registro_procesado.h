#pragma once
// The tool records of a processing definition written element by element, each element at the
// number its record's declaration gives it (ParametrosKarvo: "elements 0 to 7"), and back: each
// element's text taken as the reader of its kind takes it (a number with its text, a switch
// "1", "0" or "2", a choice by its text, a checked path). A test sets a record as a hand writes its
// elements, changes one element by its number, and compares a record with the texts it expects,
// without spelling out each record's fields.
#include <array>
#include <string>

#include "processing/ProcProcesado.h"

namespace corvane::test::registro {

using processing::Eleccion;

inline text::Numero N(const std::string& t) { return text::NumeroDe(t); }
inline std::string T(const text::Numero& n) { return n.texto; }
inline config::Respuesta S(const std::string& t) {
  return t == "1" ? config::Respuesta::Si : t == "0" ? config::Respuesta::No : config::Respuesta::Ilegible;
}
inline std::string T(config::Respuesta r) { return std::to_string(config::EstadoCasilla(r)); }
// A path a test names is one the program could have taken; any other is a fault of the test.
inline paths::CheckedPath R(const std::string& t) { return paths::CheckedPath::Of(t, 1000).value(); }
inline std::string T(const paths::CheckedPath& r) { return r.str(); }
template <std::size_t K>
Eleccion E(const config::CodigoDeclarado (&tabla)[K], const std::string& t) {
  return processing::EleccionDeTexto(tabla, t);
}
inline std::string T(const Eleccion& e) { return e.Texto(); }

inline processing::ParametrosTramulMoltep TramulMoltep(const std::array<std::string, 17>& e) {
  processing::ParametrosTramulMoltep t;
  t.medida = {N(e[0]), {N(e[1]), N(e[2]), N(e[3])}, {N(e[4]), N(e[5]), N(e[6])}};
  t.sondaEntrada = E(processing::kTiposSonda, e[7]);
  t.ficheroEntrada = R(e[8]);
  t.radioSalida = N(e[9]);
  t.campoLejano = S(e[10]);
  t.thetaPunto = N(e[11]);
  t.thetaModos = N(e[12]);
  t.phiPunto = N(e[13]);
  t.phiModos = N(e[14]);
  t.sondaSalida = E(processing::kTiposSonda, e[15]);
  t.ficheroSalida = R(e[16]);
  return t;
}
inline std::array<std::string, 17> Textos(const processing::ParametrosTramulMoltep& t) {
  const auto& m = t.medida;
  return {T(m.radio),      T(m.theta.inicio), T(m.theta.fin),       T(m.theta.paso),   T(m.phi.inicio),
          T(m.phi.fin),    T(m.phi.paso),     T(t.sondaEntrada),    T(t.ficheroEntrada), T(t.radioSalida),
          T(t.campoLejano), T(t.thetaPunto),  T(t.thetaModos),      T(t.phiPunto),     T(t.phiModos),
          T(t.sondaSalida), T(t.ficheroSalida)};
}

inline processing::ParametrosKarvo Karvo(const std::array<std::string, 8>& e) {
  return {{{N(e[0]), N(e[1]), N(e[2])}}, N(e[3]), N(e[4]), N(e[5]), N(e[6]), N(e[7])};
}
inline std::array<std::string, 8> Textos(const processing::ParametrosKarvo& k) {
  const processing::EjeMedido& theta = k.medida.theta;
  return {T(theta.inicio),    T(theta.fin),        T(theta.paso),        T(k.radio),
          T(k.longitudPhi0), T(k.longitudPhi90), T(k.gananciaSonda), T(k.campoSonda)};
}

inline processing::ParametrosRavun Ravun(const std::array<std::string, 16>& e) {
  processing::ParametrosRavun r;
  r.medida = {N(e[0]), {N(e[1]), N(e[2]), N(e[3])}, {N(e[4]), N(e[5]), N(e[6])}};
  r.thetaSemiangulo = N(e[7]);
  r.thetaPaso = N(e[8]);
  r.phiSemiangulo = N(e[9]);
  r.phiPaso = N(e[10]);
  r.centrado = S(e[11]);
  r.anguloCorreccion = N(e[12]);
  r.perdidas = N(e[13]);
  r.gananciaSonda = N(e[14]);
  r.ficheroSonda = R(e[15]);
  return r;
}
inline std::array<std::string, 16> Textos(const processing::ParametrosRavun& r) {
  const auto& m = r.medida;
  return {T(m.radio), T(m.phi.inicio), T(m.phi.fin), T(m.phi.paso), T(m.z.inicio), T(m.z.fin), T(m.z.paso),
          T(r.thetaSemiangulo), T(r.thetaPaso),
          T(r.phiSemiangulo), T(r.phiPaso), T(r.centrado), T(r.anguloCorreccion), T(r.perdidas), T(r.gananciaSonda),
          T(r.ficheroSonda)};
}

inline processing::ParametrosLisot Lisot(const std::array<std::string, 10>& e) {
  return {N(e[0]), N(e[1]), N(e[2]), N(e[3]), S(e[4]), R(e[5]), R(e[6]), S(e[7]), R(e[8]), N(e[9])};
}
inline std::array<std::string, 10> Textos(const processing::ParametrosLisot& l) {
  return {T(l.thetaInicio), T(l.thetaFin),     T(l.phiInicio),   T(l.phiFin),        T(l.correccionSonda),
          T(l.calibracion), T(l.coeficientes), T(l.correccionZ), T(l.errorPosicion), T(l.perdidas)};
}

inline processing::ParametrosBentra Bentra(const std::array<std::string, 11>& e) {
  return {S(e[0]),
          N(e[1]),
          E(processing::kTransformaciones, e[2]),
          E(processing::kComponentes, e[3]),
          E(processing::kFormatos, e[4]),
          N(e[5]),
          N(e[6]),
          N(e[7]),
          N(e[8]),
          N(e[9]),
          N(e[10])};
}
inline std::array<std::string, 11> Textos(const processing::ParametrosBentra& b) {
  return {T(b.centrarGirar),    T(b.anguloGiro), T(b.transformacion), T(b.componentes), T(b.formato), T(b.nivelReferencia),
          T(b.thetaPaso), T(b.thetaMargen), T(b.phiPaso), T(b.factorU), T(b.factorV)};
}

// One element set by its number, as a hand edits a record.
inline void Pon(processing::ParametrosTramulMoltep& r, std::size_t i, const std::string& v) {
  auto t = Textos(r);
  t[i] = v;
  r = TramulMoltep(t);
}
inline void Pon(processing::ParametrosKarvo& r, std::size_t i, const std::string& v) {
  auto t = Textos(r);
  t[i] = v;
  r = Karvo(t);
}
inline void Pon(processing::ParametrosRavun& r, std::size_t i, const std::string& v) {
  auto t = Textos(r);
  t[i] = v;
  r = Ravun(t);
}
inline void Pon(processing::ParametrosLisot& r, std::size_t i, const std::string& v) {
  auto t = Textos(r);
  t[i] = v;
  r = Lisot(t);
}
inline void Pon(processing::ParametrosBentra& r, std::size_t i, const std::string& v) {
  auto t = Textos(r);
  t[i] = v;
  r = Bentra(t);
}

}  // namespace corvane::test::registro
