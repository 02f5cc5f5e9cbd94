// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// Folders that may hold the program's assets, most specific first: the source tree's assets
// when running from a build tree, then the installed data folder.
QStringList
assetFolders();

// The full path of an asset such as "splash.jpg" or "help/index.html"; empty when not found.
QString
findAsset(const QString& relativePath);
