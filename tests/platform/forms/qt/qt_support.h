#pragma once
// Qt tests run off screen, with one Qt application for the whole test program.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <functional>

namespace corvane::test {

inline QApplication& QtApp() {
  static int argc = 1;
  static char name[] = "corvane-test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return new QApplication(argc, argv);  // lives as long as the process
  }();
  return *app;
}

// Test sources turn plain literals into Windows-1252 bytes; u8 literals stay UTF-8 for Qt.
inline QString U8(const char8_t* s) { return QString::fromUtf8(reinterpret_cast<const char*>(s)); }

// Runs `action` once the event loop is back: the operator's next move while a modal window or
// a message box holds the loop.
inline void Later(std::function<void()> action, int ms = 0) { QTimer::singleShot(ms, QtApp().instance(), std::move(action)); }

// The message box on the screen, or nullptr.
inline QMessageBox* OpenBox() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) return box;
  return nullptr;
}

}  // namespace corvane::test
