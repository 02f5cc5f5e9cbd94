// SPDX-License-Identifier: MIT
#include "scene/presentation.h"

#include "scene/platform/presentations.h"

// Tries GLX, then EGL, where built in; a null from one passes to the next, and whole-frame
// swapping ends the chain, so the result is never null.
std::unique_ptr<Presentation> choosePresentation(QOpenGLContext& context, QWindow& window)
{
#ifdef MAGNETRON_GLX_PRESENTATION
  if (auto glx = makeGLXPresentation(context))
    return glx;
#endif
#ifdef MAGNETRON_EGL_PRESENTATION
  if (auto egl = makeEGLPresentation(context, window))
    return egl;
#endif
  Q_UNUSED(context);
  Q_UNUSED(window);
  return std::make_unique<WholeFramePresentation>();
}
