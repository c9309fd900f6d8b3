#include "platform/forms/qt/qt_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QWindow>

#include <algorithm>

#include "platform/forms/qt/qt_common.h"

namespace corvane::forms::qt {

namespace {

// A box's title shows whole in the window manager's title bar: measured in a bold caption font as
// large as the desktops' usual ones (11 points), beside the window's icon, up to three buttons and
// the margins.
constexpr int kTitleFontPx = 15;
constexpr int kTitleBarExtraPx = 110;
// A box grows to show each line of its text on one line (a path broken after its drive reads as
// two names), as far as Qt lets a box grow on the screen (1000 pixels at most, less on small
// screens) beside the icon and the margins; longer lines break at blanks.
constexpr int kWidestBoxPx = 1000;
constexpr int kBesideTextPx = 100;

int WidestText(const QRect& screen) {
  const int box = screen.width() <= 1024 ? screen.width() : std::min(screen.width() - 480, kWidestBoxPx);
  return box - kBesideTextPx;
}

int TitleWidth(const QString& title) {
  QFont caption = QApplication::font();
  caption.setBold(true);
  caption.setPixelSize(kTitleFontPx);
  return QFontMetrics(caption).horizontalAdvance(title) + kTitleBarExtraPx;
}

}  // namespace

void BelongTo(QWidget* dialog, QWidget* owner) {
  if (owner == nullptr || !owner->window()->isVisible()) return;
  QWidget* window = owner->window();
  dialog->winId();
  window->winId();
  if (dialog->windowHandle() != nullptr) dialog->windowHandle()->setTransientParent(window->windowHandle());
}

int ShowMessageBox(const MessageBoxRequest& request, QWidget* owner) {
  QMessageBox box;
  BelongTo(&box, owner);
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
  // Esc answers Cancel, or OK on a box that has only OK.
  QAbstractButton* escape = nullptr;
  for (const Button& b : buttons)
    if (b.vb == vbCancel) escape = box.button(b.qt);
  if (escape == nullptr && buttons.size() == 1) escape = box.button(buttons[0].qt);
  if (escape != nullptr) box.setEscapeButton(escape);
  // A box is at least as wide as its title bar needs, as on Windows: the title in the caption's
  // bold font, the window's icon and its buttons.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(TitleWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  if (auto* label = box.findChild<QLabel*>("qt_msgbox_label")) {
    const QRect screen = owner != nullptr && owner->screen() != nullptr ? owner->screen()->availableGeometry()
                         : QGuiApplication::primaryScreen() != nullptr
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 1280, 1024);
    const int widest = WidestText(screen);
    int longest = 0;
    for (const QString& line : text.split('\n')) longest = std::max(longest, label->fontMetrics().horizontalAdvance(line));
    // With a reserve for the same font drawn a little wider on another desktop.
    label->setMinimumWidth(std::min(longest * 108 / 100 + 2 * label->margin() + 2, widest));
  }
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  if (clicked == nullptr) clicked = box.escapeButton();
  for (const Button& b : buttons)
    if (clicked == box.button(b.qt)) return b.vb;
  // Closed by the window system without an answer: the last button, the one that commits least
  // (No, Cancel, Ignore).
  return buttons.back().vb;
}

void Tell(QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox box(icon, title, text, QMessageBox::Ok);
  BelongTo(&box, QApplication::activeWindow());
  box.exec();
}

}  // namespace corvane::forms::qt
