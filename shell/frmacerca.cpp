#include "shell/frmacerca.h"

namespace corvane::shell {

frmacerca::frmacerca() : Form("frmacerca", "About...", {0, 0, 6180, 3720}) {
  using namespace corvane::forms;
  SetBorderStyle(vbFixedDialog);
  SetControlBox(false);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(vbStartUpOwner);
  Font grande = lblProducto.Font();
  grande.size = 13.5;
  grande.bold = true;
  lblProducto.SetFont(grande);
  lblContacto.SetWordWrap(true);
  lblDescripcion.SetWordWrap(true);
  cmdAceptar.SetDefault(true);
  cmdAceptar.SetCancel(true);
  cmdAceptar.OnClick = [this] { cmdAceptar_Click(); };
}

// The picture: a reflector antenna on its mount, drawn in the box's own scale.
void frmacerca::Form_Load() {
  using namespace corvane::forms;
  picIcono.Scale(0, 0, 100, 100);
  picIcono.SetDrawWidth(2);
  const long azul = QBColor(1), gris = QBColor(8);
  // Dish: a shallow arc of chords.
  double px = 20, py = 15;
  for (int i = 1; i <= 10; ++i) {
    double t = i / 10.0;
    double x = 20 + 20 * (1 - (2 * t - 1) * (2 * t - 1)), y = 15 + 60 * t;
    picIcono.Line(px, py, x, y, azul);
    px = x;
    py = y;
  }
  picIcono.Line(20, 15, 20, 75, azul);       // aperture
  picIcono.Line(40, 45, 75, 45, gris);       // feed arm
  picIcono.Line(75, 40, 75, 50, azul);       // feed
  picIcono.Line(40, 45, 50, 90, gris);       // mount
  picIcono.Line(30, 90, 70, 90, gris);       // base
}

void frmacerca::cmdAceptar_Click() { Unload(*this); }

}  // namespace corvane::shell
