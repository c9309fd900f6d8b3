// Menu bars and pop-up menus: one QAction per menu item of the model.
#include <QCursor>
#include <QLayout>

#include <unordered_map>

#include "platform/forms/qt/qt_dialogs.h"
#include "platform/forms/qt/qt_host.h"
#include "platform/forms/qt/qt_host_impl.h"

namespace corvane::forms::qt {

void QtHost::Impl::BuildMenus(Form& form) {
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

void QtHost::Impl::Fill(QMenu* menu, Menu& parent) {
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

void QtHost::Impl::Bind(Menu& item, QAction* a) {
  actions[&item] = a;
  UpdateMenu(item);
  if (item.IsSeparator() || !item.Items().empty()) return;
  Menu* target = &item;
  QObject::connect(a, &QAction::triggered, this, [this, target] {
    if (actions.count(target) == 0) return;
    Dispatch([target] { Operator::ChooseMenu(*target); });
  });
}

void QtHost::Impl::UpdateMenu(Menu& item) {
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

void QtHost::PopupMenu(Form& form, Menu& menu, float, float) {
  // A form that is gone has no window to show its menu over; one that goes while its menu is open
  // leaves nothing to run.
  if (!form.IsLoaded()) return;
  QMenu popup;
  BelongTo(&popup, static_cast<QWidget*>(WindowOf(form)));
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
  if (picked == nullptr || !form.IsLoaded()) return;
  Menu* item = chosen[picked];
  if (item != nullptr && item->Reachable()) item->FireClick();
}

}  // namespace corvane::forms::qt
