// SPDX-License-Identifier: MIT
#include "measure/table.h"

#include <QCoreApplication>

// Keeps the recorded measurements as texts under numeric cell keys and holds the rules for
// filling, clearing and typing into cells. setText stores no empty text, so an erased cell and one
// never written compare equal, which lets two TableCells snapshots show whether anything changed.
// fill checks Ra and Rc against the stored texts and erases what they outdate before it writes the
// new pair.
QString CellStore::text(int cell) const
{
  const auto it = m_cells.find(cell);
  return it == m_cells.end() ? QString() : it->second;
}

void CellStore::setText(int cell, const QString& text)
{
  if (text.isEmpty())
    m_cells.erase(cell);
  else
    m_cells[cell] = text;
}

void MeasurementTable::startUp()
{
  mainCells.setText(mainCell(0, 0), QStringLiteral("№"));
  // Series n owns rows 2n - 1 and 2n below the header row, so series 3 has rows 5 and 6.
  for (int series = 1; series <= seriesCount; ++series) {
    mainCells.setText(mainCell(0, 2 * series - 1),
                      QCoreApplication::translate("MeasurementTable", "Bкр"));
    mainCells.setText(mainCell(0, 2 * series), QStringLiteral("Ua"));
  }
  for (int measurement = 1; measurement <= measurementCount; ++measurement)
    mainCells.setText(mainCell(measurement, 0), QString::number(measurement));
  rcCells.setText(0, QStringLiteral("Rc"));
  raCells.setText(0, QStringLiteral("Ra"));
}

void MeasurementTable::clear()
{
  for (int column = 1; column <= measurementCount; ++column)
    for (int row = 1; row <= 2 * seriesCount; ++row)
      mainCells.setText(mainCell(column, row), QString());
  for (int series = 1; series <= seriesCount; ++series)
    rcCells.setText(series, QString());
  raCells.setText(1, QString());
}

void MeasurementTable::fill(int series, int measurement, const ParameterTexts& texts)
{
  // Ra is checked first because clear() empties the Rc cells too, and the Rc check below then
  // writes the new Rc. Texts are compared, not numbers, so "5" and "5,0" count as different.
  if (raCells.text(1) != texts.ra) {
    clear();
    raCells.setText(1, texts.ra);
  }
  if (rcCells.text(series) != texts.rc) {
    for (int column = 1; column <= measurementCount; ++column) {
      mainCells.setText(bCell(series, column), QString());
      mainCells.setText(uaCell(series, column), QString());
    }
    rcCells.setText(series, texts.rc);
  }
  mainCells.setText(bCell(series, measurement), texts.b);
  mainCells.setText(uaCell(series, measurement), texts.ua);
}

bool isAcceptedCellCharacter(QChar ch, const QLocale& locale)
{
  return ch.isDigit() || QString(ch) == locale.decimalPoint() || ch == QChar(u'\b');
}

QChar cellCharacter(QChar typed, const QLocale& locale)
{
  const QString separator = locale.decimalPoint();
  if (separator.size() == 1 && (typed == QChar(u'.') || typed == QChar(u',')))
    return separator.front();
  return typed;
}

QString editedCellText(const QString& text, const QLocale& locale)
{
  const QString separator = locale.decimalPoint();
  // Both searches give the same position for one separator and -1 for none. With a decimal comma,
  // "1,2,3" gives 1 and 3, so the text is dropped.
  if (text.indexOf(separator) != text.lastIndexOf(separator))
    return QString();
  return text;
}

TableCells TableCells::of(const MeasurementTable& table)
{
  return { table.mainCells, table.rcCells, table.raCells };
}

void TableCells::applyTo(MeasurementTable& table) const
{
  table.mainCells = mainCells;
  table.rcCells = rcCells;
  table.raCells = raCells;
}
