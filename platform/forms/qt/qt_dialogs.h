#pragma once
// Message boxes and file dialogs drawn with Qt.
#include <QString>
#include <QStringList>
#include <QWidget>

#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/msgbox.h"

namespace corvane::forms::qt {

// Shows the box modally over `parent` and answers the runtime's button number.
int ShowMessageBox(const MessageBoxRequest& request, QWidget* parent);

// "Text (*.MED)|*.MED|All (*.*)|*.*" as Qt name filters. Qt matches names by case on Linux, so
// each pattern is spelt out with both cases of every letter ("*.[mM][eE][dD]").
QStringList QtNameFilters(std::string_view vbFilter);
QString CaseFreePattern(const QString& pattern);

}  // namespace corvane::forms::qt
