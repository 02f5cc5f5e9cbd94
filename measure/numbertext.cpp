// SPDX-License-Identifier: MIT
#include "measure/numbertext.h"

namespace {

bool isBlank(QChar ch)
{
  return ch == QChar(u' ');
}

bool isAsciiDigit(QChar ch)
{
  return ch >= QChar(u'0') && ch <= QChar(u'9');
}

} // namespace

QString valueText(double value, QLocale locale)
{
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  if (value == 0)
    value = 0; // no "-0"
  return locale.toString(value, 'g', 15);
}

std::optional<double> textToFloat(const QString& text, const QLocale& locale)
{
  const QString separator = locale.decimalPoint();
  // The same number spelt for the C locale, checked character by character on the way.
  QString plain;
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && isBlank(text[i]))
    ++i;
  if (i < n && (text[i] == QChar(u'+') || text[i] == QChar(u'-')))
    plain += text[i++];
  int digits = 0;
  while (i < n && isAsciiDigit(text[i])) {
    plain += text[i++];
    ++digits;
  }
  if (!separator.isEmpty() && QStringView(text).sliced(i).startsWith(separator)) {
    i += separator.size();
    plain += QChar(u'.');
    while (i < n && isAsciiDigit(text[i])) {
      plain += text[i++];
      ++digits;
    }
  }
  if (digits == 0)
    return std::nullopt;
  if (i < n && (text[i] == QChar(u'e') || text[i] == QChar(u'E'))) {
    plain += QChar(u'e');
    ++i;
    if (i < n && (text[i] == QChar(u'+') || text[i] == QChar(u'-')))
      plain += text[i++];
    int exponentDigits = 0;
    while (i < n && isAsciiDigit(text[i])) {
      plain += text[i++];
      ++exponentDigits;
    }
    if (exponentDigits == 0)
      return std::nullopt;
  }
  while (i < n && isBlank(text[i]))
    ++i;
  if (i != n)
    return std::nullopt;

  bool ok = false;
  const double value = QLocale::c().toDouble(plain, &ok);
  if (ok)
    return value;
  // The text is well formed, so a failure is a range error: too small reads as zero, too large
  // cannot be read.
  if (value == 0.0)
    return 0.0;
  return std::nullopt;
}
