// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

#include <memory>

class QOpenGLContext;
class QWindow;

// How a frame drawn into a window's back buffer reaches the window. Every window can be shown
// whole by a swap, after which the back buffer holds nothing to build on; some window systems
// can also show part of it and keep the back buffer, so that the next frame draws only what
// changes. That part lives behind this class, one implementation per window system, each built
// only where its system is.
class Presentation
{
public:
  virtual ~Presentation() = default;
  // What the benchmark reports it as.
  virtual const char* name() const = 0;
  // Shows `area` (window coordinates, bottom row 0) of the back buffer of `context`, which is
  // current on `window`, and leaves the back buffer as it was. False where this cannot be done;
  // then nothing was shown.
  virtual bool presentArea(QOpenGLContext& context, QWindow& window, QRect area) = 0;
};

// Whole frames only: every frame is swapped. Works everywhere.
class WholeFramePresentation : public Presentation
{
public:
  const char* name() const override { return "swap"; }
  bool presentArea(QOpenGLContext&, QWindow&, QRect) override { return false; }
};

// The best way for `context` (current on `window`): part of the back buffer where the window
// system and this build offer it, whole frames otherwise.
std::unique_ptr<Presentation> choosePresentation(QOpenGLContext& context, QWindow& window);
