// SPDX-License-Identifier: MIT
#include "ui/autosaves.h"

#include "measure/workfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

// Gives each running instance an autosave guarded by a lock file beside it, and collects what dead
// instances left. claim() names and locks the file; takeOrphans() returns the other autosaves
// whose locks it can get; finish() removes the own file or moves it aside through keptPath() and
// keep(), then unlocks. A null m_lock means nothing is claimed, and finish() then touches no file.
const QString prefix = QStringLiteral("autosave");

QString lockPath(const QString& file)
{
  return file + QStringLiteral(".lock");
}

// The data folder of the versions that had no organisation name: the autosave of one of them is
// an orphan too.
QString earlierFolder()
{
  const QString folder = Autosaves::folder();
  const QString organisation = QCoreApplication::organizationName();
  // The data folder ends in organisation/application, so two steps up turn data/Org/App into
  // data/App. Without an organisation both folders are the same and would be searched twice.
  if (organisation.isEmpty())
    return {};
  QDir parent(folder);
  if (!parent.cdUp() || !parent.cdUp())
    return {};
  return parent.filePath(QCoreApplication::applicationName());
}

} // namespace

Autosaves::~Autosaves()
{
  if (m_lock)
    m_lock->unlock();
}

QString Autosaves::folder()
{
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString Autosaves::keptFolder()
{
  return QDir(folder()).filePath(QStringLiteral("kept"));
}

bool Autosaves::claim()
{
  if (m_lock)
    return true;
  if (!QDir().mkpath(folder()))
    return false;
  // The name must start with the prefix, by which takeOrphans() finds it; the process id separates
  // instances started in the same millisecond.
  const QString name =
    QStringLiteral("%1-%2-%3.%4")
      .arg(prefix, QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")))
      .arg(QCoreApplication::applicationPid())
      .arg(QLatin1String(workFileSuffix));
  const QString path = QDir(folder()).filePath(name);
  auto lock = std::make_unique<QLockFile>(lockPath(path));
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0))
    return false;
  // Set only once the lock is held, so path() stays empty after a failed first claim.
  m_path = path;
  m_lock = std::move(lock);
  return true;
}

std::vector<Autosaves::Orphan> Autosaves::takeOrphans() const
{
  std::vector<Orphan> orphans;
  for (const QString& where : { folder(), earlierFolder() }) {
    if (where.isEmpty())
      continue;
    const QFileInfoList files =
      QDir(where).entryInfoList({ prefix + QStringLiteral("*.") + workFileSuffix }, QDir::Files);
    for (const QFileInfo& file : files) {
      const QString path = file.absoluteFilePath();
      if (path == QFileInfo(m_path).absoluteFilePath())
        continue;
      // Only the running process's pid and name make a lock live; its age does not.
      auto lock = std::make_unique<QLockFile>(lockPath(path));
      lock->setStaleLockTime(0);
      // Succeeds also where no lock file exists. The lock travels with the orphan, so another
      // instance starting meanwhile cannot take the same file.
      if (lock->tryLock(0))
        orphans.push_back({ path, std::move(lock) });
    }
  }
  std::sort(orphans.begin(), orphans.end(), [](const Orphan& a, const Orphan& b) {
    return QFileInfo(a.path).lastModified() > QFileInfo(b.path).lastModified();
  });
  return orphans;
}

QString Autosaves::keptPath(const QString& kind, const QDateTime& when)
{
  const QString stamp = when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
  QString target;
  // The empty target forces a first pass without a number; while the name is taken, -1, -2 and so
  // on follow the stamp.
  for (int n = 0; target.isEmpty() || QFileInfo::exists(target); ++n)
    target = QDir(keptFolder())
               .filePath(QStringLiteral("%1-%2%3.%4")
                           .arg(kind, stamp, n == 0 ? QString() : QStringLiteral("-%1").arg(n))
                           .arg(QLatin1String(workFileSuffix)));
  return target;
}

bool Autosaves::keep(const QString& path, const QString& target)
{
  if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::rename(path, target))
    return false;
  // Kept for keptDays from now, however old it was.
  QFile kept(target);
  // pruneKept() goes by this time: without the reset, a copy last written 40 days ago would go at
  // the next prune.
  if (kept.open(QIODevice::ReadWrite))
    kept.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
  return true;
}

void Autosaves::pruneKept()
{
  const QDateTime oldest = QDateTime::currentDateTime().addDays(-keptDays);
  const QFileInfoList files =
    QDir(keptFolder()).entryInfoList({ QStringLiteral("*.") + workFileSuffix }, QDir::Files);
  for (const QFileInfo& file : files)
    if (file.lastModified() < oldest)
      QFile::remove(file.absoluteFilePath());
}

void Autosaves::finish(bool keepAsDeclined)
{
  if (!m_lock)
    return;
  // A copy that cannot be moved aside stays where it is: the next start offers it back.
  if (keepAsDeclined)
    keep(m_path, keptPath(QStringLiteral("declined"), QDateTime::currentDateTime()));
  else
    QFile::remove(m_path);
  // Released only after the file is dealt with, so that no starting instance takes it for an
  // orphan in between.
  m_lock->unlock();
  m_lock.reset();
}
