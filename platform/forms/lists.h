#pragma once
// List and combo boxes, and the drive, folder and file lists over the mapped drives.
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace corvane::forms {

// Shared by list boxes and combo boxes.
class ListControl : public Control {
 public:
  using Control::Control;
  int ListCount() const { return static_cast<int>(items_.size()); }
  const std::string& List(int i) const;  // "Invalid property array index" outside the list
  void SetList(int i, const std::string& v);
  const std::vector<std::string>& Items() const { return items_; }
  // Sorted lists insert in order, ignoring case; index -1 appends.
  void AddItem(const std::string& item, int index = -1);
  void RemoveItem(int index);
  virtual void Clear();
  int ListIndex() const { return listIndex_; }
  // A change raises Click, also from code; -1 selects nothing.
  virtual void SetListIndex(int v);
  bool Sorted() const { return sorted_; }
  void SetSorted(bool v) { sorted_ = v; }
  long ItemData(int i) const;
  void SetItemData(int i, long v);
  // Position of an item, -1 when absent (exact text).
  int Find(const std::string& item) const;

 protected:
  std::vector<std::string> items_;
  std::vector<long> itemData_;
  int listIndex_ = -1;
  bool sorted_ = false;
};

class ListBox : public ListControl {
 public:
  ListBox(Form* form, std::string name, Rect geometry, int index = -1);
  std::string Text() const override;  // the selected item
  void SetText(const std::string& v) override;
};

enum ComboStyle : int { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };

class ComboBox : public ListControl {
 public:
  ComboBox(Form* form, std::string name, Rect geometry, int style = vbComboDropdown, int index = -1);
  int Style() const { return style_; }
  void SetStyle(int v) { style_ = v; Notify(Prop::Style); }
  // The edit text; a drop-down list only takes a text that is one of its items (it selects it).
  void SetText(const std::string& v) override;
  void SetListIndex(int v) override;
  void Clear() override;
  void TypeCharacter(int keyAscii);

 private:
  int style_;
};

// Drive list: the mapped drives, "c: [<root>]" style entries; Drive() is the selected entry.
class DriveListBox : public Control {
 public:
  DriveListBox(Form* form, std::string name, Rect geometry, int index = -1);
  const std::string& Drive() const { return drive_; }
  // Takes the drive letter of the text ("D:", "d:\x"); a letter that is not a drive raises
  // "Device unavailable". A change raises Change.
  void SetDrive(const std::string& v);
  char Letter() const;
  std::vector<std::string> List() const;
  void Refresh();

 private:
  std::string drive_;
};

// Folder list: the chain of folders down to Path and the folders inside it. Entries -n..-1 are the
// chain (-1 = Path itself), 0..ListCount-1 the subfolders; ListIndex is the highlighted entry.
class DirListBox : public Control {
 public:
  DirListBox(Form* form, std::string name, Rect geometry, int index = -1);
  const std::string& Path() const { return path_; }
  // A drive alone ("D:") is that drive's current folder. "Path not found" or "Device
  // unavailable" when it does not exist. A change raises Change.
  void SetPath(const std::string& v);
  int ListCount() const { return static_cast<int>(subfolders_.size()); }
  std::string List(int i) const;  // full path of an entry
  int ListIndex() const { return listIndex_; }
  void SetListIndex(int v);  // highlights only
  void Refresh();
  std::function<void()> OnPathChange;

 private:
  std::vector<std::string> Chain() const;
  std::string path_;
  std::vector<std::string> subfolders_;
  int listIndex_ = -1;
};

// File list: the files of Path that match Pattern ("*.MED;*.PDD").
class FileListBox : public Control {
 public:
  FileListBox(Form* form, std::string name, Rect geometry, int index = -1);
  const std::string& Path() const { return path_; }
  void SetPath(const std::string& v);  // "Path not found" when it does not exist
  const std::string& Pattern() const { return pattern_; }
  void SetPattern(const std::string& v);
  int ListCount() const { return static_cast<int>(files_.size()); }
  const std::string& List(int i) const;
  const std::vector<std::string>& Items() const { return files_; }
  int ListIndex() const { return listIndex_; }
  void SetListIndex(int v);  // a change raises Click
  // The selected file's name, empty when none is selected.
  std::string FileName() const;
  void Refresh();
  std::function<void()> OnPathChange, OnPatternChange;

 private:
  std::string path_;
  std::string pattern_ = "*.*";
  std::vector<std::string> files_;
  int listIndex_ = -1;
};

}  // namespace corvane::forms
