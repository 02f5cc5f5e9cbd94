// SPDX-License-Identifier: MIT
#pragma once

#include "measure/chart.h"
#include "measure/table.h"
#include "measure/tableundo.h"

#include <QWidget>

#include <functional>

class CellGrid;
struct GridShape;
class QPushButton;
class QUndoStack;

// The measurement table page: the Ra, Rc and B/Ua grids, the chart and clear commands and the
// nine fill buttons, three per series. What the chart is to show comes from here; whoever shows
// it follows chartChanged().
class MeasurementPanel : public QWidget
{
  Q_OBJECT
public:
  MeasurementPanel(MeasurementTable& table,
                   std::function<ParameterTexts()> readParameterTexts,
                   QWidget* parent = nullptr);
  ~MeasurementPanel() override;

  // Sets the row heights of the Ra and Rc grids to span the B/Ua rows, then writes the headers.
  void startUp();
  // Whether a cell editor is open; Escape then belongs to the editor.
  bool isEditing() const;
  // Redraws the three grids from the table.
  void repaintGrids();

  // Every change of the cells, one step each, for "Отменить" and "Повторить".
  QUndoStack* undoStack() const { return m_undo; }
  // Takes the table as it now stands as the start of the history, as after opening a work.
  void resetHistory();

  // Marks the cells the student's assignment sets (Ra, each Rc, each Ua) with what it asks for,
  // in the locale's notation; empty stores when the lab is free.
  void setAssignedCells(const TableCells& assigned);

  // Whether "Построить график" has been pressed since start or the last opened work.
  bool chartBuilt() const { return m_chartBuilt; }
  // Builds the chart from the table without a word on bad cells (they stop the build, as
  // always), or empties it.
  void showBuiltChart(bool built);
  // What the chart shows now: the last build, empty at start and after an emptying.
  const ChartData& chartData() const { return m_chartData; }

signals:
  // The cells changed: a finished edit, a fill, a clear, an undo or a redo.
  void tableChanged();
  // The chart is to show `data` from now on.
  void chartChanged(const ChartData& data);
  // Words for a screen reader about what a command did to the cells ("ряд 1, измерение 2: …").
  void announced(const QString& text);

public slots:
  void C_GRAPHClick();
  void C_CLEARClick();

private:
  // Makes one undo step of whatever changed since the last one; false when nothing had.
  bool recordChange(const QString& what);
  // Tells an undo or a redo.
  void historyMoved(int index);
  // A cell of `store` in words ("ряд 1, измерение 2, Bкр"), and the edited one with what it now
  // holds.
  QString cellName(const CellStore& store, GridCell cell) const;
  QString spokenCell(const CellStore& store) const;
  void setChartData(ChartData data);
  void C_13Click(const QPushButton* sender);
  CellGrid* addGrid(CellStore& store,
                    const QString& name,
                    const QString& accessibleName,
                    const GridShape& shape,
                    QRect geometry);
  QPushButton* addButton(const QString& name, const QString& caption, QRect geometry);

  MeasurementTable& m_table;
  ChartData m_chartData;
  std::function<ParameterTexts()> m_readParameterTexts;
  CellGrid* m_raGrid = nullptr;   // C_GRID2
  CellGrid* m_rcGrid = nullptr;   // C_GRID1
  CellGrid* m_mainGrid = nullptr; // C_GRID
  QUndoStack* m_undo = nullptr;
  TableCells m_recorded;
  bool m_chartBuilt = false;
  // The history's position as last told; a push or a clear moves it without words.
  int m_undoIndex = 0;
  bool m_pushing = false;
};
