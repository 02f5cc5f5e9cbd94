// SPDX-License-Identifier: MIT
// Part of a frame shown through GLX_MESA_copy_sub_buffer; built only where Qt has GLX on X11.
#include "scene/platform/presentations.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QWindow>

#include <cstring>

namespace {

using CopySubBuffer = void (*)(Display*, unsigned long drawable, int x, int y, int w, int h);
using QueryExtensions = const char* (*)(Display*, int screen);

// Copies only the given rectangle to the window, so the back buffer keeps its frame. Built only by
// makeGLXPresentation, which has checked both pointers; the display stays Qt's and is not closed
// here.
class GLXPresentation : public Presentation
{
public:
  GLXPresentation(Display* display, CopySubBuffer copy)
    : m_display(display)
    , m_copy(copy)
  {
  }
  const char* name() const override { return "glx-copy-sub-buffer"; }
  bool presentArea(QOpenGLContext& context, QWindow& window, QRect area) override
  {
    // Refused before any copy, so the caller can still swap the whole frame.
    if (area.isEmpty() || QOpenGLContext::currentContext() != &context)
      return false;
    // The area counts rows from the bottom, as GLX does, so y passes unflipped: y = 0 is the
    // window's lowest row.
    m_copy(m_display, window.winId(), area.x(), area.y(), area.width(), area.height());
    return true;
  }

private:
  Display* m_display;
  CopySubBuffer m_copy;
};

} // namespace

std::unique_ptr<Presentation> makeGLXPresentation(QOpenGLContext& context)
{
#if QT_CONFIG(xcb_glx_plugin)
  const auto* x11 =
    qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->display() || !context.nativeInterface<QNativeInterface::QGLXContext>())
    return nullptr;
  Display* display = x11->display();
  const auto query =
    reinterpret_cast<QueryExtensions>(context.getProcAddress("glXQueryExtensionsString"));
  const char* extensions = query ? query(display, 0) : nullptr;
  // The extension is looked up before the function, because GLX may return a non-null address even
  // for a function the driver lacks.
  if (!extensions || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer"))
    return nullptr;
  const auto copy = reinterpret_cast<CopySubBuffer>(context.getProcAddress("glXCopySubBufferMESA"));
  if (!copy)
    return nullptr;
  return std::make_unique<GLXPresentation>(display, copy);
#else
  Q_UNUSED(context);
  return nullptr;
#endif
}
