#include "platform/forms/qt/qt_host.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPixmap>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/clock/clock.h"
#include "platform/forms/qt/qt_dialogs.h"
#include "platform/forms/qt/qt_host_impl.h"

namespace corvane::forms::qt {

void QtHost::Impl::Untrapped(const QString& message) {
  if (showingUntrapped) {
    std::fprintf(stderr, "corvane: %s\n", message.toLocal8Bit().constData());
    return;
  }
  showingUntrapped = true;
  Tell(QMessageBox::Critical, QApplication::applicationName(), message);
  showingUntrapped = false;
}

void QtHost::Impl::AfterEvents() {
  if (EventScope::Depth() == 0) CollectUnloadedForms();
  if (running && modalLoops.empty()) {
    bool anyVisible = false;
    for (Form* f : LoadedForms())
      if (f->Visible()) anyVisible = true;
    if (!anyVisible) QCoreApplication::exit(exitCode);
  }
}

bool QtHost::Impl::OtherWindow(const QObject* o) {
  auto* w = qobject_cast<const QWidget*>(o);
  return w != nullptr && w->isWindow() && dynamic_cast<const FormWindow*>(w) == nullptr;
}

Control* QtHost::Impl::ControlOf(const QObject* o) const {
  for (; o != nullptr && !OtherWindow(o); o = o->parent()) {
    auto it = byWidget.find(o);
    if (it != byWidget.end()) return it->second;
    if (dynamic_cast<const FormWindow*>(o) != nullptr) return nullptr;
  }
  return nullptr;
}

Form* QtHost::Impl::FormOf(const QObject* o) const {
  for (; o != nullptr && !OtherWindow(o); o = o->parent())
    if (auto* w = dynamic_cast<const FormWindow*>(o)) return w->form();
  return nullptr;
}

void QtHost::Impl::Tick() {
  FlushPictures();
  Dispatch([] { RunDueTimers(); });
}

void QtHost::Impl::Arm() {
  if (sleeping) return;
  // Milliseconds until the first thing due; negative: nothing is.
  qint64 left = TimersDue() ? 0 : -1;
  auto first = [&left](qint64 ms) { left = left < 0 ? ms : std::min(left, ms); };
  Clock& clock = TheClock();
  if (const double next = clock.NextDue(); next >= 0) {
    const double seconds = next - clock.Now();
    // A virtual clock's time passes only when the program waits: what it has due later comes then.
    if (seconds <= 0) first(0);
    else if (!clock.IsVirtual()) first(static_cast<qint64>(std::ceil(seconds * 1000)));
  }
  if (const qint64 ms = PicturesDueIn(); ms >= 0) first(ms);
  // Set again only when something falls due sooner than the wake goes off: a loop that turns many
  // times a second leaves it as it is (a wake for what is no longer due goes off once for nothing).
  if (left < 0) return;
  const int ms = static_cast<int>(std::min<qint64>(left, 24 * 3600 * 1000));
  if (wake.isActive() && wake.remainingTime() <= ms + 1) return;
  wake.start(ms);
}

// ---------------------------------------------------------------------------------------------

namespace {

// The style's palette with the classic disabled look: a disabled text box shows the button face
// and every disabled text is grey, so a control the operator cannot use never looks usable.
QPalette ClassicPalette() {
  QPalette p = QApplication::style()->standardPalette();
  const QColor face = p.color(QPalette::Active, QPalette::Window);
  const QColor grey(128, 128, 128);
  p.setColor(QPalette::Disabled, QPalette::Base, face);
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, grey);
  return p;
}

}  // namespace

QtHost::QtHost(int& argc, char** argv) : impl_(std::make_unique<Impl>()) {
  if (QApplication::instance() == nullptr) impl_->ownedApp = std::make_unique<QApplication>(argc, argv);
  // One look on every desktop and off screen, close to the classic one.
  if (dynamic_cast<FocusStyle*>(QApplication::style()) == nullptr)
    QApplication::setStyle(new FocusStyle(QStyleFactory::create("Fusion")));
  QApplication::setPalette(ClassicPalette());
  QApplication::setApplicationName("corvane");
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setFont(QtFont(corvane::forms::Font{}));
  qApp->installEventFilter(impl_.get());
  AddObserver(impl_.get());
  SetHost(this);
  // The window timers run on the clock; the wake delivers their ticks when they fall due, in
  // whichever event loop is turning then.
  impl_->wake.setSingleShot(true);
  impl_->wake.setTimerType(Qt::PreciseTimer);
  QObject::connect(&impl_->wake, &QTimer::timeout, impl_.get(), [this] { impl_->Tick(); });
  if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance()) {
    QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, impl_.get(), [this] { impl_->Arm(); });
    QObject::connect(loop, &QAbstractEventDispatcher::awake, impl_.get(), [this] { impl_->Arm(); });
  }
  impl_->caretFlash = QApplication::cursorFlashTime();
  impl_->caretRest.setSingleShot(true);
  impl_->caretRest.setInterval(Impl::kCaretBlinkMilliseconds);
  QObject::connect(&impl_->caretRest, &QTimer::timeout, impl_.get(), [] { QApplication::setCursorFlashTime(0); });
  impl_->caretRest.start();
  impl_->captionTimer.setSingleShot(true);
  QObject::connect(&impl_->captionTimer, &QTimer::timeout, impl_.get(), [this] { impl_->ShowHeldCaptions(false); });
}

QtHost::~QtHost() {
  impl_->wake.stop();
  impl_->captionTimer.stop();
  impl_->caretRest.stop();
  if (qApp != nullptr) QApplication::setCursorFlashTime(impl_->caretFlash);
  SetHost(nullptr);
  RemoveObserver(impl_.get());
  if (qApp != nullptr) qApp->removeEventFilter(impl_.get());
  for (auto& [form, window] : impl_->windows)
    if (window.window) {
      window.window->detach();
      delete window.window;
    }
  impl_->windows.clear();
  impl_->controls.clear();
  impl_->byWidget.clear();
  impl_->actions.clear();
  impl_.reset();
}

int QtHost::Run() {
  bool anyVisible = false;
  for (Form* f : LoadedForms())
    if (f->Visible()) anyVisible = true;
  if (!anyVisible) return impl_->exitCode;
  impl_->running = true;
  int code = QApplication::exec();
  impl_->running = false;
  return code;
}

void QtHost::Quit(int exitCode) {
  impl_->exitCode = exitCode;
  QCoreApplication::exit(exitCode);
}

void QtHost::ProcessEvents() {
  impl_->ShowHeldCaptions(true);
  FlushPictures();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  impl_->Dispatch([] { RunDueTimers(); });
}

bool QtHost::SaveImage(Form& form, const std::string& hostPath) {
  auto it = impl_->windows.find(&form);
  if (it == impl_->windows.end() || !it->second.window) return false;
  impl_->ShowHeldCaptions(true);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QPixmap picture = it->second.window->grab();
  return !picture.isNull() && picture.save(QString::fromStdString(hostPath), "PNG");
}

void* QtHost::WidgetOf(const Control& control) const {
  auto it = impl_->controls.find(&control);
  return it == impl_->controls.end() ? nullptr : static_cast<QWidget*>(it->second.widget);
}

void* QtHost::WindowOf(const Form& form) const {
  auto it = impl_->windows.find(&form);
  return it == impl_->windows.end() ? nullptr : static_cast<QWidget*>(it->second.window);
}

void* QtHost::ActionOf(const Menu& menu) const {
  auto it = impl_->actions.find(&menu);
  return it == impl_->actions.end() ? nullptr : static_cast<QAction*>(it->second);
}

void QtHost::RunModal(Form& form) {
  if (!form.IsLoaded() || !form.Visible()) return;
  QEventLoop loop;
  impl_->modalLoops.emplace_back(&form, &loop);
  loop.exec(QEventLoop::DialogExec);
  auto& loops = impl_->modalLoops;
  loops.erase(std::remove_if(loops.begin(), loops.end(), [&](const auto& p) { return p.second == &loop; }), loops.end());
}

void QtHost::DoEvents() {
  FlushPictures();
  // On the real clock the window's events are taken every kEventsMilliseconds at most: a loop that
  // lets them through at each point of a sweep, hundreds of times a second, would turn the whole
  // event loop each time, nearly always for nothing, and the operator's click waits no longer
  // than that. (A virtual clock's run passes in moments of real time: its events are taken each
  // time, as a test plays them.)
  if (TheClock().IsVirtual() || !impl_->eventsTaken.isValid() || impl_->eventsTaken.elapsed() >= Impl::kEventsMilliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    impl_->eventsTaken.start();
  }
  RunDueTimers();
}

void QtHost::SleepUntilEvent(double until) {
  Clock& clock = TheClock();
  const std::uint64_t actions = impl_->operatorActions;
  // The caller wakes for the clock's next task itself (until is no later) and delivers the timer
  // ticks after.
  const bool sleeping = std::exchange(impl_->sleeping, true);
  impl_->wake.stop();
  // A caption held back is shown when the sleep ends (a poll's period later at most), not by a
  // wake of its own in between.
  impl_->captionTimer.stop();
  QTimer end;
  end.setSingleShot(true);
  end.setTimerType(Qt::PreciseTimer);
  for (;;) {
    const double left = until - clock.Now();
    if (left <= 0 || impl_->operatorActions != actions) break;
    end.start(std::max(1, static_cast<int>(std::ceil(left * 1000))));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  impl_->sleeping = sleeping;
  impl_->eventsTaken.start();
  impl_->ShowHeldCaptions(false);
}

void QtHost::Beep() { QApplication::beep(); }

void QtHost::EndProgram() {
  for (auto& [form, window] : impl_->windows)
    if (window.window) window.window->hide();
  std::fflush(nullptr);
  // Nothing of the program may run any more (no unload events, no timers, no Qt clean-up that
  // could call back into forms).
  std::_Exit(0);
}

}  // namespace corvane::forms::qt
