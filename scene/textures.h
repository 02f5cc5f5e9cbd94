// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QStringList>

// Folders that may hold the program's assets: its data folder, share/magnetron beside the
// folder of the program, which the build tree lays out the same way as an installation.
QStringList assetFolders();

// Folders searched for the texture bitmaps after the working folder (the installed data
// folder, for instance).
void setAssetSearchPath(const QStringList& folders);

// Reads a bitmap as RGB888, from the working folder first, then from the search path.
// A null image when the name is empty or no readable file is found.
QImage loadBitmap(const QString& name);

class QOpenGLContext;

// The two textures of one GL context: [0] the glass from "0.bmp", [1] the base from "1.bmp".
// Texture names belong to the context that made them, so each view's renderer keeps its own
// pair and hands it to the pieces of its scene.
class TexturePair
{
public:
  TexturePair() = default;
  TexturePair(TexturePair&& other) noexcept;
  TexturePair& operator=(TexturePair&& other) noexcept;
  TexturePair(const TexturePair&) = delete;
  TexturePair& operator=(const TexturePair&) = delete;
  ~TexturePair();

  // Makes the pair in the current context. A bitmap that cannot be read is replaced by the
  // plain picture so that the views still look right; the result is false then.
  bool load();
  // Deletes the names while their context is current; otherwise they go with the context.
  void release();

  unsigned int name(int which) const { return m_names[which]; }

private:
  QOpenGLContext* m_context = nullptr;
  unsigned int m_names[2] = { 0, 0 };
};
