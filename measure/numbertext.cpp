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

// The text with the locale's own signs, digits and exponent mark spelt the ASCII way, so that
// what valueText writes in any locale reads back: U+2212 for the minus (sv, fi, nb, ...),
// Arabic-Indic or Devanagari digits, a minus with a direction mark.
QString asciiSpelling(const QString& text, const QLocale& locale)
{
  QString spelt = text;
  const QString minus = locale.negativeSign();
  if (!minus.isEmpty() && minus != QLatin1String("-"))
    spelt.replace(minus, QStringLiteral("-"));
  const QString plus = locale.positiveSign();
  if (!plus.isEmpty() && plus != QLatin1String("+"))
    spelt.replace(plus, QStringLiteral("+"));
  const QString exponent = locale.exponential();
  if (!exponent.isEmpty() && exponent.compare(QLatin1String("e"), Qt::CaseInsensitive) != 0)
    spelt.replace(exponent, QStringLiteral("e"));
  const QList<uint> zero = locale.zeroDigit().toUcs4();
  if (zero.size() != 1 || zero.front() == u'0')
    return spelt;
  QString result;
  for (const uint code : spelt.toUcs4()) {
    if (code >= zero.front() && code <= zero.front() + 9)
      result += QChar(char16_t(u'0' + (code - zero.front())));
    else
      result += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
  }
  return result;
}

// A number read in the C locale: the portable spelling.
const QLocale portable = QLocale::c();

} // namespace

QString valueText(double value, QLocale locale)
{
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  if (value == 0)
    value = 0; // no "-0"
  return locale.toString(value, 'g', 15);
}

std::optional<double> textToFloat(const QString& localText, const QLocale& locale)
{
  const QString text = asciiSpelling(localText, locale);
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

std::optional<QString> portableNumberText(const QString& text, const QLocale& locale)
{
  if (!textToFloat(text, locale))
    return std::nullopt;
  QString spelt = asciiSpelling(text, locale).trimmed();
  const QString separator = locale.decimalPoint();
  if (!separator.isEmpty() && separator != QLatin1String("."))
    spelt.replace(separator, QStringLiteral("."));
  return spelt;
}

std::optional<QString> localNumberText(const QString& text, const QLocale& locale)
{
  if (!textToFloat(text, portable))
    return std::nullopt;
  const QList<uint> zero = locale.zeroDigit().toUcs4();
  const uint localZero = zero.size() == 1 ? zero.front() : u'0';
  QString local;
  for (const QChar ch : text.trimmed()) {
    if (ch >= QChar(u'0') && ch <= QChar(u'9')) {
      const char32_t digit = localZero + (ch.unicode() - u'0');
      local += QString::fromUcs4(&digit, 1);
    } else if (ch == QChar(u'.')) {
      local += locale.decimalPoint();
    } else if (ch == QChar(u'-')) {
      local += locale.negativeSign();
    } else if (ch == QChar(u'+')) {
      local += locale.positiveSign();
    } else if (ch == QChar(u'e') || ch == QChar(u'E')) {
      local += locale.exponential();
    } else {
      local += ch;
    }
  }
  return local;
}
