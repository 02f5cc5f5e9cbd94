// SPDX-License-Identifier: MIT
#pragma once

#include <QDate>
#include <QImage>
#include <QString>

#include <memory>

class MeasurementTable;
class QPagedPaintDevice;
class QTextDocument;

// Who hands the report in.
struct Student
{
  QString name;
  QString group;
};

// The lab report a student hands in: the work's title, the date, the student, the apparatus, the
// table, the chart with axis titles, each series' fit with e/m and its uncertainty, the mean and
// its deviation from the reference value.
std::unique_ptr<QTextDocument> labReport(const MeasurementTable& table,
                                         const QImage& chart,
                                         const Student& student,
                                         QDate date);

// Lays the report out on A4 pages of `device` and paints it there.
void printReport(QTextDocument& report, QPagedPaintDevice& device);

// The report as an A4 PDF, in memory, for the safe writer.
QByteArray reportPdf(QTextDocument& report);
