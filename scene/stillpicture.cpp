// SPDX-License-Identifier: MIT
#include "scene/stillpicture.h"

#include "scene/camera.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

bool stillOn = true;

GLuint makeTexture(GLint internalFormat, GLenum format, int width, int height)
{
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(
    GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, GLuint(bound));
  return name;
}

void drawWhole(const FrameLayers& layers)
{
  layers.under();
  if (layers.trackGeneration != 0)
    layers.drawTrackFrom(0);
  layers.spheres();
  layers.glass();
  layers.over();
}

// The layers' own key and the camera the still pieces are seen through: its matrices and
// viewport.
std::vector<double> stateKey(const std::vector<double>& piecesKey, const Camera& camera)
{
  std::vector<double> key = piecesKey;
  for (const QMatrix4x4* matrix : { &camera.modelview, &camera.projection })
    key.insert(key.end(), matrix->constData(), matrix->constData() + 16);
  key.insert(key.end(), { double(camera.viewport.width()), double(camera.viewport.height()) });
  return key;
}

// Where the camera's viewport lies in the window (GL's window coordinates, bottom row 0).
QRect viewportOf(const Camera& camera)
{
  return QRect(QPoint(0, 0), camera.viewport);
}

void clearErrors()
{
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
}

} // namespace

StillPicture::~StillPicture()
{
  release();
}

void StillPicture::attach()
{
  release();
  m_context = QOpenGLContext::currentContext();
}

void StillPicture::release()
{
  if (!m_context)
    return;
  if (QOpenGLContext::currentContext() == m_context)
    deleteBuffers();
  // Otherwise the names went with their context, or will: none of them may be deleted later in
  // another context, where the same numbers name something else.
  m_framebuffer = m_colour = m_glassLayer = m_innerLayer = m_depth = 0;
  m_width = m_height = 0;
  m_unusable = false;
  invalidate();
  m_context = nullptr;
}

void StillPicture::setEnabled(bool on)
{
  stillOn = on;
}

void StillPicture::deleteBuffers()
{
  QOpenGLExtraFunctions* f = m_context->extraFunctions();
  if (m_framebuffer)
    f->glDeleteFramebuffers(1, &m_framebuffer);
  for (GLuint* texture : { &m_colour, &m_glassLayer, &m_innerLayer })
    if (*texture)
      glDeleteTextures(1, texture);
  m_glassLayer = m_innerLayer = 0;
  if (m_depth)
    f->glDeleteRenderbuffers(1, &m_depth);
  m_framebuffer = m_colour = m_depth = 0;
  m_width = m_height = 0;
  m_keptKey.clear();
}

bool StillPicture::ensureBuffers(int width, int height)
{
  if (m_framebuffer && width == m_width && height == m_height)
    return true;
  deleteBuffers();
  // Off-screen buffers and the copy between them came with GL 3.0.
  if (m_context->format().version() < qMakePair(3, 0) &&
      !m_context->hasExtension("GL_ARB_framebuffer_object"))
    return false;
  QOpenGLExtraFunctions* f = m_context->extraFunctions();
  const GLuint screen = m_context->defaultFramebufferObject();
  // The depth copy needs the window's own depth format, and the marks a stencil buffer; a
  // multisampled window cannot take a copy at all.
  GLint depthBits = 0, stencilBits = 0, samples = 0, alphaBits = 0;
  f->glBindFramebuffer(GL_FRAMEBUFFER, screen);
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
  glGetIntegerv(GL_SAMPLES, &samples);
  glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
  GLenum depthFormat = 0;
  if (depthBits == 24)
    depthFormat = stencilBits == 8 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24;
  else if (depthBits == 16)
    depthFormat = GL_DEPTH_COMPONENT16;
  if (!depthFormat || stencilBits == 0 || samples > 0)
    return false;

  clearErrors();
  f->glGenFramebuffers(1, &m_framebuffer);
  // A texture, not a render buffer: given the window's own pixel layout (BGRA, as X11 windows
  // keep it) the driver may copy it into the window as it stands instead of redrawing it.
  m_colour = makeTexture(alphaBits > 0 ? GL_RGBA8 : GL_RGB8, GL_BGRA, width, height);
  m_glassLayer = makeTexture(GL_RGBA8, GL_RGBA, width, height);
  m_innerLayer = makeTexture(GL_RGBA8, GL_RGBA, width, height);
  f->glGenRenderbuffers(1, &m_depth);
  f->glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
  f->glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, width, height);
  f->glBindRenderbuffer(GL_RENDERBUFFER, 0);
  f->glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
  f->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_glassLayer, 0);
  m_depthAndStencil = depthFormat == GL_DEPTH24_STENCIL8;
  f->glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                               m_depthAndStencil ? GL_DEPTH_STENCIL_ATTACHMENT
                                                 : GL_DEPTH_ATTACHMENT,
                               GL_RENDERBUFFER,
                               m_depth);
  bool complete = f->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  f->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colour, 0);
  complete = complete && f->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  f->glBindFramebuffer(GL_FRAMEBUFFER, screen);
  if (!complete || glGetError() != GL_NO_ERROR) {
    deleteBuffers();
    return false;
  }
  m_width = width;
  m_height = height;
  return true;
}

void StillPicture::build(const FrameLayers& layers, const std::vector<double>& key, QRect viewport)
{
  QOpenGLExtraFunctions* f = m_context->extraFunctions();
  f->glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
  // The glass in front on nothing: its colour and how much of what lies behind it it covers,
  // as its blending leaves them (each layer adds its colour and covers its alpha's share);
  // once alone, once over the anode's near side.
  GLfloat background[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, background);
  glClearColor(0, 0, 0, 0);
  for (const GLuint layer : { m_glassLayer, m_innerLayer }) {
    f->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layer, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (layer == m_innerLayer)
      layers.anodeNearSide();
    layers.glassInFront();
  }
  glClearColor(background[0], background[1], background[2], background[3]);
  f->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colour, 0);
  // The colours as a frame without moving pieces shows them...
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  layers.under();
  layers.glass();
  layers.over();
  // ...and the depth of what is solid, which hides the electrons behind it; the glass does not.
  glClear(GL_DEPTH_BUFFER_BIT);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  layers.under();
  layers.over();
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  f->glBindFramebuffer(GL_FRAMEBUFFER, m_context->defaultFramebufferObject());
  m_keptKey = key;
  ++m_builds;
  m_trackGeneration = layers.trackGeneration;
  m_trackKept = 0;
  if (layers.trackGeneration != 0 && layers.trackVertices > 0)
    addTrack(layers, 0, viewport, false);
}

// Draws the track from vertex `first` on into the picture, within `area`, with the glass over
// it as over the spheres; the picture's stencil is left clear.
void StillPicture::addTrack(const FrameLayers& layers,
                            std::size_t first,
                            QRect area,
                            bool clearOfAnode)
{
  QOpenGLExtraFunctions* f = m_context->extraFunctions();
  f->glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
  glEnable(GL_SCISSOR_TEST);
  glScissor(area.x(), area.y(), area.width(), area.height());
  glClear(GL_STENCIL_BUFFER_BIT);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 1, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  layers.drawTrackFrom(first);
  glStencilFunc(GL_EQUAL, 1, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  // The spheres are tested against the track, not against the glass over it.
  glDepthMask(GL_FALSE);
  if (clearOfAnode) {
    drawGlassLayer(area, m_innerLayer);
  } else {
    layers.glassAcross();
    drawGlassLayer(area, m_glassLayer);
  }
  glDepthMask(GL_TRUE);
  glClear(GL_STENCIL_BUFFER_BIT);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  f->glBindFramebuffer(GL_FRAMEBUFFER, m_context->defaultFramebufferObject());
  m_trackKept = layers.trackVertices;
}

// The glass in front over the marked pixels of `area`, blended as the glass itself blends.
void StillPicture::drawGlassLayer(QRect area, unsigned int layer) const
{
  glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT |
               GL_DEPTH_BUFFER_BIT | GL_TRANSFORM_BIT | GL_VIEWPORT_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_CLIP_PLANE0);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, layer);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, m_width, 0, m_height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // This quad counts from the window's corner, wherever the frame's viewport starts.
  glViewport(0, 0, m_width, m_height);
  const double x0 = area.x(), y0 = area.y();
  const double x1 = x0 + area.width(), y1 = y0 + area.height();
  glBegin(GL_QUADS);
  glTexCoord2d(x0 / m_width, y0 / m_height);
  glVertex2d(x0, y0);
  glTexCoord2d(x1 / m_width, y0 / m_height);
  glVertex2d(x1, y0);
  glTexCoord2d(x1 / m_width, y1 / m_height);
  glVertex2d(x1, y1);
  glTexCoord2d(x0 / m_width, y1 / m_height);
  glVertex2d(x0, y1);
  glEnd();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();
}

namespace {

// Where a box lands in the window (GL's window coordinates, bottom row 0), with a pixel to spare
// every way; none when part of it lies behind the eye.
std::optional<QRect> screenArea(const Bounds& box, const Camera& camera)
{
  if (box.empty())
    return QRect();
  // Column-major single precision, as the GL has them; the sums in double.
  const float* model = camera.modelview.constData();
  const float* projection = camera.projection.constData();
  const QRect whole = viewportOf(camera);
  const int viewport[4] = { whole.x(), whole.y(), whole.width(), whole.height() };
  double low[2] = { 1e300, 1e300 };
  double high[2] = { -1e300, -1e300 };
  for (int corner = 0; corner < 8; ++corner) {
    const double p[4] = {
      box.v[corner & 1 ? 3 : 0], box.v[corner & 2 ? 4 : 1], box.v[corner & 4 ? 5 : 2], 1
    };
    double eye[4], clip[4];
    for (int r = 0; r < 4; ++r)
      eye[r] = model[r] * p[0] + model[4 + r] * p[1] + model[8 + r] * p[2] + model[12 + r];
    for (int r = 0; r < 4; ++r)
      clip[r] = projection[r] * eye[0] + projection[4 + r] * eye[1] + projection[8 + r] * eye[2] +
                projection[12 + r] * eye[3];
    if (clip[3] < 1e-6)
      return std::nullopt;
    for (int axis = 0; axis < 2; ++axis) {
      const double window = viewport[axis] + (clip[axis] / clip[3] + 1) / 2 * viewport[axis + 2];
      low[axis] = std::min(low[axis], window);
      high[axis] = std::max(high[axis], window);
    }
  }
  const int spare = 2;
  const double limit = 1e6; // a box far off to the side must not overflow the rectangle
  const auto clamp = [limit](double v) { return std::clamp(v, -limit, limit); };
  return QRect(
           QPoint(int(std::floor(clamp(low[0]))) - spare, int(std::floor(clamp(low[1]))) - spare),
           QPoint(int(std::ceil(clamp(high[0]))) + spare, int(std::ceil(clamp(high[1]))) + spare))
    .intersected(whole);
}

} // namespace

bool StillPicture::draw(const FrameLayers& layers, const Camera& camera)
{
  m_damage.reset();
  if (m_unusable || QOpenGLContext::currentContext() != m_context)
    return false;
  std::vector<double> key = stateKey(layers.key, camera);
  m_settledFrames = key == m_lastKey ? m_settledFrames + 1 : 0;
  m_lastKey = key;
  const QRect whole = viewportOf(camera);
  const int right = whole.x() + whole.width();
  const int top = whole.y() + whole.height();
  m_windowSize = QSize(right, top);
  // Copies into a window that has not been shown at its size yet can go astray (Mesa's software
  // driver sets the window's buffers up at a swap): such frames are drawn whole.
  if (m_swappedSize != m_windowSize)
    return false;
  if (key != m_keptKey || m_width != right || m_height != top) {
    // A picture kept for a frame or two costs more than it saves (the software renderer first
    // compiles code for drawing off screen): a window shown, or changed once, is drawn whole.
    if (m_settledFrames < 3)
      return false;
    if (!ensureBuffers(right, top)) {
      m_unusable = true;
      return false;
    }
    build(layers, key, whole);
    m_shownFrame = false;
  } else if (layers.trackGeneration != m_trackGeneration || layers.trackVertices < m_trackKept) {
    // A track started afresh (a new run, a finer grid): the picture without the old one.
    build(layers, key, whole);
    m_shownFrame = false;
  }

  QRect grown;
  if (layers.trackVertices > m_trackKept) {
    const Bounds box = layers.trackBoundsFrom(m_trackKept);
    const std::optional<QRect> added = screenArea(box, camera);
    grown = added ? *added : whole;
    addTrack(layers, m_trackKept, grown, layers.clearOfAnode && layers.clearOfAnode(box));
  }
  // Where the spheres are now and where they were, and where the track grew: the rest of the
  // window shows the last frame still, when it is there to show.
  const std::optional<QRect> spheres = screenArea(layers.sphereBounds, camera);
  QRect area = whole;
  if (m_shownFrame && spheres)
    area = spheres->united(m_lastMoving).united(grown).intersected(whole);
  m_lastMoving = spheres ? *spheres : whole;

  QOpenGLExtraFunctions* f = m_context->extraFunctions();
  const GLuint screen = m_context->defaultFramebufferObject();
  clearErrors();
  const bool partial = area != whole;
  if (partial) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x(), area.y(), area.width(), area.height());
  }
  if (!area.isEmpty()) {
    // A clear brings the window's buffers up to date (a resized window gets buffers of its new
    // size with it); a copy on its own would go into the old ones.
    glClear(GL_STENCIL_BUFFER_BIT);
    f->glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen);
    // The stencil comes along cleared, in the same buffer as the depth.
    f->glBlitFramebuffer(whole.x(),
                         whole.y(),
                         right,
                         top,
                         whole.x(),
                         whole.y(),
                         right,
                         top,
                         GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT |
                           (m_depthAndStencil ? GL_STENCIL_BUFFER_BIT : 0),
                         GL_NEAREST);
    f->glBindFramebuffer(GL_FRAMEBUFFER, screen);
    if (glGetError() != GL_NO_ERROR) {
      glDisable(GL_SCISSOR_TEST);
      deleteBuffers();
      m_unusable = true;
      return false;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    layers.spheres();
    // The glass over the spheres only: elsewhere the copy holds it already.
    glStencilFunc(GL_EQUAL, 1, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    if (layers.spheresClearOfAnode) {
      drawGlassLayer(area, m_innerLayer);
    } else {
      layers.glassAcross();
      drawGlassLayer(area, m_glassLayer);
    }
    glDisable(GL_STENCIL_TEST);
  }
  glDisable(GL_SCISSOR_TEST);
  m_damage = area;
  m_shownFrame = true;
  return true;
}

std::optional<QRect> StillPicture::takeDamage()
{
  return std::exchange(m_damage, std::nullopt);
}

void StillPicture::presented(bool swapped)
{
  // After a swap the back buffer holds nothing to build on.
  if (swapped) {
    m_shownFrame = false;
    m_swappedSize = m_windowSize;
  }
}

void drawFrameLayers(const FrameLayers& layers, const Camera& camera, StillPicture* picture)
{
  if (!stillOn || !picture || !picture->draw(layers, camera)) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    drawWhole(layers);
  }
}
