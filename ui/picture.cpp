// SPDX-License-Identifier: MIT
#include "ui/picture.h"

#include <QImageReader>

// An empty path and a failed read both leave the image null and give the placeholder; a 200×100
// picture in a 100×100 box becomes 100×50.
QPixmap fittedPicture(const QString& path, QSize box, const QColor& placeholder)
{
  QImage image;
  if (!path.isEmpty()) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    image = reader.read();
  }
  if (image.isNull()) {
    QPixmap plain(box);
    plain.fill(placeholder);
    return plain;
  }
  return QPixmap::fromImage(image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
