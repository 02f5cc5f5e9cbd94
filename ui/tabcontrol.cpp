// SPDX-License-Identifier: MIT
#include "ui/tabcontrol.h"

TabControl::TabControl(QWidget* parent)
  : QWidget(parent)
  , m_bar(new QTabBar(this))
{
  m_bar->setDrawBase(false);
  m_bar->setExpanding(false);
  connect(m_bar, &QTabBar::currentChanged, this, [this](int index) {
    if (m_settingFromCode || index < 0)
      return;
    emit changing(m_index);
    m_index = index;
    emit changed(index);
  });
}

void
TabControl::setTabIndex(int index)
{
  m_settingFromCode = true;
  m_bar->setCurrentIndex(index);
  m_index = index;
  m_settingFromCode = false;
}

int
TabControl::tabsHeight() const
{
  return m_bar->sizeHint().height();
}
