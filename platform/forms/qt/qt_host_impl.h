#pragma once
// The Qt renderer's inside (QtHost::Impl), shared by its parts: qt_host.cpp (the host's calls,
// the dispatch of the operator's actions, the wake for what falls due), qt_windows.cpp (a form's window),
// qt_controls.cpp (the widget of each control), qt_input.cpp (the operator's mouse and keys),
// qt_menus.cpp (menu bars and pop-up menus) and qt_host_dialogs.cpp (message boxes, the file
// dialog, help and viewers).
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/operator.h"
#include "platform/forms/qt/qt_common.h"
#include "platform/forms/qt/qt_widgets.h"

namespace corvane::forms::qt {

// The runtime's fonts, by metric-compatible families.
QFont QtFont(const corvane::forms::Font& f);
// The program's colours on a widget's enabled look; system colours keep the palette.
void SetColour(QWidget* w, QPalette::ColorRole role, long vb);
// Positions in a multi-line box: the model counts CR LF as two characters, Qt's editor as one.
int WidgetPos(const std::string& model, int pos);
int ModelPos(const std::string& model, int wpos);

struct QtHostImpl : public Observer, public QObject {
  struct Binding {
    QPointer<QWidget> widget;
    // The model's font the widget was last given: a Qt font is built only when it changes.
    std::optional<corvane::forms::Font> font;
  };
  struct Window {
    QPointer<FormWindow> window;
    QPointer<QMenuBar> menuBar;
    bool menusDirty = false;
  };

  std::unique_ptr<QApplication> ownedApp;
  std::unordered_map<const Control*, Binding> controls;
  std::unordered_map<const QObject*, Control*> byWidget;
  std::unordered_map<const Form*, Window> windows;
  std::unordered_map<const Menu*, QPointer<QAction>> actions;
  std::vector<std::pair<Form*, QEventLoop*>> modalLoops;
  // The event loop sleeps until something is due: the wake goes off when the next window timer
  // tick or clock task falls due, or a picture's repaint put off may come (Arm), and delivers them
  // (Tick). Nothing else wakes the program while it waits for the operator.
  QTimer wake;
  bool sleeping = false;  // SleepUntilEvent wakes for the clock itself
  // When DoEvents last took the window's events (QtHost::DoEvents).
  static constexpr qint64 kEventsMilliseconds = 20;
  QElapsedTimer eventsTaken;
  // The text caret blinks while the operator works, and rests lit kCaretBlinkMilliseconds after
  // their last key or click, as the desktops that stop it do: a caret that blinks in a window left
  // alone would wake the program twice a second for good. The next key or click sets it blinking.
  static constexpr int kCaretBlinkMilliseconds = 10000;
  QTimer caretRest;
  int caretFlash = 0;  // the desktop's blink period (QApplication::cursorFlashTime)
  void WakeCaret();
  int exitCode = 0;
  bool running = false;
  bool showingUntrapped = false;
  const QKeyEvent* passedKey = nullptr;  // the last key left to Qt after the model saw it
  quint64 passedKeyTime = 0;
  // A text box that a mouse press has just entered with its text selected: the press must not put
  // the caret over that selection (nor may the drag that follows it extend it).
  const Control* keepsSelection = nullptr;
  bool pressKept = false;
  // A button of ours held down by the operator when the window system took the activation from its
  // window (another window showing up): Qt lets go of the press, and its release over the button
  // is the click the operator made all the same.
  QPointer<QWidget> cutPress;
  // The operator's key and mouse button presses and releases so far: a sleep between two polls of a
  // wait ends at the next one (SleepUntilEvent).
  std::uint64_t operatorActions = 0;

  // ---- dispatch of the operator's actions (qt_host.cpp)

  template <class F>
  void Dispatch(F&& action, Control* touched = nullptr) {
    try {
      EventFromLoop event;
      action();
    } catch (const OperatorError&) {
      // The window does not allow it (a control disabled meanwhile): nothing happens.
    } catch (const VbError& e) {
      Untrapped(QString("Run-time error '%1':\n\n%2").arg(e.Number()).arg(Q(e.Description())));
    } catch (const std::exception& e) {
      Untrapped(QString::fromLocal8Bit(e.what()));
    }
    // Qt may have changed its widget before the model decided (a check box toggled, a list
    // highlighted); the model's state is the one that stays.
    if (touched != nullptr && controls.count(touched) != 0) Apply(*touched);
    AfterEvents();
  }

  bool Alive(const Control* c) const { return c != nullptr && controls.count(c) != 0; }

  // A run-time error that no handler trapped. The program goes on (nothing is lost by closing
  // it); one box at a time, so a timer that keeps failing cannot pile boxes up.
  void Untrapped(const QString& message);
  void AfterEvents();
  // The control and the form a Qt object belongs to. Boxes, dialogs and pop-up menus are windows
  // of their own (even when a form is their parent): their keys and clicks are Qt's.
  static bool OtherWindow(const QObject* o);
  Control* ControlOf(const QObject* o) const;
  Form* FormOf(const QObject* o) const;

  // Timers tick whenever the event loop turns, also inside a modal window, a box or DoEvents.
  void Tick();
  // Sets the wake for what falls due next, as the event loop (any of them: the program's, a modal
  // window's, a box's) is about to sleep or has woken.
  void Arm();

  // ---- windows (qt_windows.cpp)

  void FormLoaded(Form& form) override;
  void FormShown(Form& form, bool modal) override;
  void FormShownWithoutActivating(Form& form) override;
  void FormRaised(Form& form) override;
  // Puts the form's window on the screen; `activate` false leaves the activation where it is.
  void Present(Form& form, bool modal, bool activate);
  void FormHidden(Form& form) override;
  void FormUnloaded(Form& form) override;
  void FormChanged(Form& form, Prop) override;
  void EndModal(Form& form);
  void ApplyForm(Form& form);
  // The client area: what the form's size leaves inside its frame, caption and menu bar, and at
  // least enough for every control.
  void FitClient(Form& form);
  void Place(Form& form);

  // ---- menus (qt_menus.cpp)

  void BuildMenus(Form& form);
  void Fill(QMenu* menu, Menu& parent);
  void Bind(Menu& item, QAction* a);
  void UpdateMenu(Menu& item);

  // ---- controls (qt_controls.cpp)

  void ControlChanged(Control& control, Prop what) override;
  void ControlAdded(Control& control) override;
  void ControlRemoved(Control& control) override;

  // The model's focus is the window's. Qt moves the focus to a neighbour when the control that has
  // it is disabled or hidden, and the model would follow (onto EXIT while a run holds its buttons,
  // where an Enter would end the program). The focus waits on the window itself instead, where no
  // key reaches a control, until the model moves it or its control can take it again.
  void ParkFocus(Form& form, QWidget* leaving);
  void ResumeFocus(Form& form);

  // A label whose caption the program changes faster than anyone reads it (an axis position while
  // its drive moves, a hundred times a second) shows a new caption at most every
  // kCaptionMilliseconds of real time: one that comes sooner is held and shown, the latest one,
  // when that time is up (ShowHeldCaptions). True when the caption is held.
  static constexpr qint64 kCaptionMilliseconds = 250;
  struct Caption {
    QElapsedTimer shown;
    bool held = false;
  };
  std::unordered_map<const Control*, Caption> captions;
  QTimer captionTimer;
  bool HoldCaption(const Control& c);
  // A label's caption changed, and nothing else of it: its text (and its size, when it sizes
  // itself) is all that is set, not every property as Apply sets them.
  void ApplyCaption(Control& c);
  // A label's or a text box's colours changed, and nothing else of it (the busy indicator's blink):
  // only they are set.
  void ApplyColours(Control& c);
  void ApplyLabelColours(Label& label, QLabel* l);
  // Shows the held captions whose time has come (every one with `all`: a test that reads the
  // widgets, a picture of the window) and sets the timer for the rest.
  void ShowHeldCaptions(bool all);

  // Whether a widget stands on its container alone: the container fills its background and no
  // control lies beneath the widget.
  static bool OnItsContainerAlone(const QWidget* w);

  void Create(Control& c);
  void Forget(Control& c);
  void Reparent(Control& c);
  // Writes every property of the control into its widget, touching only what differs.
  void Apply(Control& c);
  static void SetItems(QComboBox* b, const std::vector<std::string>& items);
  static void SetItems(QListWidget* l, const std::vector<std::string>& items);
  static void SetRow(QListWidget* l, int row);
  void ApplyTextBox(TextBox& box, QWidget* w);
  void ApplyDirList(DirListBox& dirs, QListWidget* l);
  void ApplyRichText(RichTextBox& box, QTextEdit* e);
  void ApplyGrid(FlexGrid& grid, QTableWidget* t);

  // ---- from the widgets to the model (qt_input.cpp)

  void FocusChanged(Form&, Control* now) override;

  void ClickFromWidget(QWidget* w);
  void PickFromCombo(QComboBox* b, int index);
  void PickFromList(QListWidget* l, int row);
  void SelectionFromLine(QLineEdit* e);
  void SelectionFromEditor(QPlainTextEdit* e);
  // Keys, focus and mouse releases of every widget of our windows pass here first.
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool Key(QObject* watched, QKeyEvent* k);
};

}  // namespace corvane::forms::qt
