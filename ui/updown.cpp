// SPDX-License-Identifier: MIT
#include "ui/updown.h"

#include <QEvent>
#include <QToolButton>
#include <QVBoxLayout>

// Stacks two arrow buttons that move a bounded position by one and then report a click. Both go
// through stepUp() or stepDown() into stepBy(), the path code takes too when it calls them. A held
// button repeats, so one press can give many steps.
UpDown::UpDown(QWidget* parent)
  : QWidget(parent)
  , m_up(new QToolButton(this))
  , m_down(new QToolButton(this))
{
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (QToolButton* b : { m_up, m_down }) {
    b->setArrowType(b == m_up ? Qt::UpArrow : Qt::DownArrow);
    b->setAutoRepeat(true);
    // The keyboard focus stays where it was when an arrow is clicked.
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    b->setAccessibleName(b == m_up ? tr("Больше") : tr("Меньше"));
    layout->addWidget(b);
  }
  connect(m_up, &QToolButton::clicked, this, &UpDown::stepUp);
  connect(m_down, &QToolButton::clicked, this, &UpDown::stepDown);
}

void UpDown::setRange(int minimum, int maximum)
{
  m_minimum = minimum;
  m_maximum = maximum;
}

void UpDown::stepUp()
{
  stepBy(1);
}

void UpDown::stepDown()
{
  stepBy(-1);
}

void UpDown::stepBy(int delta)
{
  const int next = m_position + delta;
  // No wrapping: at the end of the range the click changes nothing.
  if (next >= m_minimum && next <= m_maximum)
    m_position = next;
  // Sent even if nothing moved: at 100 of 100 a step up keeps 100 and still emits.
  emit clicked();
}

void UpDown::changeEvent(QEvent* event)
{
  if (event->type() == QEvent::EnabledChange) {
    m_up->setEnabled(isEnabled());
    m_down->setEnabled(isEnabled());
  }
  QWidget::changeEvent(event);
}
