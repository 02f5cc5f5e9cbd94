// SPDX-License-Identifier: MIT
#pragma once

#include <QSurfaceFormat>

// The format both views ask for: compatibility profile (fixed-function GL 1.1 and GLU),
// depth 16, stencil 8, double buffer. Request it as the default before the application object
// exists, so that every GL surface of the program agrees with it. Needs nothing but QtGui, so
// that the benchmark's empty reference window asks for the very same.
inline QSurfaceFormat viewSurfaceFormat()
{
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setDepthBufferSize(16);
  format.setStencilBufferSize(8);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  // The frame timer paces the experiment (one step per frame); waiting for the display's
  // refresh in every swap would slow the experiment down to the refresh rate.
  format.setSwapInterval(0);
  return format;
}
