// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QWidget;

// Says a short text to a screen reader wherever the keyboard focus is. Orca 43 speaks a
// notification when it is shown, and nothing that a Qt 6.4 program changes on an object without
// the focus: so the text goes to a notification label of the window, shown anew each time. The
// label takes one pixel and draws nothing.
class Announcer : public QObject
{
  Q_OBJECT

public:
  explicit Announcer(QWidget* window);

  void say(const QString& text);
  // The last text said, as the screen reader got it.
  QString lastSaid() const;

private:
  QLabel* m_label;
};
