// SPDX-License-Identifier: MIT
#pragma once

class QAction;
class QAccessibleInterface;
class QString;
class QObject;

// The screen reader's view of a menu item: its name without the mnemonic's ampersand, its
// shortcut as a key binding in the "mnemonic;path;accelerator" form that Orca speaks, and, for an
// item that can be checked, whether it is.
QAccessibleInterface* menuItemInterface(const QString& className, QObject* object);

// The key binding a screen reader is given for `action` in its menu: "mnemonic;;accelerator",
// each part empty where the item has none.
QString menuItemKeyBinding(const QAction& action);

class QMenu;

// Tells a screen reader the item a menu opens on once the menu is on screen. Moving from menu to
// menu with the arrows activates the next menu's first item before it shows, and Orca lets a
// focus on a hidden item go unsaid, speaking the window's focused control instead.
void speakItemOnShow(QMenu* menu);
