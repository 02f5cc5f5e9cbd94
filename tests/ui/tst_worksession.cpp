// SPDX-License-Identifier: MIT
#include "tests/common/failingtarget.h"
#include "tests/common/tempuserfolders.h"

#include "measure/chartview.h"
#include "measure/tablepanel.h"
#include "ui/filecommands.h"
#include "ui/labreport.h"
#include "ui/worksession.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineSeries>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QUndoStack>

#include <iostream>

namespace {

TemporaryUserFolders folders;

// A window with the table, the chart and a few controls of each kind the work file keeps.
struct Work
{
  MeasurementTable table;
  ParameterTexts parameters{ "6", "3", "1,6", "1,13" };
  QWidget window;
  QWidget* controls = nullptr;
  QSlider* ra = nullptr;
  QSlider* light = nullptr;
  QCheckBox* fog = nullptr;
  UaChart* chart = nullptr;
  MeasurementPanel* panel = nullptr;
  WorkSession* session = nullptr;
  FileCommands* commands = nullptr;

  Work()
  {
    controls = new QWidget(&window);
    ra = new QSlider(controls);
    ra->setObjectName("C_BARRA");
    ra->setRange(2, 99);
    ra->setValue(60);
    light = new QSlider(controls);
    light->setObjectName("C_BAR_AMBIENT_0");
    light->setRange(0, 100);
    light->setValue(30);
    fog = new QCheckBox(controls);
    fog->setObjectName("C_FOG");
    chart = new UaChart(&window);
    panel = new MeasurementPanel(
      table, [this] { return parameters; }, &window);
    QObject::connect(panel, &MeasurementPanel::chartChanged, chart, [this](const ChartData& data) {
      chart->show(data);
    });
    panel->startUp();
    session = new WorkSession(&window, *panel, table, controls, "Магнетрон");
    commands = new FileCommands(
      &window, table, *panel, [] { return QImage(); }, [] { return QString("view.png"); });
    commands->setWorkSession(session);
  }

  void fill(int series, int measurement)
  {
    panel->findChild<QPushButton*>(QStringLiteral("C_%1%2").arg(measurement).arg(series))->click();
  }

  // Three complete series of a consistent e/m.
  void fillAll()
  {
    const char* bs[] = { "1,2", "1,6", "2" };
    const char* uas[] = { "0,6", "1,13", "1,7" };
    for (int series = 1; series <= 3; ++series) {
      parameters.rc = QString::number(series);
      for (int k = 1; k <= 3; ++k) {
        parameters.b = bs[k - 1];
        parameters.ua = uas[k - 1];
        fill(series, k);
      }
    }
  }

  QList<QPointF> chartPoints(int series) const { return chart->series(series)->points(); }
};

// Answers the next message box with `button` and keeps its text.
void answerNextBox(QMessageBox::StandardButton button, QString* text)
{
  QTimer::singleShot(0, [button, text] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      answerNextBox(button, text);
      return;
    }
    *text = box->text();
    box->button(button)->click();
  });
}

// The child process of the crash test: fills two cells, says so, and waits to be killed.
int autosaveChild()
{
  Work work;
  work.session->offerRestore(); // nothing to offer; starts the autosave
  work.fill(1, 1);
  work.parameters.b = "2,5";
  work.fill(1, 2);
  std::cout << "filled" << std::endl;
  return QApplication::exec();
}

} // namespace

class TestWorkSession : public QObject
{
  Q_OBJECT

private slots:
  void init() { QFile::remove(WorkSession::autosavePath()); }

  void roundTrip();
  void badFileChangesNothing_data();
  void badFileChangesNothing();
  void failedSaveKeepsTheOldFile_data() { addFailingTargetRows(); }
  void failedSaveKeepsTheOldFile();
  void titleShowsTheWorkAndItsMark();
  void undoRedoOfAFillAfterRaChange();
  void autosaveSurvivesAKill();
  void savedWorkIsNotOffered();
  void failedAutosaveIsToldOnce();
  void saveDialogsRememberTheFolder();
  void chartPictureFailsHonestly_data() { addFailingTargetRows(); }
  void chartPictureFailsHonestly();
};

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
    work.panel->C_GRAPHClick();
    QString error;
    QVERIFY2(work.session->saveWork(path, &error), qPrintable(error));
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
  QVERIFY(other.panel->chartBuilt());
  // The chart is rebuilt from the cells: three points per series.
  for (int series = 0; series < 3; ++series)
    QCOMPARE(other.chartPoints(series).size(), 3);
  QVERIFY(!other.session->isModified());
}

void TestWorkSession::badFileChangesNothing_data()
{
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("named");
  const QByteArray good = workFileBytes(WorkState{});
  QByteArray newer = good;
  newer.replace("\"version\": 1", "\"version\": 2");
  QByteArray foreign = good;
  foreign.replace("magnetron-work", "spreadsheet");
  QTest::addRow("cut off") << good.left(good.size() / 2) << "повреждён";
  QTest::addRow("newer format") << newer << "более новой";
  QTest::addRow("other type") << foreign << "не файл работы";
  QTest::addRow("not JSON") << QByteArray("\x89PNG\r\n") << "повреждён";
  QTest::addRow("header cell")
    << QByteArray(R"({"format":"magnetron-work","version":1,"table":{"main":{"0":"x"}}})")
    << "ячейка 0";
}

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
  QVERIFY2(!error.contains('\n'), qPrintable(error));
  QCOMPARE(work.session->state(), before);
  QCOMPARE(work.window.windowTitle(), title);
  QVERIFY(work.session->workPath().isEmpty());
}

void TestWorkSession::failedSaveKeepsTheOldFile()
{
  QFETCH(FailingKind, kind);
  QTemporaryDir dir;
  Work work;
  work.fillAll();
  FailingTarget target(kind, dir, "работа.magnetron");
  SKIP_UNLESS_FAILS(target);
  QString error;
  QVERIFY(!work.session->saveWork(target.path, &error));
  QVERIFY(!error.isEmpty());
  QVERIFY(target.intact());
  QVERIFY(work.session->isModified());
  QVERIFY(work.session->workPath().isEmpty());
}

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
  QCOMPARE(work.window.windowTitle(), QString("лаба.magnetron[*] — Магнетрон"));
  QVERIFY(!work.window.isWindowModified());
  work.parameters.b = "2";
  work.fill(1, 2);
  QVERIFY(work.window.isWindowModified());
  // Undone back to what was saved: nothing unsaved any more.
  work.panel->undoStack()->undo();
  QVERIFY(!work.window.isWindowModified());
}

void TestWorkSession::undoRedoOfAFillAfterRaChange()
{
  Work work;
  work.fillAll();
  const TableCells full = TableCells::of(work.table);
  // A new Ra: the next fill clears the whole table first.
  work.parameters.ra = "7";
  work.fill(2, 3);
  const TableCells cleared = TableCells::of(work.table);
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

void TestWorkSession::autosaveSurvivesAKill()
{
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("MAGNETRON_AUTOSAVE_CHILD", "1");
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(), {});
  QVERIFY(child.waitForStarted());
  QByteArray said;
  QTRY_VERIFY_WITH_TIMEOUT((said += child.readAllStandardOutput()).contains("filled"), 60000);
  child.kill(); // SIGKILL: no chance to save anything on the way out
  QVERIFY(child.waitForFinished());
  QCOMPARE(child.exitStatus(), QProcess::CrashExit);

  Work work;
  QString question;
  answerNextBox(QMessageBox::Yes, &question);
  QVERIFY(work.session->offerRestore());
  QVERIFY2(question.startsWith("Восстановить измерения от "), qPrintable(question));
  QCOMPARE(work.table.mainCells.text(MeasurementTable::bCell(1, 1)), QString("1,6"));
  QCOMPARE(work.table.mainCells.text(MeasurementTable::bCell(1, 2)), QString("2,5"));
  QCOMPARE(work.table.raCells.text(1), QString("6"));
  QVERIFY(work.session->isModified());

  // "No" discards them: the next start has nothing to ask.
  Work next;
  answerNextBox(QMessageBox::No, &question);
  QVERIFY(next.session->offerRestore());
  QVERIFY(!next.table.mainCells.text(MeasurementTable::bCell(1, 1)).size());
  Work third;
  QVERIFY(!third.session->offerRestore());
}

void TestWorkSession::savedWorkIsNotOffered()
{
  QTemporaryDir dir;
  {
    Work work;
    QVERIFY(!work.session->offerRestore());
    work.fillAll();
    QVERIFY(QFile::exists(WorkSession::autosavePath()));
    QString error;
    QVERIFY(work.session->saveWork(dir.filePath("w.magnetron"), &error));
  }
  Work next;
  QVERIFY(!next.session->offerRestore());
  // A run that never offered (the benchmark, say) leaves the autosave alone.
  QFile::remove(WorkSession::autosavePath());
  {
    Work quiet;
    quiet.fillAll();
  }
  QVERIFY(!QFile::exists(WorkSession::autosavePath()));
}

void TestWorkSession::failedAutosaveIsToldOnce()
{
  // A folder where the autosave should go: every autosave fails.
  QVERIFY(QDir().mkpath(WorkSession::autosavePath()));
  Work work;
  work.window.show();
  QVERIFY(!work.session->offerRestore());
  work.fill(1, 1);
  QTRY_VERIFY(work.window.findChild<QMessageBox*>("autosaveFailure"));
  auto* box = work.window.findChild<QMessageBox*>("autosaveFailure");
  QVERIFY2(box->text().contains(QDir::toNativeSeparators(WorkSession::autosavePath())) ||
             box->text().contains(QFileInfo(WorkSession::autosavePath()).fileName()),
           qPrintable(box->text()));
  box->button(QMessageBox::Ok)->click();
  QTRY_VERIFY(!work.window.findChild<QMessageBox*>("autosaveFailure"));
  work.fill(1, 2);
  QTest::qWait(50);
  QVERIFY(!work.window.findChild<QMessageBox*>("autosaveFailure"));
  QVERIFY(QDir().rmdir(WorkSession::autosavePath()));
}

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
  QTimer::singleShot(0, [file, openedIn] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      answerNextFileDialog(file, openedIn);
      return;
    }
    *openedIn = dialog->directory().absolutePath();
    dialog->selectFile(file);
    QMetaObject::invokeMethod(dialog, "accept");
  });
}

void TestWorkSession::saveDialogsRememberTheFolder()
{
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

int main(int argc, char* argv[])
{
  QApplication app(argc, argv);
  // The lab's own setting: numbers with a decimal comma.
  QLocale::setDefault(QLocale(QLocale::Russian));
  if (qEnvironmentVariableIsSet("MAGNETRON_AUTOSAVE_CHILD"))
    return autosaveChild();
  TestWorkSession test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_worksession.moc"
