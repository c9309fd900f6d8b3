#pragma once
// The order in which Tab and Shift+Tab walk a window, held to the order in which an operator reads
// it. The reading order is worked out from the controls' positions alone, never from the order
// the window gives them, by cutting the window along its gaps: where a gap runs across the whole
// width the parts above and below read one after the other (rows); where none does but a gap runs
// from top to bottom, the parts left and right of it do (columns); each part is cut again in the
// same way, and a frame is read whole where it stands. A frame that groups its fields by column
// (a table whose columns are the axes) is named to be cut into columns first. Controls that
// overlap so that no cut parts them read top to bottom, then left to right. The window's OK,
// CANCEL and HELP come last, in that order. The walk goes through Qt, key by key, as on the
// desktop.
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/operator.h"
#include "platform/forms/qt/qt_host.h"
#include "platform/forms/qt/qt_testing.h"
#include "tests/platform/forms/qt/qt_support.h"

namespace corvane::test {

namespace orden_tab_detalle {

inline bool Parada(const forms::Control& c) {
  return c.kind() != forms::Kind::Menu && c.Focusable() && c.TabStop() && c.Usable();
}

inline bool Contenedor(const forms::Control& c) {
  if (c.kind() == forms::Kind::Frame) return true;
  if (c.kind() != forms::Kind::PictureBox) return false;
  const auto& todos = c.Parent().Controls();
  return std::any_of(todos.begin(), todos.end(), [&](const forms::Control* k) { return k->Container() == &c; });
}

inline forms::Rect Absoluto(const forms::Control& c) {
  forms::Rect r = c.Geometry();
  for (const forms::Control* k = c.Container(); k != nullptr; k = k->Container()) {
    r.left += k->Left();
    r.top += k->Top();
  }
  return r;
}

inline bool Cierre(const forms::Control& c) {
  return c.Container() == nullptr &&
         (c.Name() == "cmdAceptar" || c.Name() == "cmdCancelar" || c.Name() == "cmdAyuda");
}

struct Pieza {
  forms::Control* c;
  forms::Rect r;
};

// The pieces directly inside `dentro` (the window itself for nullptr): the stops, and the frames
// that hold a stop.
inline std::vector<Pieza> Piezas(const forms::Form& f, const forms::Control* dentro);

inline bool TieneParadas(const forms::Form& f, const forms::Control& c) { return !Piezas(f, &c).empty(); }

inline std::vector<Pieza> Piezas(const forms::Form& f, const forms::Control* dentro) {
  std::vector<Pieza> piezas;
  for (forms::Control* c : f.Controls()) {
    if (c->Container() != dentro || Cierre(*c) || !c->Visible()) continue;
    if (Contenedor(*c) ? TieneParadas(f, *c) : Parada(*c)) piezas.push_back({c, Absoluto(*c)});
  }
  return piezas;
}

// Cuts the pieces along a gap that runs across them: by rows (`filas`) or by columns. Answers the
// parts in order, or one part when no gap runs across.
inline std::vector<std::vector<Pieza>> Corta(std::vector<Pieza> piezas, bool filas) {
  auto desde = [filas](const Pieza& p) { return filas ? p.r.top : p.r.left; };
  auto hasta = [filas](const Pieza& p) { return filas ? p.r.top + p.r.height : p.r.left + p.r.width; };
  std::stable_sort(piezas.begin(), piezas.end(), [&](const Pieza& a, const Pieza& b) { return desde(a) < desde(b); });
  std::vector<std::vector<Pieza>> partes;
  int fin = 0;
  for (const Pieza& p : piezas) {
    if (partes.empty() || desde(p) >= fin) partes.emplace_back();
    partes.back().push_back(p);
    fin = partes.back().size() == 1 ? hasta(p) : std::max(fin, hasta(p));
  }
  return partes;
}

inline void Lee(const forms::Form& f, std::vector<Pieza> piezas, bool porColumnas,
                const std::set<std::string>& columnas, std::vector<forms::Control*>& orden);

inline void LeePieza(const forms::Form& f, const Pieza& p, const std::set<std::string>& columnas,
                     std::vector<forms::Control*>& orden) {
  if (!Contenedor(*p.c)) {
    orden.push_back(p.c);
    return;
  }
  Lee(f, Piezas(f, p.c), columnas.count(p.c->FullName()) != 0, columnas, orden);
}

inline void Lee(const forms::Form& f, std::vector<Pieza> piezas, bool porColumnas,
                const std::set<std::string>& columnas, std::vector<forms::Control*>& orden) {
  if (piezas.size() == 1) {
    LeePieza(f, piezas.front(), columnas, orden);
    return;
  }
  for (bool filas : {!porColumnas, porColumnas}) {
    const std::vector<std::vector<Pieza>> partes = Corta(piezas, filas);
    if (partes.size() < 2) continue;
    for (const std::vector<Pieza>& parte : partes) Lee(f, parte, porColumnas, columnas, orden);
    return;
  }
  // Pieces that overlap both ways (a list drawn over a frame's end): the frames' stops are read
  // with the others where they stand; failing that, top to bottom, then left to right.
  std::vector<Pieza> abiertas;
  bool abierta = false;
  for (const Pieza& p : piezas) {
    if (!Contenedor(*p.c)) {
      abiertas.push_back(p);
      continue;
    }
    abierta = true;
    for (const Pieza& q : Piezas(f, p.c)) abiertas.push_back(q);
  }
  if (abierta) {
    Lee(f, abiertas, porColumnas, columnas, orden);
    return;
  }
  std::stable_sort(piezas.begin(), piezas.end(), [](const Pieza& a, const Pieza& b) {
    return a.r.top != b.r.top ? a.r.top < b.r.top : a.r.left < b.r.left;
  });
  for (const Pieza& p : piezas) LeePieza(f, p, columnas, orden);
}

inline std::vector<std::string> Nombres(const std::vector<forms::Control*>& v) {
  std::vector<std::string> n;
  for (const forms::Control* c : v) n.push_back(c->FullName());
  return n;
}

}  // namespace orden_tab_detalle

// The controls Tab stops at, in the order an operator reads the window; `columnas` names the frames
// read by column.
inline std::vector<std::string> OrdenDeLectura(const forms::Form& f, const std::set<std::string>& columnas = {}) {
  using namespace orden_tab_detalle;
  std::vector<forms::Control*> orden;
  Lee(f, Piezas(f, nullptr), false, columnas, orden);
  for (const char* nombre : {"cmdAceptar", "cmdCancelar", "cmdAyuda"})
    if (forms::Control* c = f.FindControl(nombre); c != nullptr && c->Container() == nullptr && Parada(*c))
      orden.push_back(c);
  return Nombres(orden);
}

struct RecorridoTab {
  std::vector<std::string> lectura;   // the reading order
  std::vector<std::string> tab;       // where Tab took the focus, from the first stop of the reading order
  std::vector<std::string> shiftTab;  // where Shift+Tab took it back from there, reversed
  std::vector<std::string> cajas;     // boxes that came on the way (a field's check): none is expected
};

// Puts the focus on the first control of the reading order and presses Tab once per stop, then
// Shift+Tab as often: on a window in reading order `tab` and `shiftTab` both equal `lectura`.
inline RecorridoTab RecorreTab(forms::qt::QtHost& host, forms::Form& f, const std::set<std::string>& columnas = {}) {
  RecorridoTab r;
  if (!f.Visible()) f.Show();
  host.ProcessEvents();
  r.lectura = OrdenDeLectura(f, columnas);
  if (r.lectura.empty()) return r;
  QWidget* ventana = forms::qt::Window(host, f);
  ventana->activateWindow();
  QApplication::setActiveWindow(ventana);
  host.ProcessEvents();
  // A box a field's check shows is answered, and noted.
  struct Vigia {
    bool activo = true;
    std::vector<std::string> cajas;
  };
  auto vigia = std::make_shared<Vigia>();
  auto vigila = std::make_shared<std::function<void()>>();
  *vigila = [vigia, debil = std::weak_ptr<std::function<void()>>(vigila)] {
    if (!vigia->activo) return;
    if (QMessageBox* box = OpenBox()) {
      vigia->cajas.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
      box->done(0);
    }
    if (auto siguiente = debil.lock()) Later(*siguiente, 10);
  };
  Later(*vigila, 10);
  forms::Control* primero = nullptr;
  for (forms::Control* c : f.Controls())
    if (c->FullName() == r.lectura.front()) primero = c;
  forms::Operator::Focus(*primero);
  host.ProcessEvents();
  auto pulsa = [&](Qt::Key tecla, Qt::KeyboardModifiers mod) {
    forms::Control* activo = f.ActiveControl();
    QWidget* destino = activo != nullptr ? forms::qt::Widget(host, *activo) : ventana;
    QKeyEvent baja(QEvent::KeyPress, tecla, mod, tecla == Qt::Key_Tab ? "\t" : "");
    QKeyEvent sube(QEvent::KeyRelease, tecla, mod, tecla == Qt::Key_Tab ? "\t" : "");
    QApplication::sendEvent(destino, &baja);
    QApplication::sendEvent(destino, &sube);
    host.ProcessEvents();
    return f.ActiveControl() != nullptr ? f.ActiveControl()->FullName() : std::string("(none)");
  };
  const std::size_t n = r.lectura.size();
  for (std::size_t i = 0; i < n; ++i) r.tab.push_back(pulsa(Qt::Key_Tab, Qt::NoModifier));
  // Tab from the last stop comes back to the first.
  std::rotate(r.tab.rbegin(), r.tab.rbegin() + 1, r.tab.rend());
  for (std::size_t i = 0; i < n; ++i) r.shiftTab.push_back(pulsa(Qt::Key_Backtab, Qt::ShiftModifier));
  std::reverse(r.shiftTab.begin(), r.shiftTab.end());
  vigia->activo = false;
  r.cajas = vigia->cajas;
  return r;
}

}  // namespace corvane::test

namespace corvane::test {

// Unloads a window whatever its unload asks (a box is answered with its default button), so that
// the next window of the kind opens afresh in the same test.
inline void CierraVentana(forms::qt::QtHost& host, forms::Form& f) {
  auto activo = std::make_shared<bool>(true);
  auto vigila = std::make_shared<std::function<void()>>();
  *vigila = [activo, debil = std::weak_ptr<std::function<void()>>(vigila)] {
    if (!*activo) return;
    if (QMessageBox* box = OpenBox()) box->done(0);
    if (auto siguiente = debil.lock()) Later(*siguiente, 10);
  };
  Later(*vigila, 10);
  forms::Unload(f);
  host.ProcessEvents();
  *activo = false;
}

// Tab and Shift+Tab through a shown window follow its reading order, with no box on the way.
inline void CompruebaOrdenTab(forms::qt::QtHost& host, forms::Form& f, const std::string& nombre,
                              const std::set<std::string>& columnas = {}) {
  const RecorridoTab r = RecorreTab(host, f, columnas);
  auto junta = [](const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& n : v) s += (s.empty() ? "" : " ") + n;
    return s;
  };
  EXPECT_FALSE(r.lectura.empty()) << nombre;
  EXPECT_EQ(junta(r.tab), junta(r.lectura)) << nombre << ": Tab";
  EXPECT_EQ(junta(r.shiftTab), junta(r.lectura)) << nombre << ": Shift+Tab";
  EXPECT_EQ(r.cajas, std::vector<std::string>{}) << nombre;
}

}  // namespace corvane::test
