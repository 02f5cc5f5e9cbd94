// SPDX-License-Identifier: MIT
#include "widgets/spokenform.h"

#include <QAccessible>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char spokenProperty[] = "magnetronSpokenForm";

} // namespace

void setSpokenForm(QWidget* widget, const QString& spoken)
{
  if (widget->property(spokenProperty).toString() == spoken)
    return;
  widget->setProperty(spokenProperty, spoken);
  // A screen reader that holds the old text reads it again.
  QAccessibleEvent changed(widget, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
}

QString spokenForm(const QWidget* widget)
{
  return widget->property(spokenProperty).toString();
}
