// SPDX-License-Identifier: MIT
#include "ui/announcer.h"

#include "ui/accessibility.h"

#include <QLabel>
#include <QWidget>

Announcer::Announcer(QWidget* window)
  : QObject(window)
{
  // Its interface is made when it gets a parent, and takes its role from what is set before.
  m_label = new QLabel;
  m_label->setObjectName(QStringLiteral("C_ANNOUNCEMENT"));
  markAsNotification(m_label);
  m_label->setParent(window);
  m_label->setGeometry(0, 0, 1, 1);
  QPalette palette = m_label->palette();
  palette.setColor(QPalette::WindowText, Qt::transparent);
  m_label->setPalette(palette);
  m_label->hide();
}

void Announcer::say(const QString& text)
{
  m_label->hide();
  m_label->setText(text);
  m_label->show();
  m_label->raise();
}

QString Announcer::lastSaid() const
{
  return m_label->text();
}
