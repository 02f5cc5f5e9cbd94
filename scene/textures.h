// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QStringList>

// Folders searched for the texture bitmaps after the working folder (the installed data
// folder, for instance).
void setAssetSearchPath(const QStringList& folders);
QStringList assetSearchPath();

// Reads a bitmap as RGB888, from the working folder first, then from the search path.
// A null image when the name is empty or no readable file is found.
QImage loadBitmap(const QString& name);

// The plain white picture that stands in for a missing texture bitmap.
QImage fallbackTextureImage();

// Makes the two textures of the current context from "0.bmp" (glass) and "1.bmp" (base).
// A bitmap that cannot be read is replaced by the plain picture so that the views still look
// right; the result is false then.
bool loadTextures();
