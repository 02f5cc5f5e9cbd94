// SPDX-License-Identifier: MIT
#include "ui/menuaccessibility.h"

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

namespace {

// Gives a menu item an accessible object of its own and lets a screen reader hear which item a
// menu opens on. menuItemInterface takes a QAction, finds the menu or menu bar that shows it and
// wraps both in a MenuItemAccessible, which stores no copies but reads text, geometry and state
// from them at each call. The text helpers separate the mnemonic from the label, for the name and
// for the key binding. Independently of that, speakItemOnShow puts an event filter on a menu that
// reports its active item after a show.
QString withoutAmpersands(QString text)
{
  // A doubled ampersand stands for a real one, so it is parked as \x01 while the single ones are
  // removed: "A && &B" becomes "A \x01 &B", then "A \x01 B", then "A & B".
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

QString mnemonicLetter(const QString& text)
{
  // Stops one short of the end, so text[i + 1] exists; a lone ampersand at the very end gives no
  // mnemonic.
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&'))
      continue;
    // Skips both halves of a pair, or the second would pass for a mnemonic mark: "&&File" has
    // none, "&&&File" gives "f".
    if (text[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return text[i + 1].toLower();
  }
  return {};
}

// The menu or menu bar that shows `action`: the item's parent for the screen reader.
QWidget* ownerOf(QAction* action)
{
  // The first menu or menu bar in the list wins, so an action shown in two menus gets one parent
  // only. Associated objects that are not widgets drop out at the casts.
  for (QObject* object : action->associatedObjects()) {
    auto* widget = qobject_cast<QWidget*>(object);
    if ((qobject_cast<QMenu*>(widget) || qobject_cast<QMenuBar*>(widget)) &&
        widget->actions().contains(action))
      return widget;
  }
  return nullptr;
}

// Both pointers turn null when their object dies, and isValid() then reports false. Name, state
// and actions are read through m_action without a check, so a caller has to ask isValid() first.
class MenuItemAccessible
  : public QAccessibleInterface
  , public QAccessibleActionInterface
{
public:
  MenuItemAccessible(QAction* action, QWidget* owner)
    : m_action(action)
    , m_owner(owner)
  {
  }

  bool isValid() const override { return m_action && m_owner; }
  QObject* object() const override { return m_action; }
  QWindow* window() const override { return m_owner ? m_owner->windowHandle() : nullptr; }

  QAccessibleInterface* parent() const override
  {
    return QAccessible::queryAccessibleInterface(m_owner.data());
  }
  int childCount() const override { return m_action->menu() ? 1 : 0; }
  QAccessibleInterface* child(int index) const override
  {
    // A submenu is the item's only child, at index 0.
    return index == 0 && m_action->menu()
             ? QAccessible::queryAccessibleInterface(m_action->menu())
             : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override
  {
    return child && m_action->menu() && child->object() == m_action->menu() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override
  {
    QAccessibleInterface* menu = child(0);
    return menu && menu->rect().contains(x, y) ? menu : nullptr;
  }

  QString text(QAccessible::Text t) const override
  {
    switch (t) {
      case QAccessible::Name: {
        // The bridge has no checkable menu item: Orca says "отмечено" of a checked item from
        // its state and nothing of an unchecked one, which the name says instead.
        const QString name = withoutAmpersands(m_action->text());
        return m_action->isCheckable() && !m_action->isChecked()
                 ? QCoreApplication::translate("MenuItem", "%1, не отмечено").arg(name)
                 : name;
      }
      case QAccessible::Accelerator:
        return m_action->shortcut().toString(QKeySequence::NativeText);
      case QAccessible::Description:
        // Without a tool tip of its own, a QAction makes one from its text; dropping an equal one
        // keeps the name from being read twice.
        return m_action->toolTip() == withoutAmpersands(m_action->text()) ? QString()
                                                                          : m_action->toolTip();
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override
  {
    QRect r;
    if (auto* bar = qobject_cast<QMenuBar*>(m_owner.data()))
      r = bar->actionGeometry(m_action);
    else if (auto* menu = qobject_cast<QMenu*>(m_owner.data()))
      r = menu->actionGeometry(m_action);
    // actionGeometry is in the owner's coordinates, while accessibility wants screen coordinates.
    return m_owner ? r.translated(m_owner->mapToGlobal(QPoint(0, 0))) : r;
  }

  QAccessible::Role role() const override
  {
    return m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
  }

  QAccessible::State state() const override
  {
    QAccessible::State s;
    if (!m_owner || !m_owner->isVisible() || !m_action->isVisible())
      s.invisible = true;
    const QAction* active = nullptr;
    if (auto* menu = qobject_cast<QMenu*>(m_owner.data()))
      active = menu->activeAction();
    else if (auto* bar = qobject_cast<QMenuBar*>(m_owner.data()))
      active = bar->activeAction();
    s.focusable = !m_action->isSeparator();
    // Focus here means the owner's active action, not keyboard focus; when none is active, no item
    // reports it.
    s.focused = active == m_action;
    s.disabled = m_action->isSeparator() || !m_action->isEnabled();
    s.checkable = m_action->isCheckable();
    s.checked = m_action->isChecked();
    s.hasPopup = m_action->menu() != nullptr;
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override
  {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override
  {
    if (m_action->isSeparator())
      return {};
    return { m_action->menu() ? showMenuAction() : pressAction() };
  }

  void doAction(const QString& name) override
  {
    if (!m_action->isEnabled())
      return;
    // An item with a submenu is made active in its owner instead of being triggered.
    if (name == pressAction()) {
      m_action->trigger();
    } else if (name == showMenuAction()) {
      if (auto* bar = qobject_cast<QMenuBar*>(m_owner.data()))
        bar->setActiveAction(m_action);
      else if (auto* menu = qobject_cast<QMenu*>(m_owner.data()))
        menu->setActiveAction(m_action);
    }
  }

  QStringList keyBindingsForAction(const QString&) const override
  {
    // The bridge joins the list with ";": one string in the three-part form.
    return { menuItemKeyBinding(*m_action) };
  }

private:
  QPointer<QAction> m_action;
  QPointer<QWidget> m_owner;
};

class ItemOnShowSpeaker : public QObject
{
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Show) {
      // After the show has gone its way, when the menu is on screen for the screen reader.
      QTimer::singleShot(0, this, [menu = QPointer<QMenu>(qobject_cast<QMenu*>(watched))] {
        // By now the menu may be deleted, closed again or without an active item; then nothing is
        // reported.
        if (!menu || !menu->isVisible() || !menu->activeAction())
          return;
        QAccessibleEvent focus(menu.data(), QAccessible::Focus);
        // The child number is the position in actions(), separators counted.
        focus.setChild(int(menu->actions().indexOf(menu->activeAction())));
        QAccessible::updateAccessibility(&focus);
      });
    }
    return false;
  }
};

} // namespace

void speakItemOnShow(QMenu* menu)
{
  // The menu owns the filter, which dies with it. Call this once per menu: a second filter would
  // report each show twice.
  menu->installEventFilter(new ItemOnShowSpeaker(menu));
}

QString menuItemKeyBinding(const QAction& action)
{
  const QString accelerator = action.shortcut().toString(QKeySequence::NativeText);
  const QString mnemonic = mnemonicLetter(action.text());
  // "&Open" with Ctrl+O gives "o;;Ctrl+O", and without the shortcut "o;;". An item with neither
  // gets an empty string, not a bare ";;".
  if (accelerator.isEmpty() && mnemonic.isEmpty())
    return {};
  return mnemonic + QStringLiteral(";;") + accelerator;
}

QAccessibleInterface* menuItemInterface(const QString& className, QObject* object)
{
  // The static_cast below relies on this test of the name.
  if (className != QLatin1String("QAction"))
    return nullptr;
  auto* action = static_cast<QAction*>(object);
  QWidget* owner = ownerOf(action);
  return owner ? new MenuItemAccessible(action, owner) : nullptr;
}
