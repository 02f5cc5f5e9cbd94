// SPDX-License-Identifier: MIT
#include "ui/checkdesk.h"

#include "measure/handinsummary.h"
#include "measure/safewrite.h"
#include "measure/workfile.h"
#include "ui/announcer.h"
#include "ui/filecommands.h"
#include "ui/handintablemodel.h"
#include "ui/handinwindow.h"
#include "ui/screenreaderfocus.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

namespace {

// Both pickers store their folder under folderKey, so the folder dialog and the file dialog open
// at the same place. The roster path is stored by checkHandIns instead, once the roster has been
// read.
constexpr char rosterKey[] = "desk/roster";
constexpr char folderKey[] = "desk/folder";

// Return in a widget does its own thing and goes no further: the view would pass it on to the
// dialog, whose default button would then check again.
class ReturnDoes : public QObject
{
public:
  // The parent is also the widget the filter is installed on, in both uses below, so the filter is
  // deleted together with the widget whose keys it handles.
  ReturnDoes(std::function<void()> action, QObject* parent)
    : QObject(parent)
    , m_action(std::move(action))
  {
  }

protected:
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() != QEvent::KeyPress)
      return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the keypad arrives with KeypadModifier set, so that bit is masked out before the
    // comparison and both keys count. Return together with Ctrl, Shift or Alt is left to the
    // widget.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
      return false;
    m_action();
    // Returning true ends the event here. Passing it on would let the dialog press its default
    // button as well.
    return true;
  }

private:
  std::function<void()> m_action;
};

QString workFilter()
{
  // A free function has no tr() of its own; calling CheckDesk::tr keeps the text in the same
  // translation context as the rest of the window.
  return CheckDesk::tr("Работы (*.%1)").arg(workFileSuffix);
}

} // namespace

// The order of building matters in a few places: the sort box takes its titles from the model's
// headers, so the model comes first, and the tab order can be set only once the widgets in it
// exist. The child widgets belong to the dialog through Qt's parent links.
CheckDesk::CheckDesk(QWidget* parent)
  : QDialog(parent)
{
  setObjectName(QStringLiteral("CHECK_DESK"));
  setWindowTitle(tr("Проверка работ"));
  // A window of its own beside the lab, not a box over it.
  setWindowFlag(Qt::Window);
  setWindowModality(Qt::NonModal);
  m_announcer = new Announcer(this);

  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);

  auto* files = new QHBoxLayout;
  m_fileCount = new QLabel(this);
  m_fileCount->setObjectName(QStringLiteral("CHECK_FILES"));
  auto* folder = new QPushButton(tr("&Папка..."), this);
  folder->setObjectName(QStringLiteral("CHECK_FOLDER"));
  folder->setAccessibleDescription(tr("Выбрать папку со сданными работами"));
  auto* some = new QPushButton(tr("&Файлы..."), this);
  some->setObjectName(QStringLiteral("CHECK_CHOOSE_FILES"));
  some->setAccessibleDescription(tr("Выбрать файлы сданных работ"));
  files->addWidget(m_fileCount, 1);
  files->addWidget(folder);
  files->addWidget(some);
  auto* filesCaption = new QLabel(tr("Работы:"), this);
  form->addRow(filesCaption, files);
  connect(folder, &QPushButton::clicked, this, &CheckDesk::chooseFolder);
  connect(some, &QPushButton::clicked, this, &CheckDesk::chooseFiles);

  auto* rosterRow = new QHBoxLayout;
  // The field starts with the roster path of the last check that got past reading it. The file
  // itself is not opened until checkHandIns runs.
  m_roster = new QLineEdit(QSettings().value(rosterKey).toString(), this);
  m_roster->setObjectName(QStringLiteral("CHECK_ROSTER"));
  m_roster->setPlaceholderText(tr("необязательно: фамилия имя;группа;код — строка на студента"));
  auto* chooseRosterButton = new QPushButton(tr("В&ыбрать..."), this);
  chooseRosterButton->setObjectName(QStringLiteral("CHECK_CHOOSE_ROSTER"));
  chooseRosterButton->setAccessibleDescription(tr("Выбрать файл списка группы"));
  rosterRow->addWidget(m_roster, 1);
  rosterRow->addWidget(chooseRosterButton);
  auto* rosterCaption = new QLabel(tr("Список &группы:"), this);
  rosterCaption->setBuddy(m_roster);
  form->addRow(rosterCaption, rosterRow);
  connect(chooseRosterButton, &QPushButton::clicked, this, &CheckDesk::chooseRoster);

  speakOnTab(m_roster);
  m_key = new QLineEdit(FileCommands::rememberedCourseKey(), this);
  speakOnTab(m_key);
  m_key->setObjectName(QStringLiteral("CHECK_KEY"));
  // As in "Задание...": the key opens every student's variant.
  m_key->setEchoMode(QLineEdit::PasswordEchoOnEdit);
  auto* keyCaption = new QLabel(tr("&Ключ курса:"), this);
  keyCaption->setBuddy(m_key);
  form->addRow(keyCaption, m_key);

  auto* actions = new QHBoxLayout;
  m_check = new QPushButton(tr("П&роверить"), this);
  m_check->setObjectName(QStringLiteral("CHECK_RUN"));
  // Return in a field checks; in the table it opens the row instead (ReturnDoes).
  m_check->setDefault(true);
  m_sort = new QComboBox(this);
  m_sort->setObjectName(QStringLiteral("CHECK_SORT"));
  auto* sortCaption = new QLabel(tr("Поря&док:"), this);
  sortCaption->setBuddy(m_sort);
  actions->addWidget(m_check);
  actions->addStretch(1);
  actions->addWidget(sortCaption);
  actions->addWidget(m_sort);
  layout->addLayout(actions);
  connect(m_check, &QPushButton::clicked, this, &CheckDesk::checkHandIns);
  m_key->installEventFilter(new ReturnDoes([this] { checkHandIns(); }, m_key));

  m_model = new HandInTableModel(this);
  m_table = new QTableView(this);
  m_table->setObjectName(QStringLiteral("CHECK_TABLE"));
  m_table->setAccessibleName(tr("Сданные работы"));
  m_table->setModel(m_model);
  // Switching sorting on makes the view sort at once by the header's current section, so the call
  // that returns to the chosen order has to come after it.
  m_table->setSortingEnabled(true);
  m_table->sortByColumn(-1, Qt::AscendingOrder); // as chosen, until a column is picked
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // With cell navigation off, Tab leaves the table for the next control; the arrow keys still move
  // between cells.
  m_table->setTabKeyNavigation(false);
  m_table->setWordWrap(false);
  m_table->horizontalHeader()->setStretchLastSection(true);
  speakCurrentCellOnFocus(m_table);
  layout->addWidget(m_table, 1);
  // No proxy model stands between the table and m_model, so the row clicked is also the row
  // openHandIn looks up in the results.
  connect(m_table, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    openHandIn(index.row());
  });
  m_table->installEventFilter(new ReturnDoes([this] { openCurrent(); }, m_table));

  // A new order starts the keyboard at the top again, rather than nowhere.
  connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
    if (m_model->rowCount() > 0)
      m_table->setCurrentIndex(m_model->index(0, HandInTableModel::StudentColumn));
  });
  // The item's data is the column to sort by, with -1 for the order in which the files were
  // chosen. sortBy and the header's handler below both depend on this coding.
  m_sort->addItem(tr("как выбраны"), -1);
  for (int column = 0; column < HandInTableModel::ColumnCount; ++column)
    m_sort->addItem(tr("по столбцу «%1»")
                      .arg(m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()),
                    column);
  // activated is emitted for the user's choice and not for setCurrentIndex, so the header's
  // handler below can move the box without starting another sort.
  connect(m_sort, &QComboBox::activated, this, [this](int item) {
    sortBy(m_sort->itemData(item).toInt());
  });
  connect(
    m_table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this](int column) {
      // A click on a header moves the box to the same column. When the indicator is cleared the
      // column is -1, which finds the first item. Both directions of a column share one item.
      const int item = m_sort->findData(column);
      if (item >= 0)
        m_sort->setCurrentIndex(item);
    });

  m_status = new QLabel(this);
  m_status->setObjectName(QStringLiteral("CHECK_STATUS"));
  m_status->setWordWrap(true);
  m_status->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  layout->addWidget(m_status);

  // Close has the reject role and ends the dialog. The two buttons added below have the action
  // role, so pressing them leaves the window open.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  m_open = buttons->addButton(tr("&Открыть работу"), QDialogButtonBox::ActionRole);
  m_open->setObjectName(QStringLiteral("CHECK_OPEN"));
  m_saveSummary = buttons->addButton(tr("&Сохранить итоги..."), QDialogButtonBox::ActionRole);
  m_saveSummary->setObjectName(QStringLiteral("CHECK_SAVE_SUMMARY"));
  m_open->setEnabled(false);
  m_saveSummary->setEnabled(false);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_open, &QPushButton::clicked, this, &CheckDesk::openCurrent);
  connect(m_saveSummary, &QPushButton::clicked, this, &CheckDesk::askAndSaveSummary);

  QWidget* close = buttons->button(QDialogButtonBox::Close);
  // The chain follows the layout from top to bottom. The loop links neighbours, so eleven widgets
  // need ten links, and a new control has to be put into this list at its place.
  const QList<QWidget*> order = { folder, some,    m_roster, chooseRosterButton, m_key, m_check,
                                  m_sort, m_table, m_open,   m_saveSummary,      close };
  for (qsizetype i = 0; i + 1 < order.size(); ++i)
    setTabOrder(order[i], order[i + 1]);
  showFileCount();
  resize(980, 560);
}

CheckDesk::~CheckDesk() = default;

void CheckDesk::setHandIns(const QStringList& files)
{
  // The list is taken as it is; whether the files can be read comes out in checkHandIns.
  m_files = files;
  showFileCount();
  // Results of other files go: the table shows only what was checked as chosen.
  if (m_model->rowCount() > 0) {
    // Opening a hand-in and saving the summary both work from the model's results, so the two
    // buttons go off with them. checkHandIns switches them on again.
    m_model->setResults({});
    m_open->setEnabled(false);
    m_saveSummary->setEnabled(false);
  }
  // The keyboard starts where the teacher has something to do next.
  QWidget* next = m_files.isEmpty() ? findChild<QWidget*>("CHECK_FOLDER")
                  : normalisedCourseKey(m_key->text()).isEmpty() ? static_cast<QWidget*>(m_key)
                                                                 : m_check;
  next->setFocus();
}

void CheckDesk::setRosterPath(const QString& path)
{
  // This just fills the field. The file is read, and its path remembered, by the next check.
  m_roster->setText(path);
}

void CheckDesk::setCourseKey(const QString& key)
{
  m_key->setText(key);
}

void CheckDesk::showFileCount()
{
  m_fileCount->setText(m_files.isEmpty() ? tr("не выбраны")
                                         : tr("выбрано файлов: %1").arg(m_files.size()));
}

QString CheckDesk::statusText() const
{
  return m_status->text();
}

void CheckDesk::tell(const QString& text)
{
  // The label and the announcer get the same text, which is why statusText can answer from the
  // label.
  m_status->setText(text);
  m_announcer->say(text);
}

QStringList CheckDesk::handInsIn(const QString& folder)
{
  // Subfolders are not searched. The names come sorted, which gives the check and the unsorted
  // table a repeatable order; a folder that does not exist gives an empty list.
  QStringList files;
  const QDir dir(folder);
  for (const QString& name :
       dir.entryList({ QStringLiteral("*.%1").arg(workFileSuffix) }, QDir::Files, QDir::Name))
    files << dir.filePath(name);
  return files;
}

void CheckDesk::chooseFolder()
{
  const QString start = QSettings().value(folderKey, FileCommands::dialogFolder()).toString();
  const QString folder =
    QFileDialog::getExistingDirectory(this, tr("Папка со сданными работами"), start);
  // A cancelled dialog leaves the earlier choice and its results in place.
  if (folder.isEmpty())
    return;
  QSettings().setValue(folderKey, folder);
  setHandIns(handInsIn(folder));
  // setHandIns has already replaced m_files and the count label by now, so both can be used for
  // the message.
  if (m_files.isEmpty())
    tell(tr("В папке %1 нет файлов работ (*.%2).")
           .arg(quotedForMessage(QDir::toNativeSeparators(folder)), workFileSuffix));
  else
    tell(m_fileCount->text());
}

void CheckDesk::chooseFiles()
{
  const QString start = QSettings().value(folderKey, FileCommands::dialogFolder()).toString();
  const QStringList files =
    QFileDialog::getOpenFileNames(this, tr("Сданные работы"), start, workFilter());
  if (files.isEmpty())
    return;
  // The files come from one dialog, so the first one's folder is remembered for them.
  QSettings().setValue(folderKey, QFileInfo(files.front()).absolutePath());
  setHandIns(files);
  tell(m_fileCount->text());
}

void CheckDesk::chooseRoster()
{
  const QString path = QFileDialog::getOpenFileName(
    this,
    tr("Список группы"),
    m_roster->text().isEmpty() ? FileCommands::dialogFolder() : m_roster->text(),
    tr("Список группы (*.csv *.txt);;Все файлы (*)"));
  if (!path.isEmpty())
    m_roster->setText(path);
}

bool CheckDesk::checkHandIns()
{
  // The conditions are tested before anything on show changes: a missing file list, key or
  // readable roster returns false with the old table still there.
  if (m_files.isEmpty()) {
    tell(tr("Не выбраны работы: выберите папку или файлы."));
    return false;
  }
  if (normalisedCourseKey(m_key->text()).isEmpty()) {
    tell(tr("Введите ключ курса."));
    m_key->setFocus();
    return false;
  }
  // An empty field leaves this without a value, and the check runs without a class list. That is
  // different from a roster that was named but cannot be read, which stops the check.
  std::optional<Roster> roster;
  const QString rosterPath = m_roster->text().trimmed();
  if (!rosterPath.isEmpty()) {
    QString error;
    roster = readRoster(rosterPath, &error);
    if (!roster) {
      tell(error);
      m_roster->setFocus();
      return false;
    }
  }
  // Stored after the roster was read, so a path that failed does not replace the last good one. An
  // emptied field is stored too and stays empty next time.
  QSettings().setValue(rosterKey, rosterPath);

  // The check runs on the interface thread. Override cursors stack, so a return added between here
  // and restoreOverrideCursor would leave the wait cursor on.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // One checker takes the whole batch, and its results are kept in the order of m_files. The
  // roster is moved into it and must not be used afterwards.
  HandInChecker checker(m_key->text(), std::move(roster));
  std::vector<HandInResult> results;
  results.reserve(static_cast<std::size_t>(m_files.size()));
  for (const QString& file : m_files)
    results.push_back(checker.check(file));
  QApplication::restoreOverrideCursor();

  // Both counts have to be taken before the results are moved into the model. With 25 files of
  // which 20 passed, the message reads 25, 20 and 25 - 20 = 5.
  const auto passed =
    std::count_if(results.begin(), results.end(), [](const HandInResult& r) { return r.passed(); });
  const auto total = static_cast<qsizetype>(results.size());
  m_model->setResults(std::move(results));
  m_table->resizeColumnsToContents();
  m_open->setEnabled(true);
  m_saveSummary->setEnabled(true);
  // Read with the table as it takes the focus (speakCurrentCellOnFocus).
  m_table->setCurrentIndex(m_model->index(0, HandInTableModel::StudentColumn));
  m_table->setFocus();
  tell(tr("Проверено работ: %1; зачтено: %2, не зачтено: %3.")
         .arg(total)
         .arg(passed)
         .arg(total - passed));
  return true;
}

void CheckDesk::sortBy(int column)
{
  // For the chosen order the model and the header's indicator are reset separately. A real column
  // goes through the view, which moves the indicator, and with it the sort box, by itself.
  if (column < 0) {
    m_model->sort(-1);
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  } else {
    m_table->sortByColumn(column, Qt::AscendingOrder);
  }
}

void CheckDesk::openCurrent()
{
  if (m_table->currentIndex().isValid())
    openHandIn(m_table->currentIndex().row());
}

QDialog* CheckDesk::openHandIn(int row)
{
  // The test for a negative row must come before the cast below, which would turn it into a huge
  // index.
  if (row < 0 || row >= m_model->rowCount())
    return nullptr;
  // A new window is made on each call, so several hand-ins can be open side by side. The desk is
  // their parent, and they go with it at the latest.
  auto* window = new HandInWindow(m_model->results()[static_cast<std::size_t>(row)], this);
  window->show();
  return window;
}

bool CheckDesk::saveSummary(const QString& path, QString* error) const
{
  // The writer returns the reason when it fails and nothing when it succeeds. *error is written
  // just on failure, so the caller must pass a valid pointer and read it only after false.
  if (const auto failure = writeHandInSummary(path, m_model->results())) {
    *error = tr("Не удалось сохранить итоги в файл %1: %2.")
               .arg(quotedForMessage(QDir::toNativeSeparators(path)), *failure);
    return false;
  }
  return true;
}

void CheckDesk::askAndSaveSummary()
{
  // As the main window's saves ask: a device or a pipe is refused before anything is written.
  const QString path = FileCommands::askSavePath(
    this, tr("Сохранить итоги"), tr("итоги.csv"), tr("Таблица CSV (*.csv)"));
  // An empty path means there is nowhere to write, and the desk leaves without a message of its
  // own.
  if (path.isEmpty())
    return;
  QString error;
  if (!saveSummary(path, &error)) {
    tell(error);
    QMessageBox::critical(this, tr("Ошибка записи"), error);
    return;
  }
  tell(tr("Итоги сохранены в файл %1.").arg(QDir::toNativeSeparators(path)));
}
