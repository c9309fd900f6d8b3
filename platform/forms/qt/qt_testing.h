#pragma once
// The Qt objects behind the model, for tests that act through Qt itself.
#include <QAction>
#include <QWidget>

#include "platform/forms/qt/qt_host.h"

namespace corvane::forms::qt {

inline QWidget* Widget(const QtHost& host, const Control& control) {
  return static_cast<QWidget*>(host.WidgetOf(control));
}
inline QWidget* Window(const QtHost& host, const Form& form) { return static_cast<QWidget*>(host.WindowOf(form)); }
inline QAction* Action(const QtHost& host, const Menu& menu) { return static_cast<QAction*>(host.ActionOf(menu)); }

}  // namespace corvane::forms::qt
