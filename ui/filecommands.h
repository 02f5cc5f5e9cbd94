// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class CheckDesk;
class Announcer;
class MeasurementPanel;
class MeasurementTable;
class ResultsWindow;
class WorkSession;
struct Student;
class QImage;
class QWidget;

// The File menu's work: the results window and the exports of the table, the chart and the view
// on screen, with their dialogs. The main window builds the menu and hands the items here.
class FileCommands : public QObject
{
  Q_OBJECT

public:
  // `grabView` reads the view on screen; `snapshotName` suggests a file name for it.
  FileCommands(QWidget* window,
               MeasurementTable& table,
               const MeasurementPanel& panel,
               std::function<QImage()> grabView,
               std::function<QString()> snapshotName);
  ~FileCommands() override;

  void I_FILE_RESULTSClick();
  void I_FILE_SAVE_TABLEClick();
  void I_FILE_SAVE_CHARTClick();
  void I_FILE_SAVE_SNAPSHOTClick();
  void I_FILE_OPEN_WORKClick();
  void I_FILE_SAVE_WORKClick();
  void I_FILE_SAVE_WORK_ASClick();
  void I_FILE_SAVE_REPORTClick();
  void I_FILE_PRINTClick();
  void I_FILE_ASSIGNMENTClick();
  // The teacher's desk, in a window of its own; a second click brings the same one forward.
  void I_FILE_CHECK_DESKClick();

  // The work that "Сохранить работу" and "Открыть работу..." act on.
  void setWorkSession(WorkSession* work) { m_work = work; }

  // Saves the work to its file, or asks for one when it has none; false when it was not saved.
  bool saveWork();
  bool saveWorkAs();
  // Before a command drops the work on screen: when it has unsaved changes, asks whether to save
  // them. True when the command may go on (saved, or the student chose not to save).
  bool maySetWorkAside();
  // Opens a work file named from outside (the command line), asking first about unsaved work;
  // a failure is shown. True when it was opened.
  bool openWorkFile(const QString& path);

  // The course key last typed in "Задание...", remembered between runs; never written to a work
  // file.
  static QString rememberedCourseKey();

  // Writes the lab report as an A4 PDF; false with a reason on failure, the old file left as it
  // was.
  bool saveReport(const QString& path, const Student& student, QString* error);
  // The student last named in the report dialog, remembered between runs.
  static Student rememberedStudent();

  // Write the table as CSV, the chart or the view on screen as PNG; false with a reason on
  // failure, the old file left as it was.
  bool saveTable(const QString& path, QString* error);
  bool saveChart(const QString& path, QString* error);
  bool saveSnapshot(const QString& path, QString* error);

  // Where the save dialogs start: the last folder saved to, else Documents, else home.
  static QString dialogFolder();
  // The file to save to, asked over `parent`, with the suggested file's suffix when none was
  // typed; empty on cancel or when the place cannot take a file (a device, a pipe), which is said.
  static QString askSavePath(QWidget* parent,
                             const QString& title,
                             const QString& suggested,
                             const QString& filter);

  // The results window, once opened; it goes before the table does.
  void closeResults();

private:
  bool openWork(const QString& path);
  void reportSaveFailure(const QString& reason);
  // Asks for the student's name and group, filled with the remembered ones; false on cancel.
  bool askStudent(Student* student);

  QWidget* m_window;
  Announcer* m_announcer = nullptr; // made on first use
  MeasurementTable& m_table;
  const MeasurementPanel& m_panel;
  std::function<QImage()> m_grabView;
  std::function<QString()> m_snapshotName;
  ResultsWindow* m_results = nullptr;
  WorkSession* m_work = nullptr;
  QPointer<CheckDesk> m_desk;
};
