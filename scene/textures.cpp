// SPDX-License-Identifier: MIT
#include "scene/textures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QOpenGLContext>

#include <array>
#include <utility>

#include <GL/gl.h>
#include <GL/glu.h>

QStringList assetFolders()
{
  // Relative to the program, so that an installation can move and a build tree runs as it is.
  const QDir programFolder(QCoreApplication::applicationDirPath());
  return { QDir::cleanPath(programFolder.filePath(QStringLiteral(MAGNETRON_DATA_FROM_BINDIR))) };
}

namespace {

QStringList& searchPath()
{
  static QStringList folders;
  return folders;
}

QImage readImage(const QString& path)
{
  const QFileInfo info(path);
  if (!info.isFile() || !info.isReadable())
    return {};
  QImage image(path);
  if (image.isNull())
    return {};
  return image.convertToFormat(QImage::Format_RGB888);
}

void uploadTexture(unsigned int name, const QImage& image)
{
  // GL's first row is the bottom one, as in a bitmap file. Four bytes a texel leave no line
  // padded: GLU hands some levels it makes to the GL unpadded, under the caller's alignment, and
  // with three-byte texels the GL read the 2x2 level of a 4x4 picture past its end.
  const QImage rows = image.mirrored(false, true).convertToFormat(QImage::Format_RGBX8888);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  gluBuild2DMipmaps(
    GL_TEXTURE_2D, 3, rows.width(), rows.height(), GL_RGBA, GL_UNSIGNED_BYTE, rows.constBits());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

// The plain white picture that stands in for a missing texture bitmap.
QImage fallbackTextureImage()
{
  QImage image(4, 4, QImage::Format_RGB888);
  image.fill(Qt::white);
  return image;
}

} // namespace

void setAssetSearchPath(const QStringList& folders)
{
  searchPath() = folders;
}

QImage loadBitmap(const QString& name)
{
  if (name.isEmpty())
    return {};
  QImage image = readImage(QDir::current().filePath(name));
  for (int i = 0; image.isNull() && i < searchPath().size(); ++i)
    image = readImage(QDir(searchPath().at(i)).filePath(name));
  return image;
}

TexturePair::TexturePair(TexturePair&& other) noexcept
  : m_context(std::exchange(other.m_context, nullptr))
{
  std::swap(m_names, other.m_names);
}

TexturePair& TexturePair::operator=(TexturePair&& other) noexcept
{
  if (this != &other) {
    release();
    m_context = std::exchange(other.m_context, nullptr);
    std::swap(m_names, other.m_names);
  }
  return *this;
}

TexturePair::~TexturePair()
{
  release();
}

bool TexturePair::load()
{
  release();
  QImage images[2] = { loadBitmap(QStringLiteral("0.bmp")), loadBitmap(QStringLiteral("1.bmp")) };
  bool loaded = true;
  for (QImage& image : images) {
    if (image.isNull()) {
      image = fallbackTextureImage();
      loaded = false;
    }
  }
  m_context = QOpenGLContext::currentContext();
  glGenTextures(2, m_names);
  for (int i = 0; i < 2; ++i)
    uploadTexture(m_names[i], images[i]);
  return loaded;
}

void TexturePair::release()
{
  if (!m_context)
    return;
  if (QOpenGLContext::currentContext() == m_context)
    glDeleteTextures(2, m_names);
  m_context = nullptr;
  m_names[0] = m_names[1] = 0;
}
