// SPDX-License-Identifier: MIT
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <linux/capability.h>
#include <memory>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

// Root ignores folder permissions through CAP_DAC_OVERRIDE. Lifting it from this thread's
// effective set (it stays permitted, so it can come back) makes a read-only folder stop root too.
class FolderPermissionsObeyed
{
public:
  FolderPermissionsObeyed()
  {
    m_active = geteuid() == 0 && capabilities(m_saved) && setOverride(false);
  }
  ~FolderPermissionsObeyed()
  {
    if (m_active)
      setOverride(true);
  }
  bool active() const { return m_active; }

private:
  static bool capabilities(__user_cap_data_struct (&data)[2])
  {
    __user_cap_header_struct header{ _LINUX_CAPABILITY_VERSION_3, 0 };
    return syscall(SYS_capget, &header, data) == 0;
  }
  bool setOverride(bool on)
  {
    __user_cap_data_struct data[2];
    if (!capabilities(data))
      return false;
    for (int cap : { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH }) {
      const unsigned bit = 1u << (cap % 32);
      if (on)
        data[cap / 32].effective |= (m_saved[cap / 32].effective & bit);
      else
        data[cap / 32].effective &= ~bit;
    }
    __user_cap_header_struct header{ _LINUX_CAPABILITY_VERSION_3, 0 };
    return syscall(SYS_capset, &header, data) == 0;
  }

  __user_cap_data_struct m_saved[2]{};
  bool m_active = false;
};

// A place where every writer must fail honestly: report the failure and leave what was there
// byte for byte. Used as a `_data` column: addFailingTargetRows(), then one FailingTarget per row.
enum class FailingKind
{
  DevFull,        // the device that is always full
  FullDisk,       // an old file on a disk that fills up during the write
  ReadOnlyFolder, // an old file in a folder the user may not write to
  FolderInPlace,  // a folder where the file should go
};
Q_DECLARE_METATYPE(FailingKind)

inline void addFailingTargetRows()
{
  QTest::addColumn<FailingKind>("kind");
  QTest::addRow("/dev/full") << FailingKind::DevFull;
  QTest::addRow("full disk") << FailingKind::FullDisk;
  QTest::addRow("read-only folder") << FailingKind::ReadOnlyFolder;
  QTest::addRow("folder in place") << FailingKind::FolderInPlace;
}

class FailingTarget
{
public:
  // Lays out the target inside `dir` for a file named `name`. A full disk is a limit on the size
  // of files this process writes (RLIMIT_FSIZE), lifted again when the target goes.
  FailingTarget(FailingKind kind, const QTemporaryDir& dir, const QString& name)
    : m_kind(kind)
  {
    const QByteArray old = "old content, kept byte for byte\n";
    switch (kind) {
      case FailingKind::DevFull:
        path = QStringLiteral("/dev/full");
        return;
      case FailingKind::FolderInPlace:
        path = dir.filePath(name);
        QDir(dir.path()).mkpath(name);
        return;
      case FailingKind::ReadOnlyFolder:
        m_folder = dir.filePath(QStringLiteral("только-чтение"));
        QDir(dir.path()).mkpath(m_folder);
        path = QDir(m_folder).filePath(name);
        break;
      case FailingKind::FullDisk:
        path = dir.filePath(name);
        break;
    }
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
      file.write(old);
    file.close();
    oldBytes = old;
    if (kind == FailingKind::ReadOnlyFolder) {
      QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner);
      if (geteuid() == 0)
        m_obeyed = std::make_unique<FolderPermissionsObeyed>();
    }
    if (kind == FailingKind::FullDisk) {
      std::signal(SIGXFSZ, SIG_IGN);
      getrlimit(RLIMIT_FSIZE, &m_limit);
      rlimit small = m_limit;
      small.rlim_cur = static_cast<rlim_t>(old.size());
      setrlimit(RLIMIT_FSIZE, &small);
    }
  }

  ~FailingTarget()
  {
    m_obeyed.reset();
    if (m_kind == FailingKind::FullDisk)
      setrlimit(RLIMIT_FSIZE, &m_limit);
    if (m_kind == FailingKind::ReadOnlyFolder)
      QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  // Whether this kind can fail here: root writes into read-only folders.
  bool canFail() const
  {
    return m_kind != FailingKind::ReadOnlyFolder || geteuid() != 0 ||
           (m_obeyed && m_obeyed->active());
  }

  // What was there is still there, untouched.
  bool intact() const
  {
    switch (m_kind) {
      case FailingKind::DevFull:
        return !QFileInfo(path).isFile() && QFileInfo(path).exists();
      case FailingKind::FolderInPlace:
        return QFileInfo(path).isDir();
      default: {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
          return false;
        // No temporary file left beside it either.
        const QFileInfo info(path);
        return file.readAll() == oldBytes &&
               QDir(info.path()).entryList({ info.fileName() + ".*" }, QDir::Files).isEmpty();
      }
    }
  }

  QString path;
  QByteArray oldBytes;

private:
  FailingKind m_kind;
  QString m_folder;
  rlimit m_limit{};
  std::unique_ptr<FolderPermissionsObeyed> m_obeyed;
};

#define SKIP_UNLESS_FAILS(target)                                                                  \
  if (!(target).canFail())                                                                         \
  QSKIP("running as root without the right to drop CAP_DAC_OVERRIDE")
