// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// The text a screen reader is given for what `widget` shows, where the two differ: a label shows
// "(1,754 ± 0,019)·10¹¹ Кл/кг" and is read as its spoken form (measure/spokentext.h). The
// program's accessibility interfaces read it in place of the widget's text; an empty text goes
// back to that.
void setSpokenForm(QWidget* widget, const QString& spoken);

// The spoken form set for `widget`; empty when none is.
QString spokenForm(const QWidget* widget);
