// SPDX-License-Identifier: MIT
#include "measure/tableundo.h"

// Undo and redo each write one stored set of cells into the referenced table, which must outlive
// the command, then run the callback. QUndoStack::push() calls redo() at once, applying the later
// cells.
TableChangeCommand::TableChangeCommand(MeasurementTable& table,
                                       TableCells before,
                                       TableCells after,
                                       const QString& text,
                                       std::function<void()> shown)
  : QUndoCommand(text)
  , m_table(table)
  , m_before(std::move(before))
  , m_after(std::move(after))
  , m_shown(std::move(shown))
{
}

void TableChangeCommand::undo()
{
  m_before.applyTo(m_table);
  m_shown();
}

void TableChangeCommand::redo()
{
  m_after.applyTo(m_table);
  m_shown();
}
