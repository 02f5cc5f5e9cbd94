// SPDX-License-Identifier: MIT
#include "ui/assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QStringList
assetFolders()
{
  QStringList folders;
  const QString appDir = QCoreApplication::applicationDirPath();
  folders << QStringLiteral(MAGNETRON_SOURCE_ASSETS);
  folders << QDir(appDir).filePath(QStringLiteral("../share/magnetron"));
  folders << QStringLiteral(MAGNETRON_INSTALLED_ASSETS);
  return folders;
}

QString
findAsset(const QString& relativePath)
{
  for (const QString& folder : assetFolders()) {
    const QFileInfo file(QDir(folder).filePath(relativePath));
    if (file.exists())
      return file.absoluteFilePath();
  }
  return {};
}
