#pragma once
// Qt tests run off screen, with one Qt application for the whole test program.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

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

// The texts of a window that its controls cut off, as "<object name>: <text>": list and combo
// entries wider than their field, label words wider than the label or lines that fall below it,
// captions wider than their button, check box or frame.
inline std::vector<std::string> ClippedTexts(QWidget* window) {
  std::vector<std::string> clipped;
  auto report = [&](const QWidget* w, const QString& text) {
    clipped.push_back(w->objectName().toStdString() + ": " + text.toStdString());
  };
  auto plain = [](QString s) { return s.remove('&'); };
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window)) continue;
    QFontMetrics fm(w->font());
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      QStyleOptionComboBox option;
      option.initFrom(combo);
      option.editable = combo->isEditable();
      QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
      for (int i = 0; i < combo->count(); ++i)
        if (fm.horizontalAdvance(combo->itemText(i)) > field.width()) report(combo, combo->itemText(i));
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
      for (int i = 0; i < list->count(); ++i)
        if (fm.horizontalAdvance(list->item(i)->text()) + 4 > list->viewport()->width())
          report(list, list->item(i)->text());
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->text().isEmpty() || label->parentWidget() == nullptr) continue;
      QRect inside = label->contentsRect();
      bool cut = false;
      for (const QString& word : label->text().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
        cut = cut || fm.horizontalAdvance(word) > inside.width();
      if (label->wordWrap() && label->heightForWidth(label->width()) > label->height()) cut = true;
      if (cut) report(label, label->text());
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
      if (!check->text().isEmpty() && check->sizeHint().width() > check->width()) report(check, plain(check->text()));
    } else if (auto* option = qobject_cast<QRadioButton*>(w)) {
      if (!option->text().isEmpty() && option->sizeHint().width() > option->width()) report(option, plain(option->text()));
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
      if (fm.horizontalAdvance(plain(button->text())) + 4 > button->width()) report(button, plain(button->text()));
    } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
      if (fm.horizontalAdvance(plain(frame->title())) + 12 > frame->width()) report(frame, plain(frame->title()));
    }
  }
  return clipped;
}

}  // namespace corvane::test
