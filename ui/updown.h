// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QToolButton;

// A pair of arrow buttons that step a position by one within its range, like a classic
// up-down control. Setting the position or the range from code clamps nothing and emits nothing.
class UpDown : public QWidget
{
  Q_OBJECT

public:
  explicit UpDown(QWidget* parent = nullptr);

  int position() const { return m_position; }
  void setPosition(int position) { m_position = position; }
  int minimum() const { return m_minimum; }
  int maximum() const { return m_maximum; }
  void setMinimum(int minimum) { m_minimum = minimum; }
  void setMaximum(int maximum) { m_maximum = maximum; }
  void setRange(int minimum, int maximum);

  // As a click on an arrow: moves by one when the range allows, then reports the click.
  void stepUp();
  void stepDown();

signals:
  void clicked();

protected:
  void changeEvent(QEvent* event) override;

private:
  void stepBy(int delta);

  QToolButton* m_up;
  QToolButton* m_down;
  int m_position = 0;
  int m_minimum = 0;
  int m_maximum = 100;
};
