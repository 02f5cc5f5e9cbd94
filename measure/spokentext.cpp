// SPDX-License-Identifier: MIT
#include "measure/spokentext.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <array>
#include <utility>

namespace {

struct Words
{
  // Units first: their slash and dot are part of the unit, not a division or a product.
  std::array<std::pair<const char16_t*, const char16_t*>, 5> units;
  const char16_t* timesTenToThe; // followed by the exponent
  const char16_t* toThePower;    // followed by the exponent
  const char16_t* squared;
  const char16_t* cubed;
  const char16_t* fourth;
  const char16_t* minus;
  const char16_t* plusMinus;
  const char16_t* times;
  const char16_t* root;
  const char16_t* sum;
  const char16_t* about;
  const char16_t* dividedBy;
  const char16_t* chargeOverMass;
};

const Words russian{
  { { { u"В/мТл²", u"вольт на миллитесла в квадрате" },
      { u"Тл²·м²", u"тесла в квадрате на метр в квадрате" },
      { u"мТл²", u"миллитесла в квадрате" },
      { u"Кл/кг", u"кулон на килограмм" },
      { u"мТл", u"миллитесла" } } },
  u"умножить на 10 в степени",
  u"в степени",
  u"в квадрате",
  u"в кубе",
  u"в четвёртой степени",
  u"минус",
  u"плюс-минус",
  u"умножить на",
  u"корень из",
  u"сумма",
  u"примерно",
  u"делить на",
  u"e на m",
};

const Words english{
  { { { u"V/mT²", u"volts per millitesla squared" },
      { u"T²·m²", u"tesla squared metres squared" },
      { u"mT²", u"millitesla squared" },
      { u"C/kg", u"coulombs per kilogram" },
      { u"mT", u"millitesla" } } },
  u"times 10 to the power",
  u"to the power",
  u"squared",
  u"cubed",
  u"to the fourth power",
  u"minus",
  u"plus or minus",
  u"times",
  u"square root of",
  u"sum of",
  u"about",
  u"divided by",
  u"e over m",
};

QString word(const char16_t* text)
{
  return QString::fromUtf16(text);
}

const QString superscripts = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");

// "⁻¹¹" as "минус 11".
QString exponentWords(const QString& raised, const Words& words)
{
  QString plain;
  for (const QChar ch : raised) {
    if (ch == QChar(u'⁻'))
      plain += word(words.minus) + QLatin1Char(' ');
    else
      plain += QChar(char16_t(u'0' + superscripts.indexOf(ch)));
  }
  return plain;
}

// A power after a base: the usual words for 2, 3 and 4, "в степени n" for others.
QString powerWords(const QString& raised, const Words& words)
{
  if (raised == QStringLiteral("²"))
    return word(words.squared);
  if (raised == QStringLiteral("³"))
    return word(words.cubed);
  if (raised == QStringLiteral("⁴"))
    return word(words.fourth);
  return word(words.toThePower) + QLatin1Char(' ') + exponentWords(raised, words);
}

// Replaces every match of `pattern` by what `replacement` makes of it.
template<typename Make>
QString replaceEach(const QString& text, const QRegularExpression& pattern, Make replacement)
{
  QString result;
  qsizetype from = 0;
  for (auto it = pattern.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    result += text.mid(from, match.capturedStart() - from) + replacement(match);
    from = match.capturedEnd();
  }
  return result + text.mid(from);
}

} // namespace

QString spokenText(const QString& typeset, const QLocale& locale)
{
  const Words& words = locale.language() == QLocale::Russian ? russian : english;
  QString text = typeset;

  // A unit stands alone: "мТл" is not the end of some longer word.
  for (const auto& [unit, spoken] : words.units) {
    const QRegularExpression alone(
      QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(word(unit))),
      QRegularExpression::UseUnicodePropertiesOption);
    text.replace(alone, QLatin1Char(' ') + word(spoken) + QLatin1Char(' '));
  }

  // "(a ± b)·10ⁿ": the value with its error, then its power, each a phrase of its own.
  static const QRegularExpression withError(
    QStringLiteral("\\(([^()]*±[^()]*)\\)·10([⁻⁰¹²³⁴⁵⁶⁷⁸⁹]+)"));
  text = replaceEach(text, withError, [&](const QRegularExpressionMatch& m) {
    return m.captured(1) + QStringLiteral(", ") + word(words.timesTenToThe) + QLatin1Char(' ') +
           exponentWords(m.captured(2), words) + QStringLiteral(", ");
  });
  static const QRegularExpression timesPower(QStringLiteral("·10([⁻⁰¹²³⁴⁵⁶⁷⁸⁹]+)"));
  text = replaceEach(text, timesPower, [&](const QRegularExpressionMatch& m) {
    return QLatin1Char(' ') + word(words.timesTenToThe) + QLatin1Char(' ') +
           exponentWords(m.captured(1), words) + QStringLiteral(", ");
  });

  static const QRegularExpression chargeOverMass(QStringLiteral("(?<!\\w)e/m(?!\\w)"));
  text.replace(chargeOverMass, word(words.chargeOverMass));
  // A division between operands, not the slash of a path or of "и/или".
  static const QRegularExpression division(QStringLiteral("(?<=[\\w)²³⁴]) ?/ ?(?=[\\w(√])"),
                                           QRegularExpression::UseUnicodePropertiesOption);
  if (typeset.contains(QRegularExpression(QStringLiteral("[·√²³⁴±Σ−=]"))))
    text.replace(division, QLatin1Char(' ') + word(words.dividedBy) + QLatin1Char(' '));

  static const QRegularExpression power(QStringLiteral("[⁻⁰¹²³⁴⁵⁶⁷⁸⁹]+"));
  text = replaceEach(text, power, [&](const QRegularExpressionMatch& m) {
    return QLatin1Char(' ') + powerWords(m.captured(), words) + QLatin1Char(' ');
  });

  const std::array<std::pair<QString, QString>, 6> signs{ {
    { QStringLiteral("±"), word(words.plusMinus) },
    { QStringLiteral("√"), word(words.root) },
    { QStringLiteral("·"), word(words.times) },
    { QStringLiteral("−"), word(words.minus) },
    { QStringLiteral("Σ"), word(words.sum) },
    { QStringLiteral("≈"), word(words.about) },
  } };
  for (const auto& [sign, spoken] : signs)
    text.replace(sign, QLatin1Char(' ') + spoken + QLatin1Char(' '));

  // Tidy the spaces the words came with: none doubled, none before a stop or inside brackets,
  // no comma left before a stop.
  static const QRegularExpression spaces(QStringLiteral("[ \\t]{2,}"));
  text.replace(spaces, QStringLiteral(" "));
  static const QRegularExpression spaceBeforeStop(QStringLiteral(" +(?=[,.;:)])"));
  text.replace(spaceBeforeStop, QString());
  static const QRegularExpression spaceAfterOpening(QStringLiteral("\\( +"));
  text.replace(spaceAfterOpening, QStringLiteral("("));
  static const QRegularExpression commaBeforeStop(QStringLiteral(",(?=[.;:)]|\\s*$)"));
  text.replace(commaBeforeStop, QString());
  static const QRegularExpression doubleComma(QStringLiteral(",\\s*,"));
  text.replace(doubleComma, QStringLiteral(","));
  static const QRegularExpression lineEdges(QStringLiteral("(?m)^ +| +$"));
  text.replace(lineEdges, QString());
  return text;
}

QString spokenText(const QString& typeset)
{
  // The English translation gives "en" for this code.
  return spokenText(typeset,
                    QLocale(QCoreApplication::translate(
                      "SpokenText", "ru", "the code of the language the interface speaks")));
}
