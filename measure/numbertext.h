// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// Numbers as the student sees and types them: the controls write a value as text, the table
// records that text and the chart and the analysis read it back, all in the user's locale.

// A value in its shortest decimal form (up to 15 significant digits, no trailing zeros, no group
// separators) with the decimal separator of `locale`.
QString valueText(double value, QLocale locale = QLocale());

// The number in a text, read the way the run-time library reads floating-point text: blanks, an
// optional sign, digits with at most one decimal separator of `locale` (at least one digit in
// all), an optional exponent, blanks. No group separators. Nothing when the text is not such a
// number or its value lies beyond the double range. The locale's own minus sign, digits and
// exponent mark count as their ASCII spellings, so every text valueText writes reads back.
std::optional<double> textToFloat(const QString& text, const QLocale& locale);

// A number the student typed in `locale`, spelt the same way in every locale: ASCII digits and
// signs, "." as the decimal point, "e" for the exponent, the student's digits kept as typed
// (trailing zeros too). Nothing when the text is not a number in `locale`.
std::optional<QString> portableNumberText(const QString& text, const QLocale& locale);

// A portable spelling back in `locale`'s digits, signs and separator. Nothing when `portable` is
// not a number spelt that way.
std::optional<QString> localNumberText(const QString& portable, const QLocale& locale);
