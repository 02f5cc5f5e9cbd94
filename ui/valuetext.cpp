// SPDX-License-Identifier: MIT
#include "ui/valuetext.h"

#include <QLocale>

// Formats a number as ungrouped text; 15 digits turn 0.1 + 0.2 into 0.3.
QString
valueText(double value)
{
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  if (value == 0)
    value = 0; // no "-0"
  return locale.toString(value, 'g', 15);
}
