// SPDX-License-Identifier: MIT
#include "measure/tablepanel.h"

#include "measure/cellgrid.h"
#include "measure/chart.h"
#include "widgets/hints.h"
#include "widgets/seriescolours.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QUndoStack>

#include <array>

namespace {

// Runs the measurement table page: grids and buttons change the cells of one shared table, and the
// panel turns the changes into undo steps, repaints and words for a screen reader. A finished
// edit, a fill and a clear go through recordChange, which compares the cells with m_recorded and
// pushes a command only if they differ. Undo and redo reach historyMoved through the stack's
// indexChanged signal, where m_pushing keeps the panel's own pushes and clears silent. Within the
// panel, the chart is rebuilt only by C_GRAPHClick and showBuiltChart.
constexpr int seriesCount = MeasurementTable::seriesCount;
constexpr int measurementCount = MeasurementTable::measurementCount;
// The constructor indexes the colours with series - 1, so there must be one for each series.
static_assert(std::tuple_size_v<SeriesColours> == seriesCount);

// Status-bar hints of the fill buttons, by series and measurement.
const std::array<std::array<const char*, measurementCount>, seriesCount> fillHints{ {
  { QT_TRANSLATE_NOOP("MeasurementPanel", "Заполнить значениями первый столбец 1 ряда"),
    QT_TRANSLATE_NOOP("MeasurementPanel", "Заполнить значениями второй столбец 1 ряда"),
    QT_TRANSLATE_NOOP("MeasurementPanel", "Заполнить значениями третий столбец 1 ряда") },
  { QT_TRANSLATE_NOOP("MeasurementPanel", "Заполнить значениями первый столбец 2 ряда"),
    QT_TRANSLATE_NOOP("MeasurementPanel", "Заполнить значениями второй столбец 2 ряда"),
    QT_TRANSLATE_NOOP("MeasurementPanel", "Заполнить значениями третий столбец 2 ряда") },
  { QT_TRANSLATE_NOOP("MeasurementPanel", "Зополнить значениями первый столбец 3 ряда"),
    QT_TRANSLATE_NOOP("MeasurementPanel", "Зополнить значениями второй столбец 3 ряда"),
    QT_TRANSLATE_NOOP("MeasurementPanel", "Зополнить значениями третий столбец 3 ряда") },
} };

} // namespace

// The panel keeps a reference to the table and builds its grids on the table's own stores, so the
// table must outlive the panel.
MeasurementPanel::MeasurementPanel(MeasurementTable& table,
                                   std::function<ParameterTexts()> readParameterTexts,
                                   QWidget* parent)
  : QWidget(parent)
  , m_table(table)
  , m_readParameterTexts(std::move(readParameterTexts))
  , m_undo(new QUndoStack(this))
{
  connect(m_undo, &QUndoStack::indexChanged, this, &MeasurementPanel::historyMoved);
  resize(625, 201);

  // Three grids side by side, overlapping by their borders, so that they read as one table.
  m_raGrid = addGrid(table.raCells,
                     QStringLiteral("C_GRID2"),
                     QStringLiteral("Ra"),
                     GridShape{ 1, 2, 0, 1 },
                     QRect(1, 17, 62, 176));
  m_rcGrid = addGrid(table.rcCells,
                     QStringLiteral("C_GRID1"),
                     QStringLiteral("Rc"),
                     GridShape{ 1, 4, 0, 1 },
                     QRect(62, 17, 62, 176));
  m_mainGrid = addGrid(table.mainCells,
                       QStringLiteral("C_GRID"),
                       tr("Bкр и Ua"),
                       GridShape{ 4, 7, 1, 1 },
                       QRect(123, 17, 245, 176));

  QPushButton* graph =
    addButton(QStringLiteral("C_GRAPH"), tr("Построить график"), QRect(376, 16, 115, 25));
  connect(graph, &QPushButton::clicked, this, &MeasurementPanel::C_GRAPHClick);
  QPushButton* clear =
    addButton(QStringLiteral("C_CLEAR"), tr("Очистить таблицу"), QRect(502, 16, 115, 25));
  connect(clear, &QPushButton::clicked, this, &MeasurementPanel::C_CLEARClick);

  for (int series = 1; series <= seriesCount; ++series) {
    const int top = 50 * (series - 1);
    auto* label = new QLabel(tr("Заполнить столбец:"), this);
    label->setObjectName(QStringLiteral("L_ROW%1").arg(series));
    label->setGeometry(384, 60 + top, 102, 13);
    // Like a caption, the label takes the width of its text in the font it is given.
    label->adjustSize();
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, seriesColours()[series - 1]);
    label->setPalette(palette);

    for (int measurement = 1; measurement <= measurementCount; ++measurement) {
      // The name puts the measurement before the series: C_13 is measurement 1 of series 3.
      QPushButton* fill = addButton(QStringLiteral("C_%1%2").arg(measurement).arg(series),
                                    QString::number(measurement),
                                    QRect(502 + 44 * (measurement - 1), 56 + top, 27, 25));
      // C_13Click reads the series back from this property and the measurement from the caption,
      // so the caption has to remain a plain number.
      fill->setProperty("tag", series);
      // The caption tells only the measurement; the series is told by colour to the eye.
      fill->setAccessibleName(tr("Заполнить ряд %1, измерение %2").arg(series).arg(measurement));
      setHint(fill, tr(fillHints[series - 1][measurement - 1]));
      connect(fill, &QPushButton::clicked, this, [this, fill] { C_13Click(fill); });
    }
  }
}

MeasurementPanel::~MeasurementPanel()
{
  // The history empties itself as it goes, after this panel: nothing is to be told then.
  disconnect(m_undo, nullptr, this, nullptr);
}

CellGrid* MeasurementPanel::addGrid(CellStore& store,
                                    const QString& name,
                                    const QString& accessibleName,
                                    const GridShape& shape,
                                    QRect geometry)
{
  // All three grids are given the same selectedCell, so the table holds one selection, not one per
  // grid.
  auto* grid = new CellGrid(store, m_table.selectedCell, shape, this);
  grid->setObjectName(name);
  grid->setAccessibleName(accessibleName);
  grid->setGeometry(geometry);
  // The store is captured by reference because cellName recognises it by address; a copy would be
  // taken for the main grid.
  grid->setCellNames([this, &store](GridCell cell) { return cellName(store, cell); });
  connect(grid, &CellGrid::editFinished, this, [this, &store] {
    // An edit that leaves the cells as they were adds no step and is not announced.
    if (recordChange(tr("ввод в ячейку")))
      emit announced(spokenCell(store));
  });
  connect(grid, &CellGrid::keyRefused, this, [this] {
    emit announced(tr("в ячейку вводится число"));
  });
  // Entering the table says where the keys will go, so a value is not typed into the wrong
  // series unheard.
  connect(grid, &CellGrid::enteredByKeyboard, this, [this, grid] {
    emit announced(grid->currentIndex().data(Qt::AccessibleTextRole).toString());
  });
  return grid;
}

QPushButton* MeasurementPanel::addButton(const QString& name,
                                         const QString& caption,
                                         QRect geometry)
{
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  button->setAccessibleName(caption);
  button->setGeometry(geometry);
  return button;
}

// The command receives the cells before and after the change. Its callback brings m_recorded into
// line with the table, so the next comparison starts from the cells as they then stand.
bool MeasurementPanel::recordChange(const QString& what)
{
  TableCells now = TableCells::of(m_table);
  if (now == m_recorded)
    return false;
  // push() emits indexChanged before it returns, so the flag has to be up around the call, or
  // historyMoved would announce the new step as a redo.
  m_pushing = true;
  m_undo->push(new TableChangeCommand(m_table, m_recorded, now, what, [this] {
    m_recorded = TableCells::of(m_table);
    repaintGrids();
    emit tableChanged();
  }));
  m_pushing = false;
  // historyMoved returned early and did not note the new position. Left at 0 after a first push,
  // m_undoIndex would make the undo back to 0 look like no move at all.
  m_undoIndex = m_undo->index();
  return true;
}

void MeasurementPanel::resetHistory()
{
  m_pushing = true;
  m_undo->clear();
  m_pushing = false;
  m_undoIndex = m_undo->index();
  // Without a fresh baseline, cells loaded or written before the reset would be counted into the
  // next recorded step.
  m_recorded = TableCells::of(m_table);
}

void MeasurementPanel::historyMoved(int index)
{
  // A new step says its own words; an undo or a redo says which step it took back or again.
  if (m_pushing)
    return;
  const int before = m_undoIndex;
  m_undoIndex = index;
  // The index is the number of steps now applied. Going from 3 to 2 takes back the step at 2,
  // which is `index`; going from 2 to 3 applies that same step again, which is `index - 1`.
  if (index < before)
    emit announced(tr("отменено: %1").arg(m_undo->text(index)));
  else if (index > before)
    emit announced(tr("повторено: %1").arg(m_undo->text(index - 1)));
}

void MeasurementPanel::startUp()
{
  // The Ra cell spans the six value rows of the main grid, each Rc cell the two rows of its
  // series, grid lines between them included.
  m_raGrid->setCellHeight(1, 6 * m_raGrid->cellHeight(1) + 5);
  for (int row = 1; row <= seriesCount; ++row)
    m_rcGrid->setCellHeight(row, 2 * m_rcGrid->cellHeight(row) + 1);
  m_table.startUp();
  // Comes after the headers are written, so that they belong to the baseline and no undo can
  // remove them.
  resetHistory();
  repaintGrids();
}

bool MeasurementPanel::isEditing() const
{
  return m_mainGrid->isEditing() || m_rcGrid->isEditing() || m_raGrid->isEditing();
}

void MeasurementPanel::setAssignedCells(const TableCells& assigned)
{
  m_raGrid->cellModel()->setAssigned(assigned.raCells);
  m_rcGrid->cellModel()->setAssigned(assigned.rcCells);
  m_mainGrid->cellModel()->setAssigned(assigned.mainCells);
  repaintGrids();
}

void MeasurementPanel::repaintGrids()
{
  m_mainGrid->refresh();
  m_rcGrid->refresh();
  m_raGrid->refresh();
}

void MeasurementPanel::showBuiltChart(bool built)
{
  m_chartBuilt = built;
  setChartData(built ? buildChart(m_table, QLocale()) : ChartData{});
}

void MeasurementPanel::setChartData(ChartData data)
{
  // Stored before the signal goes out, so a listener that calls chartData() already gets the new
  // data.
  m_chartData = std::move(data);
  emit chartChanged(m_chartData);
}

void MeasurementPanel::C_GRAPHClick()
{
  // Set before the build, so an attempt that ends in an error still counts as built.
  m_chartBuilt = true;
  // What was built before a failure stays on the chart.
  setChartData(buildChart(m_table, QLocale()));
  // The error is copied because the message box runs its own event loop, during which m_chartData
  // may be replaced.
  if (const std::optional<QString> error = m_chartData.error) {
    QMessageBox::critical(window(), window()->windowTitle(), *error);
    return;
  }
  repaintGrids();
  // Counts the series that have at least one point, not the points themselves.
  int plotted = 0;
  for (const QList<QPointF>& points : m_chartData.series)
    plotted += points.isEmpty() ? 0 : 1;
  emit announced(plotted > 0 ? tr("график построен, рядов: %1").arg(plotted)
                             : tr("график построен, но пуст: в таблице нет полного ряда"));
}

void MeasurementPanel::C_CLEARClick()
{
  m_table.clear();
  repaintGrids();
  // The table is already cleared here, so recordChange returning false means there was nothing to
  // erase, and no undo step is added.
  emit announced(recordChange(tr("очистка таблицы")) ? tr("таблица очищена, Ctrl+Z вернёт")
                                                     : tr("таблица уже пуста"));
}

void MeasurementPanel::C_13Click(const QPushButton* sender)
{
  const int series = sender->property("tag").toInt();
  const int measurement = sender->text().toInt();
  // A new Ra or Rc makes fill erase other cells as well. recordChange runs once after it and
  // compares the whole table, so one undo brings all of them back.
  m_table.fill(series, measurement, m_readParameterTexts());
  repaintGrids();
  // The result is not used: filling in the same values again adds no step but is still announced.
  recordChange(tr("заполнение столбца"));
  emit announced(tr("ряд %1, измерение %2: Bкр %3, Ua %4")
                   .arg(series)
                   .arg(measurement)
                   .arg(m_table.mainCells.text(MeasurementTable::bCell(series, measurement)),
                        m_table.mainCells.text(MeasurementTable::uaCell(series, measurement))));
}

// Tells the stores apart by address, so `store` must be one of m_table's own members.
QString MeasurementPanel::cellName(const CellStore& store, GridCell cell) const
{
  if (&store == &m_table.raCells)
    return QStringLiteral("Ra");
  if (&store == &m_table.rcCells)
    return tr("ряд %1, Rc").arg(cell.row);
  const QString quantity = cell.row % 2 == 1 ? tr("Bкр") : QStringLiteral("Ua");
  // Integer division pairs the rows: 3 and 4 both give series 2, the odd one being Bкр and the
  // even one Ua.
  return tr("ряд %1, измерение %2, %3").arg((cell.row + 1) / 2).arg(cell.column).arg(quantity);
}

QString MeasurementPanel::spokenCell(const CellStore& store) const
{
  // Relies on the selection still being on the edited cell when the edit is reported.
  const GridCell cell = m_table.selectedCell;
  // The main grid needs the combined key: column 2, row 3 gives 3 + 7 * 2 = 17, the same as
  // bCell(2, 2). Ra has a single value cell, 1, and Rc is keyed by row.
  const int key = &store == &m_table.mainCells ? MeasurementTable::mainCell(cell.column, cell.row)
                  : &store == &m_table.raCells ? 1
                                               : cell.row;
  const QString text = store.text(key);
  return QStringLiteral("%1: %2").arg(cellName(store, cell), text.isEmpty() ? tr("пусто") : text);
}
