// SPDX-License-Identifier: MIT
#include "scene/glcontext.h"

#include <QDebug>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QWindow>

#include <utility>

namespace {

// A static inside the function is built at first use, so a reporter can be set however early the
// program does it.
std::function<void(const QString&)>& reporter()
{
  static std::function<void(const QString&)> instance;
  return instance;
}

void report(const char* message)
{
  const QString text = QString::fromLatin1(message);
  // An empty function tests false, so setting one sends messages back to the log.
  if (reporter())
    reporter()(text);
  else
    qWarning().noquote() << text;
}

} // namespace

void requestViewSurfaceFormat()
{
  QSurfaceFormat::setDefaultFormat(viewSurfaceFormat());
}

void setGLErrorReporter(std::function<void(const QString& message)> newReporter)
{
  reporter() = std::move(newReporter);
}

GLContextRecord::GLContextRecord() = default;

// The raw pointer is exchanged for null because, unlike the unique_ptrs, it would not empty
// itself; the moved-from record then has nothing left to release.
GLContextRecord::GLContextRecord(GLContextRecord&& other) noexcept
  : window(std::exchange(other.window, nullptr))
  , context(std::move(other.context))
  , aside(std::move(other.aside))
  , presentation(std::move(other.presentation))
  , lastPresented(std::exchange(other.lastPresented, ""))
{
}

GLContextRecord& GLContextRecord::operator=(GLContextRecord&& other) noexcept
{
  // Without this test, moving a record onto itself would destroy its own context first.
  if (this != &other) {
    releaseGLContext(*this);
    window = std::exchange(other.window, nullptr);
    context = std::move(other.context);
    aside = std::move(other.aside);
    presentation = std::move(other.presentation);
    lastPresented = std::exchange(other.lastPresented, "");
  }
  return *this;
}

GLContextRecord::~GLContextRecord()
{
  releaseGLContext(*this);
}

// With a null panel, for example, the first two steps report, the context is still created but not
// made current, and the result is false.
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
  // Once created, the window reports the format it actually got, which may differ from the one
  // requested; the context has to match that.
  context->setFormat(panel && panel->handle() ? panel->format() : format);
  if (!context->create()) {
    report("Can't Create A GL Rendering Context.");
    // Dropped so that a non-null context in the record means a created one; the functions below
    // test only the pointer.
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

bool windowShowsFrames(const QWindow* window)
{
  if (!window)
    return false;
  if (window->isExposed())
    return true;
  // Asked once and kept, so the first call that gets this far must come after the application
  // object exists, when the platform name is known.
  static const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  if (!wayland || !window->parent() || !window->isVisible())
    return false;
  const QWindow* top = window;
  // Each window below the top-level must be visible, since one hidden parent hides all it holds;
  // the top-level itself is judged by its exposure.
  while (top->parent()) {
    if (!top->isVisible())
      return false;
    top = top->parent();
  }
  return top->isExposed();
}

bool makeCurrent(GLContextRecord& record)
{
  return record.context && record.window && record.context->makeCurrent(record.window);
}

bool takeWindowSize(GLContextRecord& record)
{
  if (!record.context || !record.window)
    return false;
  if (!record.aside) {
    record.aside = std::make_unique<QOffscreenSurface>();
    record.aside->setFormat(record.context->format());
    record.aside->create();
  }
  // If the offscreen surface could not be made, the detour is skipped and the window is simply
  // bound again.
  if (record.aside->isValid())
    record.context->makeCurrent(record.aside.get());
  return makeCurrent(record);
}

void swapBuffers(GLContextRecord& record)
{
  if (record.context && record.window) {
    record.context->swapBuffers(record.window);
    record.lastPresented = "swap";
  }
}

bool presentArea(GLContextRecord& record, QRect area)
{
  if (!record.context || !record.window || area.isEmpty() ||
      QOpenGLContext::currentContext() != record.context.get())
    return false;
  // Chosen once and kept until the record is released, so a new context gets a new choice.
  if (!record.presentation)
    record.presentation = choosePresentation(*record.context, *record.window);
  // A failure leaves lastPresented naming the way of the last frame that was shown.
  if (!record.presentation->presentArea(*record.context, *record.window, area))
    return false;
  record.lastPresented = record.presentation->name();
  return true;
}

const char* presentPath(const GLContextRecord& record)
{
  return record.lastPresented;
}

void releaseGLContext(GLContextRecord& record)
{
  // doneCurrent() would leave the thread without any context, so it is called only when this
  // record's own is current; another view's stays bound.
  if (record.context && QOpenGLContext::currentContext() == record.context.get())
    record.context->doneCurrent();
  record.context.reset();
  record.aside.reset();
  record.presentation.reset();
  record.lastPresented = "";
  record.window = nullptr;
}
