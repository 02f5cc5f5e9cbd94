// SPDX-License-Identifier: MIT
#include "scene/glpanelwindow.h"

#include "scene/glcontext.h"

#include <QExposeEvent>
#include <QMouseEvent>

GLPanelWindow::GLPanelWindow(QWindow* parent)
  : QWindow(parent)
{
  // The surface kind and format must be fixed before the native window exists.
  setSurfaceType(QSurface::OpenGLSurface);
  setFormat(viewSurfaceFormat());
}

void GLPanelWindow::mousePressEvent(QMouseEvent* event)
{
  emit mousePressed(event);
}

void GLPanelWindow::mouseReleaseEvent(QMouseEvent* event)
{
  emit mouseReleased(event);
}

void GLPanelWindow::mouseMoveEvent(QMouseEvent* event)
{
  emit mouseMoved(event);
}

void GLPanelWindow::exposeEvent(QExposeEvent*)
{
  if (isExposed())
    emit exposed();
}
