#pragma once
// The representation record written and read by element number as texts, as the Part lists its
// elements: a check-like element as "1", "0" or "2" ("True"/"False" for the two ASCII formats), a
// list's text or a label as it stands, a number as the text it was read or typed with. Setting an
// element takes its text as the reader of its kind takes it, so that a test can set the record as
// a file or a window would and compare it with the texts it expects.
#include <array>
#include <string>
#include <vector>

#include "results/Representacion.h"

namespace corvane::test::rep {

using Marca = MarcaRepresentacion;

inline std::string T(Marca m) { return std::to_string(config::EstadoCasilla(m)); }
inline Marca M(const std::string& t) { return t == "1" ? Marca::Si : t == "0" ? Marca::No : Marca::Ilegible; }
inline text::Numero N(const std::string& t) { return text::NumeroDe(t); }

// ---- Graph settings: check-like 0 to 15, 21, 25, 29, 30; texts 16 to 20; numbers 22 to 24, 26 to 28.
inline bool TextoDeGraficos(std::size_t e) { return e >= 16 && e <= 20; }
inline bool NumeroDeGraficos(std::size_t e) { return (e >= 22 && e <= 24) || (e >= 26 && e <= 28); }
inline std::string TextoGraficos(std::size_t e) {
  if (TextoDeGraficos(e)) return DatosGraficos.texto[e];
  if (NumeroDeGraficos(e)) return DatosGraficos.numero[e].texto;
  return T(DatosGraficos.marca[e]);
}
inline void PonGraficos(std::size_t e, const std::string& t) {
  if (TextoDeGraficos(e)) DatosGraficos.texto[e] = t;
  else if (NumeroDeGraficos(e)) DatosGraficos.numero[e] = N(t);
  else DatosGraficos.marca[e] = M(t);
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

// ---- General settings: texts 2, 5, 6, 9; numbers 8, 10, 24 to 26, 28; the rest check-like.
inline bool TextoDeRepresentacion(std::size_t e) { return e == 2 || e == 5 || e == 6 || e == 9; }
inline bool NumeroDeRepresentacion(std::size_t e) { return e == 8 || e == 10 || (e >= 24 && e <= 26) || e == 28; }
inline std::string TextoRepresentacion(std::size_t e) {
  if (TextoDeRepresentacion(e)) return DatosRepresentacion.texto[e];
  if (NumeroDeRepresentacion(e)) return DatosRepresentacion.numero[e].texto;
  if (e == 12 || e == 13) return DatosRepresentacion.marca[e] == Marca::Si ? "True" : "False";
  return T(DatosRepresentacion.marca[e]);
}
inline void PonRepresentacion(std::size_t e, const std::string& t) {
  if (TextoDeRepresentacion(e)) DatosRepresentacion.texto[e] = t;
  else if (NumeroDeRepresentacion(e)) DatosRepresentacion.numero[e] = N(t);
  else if (e == 12 || e == 13) DatosRepresentacion.marca[e] = t == "True" ? Marca::Si : Marca::No;
  else DatosRepresentacion.marca[e] = M(t);
}

// ---- Interpolation: numbers 0 to 13, and element 14, the type.
inline std::string TextoInterpolacion(std::size_t e) { return e == 14 ? TipoInterpolacion : DatosInterpolacion[e].texto; }
inline void PonInterpolacion(std::size_t e, const std::string& t) {
  if (e == 14) TipoInterpolacion = t;
  else DatosInterpolacion[e] = N(t);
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
inline FilaGanancia FilaDe(const std::vector<std::string>& textos) {
  FilaGanancia f;
  for (std::size_t k = 0; k < textos.size() && k < f.size(); ++k) f[k] = N(textos[k]);
  return f;
}
inline std::vector<FilaGanancia> TablaDe(const std::vector<std::vector<std::string>>& filas) {
  std::vector<FilaGanancia> t;
  for (const auto& f : filas) t.push_back(FilaDe(f));
  return t;
}
inline std::array<text::Numero, 6> CentroFaseDe(const std::vector<std::string>& textos) {
  std::array<text::Numero, 6> c;
  for (std::size_t k = 0; k < textos.size() && k < c.size(); ++k) c[k] = N(textos[k]);
  return c;
}

}  // namespace corvane::test::rep
