// SPDX-License-Identifier: MIT
#pragma once

#include <QMatrix4x4>
#include <QPointF>
#include <QSize>

#include <optional>

struct ViewState;

// The matrices of one view, worked out in code from the camera record and the view's size: what
// the view's frame hands to the GL, and what the pieces ask when they fit their detail to the
// pixels they cover. Nothing is read back from the GL.
struct Camera
{
  QSize viewport{ 1, 1 }; // device pixels; a height of 0 counts as 1
  QMatrix4x4 projection;
  QMatrix4x4 modelview;
  // Whether the view looks straight down the axis, so that the plane of the electrons' paths
  // lies flat on the screen.
  bool facesPathPlane = false;

  // The 3D view: 45° perspective, the camera turned and moved as the record says.
  static Camera model3D(QSize viewport, const ViewState& view);
  // The XoY view: the square box of 1.04 anode radii (Ra in metres), looking down the axis.
  static Camera projectionXoY(QSize viewport, double Ra, const ViewState& view);

  // Where a point of the drawing lands in the viewport (x right, y up, pixels) and its depth
  // (0 near to 1 far); nothing for a point outside the depth range.
  std::optional<QPointF> project(double x, double y, double z) const;
  // Drawing units per pixel where a figure of `radius` about the axis at `height` shows largest;
  // 0 when that cannot be told (a point outside the depth range).
  double finestResolution(double radius, double height) const;
};
