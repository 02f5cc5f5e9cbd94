// SPDX-License-Identifier: MIT
#pragma once

#include "scene/engine.h"
#include "scene/glpanelwindow.h"
#include "scene/sceneview.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QMatrix4x4>
#include <QTest>
#include <QVector3D>

// Shows the view's window at `size` and gives it its context, textures and fixed state, current
// afterwards, as the program does with each of its two views.
inline bool openView(SceneView& view, QSize size)
{
  view.window()->resize(size);
  view.window()->show();
  return QTest::qWaitForWindowExposed(view.window()) && view.create();
}

// Where a model point lands on the screen of the 3D view (top row 0), worked out with Qt's own
// matrices from the camera record.
inline QPoint screenPoint3D(QVector3D point, QSize size, const ViewState& view)
{
  QMatrix4x4 m;
  m.perspective(45, float(size.width()) / size.height(), 0.1f, 100);
  m.translate(view.offsetX, view.offsetY, view.offsetZ);
  m.rotate(view.rotX, 1, 0, 0);
  m.rotate(view.rotY, 0, 1, 0);
  const QVector3D ndc = m.map(point);
  return QPoint(int((ndc.x() + 1) / 2 * size.width()), int((1 - ndc.y()) / 2 * size.height()));
}

inline bool isWhite(QColor c)
{
  return c.red() > 245 && c.green() > 245 && c.blue() > 245;
}

inline bool isDark(QColor c)
{
  return c.red() < 160 && c.green() < 160 && c.blue() < 160;
}

// The cathode's glow: red clearly ahead of green and blue, even behind the glass.
inline bool isReddish(QColor c)
{
  return c.redF() - c.greenF() > 0.1 && c.redF() - c.blueF() > 0.1;
}

inline void writeBitmap(const QString& path, QColor top, QColor bottom, QSize size = { 6, 6 })
{
  QImage image(size, QImage::Format_RGB888);
  image.fill(bottom);
  for (int y = 0; y < size.height() / 2; ++y)
    for (int x = 0; x < size.width(); ++x)
      image.setPixelColor(x, y, top);
  image.save(path, "BMP");
}
