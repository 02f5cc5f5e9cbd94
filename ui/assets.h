// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// Folders that may hold the program's assets: its data folder, share/magnetron beside the
// folder of the program, which the build tree lays out the same way as an installation.
QStringList assetFolders();

// The full path of an asset such as "splash.jpg" or "help/index.html"; empty when not found.
QString findAsset(const QString& relativePath);

// Loads the window's design fonts where the system has them; without them the toolkit falls
// back to a system font.
void loadDesignFonts();
