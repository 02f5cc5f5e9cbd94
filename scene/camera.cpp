// SPDX-License-Identifier: MIT
#include "scene/camera.h"

#include "scene/engine.h"

#include <QVector4D>

#include <algorithm>
#include <cmath>

namespace {

// The GL takes a height of 0 as 1; a view not laid out yet has no size at all.
QSize atLeastOnePixelHigh(QSize size)
{
  return QSize(std::max(size.width(), 1), std::max(size.height(), 1));
}

// Worked out in double precision and rounded once, as GLU's perspective and GL's ortho hand
// them to the GL: a frame drawn whole and one drawn over a copy then agree to the last level.
QMatrix4x4 perspective(double fovyDegrees, double aspect, double zNear, double zFar)
{
  const double half = fovyDegrees / 2 * M_PI / 180;
  const double cotangent = std::cos(half) / std::sin(half);
  const double depth = zFar - zNear;
  // A row of the matrix a line.
  // clang-format off
  return QMatrix4x4(float(cotangent / aspect), 0, 0, 0,
                    0, float(cotangent), 0, 0,
                    0, 0, float(-(zFar + zNear) / depth), float(-2 * zNear * zFar / depth),
                    0, 0, -1, 0);
  // clang-format on
}

QMatrix4x4 ortho(double left, double right, double bottom, double top, double zNear, double zFar)
{
  // A row of the matrix a line.
  // clang-format off
  return QMatrix4x4(float(2 / (right - left)), 0, 0, float(-(right + left) / (right - left)),
                    0, float(2 / (top - bottom)), 0, float(-(top + bottom) / (top - bottom)),
                    0, 0, float(-2 / (zFar - zNear)), float(-(zFar + zNear) / (zFar - zNear)),
                    0, 0, 0, 1);
  // clang-format on
}

} // namespace

Camera Camera::model3D(QSize viewport, const ViewState& view)
{
  Camera c;
  c.viewport = atLeastOnePixelHigh(viewport);
  c.projection = perspective(45, double(c.viewport.width()) / c.viewport.height(), 0.1, 100);
  c.modelview.translate(view.offsetX, view.offsetY, view.offsetZ);
  c.modelview.rotate(view.rotX, 1, 0, 0);
  c.modelview.rotate(view.rotY, 0, 1, 0);
  return c;
}

Camera Camera::projectionXoY(QSize viewport, double Ra, const ViewState& view)
{
  Camera c;
  c.viewport = atLeastOnePixelHigh(viewport);
  // Ra in metres times 104 is 1.04 anode radii in drawing units: the ring fits with a margin.
  const double h = Ra * 104;
  c.projection = ortho(-h, h, -h, h, 0.01, 100);
  c.modelview.translate(view.xoyOffsetX, view.xoyOffsetY, view.offsetZ);
  c.modelview.scale(view.xoyScale);
  c.facesPathPlane = true;
  return c;
}

std::optional<QPointF> Camera::project(double x, double y, double z) const
{
  const QVector4D clip = projection * modelview * QVector4D(float(x), float(y), float(z), 1);
  if (clip.w() <= 0)
    return std::nullopt;
  const QVector3D ndc = clip.toVector3DAffine();
  if (ndc.z() < -1 || ndc.z() > 1)
    return std::nullopt;
  return QPointF((ndc.x() + 1) / 2 * viewport.width(), (ndc.y() + 1) / 2 * viewport.height());
}

double Camera::finestResolution(double radius, double height) const
{
  double finest = 0;
  const double at[5][2] = {
    { 0, 0 }, { radius, 0 }, { -radius, 0 }, { 0, radius }, { 0, -radius }
  };
  // Steps small against the figure, large against the matrices' single precision.
  const double step = 0.01;
  for (const auto& p : at) {
    const auto o = project(p[0], p[1], height);
    const auto dx = project(p[0] + step, p[1], height);
    const auto dy = project(p[0], p[1] + step, height);
    if (!o || !dx || !dy)
      return 0;
    const double pixels = std::max(std::hypot(dx->x() - o->x(), dx->y() - o->y()),
                                   std::hypot(dy->x() - o->x(), dy->y() - o->y())) /
                          step;
    finest = std::max(finest, pixels);
  }
  return finest > 0 ? 1 / finest : 0;
}
