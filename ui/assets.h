// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include "scene/textures.h" // assetFolders()

// The full path of an asset such as "splash.jpg" or "help/index.html"; empty when not found.
QString findAsset(const QString& relativePath);

// Loads the window's design fonts where the system has them; without them the toolkit falls
// back to a system font.
void loadDesignFonts();
