// SPDX-License-Identifier: MIT
#include "measure/cellgrid.h"

#include "measure/numbertext.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

#include <algorithm>
#include <cmath>

namespace {

// The text a cell held when its editor opened; Escape puts it back.
constexpr char startTextProperty[] = "cellStartText";

const QColor headerColour(192, 192, 192);
const QColor emptyColour(240, 160, 160);
// Dark enough to part two silver header cells as well as two white ones; the styles' own
// grid colour is about as light as silver.
const QColor gridLineColour(128, 128, 128);
// A cell the assignment sets: a corner mark, blue while it holds the assigned value or nothing,
// dark orange when it holds another; the assigned value shows greyed in an empty cell.
const QColor assignedMarkColour(0, 70, 200);
const QColor differentMarkColour(210, 90, 0);
const QColor assignedTextColour(110, 110, 110);

// The application's style with the grid lines in gridLineColour. Set on the grids only: their
// cell editors keep the plain style.
class GridLineStyle : public QProxyStyle
{
public:
  GridLineStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
  {
  }

  int styleHint(StyleHint hint,
                const QStyleOption* option,
                const QWidget* widget,
                QStyleHintReturn* returnData) const override
  {
    if (hint == SH_Table_GridLineColor)
      return static_cast<int>(gridLineColour.rgba());
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

QStyle* gridLineStyle()
{
  static QPointer<QStyle> style;
  if (!style) {
    style = new GridLineStyle;
    style->setParent(qApp);
  }
  return style;
}

} // namespace

CellStoreModel::CellStoreModel(CellStore& store, const GridShape& shape, QObject* parent)
  : QAbstractTableModel(parent)
  , m_store(store)
  , m_shape(shape)
{
}

int CellStoreModel::rowCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : m_shape.rows;
}

int CellStoreModel::columnCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : m_shape.columns;
}

QVariant CellStoreModel::data(const QModelIndex& index, int role) const
{
  if (index.isValid() && role == Qt::AccessibleTextRole)
    return spokenText(index);
  if (index.isValid() && role == AssignedTextRole && !isHeader(index))
    return m_assigned.text(MeasurementTable::mainCell(index.column(), index.row()));
  if (index.isValid() && role == Qt::ToolTipRole && !isHeader(index)) {
    const QString assigned =
      m_assigned.text(MeasurementTable::mainCell(index.column(), index.row()));
    return assigned.isEmpty() ? QVariant() : QVariant(tr("По заданию: %1").arg(assigned));
  }
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
    return {};
  return m_store.text(MeasurementTable::mainCell(index.column(), index.row()));
}

QString CellStoreModel::cellText(int column, int row) const
{
  return m_store.text(MeasurementTable::mainCell(column, row));
}

QVariant CellStoreModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
    return {};
  // The grid's own header cells name its rows and columns, not the toolkit's numbers.
  if (orientation == Qt::Horizontal)
    return cellText(section, 0);
  if (m_shape.fixedColumns > 0)
    return cellText(0, section);
  return m_shape.rows > 2 && section > 0 ? tr("ряд %1").arg(section) : cellText(0, 0);
}

QString CellStoreModel::spokenText(const QModelIndex& index) const
{
  const QString text = cellText(index.column(), index.row());
  if (isHeader(index))
    return text;
  // A value cell says what it holds and where: an empty one is still a place to fill.
  QString place;
  if (m_shape.fixedColumns > 0)
    place = tr("%1, ряд %2, измерение %3")
              .arg(cellText(0, index.row()))
              .arg((index.row() + 1) / 2)
              .arg(cellText(index.column(), 0));
  else
    place = headerData(index.row(), Qt::Vertical, Qt::DisplayRole).toString();
  if (m_shape.fixedColumns == 0 && m_shape.rows > 2)
    place = cellText(0, 0) + ", " + place;
  const QString assigned = m_assigned.text(MeasurementTable::mainCell(index.column(), index.row()));
  return place + ": " + (text.isEmpty() ? tr("пусто") : text) +
         (assigned.isEmpty() ? QString() : tr(", по заданию %1").arg(assigned));
}

void CellStoreModel::setAssigned(const CellStore& assigned)
{
  if (assigned == m_assigned)
    return;
  m_assigned = assigned;
  refresh();
}

bool CellStoreModel::differsFromAssigned(const QModelIndex& index) const
{
  const int cell = MeasurementTable::mainCell(index.column(), index.row());
  const QString assigned = m_assigned.text(cell);
  const QString text = m_store.text(cell);
  if (assigned.isEmpty() || text.isEmpty())
    return false;
  // "6" and "6,0" are the same radius.
  const QLocale locale;
  const auto value = textToFloat(text, locale);
  const auto wanted = textToFloat(assigned, locale);
  return !value || !wanted || std::abs(*value - *wanted) > 1e-9 * std::max(1.0, std::abs(*wanted));
}

bool CellStoreModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
  if (!index.isValid() || role != Qt::EditRole || isHeader(index))
    return false;
  m_store.setText(MeasurementTable::mainCell(index.column(), index.row()),
                  editedCellText(value.toString(), QLocale()));
  emit dataChanged(index, index);
  return true;
}

Qt::ItemFlags CellStoreModel::flags(const QModelIndex& index) const
{
  // Header cells can be neither chosen nor edited.
  if (!index.isValid() || isHeader(index))
    return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool CellStoreModel::isHeader(const QModelIndex& index) const
{
  return index.column() < m_shape.fixedColumns || index.row() < m_shape.fixedRows;
}

void CellStoreModel::refresh()
{
  emit dataChanged(index(0, 0), index(m_shape.rows - 1, m_shape.columns - 1));
}

CellDelegate::CellDelegate(const GridCell& selectedCell, QObject* parent)
  : QStyledItemDelegate(parent)
  , m_selectedCell(selectedCell)
{
}

void CellDelegate::paint(QPainter* painter,
                         const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
  const auto* model = qobject_cast<const CellStoreModel*>(index.model());
  const bool header = model && model->isHeader(index);
  const QString text = index.data(Qt::DisplayRole).toString();
  const QRect& r = option.rect;

  painter->save();
  painter->setClipRect(r);
  painter->fillRect(r, header ? headerColour : text.isEmpty() ? emptyColour : QColor(Qt::white));

  // Fixed offsets from the centre rather than measured text: short numbers come out roughly
  // centred, the same in every cell.
  const int centreX = (r.left() + r.left() + r.width()) / 2;
  const int centreY = (r.top() + r.top() + r.height()) / 2;
  const QPoint topLeft(centreX - (header ? 10 : 15), centreY - 7);
  painter->setFont(option.font);
  // Header cells are disabled items, yet their text is as dark as any other.
  painter->setPen(option.palette.color(QPalette::Active, QPalette::WindowText));
  painter->drawText(topLeft + QPoint(0, QFontMetrics(option.font).ascent()), text);

  const QString assigned = index.data(CellStoreModel::AssignedTextRole).toString();
  if (!header && !assigned.isEmpty()) {
    if (text.isEmpty()) {
      QFont font = option.font;
      font.setItalic(true);
      painter->setFont(font);
      painter->setPen(assignedTextColour);
      painter->drawText(topLeft + QPoint(0, QFontMetrics(font).ascent()), assigned);
    }
    const int size = 7;
    const QPoint corner = r.topLeft();
    const QPoint mark[] = { corner, corner + QPoint(size, 0), corner + QPoint(0, size) };
    painter->setPen(Qt::NoPen);
    painter->setBrush(model && model->differsFromAssigned(index) ? differentMarkColour
                                                                 : assignedMarkColour);
    painter->drawPolygon(mark, 3);
  }

  if (option.widget && option.widget->hasFocus() &&
      m_selectedCell == GridCell{ index.column(), index.row() }) {
    painter->setPen(QPen(Qt::black, 0));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(r.adjusted(0, 0, -1, -1));
  }
  painter->restore();
}

QWidget* CellDelegate::createEditor(QWidget* parent,
                                    const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
  Q_UNUSED(option);
  auto* editor = new QLineEdit(parent);
  editor->setFrame(false);
  if (m_cellNames)
    editor->setAccessibleName(m_cellNames(GridCell{ index.column(), index.row() }));
  // The cell follows the editor at every change, not only when editing ends.
  auto* self = const_cast<CellDelegate*>(this);
  connect(editor, &QLineEdit::textEdited, self, [self, editor] { emit self->commitData(editor); });
  return editor;
}

void CellGrid::setCellNames(std::function<QString(GridCell)> names)
{
  static_cast<CellDelegate*>(itemDelegate())->setCellNames(std::move(names));
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
  // Only when the editor opens: afterwards the editor keeps showing what was typed, even when
  // the cell has erased a text with two separators.
  if (editor->property(startTextProperty).isValid())
    return;
  const QString text = index.data(Qt::EditRole).toString();
  editor->setProperty(startTextProperty, text);
  if (auto* edit = qobject_cast<QLineEdit*>(editor))
    edit->setText(text);
}

void CellDelegate::setModelData(QWidget* editor,
                                QAbstractItemModel* model,
                                const QModelIndex& index) const
{
  if (auto* edit = qobject_cast<QLineEdit*>(editor))
    model->setData(index, edit->text(), Qt::EditRole);
}

void CellDelegate::updateEditorGeometry(QWidget* editor,
                                        const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
  Q_UNUSED(index);
  editor->setGeometry(option.rect);
}

bool CellDelegate::eventFilter(QObject* object, QEvent* event)
{
  auto* edit = qobject_cast<QLineEdit*>(object);
  if (edit && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    if (typed.size() == 1 && cellCharacter(typed.front(), QLocale()) != typed.front()) {
      edit->insert(QString(cellCharacter(typed.front(), QLocale())));
      emit commitData(edit);
      return true;
    }
    if (isRejectedKeyPress(*key, QLocale())) {
      emit keyRefused();
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      // Cancelling is one more reported text: the one the cell had before, so the cell ends up
      // as it was and the window stays open.
      edit->setText(edit->property(startTextProperty).toString());
      emit commitData(edit);
      emit closeEditor(edit, QAbstractItemDelegate::NoHint);
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

bool isRejectedKeyPress(const QKeyEvent& event, const QLocale& locale)
{
  const QString text = event.text();
  if (text.isEmpty())
    return false;
  switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return false;
    default:
      break;
  }
  return !std::all_of(
    text.begin(), text.end(), [&locale](QChar ch) { return isAcceptedCellCharacter(ch, locale); });
}

CellGrid::CellGrid(CellStore& store,
                   GridCell& selectedCell,
                   const GridShape& shape,
                   QWidget* parent)
  : QTableView(parent)
  , m_model(new CellStoreModel(store, shape, this))
  , m_selectedCell(selectedCell)
{
  setStyle(gridLineStyle());
  setModel(m_model);
  auto* delegate = new CellDelegate(selectedCell, this);
  setItemDelegate(delegate);
  connect(delegate, &CellDelegate::keyRefused, this, &CellGrid::keyRefused);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setSelectionMode(SingleSelection);
  // A click on the chosen cell opens its editor at once (mouseReleaseEvent), not after the
  // toolkit's double-click wait: keys typed during that wait found no editor and were lost.
  setEditTriggers(AnyKeyPressed | EditKeyPressed | DoubleClicked);
  // Tab goes from cell to cell, and on from the last one to the next control, so the grid never
  // traps the keyboard (focusNextPrevChild); the arrow keys move between cells too.
  setTabKeyNavigation(false);
  setAutoScroll(false);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  // A row or column includes the grid line after it.
  for (int column = 0; column < shape.columns; ++column)
    setColumnWidth(column, defaultCellWidth + 1);
  for (int row = 0; row < shape.rows; ++row)
    setCellHeight(row, defaultCellHeight);

  // The grid starts on its first value cell; that is no choice of the user's, so the shared
  // selection stays where it is.
  setCurrentIndex(m_model->index(shape.fixedRows, shape.fixedColumns));
  m_tracksSelection = true;
  // Clicking the current cell again selects it too.
  connect(this, &QAbstractItemView::pressed, this, &CellGrid::selectCell);
}

int CellGrid::cellHeight(int row) const
{
  return rowHeight(row) - 1;
}

void CellGrid::setCellHeight(int row, int height)
{
  setRowHeight(row, height + 1);
}

void CellGrid::refresh()
{
  m_model->refresh();
  viewport()->update();
}

void CellGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
  // Every cell is always in view: the last grid line falls just outside and must not scroll.
  Q_UNUSED(index);
  Q_UNUSED(hint);
}

void CellGrid::keyPressEvent(QKeyEvent* event)
{
  // The key that opens an editor is its first character: the other decimal separator too.
  const QString typed = event->text();
  if (typed.size() == 1 && cellCharacter(typed.front(), QLocale()) != typed.front()) {
    QKeyEvent mapped(event->type(),
                     event->key(),
                     event->modifiers(),
                     QString(cellCharacter(typed.front(), QLocale())));
    QTableView::keyPressEvent(&mapped);
    event->setAccepted(mapped.isAccepted());
    return;
  }
  if (isRejectedKeyPress(*event, QLocale())) {
    event->accept();
    emit keyRefused();
    return;
  }
  QTableView::keyPressEvent(event);
}

bool CellGrid::event(QEvent* event)
{
  // Ctrl+Tab leaves the grid from any cell, as it leaves other controls that take Tab.
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (tab && (key->modifiers() & Qt::ControlModifier)) {
      QWidget::focusNextPrevChild(key->key() == Qt::Key_Tab &&
                                  !(key->modifiers() & Qt::ShiftModifier));
      return true;
    }
  }
  return QTableView::event(event);
}

bool CellGrid::focusNextPrevChild(bool next)
{
  if (hasFocus()) {
    const QModelIndex cell = cellAfter(currentIndex(), next);
    if (cell.isValid()) {
      setCurrentIndex(cell);
      return true;
    }
  }
  return QTableView::focusNextPrevChild(next);
}

QModelIndex CellGrid::cellAfter(const QModelIndex& from, bool forward) const
{
  // Value cells in reading order: along a row, then down.
  const int columns = m_model->columnCount();
  const int count = columns * m_model->rowCount();
  int position = from.isValid() ? from.row() * columns + from.column() : (forward ? -1 : count);
  for (position += forward ? 1 : -1; position >= 0 && position < count;
       position += forward ? 1 : -1) {
    const QModelIndex cell = m_model->index(position / columns, position % columns);
    if (!m_model->isHeader(cell))
      return cell;
  }
  return {};
}


void CellGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
  // Tab in an open editor would go on round the grid without end, opening the next editor: it
  // ends the edit and moves as Tab does outside an editor.
  const bool tabbed =
    hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
  QTableView::closeEditor(editor, tabbed ? QAbstractItemDelegate::NoHint : hint);
  emit editFinished();
  if (tabbed)
    focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

void CellGrid::mousePressEvent(QMouseEvent* event)
{
  const QModelIndex pressed = indexAt(event->position().toPoint());
  m_pressedOnCurrent = event->button() == Qt::LeftButton && pressed.isValid() &&
                       pressed == currentIndex() && state() != EditingState;
  QTableView::mousePressEvent(event);
}

void CellGrid::mouseReleaseEvent(QMouseEvent* event)
{
  QTableView::mouseReleaseEvent(event);
  const bool onCurrent = m_pressedOnCurrent && indexAt(event->position().toPoint()) == currentIndex();
  m_pressedOnCurrent = false;
  if (onCurrent && state() != EditingState)
    edit(currentIndex());
}

void CellGrid::keyboardSearch(const QString& search)
{
  // A typed digit is the start of a value, never a search that moves to another cell.
  Q_UNUSED(search);
}

void CellGrid::wheelEvent(QWheelEvent* event)
{
  event->ignore();
}

void CellGrid::focusInEvent(QFocusEvent* event)
{
  QTableView::focusInEvent(event);
  viewport()->update();
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
      reason == Qt::ShortcutFocusReason) {
    // The cell the keyboard lands on is the chosen one, as if clicked: what is typed and told
    // next belongs to it, not to a cell of the grid left behind.
    selectCell(currentIndex());
    emit enteredByKeyboard();
  }
}

void CellGrid::focusOutEvent(QFocusEvent* event)
{
  QTableView::focusOutEvent(event);
  viewport()->update();
}

void CellGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
  QTableView::currentChanged(current, previous);
  if (m_tracksSelection)
    selectCell(current);
}

void CellGrid::selectCell(const QModelIndex& index)
{
  if (!index.isValid() || m_model->isHeader(index))
    return;
  m_selectedCell = { index.column(), index.row() };
  viewport()->update();
}
