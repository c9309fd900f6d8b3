#pragma once
// Message boxes drawn with Qt (the host's file dialog is in qt_file_dialog.h).
#include <QWidget>

#include "platform/forms/msgbox.h"

namespace corvane::forms::qt {

// Shows the box modally over `parent` and answers the runtime's button number.
int ShowMessageBox(const MessageBoxRequest& request, QWidget* parent);

}  // namespace corvane::forms::qt
