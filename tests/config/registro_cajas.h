#pragma once
// Records every message box the configuration shows and answers it (OK unless told otherwise);
// while a case reads a file it names (Juzga), each box is judged against that file.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/msgbox.h"
#include "tests/support/juicio_caja.h"

namespace corvane::test {

struct Caja {
  std::string titulo, texto;
  int estilo;
};

class RegistroCajas {
 public:
  RegistroCajas() {
    forms::SetMessageBoxHandler([this](const forms::MessageBoxRequest& r) { return Recibe(r); });
  }
  // One box: recorded, judged, answered. A fixture that installs a handler of its own hands each
  // box here, so that the record holds every box of its run.
  int Recibe(const forms::MessageBoxRequest& r) {
    cajas.push_back({r.title, r.prompt, r.style});
    if (fichero_) {
      ++juzgadas;
      if (const std::string falla = FallaDeCaja(r.prompt, *fichero_); !falla.empty())
        ADD_FAILURE() << falla << " [" << r.title << "] " << r.prompt.substr(0, 300);
    }
    if (!respuestas.empty()) {
      int r2 = respuestas.front();
      respuestas.pop_front();
      return r2;
    }
    return static_cast<int>(forms::vbOK);
  }
  ~RegistroCajas() { forms::SetMessageBoxHandler(nullptr); }
  std::vector<std::string> Titulos() const {
    std::vector<std::string> t;
    for (const Caja& c : cajas) t.push_back(c.titulo);
    return t;
  }
  void Limpia() { cajas.clear(); }
  // The text of the file(s) the boxes that follow concern: each is judged by FallaDeCaja against
  // it, and a box that quotes a line of it whole, or fails the judge otherwise, fails the test.
  void Juzga(std::string fichero) { fichero_ = std::move(fichero); }

  std::vector<Caja> cajas;
  std::deque<int> respuestas;
  std::size_t juzgadas = 0;  // the boxes judged so

 private:
  std::optional<std::string> fichero_;
};

}  // namespace corvane::test
