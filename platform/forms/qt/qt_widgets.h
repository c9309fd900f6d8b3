#pragma once
// The Qt widgets that draw the model's controls that Qt has no ready widget for, and the window
// of a form.
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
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
  // Real milliseconds until the repaint put off may come (0: now).
  qint64 DueIn() const;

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
// Real milliseconds until the first repaint put off may come; negative when none is put off.
qint64 PicturesDueIn();

// What a see-through control's container draws beneath it. A label or a text box on its
// container's own colour lets the container show through it (round a text box's corners), as on
// Windows where a frame and its controls share the button face; drawn as a see-through widget,
// every change of the control would have the container paint itself again beneath it (a group box
// its frame and its title): a few times a second for an axis position while its drive moves, or
// for the busy indicator's blink. Such a control keeps a picture of what its container draws
// beneath it, taken again only when the container or the control's place in it changes, and paints
// that under its own drawing: a change repaints the control alone. (One over another control of its
// window, which the picture would leave out, stays see-through.)
class Beneath {
 public:
  // Paints on `w` what its container draws beneath it.
  void Paint(QWidget* w);
  void Forget() { picture_ = QPixmap(); }

 private:
  // What the picture was taken with.
  struct Key {
    QRect place;
    QSize container;
    qint64 palette = 0;
    QString title;
    QString font;
    bool enabled = false;
    bool active = false;
    qreal ratio = 0;
    bool operator==(const Key&) const = default;
  };
  static Key Now(const QWidget* w);
  QPixmap picture_;
  Key taken_;
};

template <class Base>
class OverContainer : public Base {
 public:
  using Base::Base;
  // Whether the control paints what lies beneath it itself (Apply decides it from its colour and its
  // place): it is then opaque to Qt, which paints nothing of the container under it.
  void SetPaintsBeneath(bool on) {
    if (this->testAttribute(Qt::WA_OpaquePaintEvent) == on) return;
    this->setAttribute(Qt::WA_OpaquePaintEvent, on);
    beneath_.Forget();
    this->update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (this->testAttribute(Qt::WA_OpaquePaintEvent) && this->parentWidget() != nullptr) beneath_.Paint(this);
    Base::paintEvent(event);
  }

 private:
  Beneath beneath_;
};

// A label, and a one-line text box.
using LabelWidget = OverContainer<QLabel>;
using LineEditWidget = OverContainer<QLineEdit>;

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
