#pragma once
// The base of every control: name and index, geometry in twips, the common properties, the focus
// and the events a form binds; and the plain controls that only show (labels, frames, lines).
#include <functional>
#include <string>

#include "platform/forms/basics.h"

namespace corvane::forms {

class Control {
 public:
  Control(Form* form, Kind kind, std::string name, Rect geometry, int index = -1);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  Kind kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  int Index() const { return index_; }  // -1 outside a control array
  // "cmdAceptar" or "chkEjes(2)".
  std::string FullName() const;
  Form& Parent() const { return *form_; }

  int Left() const { return geometry_.left; }
  int Top() const { return geometry_.top; }
  int Width() const { return geometry_.width; }
  int Height() const { return geometry_.height; }
  const Rect& Geometry() const { return geometry_; }
  void Move(int left, int top, int width = -1, int height = -1);
  void SetLeft(int v) { Move(v, Top()); }
  void SetTop(int v) { Move(Left(), v); }
  void SetWidth(int v) { Move(Left(), Top(), v, Height()); }
  void SetHeight(int v) { Move(Left(), Top(), Width(), v); }

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool v);
  // True when this control and every container of it are visible and enabled.
  bool Usable() const;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v);
  virtual std::string Text() const { return text_; }
  virtual void SetText(const std::string& v);

  const std::string& ToolTipText() const { return toolTip_; }
  void SetToolTipText(const std::string& v);
  long ForeColor() const { return foreColor_; }
  void SetForeColor(long v);
  long BackColor() const { return backColor_; }
  void SetBackColor(long v);
  const corvane::forms::Font& Font() const { return font_; }
  void SetFont(const corvane::forms::Font& v);
  int Alignment() const { return alignment_; }
  void SetAlignment(int v);
  int TabIndex() const { return tabIndex_; }
  void SetTabIndex(int v) { tabIndex_ = v; }
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool v) { tabStop_ = v; }
  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& v) { tag_ = v; }
  // Frame or picture box that holds this control; its position is relative to it.
  Control* Container() const { return container_; }
  void SetContainer(Control* container);

  // Kinds that can hold the focus.
  bool Focusable() const;
  // Moves the focus here; "Invalid procedure call" when the control cannot take it. On a hidden
  // form the control gets the focus when the form is shown.
  void SetFocus();
  bool HasFocus() const;

  // Events; a form binds them to its handlers.
  std::function<void()> OnClick, OnDblClick, OnChange, OnGotFocus, OnLostFocus;
  std::function<void(int& keyAscii)> OnKeyPress;
  std::function<void(int& keyCode, int shift)> OnKeyDown, OnKeyUp;
  std::function<void(int button, int shift, float x, float y)> OnMouseDown, OnMouseUp;

  void FireClick();
  void FireDblClick();
  void FireChange();

  // For the renderer: properties that the renderer maps and the model otherwise ignores.
  void Notify(Prop what);

 protected:
  std::string text_;
  std::string caption_;

 private:
  friend class Form;
  Form* form_;
  Kind kind_;
  std::string name_;
  int index_;
  Rect geometry_;
  bool visible_ = true;
  bool enabled_ = true;
  std::string toolTip_;
  long foreColor_ = vbWindowText;
  long backColor_ = vbWindowBackground;
  corvane::forms::Font font_;
  int alignment_ = vbLeftJustify;
  int tabIndex_ = 0;
  bool tabStop_ = true;
  std::string tag_;
  Control* container_ = nullptr;
};

// Runs one event handler of a control ("Click") by the rules of events.h, named
// "frmX.cmdY_Click" in its box.
void RunHandler(const Control& control, const char* event, const std::function<void()>& body);

// Runs a control's handler on a copy: a handler may unload the control whose event it is
// handling.
template <class... A>
void Fire(const Control& control, const char* event, const std::function<void(A...)>& handler, A... args) {
  if (!handler) return;
  auto copy = handler;
  RunHandler(control, event, [&] { copy(args...); });
}

class Label : public Control {
 public:
  Label(Form* form, std::string name, Rect geometry, const std::string& caption = "", int index = -1);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v) { autoSize_ = v; Notify(Prop::Style); }
  int BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int v) { borderStyle_ = v; Notify(Prop::Style); }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v) { transparent_ = v; Notify(Prop::Style); }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v) { wordWrap_ = v; Notify(Prop::Style); }

 private:
  bool autoSize_ = false;
  int borderStyle_ = 0;
  bool transparent_ = false;
  bool wordWrap_ = false;
};

class Frame : public Control {
 public:
  Frame(Form* form, std::string name, Rect geometry, const std::string& caption = "", int index = -1);
};

// A straight line drawn on the form (design-time decoration).
class LineShape : public Control {
 public:
  LineShape(Form* form, std::string name, int x1, int y1, int x2, int y2, int index = -1);
  int X1() const { return Left(); }
  int Y1() const { return Top(); }
  int X2() const { return Left() + Width(); }
  int Y2() const { return Top() + Height(); }
};

}  // namespace corvane::forms
