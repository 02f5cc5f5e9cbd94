// SPDX-License-Identifier: MIT
#include "ui/assets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>

QString findAsset(const QString& relativePath)
{
  for (const QString& folder : assetFolders()) {
    const QFileInfo file(QDir(folder).filePath(relativePath));
    if (file.exists())
      return file.absoluteFilePath();
  }
  return {};
}

// The window's design font is Tahoma; Wine's metric-compatible copy keeps the captions inside
// the places the layout gives them.
void loadDesignFonts()
{
  for (const char* file : { "tahoma.ttf", "tahomabd.ttf", "ms_sans_serif.ttf" }) {
    const QString path = QStringLiteral("/usr/share/wine/fonts/") + file;
    if (QFile::exists(path))
      QFontDatabase::addApplicationFont(path);
  }
}
