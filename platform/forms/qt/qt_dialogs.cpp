#include "platform/forms/qt/qt_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/error/vberror.h"
#include "platform/forms/qt/qt_common.h"
#include "platform/forms/qt/qt_file_dialog.h"
#include "platform/forms/qt/qt_host.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/process/process.h"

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

int QtHost::MessageBox(const MessageBoxRequest& request) {
  return ShowMessageBox(request, QApplication::activeWindow());
}

void Tell(QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox box(icon, title, text, QMessageBox::Ok);
  BelongTo(&box, QApplication::activeWindow());
  box.exec();
}

FileDialogAnswer QtHost::FileDialog(const FileDialogRequest& request) {
  QWidget* owner = request.owner != nullptr ? static_cast<QWidget*>(WindowOf(*request.owner)) : nullptr;
  FileDialogWindow dialog(request, owner != nullptr ? owner : QApplication::activeWindow());
  FileDialogAnswer answer;
  if (dialog.exec() != QDialog::Accepted) return answer;
  answer.files = dialog.Files();
  answer.cancelled = answer.files.empty();
  answer.filterIndex = dialog.FilterIndex();
  return answer;
}

namespace {

// Opens a file with the desktop's opener. Where the desktop has none, or the opener fails at once
// (it ends with an error within a few seconds: no application for the file), `instead` runs. The
// opener is reaped whenever it ends; the program never waits for it.
void OpenOnDesktop(const std::string& winPath, std::function<void()> instead) {
  std::optional<std::filesystem::path> opener = process::DesktopOpener();
  std::shared_ptr<process::Child> child;
  if (opener) {
    try {
      process::Command command{*opener, {paths::ToHost(winPath).string()}};
      child = std::make_shared<process::Child>(process::Child::Start(command, paths::ToHost(paths::CurDir())));
    } catch (const VbError&) {
      child.reset();
    }
  }
  if (!child) {
    instead();
    return;
  }
  constexpr int kAnswerPolls = 30;  // 3 s at 100 ms
  auto* poll = new QTimer(qApp);
  auto polls = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, qApp, [poll, child, polls, instead = std::move(instead)] {
    int code = child->ExitCode();
    if (++*polls == kAnswerPolls) poll->setInterval(1000);
    if (code == process::kStillActive) return;
    poll->stop();
    poll->deleteLater();
    if (code != 0 && *polls <= kAnswerPolls) instead();
  });
  poll->start(100);
}

void Warn(const QString& title, const QString& text) { Tell(QMessageBox::Warning, title, text); }

// A read-only window of our own that shows a text file, for desktops with no opener.
void ShowTextWindow(const std::string& winPath) {
  QString text = Q(paths::ReadAll(winPath));
  text.replace("\r\n", "\n");
  auto* view = new QPlainTextEdit;
  view->setObjectName("corvaneTextViewer");
  view->setAttribute(Qt::WA_DeleteOnClose);
  view->setWindowTitle(Q(winPath) + " (read only)");
  view->setReadOnly(true);
  view->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont font("Liberation Mono");
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(13);
  view->setFont(font);
  view->setPlainText(text);
  view->resize(760, 520);
  view->show();
}

}  // namespace

void QtHost::ShowHelp(const std::string& helpFile, int) {
  bool exists = false;
  try {
    exists = paths::FileExists(helpFile);
  } catch (const VbError&) {
  }
  if (!exists) {
    Warn("Help", "Cannot find the " + Q(helpFile) + " file.");
    return;
  }
  std::string file = paths::Absolute(helpFile);
  OpenOnDesktop(file, [file] {
    Warn("Help", "No help viewer is present on this computer: the help file " + Q(file) + " cannot be shown.");
  });
}

void QtHost::OpenViewer(const std::string& commandLine) {
  std::string file = ViewerFile(commandLine);
  OpenOnDesktop(file, [file] {
    try {
      ShowTextWindow(file);
    } catch (const VbError& e) {
      Warn(QApplication::applicationName(), Q(e.Description()));
    }
  });
}

}  // namespace corvane::forms::qt
