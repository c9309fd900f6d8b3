#pragma once
// How a test tells a number field by its keys, as an operator would find out: the keys its filter
// lets through over its whole text selected (as the box selects it when it takes the focus).
#include <functional>

#include "platform/forms/forms.h"

namespace corvane::test {

struct TeclasTomadas {
  bool letra = false, digito = false, punto = false;
  // A number field: its filter drops a letter and lets a digit through.
  bool Numero() const { return !letra && digito; }
};

// What the box's filter `filtra` (its KeyPress, which a caller may guard) lets through of "a",
// "5" and "."; the box's text and selection are left as they were.
inline TeclasTomadas TeclasQueToma(forms::TextBox& caja, const std::function<void(int&)>& filtra) {
  const int desde = caja.SelStart(), largo = caja.SelLength();
  auto toma = [&](char tecla) {
    caja.SetSelStart(0);
    caja.SetSelLength(static_cast<int>(caja.Text().size()));
    int k = static_cast<unsigned char>(tecla);
    filtra(k);
    return k != 0;
  };
  TeclasTomadas t;
  t.letra = toma('a');
  t.digito = toma('5');
  t.punto = toma('.');
  caja.SetSelStart(desde);
  caja.SetSelLength(largo);
  return t;
}

}  // namespace corvane::test
