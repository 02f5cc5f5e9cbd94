// SPDX-License-Identifier: MIT
// Whole swaps that keep the back buffer, on EGL window surfaces that allow it; built only where
// Qt has EGL.
#include "scene/platform/presentations.h"

#include <QOpenGLContext>
#include <QWindow>

#include <EGL/egl.h>

namespace {

class EGLPreservedPresentation : public Presentation
{
public:
  EGLPreservedPresentation(EGLDisplay display, EGLSurface surface)
    : m_display(display)
    , m_surface(surface)
  {
  }
  const char* name() const override { return "egl-preserved-swap"; }
  bool presentArea(QOpenGLContext& context, QWindow& window, QRect area) override
  {
    if (area.isEmpty() || QOpenGLContext::currentContext() != &context)
      return false;
    // The window system may give the window a new surface (shown again, say), which keeps
    // nothing: until it is told to, that one is swapped as any other.
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (surface != m_surface) {
      m_surface = keepsBackBuffer(m_display, surface) ? surface : EGL_NO_SURFACE;
      return false;
    }
    context.swapBuffers(&window);
    return true;
  }

  // Asks `surface` to keep its back buffer through swaps; true when it does.
  static bool keepsBackBuffer(EGLDisplay display, EGLSurface surface)
  {
    if (surface == EGL_NO_SURFACE)
      return false;
    EGLint behaviour = 0;
    if (eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) &&
        behaviour == EGL_BUFFER_PRESERVED)
      return true;
    return eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) &&
           eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) &&
           behaviour == EGL_BUFFER_PRESERVED;
  }

private:
  EGLDisplay m_display;
  EGLSurface m_surface;
};

} // namespace

std::unique_ptr<Presentation> makeEGLPresentation(QOpenGLContext& context, QWindow& window)
{
#if QT_CONFIG(egl)
  const auto* egl = context.nativeInterface<QNativeInterface::QEGLContext>();
  if (!egl || QOpenGLContext::currentContext() != &context || context.surface() != &window)
    return nullptr;
  const EGLDisplay display = egl->display();
  EGLint surfaceTypes = 0;
  if (!eglGetConfigAttrib(display, egl->config(), EGL_SURFACE_TYPE, &surfaceTypes) ||
      !(surfaceTypes & EGL_SWAP_BEHAVIOR_PRESERVED_BIT))
    return nullptr;
  const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
  if (!EGLPreservedPresentation::keepsBackBuffer(display, surface))
    return nullptr;
  return std::make_unique<EGLPreservedPresentation>(display, surface);
#else
  Q_UNUSED(context);
  Q_UNUSED(window);
  return nullptr;
#endif
}
