#pragma once
// Records every message box the configuration shows and answers it (OK unless told otherwise).
#include <deque>
#include <string>
#include <vector>

#include "platform/forms/msgbox.h"

namespace corvane::test {

struct Caja {
  std::string titulo, texto;
  int estilo;
};

class RegistroCajas {
 public:
  RegistroCajas() {
    forms::SetMessageBoxHandler([this](const forms::MessageBoxRequest& r) {
      cajas.push_back({r.title, r.prompt, r.style});
      if (!respuestas.empty()) {
        int r2 = respuestas.front();
        respuestas.pop_front();
        return r2;
      }
      return static_cast<int>(forms::vbOK);
    });
  }
  ~RegistroCajas() { forms::SetMessageBoxHandler(nullptr); }
  std::vector<std::string> Titulos() const {
    std::vector<std::string> t;
    for (const Caja& c : cajas) t.push_back(c.titulo);
    return t;
  }
  void Limpia() { cajas.clear(); }

  std::vector<Caja> cajas;
  std::deque<int> respuestas;
};

}  // namespace corvane::test
