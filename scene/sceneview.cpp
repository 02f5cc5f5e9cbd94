// SPDX-License-Identifier: MIT
#include "scene/sceneview.h"

#include "scene/engine.h"
#include "scene/glpanelwindow.h"

#include <QOpenGLContext>

SceneView::SceneView(Kind kind, Experiment* experiment)
  : m_kind(kind)
  , m_experiment(experiment)
  , m_window(new GLPanelWindow)
{
}

SceneView::~SceneView()
{
  release();
  // A window container that took the window over may have deleted it already.
  delete m_window.data();
}

bool SceneView::create()
{
  if (m_window && !m_window->handle())
    m_window->create();
  const bool ok = createGLContext(m_window, m_context);
  if (m_context.context && QOpenGLContext::currentContext() == m_context.context.get())
    m_texturesLoaded = initGL(m_textures);
  return ok;
}

bool SceneView::makeCurrent()
{
  return ::makeCurrent(m_context);
}

void SceneView::resize(QSize size, qreal ratio)
{
  // The GL viewport counts device pixels: on a scaled desktop an area w logical pixels wide
  // is w times the ratio wide on screen.
  m_deviceSize = QSize(qRound(size.width() * ratio), qRound(size.height() * ratio));
  if (makeCurrent())
    applyProjection();
}

void SceneView::applyProjection()
{
  if (m_kind == Kind::Model3D)
    setProjection3D(0, m_deviceSize.width(), m_deviceSize.height());
  else if (m_experiment)
    setProjectionXoY(0, m_deviceSize.width(), m_deviceSize.height(), *m_experiment);
}

void SceneView::render()
{
  if (!m_experiment)
    return;
  if (m_kind == Kind::Model3D)
    renderView3D(*m_experiment);
  else
    renderViewXoY(*m_experiment);
}

void SceneView::present()
{
  if (m_window && m_window->isExposed())
    swapBuffers(m_context);
}

QImage SceneView::grab() const
{
  if (!m_window)
    return {};
  const qreal ratio = m_window->devicePixelRatio();
  return grabFramebuffer(qRound(m_window->width() * ratio), qRound(m_window->height() * ratio));
}

void SceneView::release()
{
  // The texture names go with their own context current, before the context itself.
  if (m_textures.name(0) && makeCurrent())
    m_textures.release();
  m_textures.release();
  releaseGLContext(m_context);
}
