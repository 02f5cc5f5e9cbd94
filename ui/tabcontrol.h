// SPDX-License-Identifier: MIT
#pragma once

#include <QTabBar>
#include <QWidget>

class QTabWidget;

// Shows or hides one page of a tab widget, the tab with it. A hidden page leaves the tab row
// altogether, so neither a screen reader nor its press action can reach it; shown again, it
// returns at `index` under the label it had.
void setPageShown(QTabWidget* pages, QWidget* page, int index, bool shown);

// A row of tabs above a free area that holds other controls, like a classic tab control.
// The window reacts to a change in two steps: before (leaving the old index) and after.
class TabControl : public QWidget
{
  Q_OBJECT

public:
  explicit TabControl(QWidget* parent = nullptr);

  QTabBar* bar() const { return m_bar; }
  int tabIndex() const { return m_index; }
  // Sets the index from code: no change notifications, as the window replays them itself.
  void setTabIndex(int index);
  int tabsHeight() const;

signals:
  void changing(int leavingIndex);
  void changed(int newIndex);

private:
  QTabBar* m_bar;
  int m_index = 0;
  bool m_settingFromCode = false;
};
