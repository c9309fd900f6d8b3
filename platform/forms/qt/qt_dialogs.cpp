#include "platform/forms/qt/qt_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <filesystem>

#include "platform/error/vberror.h"
#include "platform/forms/qt/qt_common.h"
#include "platform/forms/qt/qt_host.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"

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
  // Esc answers Cancel, or OK on a box that has only OK.
  QAbstractButton* escape = nullptr;
  for (const Button& b : buttons)
    if (b.vb == vbCancel) escape = box.button(b.qt);
  if (escape == nullptr && buttons.size() == 1) escape = box.button(buttons[0].qt);
  if (escape != nullptr) box.setEscapeButton(escape);
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  if (clicked == nullptr) clicked = box.escapeButton();
  for (const Button& b : buttons)
    if (clicked == box.button(b.qt)) return b.vb;
  // Closed by the window system without an answer: the last button, the one that commits least
  // (No, Cancel, Ignore).
  return buttons.back().vb;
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

int QtHost::MessageBox(const MessageBoxRequest& request) {
  return ShowMessageBox(request, QApplication::activeWindow());
}

FileDialogAnswer QtHost::FileDialog(const FileDialogRequest& request) {
  QWidget* parent = request.owner != nullptr ? static_cast<QWidget*>(WindowOf(*request.owner)) : nullptr;
  QFileDialog dialog(parent != nullptr ? parent : QApplication::activeWindow(), Q(request.title));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  QStringList filters = QtNameFilters(request.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    int index = std::clamp(request.filterIndex, 1, static_cast<int>(filters.size())) - 1;
    dialog.selectNameFilter(filters[index]);
  }
  if (request.kind == FileDialogKind::Save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, (request.flags & cdlOFNOverwritePrompt) == 0);
    if (!request.defaultExt.empty()) dialog.setDefaultSuffix(Q(request.defaultExt));
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.MultiSelect() ? QFileDialog::ExistingFiles
                       : (request.flags & cdlOFNFileMustExist) != 0 ? QFileDialog::ExistingFile
                                                                    : QFileDialog::AnyFile);
  }
  // The starting folder: the one asked for, else that of the file name, else the current one.
  auto hostFolder = [](const std::string& win) -> QString {
    try {
      if (!win.empty() && paths::FolderExists(win)) return QString::fromStdString(paths::ToHost(win).string());
    } catch (const VbError&) {
    }
    return QString();
  };
  QString folder = hostFolder(request.initDir);
  std::string name = request.fileName;
  std::size_t slash = name.find_last_of("\\/");
  if (folder.isEmpty() && slash != std::string::npos) folder = hostFolder(name.substr(0, slash));
  if (folder.isEmpty()) folder = hostFolder(paths::CurDir());
  if (!folder.isEmpty()) dialog.setDirectory(folder);
  if (!name.empty()) dialog.selectFile(Q(slash == std::string::npos ? name : name.substr(slash + 1)));

  FileDialogAnswer answer;
  if (dialog.exec() != QDialog::Accepted) return answer;
  for (const QString& file : dialog.selectedFiles())
    answer.files.push_back(paths::ToWindows(std::filesystem::path(file.toStdString())));
  answer.cancelled = answer.files.empty();
  answer.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  if (answer.filterIndex <= 0) answer.filterIndex = request.filterIndex;
  return answer;
}

void QtHost::ShowHelp(const std::string& helpFile, int) {
  bool exists = false;
  try {
    exists = paths::FileExists(helpFile);
  } catch (const VbError&) {
  }
  if (!exists) {
    QMessageBox::warning(QApplication::activeWindow(), "Help", "Cannot find the " + Q(helpFile) + " file.");
    return;
  }
  try {
    OpenWithDesktopViewer("winhlp32.exe " + helpFile);
  } catch (const VbError& e) {
    QMessageBox::warning(QApplication::activeWindow(), "Help", Q(e.Description()));
  }
}

void QtHost::OpenViewer(const std::string& commandLine) { OpenWithDesktopViewer(commandLine); }

}  // namespace corvane::forms::qt
