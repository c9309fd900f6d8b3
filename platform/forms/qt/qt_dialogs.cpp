#include "platform/forms/qt/qt_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/forms/qt/qt_common.h"

namespace corvane::forms::qt {

int ShowMessageBox(const MessageBoxRequest& request, QWidget* parent) {
  QMessageBox box(parent);
  box.setWindowTitle(request.title.empty() ? QApplication::applicationName() : Q(request.title));
  // The runtime's boxes break lines at CR LF; Qt wants LF alone.
  QString text = Q(request.prompt);
  text.replace("\r\n", "\n").replace('\r', '\n');
  box.setText(text);
  box.setTextFormat(Qt::PlainText);
  switch (request.Icon()) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  struct Button {
    QMessageBox::StandardButton qt;
    int vb;
  };
  std::vector<Button> buttons;
  switch (request.Buttons()) {
    case vbOKCancel: buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
    case vbAbortRetryIgnore:
      buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
      break;
    case vbYesNoCancel:
      buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
      break;
    case vbYesNo: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
    case vbRetryCancel: buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
    default: buttons = {{QMessageBox::Ok, vbOK}}; break;
  }
  QMessageBox::StandardButtons set;
  for (const Button& b : buttons) set |= b.qt;
  box.setStandardButtons(set);
  std::size_t def = static_cast<std::size_t>((request.style & 0xF00) >> 8);
  if (def >= buttons.size()) def = 0;
  box.setDefaultButton(buttons[def].qt);
  // As on Windows, Esc answers Cancel, or OK on a box that has only OK; boxes without either
  // (Yes/No, Abort/Retry/Ignore) do not close on Esc.
  QAbstractButton* escape = nullptr;
  for (const Button& b : buttons)
    if (b.vb == vbCancel) escape = box.button(b.qt);
  if (escape == nullptr && buttons.size() == 1) escape = box.button(buttons[0].qt);
  if (escape != nullptr) box.setEscapeButton(escape);
  else box.setEscapeButton(static_cast<QAbstractButton*>(nullptr));
  for (;;) {
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const Button& b : buttons)
      if (clicked == box.button(b.qt)) return b.vb;
    if (escape != nullptr) {
      for (const Button& b : buttons)
        if (escape == box.button(b.qt)) return b.vb;
    }
    // Closed without an answer on a box that has no escape: ask again.
  }
}

QString CaseFreePattern(const QString& pattern) {
  QString out;
  for (QChar c : pattern) {
    if (c.isLetter() && c.toLower() != c.toUpper()) {
      out += '[';
      out += c.toLower();
      out += c.toUpper();
      out += ']';
    } else {
      out += c;
    }
  }
  return out;
}

QStringList QtNameFilters(std::string_view vbFilter) {
  QStringList parts = Q(vbFilter).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
      QString trimmed = p.trimmed();
      if (trimmed == "*.*") trimmed = "*";
      if (!trimmed.isEmpty()) patterns << CaseFreePattern(trimmed);
    }
    filters << parts[i].trimmed() + " (" + patterns.join(' ') + ")";
  }
  return filters;
}

}  // namespace corvane::forms::qt
