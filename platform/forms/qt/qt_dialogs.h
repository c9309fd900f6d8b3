#pragma once
// Message boxes drawn with Qt (the host's file dialog is in qt_file_dialog.h).
#include <QMessageBox>
#include <QString>
#include <QWidget>

#include <string>

#include "platform/forms/msgbox.h"

namespace corvane::forms::qt {

// Boxes, dialogs and pop-up menus are windows of their own, never Qt children of the window they
// open over: that window's form may be unloaded while they are open (a timer's handler, or a
// handler that unloads its form and then asks), and a child deleted with its window under its
// own event loop would be freed a second time when the loop returns. The window system still
// keeps `dialog` in front of `owner` and opens it centred on it. An owner that is not on the
// screen (a window being unloaded, or none) gives a window on its own.
void BelongTo(QWidget* dialog, QWidget* owner);

// Shows the box modally over `owner` and answers the runtime's button number.
int ShowMessageBox(const MessageBoxRequest& request, QWidget* owner);

// A box of the renderer's own (a run-time error no handler trapped, help that cannot be shown),
// with only OK, over the active window.
void Tell(QMessageBox::Icon icon, const QString& title, const QString& text);

// A window of our own that shows a picture file (a plot), for a desktop whose opener is missing or
// cannot show it: an SVG drawn by Qt's SVG renderer, any other picture as Qt reads it, scaled to
// the window with its proportions kept. Answers the window shown, or nullptr after a box that says
// the file cannot be shown.
QWidget* ShowPictureWindow(const std::string& winPath);

}  // namespace corvane::forms::qt
