/*
 * Holds a form's top-level window and draws the controls Qt has no ready widget for. A picture
 * box's Redraw either repaints at once or marks itself pending and joins one file-wide list. The
 * host asks PicturesDueIn how long it may wait, then calls FlushPictures, which repaints the
 * widgets whose time has come and keeps the rest listed. Each paint adds only the model's new
 * drawing operations to a kept image. Beneath caches a container's painting under a control, keyed
 * by everything that could change it.
 */
#include "platform/forms/qt/qt_widgets.h"

#include <QGroupBox>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/clock/clock.h"

#include "platform/forms/qt/qt_common.h"

namespace corvane::forms::qt {

// A zero-margin vertical layout lets client_ fill the whole window below any menu bar later set on
// that layout.
FormWindow::FormWindow(Form* form, std::function<void(Form&)> onClose)
    : QWidget(nullptr), form_(form), client_(new QWidget(this)), onClose_(std::move(onClose)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(client_);
  client_->setAutoFillBackground(true);
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // Qt never closes the window itself; only the callback decides, and after detach() the close box
  // does nothing.
  event->ignore();
  if (form_ != nullptr && onClose_) onClose_(*form_);
}

void FocusStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
  QProxyStyle::drawControl(element, option, painter, widget);
  // The focus mark is drawn over Fusion's normal drawing, and only while the control has the
  // focus.
  if (!(option->state & State_HasFocus)) return;
  if (element == CE_PushButton) {
    constexpr int kInsidePx = 4;
    painter->save();
    painter->setPen(QPen(option->palette.color(QPalette::ButtonText), 1, Qt::DotLine));
    painter->setBrush(Qt::NoBrush);
    // The -1 keeps the right and bottom edges 4 px inside too, since a 1 px outline of a QRect
    // covers one pixel more than its width: an 80×24 button gets a rectangle spanning pixels 4 to
    // 75 across.
    painter->drawRect(option->rect.adjusted(kInsidePx, kInsidePx, -kInsidePx - 1, -kInsidePx - 1));
    painter->restore();
  } else if (element == CE_ShapedFrame) {
    painter->save();
    painter->setPen(QPen(option->palette.color(QPalette::Highlight), 2));
    painter->setBrush(Qt::NoBrush);
    // Inset by 1 so the 2 px pen lies wholly inside the control's rectangle.
    painter->drawRect(QRectF(option->rect).adjusted(1, 1, -1, -1));
    painter->restore();
  }
}

namespace {
// The picture boxes with a repaint put off.
std::vector<QPointer<PictureWidget>>& Pendientes() {
  static std::vector<QPointer<PictureWidget>> pendientes;
  return pendientes;
}
}  // namespace

PictureWidget::PictureWidget(PictureBox* box, QWidget* parent) : QFrame(parent), box_(box) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  setAutoFillBackground(true);
}

void PictureWidget::Repaint() {
  pending_ = false;
  // Both clocks are stamped, so Redraw and Flush can measure the interval on either.
  lastClock_ = TheClock().Now();
  lastReal_.start();
  update();
}

void PictureWidget::Redraw() {
  const double now = TheClock().Now();
  // A repaint is due on the first call, when the program's clock went backwards, or after 0.2 s of
  // it or 1 s of real time. The 1e-9 absorbs floating error, so with a last repaint at 10.0 the
  // call at 10.2 is due while 10.15 is put off.
  const bool due = lastClock_ < 0 || now < lastClock_ || now - lastClock_ >= kRepaintSeconds - 1e-9 || !lastReal_.isValid() ||
                   lastReal_.elapsed() >= kRealMilliseconds;
  if (due) {
    Repaint();
    return;
  }
  // A widget already pending is not listed twice.
  if (!pending_) Pendientes().push_back(this);
  pending_ = true;
}

void PictureWidget::Flush() {
  if (!pending_) return;
  const double now = TheClock().Now();
  // Pending is only ever set after a Repaint, so lastClock_ and lastReal_ are set here.
  if (now < lastClock_ || now - lastClock_ >= kRepaintSeconds - 1e-9 || lastReal_.elapsed() >= kRealMilliseconds) Repaint();
}

qint64 PictureWidget::DueIn() const {
  // The real time left is capped by the program's clock. With 300 ms of real time elapsed and 0.05
  // s of a real clock, 700 ms drops to 150 ms.
  qint64 ms = std::max<qint64>(0, kRealMilliseconds - lastReal_.elapsed());
  // On a virtual clock the program's time stands still while the loop sleeps: real time decides.
  const Clock& clock = TheClock();
  if (!clock.IsVirtual()) {
    const double seconds = lastClock_ + kRepaintSeconds - clock.Now();
    ms = std::min(ms, std::max<qint64>(0, static_cast<qint64>(std::ceil(seconds * 1000))));
  }
  return ms;
}

qint64 PicturesDueIn() {
  qint64 first = -1;
  for (const QPointer<PictureWidget>& w : Pendientes())
    if (!w.isNull() && w->Pending()) first = first < 0 ? w->DueIn() : std::min(first, w->DueIn());
  return first;
}

void FlushPictures() {
  auto& p = Pendientes();
  if (p.empty()) return;
  // Swapping the list out drops the destroyed widgets and those repainted; the widgets still
  // pending go back.
  std::vector<QPointer<PictureWidget>> ahora;
  ahora.swap(p);
  for (const QPointer<PictureWidget>& w : ahora) {
    if (w.isNull()) continue;
    w->Flush();
    if (w->Pending()) p.push_back(w);
  }
}

void PictureWidget::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (box_ == nullptr) return;
  const QRect inside = contentsRect();
  if (inside.isEmpty()) return;
  const std::vector<DrawOp>& ops = box_->Drawing();
  const qreal ratio = devicePixelRatioF();
  const QSize size = inside.size() * ratio;
  // Start again when the box was cleared, or what the image was drawn for changed.
  if (kept_.size() != size || clears_ != box_->Clears() || ops.size() < drawn_ || palette_ != palette().cacheKey()) {
    // The image is sized in device pixels, and its ratio lets painting use logical coordinates.
    kept_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    kept_.setDevicePixelRatio(ratio);
    kept_.fill(Qt::transparent);
    drawn_ = 0;
    clears_ = box_->Clears();
    palette_ = palette().cacheKey();
  }
  if (drawn_ < ops.size()) {
    QPainter painter(&kept_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The model keeps what was drawn in twips of the box's inside; the frame sits around it.
    const double sx = box_->Width() > 0 ? static_cast<double>(inside.width()) / (box_->Width() / double(kTwipsPerPixel)) : 1;
    const double sy = box_->Height() > 0 ? static_cast<double>(inside.height()) / (box_->Height() / double(kTwipsPerPixel)) : 1;
    auto point = [&](double tx, double ty) { return QPointF(tx / kTwipsPerPixel * sx, ty / kTwipsPerPixel * sy); };
    for (std::size_t i = drawn_; i < ops.size(); ++i) {
      const DrawOp& op = ops[i];
      QColor colour = VbColor(op.color);
      // System colours drawn with: grey text, or the text colour.
      if (!colour.isValid())
        colour = palette().color(op.color == vbGrayText ? QPalette::Disabled : QPalette::Active, QPalette::WindowText);
      QPen pen(colour);
      pen.setWidth(std::max(1, op.width));
      painter.setPen(pen);
      switch (op.type) {
        case DrawOp::Line: painter.drawLine(point(op.tx1, op.ty1), point(op.tx2, op.ty2)); break;
        case DrawOp::Point: painter.drawPoint(point(op.tx1, op.ty1)); break;
        // Cls draws nothing here; clears are caught by the Clears() count above.
        case DrawOp::Cls: break;
      }
    }
    drawn_ = ops.size();
  }
  QPainter painter(this);
  painter.setClipRect(inside);
  // Clipping keeps the kept image off the frame.
  painter.drawImage(inside.topLeft(), kept_);
}

Beneath::Key Beneath::Now(const QWidget* w) {
  const QWidget* container = w->parentWidget();
  Key k;
  k.place = w->geometry();
  k.container = container->size();
  k.palette = container->palette().cacheKey();
  if (const auto* group = qobject_cast<const QGroupBox*>(container)) k.title = group->title();
  k.font = container->font().key();
  k.enabled = container->isEnabled();
  k.active = container->isActiveWindow();
  k.ratio = w->devicePixelRatioF();
  return k;
}

void Beneath::Paint(QWidget* w) {
  QWidget* container = w->parentWidget();
  const Key now = Now(w);
  // The container is rendered again only when something in the key differs from the last picture.
  if (picture_.isNull() || !(now == taken_)) {
    // The container's own painting (its background, a group box's frame and title) where the
    // control stands, without its controls.
    picture_ = QPixmap(w->size() * now.ratio);
    picture_.setDevicePixelRatio(now.ratio);
    // The window colour comes first, for spots where the container paints no background.
    picture_.fill(container->palette().color(QPalette::Window));
    // Only the container's background is rendered, not its child widgets, so sibling controls stay
    // out of the picture.
    container->render(&picture_, QPoint(), QRegion(w->geometry()), QWidget::DrawWindowBackground);
    taken_ = now;
  }
  QPainter painter(w);
  painter.drawPixmap(0, 0, picture_);
}

LineWidget::LineWidget(LineShape* line, QWidget* parent) : QWidget(parent), line_(line) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  place();
}

void LineWidget::place() {
  if (line_ == nullptr) return;
  int x1 = Px(line_->X1()), y1 = Px(line_->Y1()), x2 = Px(line_->X2()), y2 = Px(line_->Y2());
  // The +1 gives a horizontal or vertical line one pixel of width: (10,5)–(10,40) covers 1×36.
  setGeometry(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
}

void LineWidget::paintEvent(QPaintEvent*) {
  if (line_ == nullptr) return;
  QPainter painter(this);
  QColor colour = VbColor(line_->ForeColor());
  painter.setPen(colour.isValid() ? colour : palette().color(QPalette::WindowText));
  int x1 = Px(line_->X1()), y1 = Px(line_->Y1()), x2 = Px(line_->X2()), y2 = Px(line_->Y2());
  QPoint origin(std::min(x1, x2), std::min(y1, y2));
  // The ends are drawn relative to the top-left corner, so a rising line (0,35)–(30,0) keeps its
  // direction.
  painter.drawLine(QPoint(x1, y1) - origin, QPoint(x2, y2) - origin);
}

}  // namespace corvane::forms::qt
