// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class Announcer;
class QTextBrowser;

// Tells a screen reader what the caret meets in a help page beyond the line it reads: a heading
// and its level when the caret enters one, a link and where it leads when Tab selects it.
class HelpGuide : public QObject
{
  Q_OBJECT

public:
  // Speaks through a notification of `browser`'s window.
  explicit HelpGuide(QTextBrowser* browser);

  // Tab or Shift+Tab moved in the browser: a link it selected is told. Qt's browser gives no
  // signal for it.
  void tabbed();

  // What was last said; empty before anything was.
  QString lastSaid() const;

private:
  void caretMoved();

  QTextBrowser* m_browser;
  Announcer* m_announcer;
  int m_block = -1;
};
