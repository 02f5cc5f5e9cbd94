// SPDX-License-Identifier: MIT
#include "measure/handinsummary.h"

#include "measure/csvexport.h"
#include "measure/safewrite.h"

namespace {

// Turns checked hand-ins into one CSV text and writes that text to a file. The header and the data
// rows both go through teacherCsvRow(), which is where fields are escaped, so callers pass them in
// unescaped. Header and row are matched by position alone: a column added to one list needs its
// partner at the same place in the other.
const QChar separator = u';';

QString summaryReason(const HandInResult& result)
{
  const QString reasons = reasonsText(result);
  // Both values go in through one arg() call, so a "%2" that happens to stand in the reasons is
  // kept as text.
  return result.unreadable
           ? QStringLiteral("%1 (%2)").arg(reasons, escapedControls(*result.unreadable))
           : reasons;
}

} // namespace

QString teacherCsvRow(const QStringList& fields, const QLocale& locale)
{
  QStringList out;
  for (const QString& field : fields)
    out << csvField(field, separator, locale);
  return out.join(separator) + QStringLiteral("\r\n");
}

QString teacherCsvNumber(QString number, const QLocale& locale)
{
  // With a decimal comma 1.7588e+11 becomes 1,7588e+11; sign and exponent stay as they are.
  return number.replace(u'.', locale.decimalPoint());
}

QString handInSummaryCsv(const std::vector<HandInResult>& results, const QLocale& locale)
{
  QString csv = teacherCsvRow({ "name",
                                "group",
                                "id",
                                "file",
                                "verdict",
                                "cells_off",
                                "cells_empty",
                                "em_C_per_kg",
                                "em_deviation_percent",
                                "reason" },
                              locale);
  for (const HandInResult& r : results) {
    // Without a check the two counts stay empty, since a 0 would read as a sheet with no cells
    // off.
    const bool read = r.checked;
    const auto& em = r.chargeOverMass;
    csv += teacherCsvRow(
      { r.student.name,
        r.student.group,
        r.rosterId,
        r.path,
        r.passed() ? QStringLiteral("pass") : QStringLiteral("fail"),
        read ? QString::number(r.cellsOff()) : QString(),
        read ? QString::number(r.cellsEmpty()) : QString(),
        em ? teacherCsvNumber(QString::number(em->value, 'e', 4), locale) : QString(),
        em ? teacherCsvNumber(QString::number(em->deviation * 100.0, 'f', 2), locale) : QString(),
        summaryReason(r) },
      locale);
  }
  return csv;
}

std::optional<QString> writeHandInSummary(const QString& path,
                                          const std::vector<HandInResult>& results,
                                          const QLocale& locale)
{
  return writeFileSafely(path, "\xEF\xBB\xBF" + handInSummaryCsv(results, locale).toUtf8());
}
