// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QLockFile>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// Where the autosaves live: one file for each running instance of the program, in the user's
// data folder, held by that instance's lock for as long as it runs. An instance never reads or
// removes a file another live instance holds; the files of instances that died are orphans, to
// be offered back. A copy the student declined, or one found damaged, is kept aside with its
// date for a while before it goes.
class Autosaves
{
public:
  Autosaves() = default;
  Autosaves(const Autosaves&) = delete;
  Autosaves& operator=(const Autosaves&) = delete;
  // Lets the own file go to whoever starts next: it is then an orphan like a crashed run's.
  ~Autosaves();

  static QString folder();
  // Declined and damaged copies, kept for keptDays days.
  static QString keptFolder();
  static constexpr int keptDays = 30;

  // Takes a file of this instance's own and locks it; false when the folder cannot take it.
  bool claim();
  // This instance's autosave: empty until claimed.
  QString path() const { return m_path; }

  // An autosave whose instance is gone, locked by this one until the object goes.
  struct Orphan
  {
    QString path;
    std::unique_ptr<QLockFile> lock;
  };
  // The orphans of this folder (and of the folder of the program's earlier versions), newest
  // first.
  std::vector<Orphan> takeOrphans() const;

  // A free name in the kept folder for a copy of `kind` ("declined", "damaged") dated `when`.
  static QString keptPath(const QString& kind, const QDateTime& when);
  // Moves `path` to `target` in the kept folder; false when it could not (it is then left where
  // it was).
  static bool keep(const QString& path, const QString& target);
  // Removes kept copies older than keptDays.
  static void pruneKept();

  // At a clean exit: the own file is removed, or kept as declined when it holds work the student
  // chose not to save; the lock goes with it.
  void finish(bool keepAsDeclined);

private:
  QString m_path;
  std::unique_ptr<QLockFile> m_lock;
};
