// SPDX-License-Identifier: MIT
#include "ui/handintablemodel.h"

#include "measure/numbertext.h"

#include <QColor>
#include <QFileInfo>
#include <QFont>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Light enough for black text at any contrast the desktop's theme keeps.
const QColor failedRow(0xfb, 0xd5, 0xd0);
// Set together with the pale background: under a dark theme the default light text would be hard
// to read on it.
const QColor failedText(0x9a, 0x10, 0x10);

// A result without a student's name is shown by its file name, so the row can still be told from
// the others.
QString studentName(const HandInResult& r)
{
  if (!r.student.name.isEmpty())
    return r.student.name;
  return QFileInfo(r.path).fileName();
}

} // namespace

HandInTableModel::HandInTableModel(QObject* parent)
  : QAbstractTableModel(parent)
{
}

// Takes over the results and numbers them in the order given: three results get 0, 1, 2. The two
// vectors run in parallel, entry by entry, and must always be reordered together.
void HandInTableModel::setResults(std::vector<HandInResult> results)
{
  beginResetModel();
  m_results = std::move(results);
  m_chosenAt.resize(m_results.size());
  std::iota(m_chosenAt.begin(), m_chosenAt.end(), 0);
  endResetModel();
}

// Sorts a list of row numbers first and moves the results afterwards, because the keys are read
// from the results while comparing.
void HandInTableModel::sort(int column, Qt::SortOrder order)
{
  std::vector<std::size_t> rows(m_results.size());
  std::iota(rows.begin(), rows.end(), std::size_t{ 0 });
  // A negative column is Qt's way of asking for no sorting; the numbers given in setResults then
  // bring back the original order.
  const auto key = [&](std::size_t row) {
    return column < 0 ? QVariant(m_chosenAt[row]) : sortKey(m_results[row], column);
  };
  // Stable, so equal rows keep their present order: sorting by student and then by group leaves
  // the students in order within each group.
  std::stable_sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) {
    const QVariant ka = key(a);
    const QVariant kb = key(b);
    const auto less = [](const QVariant& x, const QVariant& y) {
      return QVariant::compare(x, y) == QPartialOrdering::Less;
    };
    // Falling order swaps the arguments instead of negating the result. Negation would call equal
    // keys "less" both ways, which breaks the ordering the sort requires.
    return order == Qt::AscendingOrder ? less(ka, kb) : less(kb, ka);
  });
  // A reset makes the views drop their selection and any indexes they hold, as the rows behind
  // them change.
  beginResetModel();
  std::vector<HandInResult> results;
  std::vector<int> chosenAt;
  for (std::size_t row : rows) {
    // Each row number occurs once in the list, so no result is moved from twice.
    results.push_back(std::move(m_results[row]));
    chosenAt.push_back(m_chosenAt[row]);
  }
  m_results = std::move(results);
  m_chosenAt = std::move(chosenAt);
  endResetModel();
}

int HandInTableModel::rowCount(const QModelIndex& parent) const
{
  // A flat table: its cells have no children, so a valid parent has no rows.
  return parent.isValid() ? 0 : static_cast<int>(m_results.size());
}

int HandInTableModel::columnCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : ColumnCount;
}

QString HandInTableModel::verdictText(const HandInResult& result)
{
  return result.passed() ? tr("зачтено") : tr("не зачтено");
}

// Empty when the cells were not checked, which is different from "0 из 9", where they were checked
// and all agree. Otherwise the count is followed by the cells' names.
QString HandInTableModel::cellsText(const HandInResult& result)
{
  if (!result.checked)
    return {};
  const int off = result.cellsOff();
  if (off == 0)
    return tr("%1 из 9").arg(0);
  return tr("%1 из 9: %2").arg(off).arg(result.offCellNames());
}

// Tells the whole row in one sentence, used for the tooltip and for the spoken text of the first
// column. The group is left out when empty, so no stray comma remains.
QString HandInTableModel::rowSummary(const HandInResult& result)
{
  const QString who = result.student.group.isEmpty()
                        ? studentName(result)
                        : QStringLiteral("%1, %2").arg(studentName(result), result.student.group);
  if (result.passed())
    return tr("%1: зачтено").arg(who);
  return tr("%1: не зачтено, %2").arg(who, reasonsText(result));
}

QVariant HandInTableModel::display(const HandInResult& r, int column) const
{
  const QLocale locale;
  switch (column) {
    case StudentColumn:
      return studentName(r);
    case GroupColumn:
      return r.student.group;
    case VerdictColumn:
      return verdictText(r);
    case CellsColumn:
      return cellsText(r);
    case ChargeOverMassColumn:
      return r.chargeOverMass ? locale.toString(r.chargeOverMass->value, 'e', 4) : QString();
    case DeviationColumn:
      // The deviation is stored as a fraction and shown with its sign in percent: −0.0123 becomes
      // −1.23 %.
      return r.chargeOverMass
               ? tr("%1 %").arg(locale.toString(r.chargeOverMass->deviation * 100.0, 'f', 2))
               : QString();
    case ReasonColumn:
      // An unreadable file adds its own details after the general reason.
      return r.unreadable ? QStringLiteral("%1: %2").arg(reasonsText(r), *r.unreadable)
                          : reasonsText(r);
    case MatchesColumn:
      return r.matches ? studentText(*r.matches) : QString();
    case FileColumn:
      return QFileInfo(r.path).fileName();
  }
  return {};
}

// Numbers are compared as numbers, since as text "9.1e+10" would come after "1.7e+11". Other
// columns use the shown text in lower case, so case does not matter.
QVariant HandInTableModel::sortKey(const HandInResult& r, int column) const
{
  switch (column) {
    case VerdictColumn:
      return r.passed() ? 1 : 0; // failures first when rising
    case CellsColumn:
      // Ten is more than the nine cells there are, so unchecked results come after all checked
      // ones in rising order.
      return r.checked ? r.cellsOff() : 10;
    case ChargeOverMassColumn:
      // A missing value sorts before every positive one in rising order; for the deviation below,
      // a missing one sorts last instead.
      return r.chargeOverMass ? r.chargeOverMass->value : -1.0;
    case DeviationColumn:
      // By size: a deviation is as bad either way.
      return r.chargeOverMass ? std::abs(r.chargeOverMass->deviation) : 1e300;
    default:
      return display(r, column).toString().toLower();
  }
}

QVariant HandInTableModel::data(const QModelIndex& index, int role) const
{
  if (!index.isValid() || index.row() >= rowCount())
    return {};
  const HandInResult& r = m_results[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      return display(r, index.column());
    case Qt::AccessibleTextRole: {
      // Moving down the first column is enough to hear each student's verdict and reasons, without
      // crossing the row.
      if (index.column() == StudentColumn)
        return rowSummary(r);
      // An empty cell says nothing, rather than its column's name alone.
      const QString shown = display(r, index.column()).toString();
      if (shown.isEmpty())
        return {};
      // The name comes from headerData, so the spoken column name agrees with the visible heading.
      return QStringLiteral("%1: %2").arg(
        headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString(), shown);
    }
    case Qt::ToolTipRole:
      return rowSummary(r);
    case Qt::BackgroundRole:
      // An empty value leaves passed rows in the view's own colours.
      return r.passed() ? QVariant() : QVariant(failedRow);
    case Qt::ForegroundRole:
      return r.passed() ? QVariant() : QVariant(failedText);
    case Qt::FontRole:
      // Bold marks the failure by more than colour alone.
      if (index.column() == VerdictColumn && !r.passed()) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    default:
      return {};
  }
}

QVariant HandInTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  // Numbers count from 1 and belong to the place, not the result: after sorting the top row is
  // again 1.
  if (orientation == Qt::Vertical)
    return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
  if (role != Qt::DisplayRole)
    return {};
  switch (section) {
    case StudentColumn:
      return tr("Студент");
    case GroupColumn:
      return tr("Группа");
    case VerdictColumn:
      return tr("Итог");
    case CellsColumn:
      return tr("Ячейки не сходятся");
    case ChargeOverMassColumn:
      return tr("e/m, Кл/кг");
    case DeviationColumn:
      return tr("Отклонение e/m");
    case ReasonColumn:
      return tr("Причина");
    case MatchesColumn:
      return tr("Числа с варианта");
    case FileColumn:
      return tr("Файл");
  }
  return {};
}
