/*
 * Gives every caller the same run record, built on first use and kept between runs.
 */
#include "acquisition/Corrida.h"

namespace corvane::acquisition {

Corrida& CorridaEnCurso() {
  static Corrida corrida;
  return corrida;
}

}  // namespace corvane::acquisition
