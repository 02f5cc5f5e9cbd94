// SPDX-License-Identifier: MIT
#include "scene/glcontext.h"

#include <QDebug>
#include <QOpenGLContext>
#include <QWindow>

#include <utility>

namespace {

std::function<void(const QString&)>& reporter()
{
  static std::function<void(const QString&)> instance;
  return instance;
}

void report(const char* message)
{
  const QString text = QString::fromLatin1(message);
  if (reporter())
    reporter()(text);
  else
    qWarning().noquote() << text;
}

} // namespace

QSurfaceFormat viewSurfaceFormat()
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

void requestViewSurfaceFormat()
{
  QSurfaceFormat::setDefaultFormat(viewSurfaceFormat());
}

void setGLErrorReporter(std::function<void(const QString& message)> newReporter)
{
  reporter() = std::move(newReporter);
}

GLContextRecord::GLContextRecord() = default;

GLContextRecord::GLContextRecord(GLContextRecord&& other) noexcept
  : window(std::exchange(other.window, nullptr))
  , context(std::move(other.context))
{
}

GLContextRecord& GLContextRecord::operator=(GLContextRecord&& other) noexcept
{
  if (this != &other) {
    releaseGLContext(*this);
    window = std::exchange(other.window, nullptr);
    context = std::move(other.context);
  }
  return *this;
}

GLContextRecord::~GLContextRecord()
{
  releaseGLContext(*this);
}

bool createGLContext(QWindow* panel, GLContextRecord& record)
{
  bool ok = true;
  releaseGLContext(record);

  // Take the window.
  record.window = panel;

  // Choose the format.
  const QSurfaceFormat format = viewSurfaceFormat();
  if (!panel) {
    report("Can't Find A Suitable PixelFormat.");
    ok = false;
  }

  // Set it: a window not yet created becomes an OpenGL surface of that format; one already
  // created must be an OpenGL surface, since its kind cannot change any more.
  if (panel && !panel->handle()) {
    panel->setSurfaceType(QSurface::OpenGLSurface);
    panel->setFormat(format);
    panel->create();
  }
  if (!panel || !panel->handle() || !panel->supportsOpenGL()) {
    report("Can't Set The PixelFormat.");
    ok = false;
  }

  // Create the rendering context.
  auto context = std::make_unique<QOpenGLContext>();
  context->setFormat(panel && panel->handle() ? panel->format() : format);
  if (!context->create()) {
    report("Can't Create A GL Rendering Context.");
    context.reset();
    ok = false;
  }
  record.context = std::move(context);

  // Make it current; without a context or a window there is nothing to activate.
  if (record.context && panel && !record.context->makeCurrent(panel)) {
    report("Can't activate GLRC.");
    ok = false;
  }
  return ok;
}

bool makeCurrent(GLContextRecord& record)
{
  return record.context && record.window && record.context->makeCurrent(record.window);
}

void swapBuffers(GLContextRecord& record)
{
  if (record.context && record.window)
    record.context->swapBuffers(record.window);
}

void releaseGLContext(GLContextRecord& record)
{
  if (record.context && QOpenGLContext::currentContext() == record.context.get())
    record.context->doneCurrent();
  record.context.reset();
  record.window = nullptr;
}
