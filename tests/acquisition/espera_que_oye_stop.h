#pragma once
// The waits of a unit's call as the run hands them, for a test: STOP said by the Espera alone (the
// stop flag stays down), at the nth pause or at the nth look at STOP of the call, and never by
// window events. Its pauses take their time on the run's clock, so that the instruments go on as
// they would; what the unit asked of it is kept in order.
#include <string>
#include <vector>

#include "acquisition/instrumentos/Espera.h"
#include "base/Procedimientos.h"

namespace corvane::test {

class EsperaQueOyeStop final : public acquisition::Espera {
 public:
  // 0: never.
  EsperaQueOyeStop(int enPausa, int enMirada) : enPausa_(enPausa), enMirada_(enMirada) {}
  bool Pausa(float segundos) const override {
    EsperaSegundos(segundos);
    parada_ = parada_ || ++pausas_ == enPausa_;
    pedidos.push_back(parada_ ? "pause: STOP" : "pause");
    return !parada_;
  }
  bool PausaHastaParada(float segundos) const override { return Pausa(segundos); }
  bool Parada() const override {
    parada_ = parada_ || ++miradas_ == enMirada_;
    pedidos.push_back(parada_ ? "look: STOP" : "look");
    return parada_;
  }
  void Eventos() const override { pedidos.push_back("events"); }
  // What the unit asked of it, in order.
  mutable std::vector<std::string> pedidos;

 private:
  int enPausa_, enMirada_;
  mutable int pausas_ = 0, miradas_ = 0;
  mutable bool parada_ = false;
};

}  // namespace corvane::test
