// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QString>

// What a screen reader is given for a text that shows numbers and formulas typeset for the eye:
// a voice reads "10¹¹" as "ten", drops the "⁴" of "Bкр⁴", reads "√12" as "twelve" and "±" in
// another language. The screen keeps the typeset text; names, descriptions, values and cell
// texts offered to a screen reader carry this one.
//
// In Russian for a Russian `locale`, in English otherwise: "(1,754 ± 0,019)·10¹¹ Кл/кг" becomes
// "1,754 плюс-минус 0,019, умножить на 10 в степени 11, кулон на килограмм"; powers, roots, the
// multiplication dot, the minus sign, Σ, ≈ and the units of the lab's results are spelt out.
// A text without any of them comes back as it is.
QString spokenText(const QString& typeset, const QLocale& locale);

// The same in the interface's language, which the installed translation names: Russian without
// one. Numbers follow the user's locale, the words the interface.
QString spokenText(const QString& typeset);
