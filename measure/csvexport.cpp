// SPDX-License-Identifier: MIT
#include "measure/csvexport.h"

#include "measure/numbertext.h"
#include "measure/safewrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

namespace {

// Turns the measurement table into CSV text and saves it. writeTableCsv() takes the text from
// tableToCsv(), which picks the separator once and sends each field, headings included, through
// csvField(). There defused() runs before field(), so an added apostrophe ends up inside the
// quotes. One locale has to serve the whole export, because it decides both the separator and what
// counts as a number.
struct CsvExport
{
  Q_DECLARE_TR_FUNCTIONS(CsvExport)
};

// A spreadsheet runs a cell that starts with one of these as a formula; a text the student pasted
// ("=HYPERLINK(...)") must stay a text. Numbers ("-2,5") are left as they are.
QString defused(const QString& text, const QLocale& locale)
{
  static const QString starters = QStringLiteral("=+-@\t\r");
  // front() needs a non-empty text, so the test for an empty one stands first.
  if (text.isEmpty() || !starters.contains(text.front()) || textToFloat(text, locale))
    return text;
  return QChar(u'\'') + text;
}

QString field(const QString& text, QChar separator)
{
  const bool quote = text.contains(separator) || text.contains(QChar(u'"')) ||
                     text.contains(QChar(u'\n')) || text.contains(QChar(u'\r'));
  if (!quote)
    return text;
  QString escaped = text;
  // The inner quotes are doubled before the outer ones are added, or those would be doubled too:
  // a"b becomes a""b and then "a""b".
  escaped.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return QStringLiteral("\"%1\"").arg(escaped);
}

} // namespace

QString csvField(const QString& text, QChar separator, const QLocale& locale)
{
  return field(defused(text, locale), separator);
}

QChar csvSeparator(const QLocale& locale)
{
  return locale.decimalPoint() == QStringLiteral(",") ? QChar(u';') : QChar(u',');
}

QString tableToCsv(const MeasurementTable& table, const QLocale& locale)
{
  const QChar separator = csvSeparator(locale);
  const QString lineEnd = QStringLiteral("\r\n");
  // Headings need the quoting as well: with "," as the separator, "Rc, мм" would otherwise fall
  // into two fields.
  auto row = [&](const QStringList& fields) {
    QStringList quoted;
    for (const QString& f : fields)
      quoted << csvField(f, separator, locale);
    return quoted.join(separator) + lineEnd;
  };

  // The header is read by people, so it speaks the interface language; the cells are the
  // student's own texts and go out untouched.
  QString csv = row({ CsvExport::tr("Ряд"),
                      CsvExport::tr("Rc, мм"),
                      CsvExport::tr("Ra, мм"),
                      CsvExport::tr("Столбец"),
                      CsvExport::tr("Bкр, мТл"),
                      CsvExport::tr("Ua, В") });
  // Ra has a single cell for the whole table, so text(1) is repeated in every row, while Rc
  // changes with the series.
  for (int series = 1; series <= MeasurementTable::seriesCount; ++series)
    for (int k = 1; k <= MeasurementTable::measurementCount; ++k)
      csv += row({ QString::number(series),
                   table.rcCells.text(series),
                   table.raCells.text(1),
                   QString::number(k),
                   table.mainCells.text(MeasurementTable::bCell(series, k)),
                   table.mainCells.text(MeasurementTable::uaCell(series, k)) });
  return csv;
}

std::optional<QString> writeTableCsv(const MeasurementTable& table,
                                     const QLocale& locale,
                                     const QString& path)
{
  // Both values go into one arg() call: with chained calls a "%2" inside the path would be taken
  // for the place of the reason.
  auto failure = [&](const QString& reason) {
    return CsvExport::tr("Не удалось сохранить таблицу в файл %1: %2")
      .arg(quotedForMessage(QDir::toNativeSeparators(path)), reason);
  };
  const QByteArray bytes = "\xEF\xBB\xBF" + tableToCsv(table, locale).toUtf8();
  if (const auto reason = writeFileSafely(path, bytes))
    return failure(*reason);
  return std::nullopt;
}
