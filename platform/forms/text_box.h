#pragma once
// The text box: its text, the selection and the caret, and what a typed character does to them.
#include <string>

#include "platform/forms/control.h"

namespace corvane::forms {

class TextBox : public Control {
 public:
  TextBox(Form* form, std::string name, Rect geometry, const std::string& text = "", int index = -1);
  // Setting the text from code puts the caret at the start and raises Change when it differs.
  void SetText(const std::string& v) override;
  int MaxLength() const { return maxLength_; }  // 0: no limit; limits typing only
  void SetMaxLength(int v) { maxLength_ = v; Notify(Prop::Style); }
  int SelStart() const { return selStart_; }
  void SetSelStart(int v);  // also empties the selection
  int SelLength() const { return selLength_; }
  void SetSelLength(int v);
  std::string SelText() const;
  void SetSelText(const std::string& v);  // replaces the selection, caret after it
  bool Locked() const { return locked_; }
  void SetLocked(bool v) { locked_ = v; Notify(Prop::Locked); }
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool v) { multiLine_ = v; Notify(Prop::Style); }
  int ScrollBars() const { return scrollBars_; }
  void SetScrollBars(int v) { scrollBars_ = v; Notify(Prop::Style); }
  bool Borderless() const { return borderless_; }
  void SetBorderless(bool v) { borderless_ = v; Notify(Prop::Style); }

  // What typing one character does to the text (after KeyPress let it through).
  void TypeCharacter(int keyAscii);

  // Counts every setting of the selection or the caret (a text set from code puts the caret at the
  // start): tells an operator's click whether the box's GotFocus selected its text.
  unsigned SelectionSets() const { return selectionSets_; }

  // The selection a GotFocus made (a number box selects its whole text) waits for the first click
  // into the box, which keeps it, however the box took the focus: by a click, by Tab, or as its
  // window opened. Called by the focus move after GotFocus, with the count of selection settings
  // from before it.
  void NoteFocusEntry(unsigned setsBefore);
  // True, once, when the box still holds the selection its GotFocus made and no click has entered
  // it since: the click then keeps it. Any later click puts the caret where it falls.
  bool TakeEntrySelection();

 private:
  unsigned selectionSets_ = 0;
  unsigned entrySets_ = 0;
  bool entryPending_ = false;
  int maxLength_ = 0;
  int selStart_ = 0;
  int selLength_ = 0;
  bool locked_ = false;
  bool multiLine_ = false;
  int scrollBars_ = 0;
  bool borderless_ = false;
};

}  // namespace corvane::forms
