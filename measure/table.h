// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QString>

#include <map>

// One store of cell texts keyed by cell number. The empty text means "no value": storing it
// erases the cell and reading a cell never written gives it back.
class CellStore
{
public:
  QString text(int cell) const;
  void setText(int cell, const QString& text);
  bool isEmpty(int cell) const { return text(cell).isEmpty(); }
  // Number of cells holding a text.
  int count() const { return static_cast<int>(m_cells.size()); }
  // Every cell with its text, in cell order.
  const std::map<int, QString>& cells() const { return m_cells; }
  friend bool operator==(const CellStore&, const CellStore&) = default;

private:
  std::map<int, QString> m_cells;
};

// A cell of one of the grids, column first.
struct GridCell
{
  int column = 0;
  int row = 0;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};

// The texts of the Ra, Rc, B and Ua parameter edits at the moment of a fill.
struct ParameterTexts
{
  QString ra;
  QString rc;
  QString b;
  QString ua;
};

// The recorded measurements: three series (cathode radii) of three (Bкр, Ua) pairs each, the Rc
// of each series and the Ra of the whole table, all kept as the texts the user saw.
class MeasurementTable
{
public:
  static constexpr int seriesCount = 3;
  static constexpr int measurementCount = 3;

  CellStore mainCells; // the B/Ua grid, cell = row + 7 * column
  CellStore rcCells;   // cell = row; 1..3 hold Rc of series 1..3
  CellStore raCells;   // cell = row; 1 holds Ra
  // Last cell selected in any of the three grids; the focus frame is drawn there.
  GridCell selectedCell;

  static int mainCell(int column, int row) { return row + 7 * column; }
  // B and Ua cells of series n (1..3), measurement k (1..3).
  static int bCell(int series, int measurement) { return 7 * measurement + 2 * series - 1; }
  static int uaCell(int series, int measurement) { return 7 * measurement + 2 * series; }

  // Writes the header texts; every value cell starts empty.
  void startUp();
  // Erases every value cell, the Rc cells and the Ra cell; headers stay.
  void clear();
  // Records the current parameter texts as measurement k of series n. A different Ra starts a
  // new table, a different Rc starts series n again.
  void fill(int series, int measurement, const ParameterTexts& texts);
};

// Whether a character typed into a cell is let through: a decimal digit, the locale's decimal
// separator or backspace.
bool isAcceptedCellCharacter(QChar ch, const QLocale& locale);

// The character a typed one stands for in a cell: "." and "," both mean the locale's decimal
// separator, so a student used to the other convention is not ignored; any other is itself.
QChar cellCharacter(QChar typed, const QLocale& locale);

// The text a cell keeps when its editor reports `text`: the text itself, or nothing when it
// holds the decimal separator more than once.
QString editedCellText(const QString& text, const QLocale& locale);

// The texts of a table's three stores at one moment; the selection is not part of it.
struct TableCells
{
  CellStore mainCells;
  CellStore rcCells;
  CellStore raCells;

  static TableCells of(const MeasurementTable& table);
  void applyTo(MeasurementTable& table) const;
  friend bool operator==(const TableCells&, const TableCells&) = default;
};
