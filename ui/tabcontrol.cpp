// SPDX-License-Identifier: MIT
#include "ui/tabcontrol.h"

#include <QAccessible>
#include <QTabWidget>

namespace {

// Adds and removes the pages of a tab widget, and wraps a tab bar that announces a switch in two
// signals, one before and one after its stored index moves. A removed page carries its label in a
// dynamic property until it is inserted again. A flag held while code sets the index keeps both
// signals silent.
constexpr char tabLabelProperty[] = "hiddenTabLabel";

} // namespace

void setPageShown(QTabWidget* pages, QWidget* page, int index, bool shown)
{
  const int at = pages->indexOf(page);
  if (shown && at < 0) {
    pages->insertTab(index, page, page->property(tabLabelProperty).toString());
  } else if (!shown && at >= 0) {
    // Read before removeTab(), as the label goes with the tab.
    page->setProperty(tabLabelProperty, pages->tabText(at));
    pages->removeTab(at);
    page->hide();
  } else {
    return;
  }
  // Qt's tab-row interface keeps the tabs it once handed out, gone ones too: a new one is
  // made for the changed row.
  QTabBar* tabs = pages->tabBar();
  QAccessible::deleteAccessibleInterface(
    QAccessible::uniqueId(QAccessible::queryAccessibleInterface(tabs)));
  QAccessibleEvent reordered(tabs, QAccessible::ObjectReorder);
  QAccessible::updateAccessibility(&reordered);
}

TabControl::TabControl(QWidget* parent)
  : QWidget(parent)
  , m_bar(new QTabBar(this))
{
  m_bar->setDrawBase(false);
  m_bar->setExpanding(false);
  connect(m_bar, &QTabBar::currentChanged, this, [this](int index) {
    // An index of -1 means that no tab is current; m_index then keeps its value.
    if (m_settingFromCode || index < 0)
      return;
    emit changing(m_index);
    m_index = index;
    emit changed(index);
  });
}

void TabControl::setTabIndex(int index)
{
  m_settingFromCode = true;
  m_bar->setCurrentIndex(index);
  m_index = index;
  m_settingFromCode = false;
}

int TabControl::tabsHeight() const
{
  return m_bar->sizeHint().height();
}
