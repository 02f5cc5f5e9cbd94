// SPDX-License-Identifier: MIT
#pragma once

#include "measure/handincheck.h"

#include <QDialog>

class QTableWidget;

// One hand-in as the teacher reads it, in a window of its own: whose it is, the verdict and its
// reasons, the variant, each cell's Bкр beside the model's, the e/m. Nothing in it can be edited,
// and it shares nothing with the work open in the main window.
class HandInWindow : public QDialog
{
  Q_OBJECT

public:
  explicit HandInWindow(const HandInResult& result, QWidget* parent = nullptr);

  enum Column
  {
    SeriesColumn,
    MeasurementColumn,
    RcColumn,
    UaColumn,
    BColumn,
    ModelColumn,
    DeviationColumn,
    MarkColumn,
    ColumnCount
  };

  // A cell's mark in words: "верно", "не сходится", "не число", "пусто".
  static QString markText(CellCheck::State state);
  // "ряд 2: Rc 1,5 мм (по варианту 1,2 мм)", numbers in the user's locale.
  static QString differenceText(const ParameterDifference& difference);

private:
  void fillCells(const HandInResult& result);

  QTableWidget* m_cells = nullptr;
};
