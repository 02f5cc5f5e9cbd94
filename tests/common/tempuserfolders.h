// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>

// The program keeps settings and an autosave in the user's folders; a test run keeps them in a
// temporary folder of its own instead. Made before the application object (a global in the test's
// file does it), so that child processes started by a test inherit the same folders.
class TemporaryUserFolders
{
public:
  TemporaryUserFolders()
  {
    // A child process started by a test shares its parent's folders.
    const QByteArray inherited = qgetenv("MAGNETRON_TEST_HOME");
    if (inherited.isEmpty()) {
      m_dir.emplace();
      m_home = m_dir->path();
    } else {
      m_home = QString::fromLocal8Bit(inherited);
    }
    qputenv("MAGNETRON_TEST_HOME", m_home.toLocal8Bit());
    qputenv("HOME", m_home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QDir(m_home).filePath("config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", QDir(m_home).filePath("data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", QDir(m_home).filePath("cache").toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
  }

  QString home() const { return m_home; }

private:
  std::optional<QTemporaryDir> m_dir; // the parent's, removed when it ends
  QString m_home;
};
