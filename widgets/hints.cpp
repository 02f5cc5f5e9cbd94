// SPDX-License-Identifier: MIT
#include "widgets/hints.h"

#include <QVariant>
#include <QWidget>

// Stores a hint whole in a dynamic widget property and splits it at the first bar only when read.
void setHint(QWidget* widget, const QString& hint)
{
  widget->setProperty("hint", hint);
  widget->setAccessibleDescription(longHint(hint));
}

QString longHint(const QString& hint)
{
  const qsizetype bar = hint.indexOf('|');
  return bar < 0 ? hint : hint.mid(bar + 1);
}

QString shortHint(const QString& hint)
{
  const qsizetype bar = hint.indexOf('|');
  return bar < 0 ? hint : hint.left(bar);
}

QString hintFor(const QWidget* widget)
{
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    const QString hint = w->property("hint").toString();
    // An unset property reads as an empty string, so clearing a hint uncovers the parent's.
    if (!hint.isEmpty())
      return hint;
  }
  return {};
}
