// SPDX-License-Identifier: MIT
#pragma once

// The window systems' own ways of showing part of a frame, each built only where its system is.

#include "scene/presentation.h"

#ifdef MAGNETRON_GLX_PRESENTATION
// GLX_MESA_copy_sub_buffer: copies part of the back buffer to the window and keeps the back
// buffer. None unless `context` is a GLX context whose driver offers it.
std::unique_ptr<Presentation> makeGLXPresentation(QOpenGLContext& context);
#endif

#ifdef MAGNETRON_EGL_PRESENTATION
// An EGL window surface whose swaps keep the back buffer (EGL_BUFFER_PRESERVED): each frame is
// swapped whole, and the next one builds on it. None unless `context` is an EGL context, current
// on `window`, whose configuration allows that.
std::unique_ptr<Presentation> makeEGLPresentation(QOpenGLContext& context, QWindow& window);
#endif
