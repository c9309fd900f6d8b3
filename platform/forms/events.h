#pragma once
// How the window model tells and runs: the observers a renderer registers, which hear of every
// change of a form or a control, and the rules by which an event from the loop runs its handlers.
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/basics.h"

namespace corvane::forms {

class Observer {
 public:
  virtual ~Observer() = default;
  virtual void FormLoaded(Form&) {}
  virtual void FormShown(Form&, bool /*modal*/) {}
  // A form shown without taking the activation (Form::ShowWithoutActivating); an observer for
  // which that makes no difference hears of it as any modeless show.
  virtual void FormShownWithoutActivating(Form& form) { FormShown(form, false); }
  // A form shown already, asked to show again: it comes to the front and becomes the active window.
  virtual void FormRaised(Form&) {}
  virtual void FormHidden(Form&) {}
  virtual void FormUnloaded(Form&) {}  // the form object stays valid until CollectUnloadedForms
  virtual void FormChanged(Form&, Prop) {}
  virtual void ControlChanged(Control&, Prop) {}
  virtual void ControlAdded(Control&) {}    // an element loaded into a control array at run time
  virtual void ControlRemoved(Control&) {}  // an element unloaded; the object dies right after
  virtual void FocusChanged(Form&, Control* /*now*/) {}
  virtual void ModalLoopStarted(Form&) {}
  virtual void ModalLoopEnded(Form&) {}
};
void AddObserver(Observer* observer);
void RemoveObserver(Observer* observer);
// The observers as they are now: an observer may register or leave while it is told.
std::vector<Observer*> Observers();
template <class F>
void EachObserver(F&& f) {
  for (Observer* o : Observers()) f(*o);
}

// Holds the event depth while a handler runs.
class EventScope {
 public:
  EventScope();
  ~EventScope();
  static int Depth();
};

// An event that the loop delivers: an operator's action (Operator, the renderer) or a timer tick.
// A run-time error that escapes the first handler such an event runs would end the program; it
// is shown instead in a box with the error's description, a line break and the handler's name
// ("frmProcesado.cmdAceptar_Click"), titled with the program's title, and the program goes on.
// The handlers that handler calls in turn (a property change firing Click, a window's Load)
// pass their errors up to it, so that it can trap them itself; a cancelled file dialog that
// escapes is passed over silently. Other exceptions are faults of the program and travel on.
class EventFromLoop {
 public:
  EventFromLoop();
  ~EventFromLoop();
  EventFromLoop(const EventFromLoop&) = delete;
  EventFromLoop& operator=(const EventFromLoop&) = delete;

 private:
  bool outer_;
};
// Runs one event handler by those rules, named in its box by its procedure ("frmX.cmdY_Click");
// a control's and a form's handlers go through RunHandler of control.h and form.h.
void RunHandler(const std::string& procedure, const std::function<void()>& body);

void NotifyControlAdded(Control& control);
void NotifyControlRemoved(Control& control);

}  // namespace corvane::forms
