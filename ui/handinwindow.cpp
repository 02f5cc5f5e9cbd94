// SPDX-License-Identifier: MIT
#include "ui/handinwindow.h"

#include "measure/numbertext.h"
#include "ui/assignmentdialog.h"
#include "ui/handintablemodel.h"
#include "ui/screenreaderfocus.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The file keeps numbers in one portable spelling; the teacher reads them in the own locale.
QString shown(const QString& portable)
{
  // When localNumberText gives no value, the text goes out exactly as the file holds it, so the
  // teacher still sees what stands in the cell.
  return localNumberText(portable, QLocale()).value_or(portable);
}

// A missing value becomes an empty string. With `withSign`, 0.5 at two decimals reads "+0.50"
// where the locale writes a point; a negative number already brings its own minus.
QString shownNumber(std::optional<double> value, int decimals, bool withSign = false)
{
  if (!value)
    return QString();
  const QString text = QLocale().toString(*value, 'f', decimals);
  return withSign && *value > 0 ? QStringLiteral("+") + text : text;
}

QLabel* wrappedLabel(const QString& text, const char* name, QWidget* parent)
{
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Has to follow setTextInteractionFlags, which sets a focus policy of its own: for keyboard
  // selection it is ClickFocus, and Tab would then pass the label by.
  label->setFocusPolicy(Qt::StrongFocus); // read by Tab, as the rest of the window
  return label;
}

} // namespace

QString HandInWindow::differenceText(const ParameterDifference& d)
{
  const QString given = d.given.isEmpty() ? tr("пусто") : shown(d.given);
  const QString expected = valueText(d.expected);
  switch (d.kind) {
    case ParameterDifference::Kind::Ra:
      return tr("Ra %1 мм (по варианту %2 мм)").arg(given, expected);
    case ParameterDifference::Kind::Rc:
      return tr("ряд %1: Rc %2 мм (по варианту %3 мм)").arg(d.series).arg(given, expected);
    case ParameterDifference::Kind::Ua:
      // The numbers go in first and the two texts together in one call, so that a percent sign
      // typed in the cell is not taken for a place marker. For series 2, measurement 3, the first
      // two calls fill %1 and %2, and the last fills %3 and %4.
      return tr("ряд %1, измерение %2: Ua %3 В (по варианту %4 В)")
        .arg(d.series)
        .arg(d.measurement)
        .arg(given, expected);
  }
  return {};
}

QString HandInWindow::markText(CellCheck::State state)
{
  switch (state) {
    case CellCheck::State::Empty:
      return tr("пусто");
    case CellCheck::State::NotANumber:
      return tr("не число");
    case CellCheck::State::Ok:
      return tr("верно");
    case CellCheck::State::Off:
      return tr("не сходится");
  }
  return {};
}

// The window copies what it shows into labels and table items and keeps no reference to `result`,
// which may go once the constructor returns.
HandInWindow::HandInWindow(const HandInResult& result, QWidget* parent)
  : QDialog(parent)
{
  setObjectName(QStringLiteral("HANDIN_WINDOW"));
  // Closing deletes the window, so it has to be made with new, and a plain pointer to it dangles
  // afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("Работа: %1")
                   .arg(result.student.name.isEmpty() ? QDir::toNativeSeparators(result.path)
                                                      : studentText(result.student)));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(wrappedLabel(HandInTableModel::rowSummary(result), "HANDIN_SUMMARY", this));
  layout->addWidget(
    wrappedLabel(tr("Файл: %1").arg(QDir::toNativeSeparators(result.path)), "HANDIN_FILE", this));
  if (result.unreadable)
    layout->addWidget(wrappedLabel(*result.unreadable, "HANDIN_ERROR", this));

  // A file that was not checked gets only the summary, its path and the error, if there is one.
  // fillCells reads `result.state` without a test, so a checked result must hold one.
  if (result.checked) {
    using Status = HandInResult::AssignmentStatus;
    const QString assignment = [&] {
      switch (result.assignment) {
        case Status::None:
          return tr("Задания в файле нет: работа выполнена свободно.");
        case Status::OtherKey:
          return tr("Задание выдано под другим ключом курса.");
        case Status::Altered:
          return tr("Задание в файле изменено: вариант не тот, что даёт ключ.");
        case Status::AsGiven:
          return tr("Задание в файле то, что даёт ключ.");
      }
      return QString();
    }();
    layout->addWidget(wrappedLabel(assignment, "HANDIN_ASSIGNMENT", this));
    layout->addWidget(wrappedLabel(
      tr("Вариант по ключу: %1").arg(AssignmentDialog::variantText(result.variant, "; ")),
      "HANDIN_VARIANT",
      this));
    if (!result.differences.isEmpty()) {
      QStringList differences;
      for (const ParameterDifference& d : result.differences)
        differences << differenceText(d);
      layout->addWidget(
        wrappedLabel(tr("Не по варианту: %1").arg(differences.join(QStringLiteral("; "))),
                     "HANDIN_DIFFERENCES",
                     this));
    }
    if (result.matches)
      layout->addWidget(wrappedLabel(
        tr("Числа совпадают с вариантом студента %1.").arg(studentText(*result.matches)),
        "HANDIN_MATCHES",
        this));
    m_cells = new QTableWidget(9, ColumnCount, this);
    m_cells->setObjectName(QStringLiteral("HANDIN_CELLS"));
    m_cells->setAccessibleName(tr("Ячейки работы"));
    m_cells->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_cells->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With this off, Tab leaves the table for the next control instead of walking through its
    // cells; the arrow keys still move among them.
    m_cells->setTabKeyNavigation(false);
    m_cells->verticalHeader()->hide();
    m_cells->setHorizontalHeaderLabels({ tr("Ряд"),
                                         tr("Измерение"),
                                         tr("Rc, мм"),
                                         tr("Ua, В"),
                                         tr("Bкр, мТл"),
                                         tr("Bкр модели, мТл"),
                                         tr("Отклонение, мТл"),
                                         tr("Оценка") });
    speakCurrentCellOnFocus(m_cells);
    fillCells(result);
    // Widths are measured from the items, so the table has to be filled first.
    m_cells->resizeColumnsToContents();
    m_cells->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_cells, 1);
    const auto& em = result.chargeOverMass;
    // The deviation is a fraction, so 0.0123 reads as 1.23 %. The two texts fill %1 and %2 in one
    // call, and the count of series takes the remaining %3.
    layout->addWidget(wrappedLabel(
      em ? tr("e/m по таблице: %1 Кл/кг, отклонение от табличного значения %2 %, рядов: %3")
             .arg(QLocale().toString(em->value, 'e', 4),
                  QLocale().toString(em->deviation * 100.0, 'f', 2))
             .arg(em->series)
         : tr("e/m не вычислено: в таблице нет полного ряда."),
      "HANDIN_EM",
      this));
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // Close has the reject role. QDialog::reject ends in done(), which also deletes a dialog marked
  // WA_DeleteOnClose.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(760, 520);
}

void HandInWindow::fillCells(const HandInResult& result)
{
  const TableCells& cells = result.state->cells;
  for (int n = 1; n <= 3; ++n)
    for (int k = 1; k <= 3; ++k) {
      // The same number picks the table row and the entry in `result.cells`, so a row and its
      // check cannot drift apart.
      const int row = variantCell(n, k);
      const CellCheck& check = result.cells[row];
      // The order has to follow the Column enum and the header labels: the texts are placed by
      // position here and read back by BColumn, ModelColumn and MarkColumn below.
      const QString texts[ColumnCount] = {
        QString::number(n),
        QString::number(k),
        shown(cells.rcCells.text(n)),
        shown(cells.mainCells.text(MeasurementTable::uaCell(n, k))),
        shown(check.b),
        shownNumber(check.modelMilliTesla, 2),
        shownNumber(check.deviation, 2, true),
        markText(check.state),
      };
      const bool bad = check.isOff();
      for (int column = 0; column < ColumnCount; ++column) {
        auto* item = new QTableWidgetItem(texts[column]);
        if (bad) {
          item->setBackground(QColor(0xfb, 0xd5, 0xd0));
          item->setForeground(QColor(0x9a, 0x10, 0x10));
        }
        m_cells->setItem(row, column, item);
      }
      // The loop above must have set this item, as item() gives null for an empty place. The first
      // cell speaks for the whole row, with a word in place of a missing number.
      m_cells->item(row, SeriesColumn)
        ->setData(Qt::AccessibleTextRole,
                  tr("ряд %1, измерение %2: Bкр %3 мТл, по модели %4 мТл, %5")
                    .arg(n)
                    .arg(k)
                    .arg(texts[BColumn].isEmpty() ? tr("пусто") : texts[BColumn],
                         texts[ModelColumn].isEmpty() ? tr("нет") : texts[ModelColumn],
                         texts[MarkColumn]));
    }
}
