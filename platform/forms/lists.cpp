/*
 * List and combo boxes keep their items beside a parallel vector of item data, with the selection
 * as an index that each insert, removal and clear keeps on the same item or on nothing; a combo
 * box adds an edit text that selections copy. The drive, folder and file lists read the mapped
 * drives through the paths layer: a folder list shows the chain above its Path and the subfolders
 * in it, a file list the matching files, both reread on Refresh. Changes go out through Notify,
 * and Click, Change and the path events fire only when a value really changes.
 */
#include "platform/forms/lists.h"

#include "platform/forms/forms_impl.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"

namespace corvane::forms {

// ---- Lists

const std::string& ListControl::List(int i) const {
  static const std::string kEmpty;
  // The runtime answers an empty text for an index past the end.
  if (i < 0 || i >= ListCount()) return kEmpty;
  return items_[i];
}

void ListControl::SetList(int i, const std::string& v) {
  // Only the text changes; the item's data and the selection stay.
  if (i < 0 || i >= ListCount()) throw VbError(381, "Invalid property array index");
  items_[i] = v;
  Notify(Prop::Items);
}

void ListControl::AddItem(const std::string& item, int index) {
  // An index equal to ListCount appends; any value below -1 or above the count raises.
  if (index > ListCount() || index < -1) throw VbError(kErrInvalidCall, "Invalid procedure call or argument");
  if (index < 0) {
    index = ListCount();
    // A sorted list puts the item before the first one greater ignoring case, so it follows its
    // equals: "banana" into "apple", "Cherry" is not greater than "APPLE" but is than "CHERRY",
    // and lands at 1. An explicit index ignores Sorted.
    if (sorted_) {
      std::string key = text::UCase(item);
      for (int i = 0; i < ListCount(); ++i) {
        if (text::UCase(items_[i]) > key) {
          index = i;
          break;
        }
      }
    }
  }
  items_.insert(items_.begin() + index, item);
  // Item data starts at 0 at the same place, keeping both vectors parallel.
  itemData_.insert(itemData_.begin() + index, 0);
  // The selection follows its item: with item 2 selected, an insert at 1 or 2 makes it 3; -1 stays
  // -1. No Click is raised.
  if (listIndex_ >= index) ++listIndex_;
  Notify(Prop::Items);
}

void ListControl::RemoveItem(int index) {
  if (index < 0 || index >= ListCount()) throw VbError(kErrInvalidCall, "Invalid procedure call or argument");
  items_.erase(items_.begin() + index);
  itemData_.erase(itemData_.begin() + index);
  // Removing the selected item leaves nothing selected, with no Click; a later selection moves
  // down one.
  if (listIndex_ == index) listIndex_ = -1;
  else if (listIndex_ > index) --listIndex_;
  Notify(Prop::Items);
}

void ListControl::Clear() {
  items_.clear();
  itemData_.clear();
  listIndex_ = -1;
  Notify(Prop::Items);
}

void ListControl::SetListIndex(int v) {
  // -1 means no selection; choosing the current index raises neither the notice nor Click.
  if (v < -1 || v >= ListCount()) throw InvalidProperty();
  if (v == listIndex_) return;
  listIndex_ = v;
  Notify(Prop::ListIndex);
  FireClick();
}

long ListControl::ItemData(int i) const {
  if (i < 0 || i >= ListCount()) throw VbError(381, "Invalid property array index");
  return itemData_[i];
}

void ListControl::SetItemData(int i, long v) {
  if (i < 0 || i >= ListCount()) throw VbError(381, "Invalid property array index");
  itemData_[i] = v;
}

int ListControl::Find(const std::string& item) const {
  for (int i = 0; i < ListCount(); ++i)
    if (items_[i] == item) return i;
  return -1;
}

ListBox::ListBox(Form* form, std::string name, Rect geometry, int index)
    : ListControl(form, Kind::ListBox, std::move(name), geometry, index) {}

std::string ListBox::Text() const { return listIndex_ >= 0 ? items_[listIndex_] : std::string(); }

void ListBox::SetText(const std::string& v) {
  // A text that is not an item is ignored; a match goes through SetListIndex, so Click fires only
  // if the selection changes.
  int i = Find(v);
  if (i >= 0) SetListIndex(i);
}

ComboBox::ComboBox(Form* form, std::string name, Rect geometry, int style, int index)
    : ListControl(form, Kind::ComboBox, std::move(name), geometry, index), style_(style) {}

void ComboBox::SetText(const std::string& v) {
  // A drop-down list takes only one of its items, matched ignoring case, the first match winning;
  // anything else raises 383.
  if (style_ == vbComboDropdownList) {
    if (v == text_) return;
    int i = -1;
    for (int k = 0; k < ListCount(); ++k)
      if (text::EqualsNoCase(items_[k], v)) {
        i = k;
        break;
      }
    if (i < 0) throw VbError(383, "'Text' property is read-only");
    SetListIndex(i);
    return;
  }
  if (v == text_) return;
  text_ = v;
  // An editable combo's selection follows the text silently: the exactly matching item or -1, with
  // no ListIndex notice and no Click; only Change fires.
  listIndex_ = Find(v);
  Notify(Prop::Text);
  FireChange();
}

void ComboBox::SetListIndex(int v) {
  if (v < -1 || v >= ListCount()) throw InvalidProperty();
  // The text is copied before the base raises Click, so a Click handler reads the new Text; it is
  // restored even when v is already the selection, though then no Click fires.
  std::string t = v >= 0 ? items_[v] : std::string();
  if (t != text_) {
    text_ = t;
    Notify(Prop::Text);
  }
  ListControl::SetListIndex(v);
}

void ComboBox::Clear() {
  ListControl::Clear();
  // Clearing raises no Change.
  if (!text_.empty()) {
    text_.clear();
    Notify(Prop::Text);
  }
}

void ComboBox::TypeCharacter(int keyAscii) {
  if (style_ == vbComboDropdownList) {
    // A character picks the next item that starts with it.
    if (keyAscii < 32) return;
    std::string c = text::UCase(std::string(1, static_cast<char>(keyAscii)));
    int n = ListCount();
    // The search starts after the current item and wraps: with "Alpha", "Beta", "Apple" and item 0
    // selected, "a" tries 1, then 2, and selects "Apple"; again, it wraps to 0. An empty list
    // skips the loop, so the modulo never divides by zero.
    for (int step = 1; step <= n; ++step) {
      int i = (listIndex_ + step) % n;
      if (text::UCase(text::Left(items_[i], 1)) == c) {
        SetListIndex(i);
        return;
      }
    }
    return;
  }
  std::string t = text_;
  // Editable styles: Backspace drops the last character, 32..255 appends, other control keys are
  // ignored; SetText then fires Change.
  if (keyAscii == vbKeyBack) {
    if (!t.empty()) t.pop_back();
  } else if (keyAscii >= 32 && keyAscii <= 255) {
    t += static_cast<char>(keyAscii);
  } else {
    return;
  }
  SetText(t);
}

// ---- Drive, folder and file lists

namespace {
// Takes an upper-case letter: 'C' gives "c:".
std::string DriveText(char letter) { return std::string(1, static_cast<char>(letter - 'A' + 'a')) + ":"; }
}  // namespace

DriveListBox::DriveListBox(Form* form, std::string name, Rect geometry, int index)
    : Control(form, Kind::DriveListBox, std::move(name), geometry, index) {
  char d = paths::CurDrive();
  if (d != 0) drive_ = DriveText(d);
}

char DriveListBox::Letter() const { return drive_.empty() ? 0 : static_cast<char>(drive_[0] - 'a' + 'A'); }

std::vector<std::string> DriveListBox::List() const {
  std::vector<std::string> list;
  // Entries are built on each call, so Refresh only needs to notify.
  for (char d : paths::Drives().Letters()) list.push_back(DriveText(d));
  return list;
}

void DriveListBox::SetDrive(const std::string& v) {
  // Only the first character counts, so "d:\x" selects D; an empty text gives 0, which fails the
  // range test and raises Device unavailable like an unmapped letter.
  char letter = v.empty() ? 0 : static_cast<char>(text::UCase(v.substr(0, 1))[0]);
  if (letter < 'A' || letter > 'Z' || !paths::Drives().Root(letter))
    throw VbError(kErrDeviceUnavailable, "Device unavailable");
  std::string d = DriveText(letter);
  if (d == drive_) return;
  drive_ = d;
  Notify(Prop::Drive);
  FireChange();
}

void DriveListBox::Refresh() { Notify(Prop::Items); }

DirListBox::DirListBox(Form* form, std::string name, Rect geometry, int index)
    : Control(form, Kind::DirListBox, std::move(name), geometry, index) {
  try {
    path_ = paths::CurDir();
    Refresh();
  } catch (const VbError&) {
    path_.clear();
  }
}

namespace {
// A folder as the lists show it: full, no trailing "\" except at a drive's root. Raises the
// runtime's errors for a drive that is not ready or a folder that does not exist.
std::string ExistingFolder(const std::string& v) {
  std::string full = paths::Absolute(v);
  char drive = paths::DriveOf(full);
  // A drive that is not ready reports Device unavailable before the folder test could report Path
  // not found.
  if (drive != 0 && !paths::DriveReady(drive)) throw VbError(kErrDeviceUnavailable, "Device unavailable");
  if (!paths::FolderExists(full)) throw VbError(kErrPathNotFound, "Path not found");
  // The lists show the names as the disk spells them.
  if (drive != 0) {
    std::string onDisk = paths::ToWindows(paths::ToHost(full));
    // The disk's spelling replaces the text only when the two differ in case alone.
    if (onDisk.size() == full.size() && text::EqualsNoCase(onDisk, full)) full = onDisk;
  }
  // "C:\" keeps its backslash; "C:\DATA\" becomes "C:\DATA".
  if (full.size() > 3 && full.back() == '\\') full.pop_back();
  return full;
}

std::string Join(const std::string& folder, const std::string& name) {
  // Avoids a doubled backslash at a root: "C:\" with "x" gives "C:\x".
  return folder + (!folder.empty() && folder.back() == '\\' ? "" : "\\") + name;
}
}  // namespace

void DirListBox::SetPath(const std::string& v) {
  std::string full = ExistingFolder(v);
  if (full == path_) return;
  path_ = full;
  // The highlight returns to -1, Path itself, and the subfolders are reread before Change and
  // PathChange, so handlers see the new list.
  listIndex_ = -1;
  Refresh();
  Notify(Prop::Path);
  FireChange();
  Fire(*this, "PathChange", OnPathChange);
}

std::vector<std::string> DirListBox::Chain() const {
  std::vector<std::string> chain;
  // "C:\DATA\RUNS" yields "C:\", "C:\DATA", "C:\DATA\RUNS": the root, then the prefix before each
  // later backslash and the whole path. At a root the whole path repeats the root and is dropped;
  // an empty Path has no chain.
  if (path_.size() < 3) return chain;
  chain.push_back(path_.substr(0, 3));
  for (std::size_t i = 3; i <= path_.size(); ++i)
    if (i == path_.size() || path_[i] == '\\') chain.push_back(path_.substr(0, i));
  if (chain.size() > 1 && chain[1] == chain[0]) chain.erase(chain.begin() + 1);
  return chain;
}

std::string DirListBox::List(int i) const {
  if (i < 0) {
    std::vector<std::string> chain = Chain();
    // Negative entries count back from the chain's end: -1 is Path, minus the chain size the root;
    // anything further, or at or past ListCount, is empty.
    int k = static_cast<int>(chain.size()) + i;
    return k >= 0 ? chain[k] : std::string();
  }
  return i < ListCount() ? Join(path_, subfolders_[i]) : std::string();
}

void DirListBox::SetListIndex(int v) {
  if (v >= ListCount() || v < -static_cast<int>(Chain().size())) throw InvalidProperty();
  if (v == listIndex_) return;
  listIndex_ = v;
  Notify(Prop::ListIndex);
  FireClick();
}

void DirListBox::Refresh() {
  try {
    subfolders_ = path_.empty() ? std::vector<std::string>{} : paths::ListFolders(path_);
  } catch (const VbError&) {
    subfolders_.clear();
  }
  Notify(Prop::Items);
}

FileListBox::FileListBox(Form* form, std::string name, Rect geometry, int index)
    : Control(form, Kind::FileListBox, std::move(name), geometry, index) {
  try {
    path_ = paths::CurDir();
    Refresh();
  } catch (const VbError&) {
    path_.clear();
  }
}

void FileListBox::SetPath(const std::string& v) {
  std::string full = ExistingFolder(v);
  // Unlike the folder list, the same path still rereads the folder and keeps the selected file if
  // it remains; a new folder clears the selection first so Refresh keeps nothing. No Change fires.
  bool changed = full != path_;
  path_ = full;
  if (changed) listIndex_ = -1;  // a file of the same name in the new folder is another file
  Refresh();
  if (!changed) return;
  Notify(Prop::Path);
  Fire(*this, "PathChange", OnPathChange);
}

void FileListBox::SetPattern(const std::string& v) {
  pattern_ = v;
  Refresh();
  Notify(Prop::Pattern);
  Fire(*this, "PatternChange", OnPatternChange);
}

const std::string& FileListBox::List(int i) const {
  static const std::string kEmpty;
  return i >= 0 && i < ListCount() ? files_[i] : kEmpty;
}

void FileListBox::SetListIndex(int v) {
  if (v < -1 || v >= ListCount()) throw InvalidProperty();
  if (v == listIndex_) return;
  listIndex_ = v;
  Notify(Prop::ListIndex);
  FireClick();
}

std::string FileListBox::FileName() const { return listIndex_ >= 0 ? files_[listIndex_] : std::string(); }

void FileListBox::Refresh() {
  // The selected name is reselected silently by exact text after the reread; a vanished file, or a
  // failed read, leaves nothing selected.
  std::string selected = FileName();
  try {
    files_ = path_.empty() ? std::vector<std::string>{} : paths::ListFiles(path_, pattern_);
  } catch (const VbError&) {
    files_.clear();
  }
  listIndex_ = -1;
  for (int i = 0; i < ListCount(); ++i)
    if (!selected.empty() && files_[i] == selected) listIndex_ = i;
  Notify(Prop::Items);
}

}  // namespace corvane::forms
