// The widget of each control: created when its form loads, kept in step with every property the
// program writes.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

#include "platform/forms/qt/qt_host.h"
#include "platform/forms/qt/qt_host_impl.h"

namespace corvane::forms::qt {

// The runtime's fonts, by metric-compatible families.
QFont QtFont(const corvane::forms::Font& f) {
  // Picks one of three Liberation families from words in the runtime's font name: "Courier New"
  // gives Mono, "Times New Roman" gives Serif, and "MS Sans Serif" stays Sans because it also
  // contains "sans". The pixel size turns points at 96 dpi, so 8.25 points gives lround(11.0) = 11
  // pixels, and anything that rounds below 1 is held at 1.
  QString name = Q(f.name);
  QString family = "Liberation Sans";
  QString lower = name.toLower();
  if (lower.contains("courier") || lower.contains("mono") || lower.contains("fixedsys") || lower.contains("terminal"))
    family = "Liberation Mono";
  else if (lower.contains("times") || (lower.contains("serif") && !lower.contains("sans")))
    family = "Liberation Serif";
  QFont font(family);
  // The style hint lets Qt's font matching find a fixed-pitch fallback when the Mono family is not
  // installed.
  font.setStyleHint(family == "Liberation Mono" ? QFont::Monospace : QFont::SansSerif);
  // Points at 96 dpi, as the designs were drawn.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(f.size * 96.0 / 72.0))));
  font.setBold(f.bold);
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  return font;
}

// The program's colours are the enabled look (active and inactive windows); a disabled control
// keeps the palette's disabled colours, as on Windows, where a disabled box turns grey whatever
// colours it was given. System colours (high bit set) keep the palette.
void SetColour(QWidget* w, QPalette::ColorRole role, long vb) {
  const QColor c = VbColor(vb);
  // The application's palette for this widget's class, not the widget's own, so a colour put back
  // to a system colour returns to the default and not to an earlier setting.
  const QPalette base = QApplication::palette(w);
  QPalette p = w->palette();
  bool changed = false;
  // Example: &H000000FF puts pure red in the Active and Inactive groups, while the Disabled group
  // always takes the base palette's colour.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    QColor want = c.isValid() && group != QPalette::Disabled ? c : base.color(group, role);
    if (p.color(group, role) == want) continue;
    p.setColor(group, role, want);
    changed = true;
  }
  // setPalette runs only when some group really changed, so writing the same colour again causes
  // no palette change or repaint.
  if (changed) w->setPalette(p);
}

namespace {

// "&File" keeps its access key for buttons and menus; labels show "&&" as "&" and drop single "&".
QString LabelText(const std::string& caption) {
  // Example: "Save && E&xit" becomes "Save & Exit". A single "&" at the very end is dropped too.
  // CR LF pairs become line feeds first.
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

// Unknown alignment values fall to the left. Every case centres vertically, and callers mask that
// off where they want another vertical placement.
Qt::Alignment QtAlignment(int vb) {
  switch (vb) {
    case vbRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case vbCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// Multi-line boxes hold CR LF; Qt's editors a single line feed.
QString EditorText(const std::string& model) {
  QString s = Q(model);
  s.replace("\r\n", "\n");
  return s;
}

}  // namespace

// Counts the model characters before pos, with each CR LF pair counted once. Example: for
// "ab\r\ncd" and pos 4 (the "c"), "a" and "b" count, the CR is skipped and the LF counts, giving
// 3. A pos past the end stops at the text's size, and pos 3 (between CR and LF) gives 2, the same
// as pos 2.
int WidgetPos(const std::string& model, int pos) {
  int w = 0;
  for (int i = 0; i < pos && i < static_cast<int>(model.size()); ++i)
    if (!(model[i] == '\r' && i + 1 < static_cast<int>(model.size()) && model[i + 1] == '\n')) ++w;
  return w;
}

// The inverse of WidgetPos: one widget character per step, and a CR LF pair is stepped over whole.
// Example: "ab\r\ncd" with wpos 3 returns 4, the index of "c". A wpos past the end returns the
// model's size.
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

// Sends each property change to the cheapest update that covers it. Only the last step re-syncs
// every property of the widget.
void QtHost::Impl::ControlChanged(Control& control, Prop what) {
  if (control.kind() == Kind::Menu) {
    UpdateMenu(static_cast<Menu&>(control));
    return;
  }
  // Menus were handled above. Any other control stops here unless Alive accepts it.
  if (!Alive(&control)) return;
  // The new parent must be set before any later geometry is applied, since that geometry is
  // relative to the container's widget.
  if (what == Prop::Container) Reparent(control);
  // A picture's drawing repaints it, a few times a second at most; nothing else of it changed.
  if (what == Prop::Drawing && control.kind() == Kind::PictureBox) {
    // If the widget is not a PictureWidget, this falls through to the full Apply below.
    if (auto* p = dynamic_cast<PictureWidget*>(controls[&control].widget.data())) {
      p->Redraw();
      return;
    }
  }
  if (what == Prop::Caption && control.kind() == Kind::Label) {
    // A caption that changed too recently is held, and ShowHeldCaptions shows it when its time is
    // up.
    if (!HoldCaption(control)) ApplyCaption(control);
    return;
  }
  // A colour-only change on a label or text box touches just its palette and skips text, geometry
  // and focus.
  if ((what == Prop::ForeColor || what == Prop::BackColor) && (control.kind() == Kind::Label || control.kind() == Kind::TextBox)) {
    ApplyColours(control);
    return;
  }
  Apply(control);
}

// Does nothing when the control has no widget. Signals are blocked while the label is updated, and
// AutoSize then resizes the label to its new text.
void QtHost::Impl::ApplyCaption(Control& c) {
  auto it = controls.find(&c);
  if (it == controls.end() || !it->second.widget) return;
  auto& label = static_cast<Label&>(c);
  auto* l = static_cast<QLabel*>(it->second.widget.data());
  const QSignalBlocker block(l);
  QString caption = LabelText(label.Caption());
  if (l->text() != caption) l->setText(caption);
  if (label.AutoSize()) l->adjustSize();
}

void QtHost::Impl::ApplyLabelColours(Label& label, QLabel* l) {
  // A label on the window's own colour lets its container's background show, as on Windows where
  // the frame and the label share the button face.
  const bool fill = !label.Transparent() && VbColor(label.BackColor()).isValid();
  if (l->autoFillBackground() != fill) l->setAutoFillBackground(fill);
  // Painting beneath is chosen only for an opaque label that does not fill itself and that
  // OnItsContainerAlone finds with no earlier sibling overlapping it.
  static_cast<LabelWidget*>(l)->SetPaintsBeneath(!fill && !label.Transparent() && OnItsContainerAlone(l));
  SetColour(l, QPalette::Window, label.BackColor());
  SetColour(l, QPalette::WindowText, label.ForeColor());
}

void QtHost::Impl::ApplyColours(Control& c) {
  auto it = controls.find(&c);
  if (it == controls.end() || !it->second.widget) return;
  QWidget* w = it->second.widget;
  const QSignalBlocker block(w);
  if (c.kind() == Kind::Label) {
    ApplyLabelColours(static_cast<Label&>(c), static_cast<QLabel*>(w));
  } else {
    // Text boxes keep their colours in the Base and Text roles, not Window and WindowText.
    SetColour(w, QPalette::Base, c.BackColor());
    SetColour(w, QPalette::Text, c.ForeColor());
  }
}

// Returns true when the caption must wait. The first change finds shown invalid, starts its clock
// and shows at once. A second change after t ms, with t below kCaptionMilliseconds, is held, and
// the shared timer starts for the remaining kCaptionMilliseconds - t ms plus 1. Any further change
// while held is simply absorbed, and the latest caption shows when it is released.
bool QtHost::Impl::HoldCaption(const Control& c) {
  Caption& k = captions[&c];
  if (k.held) return true;
  if (k.shown.isValid() && k.shown.elapsed() < kCaptionMilliseconds) {
    k.held = true;
    // A timer that is already running keeps its earlier deadline. ShowHeldCaptions then restarts
    // it for whatever is still waiting.
    if (!captionTimer.isActive()) captionTimer.start(static_cast<int>(kCaptionMilliseconds - k.shown.elapsed()) + 1);
    return true;
  }
  k.shown.start();
  return false;
}

// With all set, every held caption is released at once. Otherwise only those whose window has
// passed are released. Each released caption restarts its clock, so the next change inside the
// window is held again.
void QtHost::Impl::ShowHeldCaptions(bool all) {
  qint64 next = -1;
  std::vector<Control*> due;
  for (auto& [control, k] : captions) {
    if (!k.held) continue;
    const qint64 left = kCaptionMilliseconds - k.shown.elapsed();
    if (all || left <= 0) {
      k.held = false;
      k.shown.start();
      due.push_back(const_cast<Control*>(control));
    } else if (next < 0 || left < next) {
      next = left;
    }
  }
  for (Control* c : due) ApplyCaption(*c);
  // The extra millisecond makes sure the elapsed time has reached the window when the timer fires.
  if (next >= 0) captionTimer.start(static_cast<int>(next) + 1);
}

void QtHost::Impl::ControlAdded(Control& control) {
  // Controls of a form with no window entry get no widget.
  if (windows.count(&control.Parent()) == 0) return;
  if (control.kind() == Kind::Menu) {
    windows[&control.Parent()].menusDirty = true;
    // Each added menu only marks the form and queues a zero-delay call. That call rebuilds only if
    // the window still exists and the flag is still set when it runs.
    QTimer::singleShot(0, this, [this, f = &control.Parent()] {
      if (windows.count(f) != 0 && windows[f].menusDirty) BuildMenus(*f);
    });
    return;
  }
  // This order matters: the widget must exist before Reparent can move it into its container, and
  // Apply then gives it its properties.
  Create(control);
  Reparent(control);
  Apply(control);
}

void QtHost::Impl::ControlRemoved(Control& control) {
  if (control.kind() == Kind::Menu) {
    if (auto it = actions.find(static_cast<Menu*>(&control)); it != actions.end()) {
      // The menu's action is hidden and dropped from the map, not deleted.
      if (it->second) it->second->setVisible(false);
      actions.erase(it);
    }
    return;
  }
  Forget(control);
}

// Creates a widget once per control, as a child of the window's client area. Reparent later moves
// it into its container. Controls whose form has no window yet get none.
void QtHost::Impl::Create(Control& c) {
  if (controls.count(&c) != 0) return;
  auto wit = windows.find(&c.Parent());
  if (wit == windows.end() || !wit->second.window) return;
  QWidget* parent = wit->second.window->client();
  QWidget* w = nullptr;
  switch (c.kind()) {
    case Kind::Label: {
      auto* l = new LabelWidget(parent);
      l->setTextFormat(Qt::PlainText);
      w = l;
      break;
    }
    case Kind::TextBox: {
      auto& box = static_cast<TextBox&>(c);
      if (box.MultiLine()) {
        auto* e = new QPlainTextEdit(parent);
        // Tab moves the focus out of the multi-line editor instead of inserting a tab character.
        e->setTabChangesFocus(true);
        QObject::connect(e, &QPlainTextEdit::cursorPositionChanged, this, [this, e] { SelectionFromEditor(e); });
        QObject::connect(e, &QPlainTextEdit::selectionChanged, this, [this, e] { SelectionFromEditor(e); });
        w = e;
      } else {
        auto* e = new LineEditWidget(parent);
        QObject::connect(e, &QLineEdit::cursorPositionChanged, this, [this, e] { SelectionFromLine(e); });
        QObject::connect(e, &QLineEdit::selectionChanged, this, [this, e] { SelectionFromLine(e); });
        w = e;
      }
      w->setFocusPolicy(Qt::StrongFocus);
      break;
    }
    case Kind::CommandButton: {
      auto* b = new QPushButton(parent);
      // No button becomes default by taking the focus. Only the Default property, set through
      // setDefault in Apply, marks one.
      b->setAutoDefault(false);
      QObject::connect(b, &QPushButton::clicked, this, [this, b] { ClickFromWidget(b); });
      w = b;
      // TabFocus keeps a mouse click from moving Qt's focus. Focus moves for clicks go through the
      // operator.
      w->setFocusPolicy(Qt::TabFocus);
      break;
    }
    case Kind::CheckBox: {
      auto* b = new CheckWidget(parent);
      // Tristate allows the model's grayed value to show as PartiallyChecked.
      b->setTristate(true);
      QObject::connect(b, &QCheckBox::clicked, this, [this, b] { ClickFromWidget(b); });
      w = b;
      w->setFocusPolicy(Qt::TabFocus);
      break;
    }
    case Kind::OptionButton: {
      auto* b = new OptionWidget(parent);
      // Qt must not uncheck the other option buttons itself. Apply sets each button from the
      // model's Value.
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
      // activated fires only for picks made by the user, so the index Apply sets programmatically
      // is not reported back.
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
      // Apply changes rows with signals blocked, so only rows the user chooses reach PickFromList.
      QObject::connect(l, &QListWidget::currentRowChanged, this, [this, l](int row) { PickFromList(l, row); });
      QObject::connect(l, &QListWidget::itemDoubleClicked, this, [this, l] {
        Control* ctl = ControlOf(l);
        if (ctl != nullptr) Dispatch([ctl] { Operator::DoubleClick(*ctl); }, ctl);
      });
      w = l;
      w->setFocusPolicy(Qt::StrongFocus);
      break;
    }
    case Kind::Frame:
      // A frame fills its background (and its labels may take a picture of it beneath them).
      w = new QGroupBox(parent);
      w->setAutoFillBackground(true);
      break;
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
        // Clicks on fixed cells are ignored. Example: with FixedRows 1, a click in row 0
        // dispatches nothing.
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
      // These kinds have no widget and get no entry in either map.
      return;
  }
  // The widget is registered both ways: controls maps control to widget, and byWidget maps widget
  // back to control for the signal handlers.
  w->setObjectName(Q(c.FullName()));
  controls[&c].widget = w;
  byWidget[w] = &c;
}

void QtHost::Impl::Forget(Control& c) {
  // The caption throttling entry goes even when the control never had a widget.
  captions.erase(&c);
  auto it = controls.find(&c);
  if (it == controls.end()) return;
  if (QWidget* w = it->second.widget) {
    byWidget.erase(w);
    // Picture and line widgets are detached from their model objects before the widget outlives
    // them until deleteLater runs.
    if (auto* p = dynamic_cast<PictureWidget*>(w)) p->detach();
    if (auto* l = dynamic_cast<LineWidget*>(w)) l->detach();
    w->hide();
    // deleteLater defers deletion to the event loop, so a widget removed from inside one of its
    // own signals is not destroyed under its caller.
    w->deleteLater();
  }
  controls.erase(it);
}

// The control's widget goes under its container's widget when that container has one, otherwise
// under the window's client area.
void QtHost::Impl::Reparent(Control& c) {
  auto it = controls.find(&c);
  if (it == controls.end() || !it->second.widget) return;
  QWidget* w = it->second.widget;
  QWidget* parent = windows[&c.Parent()].window->client();
  if (Control* holder = c.Container(); holder != nullptr && controls.count(holder) != 0 && controls[holder].widget)
    parent = controls[holder].widget;
  if (w->parentWidget() != parent) {
    // setParent hides the widget in Qt, so the model's visibility is applied again right after it.
    w->setParent(parent);
    w->setVisible(c.Visible());
  }
}

void QtHost::Impl::Apply(Control& c) {
  auto it = controls.find(&c);
  if (it == controls.end() || !it->second.widget) return;
  QWidget* w = it->second.widget;
  const QSignalBlocker block(w);
  if (c.kind() == Kind::Line) {
    static_cast<LineWidget*>(w)->place();
  } else {
    // Twips turn to pixels (1200 twips → 80 px), and negative sizes are clamped to 0.
    QRect geometry(Px(c.Left()), Px(c.Top()), std::max(0, Px(c.Width())), std::max(0, Px(c.Height())));
    if (w->geometry() != geometry) w->setGeometry(geometry);
  }
  const bool shown = w->isVisibleTo(w->parentWidget());
  // Explicitly disabled widgets carry WA_ForceDisabled; those inside a disabled frame follow it.
  const bool enabled = !w->testAttribute(Qt::WA_ForceDisabled);
  // When a widget holding the focus is about to be hidden or disabled, the focus is first parked
  // on the client area. This stops Qt from choosing the next widget by itself.
  if ((shown && !c.Visible()) || (enabled && !c.Enabled())) ParkFocus(c.Parent(), w);
  if (shown != c.Visible()) w->setVisible(c.Visible());
  if (enabled != c.Enabled()) w->setEnabled(c.Enabled());
  // Once shown or enabled again, the form's ActiveControl may take the focus back.
  if ((!shown && c.Visible()) || (!enabled && c.Enabled())) ResumeFocus(c.Parent());
  QString tip = Q(c.ToolTipText());
  if (w->toolTip() != tip) w->setToolTip(tip);
  const corvane::forms::Font& modelo = c.Font();
  std::optional<corvane::forms::Font>& dada = it->second.font;
  // The font is compared field by field with the one last applied, so QtFont is rebuilt only when
  // something differs.
  if (!dada || dada->name != modelo.name || dada->size != modelo.size || dada->bold != modelo.bold ||
      dada->italic != modelo.italic || dada->underline != modelo.underline) {
    QFont font = QtFont(modelo);
    if (w->font() != font) w->setFont(font);
    dada = modelo;
  }

  switch (c.kind()) {
    case Kind::Label: {
      auto& label = static_cast<Label&>(c);
      auto* l = static_cast<QLabel*>(w);
      // Only what differs is set: each setting repaints the label and lays its text out again, and
      // a caption that changes many times a second would repaint it as often.
      QString caption = LabelText(label.Caption());
      if (l->text() != caption) l->setText(caption);
      // The horizontal part comes from Alignment, and the text always sits at the top.
      const Qt::Alignment alignment = (QtAlignment(label.Alignment()) & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
      if (l->alignment() != alignment) l->setAlignment(alignment);
      // Labels break their text at blanks within their width, as the runtime's did.
      if (!l->wordWrap()) l->setWordWrap(true);
      // BorderStyle 1 draws a sunken panel; any other value draws no frame.
      const int frame = label.BorderStyle() == 1 ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame;
      if (l->frameStyle() != frame) l->setFrameStyle(frame);
      ApplyLabelColours(label, l);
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
      // vbGrayed shows as PartiallyChecked, and any value other than vbChecked or vbGrayed shows
      // as Unchecked.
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
      // Only the drop-down list style is read-only; every other combo style takes typed text.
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
      // A drive not in the list gives index -1, which leaves no entry current.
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

// True only when the container fills its own background and no earlier sibling in its children
// list overlaps w. Hidden siblings count. Top-level windows among the children are ignored.
bool QtHost::Impl::OnItsContainerAlone(const QWidget* w) {
  const QWidget* container = w->parentWidget();
  if (container == nullptr || !container->autoFillBackground()) return false;
  // The controls below it in the container (created before it), shown or not.
  for (const QObject* o : container->children()) {
    if (o == w) break;
    const auto* other = qobject_cast<const QWidget*>(o);
    if (other != nullptr && !other->isWindow() && other->geometry().intersects(w->geometry())) return false;
  }
  return true;
}

void QtHost::Impl::ParkFocus(Form& form, QWidget* leaving) {
  auto it = windows.find(&form);
  if (it == windows.end() || !it->second.window) return;
  FormWindow* window = it->second.window;
  QWidget* focus = window->focusWidget();
  // Acts when the focus is on the leaving widget or inside it, such as a focused box within a
  // frame that is being hidden.
  if (focus != nullptr && (focus == leaving || leaving->isAncestorOf(focus))) window->client()->setFocus(Qt::OtherFocusReason);
}

// Gives the focus back to the form's ActiveControl only when no widget has it or it is parked on
// the client area. The focus is never taken from another control.
void QtHost::Impl::ResumeFocus(Form& form) {
  Control* active = form.ActiveControl();
  auto it = windows.find(&form);
  if (!Alive(active) || !active->Usable() || it == windows.end() || !it->second.window) return;
  FormWindow* window = it->second.window;
  QWidget* focus = window->focusWidget();
  QWidget* w = controls[active].widget;
  if (w != nullptr && (focus == nullptr || focus == window->client())) w->setFocus(Qt::OtherFocusReason);
}

// The list is rebuilt whole only when its count or any text differs. clear() resets an editable
// combo's text, so that text is saved and put back.
void QtHost::Impl::SetItems(QComboBox* b, const std::vector<std::string>& items) {
  bool same = b->count() == static_cast<int>(items.size());
  for (int i = 0; same && i < b->count(); ++i) same = b->itemText(i) == Q(items[i]);
  if (same) return;
  QString edit = b->isEditable() ? b->currentText() : QString();
  b->clear();
  for (const std::string& s : items) b->addItem(Q(s));
  if (b->isEditable()) b->setEditText(edit);
}

void QtHost::Impl::SetItems(QListWidget* l, const std::vector<std::string>& items) {
  bool same = l->count() == static_cast<int>(items.size());
  for (int i = 0; same && i < l->count(); ++i) same = l->item(i)->text() == Q(items[i]);
  if (same) return;
  l->clear();
  for (const std::string& s : items) l->addItem(Q(s));
}

// Row -1 also clears the selection, so no entry stays highlighted.
void QtHost::Impl::SetRow(QListWidget* l, int row) {
  if (l->currentRow() == row) return;
  if (row < 0) {
    l->setCurrentRow(-1);
    l->clearSelection();
  } else {
    l->setCurrentRow(row);
  }
}

// A single-line box uses the model's positions directly. A multi-line box maps them through
// WidgetPos, because its editor holds line feeds where the model holds CR LF.
void QtHost::Impl::ApplyTextBox(TextBox& box, QWidget* w) {
  SetColour(w, QPalette::Base, box.BackColor());
  SetColour(w, QPalette::Text, box.ForeColor());
  if (auto* e = dynamic_cast<QLineEdit*>(w)) {
    if (auto* over = dynamic_cast<LineEditWidget*>(e)) over->SetPaintsBeneath(OnItsContainerAlone(e));
    QString text = Q(box.Text());
    if (e->text() != text) e->setText(text);
    e->setAlignment(QtAlignment(box.Alignment()));
    e->setReadOnly(box.Locked());
    e->setFrame(!box.Borderless());
    int start = box.SelStart(), length = box.SelLength();
    // A selection of length 0 is a bare caret at SelStart, and any selection left in the widget is
    // removed.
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
    // ScrollBars bit 2 is the vertical bar and bit 1 the horizontal one, so 3 gives both. A
    // horizontal bar turns wrapping off. Example: 2 shows only a vertical bar and wraps at the
    // widget's width.
    e->setVerticalScrollBarPolicy((box.ScrollBars() & 2) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    e->setHorizontalScrollBarPolicy((box.ScrollBars() & 1) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    e->setLineWrapMode((box.ScrollBars() & 1) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    if (QTextDocument* doc = e->document()) {
      QTextOption option = doc->defaultTextOption();
      option.setAlignment(QtAlignment(box.Alignment()) & Qt::AlignHorizontal_Mask);
      doc->setDefaultTextOption(option);
    }
    // Example: for "ab\r\ncd" with SelStart 1 and SelLength 4, start is 1 and end is WidgetPos(5)
    // = 4.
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

void QtHost::Impl::ApplyDirList(DirListBox& dirs, QListWidget* l) {
  // Entries -n..-1 are the chain of folders down to the path, then its subfolders.
  std::vector<std::string> rows;
  int chain = 0;
  while (!dirs.List(-(chain + 1)).empty()) ++chain;
  // The chain is listed from the root down, two spaces deeper each step. Roots of 3 characters or
  // fewer ("C:\") are lowercased, and other folders show only their last name. Example: with a
  // chain of 3, the rows are "c:\", "  tools", "    bin", then subfolders at six spaces.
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
  // The model's index plus the chain length gives the row, so ListIndex -1 lands on the last
  // folder of the chain. That same offset is stored on the widget.
  SetRow(l, dirs.ListIndex() + chain);
  l->setProperty("corvaneChain", chain);
}

void QtHost::Impl::ApplyRichText(RichTextBox& box, QTextEdit* e) {
  const std::string& model = box.Text();
  // Rebuilt whole: the text and its colours change together and the boxes are short.
  QString plain = EditorText(model);
  bool sameText = e->toPlainText() == plain;
  std::vector<long> colours;
  // One colour is kept for each widget character: the CR of a CR LF pair is skipped and the LF
  // keeps its colour. Windows-1252 characters map to single QChars, so k stays aligned with plain.
  for (int i = 0; i < static_cast<int>(model.size()); ++i) {
    if (model[i] == '\r' && i + 1 < static_cast<int>(model.size()) && model[i + 1] == '\n') continue;
    colours.push_back(box.ColorAt(i));
  }
  QVariant last = e->property("corvaneColours");
  QList<QVariant> stamp;
  for (long c : colours) stamp << QVariant::fromValue(static_cast<qlonglong>(c));
  // The text and its colour stamp together decide whether anything changed. When both match, no
  // rebuild takes place.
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
    // An invalid colour, such as a system colour, takes the palette's text brush.
    format.setForeground(colour.isValid() ? QBrush(colour) : e->palette().brush(QPalette::Text));
    if (ch == '\n') cursor.insertBlock();
    else cursor.insertText(QString(ch), format);
    ++k;
  }
  e->setReadOnly(true);
}

void QtHost::Impl::ApplyGrid(FlexGrid& grid, QTableWidget* t) {
  if (t->rowCount() != grid.Rows()) t->setRowCount(grid.Rows());
  if (t->columnCount() != grid.Cols()) t->setColumnCount(grid.Cols());
  // Fixed cells take the application's button colour and cannot be selected.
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
      // Alignments 0-2 go left, 3-5 centre and 6-8 right, all vertically centred. Example: 4
      // centres, and any other value goes left.
      item->setTextAlignment(align == 7 || align == 8 || align == 6 ? Qt::AlignRight | Qt::AlignVCenter
                             : align >= 3 && align <= 5          ? Qt::AlignCenter
                                                                 : Qt::AlignLeft | Qt::AlignVCenter);
    }
  }
  // The current cell moves only when the model's row and column lie inside the table.
  if (grid.Row() < t->rowCount() && grid.Col() < t->columnCount() &&
      (t->currentRow() != grid.Row() || t->currentColumn() != grid.Col()))
    t->setCurrentCell(grid.Row(), grid.Col());
}

}  // namespace corvane::forms::qt
