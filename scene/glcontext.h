// SPDX-License-Identifier: MIT
#pragma once

#include "scene/presentation.h"
#include "scene/surfaceformat.h"

#include <QRect>
#include <QString>
#include <QSurfaceFormat>

#include <functional>
#include <memory>

class QOffscreenSurface;
class QOpenGLContext;
class QWindow;

// One view's GL context and the window it draws into. The record owns the context, so it can
// be moved but not copied; the window belongs to whoever made it.
struct GLContextRecord
{
  QWindow* window = nullptr;
  std::unique_ptr<QOpenGLContext> context;
  // Where the context goes for a moment to take the window's new size; made when first needed.
  std::unique_ptr<QOffscreenSurface> aside;
  // How part of a frame reaches the window; chosen at the first such frame.
  std::unique_ptr<Presentation> presentation;
  // The name of the way the last frame reached the window ("swap" for a whole one).
  const char* lastPresented = "";

  GLContextRecord();
  GLContextRecord(GLContextRecord&& other) noexcept;
  GLContextRecord& operator=(GLContextRecord&& other) noexcept;
  ~GLContextRecord();
};

// Makes viewSurfaceFormat() the default; before the application object exists.
void requestViewSurfaceFormat();

// Where context set-up failures go. The user interface shows them; without a reporter they
// are only logged.
void setGLErrorReporter(std::function<void(const QString& message)> reporter);

// Gives `panel` a GL context and makes it current. Each failing step is reported and the
// following steps still run, as far as they can without the failed one. True when all went well.
bool createGLContext(QWindow* panel, GLContextRecord& record);

// Whether frames drawn into `window` reach the screen. Qt's Wayland client never reports a window
// embedded in another (a subsurface) as exposed, though what it draws is shown with its
// top-level window: there it counts as shown while it is visible and its top-level is exposed.
bool windowShowsFrames(const QWindow* window);

bool makeCurrent(GLContextRecord& record);
// Has the driver take the window's present size for the frames that follow, and leaves the
// context current. Mesa's software driver reads the size only when a context is bound to the
// window anew or after a swap: a frame drawn after a resize would go into buffers of the old
// size and show cut off or shifted. Binding the context elsewhere for a moment shows nothing.
bool takeWindowSize(GLContextRecord& record);
void swapBuffers(GLContextRecord& record);
// Shows `area` (window coordinates, bottom row 0) of the back buffer and keeps the back buffer
// as it is, where the window system offers that (Presentation); false otherwise, and then
// nothing is shown. The context must be current.
bool presentArea(GLContextRecord& record, QRect area);
// How the last frame reached the window: the presentation's name, "swap" for a whole frame,
// empty before the first.
const char* presentPath(const GLContextRecord& record);
// Makes nothing current in the record's context, deletes it and forgets the window. Safe to
// call again.
void releaseGLContext(GLContextRecord& record);
