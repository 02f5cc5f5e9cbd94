// SPDX-License-Identifier: MIT
#include "ui/assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QStringList assetFolders()
{
  // Relative to the program, so that an installation can move and a build tree runs as it is.
  const QDir programFolder(QCoreApplication::applicationDirPath());
  return { QDir::cleanPath(programFolder.filePath(QStringLiteral(MAGNETRON_DATA_FROM_BINDIR))) };
}

QString findAsset(const QString& relativePath)
{
  for (const QString& folder : assetFolders()) {
    const QFileInfo file(QDir(folder).filePath(relativePath));
    if (file.exists())
      return file.absoluteFilePath();
  }
  return {};
}
