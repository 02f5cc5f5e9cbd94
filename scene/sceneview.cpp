// SPDX-License-Identifier: MIT
#include "scene/sceneview.h"

#include "model/experiment.h"
#include "scene/engine.h"
#include "scene/glpanelwindow.h"
#include "scene/platform.h"

#include <cstring>

#include <QOpenGLContext>
#include <QPointer>

SceneView::SceneView(Kind kind, Experiment* experiment)
  : m_kind(kind)
  , m_experiment(experiment)
  , m_scene(experiment ? std::make_unique<ApparatusScene>(*experiment) : nullptr)
  , m_window(new GLPanelWindow)
{
  if (m_scene)
    m_scene->setResources(resources());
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
  m_sizeTaken = windowDeviceSize();
  if (m_context.context && QOpenGLContext::currentContext() == m_context.context.get()) {
    m_texturesLoaded = initGL(m_textures);
    m_lists.attach();
    m_still.attach();
  }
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

namespace {

// Puts back the context current at its making, which a view's own housekeeping borrows from the
// view on screen; unless that context has gone meanwhile.
class CurrentContextKept
{
public:
  CurrentContextKept()
    : m_context(QOpenGLContext::currentContext())
    , m_surface(m_context ? m_context->surface() : nullptr)
  {
  }
  CurrentContextKept(const CurrentContextKept&) = delete;
  CurrentContextKept& operator=(const CurrentContextKept&) = delete;
  ~CurrentContextKept()
  {
    if (m_context && m_context != QOpenGLContext::currentContext())
      m_context->makeCurrent(m_surface);
  }

private:
  QPointer<QOpenGLContext> m_context;
  QSurface* m_surface;
};

template<typename Record>
void appendFloats(std::vector<float>& out, const Record& record)
{
  static_assert(sizeof(Record) % sizeof(float) == 0);
  const std::size_t n = sizeof(Record) / sizeof(float);
  const std::size_t at = out.size();
  out.resize(at + n);
  std::memcpy(out.data() + at, &record, sizeof(Record));
}

} // namespace

FrameInputs SceneView::currentInputs() const
{
  FrameInputs in;
  in.deviceSize = m_deviceSize;
  in.records.reserve(64);
  appendFloats(in.records, lightSettings);
  appendFloats(in.records, viewState);
  in.records.insert(in.records.end(),
                    { float(displayFlags.showFloor),
                      float(displayFlags.showArrowB),
                      float(displayFlags.showTrack),
                      float(displayFlags.showAxes),
                      float(displayFlags.fog) });
  if (!m_experiment)
    return in;
  const Experiment& x = *m_experiment;
  in.model = { x.Ua, x.Ra, x.Rc, x.B, double(x.running) };
  if (const Electron* e = x.electron.get()) {
    in.model.insert(in.model.end(),
                    { double(e->count), e->r[0].x, e->r[0].y, double(e->trajectory.size()) });
    if (!e->trajectory.empty())
      in.model.insert(in.model.end(),
                      { e->trajectory.front().x,
                        e->trajectory.front().y,
                        e->trajectory.back().x,
                        e->trajectory.back().y });
    for (int i = 0; i < e->count && i < Electron::maxCount; ++i)
      in.model.insert(in.model.end(), { double(e->angle[i]), e->height[i] });
  }
  return in;
}

bool SceneView::needsFrame() const
{
  // A spinning model turns a little after every frame.
  const bool spinning = m_kind == Kind::Model3D && (viewState.spinX != 0 || viewState.spinY != 0);
  return m_frameRequested || spinning || currentInputs() != m_drawn;
}

bool SceneView::redraw()
{
  if (!m_experiment)
    return false;
  // Exposed, resized or shown again: the window needs all of the picture.
  m_still.forgetShownFrame();
  renderInPlace();
  return present();
}

void SceneView::renderInPlace()
{
  if (!m_experiment)
    return;
  const float spinX = viewState.spinX;
  const float spinY = viewState.spinY;
  viewState.spinX = viewState.spinY = 0;
  render();
  viewState.spinX = spinX;
  viewState.spinY = spinY;
  // Recorded as the frame of the real state: the spin does not change the picture itself.
  m_drawn = currentInputs();
}

void SceneView::render()
{
  if (!m_experiment)
    return;
  // The inputs before the frame: a spin during it makes the next frame due.
  m_drawn = currentInputs();
  m_frameRequested = false;
  m_ticksWithoutFrame = 0;
  // The window has been resized since the driver last took its size (at its first frame, as a
  // rule: it is made before the layout gives it its place).
  if (const QSize size = windowDeviceSize(); size != m_sizeTaken) {
    takeWindowSize(m_context);
    m_sizeTaken = size;
  }
  if (m_kind == Kind::Model3D)
    renderView3D(*m_scene, m_deviceSize);
  else
    renderViewXoY(*m_scene, m_deviceSize);
}

void SceneView::countTick()
{
  constexpr int ticksBeforeRelease = 25;         // of the frame loop's 10 ms
  if (m_ticksWithoutFrame == ticksBeforeRelease) // gone already
    return;
  if (++m_ticksWithoutFrame < ticksBeforeRelease || !m_still.holdsBuffers())
    return;
  // Deleted while their context is current, then built again on demand. The frames of the view
  // on screen go on in the context that was current.
  {
    const CurrentContextKept kept;
    if (!makeCurrent())
      return;
    m_still.release();
    m_still.attach();
  }
  platform::releaseFreeMemory();
}

QSize SceneView::windowDeviceSize() const
{
  return m_window ? m_window->size() * m_window->devicePixelRatio() : QSize();
}

bool SceneView::isExposed() const
{
  return windowShowsFrames(m_window);
}

bool SceneView::present()
{
  if (!isExposed()) {
    m_still.forgetShownFrame();
    return false;
  }
  // Where only part of the picture changed, only that part goes to the window, and the back
  // buffer keeps the whole frame for the next one to build on.
  const std::optional<QRect> changed = m_still.takeDamage();
  if (changed && (changed->isEmpty() || presentArea(m_context, *changed))) {
    m_still.presented(false);
    return true;
  }
  swapBuffers(m_context);
  m_still.presented(true);
  return true;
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
  // The texture and list names go with their own context current, before the context itself.
  if ((m_textures.name(0) || m_lists.attached() || m_still.attached()) && makeCurrent()) {
    m_textures.release();
    m_lists.release();
    m_still.release();
  }
  m_textures.release();
  m_lists.release();
  m_still.release();
  releaseGLContext(m_context);
}

void SceneView::releaseWhileHidden()
{
  {
    const CurrentContextKept kept;
    release();
  }
  // Made again, the context starts with nothing drawn.
  m_frameRequested = true;
  m_ticksWithoutFrame = 0;
  platform::releaseFreeMemory();
}
