// SPDX-License-Identifier: MIT
// The teacher's desk, from the teacher's side: hand-ins made as students make them in the
// program, checked in the desk and read through the accessibility interfaces a screen reader
// uses.
#include "tests/common/failingtarget.h"
#include "tests/common/modalanswers.h"
#include "tests/common/tempuserfolders.h"

#include "measure/handinsummary.h"
#include "measure/numbertext.h"
#include "measure/tablepanel.h"
#include "measure/variant.h"
#include "measure/workfile.h"
#include "model/controlgrid.h"
#include "model/experiment.h"
#include "ui/about.h"
#include "ui/accessibility.h"
#include "ui/checkdesk.h"
#include "ui/filecommands.h"
#include "ui/handintablemodel.h"
#include "ui/handinwindow.h"
#include "ui/language.h"
#include "ui/parameterpage.h"
#include "ui/worksession.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <sys/stat.h>

namespace {

TemporaryUserFolders folders;

const QString courseKey = QStringLiteral("осень 2026");
const Student ivanov{ "Иванов Иван", "ФФ-101" };
const Student smirnova{ "Смирнова Алёна", "ФФ-102" };
const Student petrov{ "Петров Олег", "ФФ-101" };

// The lab as a student has it: the parameter page, the table with its fill buttons, the work and
// the File menu's commands, without the GL views.
struct Lab
{
  Experiment experiment;
  MeasurementTable table;
  QWidget window;
  ParameterPage* page = nullptr;
  MeasurementPanel* panel = nullptr;
  WorkSession* session = nullptr;
  FileCommands* commands = nullptr;

  Lab()
  {
    auto* controls = new QWidget(&window);
    page = new ParameterPage(experiment, controls);
    page->setFromExperiment();
    panel = new MeasurementPanel(
      table,
      [this] {
        return ParameterTexts{ page->raText(), page->rcText(), page->bText(), page->uaText() };
      },
      &window);
    panel->startUp();
    session = new WorkSession(&window, *panel, table, controls, "Магнетрон");
    commands = new FileCommands(
      &window, table, *panel, [] { return QImage(); }, [] { return QString("view.png"); });
    commands->setWorkSession(session);
  }
};

// A student's hand-in: "Задание..." with the teacher's key, each cell measured at the model's Bкр
// by setting the bars and pressing the table's fill button, saved as a work file, all under
// `locale`. `offMilliTesla` moves the B of cell 2.3 off.
void makeHandIn(const Student& student,
                const QLocale& locale,
                const QString& path,
                double offMilliTesla = 0)
{
  QLocale::setDefault(locale);
  Lab lab;
  answerInTurn({ [&student](QWidget* window) {
    if (window->objectName() != "ASSIGNMENT_DIALOG")
      return false;
    window->findChild<QLineEdit*>("ASSIGNMENT_NAME")->setText(student.name);
    window->findChild<QLineEdit*>("ASSIGNMENT_GROUP")->setText(student.group);
    window->findChild<QLineEdit*>("ASSIGNMENT_KEY")->setText(courseKey);
    QMetaObject::invokeMethod(window, "accept", Qt::QueuedConnection);
    return true;
  } });
  lab.commands->I_FILE_ASSIGNMENTClick();
  QVERIFY(lab.session->assignment());
  const Variant variant = lab.session->assignment()->variant;
  const VariantInductions bcr = variantCriticalInductions(variant);
  for (int n = 1; n <= 3; ++n) {
    lab.page->C_BARRK->setValue(variant.rc[n - 1]);
    for (int k = 1; k <= 3; ++k) {
      lab.page->C_BARUA->setValue(variant.ua[k - 1]);
      const double b = *bcr[variantCell(n, k)] * 1e3 + (n == 2 && k == 3 ? offMilliTesla : 0.0);
      lab.page->C_BARB->setValue(grid::induction.nearest(b));
      lab.panel->findChild<QPushButton*>(QStringLiteral("C_%1%2").arg(k).arg(n))->click();
    }
  }
  QString error;
  QVERIFY2(lab.session->saveWork(path, &error), qPrintable(error));
  QLocale::setDefault(QLocale(QLocale::Russian));
}

void writeFile(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

// What a screen reader hears of a cell of the desk's table. Without a screen reader Qt tells a
// table's interface nothing of a new order, and its cells go on naming the rows as they were; a
// screen reader is told, and reads the table anew: so is it read here.
QString spoken(QTableView* view, int row, int column)
{
  if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(view))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
  if (!table || !table->tableInterface())
    return {};
  QAccessibleInterface* cell = table->tableInterface()->cellAt(row, column);
  return cell ? cell->text(QAccessible::Name) : QString();
}

// The desk's notification label, as the screen reader gets it when it is shown.
QString announced(QWidget* desk)
{
  for (auto* label : desk->findChildren<QLabel*>("C_ANNOUNCEMENT")) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(label);
    if (face && face->role() == QAccessible::Notification && label->isVisible())
      return face->text(QAccessible::Name);
  }
  return {};
}

// The rows a screen reader hears, first cells only, in the table's order.
QStringList spokenRows(QTableView* view)
{
  QStringList rows;
  for (int row = 0; row < view->model()->rowCount(); ++row)
    rows << spoken(view, row, HandInTableModel::StudentColumn);
  return rows;
}

QColor rowColour(QTableView* view, int row)
{
  const QRect rect = view->visualRect(view->model()->index(row, HandInTableModel::GroupColumn));
  return view->viewport()->grab().toImage().pixelColor(rect.center() + QPoint(rect.width() / 3, 0));
}

} // namespace

class TestCheckDesk : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase();
  void classChecked();
  void rowOpensReadOnlyAndLeavesTheWork();
  void refusalsAreTold_data();
  void refusalsAreTold();
  void reasonsFollowTheLanguage();
  void failedSummaryKeepsTheOldFile_data() { addFailingTargetRows(); }
  void failedSummaryKeepsTheOldFile();
  void summaryThroughItsDialog();
  void copiedNumbersNameTheirOwner();
  void windowsSpeakOneLanguage_data();
  void windowsSpeakOneLanguage();
  void classOfThirty();
  void cleanup()
  {
    installTranslations(Language::Russian);
    QLocale::setDefault(QLocale(QLocale::Russian));
  }

private:
  QString path(const QString& name) const { return m_dir.filePath(name); }
  QTemporaryDir m_dir;
  QStringList m_handIns;
  QString m_copied; // Smirnova's numbers under Petrov's name
  QString m_roster;
};

void TestCheckDesk::initTestCase()
{
  installAccessibility();
  QVERIFY(m_dir.isValid());
  // One saved on a Russian desktop, one in C, one with a wrong cell.
  m_handIns = { path("smirnova.magnetron"), path("petrov.magnetron"), path("ivanov.magnetron") };
  makeHandIn(smirnova, QLocale(QLocale::Russian, QLocale::Russia), m_handIns[0]);
  makeHandIn(petrov, QLocale::c(), m_handIns[1]);
  makeHandIn(ivanov, QLocale(QLocale::Russian, QLocale::Russia), m_handIns[2], 0.4);
  m_roster = path("class.csv");
  writeFile(m_roster,
            "name;group;id\nИванов Иван;ФФ-101;ivanov@uni.example\n"
            "Смирнова Алёна;ФФ-102;20261002\nПетров Олег;ФФ-101;petrov\n");
  // Smirnova's file, its assignment dropped and Petrov's name put in: a free work of his.
  QFile hers(m_handIns[0]);
  QVERIFY(hers.open(QIODevice::ReadOnly));
  QString error;
  auto state = readWorkFile(hers.readAll(), &error, QLocale::c());
  QVERIFY2(state, qPrintable(error));
  state->assignment.reset();
  state->student = petrov;
  m_copied = path("copied.magnetron");
  writeFile(m_copied, workFileBytes(*state, QLocale::c()));

  // The hand-ins and the roster kept for a check by hand (the console tool, a screen reader).
  if (const QString keep = qEnvironmentVariable("MAGNETRON_DESK_KEEP"); !keep.isEmpty())
    for (const QString& file : m_handIns + QStringList{ m_roster })
      QFile::copy(file, QDir(keep).filePath(QFileInfo(file).fileName()));
}

void TestCheckDesk::classChecked()
{
  CheckDesk desk;
  desk.show();
  QVERIFY(QTest::qWaitForWindowExposed(&desk));
  desk.setHandIns(m_handIns);
  desk.setRosterPath(m_roster);
  // Typed, and Return pressed in the key field, as "Задание..." is answered.
  auto* key = desk.findChild<QLineEdit*>("CHECK_KEY");
  key->setText(courseKey);
  QTest::keyClick(key, Qt::Key_Return);

  QTRY_COMPARE(announced(&desk), QString("Проверено работ: 3; зачтено: 2, не зачтено: 1."));
  QTableView* view = desk.table();
  QVERIFY(view->hasFocus());
  QCOMPARE(spokenRows(view),
           (QStringList{ "Смирнова Алёна, ФФ-102: зачтено",
                         "Петров Олег, ФФ-101: зачтено",
                         "Иванов Иван, ФФ-101: не зачтено, 1 из 9 ячеек не сходятся с моделью" }));
  QCOMPARE(spoken(view, 2, HandInTableModel::CellsColumn),
           QString("Ячейки не сходятся: 1 из 9: 2.3"));
  QCOMPARE(spoken(view, 0, HandInTableModel::VerdictColumn), QString("Итог: зачтено"));
  // The failure stands out by colour as well as by its words (the current row aside, which shows
  // the selection's).
  view->clearSelection();
  QCOMPARE(rowColour(view, 0), rowColour(view, 1));
  QVERIFY(rowColour(view, 2) != rowColour(view, 0));

  // Sorted by verdict from the keyboard's list: the failure comes first.
  auto* sort = desk.findChild<QComboBox*>("CHECK_SORT");
  sort->setFocus();
  QTest::keyClick(sort, Qt::Key_Down); // "по столбцу «Студент»"
  QCOMPARE(spokenRows(view).first(),
           QString("Иванов Иван, ФФ-101: не зачтено, 1 из 9 ячеек не "
                   "сходятся с моделью"));
  view->sortByColumn(HandInTableModel::VerdictColumn, Qt::AscendingOrder);
  QVERIFY(spokenRows(view).first().contains("не зачтено"));
  QCOMPARE(sort->currentData().toInt(), int(HandInTableModel::VerdictColumn));

  // The summary carries the roster's ids.
  const QString summary = path("итоги.csv");
  QString error;
  QVERIFY2(desk.saveSummary(summary, &error), qPrintable(error));
  QFile file(summary);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QStringList rows =
    QString::fromUtf8(file.readAll().mid(3)).split("\r\n", Qt::SkipEmptyParts);
  QCOMPARE(rows.size(), 4);
  // In the table's order, the failure first.
  QVERIFY2(
    rows[1].startsWith("Иванов Иван;ФФ-101;ivanov@uni.example;" + m_handIns[2] + ";fail;1;0;"),
    qPrintable(rows[1]));
  QVERIFY2(rows[1].endsWith(";1 из 9 ячеек не сходятся с моделью"), qPrintable(rows[1]));
  const QStringList rest = rows.mid(2);
  QVERIFY(rest.filter(QRegularExpression("^Смирнова Алёна;ФФ-102;20261002;.*;pass;0;0;")).size() ==
          1);
  QVERIFY(rest.filter(QRegularExpression("^Петров Олег;ФФ-101;petrov;.*;pass;0;0;")).size() == 1);

  // Other files chosen: the old results go, and cannot be saved as theirs.
  desk.setHandIns({ m_handIns[0] });
  QCOMPARE(desk.model().rowCount(), 0);
  QVERIFY(!desk.findChild<QPushButton*>("CHECK_SAVE_SUMMARY")->isEnabled());
}

void TestCheckDesk::rowOpensReadOnlyAndLeavesTheWork()
{
  // The teacher's own work on the main window, with a value of its own.
  Lab teacher;
  teacher.page->C_BARB->setValue(250);
  teacher.panel->findChild<QPushButton*>("C_11")->click();
  const TableCells before = TableCells::of(teacher.table);
  const WorkState state = teacher.session->state();

  teacher.commands->I_FILE_CHECK_DESKClick();
  auto* desk = teacher.window.findChild<CheckDesk*>();
  QVERIFY(desk);
  QTRY_VERIFY(desk->isVisible());
  desk->setHandIns(m_handIns);
  desk->setCourseKey(courseKey);
  QVERIFY(desk->checkHandIns());
  QTableView* view = desk->table();
  view->setCurrentIndex(view->model()->index(2, 0));
  QTest::keyClick(view, Qt::Key_Return);
  HandInWindow* window = nullptr;
  QTRY_VERIFY((window = desk->findChild<HandInWindow*>()) != nullptr);
  QTRY_VERIFY(window->isVisible());
  // Return opened the row and did not check again, which would have made the first row current.
  QCOMPARE(view->currentIndex().row(), 2);
  auto* cells = window->findChild<QTableView*>("HANDIN_CELLS");
  QVERIFY(cells);
  QCOMPARE(cells->editTriggers(), QAbstractItemView::NoEditTriggers);
  const int row = variantCell(2, 3);
  QVERIFY2(spoken(cells, row, HandInWindow::SeriesColumn).endsWith("не сходится"),
           qPrintable(spoken(cells, row, HandInWindow::SeriesColumn)));
  QVERIFY(spoken(cells, 0, HandInWindow::SeriesColumn).endsWith("верно"));
  // Decimal commas, as the teacher's locale writes them, whatever the file was saved in.
  QVERIFY(cells->model()->index(0, HandInWindow::ModelColumn).data().toString().contains(','));

  // Nothing of the teacher's work moved.
  QCOMPARE(TableCells::of(teacher.table), before);
  QCOMPARE(teacher.session->state(), state);
  QVERIFY(teacher.session->workPath().isEmpty());
  // A second click brings the same desk forward.
  teacher.commands->I_FILE_CHECK_DESKClick();
  QCOMPARE(teacher.window.findChildren<CheckDesk*>().size(), 1);
}

void TestCheckDesk::refusalsAreTold_data()
{
  QTest::addColumn<QStringList>("files");
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("roster");
  QTest::addColumn<QString>("told");
  QTest::addRow("no files") << QStringList{} << courseKey << QString() << "Не выбраны работы";
  QTest::addRow("no key") << QStringList{ "a.magnetron" } << "  " << QString()
                          << "Введите ключ курса";
  QTest::addRow("bad roster")
    << QStringList{ "a.magnetron" } << courseKey << "/nonexistent.csv"
    << "не удаётся прочитать список группы \"/nonexistent.csv\": файла нет";
}

void TestCheckDesk::refusalsAreTold()
{
  QFETCH(QStringList, files);
  QFETCH(QString, key);
  QFETCH(QString, roster);
  QFETCH(QString, told);
  CheckDesk desk;
  desk.show();
  desk.setHandIns(files);
  desk.setCourseKey(key);
  desk.setRosterPath(roster);
  QVERIFY(!desk.checkHandIns());
  QVERIFY2(desk.statusText().contains(told), qPrintable(desk.statusText()));
  QTRY_COMPARE(announced(&desk), desk.statusText());
  QCOMPARE(desk.model().rowCount(), 0);
  QVERIFY(!desk.findChild<QPushButton*>("CHECK_SAVE_SUMMARY")->isEnabled());
}

void TestCheckDesk::reasonsFollowTheLanguage()
{
  installTranslations(Language::English);
  QLocale::setDefault(QLocale::c());
  CheckDesk desk;
  desk.show();
  desk.setHandIns({ m_handIns[2], path("missing.magnetron") });
  desk.setCourseKey(courseKey);
  QVERIFY(desk.checkHandIns());
  QTableView* view = desk.table();
  QCOMPARE(spoken(view, 0, HandInTableModel::StudentColumn),
           QString("Иванов Иван, ФФ-101: failed, 1 of 9 cells off"));
  const QString reason = spoken(view, 1, HandInTableModel::ReasonColumn);
  QCOMPARE(reason, QString("Reason: not a readable work file: there is no such file"));
  QCOMPARE(announced(&desk), QString("Checked: 2; passed: 0, failed: 2."));
  // The summary's reasons too; its header and verdicts are the gradebook's, the same in both.
  const QString summary = path("summary-en.csv");
  QString error;
  QVERIFY2(desk.saveSummary(summary, &error), qPrintable(error));
  QFile file(summary);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  QVERIFY2(text.contains(";fail;1;0;") &&
             text.endsWith(";1 of 9 cells off\r\n;;;" + path("missing.magnetron") +
                           ";fail;;;;;not a readable work file "
                           "(there is no such file)\r\n"),
           qPrintable(text));
}

void TestCheckDesk::failedSummaryKeepsTheOldFile()
{
  QFETCH(FailingKind, kind);
  QTemporaryDir dir;
  FailingTarget target(kind, dir, "итоги.csv");
  SKIP_UNLESS_FAILS(target);
  CheckDesk desk;
  desk.setHandIns(m_handIns);
  desk.setCourseKey(courseKey);
  QVERIFY(desk.checkHandIns());
  QString error;
  QVERIFY(!desk.saveSummary(target.path, &error));
  // One line naming the file.
  QVERIFY2(error.contains(QFileInfo(target.path).fileName()), qPrintable(error));
  QVERIFY(!error.contains('\n'));
  QVERIFY(target.intact());
}

void TestCheckDesk::summaryThroughItsDialog()
{
  QTemporaryDir dir;
  CheckDesk desk;
  desk.show();
  desk.setHandIns(m_handIns);
  desk.setCourseKey(courseKey);
  QVERIFY(desk.checkHandIns());
  auto* save = desk.findChild<QPushButton*>("CHECK_SAVE_SUMMARY");
  // A name typed without its suffix gets it; the save is told.
  answerInTurn({ fileDialog(dir.filePath("группа-101")) });
  save->click();
  QVERIFY(QFileInfo(dir.filePath("группа-101.csv")).isFile());
  QTRY_VERIFY(announced(&desk).startsWith("Итоги сохранены в файл "));
  // A pipe in the file's place: asked about, refused on one line, nothing written into it.
  const QString pipe = dir.filePath("труба.csv");
  QVERIFY(mkfifo(QFile::encodeName(pipe), 0600) == 0);
  QString told;
  answerInTurn({ fileDialog(pipe), box(QMessageBox::Yes), box(QMessageBox::Ok, &told) });
  save->click();
  QVERIFY2(told.contains("не обычный файл") && told.contains("труба.csv"), qPrintable(told));
  QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
}

void TestCheckDesk::copiedNumbersNameTheirOwner()
{
  const QString copied = m_copied;
  CheckDesk desk;
  desk.show();
  desk.setHandIns({ copied });
  desk.setRosterPath(m_roster);
  desk.setCourseKey(courseKey);
  QVERIFY(desk.checkHandIns());
  QTableView* view = desk.table();
  QVERIFY2(spoken(view, 0, 0)
             .startsWith("Петров Олег, ФФ-101: не зачтено, измерения сделаны на "
                         "варианте студента Смирнова Алёна (ФФ-102)"),
           qPrintable(spoken(view, 0, 0)));
  QCOMPARE(spoken(view, 0, HandInTableModel::MatchesColumn),
           QString("Числа с варианта: Смирнова Алёна (ФФ-102)"));
  auto* window = qobject_cast<HandInWindow*>(desk.openHandIn(0));
  QVERIFY(window);
  QVERIFY(window->findChild<QLabel*>("HANDIN_MATCHES")->text().contains("Смирнова Алёна"));
  const QString differences = window->findChild<QLabel*>("HANDIN_DIFFERENCES")->text();
  QVERIFY2(differences.startsWith("Не по варианту: Ra "), qPrintable(differences));
  QVERIFY2(
    differences.contains(
      QString("(по варианту %1 мм)").arg(valueText(raMillimetres(variantFor(courseKey, petrov))))),
    qPrintable(differences));
}

// Every text the desk and a hand-in's window show, names and files aside.
QStringList shownTexts(QWidget* window, const QStringList& names)
{
  QStringList texts{ window->windowTitle() };
  for (QWidget* w : window->findChildren<QWidget*>()) {
    texts << w->accessibleName() << w->accessibleDescription() << w->toolTip();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
      texts << button->text();
    else if (auto* label = qobject_cast<QLabel*>(w))
      texts << label->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
      texts << edit->placeholderText();
    else if (auto* combo = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    else if (auto* view = qobject_cast<QTableView*>(w))
      for (int row = 0; row < view->model()->rowCount(); ++row)
        for (int column = 0; column < view->model()->columnCount(); ++column)
          texts << spoken(view, row, column);
  }
  for (QString& text : texts)
    for (const QString& name : names)
      text.remove(name);
  texts.removeAll(QString());
  return texts;
}

void TestCheckDesk::windowsSpeakOneLanguage_data()
{
  QTest::addColumn<int>("language");
  QTest::addRow("en") << int(Language::English);
  QTest::addRow("ru") << int(Language::Russian);
}

void TestCheckDesk::windowsSpeakOneLanguage()
{
  QFETCH(int, language);
  QCOMPARE(installTranslations(Language(language)), QStringList());
  CheckDesk desk;
  desk.show();
  desk.setHandIns(m_handIns + QStringList{ m_copied, path("missing.magnetron") });
  desk.setRosterPath(m_roster);
  desk.setCourseKey(courseKey);
  QVERIFY(desk.checkHandIns());
  QWidget* window = desk.openHandIn(2);
  QWidget* copied = desk.openHandIn(3);
  QVERIFY(window && copied && copied->findChild<QLabel*>("HANDIN_DIFFERENCES"));
  const QStringList names = { m_dir.path(),       "smirnova.magnetron", "petrov.magnetron",
                              "ivanov.magnetron", "copied.magnetron",   "missing.magnetron",
                              ivanov.name,        ivanov.group,         smirnova.name,
                              smirnova.group,     petrov.name,          petrov.group };
  const QRegularExpression russian(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
  // Latin words of three letters and more, but for the names of formats and units.
  const QRegularExpression english(QStringLiteral("\\b(?!CSV\\b)[A-Za-z]{3,}\\b"));
  QStringList wrong;
  for (QWidget* shown : { static_cast<QWidget*>(&desk), window, copied })
    for (const QString& text : shownTexts(shown, names))
      if (Language(language) == Language::English ? text.contains(russian) : text.contains(english))
        wrong << text;
  QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(" | ")));
}

void TestCheckDesk::classOfThirty()
{
  const QStringList surnames = { "Иванов", "Петров",   "Сидоров", "Смирнов",  "Кузнецов",
                                 "Попов",  "Васильев", "Соколов", "Михайлов", "Новиков" };
  const QStringList names = { "Иван", "Пётр", "Олег" };
  QTemporaryDir dir;
  QByteArray roster;
  for (const QString& surname : surnames)
    for (const QString& name : names) {
      const Student student{ surname + ' ' + name, "ФФ-101" };
      roster += (student.name + ";ФФ-101;" + surname.toLower() + "@uni\n").toUtf8();
      makeHandIn(student, QLocale(QLocale::Russian), dir.filePath(student.name + ".magnetron"));
    }
  writeFile(dir.filePath("class.csv"), roster);
  if (const QString keep = qEnvironmentVariable("MAGNETRON_DESK_KEEP"); !keep.isEmpty()) {
    QDir(keep).mkpath("class30");
    for (const QString& file : QDir(dir.path()).entryList(QDir::Files))
      QFile::copy(dir.filePath(file), QDir(keep).filePath("class30/" + file));
  }

  CheckDesk desk;
  desk.show();
  desk.setHandIns(CheckDesk::handInsIn(dir.path()));
  QCOMPARE(desk.handIns().size(), 30);
  desk.setRosterPath(dir.filePath("class.csv"));
  desk.setCourseKey(courseKey);
  QElapsedTimer timer;
  timer.start();
  QVERIFY(desk.checkHandIns());
  qInfo("a class of 30 checked in %lld ms", static_cast<long long>(timer.elapsed()));
  QCOMPARE(desk.statusText(), QString("Проверено работ: 30; зачтено: 30, не зачтено: 0."));
  for (const QString& row : spokenRows(desk.table()))
    QVERIFY2(row.endsWith(": зачтено"), qPrintable(row));
  if (const QByteArray shot = qgetenv("MAGNETRON_DESK_SCREENSHOT"); !shot.isEmpty())
    desk.grab().save(QString::fromLocal8Bit(shot));
}

int main(int argc, char* argv[])
{
  QApplication app(argc, argv);
  setApplicationNames();
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  QLocale::setDefault(QLocale(QLocale::Russian));
  TestCheckDesk test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_checkdesk.moc"
