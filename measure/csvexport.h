// SPDX-License-Identifier: MIT
#pragma once

#include "measure/table.h"

#include <QChar>
#include <QLocale>
#include <QString>

#include <optional>

// The measurement table as CSV (RFC 4180), for a spreadsheet.
//
// Layout: a header row in the interface language, in Russian
// "Ряд;Rc, мм;Ra, мм;Столбец;Bкр, мТл;Ua, В", then one row per series and measurement, series 1
// to 3, measurements 1 to 3 within each: nine rows whatever the table holds, so the file gives
// every cell back. Rc and Ra repeat on each row of their series. The cells' texts
// go out as they stand (an empty cell is an empty field), so numbers keep the locale's decimal
// separator; the field separator is ";" where that separator is a comma, "," otherwise. Fields
// holding the separator, a quote or a line break are quoted, quotes doubled. Lines end in CR LF.

// One field as the table's export writes it: a text a spreadsheet would run as a formula gets a
// leading "'", and a field holding the separator, a quote or a line break is quoted.
QString csvField(const QString& text, QChar separator, const QLocale& locale);

// "," or ";" as above.
QChar csvSeparator(const QLocale& locale);

// The whole file's text.
QString tableToCsv(const MeasurementTable& table, const QLocale& locale);

// Writes the CSV in UTF-8 with a byte-order mark, so that spreadsheets take it for UTF-8 and show
// Cyrillic headers and cells. The file is replaced only once it has been written whole. Returns the
// text of the failure for a message box, or nothing when the file was written.
std::optional<QString> writeTableCsv(const MeasurementTable& table,
                                     const QLocale& locale,
                                     const QString& path);
