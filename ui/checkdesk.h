// SPDX-License-Identifier: MIT
#pragma once

#include "measure/handincheck.h"

#include <QDialog>
#include <QStringList>

class Announcer;
class HandInTableModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// "Проверка работ": the teacher's desk. The teacher picks the hand-ins (a folder or files), the
// class list if there is one, types the course key (hidden as in "Задание..."), and gets a table
// of the class: verdict, cells off, e/m, the reason, whose variant copied numbers are. A row opens
// the hand-in read-only in a window of its own; "Сохранить итоги..." writes the table as the
// gradebook's CSV. The work on the main window is never touched. The check itself is
// HandInChecker's, the same the console tool's check runs.
class CheckDesk : public QDialog
{
  Q_OBJECT

public:
  explicit CheckDesk(QWidget* parent = nullptr);
  ~CheckDesk() override;

  void setHandIns(const QStringList& files);
  const QStringList& handIns() const { return m_files; }
  void setRosterPath(const QString& path);
  void setCourseKey(const QString& key);

  // Checks the chosen hand-ins and shows them; false, with the reason shown and told, when there
  // is nothing to check, no key, or a roster that cannot be read.
  bool checkHandIns();
  // Writes the summary CSV; false with the reason.
  bool saveSummary(const QString& path, QString* error) const;
  // Opens the hand-in of a row as the table shows it.
  QDialog* openHandIn(int row);

  const HandInTableModel& model() const { return *m_model; }
  QTableView* table() const { return m_table; }
  // What was last told to the screen reader, and shown under the table.
  QString statusText() const;

  // The work files of a folder, by name.
  static QStringList handInsIn(const QString& folder);

private:
  void chooseFolder();
  void chooseFiles();
  void chooseRoster();
  void askAndSaveSummary();
  void openCurrent();
  void showFileCount();
  void tell(const QString& text);
  void sortBy(int column);

  QStringList m_files;
  QLabel* m_fileCount = nullptr;
  QLineEdit* m_roster = nullptr;
  QLineEdit* m_key = nullptr;
  QPushButton* m_check = nullptr;
  QComboBox* m_sort = nullptr;
  QTableView* m_table = nullptr;
  HandInTableModel* m_model = nullptr;
  QLabel* m_status = nullptr;
  QPushButton* m_open = nullptr;
  QPushButton* m_saveSummary = nullptr;
  Announcer* m_announcer = nullptr;
};
