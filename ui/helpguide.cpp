// SPDX-License-Identifier: MIT
#include "ui/helpguide.h"

#include "ui/announcer.h"

#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>

HelpGuide::HelpGuide(QTextBrowser* browser)
  : QObject(browser)
  , m_browser(browser)
  , m_announcer(new Announcer(browser->window()))
{
  connect(browser, &QTextBrowser::cursorPositionChanged, this, &HelpGuide::caretMoved);
  // A new page starts anew: its first heading is told even where the last page's caret stood.
  connect(browser, &QTextBrowser::sourceChanged, this, [this] { m_block = -1; });
}

QString HelpGuide::lastSaid() const
{
  return m_announcer->lastSaid();
}

void HelpGuide::tabbed()
{
  // Tab selects a link whole; the format inside it tells that it is one.
  const QTextCursor cursor = m_browser->textCursor();
  if (!cursor.hasSelection())
    return;
  QTextCursor inside(m_browser->document());
  inside.setPosition(cursor.selectionStart() + 1);
  const QTextCharFormat format = inside.charFormat();
  if (format.isAnchor() && !format.anchorHref().isEmpty())
    m_announcer->say(tr("ссылка %1").arg(cursor.selectedText().simplified()));
}

void HelpGuide::caretMoved()
{
  const QTextBlock block = m_browser->textCursor().block();
  if (block.blockNumber() == m_block)
    return;
  m_block = block.blockNumber();
  if (const int level = block.blockFormat().headingLevel(); level > 0)
    m_announcer->say(tr("заголовок уровня %1").arg(level));
}
