// The host's boxes, file dialog, help and viewers on the desktop: the boxes and the file dialog
// drawn with Qt (qt_dialogs.h, qt_file_dialog.h), help files, listings and plots opened with the
// desktop's opener.
#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/error/vberror.h"
#include "platform/forms/qt/qt_common.h"
#include "platform/forms/qt/qt_dialogs.h"
#include "platform/forms/qt/qt_file_dialog.h"
#include "platform/forms/qt/qt_host.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/process/process.h"

namespace corvane::forms::qt {

int QtHost::MessageBox(const MessageBoxRequest& request) {
  return ShowMessageBox(request, QApplication::activeWindow());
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

// A window of our own to look at and close: Esc closes it, as it closes a box. The text window and
// the picture window are both made of it.
template <class Contents>
class ClosesOnEsc : public Contents {
 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
      this->close();
      return;
    }
    Contents::keyPressEvent(event);
  }
};

// A window to read and close.
class TextWindow : public ClosesOnEsc<QPlainTextEdit> {};

// A read-only window of our own that shows a text file, for desktops with no opener.
void ShowTextWindow(const std::string& winPath) {
  QString text = Q(paths::ReadAll(winPath));
  text.replace("\r\n", "\n");
  auto* view = new TextWindow;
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

// Whether the windows are drawn on a screen someone looks at: off screen (the tests, a machine
// without a display) nothing is.
bool OnScreen() {
  const QString platform = QGuiApplication::platformName();
  return platform != "offscreen" && platform != "minimal";
}

// The picture window's contents: the picture scaled to the window, its proportions kept, centred
// on white.
class PictureView : public ClosesOnEsc<QWidget> {
 public:
  explicit PictureView(const std::string& winPath) {
    const std::string bytes = paths::ReadAll(winPath);
    const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const QString extension = QString::fromStdString(paths::ToHost(winPath).extension().string());
    if (extension.compare(".svg", Qt::CaseInsensitive) == 0) svg_.load(data);
    else image_ = QImage::fromData(data);
  }
  bool Valid() const { return svg_.isValid() || !image_.isNull(); }
  QSize Natural() const { return svg_.isValid() ? svg_.defaultSize() : image_.size(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    QSizeF size = Natural();
    if (size.isEmpty()) return;
    size.scale(QSizeF(width(), height()), Qt::KeepAspectRatio);
    const QRectF area(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    if (svg_.isValid()) svg_.render(&painter, area);
    else painter.drawImage(area, image_);
  }

 private:
  QSvgRenderer svg_;
  QImage image_;
};

}  // namespace

QWidget* ShowPictureWindow(const std::string& winPath) {
  auto* view = new PictureView(winPath);
  if (!view->Valid()) {
    delete view;
    Warn(QApplication::applicationName(), "The picture " + Q(winPath) + " cannot be shown: it is not a picture Qt reads.");
    return nullptr;
  }
  view->setObjectName("corvanePictureViewer");
  view->setAttribute(Qt::WA_DeleteOnClose);
  view->setWindowTitle(Q(winPath));
  // Its own size, within most of the screen.
  QSize size = view->Natural();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableSize() * 0.9);
  view->resize(size.expandedTo(QSize(200, 150)));
  view->show();
  return view;
}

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

void QtHost::OpenPicture(const std::string& winPath) {
  if (!OnScreen()) return;
  OpenOnDesktop(winPath, [winPath] {
    try {
      ShowPictureWindow(winPath);
    } catch (const VbError& e) {
      Warn(QApplication::applicationName(), Q(e.Description()));
    }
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
