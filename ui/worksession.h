// SPDX-License-Identifier: MIT
#pragma once

#include "measure/workfile.h"
#include "ui/autosaves.h"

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

  // A control that is the user's preference, not part of the work (the sound): neither saved in
  // a work file nor set by opening one.
  static void leaveOutOfWork(QWidget* control);

  WorkState state() const;
  // Puts a state on screen as one: controls first (they may clear what depends on them), then
  // the cells, with a new undo history, and the chart if it was built. A state the controls
  // cannot take (a position out of range, Rc not below Ra) is refused with the reason naming the
  // field, and nothing changes.
  bool apply(const WorkState& state, QString* error);

  // False with the reason on failure; a failed open changes nothing.
  bool saveWork(const QString& path, QString* error);
  bool openWork(const QString& path, QString* error);

  QString workPath() const { return m_path; }
  // Whether the table or the student has changed since the work was last saved or opened.
  bool isModified() const;
  // What has changed since, in words for the question about unsaved work ("измерения, задание").
  QStringList unsavedParts() const;

  const Student& student() const { return m_student; }
  void setStudent(const Student& student);

  // The variant the student was given, if any; the lab is free without one.
  const std::optional<Assignment>& assignment() const { return m_assignment; }
  // Takes the assignment as the work's: its student signs the work, Ra and the first Rc go onto
  // the controls, and the table marks what the variant asks for.
  void setAssignment(const Assignment& assignment);

  // This run's autosave: empty until offerRestore() has run.
  QString autosavePath() const { return m_autosaves.path(); }
  // Writes the autosave now; every change does it once offerRestore() has run.
  void autosave();
  // At start: takes an autosave of this run's own, then offers back, newest first, the unsaved
  // cells that runs which ended without saving left behind, until one is taken. A declined one is
  // kept aside for a while, a damaged one too, which is told once. Returns whether it asked.
  // Autosaving starts here, so that a run which never asks cannot touch what others left.
  bool offerRestore();
  // At a clean close: the autosave goes, or is kept aside when the student chose not to save.
  void finish();

  // The question for an autosave made at `when`, kept as `keptAs` if declined.
  static QString restoreQuestion(const QDateTime& when);
  static QString keptNote(const QString& keptAs);

signals:
  void modifiedChanged(bool modified);

private:
  void changed();
  void showTitle();
  void markAssignedCells();
  void keepAsSaved();
  // Why the controls cannot take these positions, or nothing.
  std::optional<QString> refusedPositions(const QMap<QString, int>& positions) const;
  // Asks about one orphaned autosave; true when its cells were taken.
  bool offer(const QString& path, const WorkState& state, const QDateTime& when);
  void tellDamaged(const QString& keptAs);

  QWidget* m_window;
  MeasurementPanel& m_panel;
  MeasurementTable& m_table;
  QWidget* m_controls;
  QString m_baseTitle;
  QString m_path;
  Student m_student;
  // The cells and the student as last saved or opened; the work is modified while they differ.
  TableCells m_saved;
  Student m_savedStudent;
  std::optional<Assignment> m_assignment;
  std::optional<Assignment> m_savedAssignment;
  Autosaves m_autosaves;
  QTimer m_autosaveSoon;
  bool m_applying = false;
  bool m_autosaving = false;
  bool m_autosaveFailureShown = false;
};
