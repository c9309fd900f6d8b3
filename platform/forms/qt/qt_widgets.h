#pragma once
// The Qt widgets that draw the model's controls that Qt has no ready widget for, and the window
// of a form.
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QProxyStyle>
#include <QRadioButton>
#include <QWidget>

#include <functional>

#include "platform/forms/forms.h"

namespace corvane::forms::qt {

// A form's top-level window: the menu bar and the client area that holds the controls. The close
// box goes to the model (which unloads the form or not); Qt never closes it by itself.
class FormWindow : public QWidget {
 public:
  FormWindow(Form* form, std::function<void(Form&)> onClose);
  Form* form() const { return form_; }
  QWidget* client() const { return client_; }
  void detach() { form_ = nullptr; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Form* form_;
  QWidget* client_;
  std::function<void(Form&)> onClose_;
};

// The style of every window: Fusion, with a mark on every control that has the focus. Fusion marks
// a focused button only by the highlighted outline that the default button always has, and a
// list, a read-only box or a picture not at all; here a focused button has the classic dotted
// rectangle inside its face, and a focused framed control (list, multi-line box, grid, picture)
// a frame in the highlight colour.
class FocusStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
};

// Check boxes and option buttons answer a click anywhere on the control, as on Windows, not only
// on the mark and the caption.
class CheckWidget : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};
class OptionWidget : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// A picture box: replays the model's drawing (twips inside the box) over its background.
class PictureWidget : public QFrame {
 public:
  explicit PictureWidget(PictureBox* box, QWidget* parent);
  void detach() { box_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PictureBox* box_;
};

// A line drawn on the form; it covers the rectangle between its ends and lets the mouse through.
class LineWidget : public QWidget {
 public:
  explicit LineWidget(LineShape* line, QWidget* parent);
  void detach() { line_ = nullptr; }
  void place();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  LineShape* line_;
};

}  // namespace corvane::forms::qt
