#include "platform/forms/qt/qt_host.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QEventLoop>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTableWidget>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/forms/operator.h"
#include "platform/forms/qt/qt_common.h"
#include "platform/forms/qt/qt_dialogs.h"
#include "platform/forms/qt/qt_widgets.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"

namespace corvane::forms::qt {

namespace {

// Window frame of the runtime's fixed single border at 96 dpi, in pixels: the form's Width and
// Height count the frame, the caption and the menu bar; the controls sit in what is left.
constexpr int kFramePx = 3;
constexpr int kCaptionPx = 23;
constexpr int kMenuBarPx = 20;

// The runtime's fonts, by metric-compatible families.
QFont QtFont(const corvane::forms::Font& f) {
  QString name = Q(f.name);
  QString family = "Liberation Sans";
  QString lower = name.toLower();
  if (lower.contains("courier") || lower.contains("mono") || lower.contains("fixedsys") || lower.contains("terminal"))
    family = "Liberation Mono";
  else if (lower.contains("times") || (lower.contains("serif") && !lower.contains("sans")))
    family = "Liberation Serif";
  QFont font(family);
  font.setStyleHint(family == "Liberation Mono" ? QFont::Monospace : QFont::SansSerif);
  // Points at 96 dpi, as the designs were drawn.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(f.size * 96.0 / 72.0))));
  font.setBold(f.bold);
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  return font;
}

// "&File" keeps its access key for buttons and menus; labels show "&&" as "&" and drop single "&".
QString LabelText(const std::string& caption) {
  QString s = Q(caption);
  s.replace("\r\n", "\n");
  QString out;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == '&') {
      if (i + 1 < s.size() && s[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += s[i];
  }
  return out;
}

Qt::Alignment QtAlignment(int vb) {
  switch (vb) {
    case vbRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case vbCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// System colours (high bit set) keep the palette; real colours replace it.
void SetColour(QWidget* w, QPalette::ColorRole role, long vb) {
  QColor c = VbColor(vb);
  QPalette p = w->palette();
  QColor want = c.isValid() ? c : QApplication::palette(w).color(role);
  if (p.color(role) == want) return;
  p.setColor(role, want);
  w->setPalette(p);
}

// Multi-line boxes hold CR LF; Qt's editors a single line feed.
QString EditorText(const std::string& model) {
  QString s = Q(model);
  s.replace("\r\n", "\n");
  return s;
}
int WidgetPos(const std::string& model, int pos) {
  int w = 0;
  for (int i = 0; i < pos && i < static_cast<int>(model.size()); ++i)
    if (!(model[i] == '\r' && i + 1 < static_cast<int>(model.size()) && model[i + 1] == '\n')) ++w;
  return w;
}
int ModelPos(const std::string& model, int wpos) {
  int w = 0, i = 0;
  const int n = static_cast<int>(model.size());
  while (i < n && w < wpos) {
    if (model[i] == '\r' && i + 1 < n && model[i + 1] == '\n') ++i;
    ++i;
    ++w;
  }
  return i;
}

std::string ShortcutName(int keyCode, int shift) {
  std::string name;
  if (shift & vbCtrlMask) name += "Ctrl+";
  if (shift & vbShiftMask) name += "Shift+";
  if (shift & vbAltMask) name += "Alt+";
  if (keyCode >= vbKeyF1 && keyCode < vbKeyF1 + 12) return name + "F" + std::to_string(keyCode - vbKeyF1 + 1);
  if (keyCode == vbKeyDelete) return name + "Del";
  return name + std::string(1, static_cast<char>(keyCode));
}

bool HasShortcut(const Form& form, int keyCode, int shift) {
  std::string name = ShortcutName(keyCode, shift);
  for (Control* c : form.Controls())
    if (c->kind() == Kind::Menu && text::EqualsNoCase(static_cast<Menu*>(c)->Shortcut(), name)) return true;
  return false;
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

// ---------------------------------------------------------------------------------------------

struct QtHost::Impl : public Observer, public QObject {
  struct Binding {
    QPointer<QWidget> widget;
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
  QTimer pump;
  int exitCode = 0;
  bool running = false;
  bool showingUntrapped = false;
  const QKeyEvent* passedKey = nullptr;  // the last key left to Qt after the model saw it
  quint64 passedKeyTime = 0;

  // ---- dispatch of the operator's actions

  template <class F>
  void Dispatch(F&& action, Control* touched = nullptr) {
    try {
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

  // A run-time error that no handler trapped. The program goes on (nothing is lost by closing
  // it); one box at a time, so a timer that keeps failing cannot pile boxes up.
  void Untrapped(const QString& message) {
    if (showingUntrapped) {
      std::fprintf(stderr, "corvane: %s\n", message.toLocal8Bit().constData());
      return;
    }
    showingUntrapped = true;
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), message);
    showingUntrapped = false;
  }

  void AfterEvents() {
    if (EventScope::Depth() == 0) CollectUnloadedForms();
    if (running && modalLoops.empty()) {
      bool anyVisible = false;
      for (Form* f : LoadedForms())
        if (f->Visible()) anyVisible = true;
      if (!anyVisible) QCoreApplication::exit(exitCode);
    }
  }

  // The control and the form a Qt object belongs to. Boxes, dialogs and pop-up menus are windows
  // of their own (even when a form is their parent): their keys and clicks are Qt's.
  static bool OtherWindow(const QObject* o) {
    auto* w = qobject_cast<const QWidget*>(o);
    return w != nullptr && w->isWindow() && dynamic_cast<const FormWindow*>(w) == nullptr;
  }
  Control* ControlOf(const QObject* o) const {
    for (; o != nullptr && !OtherWindow(o); o = o->parent()) {
      auto it = byWidget.find(o);
      if (it != byWidget.end()) return it->second;
      if (dynamic_cast<const FormWindow*>(o) != nullptr) return nullptr;
    }
    return nullptr;
  }
  Form* FormOf(const QObject* o) const {
    for (; o != nullptr && !OtherWindow(o); o = o->parent())
      if (auto* w = dynamic_cast<const FormWindow*>(o)) return w->form();
    return nullptr;
  }
  bool Alive(const Control* c) const { return c != nullptr && controls.count(c) != 0; }

  // ---- windows

  void FormLoaded(Form& form) override {
    auto* window = new FormWindow(&form, [this](Form& f) { Dispatch([&] { Operator::CloseBox(f); }); });
    windows[&form].window = window;
    window->setObjectName(Q(form.Name()));
    ApplyForm(form);
    for (Control* c : form.Controls()) Create(*c);
    for (Control* c : form.Controls()) Reparent(*c);
    for (Control* c : form.Controls()) Apply(*c);
    BuildMenus(form);
    FitClient(form);
  }

  void FormShown(Form& form, bool modal) override {
    auto it = windows.find(&form);
    if (it == windows.end() || !it->second.window) return;
    FormWindow* w = it->second.window;
    if (it->second.menusDirty) BuildMenus(form);
    FitClient(form);
    w->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    // An owned window stays in front of its owner (the window system's transient parent; Qt's
    // parent would tie the windows' lifetimes together).
    Form* owner = form.Owner();
    if (owner == nullptr && modal && !ModalStack().empty()) owner = ModalStack().back();  // not yet this one
    if (owner != nullptr && windows.count(owner) != 0 && windows[owner].window) {
      w->winId();
      windows[owner].window->winId();
      if (w->windowHandle() != nullptr) w->windowHandle()->setTransientParent(windows[owner].window->windowHandle());
    }
    Place(form);
    w->show();
    if (QGuiApplication::platformName() != "offscreen") {  // nothing to raise off screen
      w->raise();
      w->activateWindow();
    }
    if (Control* active = form.ActiveControl()) FocusChanged(form, active);
  }

  void FormHidden(Form& form) override {
    auto it = windows.find(&form);
    if (it != windows.end() && it->second.window) it->second.window->hide();
    EndModal(form);
  }

  void FormUnloaded(Form& form) override {
    EndModal(form);
    for (Control* c : form.Controls()) {
      Forget(*c);
      if (c->kind() == Kind::Menu) actions.erase(static_cast<Menu*>(c));
    }
    auto it = windows.find(&form);
    if (it != windows.end()) {
      if (FormWindow* w = it->second.window) {
        w->detach();
        w->hide();
        w->deleteLater();
      }
      windows.erase(it);
    }
  }

  void FormChanged(Form& form, Prop) override { ApplyForm(form); }

  void ControlChanged(Control& control, Prop what) override {
    if (control.kind() == Kind::Menu) {
      UpdateMenu(static_cast<Menu&>(control));
      return;
    }
    if (!Alive(&control)) return;
    if (what == Prop::Container) Reparent(control);
    Apply(control);
  }

  void ControlAdded(Control& control) override {
    if (windows.count(&control.Parent()) == 0) return;
    if (control.kind() == Kind::Menu) {
      windows[&control.Parent()].menusDirty = true;
      QTimer::singleShot(0, this, [this, f = &control.Parent()] {
        if (windows.count(f) != 0 && windows[f].menusDirty) BuildMenus(*f);
      });
      return;
    }
    Create(control);
    Reparent(control);
    Apply(control);
  }

  void ControlRemoved(Control& control) override {
    if (control.kind() == Kind::Menu) {
      if (auto it = actions.find(static_cast<Menu*>(&control)); it != actions.end()) {
        if (it->second) it->second->setVisible(false);
        actions.erase(it);
      }
      return;
    }
    Forget(control);
  }

  void FocusChanged(Form&, Control* now) override {
    if (!Alive(now)) return;
    QWidget* w = controls[now].widget;
    if (w != nullptr && !w->hasFocus()) w->setFocus(Qt::OtherFocusReason);
  }

  void EndModal(Form& form) {
    for (auto& [f, loop] : modalLoops)
      if (f == &form) loop->quit();
  }

  void ApplyForm(Form& form) {
    auto it = windows.find(&form);
    if (it == windows.end() || !it->second.window) return;
    FormWindow* w = it->second.window;
    w->setWindowTitle(Q(form.Caption()));
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    if (form.ControlBox()) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (form.ControlBox() && form.MinButton()) flags |= Qt::WindowMinimizeButtonHint;
    if (form.ControlBox() && form.MaxButton() && form.BorderStyle() == vbSizable) flags |= Qt::WindowMaximizeButtonHint;
    if (w->windowFlags() != flags) {
      bool visible = w->isVisible();
      w->setWindowFlags(flags);
      if (visible) w->show();
    }
    SetColour(w->client(), QPalette::Window, form.BackColor());
    w->client()->setEnabled(form.Enabled());
    FitClient(form);
  }

  // The client area: what the form's size leaves inside its frame, caption and menu bar, and at
  // least enough for every control.
  void FitClient(Form& form) {
    auto it = windows.find(&form);
    if (it == windows.end() || !it->second.window) return;
    FormWindow* w = it->second.window;
    bool menu = it->second.menuBar != nullptr && !it->second.menuBar->actions().isEmpty();
    int width = Px(form.Width()) - 2 * kFramePx;
    int height = Px(form.Height()) - 2 * kFramePx - kCaptionPx - (menu ? kMenuBarPx : 0);
    for (Control* c : form.Controls()) {
      if (c->Container() != nullptr || c->kind() == Kind::Menu || c->kind() == Kind::Timer ||
          c->kind() == Kind::CommonDialog || !c->Visible())
        continue;
      width = std::max(width, Px(c->Left() + c->Width()));
      height = std::max(height, Px(c->Top() + c->Height()));
    }
    width = std::max(width, 60);
    height = std::max(height, 20);
    w->client()->setFixedSize(width, height);
    w->adjustSize();
    if (form.BorderStyle() != vbSizable) {
      w->setFixedSize(w->sizeHint());
      return;
    }
    // A sizable window opens at the form's size (the fixed client gave the layout its size) and
    // then lets the operator make it smaller or larger.
    const QSize abierta = w->size();
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    w->client()->setMinimumSize(0, 0);
    w->client()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    w->resize(abierta);
  }

  void Place(Form& form) {
    FormWindow* w = windows[&form].window;
    QRect screen = w->screen() != nullptr ? w->screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
    QRect area = screen;
    if (form.StartUpPosition() == vbStartUpOwner && form.Owner() != nullptr && windows.count(form.Owner()) != 0 &&
        windows[form.Owner()].window)
      area = windows[form.Owner()].window->frameGeometry();
    QSize size = w->size();
    switch (form.StartUpPosition()) {
      case vbStartUpManual: w->move(Px(form.Left()), Px(form.Top())); break;
      case vbStartUpOwner:
      case vbStartUpScreen:
        w->move(area.center().x() - size.width() / 2, std::max(screen.top(), area.center().y() - size.height() / 2));
        break;
      default: break;
    }
  }

  // ---- menus

  void BuildMenus(Form& form) {
    Window& win = windows[&form];
    win.menusDirty = false;
    if (!win.window) return;
    std::vector<Menu*> bar = form.MenuBar();
    for (Control* c : form.Controls())
      if (c->kind() == Kind::Menu) actions.erase(static_cast<Menu*>(c));
    if (win.menuBar) {
      win.menuBar->hide();
      win.menuBar->deleteLater();
      win.menuBar = nullptr;
    }
    bool any = false;
    for (Menu* m : bar) any = any || m->Visible();
    if (!any) return;
    auto* menuBar = new QMenuBar(win.window);
    menuBar->setNativeMenuBar(false);
    win.window->layout()->setMenuBar(menuBar);
    win.menuBar = menuBar;
    for (Menu* top : bar) {
      if (!top->Visible()) continue;  // a pop-up menu, shown through PopupMenu
      if (top->Items().empty()) {
        QAction* a = menuBar->addAction(Q(top->Caption()));
        Bind(*top, a);
        continue;
      }
      QMenu* menu = menuBar->addMenu(Q(top->Caption()));
      Bind(*top, menu->menuAction());
      Fill(menu, *top);
    }
  }

  void Fill(QMenu* menu, Menu& parent) {
    for (Menu* item : parent.Items()) {
      QAction* a;
      if (item->IsSeparator()) {
        a = menu->addSeparator();
      } else if (!item->Items().empty()) {
        QMenu* sub = menu->addMenu(Q(item->Caption()));
        a = sub->menuAction();
        Fill(sub, *item);
      } else {
        a = menu->addAction(Q(item->Caption()));
      }
      Bind(*item, a);
    }
  }

  void Bind(Menu& item, QAction* a) {
    actions[&item] = a;
    UpdateMenu(item);
    if (item.IsSeparator() || !item.Items().empty()) return;
    Menu* target = &item;
    QObject::connect(a, &QAction::triggered, this, [this, target] {
      if (actions.count(target) == 0) return;
      Dispatch([target] { Operator::ChooseMenu(*target); });
    });
  }

  void UpdateMenu(Menu& item) {
    auto it = actions.find(&item);
    if (it == actions.end() || !it->second) return;
    QAction* a = it->second;
    if (!item.IsSeparator()) {
      // The shortcut is shown beside the caption; the key itself reaches the model, which runs it
      // before any control sees the key, as the runtime did.
      QString caption = Q(item.Caption());
      if (!item.Shortcut().empty()) caption += "\t" + Q(item.Shortcut());
      a->setText(caption);
      a->setCheckable(item.Checked());
      a->setChecked(item.Checked());
    }
    a->setEnabled(item.Enabled());
    a->setVisible(item.Visible());
  }

  // ---- controls

  void Create(Control& c) {
    if (controls.count(&c) != 0) return;
    auto wit = windows.find(&c.Parent());
    if (wit == windows.end() || !wit->second.window) return;
    QWidget* parent = wit->second.window->client();
    QWidget* w = nullptr;
    switch (c.kind()) {
      case Kind::Label: {
        auto* l = new QLabel(parent);
        l->setTextFormat(Qt::PlainText);
        w = l;
        break;
      }
      case Kind::TextBox: {
        auto& box = static_cast<TextBox&>(c);
        if (box.MultiLine()) {
          auto* e = new QPlainTextEdit(parent);
          e->setTabChangesFocus(true);
          QObject::connect(e, &QPlainTextEdit::cursorPositionChanged, this, [this, e] { SelectionFromEditor(e); });
          QObject::connect(e, &QPlainTextEdit::selectionChanged, this, [this, e] { SelectionFromEditor(e); });
          w = e;
        } else {
          auto* e = new QLineEdit(parent);
          QObject::connect(e, &QLineEdit::cursorPositionChanged, this, [this, e] { SelectionFromLine(e); });
          QObject::connect(e, &QLineEdit::selectionChanged, this, [this, e] { SelectionFromLine(e); });
          w = e;
        }
        w->setFocusPolicy(Qt::StrongFocus);
        break;
      }
      case Kind::CommandButton: {
        auto* b = new QPushButton(parent);
        b->setAutoDefault(false);
        QObject::connect(b, &QPushButton::clicked, this, [this, b] { ClickFromWidget(b); });
        w = b;
        w->setFocusPolicy(Qt::TabFocus);
        break;
      }
      case Kind::CheckBox: {
        auto* b = new CheckWidget(parent);
        b->setTristate(true);
        QObject::connect(b, &QCheckBox::clicked, this, [this, b] { ClickFromWidget(b); });
        w = b;
        w->setFocusPolicy(Qt::TabFocus);
        break;
      }
      case Kind::OptionButton: {
        auto* b = new OptionWidget(parent);
        b->setAutoExclusive(false);
        QObject::connect(b, &QRadioButton::clicked, this, [this, b] { ClickFromWidget(b); });
        w = b;
        w->setFocusPolicy(Qt::TabFocus);
        break;
      }
      case Kind::ComboBox:
      case Kind::DriveListBox: {
        auto* b = new QComboBox(parent);
        b->setInsertPolicy(QComboBox::NoInsert);
        QObject::connect(b, &QComboBox::activated, this, [this, b](int index) { PickFromCombo(b, index); });
        w = b;
        w->setFocusPolicy(Qt::StrongFocus);
        break;
      }
      case Kind::ListBox:
      case Kind::FileListBox:
      case Kind::DirListBox: {
        auto* l = new QListWidget(parent);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setUniformItemSizes(true);
        QObject::connect(l, &QListWidget::currentRowChanged, this, [this, l](int row) { PickFromList(l, row); });
        QObject::connect(l, &QListWidget::itemDoubleClicked, this, [this, l] {
          Control* ctl = ControlOf(l);
          if (ctl != nullptr) Dispatch([ctl] { Operator::DoubleClick(*ctl); }, ctl);
        });
        w = l;
        w->setFocusPolicy(Qt::StrongFocus);
        break;
      }
      case Kind::Frame: w = new QGroupBox(parent); break;
      case Kind::PictureBox: w = new PictureWidget(static_cast<PictureBox*>(&c), parent); break;
      case Kind::Line: w = new LineWidget(static_cast<LineShape*>(&c), parent); break;
      case Kind::RichTextBox: {
        auto* e = new QTextEdit(parent);
        e->setAcceptRichText(false);
        e->setReadOnly(true);
        w = e;
        break;
      }
      case Kind::FlexGrid: {
        auto* t = new QTableWidget(parent);
        t->horizontalHeader()->hide();
        t->verticalHeader()->hide();
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        QObject::connect(t, &QTableWidget::cellClicked, this, [this, t](int row, int col) {
          Control* ctl = ControlOf(t);
          if (ctl == nullptr) return;
          auto* grid = static_cast<FlexGrid*>(ctl);
          if (row < grid->FixedRows() || col < grid->FixedCols()) return;
          Dispatch([grid, row, col] { Operator::ClickCell(*grid, row, col); }, ctl);
        });
        QObject::connect(t, &QTableWidget::cellDoubleClicked, this, [this, t] {
          Control* ctl = ControlOf(t);
          if (ctl != nullptr) Dispatch([ctl] { Operator::DoubleClick(*ctl); }, ctl);
        });
        w = t;
        break;
      }
      case Kind::Timer:
      case Kind::Menu:
      case Kind::CommonDialog:
        return;
    }
    w->setObjectName(Q(c.FullName()));
    controls[&c].widget = w;
    byWidget[w] = &c;
  }

  void Forget(Control& c) {
    auto it = controls.find(&c);
    if (it == controls.end()) return;
    if (QWidget* w = it->second.widget) {
      byWidget.erase(w);
      if (auto* p = dynamic_cast<PictureWidget*>(w)) p->detach();
      if (auto* l = dynamic_cast<LineWidget*>(w)) l->detach();
      w->hide();
      w->deleteLater();
    }
    controls.erase(it);
  }

  void Reparent(Control& c) {
    auto it = controls.find(&c);
    if (it == controls.end() || !it->second.widget) return;
    QWidget* w = it->second.widget;
    QWidget* parent = windows[&c.Parent()].window->client();
    if (Control* holder = c.Container(); holder != nullptr && controls.count(holder) != 0 && controls[holder].widget)
      parent = controls[holder].widget;
    if (w->parentWidget() != parent) {
      w->setParent(parent);
      w->setVisible(c.Visible());
    }
  }

  // Writes every property of the control into its widget, touching only what differs.
  void Apply(Control& c) {
    auto it = controls.find(&c);
    if (it == controls.end() || !it->second.widget) return;
    QWidget* w = it->second.widget;
    const QSignalBlocker block(w);
    if (c.kind() == Kind::Line) {
      static_cast<LineWidget*>(w)->place();
    } else {
      QRect geometry(Px(c.Left()), Px(c.Top()), std::max(0, Px(c.Width())), std::max(0, Px(c.Height())));
      if (w->geometry() != geometry) w->setGeometry(geometry);
    }
    if (w->isVisibleTo(w->parentWidget()) != c.Visible()) w->setVisible(c.Visible());
    // Explicitly disabled widgets carry WA_ForceDisabled; those inside a disabled frame follow it.
    if (w->testAttribute(Qt::WA_ForceDisabled) == c.Enabled()) w->setEnabled(c.Enabled());
    QString tip = Q(c.ToolTipText());
    if (w->toolTip() != tip) w->setToolTip(tip);
    QFont font = QtFont(c.Font());
    if (w->font() != font) w->setFont(font);

    switch (c.kind()) {
      case Kind::Label: {
        auto& label = static_cast<Label&>(c);
        auto* l = static_cast<QLabel*>(w);
        QString caption = LabelText(label.Caption());
        if (l->text() != caption) l->setText(caption);
        l->setAlignment((QtAlignment(label.Alignment()) & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
        // Labels break their text at blanks within their width, as the runtime's did.
        l->setWordWrap(true);
        l->setFrameStyle(label.BorderStyle() == 1 ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
        // A label on the window's own colour lets its container's background show, as on Windows
        // where the frame and the label share the button face.
        l->setAutoFillBackground(!label.Transparent() && VbColor(label.BackColor()).isValid());
        SetColour(l, QPalette::Window, label.BackColor());
        SetColour(l, QPalette::WindowText, label.ForeColor());
        if (label.AutoSize()) l->adjustSize();
        break;
      }
      case Kind::TextBox: ApplyTextBox(static_cast<TextBox&>(c), w); break;
      case Kind::CommandButton: {
        auto& button = static_cast<CommandButton&>(c);
        auto* b = static_cast<QPushButton*>(w);
        QString caption = Q(button.Caption());
        if (b->text() != caption) b->setText(caption);
        b->setDefault(button.Default());
        break;
      }
      case Kind::CheckBox: {
        auto& check = static_cast<CheckBox&>(c);
        auto* b = static_cast<QCheckBox*>(w);
        QString caption = Q(check.Caption());
        if (b->text() != caption) b->setText(caption);
        Qt::CheckState state = check.Value() == vbChecked   ? Qt::Checked
                               : check.Value() == vbGrayed ? Qt::PartiallyChecked
                                                           : Qt::Unchecked;
        if (b->checkState() != state) b->setCheckState(state);
        SetColour(b, QPalette::Window, check.BackColor());
        SetColour(b, QPalette::WindowText, check.ForeColor());
        break;
      }
      case Kind::OptionButton: {
        auto& option = static_cast<OptionButton&>(c);
        auto* b = static_cast<QRadioButton*>(w);
        QString caption = Q(option.Caption());
        if (b->text() != caption) b->setText(caption);
        if (b->isChecked() != option.Value()) b->setChecked(option.Value());
        SetColour(b, QPalette::Window, option.BackColor());
        SetColour(b, QPalette::WindowText, option.ForeColor());
        break;
      }
      case Kind::ComboBox: {
        auto& combo = static_cast<ComboBox&>(c);
        auto* b = static_cast<QComboBox*>(w);
        bool editable = combo.Style() != vbComboDropdownList;
        if (b->isEditable() != editable) b->setEditable(editable);
        SetItems(b, combo.Items());
        if (b->currentIndex() != combo.ListIndex()) b->setCurrentIndex(combo.ListIndex());
        if (editable) {
          QString text = Q(combo.Text());
          if (b->currentText() != text) b->setEditText(text);
        }
        break;
      }
      case Kind::DriveListBox: {
        auto& drives = static_cast<DriveListBox&>(c);
        auto* b = static_cast<QComboBox*>(w);
        std::vector<std::string> list = drives.List();
        SetItems(b, list);
        int index = static_cast<int>(std::find(list.begin(), list.end(), drives.Drive()) - list.begin());
        if (index >= static_cast<int>(list.size())) index = -1;
        if (b->currentIndex() != index) b->setCurrentIndex(index);
        break;
      }
      case Kind::ListBox: {
        auto& list = static_cast<ListBox&>(c);
        auto* l = static_cast<QListWidget*>(w);
        SetItems(l, list.Items());
        SetRow(l, list.ListIndex());
        break;
      }
      case Kind::FileListBox: {
        auto& files = static_cast<FileListBox&>(c);
        auto* l = static_cast<QListWidget*>(w);
        SetItems(l, files.Items());
        SetRow(l, files.ListIndex());
        break;
      }
      case Kind::DirListBox: ApplyDirList(static_cast<DirListBox&>(c), static_cast<QListWidget*>(w)); break;
      case Kind::Frame: {
        auto* g = static_cast<QGroupBox*>(w);
        QString caption = LabelText(c.Caption());
        if (g->title() != caption) g->setTitle(caption);
        g->setAutoFillBackground(true);
        SetColour(g, QPalette::Window, c.BackColor());
        SetColour(g, QPalette::WindowText, c.ForeColor());
        break;
      }
      case Kind::PictureBox:
        SetColour(w, QPalette::Window, c.BackColor());
        w->update();
        break;
      case Kind::Line: w->update(); break;
      case Kind::RichTextBox: ApplyRichText(static_cast<RichTextBox&>(c), static_cast<QTextEdit*>(w)); break;
      case Kind::FlexGrid: ApplyGrid(static_cast<FlexGrid&>(c), static_cast<QTableWidget*>(w)); break;
      case Kind::Timer:
      case Kind::Menu:
      case Kind::CommonDialog:
        break;
    }
  }

  static void SetItems(QComboBox* b, const std::vector<std::string>& items) {
    bool same = b->count() == static_cast<int>(items.size());
    for (int i = 0; same && i < b->count(); ++i) same = b->itemText(i) == Q(items[i]);
    if (same) return;
    QString edit = b->isEditable() ? b->currentText() : QString();
    b->clear();
    for (const std::string& s : items) b->addItem(Q(s));
    if (b->isEditable()) b->setEditText(edit);
  }

  static void SetItems(QListWidget* l, const std::vector<std::string>& items) {
    bool same = l->count() == static_cast<int>(items.size());
    for (int i = 0; same && i < l->count(); ++i) same = l->item(i)->text() == Q(items[i]);
    if (same) return;
    l->clear();
    for (const std::string& s : items) l->addItem(Q(s));
  }

  static void SetRow(QListWidget* l, int row) {
    if (l->currentRow() == row) return;
    if (row < 0) {
      l->setCurrentRow(-1);
      l->clearSelection();
    } else {
      l->setCurrentRow(row);
    }
  }

  void ApplyTextBox(TextBox& box, QWidget* w) {
    SetColour(w, QPalette::Base, box.BackColor());
    SetColour(w, QPalette::Text, box.ForeColor());
    if (auto* e = dynamic_cast<QLineEdit*>(w)) {
      QString text = Q(box.Text());
      if (e->text() != text) e->setText(text);
      e->setAlignment(QtAlignment(box.Alignment()));
      e->setReadOnly(box.Locked());
      e->setFrame(!box.Borderless());
      int start = box.SelStart(), length = box.SelLength();
      if (length > 0) {
        if (e->selectionStart() != start || e->selectedText().size() != length) e->setSelection(start, length);
      } else if (e->cursorPosition() != start || e->hasSelectedText()) {
        e->deselect();
        e->setCursorPosition(start);
      }
    } else if (auto* e = dynamic_cast<QPlainTextEdit*>(w)) {
      QString text = EditorText(box.Text());
      if (e->toPlainText() != text) e->setPlainText(text);
      e->setReadOnly(box.Locked());
      e->setVerticalScrollBarPolicy((box.ScrollBars() & 2) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
      e->setHorizontalScrollBarPolicy((box.ScrollBars() & 1) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
      e->setLineWrapMode((box.ScrollBars() & 1) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
      if (QTextDocument* doc = e->document()) {
        QTextOption option = doc->defaultTextOption();
        option.setAlignment(QtAlignment(box.Alignment()) & Qt::AlignHorizontal_Mask);
        doc->setDefaultTextOption(option);
      }
      int start = WidgetPos(box.Text(), box.SelStart());
      int end = WidgetPos(box.Text(), box.SelStart() + box.SelLength());
      QTextCursor cursor = e->textCursor();
      if (cursor.anchor() != start || cursor.position() != end) {
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        e->setTextCursor(cursor);
      }
    }
  }

  void ApplyDirList(DirListBox& dirs, QListWidget* l) {
    // Entries -n..-1 are the chain of folders down to the path, then its subfolders.
    std::vector<std::string> rows;
    int chain = 0;
    while (!dirs.List(-(chain + 1)).empty()) ++chain;
    for (int k = chain; k >= 1; --k) {
      std::string full = dirs.List(-k);
      std::string name = full.size() <= 3 ? text::LCase(full) : full.substr(full.rfind('\\') + 1);
      rows.push_back(std::string(static_cast<std::size_t>(2 * (chain - k)), ' ') + name);
    }
    for (int i = 0; i < dirs.ListCount(); ++i) {
      std::string full = dirs.List(i);
      rows.push_back(std::string(static_cast<std::size_t>(2 * chain), ' ') + full.substr(full.rfind('\\') + 1));
    }
    SetItems(l, rows);
    SetRow(l, dirs.ListIndex() + chain);
    l->setProperty("corvaneChain", chain);
  }

  void ApplyRichText(RichTextBox& box, QTextEdit* e) {
    const std::string& model = box.Text();
    // Rebuilt whole: the text and its colours change together and the boxes are short.
    QString plain = EditorText(model);
    bool sameText = e->toPlainText() == plain;
    std::vector<long> colours;
    for (int i = 0; i < static_cast<int>(model.size()); ++i) {
      if (model[i] == '\r' && i + 1 < static_cast<int>(model.size()) && model[i + 1] == '\n') continue;
      colours.push_back(box.ColorAt(i));
    }
    QVariant last = e->property("corvaneColours");
    QList<QVariant> stamp;
    for (long c : colours) stamp << QVariant::fromValue(static_cast<qlonglong>(c));
    if (sameText && last.toList() == stamp) return;
    e->setProperty("corvaneColours", stamp);
    SetColour(e, QPalette::Base, box.BackColor());
    e->clear();
    QTextCursor cursor(e->document());
    QTextCharFormat format;
    format.setFont(QtFont(box.Font()));
    int k = 0;
    for (QChar ch : plain) {
      QColor colour = k < static_cast<int>(colours.size()) ? VbColor(colours[k]) : QColor();
      format.setForeground(colour.isValid() ? QBrush(colour) : e->palette().brush(QPalette::Text));
      if (ch == '\n') cursor.insertBlock();
      else cursor.insertText(QString(ch), format);
      ++k;
    }
    e->setReadOnly(true);
  }

  void ApplyGrid(FlexGrid& grid, QTableWidget* t) {
    if (t->rowCount() != grid.Rows()) t->setRowCount(grid.Rows());
    if (t->columnCount() != grid.Cols()) t->setColumnCount(grid.Cols());
    QColor fixed = QApplication::palette().color(QPalette::Button);
    for (int c = 0; c < grid.Cols(); ++c) {
      int width = Px(grid.ColWidth(c));
      if (t->columnWidth(c) != width) t->setColumnWidth(c, width);
    }
    for (int r = 0; r < grid.Rows(); ++r) {
      int height = Px(grid.RowHeight(r));
      if (t->rowHeight(r) != height) t->setRowHeight(r, height);
      for (int c = 0; c < grid.Cols(); ++c) {
        QString text = Q(grid.TextMatrix(r, c));
        QTableWidgetItem* item = t->item(r, c);
        if (item == nullptr) {
          item = new QTableWidgetItem;
          t->setItem(r, c, item);
        }
        if (item->text() != text) item->setText(text);
        bool isFixed = r < grid.FixedRows() || c < grid.FixedCols();
        item->setBackground(isFixed ? QBrush(fixed) : QBrush());
        item->setFlags(isFixed ? Qt::ItemIsEnabled : (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
        int align = grid.CellAlignment(r, c);
        item->setTextAlignment(align == 7 || align == 8 || align == 6 ? Qt::AlignRight | Qt::AlignVCenter
                               : align >= 3 && align <= 5          ? Qt::AlignCenter
                                                                   : Qt::AlignLeft | Qt::AlignVCenter);
      }
    }
    if (grid.Row() < t->rowCount() && grid.Col() < t->columnCount() &&
        (t->currentRow() != grid.Row() || t->currentColumn() != grid.Col()))
      t->setCurrentCell(grid.Row(), grid.Col());
  }

  // ---- from the widgets to the model

  void ClickFromWidget(QWidget* w) {
    Control* c = ControlOf(w);
    if (c == nullptr) return;
    Dispatch([c] { Operator::Click(*c); }, c);
  }

  void PickFromCombo(QComboBox* b, int index) {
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

  void PickFromList(QListWidget* l, int row) {
    Control* c = ControlOf(l);
    if (c == nullptr || row < 0) return;
    int index = row;
    if (c->kind() == Kind::DirListBox) index = row - l->property("corvaneChain").toInt();
    Dispatch([c, index] { Operator::Select(*c, index); }, c);
  }

  void SelectionFromLine(QLineEdit* e) {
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

  void SelectionFromEditor(QPlainTextEdit* e) {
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

  // Keys, focus and mouse releases of every widget of our windows pass here first.
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress: return Key(watched, static_cast<QKeyEvent*>(event));
      case QEvent::FocusIn: {
        auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Our own moves find the model's focus already there; window activation gives back the
        // focus the model already has.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        Control* c = ControlOf(watched);
        if (c != nullptr && c->Focusable() && !c->HasFocus() && c->Parent().ActiveControl() != c)
          Dispatch([c] { Operator::Focus(*c); });
        return false;
      }
      case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(event);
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

  bool Key(QObject* watched, QKeyEvent* k) {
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
        if (shift != 0) return false;  // backwards: Qt moves the focus and the model follows
        return type("\t");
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

  // ---- pump

  // Timers tick whenever the event loop turns, also inside a modal window, a box or DoEvents.
  void Tick() {
    Dispatch([] { RunDueTimers(); });
  }
};

// ---------------------------------------------------------------------------------------------

QtHost::QtHost(int& argc, char** argv) : impl_(std::make_unique<Impl>()) {
  if (QApplication::instance() == nullptr) {
    impl_->ownedApp = std::make_unique<QApplication>(argc, argv);
    // One look on every desktop and off screen, close to the classic one.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
  }
  QApplication::setApplicationName("corvane");
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setFont(QtFont(corvane::forms::Font{}));
  qApp->installEventFilter(impl_.get());
  AddObserver(impl_.get());
  SetHost(this);
  // The window timers run on the clock; the pump delivers their ticks while the event loop idles.
  QObject::connect(&impl_->pump, &QTimer::timeout, impl_.get(), [this] { impl_->Tick(); });
  impl_->pump.start(10);
}

QtHost::~QtHost() {
  impl_->pump.stop();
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
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  impl_->Dispatch([] { RunDueTimers(); });
}

bool QtHost::SaveImage(Form& form, const std::string& hostPath) {
  auto it = impl_->windows.find(&form);
  if (it == impl_->windows.end() || !it->second.window) return false;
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

int QtHost::MessageBox(const MessageBoxRequest& request) {
  return ShowMessageBox(request, QApplication::activeWindow());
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
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  RunDueTimers();
}

FileDialogAnswer QtHost::FileDialog(const FileDialogRequest& request) {
  QWidget* parent = request.owner != nullptr ? static_cast<QWidget*>(WindowOf(*request.owner)) : nullptr;
  QFileDialog dialog(parent != nullptr ? parent : QApplication::activeWindow(), Q(request.title));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  QStringList filters = QtNameFilters(request.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    int index = std::clamp(request.filterIndex, 1, static_cast<int>(filters.size())) - 1;
    dialog.selectNameFilter(filters[index]);
  }
  if (request.kind == FileDialogKind::Save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, (request.flags & cdlOFNOverwritePrompt) == 0);
    if (!request.defaultExt.empty()) dialog.setDefaultSuffix(Q(request.defaultExt));
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.MultiSelect() ? QFileDialog::ExistingFiles
                       : (request.flags & cdlOFNFileMustExist) != 0 ? QFileDialog::ExistingFile
                                                                    : QFileDialog::AnyFile);
  }
  // The starting folder: the one asked for, else that of the file name, else the current one.
  auto hostFolder = [](const std::string& win) -> QString {
    try {
      if (!win.empty() && paths::FolderExists(win)) return QString::fromStdString(paths::ToHost(win).string());
    } catch (const VbError&) {
    }
    return QString();
  };
  QString folder = hostFolder(request.initDir);
  std::string name = request.fileName;
  std::size_t slash = name.find_last_of("\\/");
  if (folder.isEmpty() && slash != std::string::npos) folder = hostFolder(name.substr(0, slash));
  if (folder.isEmpty()) folder = hostFolder(paths::CurDir());
  if (!folder.isEmpty()) dialog.setDirectory(folder);
  if (!name.empty()) dialog.selectFile(Q(slash == std::string::npos ? name : name.substr(slash + 1)));

  FileDialogAnswer answer;
  if (dialog.exec() != QDialog::Accepted) return answer;
  for (const QString& file : dialog.selectedFiles())
    answer.files.push_back(paths::ToWindows(std::filesystem::path(file.toStdString())));
  answer.cancelled = answer.files.empty();
  answer.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  if (answer.filterIndex <= 0) answer.filterIndex = request.filterIndex;
  return answer;
}

void QtHost::ShowHelp(const std::string& helpFile, int) {
  bool exists = false;
  try {
    exists = paths::FileExists(helpFile);
  } catch (const VbError&) {
  }
  if (!exists) {
    QMessageBox::warning(QApplication::activeWindow(), "Help", "Cannot find the " + Q(helpFile) + " file.");
    return;
  }
  try {
    OpenWithDesktopViewer("winhlp32.exe " + helpFile);
  } catch (const VbError& e) {
    QMessageBox::warning(QApplication::activeWindow(), "Help", Q(e.Description()));
  }
}

void QtHost::EndProgram() {
  for (auto& [form, window] : impl_->windows)
    if (window.window) window.window->hide();
  std::fflush(nullptr);
  // Nothing of the program may run any more (no unload events, no timers, no Qt clean-up that
  // could call back into forms).
  std::_Exit(0);
}

void QtHost::OpenViewer(const std::string& commandLine) { OpenWithDesktopViewer(commandLine); }

void QtHost::PopupMenu(Form& form, Menu& menu, float, float) {
  QWidget* parent = static_cast<QWidget*>(WindowOf(form));
  QMenu popup(parent);
  std::unordered_map<QAction*, Menu*> chosen;
  for (Menu* item : menu.Items()) {
    if (!item->Visible()) continue;
    if (item->IsSeparator()) {
      popup.addSeparator();
      continue;
    }
    QString caption = Q(item->Caption());
    if (!item->Shortcut().empty()) caption += "\t" + Q(item->Shortcut());
    QAction* a = popup.addAction(caption);
    a->setEnabled(item->Enabled());
    a->setCheckable(item->Checked());
    a->setChecked(item->Checked());
    chosen[a] = item;
  }
  QAction* picked = popup.exec(QCursor::pos());
  if (picked == nullptr) return;
  Menu* item = chosen[picked];
  if (item != nullptr && item->Reachable()) item->FireClick();
}

}  // namespace corvane::forms::qt
