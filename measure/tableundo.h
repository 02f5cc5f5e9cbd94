// SPDX-License-Identifier: MIT
#pragma once

#include "measure/table.h"

#include <QUndoCommand>

#include <functional>

// One change of the table (a finished cell edit, a fill, a clear) as the cells before and after
// it. `shown` runs after either is put back, so the grids show it.
class TableChangeCommand : public QUndoCommand
{
public:
  TableChangeCommand(MeasurementTable& table,
                     TableCells before,
                     TableCells after,
                     const QString& text,
                     std::function<void()> shown);

  void undo() override;
  void redo() override;

private:
  MeasurementTable& m_table;
  TableCells m_before;
  TableCells m_after;
  std::function<void()> m_shown;
};
