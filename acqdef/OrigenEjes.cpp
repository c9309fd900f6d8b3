/*
 * Chooses one homing target per axis slot from its LIMITAR flag, its rest point and whether it is
 * the run's sweep or step slot.
 */
#include "acqdef/OrigenEjes.h"

namespace corvane::acqdef {

namespace {
constexpr int kEJEY = 5;

// For example, a start of -10 and an end of 30 give 10.
float Medio(const FilaOrigen& f) { return static_cast<float>((f.inicio + f.fin) / 2); }
}  // namespace

DestinoOrigen DestinoDeOrigen(int ranura, bool limitado, double reposo, bool cilindrica, const FilaOrigen& barrido,
                              const FilaOrigen& salto) {
  using Cual = DestinoOrigen::Cual;
  // The sweep row is checked first, so a slot named by both rows goes to the sweep's middle.
  if (limitado && ranura >= 0) {
    if (ranura == barrido.ranura) {
      if (cilindrica && ranura == kEJEY) return {Cual::InicioBarrido, static_cast<float>(barrido.inicio)};
      return {Cual::MedioBarrido, Medio(barrido)};
    }
    if (ranura == salto.ranura) return {Cual::MedioSalto, Medio(salto)};
  }
  return {Cual::Reposo, static_cast<float>(reposo)};
}

}  // namespace corvane::acqdef
