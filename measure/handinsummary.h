// SPDX-License-Identifier: MIT
#pragma once

#include "measure/handincheck.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The teacher's CSV files, the class's key and the summary of a check, as a spreadsheet or a
// gradebook's import reads them: ";" between fields whatever the language, numbers with the
// decimal point of the user's language (a spreadsheet set to a decimal comma takes "6.7" for a
// date), a field a spreadsheet would run as a formula starting with "'", lines ending in CR LF.

QString teacherCsvRow(const QStringList& fields, const QLocale& locale = QLocale());
// A number written with "." in the decimal point of `locale`.
QString teacherCsvNumber(QString number, const QLocale& locale = QLocale());

// The summary: the header
// name;group;id;file;verdict;cells_off;cells_empty;em_C_per_kg;em_deviation_percent;reason
// and one row per hand-in in the order given. id is the roster's, empty without one; verdict is
// "pass" or "fail"; e/m and its deviation from the reference are empty without a complete series;
// the reason is in the interface language.
QString handInSummaryCsv(const std::vector<HandInResult>& results,
                         const QLocale& locale = QLocale());

// Writes the summary in UTF-8 with the byte-order mark spreadsheets look for, all or nothing;
// the reason on failure.
std::optional<QString> writeHandInSummary(const QString& path,
                                          const std::vector<HandInResult>& results,
                                          const QLocale& locale = QLocale());
