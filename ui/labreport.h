// SPDX-License-Identifier: MIT
#pragma once

#include "measure/student.h"
#include "measure/variant.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

class MeasurementTable;
class QPagedPaintDevice;
class QTextDocument;

// The lab report a student hands in, all from `table` as it is now: the work's title, the date,
// the student with the variant they were given if any, the apparatus, the table, the chart with
// each series' fitted line, each series' e/m with its uncertainty in parts, the mean, its deviation
// from the reference value and whether the reference lies within the mean's expanded uncertainty.
std::unique_ptr<QTextDocument> labReport(const MeasurementTable& table,
                                         const Student& student,
                                         QDate date,
                                         const std::optional<Assignment>& assignment = {});

// Lays the report out on A4 pages of `device` and paints it there.
void printReport(QTextDocument& report, QPagedPaintDevice& device);

// The report as an A4 PDF, in memory, for the safe writer.
QByteArray reportPdf(QTextDocument& report);
