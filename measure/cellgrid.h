// SPDX-License-Identifier: MIT
#pragma once

#include "measure/table.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include <QTableView>
#include <functional>

class QKeyEvent;

// The shape of one grid: its size in cells and how many leading columns and rows are headers.
struct GridShape
{
  int columns = 1;
  int rows = 1;
  int fixedColumns = 0;
  int fixedRows = 1;
};

// Shows one cell store as a table; cell number = row + 7 * column. Header cells are read-only and
// cannot become current; value cells take what their editor reports through the edit rule.
class CellStoreModel : public QAbstractTableModel
{
  Q_OBJECT
public:
  CellStoreModel(CellStore& store, const GridShape& shape, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  bool isHeader(const QModelIndex& index) const;
  // Tells the views that the store changed behind their back.
  void refresh();

  // What the student's assignment asks for in each cell (Ra, Rc, Ua), in the store's numbering;
  // empty when the lab is free. Read with AssignedTextRole.
  static constexpr int AssignedTextRole = Qt::UserRole + 1;
  void setAssigned(const CellStore& assigned);
  // Whether a filled cell holds another value than the assignment's.
  bool differsFromAssigned(const QModelIndex& index) const;

private:
  QString cellText(int column, int row) const;
  // What a screen reader says of a cell: where it is in the table and what it holds.
  QString spokenText(const QModelIndex& index) const;

  CellStore& m_store;
  CellStore m_assigned;
  GridShape m_shape;
};

// Draws every cell itself and hosts the cell editor, which filters typed characters, reports
// every change and can be cancelled with Escape.
class CellDelegate : public QStyledItemDelegate
{
  Q_OBJECT
public:
  explicit CellDelegate(const GridCell& selectedCell, QObject* parent = nullptr);

  // What a cell's editor is called for a screen reader, by the cell.
  void setCellNames(std::function<QString(GridCell)> names) { m_cellNames = std::move(names); }

  void paint(QPainter* painter,
             const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent,
                        const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor,
                    QAbstractItemModel* model,
                    const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor,
                            const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

signals:
  // A typed character the cells do not take was dropped.
  void keyRefused();

protected:
  bool eventFilter(QObject* object, QEvent* event) override;

private:
  const GridCell& m_selectedCell;
  std::function<QString(GridCell)> m_cellNames;
};

// Whether a key press carries a typed character that the cells do not accept. Keys that act on
// key-down (Tab, Escape, Delete, moving keys) never count as typed characters.
bool isRejectedKeyPress(const QKeyEvent& event, const QLocale& locale);

// One of the three string grids of the measurement table. Every grid shares the selected cell
// with the others; only the grid with the keyboard focus frames it.
class CellGrid : public QTableView
{
  Q_OBJECT
public:
  static constexpr int defaultCellWidth = 60;
  static constexpr int defaultCellHeight = 24;

  CellGrid(CellStore& store,
           GridCell& selectedCell,
           const GridShape& shape,
           QWidget* parent = nullptr);

  // Height of a row without its grid line.
  int cellHeight(int row) const;
  void setCellHeight(int row, int height);

  bool isEditing() const { return state() == EditingState; }
  // Names the editor of each cell for a screen reader ("ряд 1, измерение 2, Bкр").
  void setCellNames(std::function<QString(GridCell)> names);
  CellStoreModel* cellModel() const { return m_model; }
  // Redraws every cell from the store.
  void refresh();

  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  void keyboardSearch(const QString& search) override;

signals:
  // A cell editor closed, by Enter, Escape or leaving the cell.
  void editFinished();
  // A typed character the cells do not take was dropped, in the grid or its editor.
  void keyRefused();
  // The keyboard came to the grid from another control (Tab, a shortcut), not from its editor.
  void enteredByKeyboard();

protected:
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
  void selectCell(const QModelIndex& index);
  // The next value cell in reading order, or none past the first or last.
  QModelIndex cellAfter(const QModelIndex& from, bool forward) const;

  CellStoreModel* m_model;
  GridCell& m_selectedCell;
  bool m_tracksSelection = false;
  // The left button went down on the chosen cell: its release opens the editor.
  bool m_pressedOnCurrent = false;
};
