// A form's window: its frame, caption and client area, where it shows and which window it
// belongs to.
#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWindow>

#include <algorithm>

#include "platform/forms/qt/qt_host.h"
#include "platform/forms/qt/qt_host_impl.h"

namespace corvane::forms::qt {

namespace {

// Window frame of the runtime's fixed single border at 96 dpi, in pixels: the form's Width and
// Height count the frame, the caption and the menu bar; the controls sit in what is left.
constexpr int kFramePx = 3;
constexpr int kCaptionPx = 23;
constexpr int kMenuBarPx = 20;

}  // namespace

void QtHost::Impl::FormLoaded(Form& form) {
  auto* window = new FormWindow(&form, [this](Form& f) { Dispatch([&] { Operator::CloseBox(f); }); });
  windows[&form].window = window;
  window->setObjectName(Q(form.Name()));
  ApplyForm(form);
  for (Control* c : form.Controls()) Create(*c);
  for (Control* c : form.Controls()) Reparent(*c);
  for (Control* c : form.Controls()) Apply(*c);
  BuildMenus(form);
  FitClient(form);
}

void QtHost::Impl::FormShown(Form& form, bool modal) { Present(form, modal, true); }

void QtHost::Impl::FormShownWithoutActivating(Form& form) { Present(form, false, false); }

void QtHost::Impl::FormRaised(Form& form) {
  auto it = windows.find(&form);
  if (it == windows.end() || !it->second.window) return;
  FormWindow* w = it->second.window;
  if (QGuiApplication::platformName() != "offscreen") w->raise();  // nothing to raise off screen
  w->activateWindow();
}

void QtHost::Impl::Present(Form& form, bool modal, bool activate) {
  auto it = windows.find(&form);
  if (it == windows.end() || !it->second.window) return;
  FormWindow* w = it->second.window;
  if (it->second.menusDirty) BuildMenus(form);
  FitClient(form);
  w->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
  // An owned window stays in front of its owner (the window system's transient parent; Qt's
  // parent would tie the windows' lifetimes together).
  Form* owner = form.Owner();
  if (owner == nullptr && modal && !ModalStack().empty()) owner = ModalStack().back();  // not yet this one
  if (owner != nullptr && windows.count(owner) != 0 && windows[owner].window) {
    w->winId();
    windows[owner].window->winId();
    if (w->windowHandle() != nullptr) w->windowHandle()->setTransientParent(windows[owner].window->windowHandle());
  }
  Place(form);
  w->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
  QWidget* active = QApplication::activeWindow();
  w->show();
  if (!activate) {
    // A window system that activates every window it shows (the off-screen one) gives the
    // activation straight back to the window that had it. A window manager that keeps a window
    // shown without the activation under the active one (openbox) is asked to raise it: it comes
    // up in front, and the activation and the operator's press stay where they are.
    if (active != nullptr && active != w) active->activateWindow();
    if (QGuiApplication::platformName() != "offscreen") w->raise();
  } else if (QGuiApplication::platformName() != "offscreen") {  // nothing to raise off screen
    w->raise();
    w->activateWindow();
  }
  if (Control* active = form.ActiveControl()) FocusChanged(form, active);
}

void QtHost::Impl::FormHidden(Form& form) {
  auto it = windows.find(&form);
  if (it != windows.end() && it->second.window) it->second.window->hide();
  EndModal(form);
}

void QtHost::Impl::FormUnloaded(Form& form) {
  EndModal(form);
  for (Control* c : form.Controls()) {
    Forget(*c);
    if (c->kind() == Kind::Menu) actions.erase(static_cast<Menu*>(c));
  }
  auto it = windows.find(&form);
  if (it != windows.end()) {
    if (FormWindow* w = it->second.window) {
      w->detach();
      w->hide();
      w->deleteLater();
    }
    windows.erase(it);
  }
}

void QtHost::Impl::FormChanged(Form& form, Prop) { ApplyForm(form); }

void QtHost::Impl::EndModal(Form& form) {
  for (auto& [f, loop] : modalLoops)
    if (f == &form) loop->quit();
}

void QtHost::Impl::ApplyForm(Form& form) {
  auto it = windows.find(&form);
  if (it == windows.end() || !it->second.window) return;
  FormWindow* w = it->second.window;
  w->setWindowTitle(Q(form.Caption()));
  Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
  if (form.ControlBox()) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (form.ControlBox() && form.MinButton()) flags |= Qt::WindowMinimizeButtonHint;
  if (form.ControlBox() && form.MaxButton() && form.BorderStyle() == vbSizable) flags |= Qt::WindowMaximizeButtonHint;
  if (w->windowFlags() != flags) {
    bool visible = w->isVisible();
    w->setWindowFlags(flags);
    if (visible) w->show();
  }
  SetColour(w->client(), QPalette::Window, form.BackColor());
  w->client()->setEnabled(form.Enabled());
  FitClient(form);
}

void QtHost::Impl::FitClient(Form& form) {
  auto it = windows.find(&form);
  if (it == windows.end() || !it->second.window) return;
  FormWindow* w = it->second.window;
  bool menu = it->second.menuBar != nullptr && !it->second.menuBar->actions().isEmpty();
  int width = Px(form.Width()) - 2 * kFramePx;
  int height = Px(form.Height()) - 2 * kFramePx - kCaptionPx - (menu ? kMenuBarPx : 0);
  for (Control* c : form.Controls()) {
    if (c->Container() != nullptr || c->kind() == Kind::Menu || c->kind() == Kind::Timer ||
        c->kind() == Kind::CommonDialog || !c->Visible())
      continue;
    width = std::max(width, Px(c->Left() + c->Width()));
    height = std::max(height, Px(c->Top() + c->Height()));
  }
  width = std::max(width, 60);
  height = std::max(height, 20);
  w->client()->setFixedSize(width, height);
  w->adjustSize();
  if (form.BorderStyle() != vbSizable) {
    w->setFixedSize(w->sizeHint());
    return;
  }
  // A sizable window opens at the form's size (the fixed client gave the layout its size) and
  // then lets the operator make it smaller or larger.
  const QSize abierta = w->size();
  w->setMinimumSize(0, 0);
  w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  w->client()->setMinimumSize(0, 0);
  w->client()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  w->resize(abierta);
}

void QtHost::Impl::Place(Form& form) {
  FormWindow* w = windows[&form].window;
  QRect screen = w->screen() != nullptr ? w->screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
  QRect area = screen;
  if (form.StartUpPosition() == vbStartUpOwner && form.Owner() != nullptr && windows.count(form.Owner()) != 0 &&
      windows[form.Owner()].window)
    area = windows[form.Owner()].window->frameGeometry();
  QSize size = w->size();
  switch (form.StartUpPosition()) {
    case vbStartUpManual: w->move(Px(form.Left()), Px(form.Top())); break;
    case vbStartUpOwner:
    case vbStartUpScreen:
      w->move(area.center().x() - size.width() / 2, std::max(screen.top(), area.center().y() - size.height() / 2));
      break;
    default: break;
  }
}

}  // namespace corvane::forms::qt
