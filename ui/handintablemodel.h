// SPDX-License-Identifier: MIT
#pragma once

#include "measure/handincheck.h"

#include <QAbstractTableModel>

#include <vector>

// The teacher's desk's table: one row per checked hand-in. A failure stands out twice: its
// verdict says "не зачтено" and its row is tinted. A screen reader hears a row as "Иванов Иван,
// ФФ-101: не зачтено, 1 из 9 ячеек не сходятся с моделью" on its first cell, and each other cell
// with its column's name. Sorting by a column goes by what it means (numbers as numbers); it
// resets the model, so that a screen reader's view of the table is made anew: after a moved
// layout, Qt 6.4's table interface kept cells that named the rows as they were before.
class HandInTableModel : public QAbstractTableModel
{
  Q_OBJECT

public:
  enum Column
  {
    StudentColumn,
    GroupColumn,
    VerdictColumn,
    CellsColumn,
    ChargeOverMassColumn,
    DeviationColumn,
    ReasonColumn,
    MatchesColumn,
    FileColumn,
    ColumnCount
  };

  explicit HandInTableModel(QObject* parent = nullptr);

  void setResults(std::vector<HandInResult> results);
  // In the table's order.
  const std::vector<HandInResult>& results() const { return m_results; }

  // By `column`'s meaning; a column below 0 brings back the order the hand-ins were chosen in.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // "Иванов Иван, ФФ-101: не зачтено, 1 из 9 ячеек не сходятся с моделью".
  static QString rowSummary(const HandInResult& result);
  static QString verdictText(const HandInResult& result);
  // "1 из 9: 1.2, 3.3" or "0 из 9"; empty for a file that was not checked.
  static QString cellsText(const HandInResult& result);

private:
  QVariant display(const HandInResult& result, int column) const;
  QVariant sortKey(const HandInResult& result, int column) const;

  std::vector<HandInResult> m_results;
  std::vector<int> m_chosenAt; // each row's place in the order chosen
};
