#pragma once
// A processing definition's frequency list as its reader takes it, for tests that set the record.
#include <string>
#include <vector>

#include "processing/ProcProcesado.h"

namespace corvane::test {

// Each word read as the list's reader reads it; a word it refuses is a fault of the test.
inline std::vector<processing::FrecuenciaProcesado> FrecuenciasProcesadoDe(const std::vector<std::string>& palabras) {
  std::vector<processing::FrecuenciaProcesado> lista;
  for (const std::string& p : palabras) lista.push_back(config::LeeFrecuencia(p).value());
  return lista;
}
// The texts of such a list, in its order.
inline std::vector<std::string> TextosFrecuencias(const std::vector<processing::FrecuenciaProcesado>& lista) {
  std::vector<std::string> textos;
  for (const processing::FrecuenciaProcesado& f : lista) textos.push_back(f.texto);
  return textos;
}

}  // namespace corvane::test
