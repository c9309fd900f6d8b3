#pragma once
// Qt tests run off screen, with one Qt application for the whole test program.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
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
    // A test program that shows its windows on a display made its application itself, first.
    if (auto* own = qobject_cast<QApplication*>(QCoreApplication::instance())) return own;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return new QApplication(argc, argv);  // lives as long as the process
  }();
  return *app;
}

// Test sources turn plain literals into Windows-1252 bytes; u8 literals stay UTF-8 for Qt.
inline QString U8(const char8_t* s) { return QString::fromUtf8(reinterpret_cast<const char*>(s)); }

// The owner of the actions a test has scheduled with Later and that have not run yet.
inline QObject*& PendingActions() {
  static QObject* owner = nullptr;
  return owner;
}

// At the end of each test its pending actions are dropped: a watchdog scheduled for a loop that
// ended early never runs on a later test, over objects of a test that is gone.
class DropPendingActions : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    delete PendingActions();
    PendingActions() = nullptr;
  }
};

// Runs `action` once the event loop is back: the operator's next move while a modal window or
// a message box holds the loop. It runs only while the test that scheduled it runs.
inline void Later(std::function<void()> action, int ms = 0) {
  static const bool dropped_at_test_end = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DropPendingActions);
    return true;
  }();
  (void)dropped_at_test_end;
  QtApp();
  if (PendingActions() == nullptr) PendingActions() = new QObject;
  QTimer::singleShot(ms, PendingActions(), std::move(action));
}

// The message box on the screen, or nullptr.
inline QMessageBox* OpenBox() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) return box;
  return nullptr;
}

// The width a window manager's title bar needs for the window's title: the text in the usual
// desktop caption font (DejaVu Sans bold, 10 points at 96 dpi), the window's icon and each of its
// buttons (close, minimise, maximise) 24 pixels, and the margins.
inline int TitleBarWidth(const QWidget* window) {
  QFont font("DejaVu Sans");
  font.setBold(true);
  font.setPixelSize(13);
  const Qt::WindowFlags flags = window->windowFlags();
  int buttons = 1;
  if (flags & Qt::WindowMinimizeButtonHint) ++buttons;
  if (flags & Qt::WindowMaximizeButtonHint) ++buttons;
  return QFontMetrics(font).horizontalAdvance(window->windowTitle()) + (1 + buttons) * 24 + 8;
}

// The width a text needs on any desktop: its advance in the font in use and a reserve of 8 % for
// the same font drawn a little wider elsewhere (hinted glyph advances rounded up to whole pixels).
inline int TextWidth(const QFontMetrics& fm, const QString& text) {
  return static_cast<int>(std::ceil(fm.horizontalAdvance(text) * 1.08));
}

// A label sized to its text (AutoSize) takes the width its text needs wherever it is drawn.
inline bool SizedToText(const QLabel* label) { return label->size() == label->sizeHint(); }

// Where a label draws its text, in its parent's coordinates, with the reserve above: the text
// breaks into lines as in a label that much narrower, unless the label is sized to its text.
inline QRect LabelInk(const QLabel* label) {
  const QFontMetrics fm(label->font());
  const QRect inside = label->contentsRect();
  const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
  const int width = SizedToText(label) ? inside.width() : inside.width() * 100 / 108;
  QRect ink = fm.boundingRect(QRect(inside.topLeft(), QSize(width, 10000)), flags, label->text());
  const int reserve = ink.width() * 8 / 100 + 1;
  if (label->alignment() & Qt::AlignRight) ink.adjust(-reserve, 0, 0, 0);
  else if (label->alignment() & Qt::AlignHCenter) ink.adjust(-reserve / 2, 0, reserve / 2, 0);
  else ink.adjust(0, 0, reserve, 0);
  return ink.translated(label->pos());
}

// The texts of a window that its controls cut off, as "<object name>: <text>", each measured with
// the font the control draws it in (TextWidth): the window's title wider than its title bar,
// list, combo and grid entries wider than their field or cell, label words wider than the label,
// lines that fall below it or text that runs into a neighbouring control, captions wider than
// their button, check box, option button or frame, the text of a one-line box wider than the box.
inline std::vector<std::string> ClippedTexts(QWidget* window) {
  std::vector<std::string> clipped;
  auto report = [&](const QWidget* w, const QString& text) {
    clipped.push_back(w->objectName().toStdString() + ": " + text.toStdString());
  };
  auto plain = [](QString s) { return s.remove('&'); };
  if (!window->windowTitle().isEmpty() && TitleBarWidth(window) > window->width())
    report(window, "title " + window->windowTitle());
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window)) continue;
    QFontMetrics fm(w->font());
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      QStyleOptionComboBox option;
      option.initFrom(combo);
      option.editable = combo->isEditable();
      QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
      for (int i = 0; i < combo->count(); ++i)
        if (TextWidth(fm, combo->itemText(i)) > field.width()) report(combo, combo->itemText(i));
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
      for (int i = 0; i < list->count(); ++i)
        if (TextWidth(fm, list->item(i)->text()) + 4 > list->viewport()->width()) report(list, list->item(i)->text());
    } else if (auto* table = qobject_cast<QTableWidget*>(w)) {
      for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c) {
          const QTableWidgetItem* item = table->item(r, c);
          if (item == nullptr || item->text().isEmpty()) continue;
          // Column widths are the design's, and the operator can widen a column: no reserve.
          if (QFontMetrics(item->font()).horizontalAdvance(item->text()) + 6 > table->columnWidth(c))
            report(table, item->text());
        }
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->text().isEmpty() || label->parentWidget() == nullptr) continue;
      const QRect inside = label->contentsRect();
      const bool sizedToText = SizedToText(label);
      bool cut = false;
      for (const QString& word : label->text().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
        cut = cut || (sizedToText ? fm.horizontalAdvance(word) : TextWidth(fm, word)) > inside.width();
      const QRect ink = LabelInk(label);
      if (!sizedToText && ink.bottom() > label->geometry().bottom()) cut = true;
      if (cut) {
        report(label, label->text());
        continue;
      }
      // Another control of the window, or another label's text, where this label draws (in the
      // same frame or not: a control on the window may lie over a frame).
      const QRect inWindow(label->parentWidget()->mapTo(window, ink.topLeft()), ink.size());
      for (QWidget* other : window->findChildren<QWidget*>()) {
        if (other == label || !other->isVisibleTo(window) || other->isAncestorOf(label) ||
            other->objectName().isEmpty() || other->objectName().startsWith("qt_") ||
            qobject_cast<QGroupBox*>(other) != nullptr || other->metaObject() == &QWidget::staticMetaObject ||
            other->metaObject() == &QFrame::staticMetaObject)
          continue;
        auto* neighbour = qobject_cast<QLabel*>(other);
        if (neighbour != nullptr && neighbour->text().isEmpty()) continue;
        const QRect there = neighbour != nullptr ? LabelInk(neighbour) : other->geometry();
        const QRect thereInWindow(other->parentWidget()->mapTo(window, there.topLeft()), there.size());
        if (inWindow.intersects(thereInWindow)) report(label, label->text() + " runs into " + other->objectName());
      }
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
      if (qobject_cast<QComboBox*>(line->parentWidget()) != nullptr || line->text().isEmpty()) continue;
      QStyleOptionFrame option;
      option.initFrom(line);
      option.lineWidth = line->hasFrame() ? 1 : 0;
      QRect field = line->style()->subElementRect(QStyle::SE_LineEditContents, &option, line);
      field = field.marginsRemoved(line->textMargins());
      if (TextWidth(fm, line->text()) + 4 > field.width()) report(line, line->text());
    } else if (auto* button = qobject_cast<QAbstractButton*>(w); button != nullptr && !button->text().isEmpty()) {
      // The mark of a check box or option button and its spacing, then the caption.
      const QString caption = plain(button->text());
      const int beside = qobject_cast<QPushButton*>(w) != nullptr ? 4 : button->sizeHint().width() - fm.horizontalAdvance(caption);
      if (TextWidth(fm, caption) + beside > button->width()) report(button, caption);
    } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
      if (TextWidth(fm, plain(frame->title())) + 12 > frame->width()) report(frame, plain(frame->title()));
    }
  }
  return clipped;
}

// What a message box cuts off: its title wider than its title bar, a line of its text that does
// not fit on one line of the box (a path broken in two).
inline std::vector<std::string> ClippedBoxTexts(QMessageBox* box) {
  std::vector<std::string> clipped;
  if (TitleBarWidth(box) > box->width()) clipped.push_back("title: " + box->windowTitle().toStdString());
  auto* label = box->findChild<QLabel*>("qt_msgbox_label");
  if (label == nullptr) return {"no text label"};
  QFontMetrics fm(label->font());
  for (const QString& line : label->text().split('\n'))
    if (TextWidth(fm, line) > label->contentsRect().width()) clipped.push_back("line: " + line.toStdString());
  return clipped;
}

}  // namespace corvane::test
