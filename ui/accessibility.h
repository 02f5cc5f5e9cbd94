// SPDX-License-Identifier: MIT
#pragma once

// Installs the program's accessibility interfaces once per process: read-only value fields
// that a screen reader can read and select in but not write, and the help text as a document.
// Call before any window is shown.
void installAccessibility();

class QAbstractSlider;
class QLineEdit;

// Makes a screen reader read `bar` by the value `field` shows ("2,72", in the user's locale),
// not by its position; `step` is the shown value of one position. Call before the bar gets a
// parent: its interface is made then.
void speakAsShownValue(QAbstractSlider* bar, const QLineEdit* field, double step);

class QLabel;

// Makes `label` a notification: a screen reader speaks it whenever it is shown. Call before the
// label gets a parent.
void markAsNotification(QLabel* label);
