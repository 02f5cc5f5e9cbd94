// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// A control's hint: "short|long", or one text for both. The status bar shows the long part of
// the nearest control under the pointer that has one; screen readers get it as description.
void setHint(QWidget* widget, const QString& hint);

QString longHint(const QString& hint);
QString shortHint(const QString& hint);

// The hint of the widget or of its nearest ancestor that has one; empty when none has.
QString hintFor(const QWidget* widget);
