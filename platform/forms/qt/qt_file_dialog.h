#pragma once
// The common dialog's open and save windows, drawn with Qt over the program's own drives: the
// operator sees the drive map's drives and Windows paths ("C:\CORVANE"), moves only among the
// mapped folders, and what the dialog answers is always a Windows path on a mapped drive. A file
// outside every mapped drive cannot be chosen (a typed host path is refused with a box).
#include <QDialog>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include "platform/forms/forms.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace corvane::forms::qt {

class FileDialogWindow : public QDialog {
 public:
  // Belongs to `owner` without being its child (see BelongTo).
  FileDialogWindow(const FileDialogRequest& request, QWidget* owner);

  // The chosen files (full Windows paths) and the filter in use (1-based), once accepted.
  const std::vector<std::string>& Files() const { return files_; }
  int FilterIndex() const;
  // The folder shown ("C:\CORVANE").
  const std::string& Folder() const { return folder_; }

  // The descriptions and patterns of a filter "Text (*.txt)|*.txt|All (*.*)|*.*".
  static std::vector<std::pair<std::string, std::string>> ParseFilter(const std::string& filter);

 private:
  void Show(const std::string& folder);
  void FillLookIn();
  void FillList();
  void Chosen();
  void Picked();
  void Opened(QListWidgetItem* item);
  void Up();
  // The full Windows path of what the operator typed, taken from the shown folder; empty, after
  // a box, when it is not on a mapped drive.
  std::string Resolve(const std::string& typed);
  bool Finish(const std::vector<std::string>& names);
  void Say(const std::string& text);
  int Ask(const std::string& text);

  FileDialogRequest request_;
  std::vector<std::pair<std::string, std::string>> filters_;
  std::string folder_;
  std::string pattern_;
  std::vector<std::string> files_;
  QComboBox* lookIn_;
  QListWidget* list_;
  QLineEdit* name_;
  QComboBox* type_;
  QPushButton* accept_;
};

}  // namespace corvane::forms::qt
