/*
 * Keeps a text box's text, selection and caret and turns a typed character into an edit of the
 * selection. Every change to the selection or caret bumps selectionSets_; the focus move snapshots
 * that count around GotFocus through NoteFocusEntry, and the first click afterwards asks
 * TakeEntrySelection whether the selection GotFocus made is still untouched.
 */
#include "platform/forms/text_box.h"

#include <algorithm>

#include "platform/forms/forms_impl.h"
#include "platform/forms/host.h"

namespace corvane::forms {

TextBox::TextBox(Form* form, std::string name, Rect geometry, const std::string& text, int index)
    : Control(form, Kind::TextBox, std::move(name), geometry, index) {
  text_ = text;
}

void TextBox::SetText(const std::string& v) {
  bool changed = text_ != v;
  text_ = v;
  selStart_ = 0;
  selLength_ = 0;
  // Counted even when the text is unchanged, since the caret still moves to the start.
  ++selectionSets_;
  if (!changed) return;
  Notify(Prop::Text);
  FireChange();
}

void TextBox::SetSelStart(int v) {
  if (v < 0) throw InvalidProperty();
  selStart_ = std::min(v, static_cast<int>(text_.size()));
  selLength_ = 0;
  ++selectionSets_;
  Notify(Prop::Selection);
}

void TextBox::SetSelLength(int v) {
  if (v < 0) throw InvalidProperty();
  selLength_ = std::min(v, static_cast<int>(text_.size()) - selStart_);
  ++selectionSets_;
  Notify(Prop::Selection);
}

void TextBox::NoteFocusEntry(unsigned setsBefore) {
  // Pending only if GotFocus itself changed the selection and left something selected.
  entryPending_ = selectionSets_ != setsBefore && selLength_ > 0;
  entrySets_ = selectionSets_;
}

bool TextBox::TakeEntrySelection() {
  // Any selection setting after GotFocus makes the count differ, so the click no longer keeps it.
  const bool keeps = entryPending_ && selectionSets_ == entrySets_ && selLength_ > 0;
  entryPending_ = false;
  return keeps;
}

std::string TextBox::SelText() const { return text_.substr(selStart_, selLength_); }

void TextBox::SetSelText(const std::string& v) {
  std::string before = text_;
  text_ = text_.substr(0, selStart_) + v + text_.substr(selStart_ + selLength_);
  selStart_ += static_cast<int>(v.size());
  selLength_ = 0;
  ++selectionSets_;
  Notify(Prop::Text);
  Notify(Prop::Selection);
  if (text_ != before) FireChange();
}

void TextBox::TypeCharacter(int keyAscii) {
  if (locked_) return;
  // Backspace with nothing selected selects the character before the caret and deletes it; at the
  // start it does nothing.
  if (keyAscii == vbKeyBack) {
    if (selLength_ == 0) {
      if (selStart_ == 0) return;
      --selStart_;
      selLength_ = 1;
    }
    SetSelText("");
    return;
  }
  std::string insert;
  if (keyAscii == vbKeyReturn) {
    if (!multiLine_) return;
    insert = "\r\n";
  } else if (keyAscii < 32 || keyAscii > 255) {
    return;
  } else {
    insert = std::string(1, static_cast<char>(keyAscii));
  }
  // The limit counts the text after the selection is replaced: with MaxLength 5, text "abcde" and
  // "c" selected, typing one character keeps the length at 5 and is accepted.
  if (maxLength_ > 0 &&
      static_cast<int>(text_.size()) - selLength_ + static_cast<int>(insert.size()) > maxLength_) {
    // A full box takes no more, and says so as the desktop's edit boxes do.
    Beep();
    return;
  }
  SetSelText(insert);
}

}  // namespace corvane::forms
