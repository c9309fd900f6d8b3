#pragma once
// The Qt widgets that draw the model's controls that Qt has no ready widget for, and the window
// of a form.
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFrame>
#include <QImage>
#include <QProxyStyle>
#include <QRadioButton>
#include <QWidget>

#include <cstddef>
#include <cstdint>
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

// A picture box: the model's drawing (twips inside the box) over its background. What has been
// drawn is kept in an image, and a repaint draws only what the model drew since onto it, so a
// line costs the same however much the box already holds; the image starts again when the box is
// cleared, or its size or colours change. The model's drawing asks for repaints (Redraw) at most
// every kRepaintSeconds of the program's clock: one asked for meanwhile comes when that time has
// passed, or a second of real time where the program's clock stands still (a virtual one), as the
// host's events turn (FlushPictures).
class PictureWidget : public QFrame {
 public:
  static constexpr double kRepaintSeconds = 0.2;
  static constexpr qint64 kRealMilliseconds = 1000;

  explicit PictureWidget(PictureBox* box, QWidget* parent);
  void detach() { box_ = nullptr; }
  // The model has drawn (or cleared): a repaint now, or once the interval has passed.
  void Redraw();
  // The repaint put off, when its time has come.
  void Flush();
  bool Pending() const { return pending_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Repaint();
  PictureBox* box_;
  QImage kept_;                  // the drawing so far, inside the frame
  std::size_t drawn_ = 0;        // operations of the model's drawing in kept_
  std::uint64_t clears_ = 0;     // the model's clear count when kept_ was begun
  qint64 palette_ = 0;           // the palette kept_ was drawn with (system colours)
  double lastClock_ = -1;        // the program's clock at the last repaint asked for
  QElapsedTimer lastReal_;       // and real time
  bool pending_ = false;
};

// The repaints of the picture boxes put off whose time has come.
void FlushPictures();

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
