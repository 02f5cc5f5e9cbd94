// SPDX-License-Identifier: MIT
#pragma once

#include "measure/analysis.h"

#include <QDialog>

#include <array>

class QChartView;
class QLabel;
class QLineSeries;
class QScatterSeries;
class QTableWidget;
class QValueAxis;

// e/m from the measurement table: one row per fitted series, the mean with the parts of its
// uncertainty and whether the reference lies within it, the formula, what was left out and why, and
// Ua against Bкр²·(Ra² − Rc²)²/(8·Ra²), on which right measurements of every series fall on one
// line of slope e/m. It shows the table as it was at the last rebuild().
class ResultsWindow : public QDialog
{
  Q_OBJECT
public:
  ResultsWindow(const MeasurementTable& table, QWidget* parent = nullptr);

  // Reads the table again, in the window's locale (the user's unless set otherwise).
  void rebuild();

  const TableAnalysis& analysis() const { return m_analysis; }

  // The chart's x unit, T²·m²: right values then lie between 0 and about 6 at up to 10 V.
  static constexpr double chartXUnit = 1e-11;

  // Columns of the results table.
  enum Column
  {
    SeriesColumn,
    RcColumn,
    SlopeColumn,
    ChargeOverMassColumn, // with the combined uncertainty
    TypeAColumn,
    TypeBColumn,
    DeviationColumn,
    ColumnCount
  };

private:
  void showTable();
  void showMean();
  void showNotes();
  void showChart();

  const MeasurementTable& m_table;
  TableAnalysis m_analysis;
  QLabel* m_formula = nullptr;
  QTableWidget* m_results = nullptr;
  QLabel* m_mean = nullptr;
  QLabel* m_uncertainty = nullptr;
  QLabel* m_notes = nullptr;
  QChartView* m_chartView = nullptr;
  std::array<QScatterSeries*, MeasurementTable::seriesCount> m_points{};
  QLineSeries* m_line = nullptr;
  QValueAxis* m_axisX = nullptr;
  QValueAxis* m_axisY = nullptr;
};
