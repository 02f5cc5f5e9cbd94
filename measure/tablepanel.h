// SPDX-License-Identifier: MIT
#pragma once

#include "measure/table.h"

#include <QWidget>

#include <functional>

class CellGrid;
struct GridShape;
class QPushButton;
class UaChart;

// The measurement table page: the Ra, Rc and B/Ua grids, the chart and clear commands and the
// nine fill buttons, three per series.
class MeasurementPanel : public QWidget
{
  Q_OBJECT
public:
  MeasurementPanel(MeasurementTable& table,
                   UaChart& chart,
                   std::function<ParameterTexts()> readParameterTexts,
                   QWidget* parent = nullptr);

  // Sets the row heights of the Ra and Rc grids to span the B/Ua rows, then writes the headers.
  void startUp();
  // Whether a cell editor is open; Escape then belongs to the editor.
  bool isEditing() const;
  // Redraws the three grids from the table.
  void repaintGrids();

public slots:
  void C_GRAPHClick();
  void C_CLEARClick();

private:
  void C_13Click(const QPushButton* sender);
  CellGrid* addGrid(CellStore& store,
                    const QString& name,
                    const QString& accessibleName,
                    const GridShape& shape,
                    QRect geometry);
  QPushButton* addButton(const QString& name, const QString& caption, QRect geometry);

  MeasurementTable& m_table;
  UaChart& m_chart;
  std::function<ParameterTexts()> m_readParameterTexts;
  CellGrid* m_raGrid = nullptr;   // C_GRID2
  CellGrid* m_rcGrid = nullptr;   // C_GRID1
  CellGrid* m_mainGrid = nullptr; // C_GRID
};
