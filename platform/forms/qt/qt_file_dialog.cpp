/*
 * A Windows-style Open or Save As dialog built from Qt widgets that works only in Windows paths on
 * the program's ready drives. The constructor builds the widgets, picks the starting folder and
 * calls Show, which sets folder_ and refills the Look in combo and the file list. Picking in the
 * list writes names into the name box. Chosen reads that box as a pattern, a folder or file names,
 * Resolve turns each into a full path, and Finish checks them, stores files_ and accepts. folder_,
 * pattern_ and filters_ are shared by these steps, and every complaint goes through Say or Ask as
 * a box owned by the dialog.
 */
#include "platform/forms/qt/qt_file_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/qt/qt_common.h"
#include "platform/forms/qt/qt_dialogs.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"

namespace corvane::forms::qt {

namespace {

// Marks list entries that are folders; file entries never set it, so toBool() reads false for
// them.
constexpr int kFolderRole = Qt::UserRole + 1;

std::string Join(const std::string& folder, const std::string& name) {
  // A root such as "C:\" already ends in a backslash: "C:\" + "a" gives "C:\a", while "C:\A" + "a"
  // gives "C:\A\a".
  if (folder.empty()) return name;
  return folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

// "C:\A\B" -> "C:\A"; a drive's root stays.
std::string ParentOf(const std::string& folder) {
  std::size_t slash = folder.find_last_of('\\');
  // Three characters or fewer is a root like "C:\", and a text with no backslash has no parent;
  // both come back unchanged.
  if (slash == std::string::npos || folder.size() <= 3) return folder;
  // A last backslash at index 2 means a folder just under the root, so "C:\A" keeps "C:\" with its
  // backslash.
  return slash <= 2 ? folder.substr(0, 3) : folder.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  std::size_t slash = path.find_last_of('\\');
  // The text after the last backslash, or the whole text when there is none.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mapped drives whose root is there.
std::vector<char> ReadyDrives() {
  std::vector<char> ready;
  for (char d : paths::Drives().Letters())
    if (paths::DriveReady(d)) ready.push_back(d);
  return ready;
}

// A folder the dialog may show: a Windows path on a ready drive that exists.
bool Showable(const std::string& win) {
  // A VbError from resolving or checking the path makes it not showable rather than escaping to
  // the caller.
  if (win.empty() || paths::IsHostPath(win)) return false;
  try {
    std::string full = paths::Absolute(win);
    return paths::DriveReady(paths::DriveOf(full)) && paths::FolderExists(full);
  } catch (const VbError&) {
    return false;
  }
}

// "a b" "c" -> {a b, c}; a text without quotes is one name.
std::vector<std::string> Names(const std::string& typed) {
  // Text outside quotes is ignored, empty quotes are dropped and an unclosed quote runs to the
  // end: for "a b" "c" the first pair gives "a b", pos becomes 5, the second gives "c", and pos 9
  // reaches the size and ends the loop.
  if (typed.find('"') == std::string::npos) return {typed};
  std::vector<std::string> names;
  std::size_t pos = 0;
  while (true) {
    std::size_t open = typed.find('"', pos);
    if (open == std::string::npos) break;
    std::size_t close = typed.find('"', open + 1);
    if (close == std::string::npos) close = typed.size();
    std::string name = text::Trim(typed.substr(open + 1, close - open - 1));
    if (!name.empty()) names.push_back(name);
    pos = close + 1;
    if (pos >= typed.size()) break;
  }
  return names;
}

}  // namespace

// Splits on bars and pairs description with pattern, trimming only the pattern:
// "Text|*.txt|All|*.*" gives two pairs, an odd last part is dropped, and an empty filter gives no
// pairs.
std::vector<std::pair<std::string, std::string>> FileDialogWindow::ParseFilter(const std::string& filter) {
  std::vector<std::pair<std::string, std::string>> out;
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t bar = filter.find('|', start);
    parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) out.emplace_back(parts[i], text::Trim(parts[i + 1]));
  return out;
}

FileDialogWindow::FileDialogWindow(const FileDialogRequest& request, QWidget* owner)
    : request_(request), filters_(ParseFilter(request.filter)) {
  const bool save = request.kind == FileDialogKind::Save;
  setObjectName("corvaneFileDialog");
  setWindowTitle(!request.title.empty() ? Q(request.title) : save ? QString("Save As") : QString("Open"));
  setModal(true);

  lookIn_ = new QComboBox(this);
  lookIn_->setObjectName("lookIn");
  lookIn_->setMinimumWidth(300);
  auto* up = new QToolButton(this);
  up->setObjectName("up");
  up->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
  up->setToolTip("Up One Level");
  list_ = new QListWidget(this);
  list_->setObjectName("files");
  list_->setSelectionMode(request.MultiSelect() ? QAbstractItemView::ExtendedSelection
                                                : QAbstractItemView::SingleSelection);
  list_->setMinimumSize(420, 220);
  name_ = new QLineEdit(this);
  name_->setObjectName("fileName");
  type_ = new QComboBox(this);
  type_->setObjectName("fileType");
  for (const auto& f : filters_) type_->addItem(Q(f.first));
  accept_ = new QPushButton(save ? "&Save" : "&Open", this);
  accept_->setObjectName("accept");
  accept_->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("cancel");

  // The buddy lets the ampersand's letter in each caption move focus to its field.
  auto label = [this](const char* caption, QWidget* buddy) {
    auto* l = new QLabel(caption, this);
    l->setBuddy(buddy);
    return l;
  };
  auto* grid = new QGridLayout(this);
  grid->addWidget(label(save ? "Save &in:" : "Look &in:", lookIn_), 0, 0);
  auto* top = new QHBoxLayout;
  top->addWidget(lookIn_, 1);
  top->addWidget(up);
  grid->addLayout(top, 0, 1, 1, 2);
  grid->addWidget(list_, 1, 0, 1, 3);
  grid->addWidget(label("File &name:", name_), 2, 0);
  grid->addWidget(name_, 2, 1);
  grid->addWidget(accept_, 2, 2);
  grid->addWidget(label("Files of &type:", type_), 3, 0);
  grid->addWidget(type_, 3, 1);
  grid->addWidget(cancel, 3, 2);

  QObject::connect(lookIn_, &QComboBox::activated, this, [this](int index) {
    // Each combo entry carries its Windows path as item data, put there by FillLookIn.
    Show(W(lookIn_->itemData(index).toString()));
  });
  QObject::connect(up, &QToolButton::clicked, this, [this] { Up(); });
  QObject::connect(list_, &QListWidget::itemSelectionChanged, this, [this] { Picked(); });
  QObject::connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { Opened(item); });
  QObject::connect(type_, &QComboBox::activated, this, [this](int index) {
    // type_ was filled from filters_ in order, so the combo's index is also the index into
    // filters_.
    pattern_ = filters_[static_cast<std::size_t>(index)].second;
    FillList();
  });
  QObject::connect(accept_, &QPushButton::clicked, this, [this] { Chosen(); });
  QObject::connect(cancel, &QPushButton::clicked, this, [this] { reject(); });

  if (!filters_.empty()) {
    // filterIndex counts from 1 and is clamped: 0 picks the first filter, 7 with three filters
    // picks the third.
    int index = std::clamp(request.filterIndex, 1, static_cast<int>(filters_.size())) - 1;
    type_->setCurrentIndex(index);
    pattern_ = filters_[static_cast<std::size_t>(index)].second;
  } else {
    // With no filters every file is listed.
    pattern_ = "*";
  }

  // The starting folder: the one asked for, else that of the file name, else the current one,
  // else the root of the first drive that is there.
  std::string name = request.fileName;
  std::size_t slash = name.find_last_of('\\');
  std::string start;
  if (Showable(request.initDir)) start = request.initDir;
  else if (slash != std::string::npos && Showable(name.substr(0, slash))) start = name.substr(0, slash);
  else if (Showable(paths::CurDir())) start = paths::CurDir();
  else if (std::vector<char> drives = ReadyDrives(); !drives.empty()) start = std::string(1, drives[0]) + ":\\";
  // Only the part after the last backslash goes into the name box; a host path is not shown at
  // all.
  if (!name.empty() && !paths::IsHostPath(name)) name_->setText(Q(slash == std::string::npos ? name : name.substr(slash + 1)));
  // When no drive is ready, start stays empty, folder_ stays empty and the list stays blank.
  if (!start.empty()) Show(paths::Absolute(start));
  name_->setFocus();
  // Done last, once the window is built; an owner that is not visible leaves the dialog a window
  // on its own.
  BelongTo(this, owner);
}

int FileDialogWindow::FilterIndex() const {
  // With no filters the caller's number comes back unchanged; otherwise the chosen type, counted
  // from 1.
  return filters_.empty() ? request_.filterIndex : type_->currentIndex() + 1;
}

void FileDialogWindow::Show(const std::string& folder) {
  // A folder that cannot be shown leaves folder_ as it was, and the combo is refilled so its
  // selection goes back to the folder still shown.
  if (!Showable(folder)) {
    Say(folder + "\r\nPath does not exist.\r\nCheck the path and try again.");
    FillLookIn();
    return;
  }
  folder_ = paths::Absolute(folder);
  FillLookIn();
  FillList();
}

// Every ready drive; under the shown folder's drive, the chain of folders down to it, each as its
// Windows path.
void FileDialogWindow::FillLookIn() {
  // The combo emits no signals while it is emptied and rebuilt.
  const QSignalBlocker block(lookIn_);
  lookIn_->clear();
  const char shown = paths::DriveOf(folder_);
  for (char d : ReadyDrives()) {
    std::string root = std::string(1, d) + ":\\";
    lookIn_->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), Q(root), Q(root));
    if (d != shown) continue;
    std::vector<std::string> chain;
    // For "C:\A\B" the loop puts "C:\A\B" and then "C:\A" in front and stops at "C:\", giving
    // {C:\A, C:\A\B} listed below the drive in order.
    for (std::string f = folder_; f.size() > 3; f = ParentOf(f)) chain.insert(chain.begin(), f);
    for (const std::string& f : chain) lookIn_->addItem(style()->standardIcon(QStyle::SP_DirIcon), Q(f), Q(f));
  }
  // findData answers -1, leaving no entry selected, when folder_ is empty.
  lookIn_->setCurrentIndex(lookIn_->findData(Q(folder_)));
  lookIn_->setToolTip(Q(folder_));
}

// Folders first, then the files that match the filter; names the host hides stay hidden.
void FileDialogWindow::FillList() {
  // Blocking keeps the clearing from firing itemSelectionChanged and so running Picked.
  const QSignalBlocker block(list_);
  list_->clear();
  if (folder_.empty()) return;
  try {
    for (const std::string& f : paths::ListFolders(folder_)) {
      // Names that start with a dot are the ones the host hides.
      if (f.empty() || f[0] == '.') continue;
      auto* item = new QListWidgetItem(style()->standardIcon(QStyle::SP_DirIcon), Q(f), list_);
      item->setData(kFolderRole, true);
    }
    for (const std::string& f : paths::ListFiles(folder_, pattern_)) {
      if (f.empty() || f[0] == '.') continue;
      new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), Q(f), list_);
    }
  } catch (const VbError& e) {
    // A failed listing is reported in a box and the list keeps the entries added before it.
    Say(e.Description());
  }
}

// Folders in the selection are ignored, and a selection of folders only leaves the name box as it
// was; several files are quoted and joined by blanks, the form Names reads back.
void FileDialogWindow::Picked() {
  QStringList names;
  for (QListWidgetItem* item : list_->selectedItems())
    if (!item->data(kFolderRole).toBool()) names << item->text();
  if (names.isEmpty()) return;
  if (names.size() == 1) {
    name_->setText(names[0]);
    return;
  }
  for (QString& n : names) n = '"' + n + '"';
  name_->setText(names.join(' '));
}

void FileDialogWindow::Opened(QListWidgetItem* item) {
  if (item == nullptr) return;
  // A folder is entered and the name box emptied; a file is put in the name box and chosen as if
  // Open or Save were pressed.
  if (item->data(kFolderRole).toBool()) {
    Show(Join(folder_, W(item->text())));
    name_->clear();
    return;
  }
  name_->setText(item->text());
  Chosen();
}

void FileDialogWindow::Up() {
  if (!folder_.empty()) Show(ParentOf(folder_));
}

// Four forms of typed text: a host path is refused, "D:..." is resolved as it stands, "\x" takes
// the drive of the shown folder (with folder_ "C:\A", "\B\f.txt" gives "C:\B\f.txt"), and anything
// else is relative to folder_.
std::string FileDialogWindow::Resolve(const std::string& typed) {
  std::string full;
  if (paths::IsHostPath(typed)) {
    full.clear();
  } else if (typed.size() >= 2 && typed[1] == ':') {
    full = paths::Absolute(typed);
  } else if (!typed.empty() && (typed[0] == '\\' || typed[0] == '/')) {
    full = folder_.substr(0, 2) + typed;
    full = paths::Absolute(full);
  } else {
    full = paths::Absolute(Join(folder_, typed));
  }
  // A path off the ready drives answers empty after a box that lists the drives, e.g. "(C:, D:)".
  if (full.empty() || !paths::DriveReady(paths::DriveOf(full))) {
    std::string drives;
    for (char d : ReadyDrives()) drives += std::string(drives.empty() ? "" : ", ") + d + ":";
    Say(typed + "\r\nThis is not on any of the program's drives (" + drives + ").\r\nCheck the path and try again.");
    return "";
  }
  return full;
}

void FileDialogWindow::Chosen() {
  if (!isVisible()) return;  // Enter on a list entry both opens it and presses the default button
  std::string typed = text::Trim(W(name_->text()));
  // An empty name with one folder selected enters it; any other selection does nothing.
  if (typed.empty()) {
    QList<QListWidgetItem*> picked = list_->selectedItems();
    if (picked.size() == 1 && picked[0]->data(kFolderRole).toBool()) Opened(picked[0]);
    return;
  }
  std::vector<std::string> names = Names(typed);
  if (names.size() == 1 && names[0].find_first_of("*?") != std::string::npos) {
    // A pattern typed as the name lists what it matches, as on Windows.
    std::string full = Resolve(names[0]);
    if (full.empty()) return;
    // For "D:\X\*.log" the folder is "D:\X" and the pattern "*.log"; for "C:\*.txt" the folder
    // "C:" becomes the root "C:\".
    std::size_t slash = full.find_last_of('\\');
    std::string folder = full.substr(0, slash);
    if (folder.size() == 2) folder += '\\';
    if (!Showable(folder)) {
      Say(names[0] + "\r\nPath does not exist.\r\nCheck the path and try again.");
      return;
    }
    pattern_ = full.substr(slash + 1);
    Show(folder);
    name_->clear();
    return;
  }
  // Only a single name can lead into a folder; several names always go to Finish.
  if (names.size() == 1) {
    std::string full = Resolve(names[0]);
    if (full.empty()) return;
    if (paths::FolderExists(full)) {
      Show(full);
      name_->clear();
      return;
    }
  }
  Finish(names);
}

// Stops at the first name that fails, after its box, and answers false with the dialog still open;
// files_ is set and the dialog accepted only when every name passes.
bool FileDialogWindow::Finish(const std::vector<std::string>& names) {
  const bool save = request_.kind == FileDialogKind::Save;
  std::vector<std::string> chosen;
  for (const std::string& n : names) {
    std::string full = Resolve(n);
    if (full.empty()) return false;
    // The extension is added before the question about replacing a file, which then names the
    // file that will be written.
    if (save) full = WithDefaultExtension(full, request_.defaultExt);
    std::size_t slash = full.find_last_of('\\');
    std::string folder = full.substr(0, slash);
    if (folder.size() == 2) folder += '\\';
    if (!paths::FolderExists(folder)) {
      Say(n + "\r\nPath does not exist.\r\nCheck the path and try again.");
      return false;
    }
    // Only an Open dialog with the must-exist flag requires the file itself to be there.
    if (!save && (request_.flags & cdlOFNFileMustExist) != 0 && !paths::FileExists(full)) {
      Say(NameOf(full) + "\r\nFile not found.\r\nCheck the file name and try again.");
      return false;
    }
    chosen.push_back(full);
  }
  // Only the first chosen file is asked about; any answer but Yes, including closing the box,
  // keeps the dialog open.
  if (save && (request_.flags & cdlOFNOverwritePrompt) != 0 && paths::FileExists(chosen[0]) &&
      Ask(chosen[0] + " already exists.\r\nDo you want to replace it?") != vbYes)
    return false;
  files_ = chosen;
  accept();
  return true;
}

void FileDialogWindow::Say(const std::string& text) {
  // An OK box with the exclamation icon, titled like the dialog and kept in front of it.
  ShowMessageBox(MessageBoxRequest{text, vbExclamation | vbOKOnly, W(windowTitle())}, this);
}

int FileDialogWindow::Ask(const std::string& text) {
  // Yes and No with No as the default, so Enter does not replace a file; answers vbYes or vbNo.
  return ShowMessageBox(MessageBoxRequest{text, vbExclamation | vbYesNo | vbDefaultButton2, W(windowTitle())}, this);
}

}  // namespace corvane::forms::qt
