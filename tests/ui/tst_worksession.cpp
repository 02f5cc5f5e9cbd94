// SPDX-License-Identifier: MIT
#include "tests/common/failingtarget.h"
#include "tests/common/modalanswers.h"
#include "tests/common/tempuserfolders.h"

#include "measure/analysis.h"
#include "measure/chartview.h"
#include "measure/numbertext.h"
#include "measure/tablepanel.h"
#include "measure/variant.h"
#include "model/experiment.h"
#include "ui/about.h"
#include "ui/assignmentdialog.h"
#include "ui/autosaves.h"
#include "ui/filecommands.h"
#include "ui/labreport.h"
#include "ui/parameterpage.h"
#include "ui/worksession.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QUndoStack>

#include <iostream>
#include <sys/stat.h>

namespace {

// Constructed before main() runs and destroyed after it returns, so it is in place before anything
// asks for a settings or autosave folder. Tests compare dialog folders with its home().
TemporaryUserFolders folders;

// A window with the table, the chart, the parameter page and a control of each other kind the work
// file keeps.
struct Work
{
  // The experiment, the table and the parameter texts come before the window on purpose. Members
  // are destroyed in reverse order, so the window and its child widgets go first, while what they
  // refer to still exists.
  Experiment experiment;
  MeasurementTable table;
  // In the order Ra, Rc, B, Ua. The panel asks for these texts whenever it needs them, so a test
  // changes the next fill by assigning here; the parameter page's sliders do not alter them.
  ParameterTexts parameters{ "6", "3", "1,6", "1,13" };
  QWidget window;
  // The parent of the controls that belong to the work. The session is given this widget and finds
  // them beneath it.
  QWidget* controls = nullptr;
  ParameterPage* parameterPage = nullptr;
  QSlider* ra = nullptr;
  QSlider* light = nullptr;
  QCheckBox* fog = nullptr;
  UaChart* chart = nullptr;
  MeasurementPanel* panel = nullptr;
  WorkSession* session = nullptr;
  FileCommands* commands = nullptr;

  // The order matters: the controls exist and have their starting values before the session is
  // made, and the chart is connected before startUp(), so it misses no data the panel may send.
  Work()
  {
    controls = new QWidget(&window);
    parameterPage = new ParameterPage(experiment, controls);
    parameterPage->setFromExperiment();
    ra = parameterPage->C_BARRA;
    light = new QSlider(controls);
    // The object name is the key under which the work file keeps a control's value, so it has to
    // match the program's own name for it.
    light->setObjectName("C_BAR_AMBIENT_0");
    light->setRange(0, 100);
    light->setValue(30);
    fog = new QCheckBox(controls);
    fog->setObjectName("C_FOG");
    chart = new UaChart(&window);
    // Returns a copy of the texts at each call, so a later change to `parameters` does not reach
    // into a fill already made.
    panel = new MeasurementPanel(
      table, [this] { return parameters; }, &window);
    QObject::connect(panel, &MeasurementPanel::chartChanged, chart, [this](const ChartData& data) {
      chart->show(data);
    });
    panel->startUp();
    session = new WorkSession(&window, *panel, table, controls, "Магнетрон");
    // The picture source returns an empty image, as no test here saves a picture of the 3D view.
    commands = new FileCommands(
      &window, table, *panel, [] { return QImage(); }, [] { return QString("view.png"); });
    commands->setWorkSession(session);
  }

  // The arguments are in the opposite order to the digits of the button's name: fill(2, 3) clicks
  // "C_32", measurement 3 of series 2.
  void fill(int series, int measurement)
  {
    panel->findChild<QPushButton*>(QStringLiteral("C_%1%2").arg(measurement).arg(series))->click();
  }

  // Three complete series of a consistent e/m.
  void fillAll()
  {
    // Ua / B² stays nearly the same over the pairs: 0.6 / 1.44 = 0.42, 1.13 / 2.56 = 0.44 and 1.7
    // / 4 = 0.43. That is what lets an analysis of the table find a mean.
    const double bs[] = { 1.2, 1.6, 2 };
    const double uas[] = { 0.6, 1.13, 1.7 };
    for (int series = 1; series <= 3; ++series) {
      // Rc takes the values 1, 2 and 3, all below the default Ra of 6. `parameters` keeps the last
      // series' values afterwards, which matters to a test that fills again.
      parameters.rc = QString::number(series);
      for (int k = 1; k <= 3; ++k) {
        parameters.b = valueText(bs[k - 1]);
        parameters.ua = valueText(uas[k - 1]);
        fill(series, k);
      }
    }
  }

  // Series count from 0 here, while fill() and the table count them from 1.
  QList<QPointF> chartPoints(int series) const { return chart->series(series)->points(); }
};

QByteArray fileBytes(const QString& path)
{
  // A file that cannot be opened gives the same empty result as an empty one, so a caller that
  // cares must check for existence itself.
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  // A failed QVERIFY here marks the test as failed but returns only from this helper; the calling
  // test runs on.
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

// The autosaves of this run's data folder, by file name.
QStringList autosaveFiles()
{
  // QDir::Files leaves folders out, so a folder put in an autosave's place is not counted.
  return QDir(Autosaves::folder()).entryList({ "autosave*.magnetron" }, QDir::Files);
}

QStringList keptFiles()
{
  return QDir(Autosaves::keptFolder()).entryList({ "*.magnetron" }, QDir::Files);
}

// The value cells alone: what a work file holds of a table.
TableCells valuesOf(const TableCells& cells)
{
  TableCells values;
  // Cells are numbered by column × 7 + row. Numbers below 7 are the header column and multiples of
  // 7 the header row: 3 and 14 are skipped, 8 is kept. Of the 28 cells, 10 are headers and 18 hold
  // values.
  for (const auto& [cell, text] : cells.mainCells.cells())
    if (cell >= 7 && cell % 7 != 0)
      values.mainCells.setText(cell, text);
  for (int series = 1; series <= MeasurementTable::seriesCount; ++series)
    values.rcCells.setText(series, cells.rcCells.text(series));
  values.raCells.setText(1, cells.raCells.text(1));
  return values;
}

// A work file of the newest format holding `fields` (JSON members, comma-separated).
QByteArray workFileWith(const char* fields)
{
  // The comma goes in only when there are fields, since JSON allows none before the closing brace.
  // The fields are pasted in unchecked, which is how the tests get wrong types and values into a
  // file that is otherwise well formed.
  return QByteArray(R"({"format":"magnetron-work","version":2)") + (*fields ? "," : "") + fields +
         "}";
}

// Answers "Задание" as typed by the user; `shown` gets the variant the dialog showed.
Answer assignmentDialog(const Student& student, const QString& key, QString* shown = nullptr)
{
  // Returns false for any window but the assignment dialog, so that the answer is not used up on
  // another one. Student and key are captured by value because the call comes later; `shown` must
  // outlive the dialog.
  return [student, key, shown](QWidget* window) {
    if (window->objectName() != "ASSIGNMENT_DIALOG")
      return false;
    window->findChild<QLineEdit*>("ASSIGNMENT_NAME")->setText(student.name);
    window->findChild<QLineEdit*>("ASSIGNMENT_GROUP")->setText(student.group);
    window->findChild<QLineEdit*>("ASSIGNMENT_KEY")->setText(key);
    if (shown)
      *shown = window->findChild<QLabel*>("ASSIGNMENT_VARIANT")->text();
    // Queued, so that this function returns before the dialog starts to close.
    QMetaObject::invokeMethod(window, "accept", Qt::QueuedConnection);
    return true;
  };
}

// What a screen reader is told of a cell of one of the table's grids.
QString spokenCell(const MeasurementPanel& panel, const char* grid, int column, int row)
{
  // The helper takes the column first, but the model's index() takes the row first.
  auto* view = panel.findChild<QTableView*>(grid);
  return view->model()->index(row, column).data(Qt::AccessibleTextRole).toString();
}

// The colour at the top-left corner of a cell, where an assigned cell has its mark.
QColor cornerColour(const MeasurementPanel& panel, const char* grid, int column, int row)
{
  auto* view = panel.findChild<QTableView*>(grid);
  // One pixel in from the corner is inside the cell and its mark. The viewport is drawn into an
  // image here, so the colour is that of the present state and not of an earlier repaint.
  const QRect rect = view->visualRect(view->model()->index(row, column));
  return view->viewport()->grab().toImage().pixelColor(rect.topLeft() + QPoint(1, 1));
}

// Used by the child process and by the test that kills it. Both work out the assignment from the
// same student and key, so they can be compared without passing it between them.
const Student crashedStudent{ "Иванов Иван", "ФФ-101" };
const QString crashedKey = QStringLiteral("осень 2026");

// The child process of the crash test: fills two cells, or takes an assignment and moves a bar
// with no value in the table yet, says so, and waits to be killed.
int autosaveChild(const QByteArray& what)
{
  Work work;
  // Without this call a session writes no autosave, and there would be nothing to find after the
  // kill.
  work.session->offerRestore(); // nothing to offer; starts the autosave
  if (what == "assignment") {
    work.session->setAssignment(assignmentFor(crashedKey, crashedStudent));
    work.light->setValue(77);
  } else {
    work.fill(1, 1);
    // A second value of B, so the test can tell that the later fill was autosaved as well as the
    // first.
    work.parameters.b = "2,5";
    work.fill(1, 2);
  }
  // The autosave of the bar's move is written once the events of the moment are done.
  QTimer::singleShot(0, [] { std::cout << "filled" << std::endl; });
  // Keeps the process alive until it is killed. The event loop also runs the timer above, whose
  // std::endl flushes the word into the pipe where the parent waits for it.
  return QApplication::exec();
}

} // namespace

// A test uses one or more Work objects, each playing a separate run of the program, while the
// autosave folder, the settings and the default locale are shared by them all. init() therefore
// empties the autosave folder before each test and each data row, and cleanup() puts the locale
// back. Dialogs are modal, so their answers are set up with answerInTurn() before the command that
// opens them.
class TestWorkSession : public QObject
{
  Q_OBJECT

private slots:
  // An autosave left behind by one test would otherwise be offered for restoring in the next.
  void init() { QDir(Autosaves::folder()).removeRecursively(); }

  void roundTrip();
  void badFileChangesNothing_data();
  void badFileChangesNothing();
  // Takes its rows, one for each kind of failing target, from the same helper as
  // chartPictureFailsHonestly_data(), so work files and pictures face the same failures.
  void failedSaveKeepsTheOldFile_data() { addFailingTargetRows(); }
  void failedSaveKeepsTheOldFile();
  void titleShowsTheWorkAndItsMark();
  void undoRedoOfAFillAfterRaChange();
  void autosaveSurvivesAKill_data();
  void autosaveSurvivesAKill();
  void declinedAutosaveIsKept_data();
  void declinedAutosaveIsKept();
  void damagedAutosaveIsKeptAndTold();
  void savedWorkIsNotOffered();
  void failedAutosaveIsToldOnce();
  void saveDialogsRememberTheFolder();
  void chartPictureFailsHonestly_data() { addFailingTargetRows(); }
  void chartPictureFailsHonestly();
  void numbersOpenInEveryLocale_data();
  void numbersOpenInEveryLocale();
  void firstFormatReadsEitherSeparator_data();
  void firstFormatReadsEitherSeparator();
  void parametersApplyAsOneState_data();
  void parametersApplyAsOneState();
  void onlyRegularFilesAreRead_data();
  void onlyRegularFilesAreRead();
  void studentTravelsWithTheWork();
  void openingAsksAboutUnsavedWork_data();
  void openingAsksAboutUnsavedWork();
  void saveGoesToTheCurrentFile();
  void typedNameIsAskedAboutWithItsSuffix_data();
  void typedNameIsAskedAboutWithItsSuffix();
  void pipeIsNotWrittenInto();
  void settingsHaveTheProgramsName();
  void preferencesStayOutOfTheWork();
  void assignmentFromTheDialog();
  void assignmentTravelsWithTheWork();

  // Done here and not at the end of the tests that change the locale, because a failed check
  // returns from a test early while cleanup() still runs.
  void cleanup() { QLocale::setDefault(QLocale(QLocale::Russian)); }
};

// Changes one thing of each kind the file keeps, saves, and opens the file in a second Work. The
// whole state is compared first; the single checks after it show that the state also reached the
// controls and not only the session.
void TestWorkSession::roundTrip()
{
  QTemporaryDir dir;
  const QString path = dir.filePath("работа.magnetron");
  WorkState saved;
  {
    Work work;
    work.fillAll();
    work.table.mainCells.setText(MeasurementTable::bCell(2, 3), "2,50"); // as typed, zero kept
    work.ra->setValue(71);
    work.light->setValue(55);
    work.fog->click();
    // Builds the chart, so that the file has to record that it was built.
    work.panel->C_GRAPHClick();
    work.session->setStudent({ "Иванов И. И.", "ФФ-101" });
    QString error;
    QVERIFY2(work.session->saveWork(path, &error), qPrintable(error));
    // Copied out, because the Work that made it is destroyed at the end of this block and the
    // comparison comes after.
    saved = work.session->state();
  }
  Work other;
  QString error;
  QVERIFY2(other.session->openWork(path, &error), qPrintable(error));
  QCOMPARE(other.session->state(), saved);
  QCOMPARE(other.table.mainCells.text(MeasurementTable::bCell(2, 3)), QString("2,50"));
  QCOMPARE(other.ra->value(), 71);
  QCOMPARE(other.light->value(), 55);
  QVERIFY(other.fog->isChecked());
  QCOMPARE(other.session->student().name, QString("Иванов И. И."));
  QCOMPARE(other.session->student().group, QString("ФФ-101"));
  QVERIFY(other.panel->chartBuilt());
  // The chart is rebuilt from the cells: three points per series.
  for (int series = 0; series < 3; ++series)
    QCOMPARE(other.chartPoints(series).size(), 3);
  // Loading changes nearly every control, yet the result must count as saved work.
  QVERIFY(!other.session->isModified());
}

// Each row is a file that must be refused and a piece of text the message has to contain, in most
// cases the name of the field at fault. The cell row 0 and the controls' limits are covered as
// well as broken JSON.
void TestWorkSession::badFileChangesNothing_data()
{
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("named");
  const QByteArray good = workFileBytes(WorkState{});
  QByteArray newer = good;
  // Replaces text in the finished bytes, so it depends on how the writer lays them out: a version
  // of 2 and one space after the colon. If nothing matched, the row would hold a good file and the
  // test would fail.
  newer.replace("\"version\": 2", "\"version\": " + QByteArray::number(workFormatVersion + 1));
  QByteArray foreign = good;
  foreign.replace("magnetron-work", "spreadsheet");
  // Half a file, as an interrupted copy would leave it: it begins correctly but its JSON never
  // ends.
  QTest::addRow("cut off") << good.left(good.size() / 2) << "повреждён";
  QTest::addRow("newer format") << newer << "более новой";
  QTest::addRow("other type") << foreign << "не файл работы";
  QTest::addRow("not JSON") << QByteArray("\x89PNG\r\n") << "повреждён";
  // Cell 0 is the table's top-left header, and a work file holds values only.
  QTest::addRow("header cell")
    << QByteArray(R"({"format":"magnetron-work","version":1,"table":{"main":{"0":"x"}}})")
    << "ячейка 0";
  // Wrong types and values the controls cannot take: refused by name, never clamped.
  QTest::addRow("table as a list") << workFileWith(R"("table":[1,2,3])") << "«table»";
  QTest::addRow("store as text") << workFileWith(R"("table":{"main":"1"})") << "«table.main»";
  QTest::addRow("huge position") << workFileWith(R"("positions":{"C_BARB":1e308})") << "C_BARB";
  QTest::addRow("huge negative position")
    << workFileWith(R"("positions":{"C_BARB":-1e308})") << "C_BARB";
  // A slider has whole positions, so 3.7 would have to be rounded to fit.
  QTest::addRow("fractional position")
    << workFileWith(R"("positions":{"C_BARUA":3.7})") << "C_BARUA";
  QTest::addRow("B beyond its range")
    << workFileWith(R"("positions":{"C_BARB":-99999})") << "C_BARB";
  QTest::addRow("a million electrons")
    << workFileWith(R"("positions":{"C_BARE":1000000})") << "C_BARE";
  // Each position may be fine alone, but the cathode radius has to be below the anode radius, and
  // 30 against 30 is not.
  QTest::addRow("Rc not below Ra")
    << workFileWith(R"("positions":{"C_BARRA":30,"C_BARRK":30})") << "C_BARRK";
  QTest::addRow("chart built as text") << workFileWith(R"("chartBuilt":"yes")") << "chartBuilt";
  QTest::addRow("NUL in a cell") << workFileWith(R"("table":{"main":{"8":"1\u00002"}})")
                                 << "ячейка 8";
  QTest::addRow("student as a number") << workFileWith(R"("student":{"name":5})") << "student.name";
  // An assignment is taken whole or not at all.
  const auto assignment = [](const char* ra, const char* rc, const char* ua) {
    // The three values are JSON text and not numbers, so a row can pass a list of the wrong length
    // as easily as a wrong value. The rows start from 6, [0.5,1,2] and [4,6,9] and spoil one of
    // them.
    return QByteArray(R"("assignment":{"name":"Иванов Иван","group":"ФФ-1",)"
                      R"("keyFingerprint":"0a1b2c3d","ra_mm":)") +
           ra + R"(,"rc_mm":)" + rc + R"(,"ua_V":)" + ua + "}";
  };
  QTest::addRow("assignment as text") << workFileWith(R"("assignment":"6 мм")") << "«assignment»";
  QTest::addRow("assignment without a name")
    << workFileWith(R"("assignment":{"group":"ФФ-1","keyFingerprint":"0a1b2c3d"})")
    << "assignment.name";
  // Puts a readable key where the fingerprint belongs. The changed temporary lives until the end
  // of the whole expression, long enough for workFileWith() to copy from constData().
  QTest::addRow("the key instead of its fingerprint")
    << workFileWith(
         assignment("6", "[0.5,1,2]", "[4,6,9]").replace("0a1b2c3d", "осень 2026").constData())
    << "assignment.keyFingerprint";
  // Radii go in steps of 0.1 mm, and 6.05 falls between two of them.
  QTest::addRow("Ra off the grid")
    << workFileWith(assignment("6.05", "[0.5,1,2]", "[4,6,9]")) << "assignment.ra_mm";
  QTest::addRow("two Rc") << workFileWith(assignment("6", "[0.5,1]", "[4,6,9]"))
                          << "assignment.rc_mm";
  // The largest Rc, 2, equals Ra here; it has to be strictly smaller.
  QTest::addRow("Rc not below Ra")
    << workFileWith(assignment("2", "[0.5,1,2]", "[4,6,9]")) << "assignment.rc_mm";
  QTest::addRow("Ua beyond its range")
    << workFileWith(assignment("6", "[0.5,1,2]", "[4,6,11]")) << "assignment.ua_V";
  // The three voltages of a series must differ from each other, and 4 appears twice.
  QTest::addRow("one Ua twice") << workFileWith(assignment("6", "[0.5,1,2]", "[4,4,9]"))
                                << "assignment.ua_V";
}

// Starts from a full table and a moved Ra, so that a file applied only in part would be seen
// against the state, the title and the experiment. The rejected path must not become the work's
// own either.
void TestWorkSession::badFileChangesNothing()
{
  QFETCH(QByteArray, bytes);
  QFETCH(QString, named);
  QTemporaryDir dir;
  const QString path = dir.filePath("bad.magnetron");
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  file.close();

  Work work;
  work.fillAll();
  work.ra->setValue(40);
  const WorkState before = work.session->state();
  const QString title = work.window.windowTitle();
  QString error;
  QVERIFY(!work.session->openWork(path, &error));
  QVERIFY2(error.contains(named), qPrintable(error));
  // Position 40 is 4.0 mm, or 0.004 m; the model is checked as well as the slider.
  QCOMPARE(work.experiment.Ra, 0.004);
  // The message has to fit on one line.
  QVERIFY2(!error.contains('\n'), qPrintable(error));
  QCOMPARE(work.session->state(), before);
  QCOMPARE(work.window.windowTitle(), title);
  QVERIFY(work.session->workPath().isEmpty());
}

// A failed save must leave three things as they were: the file already at the target, the mark of
// unsaved work, and the session's path.
void TestWorkSession::failedSaveKeepsTheOldFile()
{
  QFETCH(FailingKind, kind);
  QTemporaryDir dir;
  Work work;
  work.fillAll();
  FailingTarget target(kind, dir, "работа.magnetron");
  // Where the target can be written after all, the row proves nothing and is skipped.
  SKIP_UNLESS_FAILS(target);
  QString error;
  QVERIFY(!work.session->saveWork(target.path, &error));
  QVERIFY(!error.isEmpty());
  QVERIFY(target.intact());
  QVERIFY(work.session->isModified());
  QVERIFY(work.session->workPath().isEmpty());
}

// Follows the title and the window's modified flag from an empty work through fill, save, another
// fill and an undo.
void TestWorkSession::titleShowsTheWorkAndItsMark()
{
  QTemporaryDir dir;
  Work work;
  QCOMPARE(work.window.windowTitle(), QString("Магнетрон"));
  QVERIFY(!work.window.isWindowModified());
  work.fill(1, 1);
  QVERIFY(work.window.isWindowModified());
  QString error;
  QVERIFY(work.session->saveWork(dir.filePath("лаба.magnetron"), &error));
  // "[*]" is Qt's placeholder: windowTitle() returns it as written, and the window shows an
  // asterisk there only while it is marked as modified.
  QCOMPARE(work.window.windowTitle(), QString("лаба.magnetron[*] — Магнетрон"));
  QVERIFY(!work.window.isWindowModified());
  work.parameters.b = "2";
  work.fill(1, 2);
  QVERIFY(work.window.isWindowModified());
  // Undone back to what was saved: nothing unsaved any more.
  work.panel->undoStack()->undo();
  QVERIFY(!work.window.isWindowModified());
}

// Clearing the table for a new Ra and filling the pair must form one undo step. One undo has to
// bring all the old cells back, and one redo has to do both parts again.
void TestWorkSession::undoRedoOfAFillAfterRaChange()
{
  Work work;
  work.fillAll();
  const TableCells full = TableCells::of(work.table);
  // A new Ra: the next fill clears the whole table first.
  work.parameters.ra = "7";
  work.fill(2, 3);
  const TableCells cleared = TableCells::of(work.table);
  // The header column has 7 cells and the header row 4, with the corner in both: 7 + 4 - 1 = 10.
  // The fill adds one B and one Ua.
  QCOMPARE(cleared.mainCells.count(), 10 + 2); // headers and the one pair
  QVERIFY(work.panel->undoStack()->canUndo());
  work.panel->undoStack()->undo();
  QCOMPARE(TableCells::of(work.table), full);
  work.panel->undoStack()->redo();
  QCOMPARE(TableCells::of(work.table), cleared);
  // "Очистить таблицу" is one step too.
  work.panel->C_CLEARClick();
  work.panel->undoStack()->undo();
  QCOMPARE(TableCells::of(work.table), cleared);
}

void TestWorkSession::autosaveSurvivesAKill_data()
{
  QTest::addColumn<QString>("what");
  QTest::addRow("two cells") << "cells";
  // Taken at the start of the lesson, before the first measurement.
  QTest::addRow("assignment only") << "assignment";
}

// Uses a real second process, because only a killed one leaves its autosave without running a
// single destructor. The file is looked at twice: while its owner lives, when it must be left
// alone, and after the kill, when it must be offered.
void TestWorkSession::autosaveSurvivesAKill()
{
  QFETCH(QString, what);
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Starts this same test program again; main() sees the variable and runs autosaveChild() with
  // its value instead of the tests.
  environment.insert("MAGNETRON_AUTOSAVE_CHILD", what);
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(), {});
  QVERIFY(child.waitForStarted());
  QByteArray said;
  // The output may arrive in pieces, so each try adds what has come so far before searching. The
  // long limit leaves room for a slow start of the child.
  QTRY_VERIFY_WITH_TIMEOUT((said += child.readAllStandardOutput()).contains("filled"), 60000);

  // While it runs, its autosave is its own: a second instance neither offers nor touches it.
  const QStringList childs = autosaveFiles();
  QCOMPARE(childs.size(), 1);
  const QByteArray live = fileBytes(QDir(Autosaves::folder()).filePath(childs.front()));
  {
    Work second;
    QVERIFY(!second.session->offerRestore());
    QCOMPARE(fileBytes(QDir(Autosaves::folder()).filePath(childs.front())), live);
    // Ends the second run in an orderly way. An autosave left by it would spoil the check at the
    // end that just one file remains.
    second.session->finish();
  }

  child.kill(); // SIGKILL: no chance to save anything on the way out
  QVERIFY(child.waitForFinished());
  // Shows that the child was still running when it was killed and had not ended by itself.
  QCOMPARE(child.exitStatus(), QProcess::CrashExit);

  Work work;
  QString question;
  answerInTurn({ box(QMessageBox::Yes, &question) });
  QVERIFY(work.session->offerRestore());
  QVERIFY2(question.startsWith("Восстановить измерения от "), qPrintable(question));
  if (what == "assignment") {
    // Worked out again from the same key and student, which must give the very assignment the
    // child made.
    const Assignment given = assignmentFor(crashedKey, crashedStudent);
    QCOMPARE(work.session->assignment(), std::optional(given));
    QCOMPARE(work.session->student(), crashedStudent);
    QCOMPARE(work.ra->value(), given.variant.ra);
    QCOMPARE(work.light->value(), 77);
    // The assignment and the bar's position were all there was; the restored table must not
    // contain invented values.
    QVERIFY(!hasValues(TableCells::of(work.table)));
  } else {
    QCOMPARE(work.table.mainCells.text(MeasurementTable::bCell(1, 1)), QString("1,6"));
    QCOMPARE(work.table.mainCells.text(MeasurementTable::bCell(1, 2)), QString("2,5"));
    QCOMPARE(work.table.raCells.text(1), QString("6"));
  }
  // Restored work has no file of its own yet, so it counts as unsaved.
  QVERIFY(work.session->isModified());
  // Taken over: the cells live on in this run's autosave, the dead one's copy is gone.
  QCOMPARE(autosaveFiles(), QStringList{ QFileInfo(work.session->autosavePath()).fileName() });
}

// Pressing Escape has to mean the same as No.
void TestWorkSession::declinedAutosaveIsKept_data()
{
  QTest::addColumn<QMessageBox::StandardButton>("answer");
  QTest::addRow("No") << QMessageBox::No;
  QTest::addRow("Escape") << QMessageBox::Escape;
}

// Declining must not destroy the only copy. The autosave moves to the kept folder under the path
// named in the question, can be opened from there as a normal work file, and is not offered again.
void TestWorkSession::declinedAutosaveIsKept()
{
  QFETCH(QMessageBox::StandardButton, answer);
  {
    // Destroyed at the end of the block without a save or a call of finish(), so its autosave
    // stays in the folder.
    Work dead; // one that ended without saving, as a crash leaves it
    QVERIFY(!dead.session->offerRestore());
    dead.fill(1, 1);
  }
  QCOMPARE(autosaveFiles().size(), 1);

  Work next;
  QString question;
  // Written out here because the path is in the informative text, so both texts of the box are
  // needed, and because one of the rows answers with a key.
  answerInTurn({ [answer, &question](QWidget* window) {
    auto* box = qobject_cast<QMessageBox*>(window);
    if (!box)
      return false;
    question = box->text() + '\n' + box->informativeText();
    // QMessageBox::Escape is no button that the box could be asked for, so this row presses the
    // key.
    if (answer == QMessageBox::Escape)
      QTest::keyClick(box, Qt::Key_Escape);
    else
      box->button(answer)->click();
    return true;
  } });
  // True means that something was offered, not that it was restored: the answer was no, and the
  // cell checked next is empty.
  QVERIFY(next.session->offerRestore());
  QVERIFY(next.table.mainCells.text(MeasurementTable::bCell(1, 1)).isEmpty());
  // Not the only copy gone: kept aside, where the question said.
  const QStringList kept = keptFiles();
  QCOMPARE(kept.size(), 1);
  const QString keptPath = QDir(Autosaves::keptFolder()).filePath(kept.front());
  QVERIFY2(question.contains(QDir::toNativeSeparators(keptPath)), qPrintable(question));
  QString error;
  QVERIFY2(next.session->openWork(keptPath, &error), qPrintable(error));
  QCOMPARE(next.table.mainCells.text(MeasurementTable::bCell(1, 1)), QString("1,6"));

  // `next` is still alive here with an autosave of its own, so this also shows that neither that
  // nor the kept file is offered.
  Work third;
  QVERIFY(!third.session->offerRestore());
}

// An autosave that cannot be read is no reason to ask about restoring, but it must not vanish in
// silence: the user is told where it went, and its bytes are kept as they were.
void TestWorkSession::damagedAutosaveIsKeptAndTold()
{
  QVERIFY(QDir().mkpath(Autosaves::folder()));
  writeFile(QDir(Autosaves::folder()).filePath("autosave-old.magnetron"), "{\"format\": \"magn");
  // A pipe where an autosave might be: never opened, so the start cannot hang on it.
  QVERIFY(mkfifo(QFile::encodeName(QDir(Autosaves::folder()).filePath("autosave-pipe.magnetron")),
                 0600) == 0);
  Work work;
  QString told;
  answerInTurn({ box(QMessageBox::Ok, &told) });
  // False, although a message was shown: there was nothing that could be restored.
  QVERIFY(!work.session->offerRestore());
  QVERIFY2(told.contains("повреждена"), qPrintable(told));
  const QStringList kept = keptFiles();
  QCOMPARE(kept.size(), 1);
  QVERIFY2(told.contains(kept.front()), qPrintable(told));
  // Kept byte for byte, so that something might still be rescued from it by hand.
  QCOMPARE(fileBytes(QDir(Autosaves::keptFolder()).filePath(kept.front())),
           QByteArray("{\"format\": \"magn"));
  // Said once: the next start finds nothing to say.
  Work next;
  QVERIFY(!next.session->offerRestore());
  QVERIFY(!QApplication::activeModalWidget());
}

// Three runs: one that saves its work, a next one that must not be asked about it, and one that
// never calls offerRestore() and so must leave no autosave at all.
void TestWorkSession::savedWorkIsNotOffered()
{
  QTemporaryDir dir;
  {
    Work work;
    QVERIFY(!work.session->offerRestore());
    work.fillAll();
    // Proves that autosaving was at work before the save; otherwise the next run would have
    // nothing to be silent about.
    QVERIFY(QFile::exists(work.session->autosavePath()));
    QString error;
    QVERIFY(work.session->saveWork(dir.filePath("w.magnetron"), &error));
  }
  {
    Work next;
    QVERIFY(!next.session->offerRestore());
  }
  // Empties the folder, so that the last check sees only what the quiet run has written.
  QDir(Autosaves::folder()).removeRecursively();
  // A run that never offered (the benchmark, say) writes no autosave.
  {
    Work quiet;
    quiet.fillAll();
  }
  QVERIFY(autosaveFiles().isEmpty());
}

// The first failed autosave is reported in a message box and the second is not, so that a full
// disk, say, does not bring up a box at every change.
void TestWorkSession::failedAutosaveIsToldOnce()
{
  Work work;
  work.window.show();
  QVERIFY(!work.session->offerRestore());
  // A folder where the autosave should go: every autosave fails.
  QVERIFY(QFile::remove(work.session->autosavePath()));
  // A folder of the same name stands in the way, so a file can be neither opened nor moved there.
  QVERIFY(QDir().mkpath(work.session->autosavePath()));
  work.fill(1, 1);
  // The box does not block the test; it is a child of the window that appears once events are
  // handled and is found by its object name.
  QTRY_VERIFY(work.window.findChild<QMessageBox*>("autosaveFailure"));
  auto* box = work.window.findChild<QMessageBox*>("autosaveFailure");
  QVERIFY2(box->text().contains(QDir::toNativeSeparators(work.session->autosavePath())),
           qPrintable(box->text()));
  box->button(QMessageBox::Ok)->click();
  QTRY_VERIFY(!work.window.findChild<QMessageBox*>("autosaveFailure"));
  work.fill(1, 2);
  // Lets the event loop run, so that a second box, which should not come, would have had time to
  // appear.
  QTest::qWait(50);
  QVERIFY(!work.window.findChild<QMessageBox*>("autosaveFailure"));
  // rmdir() removes only an empty folder, so this also shows that nothing was written inside it.
  QVERIFY(QDir().rmdir(work.session->autosavePath()));
}

// Saves to a good place first, which shows that the chart can be saved at all; a refusal
// afterwards is then due to the target. The table's CSV goes to the same target, since both must
// leave what is there untouched.
void TestWorkSession::chartPictureFailsHonestly()
{
  QFETCH(FailingKind, kind);
  QTemporaryDir dir;
  Work work;
  work.fillAll();
  work.panel->C_GRAPHClick();
  // A good save first: the report size, whatever the widget's.
  QString error;
  QVERIFY2(work.commands->saveChart(dir.filePath("good.png"), &error), qPrintable(error));
  QCOMPARE(QImage(dir.filePath("good.png")).size(), QSize(1200, 900));

  FailingTarget target(kind, dir, "график.png");
  SKIP_UNLESS_FAILS(target);
  QVERIFY(!work.commands->saveChart(target.path, &error));
  QVERIFY(!error.contains('\n'));
  QVERIFY(target.intact());
  QVERIFY(!work.commands->saveTable(target.path, &error));
  QVERIFY(target.intact());
}

// Answers the next file dialog with `file`, noting the folder it opened in.
void answerNextFileDialog(const QString& file, QString* openedIn)
{
  // Polls for the dialog: if none is open yet, the function arms itself again for the next turn of
  // the event loop. It has to be called before the command, which does not return until the dialog
  // is closed; `openedIn` must live that long.
  QTimer::singleShot(0, [file, openedIn] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      answerNextFileDialog(file, openedIn);
      return;
    }
    *openedIn = dialog->directory().absolutePath();
    dialog->selectFile(file);
    // accept() is protected in QFileDialog, so it is called by name through the meta-object.
    QMetaObject::invokeMethod(dialog, "accept");
  });
}

// Two saves in a row through different commands: the first dialog opens in the home folder, and
// the second, for another kind of file, opens where the first file went.
void TestWorkSession::saveDialogsRememberTheFolder()
{
  // A native dialog's contents would be out of the test's reach; Qt's own is an ordinary widget.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  QTemporaryDir dir;
  Work work;
  work.fillAll();
  // The test's home has no Documents folder: the dialog starts at home, not in the working folder.
  QString openedIn;
  answerNextFileDialog(dir.filePath("таблица.csv"), &openedIn);
  work.commands->I_FILE_SAVE_TABLEClick();
  QCOMPARE(openedIn, QDir(folders.home()).absolutePath());
  QVERIFY(QFile::exists(dir.filePath("таблица.csv")));
  // The next save, of another kind too, starts where the last one went.
  answerNextFileDialog(dir.filePath("работа.magnetron"), &openedIn);
  work.commands->I_FILE_SAVE_WORKClick();
  QCOMPARE(openedIn, QDir(dir.path()).absolutePath());
  QVERIFY(QFile::exists(dir.filePath("работа.magnetron")));
}

// Each row saves under one decimal sign and opens under another, from comma to point and back.
void TestWorkSession::numbersOpenInEveryLocale_data()
{
  QTest::addColumn<QLocale>("savedIn");
  QTest::addColumn<QLocale>("openedIn");
  const QLocale ru(QLocale::Russian, QLocale::Russia);
  QTest::addRow("ru to C") << ru << QLocale::c();
  QTest::addRow("ru to en") << ru << QLocale(QLocale::English, QLocale::UnitedStates);
  QTest::addRow("C to ru") << QLocale::c() << ru;
  QTest::addRow("en to ru") << QLocale(QLocale::English, QLocale::UnitedStates) << ru;
}

// The file must carry the numbers and not the look of one locale. After opening, each value has
// the new decimal sign but the same digits, and the analysis gives the same mean as before.
void TestWorkSession::numbersOpenInEveryLocale()
{
  QFETCH(QLocale, savedIn);
  QFETCH(QLocale, openedIn);
  QTemporaryDir dir;
  const QString path = dir.filePath("работа.magnetron");

  // Set before the Work is made and filled, so that valueText() and the cells follow this locale.
  QLocale::setDefault(savedIn);
  Work work;
  work.parameters = { "6", "3", valueText(1.2), valueText(0.6) };
  work.fillAll();
  // As typed, a zero at the end kept.
  work.table.mainCells.setText(MeasurementTable::bCell(2, 3),
                               valueText(2) + savedIn.decimalPoint() + "50");
  const TableAnalysis before = analyseTable(work.table, savedIn);
  QVERIFY(before.mean);
  answerInTurn({ fileDialog(path) });
  work.commands->I_FILE_SAVE_WORKClick();
  QVERIFY(!work.session->isModified());

  QLocale::setDefault(openedIn);
  Work other;
  answerInTurn({ fileDialog(path) });
  other.commands->I_FILE_OPEN_WORKClick();
  QCOMPARE(other.session->workPath(), path);
  // Skips column 0 (numbers below 7) and row 0 (multiples of 7), which hold labels and not
  // numbers.
  for (const auto& [cell, text] : work.table.mainCells.cells()) {
    if (cell < 7 || cell % 7 == 0)
      continue;
    const QString shown = other.table.mainCells.text(cell);
    QCOMPARE(textToFloat(shown, openedIn), textToFloat(text, savedIn));
    // Stricter than the comparison of values above: only the separator may change, so "2,50"
    // becomes "2.50" and does not lose its zero.
    QCOMPARE(shown, QString(text).replace(savedIn.decimalPoint(), openedIn.decimalPoint()));
  }
  QCOMPARE(other.table.mainCells.text(MeasurementTable::bCell(2, 3)),
           "2" + openedIn.decimalPoint() + "50");
  const TableAnalysis after = analyseTable(other.table, openedIn);
  QVERIFY(after.problems.isEmpty());
  QVERIFY(after.mean);
  QCOMPARE(after.mean->value, before.mean->value);
}

// Version 1 files may hold numbers with either separator. What is shown uses the separator of the
// locale at hand, and a text that is no number, such as a lone comma, stays as it is.
void TestWorkSession::firstFormatReadsEitherSeparator_data()
{
  QTest::addColumn<QLocale>("openedIn");
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("shown");
  const QLocale ru(QLocale::Russian);
  const QLocale en(QLocale::English);
  QTest::addRow("comma in C") << QLocale::c() << "1,49"
                              << "1.49";
  QTest::addRow("comma in en") << en << "1,49"
                               << "1.49";
  QTest::addRow("point in ru") << ru << "2.15"
                               << "2,15";
  QTest::addRow("comma in ru") << ru << "1,49"
                               << "1,49";
  QTest::addRow("whole number") << en << "6"
                                << "6";
  QTest::addRow("not a number stays") << ru << ","
                                      << ",";
}

void TestWorkSession::firstFormatReadsEitherSeparator()
{
  QFETCH(QLocale, openedIn);
  QFETCH(QString, stored);
  QFETCH(QString, shown);
  // Cell 8 is column 1, row 1, the first B of the table. The file is built by hand because the
  // version has to be 1.
  const QByteArray bytes =
    QByteArray(R"({"format":"magnetron-work","version":1,"table":{"main":{"8":")") +
    stored.toUtf8() + R"("}}})";
  QString error;
  const auto state = readWorkFile(bytes, &error, openedIn);
  QVERIFY2(state, qPrintable(error));
  QCOMPARE(state->cells.mainCells.text(8), shown);
}

// Rc must stay below Ra, so setting the bars one after the other can run into the old value of the
// other. With 30 and 10 on screen, an Rc of 80 set first would not fit under the old Ra; with 99
// and 80 on screen, an Ra of 30 set first would not fit over the old Rc.
void TestWorkSession::parametersApplyAsOneState_data()
{
  // Positions of Ra and Rc on screen, then in the file; each pair can clamp the other way.
  QTest::addColumn<int>("raNow");
  QTest::addColumn<int>("rcNow");
  QTest::addColumn<int>("raFile");
  QTest::addColumn<int>("rcFile");
  QTest::addRow("file's Rc above the Ra on screen") << 30 << 10 << 99 << 80;
  QTest::addRow("file's Ra below the Rc on screen") << 99 << 80 << 30 << 29;
  QTest::addRow("both at the top") << 2 << 1 << 99 << 98;
  QTest::addRow("both at the bottom") << 99 << 98 << 2 << 1;
  QTest::addRow("same Ra, higher Rc") << 60 << 5 << 60 << 59;
}

// Tries each pair by two routes, opening the file and applying a state that was read separately,
// since both have to set the radii together.
void TestWorkSession::parametersApplyAsOneState()
{
  QFETCH(int, raNow);
  QFETCH(int, rcNow);
  QFETCH(int, raFile);
  QFETCH(int, rcFile);
  QTemporaryDir dir;
  const QString path = dir.filePath("w.magnetron");
  writeFile(path,
            workFileWith(QStringLiteral(R"("positions":{"C_BARRK":%1,"C_BARRA":%2})")
                           .arg(rcFile)
                           .arg(raFile)
                           .toUtf8()
                           .constData()));
  for (const bool restoring : { false, true }) {
    Work work;
    // Ra goes first here, so that there is room for an Rc such as 80 below it.
    work.ra->setValue(raNow);
    work.parameterPage->C_BARRK->setValue(rcNow);
    QString error;
    if (restoring) {
      const auto state = readWorkFile(fileBytes(path), &error);
      QVERIFY2(state && work.session->apply(*state, &error), qPrintable(error));
    } else {
      QVERIFY2(work.session->openWork(path, &error), qPrintable(error));
    }
    QCOMPARE(work.ra->value(), raFile);
    QCOMPARE(work.parameterPage->C_BARRK->value(), rcFile);
    // A position is a tenth of a millimetre: 80 gives 0.008 m in the model and 8 in the text
    // field, so the line above, this one and the next check slider, model and text.
    QCOMPARE(work.experiment.Rc, rcFile * 1e-4);
    QCOMPARE(work.parameterPage->C_EDITRK->text(), valueText(rcFile / 10.0));
  }
}

// Things at a path that are not a file one can simply read through. Each has to be refused with
// its own reason, and without trying to read it to the end.
void TestWorkSession::onlyRegularFilesAreRead_data()
{
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("named");
  QTest::addRow("endless device") << "/dev/zero"
                                  << "не обычный файл";
  QTest::addRow("pipe") << "pipe"
                        << "не обычный файл";
  QTest::addRow("huge file") << "huge"
                             << "слишком велик";
  QTest::addRow("folder") << "folder"
                          << "не обычный файл";
  QTest::addRow("missing") << "missing"
                           << "файла нет";
}

void TestWorkSession::onlyRegularFilesAreRead()
{
  QFETCH(QString, kind);
  QFETCH(QString, named);
  QTemporaryDir dir;
  // A row starting with a slash is an existing path and is used as it stands; the others become
  // names in the temporary folder. "missing" is never created, which is the point of that row.
  QString path = kind.startsWith('/') ? kind : dir.filePath(kind + ".magnetron");
  // A pipe without a writer blocks whoever opens it for reading, so a mistake here would show as a
  // hanging test.
  if (kind == "pipe")
    QVERIFY(mkfifo(QFile::encodeName(path), 0600) == 0);
  if (kind == "folder")
    QVERIFY(QDir().mkpath(path));
  if (kind == "huge") {
    // Sparse: a file far larger than any work, without the disk it would take.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 5 GiB does not fit in 32 bits, so the product is computed in qint64.
    QVERIFY(file.resize(qint64(5) * 1024 * 1024 * 1024));
  }
  Work work;
  work.fillAll();
  const WorkState before = work.session->state();
  QString error;
  QVERIFY(!work.session->openWork(path, &error));
  QVERIFY2(error.contains(named), qPrintable(error));
  QVERIFY2(!error.contains('\n'), qPrintable(error));
  QCOMPARE(work.session->state(), before);
}

// The name and group typed for a report become part of the work itself: they mark it as unsaved,
// go into its file and are offered again by the report dialog of the program that opens it.
void TestWorkSession::studentTravelsWithTheWork()
{
  QTemporaryDir dir;
  const QString path = dir.filePath("w.magnetron");
  {
    Work work;
    work.fill(1, 1);
    QString error;
    QVERIFY(work.session->saveWork(path, &error));
    // The name typed for the report belongs to the work: it is unsaved until saved.
    answerInTurn({ [](QWidget* window) {
                    if (window->objectName() != "REPORT_DIALOG")
                      return false;
                    window->findChild<QLineEdit*>("REPORT_NAME")->setText("Петрова А. А.");
                    window->findChild<QLineEdit*>("REPORT_GROUP")->setText("ФФ-202");
                    // Queued, so that the answer function returns before the dialog closes and the
                    // file dialog, the next in turn, comes up.
                    QMetaObject::invokeMethod(window, "accept", Qt::QueuedConnection);
                    return true;
                  },
                   cancelFileDialog() });
    work.commands->I_FILE_SAVE_REPORTClick();
    // The report's file dialog was cancelled, yet the student's name stays and counts as a change.
    QVERIFY(work.session->isModified());
    QVERIFY(work.session->saveWork(path, &error));
  }
  Work other;
  QString error;
  QVERIFY(other.session->openWork(path, &error));
  QCOMPARE(other.session->student(), (Student{ "Петрова А. А.", "ФФ-202" }));
  // The report dialog offers the work's student.
  QString offered;
  answerInTurn({ [&offered](QWidget* window) {
    if (window->objectName() != "REPORT_DIALOG")
      return false;
    offered = window->findChild<QLineEdit*>("REPORT_NAME")->text();
    QMetaObject::invokeMethod(window, "reject", Qt::QueuedConnection);
    return true;
  } });
  other.commands->I_FILE_SAVE_REPORTClick();
  QCOMPARE(offered, QString("Петрова А. А."));
}

// The three possible answers to the question about unsaved work, which come before the file to
// open is chosen.
void TestWorkSession::openingAsksAboutUnsavedWork_data()
{
  QTest::addColumn<QMessageBox::StandardButton>("answer");
  QTest::addRow("cancel") << QMessageBox::Cancel;
  QTest::addRow("don't save") << QMessageBox::Discard;
  QTest::addRow("save") << QMessageBox::Save;
}

// After Cancel nothing may have changed, not even the autosave or the undo history. After the
// other two answers the other file is open, and after Save the old cells must also be found in a
// file of their own.
void TestWorkSession::openingAsksAboutUnsavedWork()
{
  QFETCH(QMessageBox::StandardButton, answer);
  QTemporaryDir dir;
  const QString other = dir.filePath("другая.magnetron");
  const QString mine = dir.filePath("моя.magnetron");
  {
    Work work;
    work.parameters.b = "3";
    work.fill(2, 2);
    QString error;
    QVERIFY(work.session->saveWork(other, &error));
  }
  Work work;
  // Starts the autosave, which the Cancel row reads back below.
  QVERIFY(!work.session->offerRestore());
  work.fill(1, 1);
  const TableCells unsaved = TableCells::of(work.table);
  const QString autosave = work.session->autosavePath();
  QString question;
  // The list grows with the row: Cancel meets the question alone, Discard the question and the
  // open dialog, and Save the question, the save dialog and then the open dialog.
  QList<Answer> answers{ box(answer, &question) };
  if (answer == QMessageBox::Save)
    answers << fileDialog(mine);
  if (answer != QMessageBox::Cancel)
    answers << fileDialog(other);
  answerInTurn(answers);
  work.commands->I_FILE_OPEN_WORKClick();
  QVERIFY2(question.startsWith("Сохранить изменения?"), qPrintable(question));
  if (answer == QMessageBox::Cancel) {
    QCOMPARE(TableCells::of(work.table), unsaved);
    QVERIFY(work.panel->undoStack()->canUndo());
    // `question` has been checked by now and serves here only as the place for an error text. The
    // file holds value cells without headers, so the table is reduced to those before comparing.
    QCOMPARE(readWorkFile(fileBytes(autosave), &question)->cells, valuesOf(unsaved));
    return;
  }
  QCOMPARE(work.session->workPath(), other);
  QCOMPARE(work.table.mainCells.text(MeasurementTable::bCell(2, 2)), QString("3"));
  if (answer == QMessageBox::Save) {
    const auto saved = readWorkFile(fileBytes(mine), &question);
    QVERIFY(saved);
    QCOMPARE(saved->cells, valuesOf(unsaved));
  }
}

// The first save of a new work has to ask for a name, the second must go to the same file without
// asking, and "save as" asks again and makes the new file the current one.
void TestWorkSession::saveGoesToTheCurrentFile()
{
  QTemporaryDir dir;
  const QString path = dir.filePath("w.magnetron");
  Work work;
  work.fill(1, 1);
  answerInTurn({ fileDialog(path) });
  work.commands->I_FILE_SAVE_WORKClick();
  QCOMPARE(work.session->workPath(), path);
  work.parameters.b = "2,2";
  work.fill(1, 2);
  // No dialog this time: were one to come up, it would be cancelled and the file stay old.
  QTimer* noDialog = answerInTurn({ cancelFileDialog() });
  work.commands->I_FILE_SAVE_WORKClick();
  // The prepared answer was not used. Deleting its timer keeps it from cancelling the next dialog,
  // the one for the copy.
  delete noDialog;
  QVERIFY(!work.session->isModified());
  QString error;
  // The second fill has reached the file, so the save without a dialog really wrote something.
  QCOMPARE(readWorkFile(fileBytes(path), &error)->cells, valuesOf(TableCells::of(work.table)));
  // "Сохранить работу как..." asks, and the work follows the new file.
  const QString copy = dir.filePath("копия.magnetron");
  answerInTurn({ fileDialog(copy) });
  work.commands->I_FILE_SAVE_WORK_ASClick();
  QCOMPARE(work.session->workPath(), copy);
  QVERIFY(QFile::exists(copy));
}

// One row for each kind of file that is saved through a dialog.
void TestWorkSession::typedNameIsAskedAboutWithItsSuffix_data()
{
  QTest::addColumn<QString>("suffix");
  QTest::addRow("work") << "magnetron";
  QTest::addRow("table") << "csv";
  QTest::addRow("chart") << "png";
  QTest::addRow("report") << "pdf";
}

// The suffix is added to a typed name after the dialog, so the question about replacing must be
// asked for the completed name. With "имя" typed and "имя.csv" there already, the question has to
// name "имя.csv", and the answer no must leave it as it was.
void TestWorkSession::typedNameIsAskedAboutWithItsSuffix()
{
  QFETCH(QString, suffix);
  QTemporaryDir dir;
  const QString existing = dir.filePath("имя." + suffix);
  writeFile(existing, "old");
  Work work;
  work.fillAll();
  work.panel->C_GRAPHClick();
  QString question;
  QList<Answer> answers;
  // The report asks for the student in a dialog of its own before the file dialog, so its row
  // needs one more answer at the front.
  if (suffix == "pdf")
    answers << acceptDialog("REPORT_DIALOG");
  // Typed without its suffix: "replace?" is asked about имя.<suffix>; no, then cancel.
  answers << fileDialog(dir.filePath("имя")) << box(QMessageBox::No, &question)
          << cancelFileDialog();
  answerInTurn(answers);
  if (suffix == "magnetron")
    work.commands->I_FILE_SAVE_WORK_ASClick();
  else if (suffix == "csv")
    work.commands->I_FILE_SAVE_TABLEClick();
  else if (suffix == "png")
    work.commands->I_FILE_SAVE_CHARTClick();
  else
    work.commands->I_FILE_SAVE_REPORTClick();
  QVERIFY2(question.contains("имя." + suffix), qPrintable(question));
  QCOMPARE(fileBytes(existing), QByteArray("old"));
  // Nothing may have been written under the bare name either.
  QVERIFY(!QFile::exists(dir.filePath("имя")));
}

// Even when the user agrees to replace it, a pipe is refused: writing into it could block for want
// of a reader, and replacing it would remove something that is no saved table. The last check sees
// that it is still there and still a pipe.
void TestWorkSession::pipeIsNotWrittenInto()
{
  QTemporaryDir dir;
  const QString pipe = dir.filePath("труба.csv");
  QVERIFY(mkfifo(QFile::encodeName(pipe), 0600) == 0);
  Work work;
  work.fillAll();
  QString told;
  // The dialog asks whether to replace it; yes; then the refusal, on one line.
  answerInTurn({ fileDialog(pipe), box(QMessageBox::Yes), box(QMessageBox::Ok, &told) });
  work.commands->I_FILE_SAVE_TABLEClick();
  QVERIFY2(told.contains("не обычный файл") && told.contains("труба.csv"), qPrintable(told));
  QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
}

void TestWorkSession::settingsHaveTheProgramsName()
{
  // What an earlier version, without an organisation, remembered.
  QSettings(QSettings::NativeFormat, QSettings::UserScope, "Unknown Organization", "magnetron")
    .setValue("report/name", "Сидоров");
  // QSettings() chooses its file by the current names, which main() has already set. Removing that
  // file makes sure the student's name checked below can only have come from the old settings.
  QFile::remove(QSettings().fileName());
  setApplicationNames();
  QVERIFY2(!QSettings().fileName().contains("Unknown"), qPrintable(QSettings().fileName()));
  QVERIFY(!QCoreApplication::organizationDomain().isEmpty());
  // setApplicationNames() has to bring the old values over, not just change where new ones are
  // kept.
  QCOMPARE(QSettings().value("report/name").toString(), QString("Сидоров"));
  QCOMPARE(FileCommands::rememberedStudent().name, QString("Сидоров"));
}

// A preference such as the sound belongs to the user and not to the work. It must be missing from
// the saved state, and a state that names it all the same must not change it.
void TestWorkSession::preferencesStayOutOfTheWork()
{
  QWidget window;
  MeasurementTable table;
  MeasurementPanel panel(
    table, [] { return ParameterTexts{}; }, &window);
  panel.startUp();
  auto* controls = new QWidget(&window);
  auto* sound = new QCheckBox(controls);
  sound->setObjectName("C_SOUND");
  // Marked before the session is constructed, so the session already finds the mark when it meets
  // the control.
  WorkSession::leaveOutOfWork(sound);
  auto* fog = new QCheckBox(controls);
  fog->setObjectName("C_FOG");
  WorkSession session(&window, panel, table, controls, "Магнетрон");
  QVERIFY(session.state().switches.contains("C_FOG"));
  // The fog box beside it is kept, which shows that it is the mark that leaves this one out, and
  // not its type.
  QVERIFY(!session.state().switches.contains("C_SOUND"));
  // A file from a run with the sound on does not switch it on here.
  WorkState state;
  state.switches.insert("C_SOUND", true);
  QString error;
  QVERIFY2(session.apply(state, &error), qPrintable(error));
  QVERIFY(!sound->isChecked());
}

// Goes through the assignment dialog as a student would and follows the variant to all the places
// it must reach: the announcement, the bars, the spoken and coloured marks in the table, the work
// file, the remembered key and the report.
void TestWorkSession::assignmentFromTheDialog()
{
  QTemporaryDir dir;
  const QString path = dir.filePath("w.magnetron");
  const Student student{ "Смирнова Алёна", "ФФ-102" };
  const QString key = QStringLiteral("осень 2026");
  // The variant depends on the key and the student alone, so the test can work out by itself what
  // the dialog has to show.
  const Variant variant = variantFor(key, student);
  Work work;
  work.window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&work.window));
  // The colour of the first Rc cell before there is an assignment, to be compared with its marked
  // colour below.
  const QColor free = cornerColour(*work.panel, "C_GRID1", 0, 1);

  QString shown;
  answerInTurn({ assignmentDialog(student, key, &shown) });
  work.commands->I_FILE_ASSIGNMENTClick();
  QCOMPARE(shown, AssignmentDialog::variantText(variant, "\n"));
  QVERIFY2(shown.contains(valueText(raMillimetres(variant))), qPrintable(shown));
  // The dialog is gone; the window says what was set.
  QStringList said;
  for (QLabel* label : work.window.findChildren<QLabel*>("C_ANNOUNCEMENT"))
    if (label->isVisible())
      said << label->text();
  // The list must have this one entry, so a second announcement still on screen would fail too.
  // The text is the same variant as in the dialog, joined with semicolons instead of line breaks.
  QCOMPARE(
    said,
    QStringList{ "Задание принято. Вариант: " + AssignmentDialog::variantText(variant, "; ") });

  // Ra and the first Rc are set, and the table tells what the variant asks for.
  QCOMPARE(work.ra->value(), variant.ra);
  // Series 1 is filled first, so the cathode starts at its radius; rc[0] belongs to series 1.
  QCOMPARE(work.experiment.Rc, grid::cathodeRadius.toSI(variant.rc[0]));
  QCOMPARE(work.session->student(), student);
  QVERIFY(work.session->isModified());
  for (int series = 1; series <= 3; ++series)
    QVERIFY2(spokenCell(*work.panel, "C_GRID1", 0, series)
               .endsWith(QString("по заданию %1").arg(valueText(rcMillimetres(variant, series)))),
             qPrintable(spokenCell(*work.panel, "C_GRID1", 0, series)));
  // Column 3, row 4 is the Ua of measurement 3 in series 2; each series takes two rows, B above
  // Ua.
  QVERIFY(spokenCell(*work.panel, "C_GRID", 3, 4)
            .endsWith(QString("по заданию %1").arg(valueText(uaVolts(variant, 3)))));
  // The row above holds the B of the same pair, which the student has to find and the assignment
  // does not give.
  QVERIFY(!spokenCell(*work.panel, "C_GRID", 3, 3).contains("по заданию"));
  const QColor marked = cornerColour(*work.panel, "C_GRID1", 0, 1);
  QVERIFY(marked != free);

  // A fill at another Ua than the variant's: that cell's mark changes colour, the others' not.
  work.parameters = { valueText(raMillimetres(variant)),
                      valueText(rcMillimetres(variant, 1)),
                      "2,5",
                      valueText(uaVolts(variant, 1) + 0.5) };
  work.fill(1, 1);
  // Column 1, row 2 is the Ua just filled in, half a unit off the variant's value. Rc matches, so
  // its mark keeps the colour it had.
  QVERIFY(cornerColour(*work.panel, "C_GRID", 1, 2) != marked);
  QCOMPARE(cornerColour(*work.panel, "C_GRID1", 0, 1), marked);

  // The work keeps the key's fingerprint, never the key; the key is remembered for next time.
  QString error;
  QVERIFY(work.session->saveWork(path, &error));
  const QByteArray bytes = fileBytes(path);
  QVERIFY(bytes.contains(keyFingerprint(key).toUtf8()));
  // Anyone who has the file can read it, so the key itself must not appear there; its fingerprint
  // is enough to tell which key was used.
  QVERIFY(!bytes.contains(key.toUtf8()));
  QCOMPARE(FileCommands::rememberedCourseKey(), key);
  QString offeredKey;
  answerInTurn({ [&offeredKey](QWidget* window) {
    if (window->objectName() != "ASSIGNMENT_DIALOG")
      return false;
    offeredKey = window->findChild<QLineEdit*>("ASSIGNMENT_KEY")->text();
    QMetaObject::invokeMethod(window, "reject", Qt::QueuedConnection);
    return true;
  } });
  work.commands->I_FILE_ASSIGNMENTClick();
  QCOMPARE(offeredKey, key);
  // Looking at the dialog and leaving it with reject must not count as a change to the work.
  QVERIFY(!work.session->isModified());

  // The report names the variant and the key's fingerprint.
  const auto report =
    labReport(work.table, work.session->student(), QDate(2026, 12, 16), work.session->assignment());
  const QString text = report->toPlainText();
  QVERIFY2(text.contains(AssignmentDialog::variantText(variant, "; ")), qPrintable(text));
  QVERIFY(text.contains(keyFingerprint(key)));
  // The same rule holds for the report: it names the fingerprint but not the key.
  QVERIFY(!text.contains(key));
}

// Saves one work before and after it gets an assignment, then opens both files in the same window
// one after the other, to see the assignment arrive and go away again.
void TestWorkSession::assignmentTravelsWithTheWork()
{
  QTemporaryDir dir;
  const QString assigned = dir.filePath("assigned.magnetron");
  const QString free = dir.filePath("free.magnetron");
  const Assignment assignment = assignmentFor("ключ", { "Иванов Иван", "ФФ-101" });
  {
    Work work;
    QString error;
    QVERIFY(work.session->saveWork(free, &error));
    work.session->setAssignment(assignment);
    work.fill(2, 1);
    QVERIFY(work.session->saveWork(assigned, &error));
  }
  // A free work stays in the format older programs read; an assigned one is refused by them
  // rather than saved again without its assignment.
  QVERIFY(fileBytes(free).contains("\"version\": 2"));
  // Only the file with an assignment gets the higher number; the version depends on the content
  // and not on the program alone.
  QVERIFY(fileBytes(assigned).contains("\"version\": 3"));

  // The marks are compared as text, so changing the locale here shows that they are written for
  // the reader's locale and not for the saver's.
  QLocale::setDefault(QLocale::c());
  Work other;
  QString error;
  QVERIFY2(other.session->openWork(assigned, &error), qPrintable(error));
  QCOMPARE(other.session->assignment(), std::optional(assignment));
  // Column 0, row 1 of this grid is the single cell for Ra.
  QVERIFY(spokenCell(*other.panel, "C_GRID2", 0, 1)
            .endsWith(QString("по заданию %1").arg(valueText(raMillimetres(assignment.variant)))));
  QVERIFY(!other.session->isModified());
  // Opening a free work ends the assignment and its marks.
  QVERIFY(other.session->openWork(free, &error));
  // A file without an assignment must clear the old one and not leave it in place.
  QVERIFY(!other.session->assignment());
  QVERIFY(!spokenCell(*other.panel, "C_GRID2", 0, 1).contains("по заданию"));
}

int main(int argc, char* argv[])
{
  // The widgets need an application object before they are made. The names and the locale that
  // follow must be set before the first Work, which uses both.
  QApplication app(argc, argv);
  // As the program starts: its names give the folders of the settings and the autosaves.
  setApplicationNames();
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  // The lab's own setting: numbers with a decimal comma.
  QLocale::setDefault(QLocale(QLocale::Russian));
  // Checked after the names are set, so that the child process looks for its autosave folder under
  // the same names as the parent.
  if (qEnvironmentVariableIsSet("MAGNETRON_AUTOSAVE_CHILD"))
    return autosaveChild(qgetenv("MAGNETRON_AUTOSAVE_CHILD"));
  TestWorkSession test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_worksession.moc"
