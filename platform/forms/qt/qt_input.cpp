// The operator's mouse and keys: what Qt's widgets report goes to the model through Operator,
// as the scripted host's operator does.
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QTextCursor>

#include <algorithm>
#include <utility>

#include "platform/forms/qt/qt_host.h"
#include "platform/forms/qt/qt_host_impl.h"

namespace corvane::forms::qt {

namespace {

bool HasShortcut(Form& form, int keyCode, int shift) {
  return FindShortcut(form, ShortcutName(keyCode, shift)) != nullptr;
}

// The runtime's key code of a Qt key, 0 for keys the program never sees.
int VbKeyCode(int key) {
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return vbKeyF1 + (key - Qt::Key_F1);
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
  switch (key) {
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Home: return 36;
    case Qt::Key_End: return 35;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    default: return 0;
  }
}

int VbShift(Qt::KeyboardModifiers m) {
  int s = 0;
  if (m & Qt::ShiftModifier) s |= vbShiftMask;
  if (m & Qt::ControlModifier) s |= vbCtrlMask;
  if (m & Qt::AltModifier) s |= vbAltMask;
  return s;
}

}  // namespace

void QtHost::Impl::FocusChanged(Form&, Control* now) {
  if (!Alive(now)) return;
  QWidget* w = controls[now].widget;
  if (w != nullptr && !w->hasFocus()) w->setFocus(Qt::OtherFocusReason);
}

void QtHost::Impl::ClickFromWidget(QWidget* w) {
  Control* c = ControlOf(w);
  if (c == nullptr) return;
  Dispatch([c] { Operator::Click(*c); }, c);
}

void QtHost::Impl::PickFromCombo(QComboBox* b, int index) {
  Control* c = ControlOf(b);
  if (c == nullptr || index < 0) return;
  if (c->kind() == Kind::DriveListBox) {
    auto* drives = static_cast<DriveListBox*>(c);
    std::string drive = W(b->itemText(index));
    Dispatch([drives, drive] { Operator::SelectDrive(*drives, drive); }, c);
  } else {
    Dispatch([c, index] { Operator::Select(*c, index); }, c);
  }
}

void QtHost::Impl::PickFromList(QListWidget* l, int row) {
  Control* c = ControlOf(l);
  if (c == nullptr || row < 0) return;
  int index = row;
  if (c->kind() == Kind::DirListBox) index = row - l->property("corvaneChain").toInt();
  Dispatch([c, index] { Operator::Select(*c, index); }, c);
}

void QtHost::Impl::SelectionFromLine(QLineEdit* e) {
  Control* c = ControlOf(e);
  if (c == nullptr || c->kind() != Kind::TextBox || !e->hasFocus()) return;
  auto* box = static_cast<TextBox*>(c);
  int start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
  int length = e->hasSelectedText() ? static_cast<int>(e->selectedText().size()) : 0;
  if (box->SelStart() != start || box->SelLength() != length) {
    box->SetSelStart(start);
    box->SetSelLength(length);
  }
}

void QtHost::Impl::SelectionFromEditor(QPlainTextEdit* e) {
  Control* c = ControlOf(e);
  if (c == nullptr || c->kind() != Kind::TextBox || !e->hasFocus()) return;
  auto* box = static_cast<TextBox*>(c);
  QTextCursor cursor = e->textCursor();
  int start = ModelPos(box->Text(), cursor.selectionStart());
  int end = ModelPos(box->Text(), cursor.selectionEnd());
  if (box->SelStart() != start || box->SelLength() != end - start) {
    box->SetSelStart(start);
    box->SetSelLength(end - start);
  }
}

void QtHost::Impl::WakeCaret() {
  if (QApplication::cursorFlashTime() != caretFlash) QApplication::setCursorFlashTime(caretFlash);
  // Once a tenth of the rest at most: a key held down repeats many times a second.
  if (caretRest.remainingTime() < kCaretBlinkMilliseconds - kCaretBlinkMilliseconds / 10) caretRest.start();
}

bool QtHost::Impl::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: ++operatorActions; break;
    default: break;
  }
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) WakeCaret();
  if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason) {
    if (auto* b = qobject_cast<QAbstractButton*>(watched); b != nullptr && b->isDown() && ControlOf(b) != nullptr) cutPress = b;
  }
  switch (event->type()) {
    case QEvent::KeyPress: return Key(watched, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn: {
      // The control that has the focus always shows it, however the focus got there (the style
      // otherwise marks buttons, lists and check boxes only after Qt itself moved the focus by
      // Tab, and here the model moves it).
      if (auto* w = qobject_cast<QWidget*>(watched); w != nullptr && dynamic_cast<FormWindow*>(w->window()) != nullptr)
        w->window()->setAttribute(Qt::WA_KeyboardFocusChange);
      auto reason = static_cast<QFocusEvent*>(event)->reason();
      // Our own moves find the model's focus already there; window activation gives back the
      // focus the model already has.
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
      Control* c = ControlOf(watched);
      if (c == nullptr || !c->Focusable() || c->HasFocus() || c->Parent().ActiveControl() == c) return false;
      if (reason == Qt::MouseFocusReason && c->kind() == Kind::TextBox) {
        // A click into a text box: the selection its GotFocus makes (a number box's whole text)
        // stays, as after Tab; the press that follows would put the caret over it.
        auto* box = static_cast<TextBox*>(c);
        Operator::Entry entry = Operator::Entry::Lost;
        Dispatch([box, &entry] { entry = Operator::EnterText(*box); });
        keepsSelection = entry == Operator::Entry::Selection && Alive(c) ? c : nullptr;
      } else {
        Dispatch([c] { Operator::Focus(*c); });
      }
      return false;
    }
    case QEvent::MouseButtonPress: {
      cutPress = nullptr;
      const Control* keeps = std::exchange(keepsSelection, nullptr);
      const bool left = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
      Control* c = ControlOf(watched);
      pressKept = keeps != nullptr && keeps == c && left;
      if (!pressKept && left && c != nullptr && keeps == nullptr && c->kind() == Kind::TextBox && c->HasFocus()) {
        // A click into the box that has the focus already: the first one since the box took it
        // (as its window opened, or by Tab) keeps the selection its GotFocus made.
        auto* box = static_cast<TextBox*>(c);
        Operator::Entry entry = Operator::Entry::Caret;
        Dispatch([box, &entry] { entry = Operator::ClickInto(*box); });
        pressKept = entry == Operator::Entry::Selection && Alive(c);
      }
      return pressKept;
    }
    case QEvent::MouseMove:
      return pressKept && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton);
    case QEvent::MouseButtonRelease: {
      pressKept = false;
      auto* m = static_cast<QMouseEvent*>(event);
      if (QWidget* cut = std::exchange(cutPress, nullptr); cut != nullptr && cut == watched && m->button() == Qt::LeftButton) {
        // Qt let go of the press when the window lost the activation: released over the button, it
        // is still a click (a button Qt holds down still clicks by itself).
        auto* b = static_cast<QAbstractButton*>(cut);
        if (!b->isDown() && b->isEnabled() && b->rect().contains(b->mapFromGlobal(m->globalPosition().toPoint())))
          QTimer::singleShot(0, this, [this, b = QPointer<QAbstractButton>(b)] {
            if (b != nullptr) ClickFromWidget(b);
          });
      }
      Control* c = ControlOf(watched);
      if (c == nullptr || !c->OnMouseUp || (m->button() != Qt::LeftButton && m->button() != Qt::RightButton))
        return false;
      QWidget* w = controls[c].widget;
      QPoint local = w != nullptr ? w->mapFromGlobal(m->globalPosition().toPoint()) : QPoint();
      int button = m->button() == Qt::RightButton ? vbRightButton : vbLeftButton;
      int shift = VbShift(m->modifiers());
      float x = static_cast<float>(Twips(local.x())), y = static_cast<float>(Twips(local.y()));
      // After Qt has finished with the click (the list highlights the entry first).
      QTimer::singleShot(0, this, [this, c, button, shift, x, y] {
        if (Alive(c)) Dispatch([c, button, shift, x, y] { Operator::MouseUp(*c, button, shift, x, y); });
      });
      return false;
    }
    default: return false;
  }
}

bool QtHost::Impl::Key(QObject* watched, QKeyEvent* k) {
  if (qobject_cast<QMenuBar*>(watched) != nullptr) return false;  // keyboard use of the menu bar
  // A key that a control did not take travels on to its parents: it was handled once already.
  if (k == passedKey && k->timestamp() == passedKeyTime) return false;
  Form* form = FormOf(watched);
  if (form == nullptr || !form->IsLoaded()) return false;
  Control* c = ControlOf(watched);
  // Keys go to the control that has the focus in the model; when Qt's focus got ahead of it
  // (a window that was not active), the model's focus moves first.
  if (c != nullptr && c->Focusable() && form->ActiveControl() != c) {
    Dispatch([c] { Operator::Focus(*c); });
    if (!Alive(c) || form->ActiveControl() != c) return true;
  }
  int key = k->key();
  int shift = VbShift(k->modifiers());
  auto type = [&](std::string keys) {
    Dispatch([form, keys] { Operator::Type(*form, keys); }, c);
    return true;
  };
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return type("\r");
    case Qt::Key_Escape: return type("\x1b");
    case Qt::Key_Backspace: return type("\b");
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      // Both ways along the model's order (Qt's own chain is the widgets' creation order).
      if (key == Qt::Key_Tab && shift == 0) return type("\t");
      if ((shift & ~vbShiftMask) != 0) return false;
      Dispatch([form] { Operator::KeyDown(*form, vbKeyTab, vbShiftMask); }, c);
      return true;
    default: break;
  }
  bool command = (shift & (vbCtrlMask | vbAltMask)) != 0;
  QString chars = k->text();
  if (!command && !chars.isEmpty() && chars[0].isPrint()) return type(W(chars));
  int code = VbKeyCode(key);
  if (code == 0) return false;
  // Menu shortcuts first; then the usual editing keys of a text box; then the KeyDown events.
  if (!HasShortcut(*form, code, shift) && c != nullptr && c->kind() == Kind::TextBox && (shift & vbCtrlMask)) {
    auto* box = static_cast<TextBox*>(c);
    if (code == 'C' || code == 'A') return false;
    if (code == 'V' || code == 'X') {
      Dispatch([box, code] {
        if (box->Locked()) return;
        if (code == 'X') {
          QApplication::clipboard()->setText(Q(box->SelText()));
          box->SetSelText("");
        } else {
          std::string paste = W(QApplication::clipboard()->text());
          if (!box->MultiLine()) paste = paste.substr(0, paste.find_first_of("\r\n"));
          if (box->MaxLength() > 0) {
            int room = box->MaxLength() - static_cast<int>(box->Text().size()) + box->SelLength();
            paste = paste.substr(0, static_cast<std::size_t>(std::max(0, room)));
          }
          box->SetSelText(paste);
        }
      }, c);
      return true;
    }
  }
  bool navigation = code == vbKeyLeft || code == vbKeyRight || code == vbKeyUp || code == vbKeyDown ||
                    code == 35 || code == 36 || code == 33 || code == 34;
  // A grid's arrows move the model's current cell; Up and Down in a box that handles its own
  // KeyDown (the floating edit box of a grid) are that handler's.
  bool modelMove = !command && c != nullptr &&
                   ((c->kind() == Kind::FlexGrid && code >= vbKeyLeft && code <= vbKeyDown) ||
                    (c->OnKeyDown && (code == vbKeyUp || code == vbKeyDown)));
  if (navigation && !command && !modelMove && c != nullptr && c->kind() != Kind::CommandButton &&
      c->kind() != Kind::CheckBox && c->kind() != Kind::OptionButton) {
    // Caret and highlight moves stay Qt's; the model follows through the widget's signals.
    return false;
  }
  // Menu shortcuts and the text boxes' own keys are the model's. Other keys raise KeyDown and
  // then keep Qt's meaning for the control (F4 opens a combo's list, Delete in a grid, ...).
  bool model = HasShortcut(*form, code, shift) || c == nullptr || c->kind() == Kind::TextBox || modelMove;
  Dispatch([form, code, shift] { Operator::KeyDown(*form, code, shift); }, c);
  if (model) return true;
  passedKey = k;
  passedKeyTime = k->timestamp();
  return false;
}

}  // namespace corvane::forms::qt
