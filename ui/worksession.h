// SPDX-License-Identifier: MIT
#pragma once

#include "measure/workfile.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

class MeasurementPanel;
class MeasurementTable;
class QWidget;

// The student's work as a whole: saving it to a work file and opening one, the window title with
// the work's name and its unsaved mark, and the autosave that a crash or a hasty close cannot
// take away. The controls are found by object name under `controls`: track bars (C_BAR…) by
// position, check boxes by state.
class WorkSession : public QObject
{
  Q_OBJECT

public:
  WorkSession(QWidget* window,
              MeasurementPanel& panel,
              MeasurementTable& table,
              QWidget* controls,
              QString baseTitle);

  WorkState state() const;
  // Puts a state on screen: controls first (they may clear what depends on them), then the
  // cells, with a new undo history, and the chart if it was built.
  void apply(const WorkState& state);

  // False with the reason on failure; a failed open changes nothing.
  bool saveWork(const QString& path, QString* error);
  bool openWork(const QString& path, QString* error);

  QString workPath() const { return m_path; }
  // Whether the table has changed since it was last saved to or opened from a work file.
  bool isModified() const;

  // Where the autosave goes: the user's data folder for the program.
  static QString autosavePath();
  // Writes the autosave now; every change does it once offerRestore() has run.
  void autosave();
  // At start: when the autosave holds cells never saved to a work file, asks whether to restore
  // them; yes puts them back, no discards them. Returns whether it asked. Autosaving starts here,
  // so that a run which never asks cannot overwrite what an earlier one left.
  bool offerRestore();

  // The question's text for an autosave made at `when`.
  static QString restoreQuestion(const QDateTime& when);

signals:
  void modifiedChanged(bool modified);

private:
  void changed();
  void showTitle();

  QWidget* m_window;
  MeasurementPanel& m_panel;
  MeasurementTable& m_table;
  QWidget* m_controls;
  QString m_baseTitle;
  QString m_path;
  // The cells as last saved or opened; the work is modified while the table differs.
  TableCells m_saved;
  QTimer m_autosaveSoon;
  bool m_applying = false;
  bool m_autosaving = false;
  bool m_autosaveFailureShown = false;
};
