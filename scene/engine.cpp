// SPDX-License-Identifier: MIT
#include "scene/engine.h"

#include "model/experiment.h"
#include "scene/apparatusscene.h"
#include "scene/camera.h"
#include "scene/objects.h"

#include <GL/gl.h>

LightSettings lightSettings;
ViewState viewState;
DisplayFlags displayFlags;

namespace {

const GLfloat lightModelAmbient[4] = { 0.7f, 0.7f, 0.7f, 1.0f };
const GLfloat fogColour[4] = { 0.5f, 0.5f, 0.5f, 0.2f };

void drawAxesOverlay()
{
  glPushMatrix();
  glPushAttrib(GL_CURRENT_BIT);
  glTranslatef(-3.5f, 2.5f, 0.0f);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  // Turns with the model but ignores the offsets, so it stays put on the screen.
  glTranslatef(0.0f, 0.0f, -10.0f);
  glRotatef(viewState.rotX, 1, 0, 0);
  glRotatef(viewState.rotY, 0, 1, 0);
  glColor3f(0.5f, 0.0f, 0.0f);
  drawAxisArrow();
  glRotatef(90, 0, 0, 1);
  glColor3f(0.0f, 0.5f, 0.0f);
  drawAxisArrow();
  glRotatef(-90, 0, 1, 0);
  glColor3f(0.0f, 0.0f, 0.5f);
  drawAxisArrow();
  glEnable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  glPopAttrib();
  glPopMatrix();
}

// The camera's projection, worked out in code (column-major, as GL's); the modelview is left
// current, as every draw expects.
void loadProjection(const Camera& camera)
{
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(camera.projection.constData());
  glMatrixMode(GL_MODELVIEW);
}

} // namespace

void resetSharedRecords()
{
  lightSettings = LightSettings{};
  viewState = ViewState{};
  displayFlags = DisplayFlags{};
}

bool initGL(TexturePair& textures)
{
  // A texture bitmap that cannot be read puts a plain picture in its place, so the state below
  // (lighting, depth test) is always complete; the shortfall only shows in the result.
  const bool loaded = textures.load();

  glEnable(GL_DEPTH_TEST);
  glEnable(GL_ALPHA_TEST); // with the default comparison, which lets every fragment pass
  glEnable(GL_NORMALIZE);
  glEnable(GL_TEXTURE_2D);

  glPointSize(10);
  glEnable(GL_POINT_SMOOTH);

  // Blending stays off; the glass turns it on for itself.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, lightModelAmbient);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHTING);

  // Fog stays off until the user asks for it.
  glFogi(GL_FOG_MODE, GL_EXP);
  glFogfv(GL_FOG_COLOR, fogColour);
  glFogf(GL_FOG_DENSITY, 0.01f);
  glFogf(GL_FOG_START, 0.0f);
  glFogf(GL_FOG_END, 50.0f);

  applyBackground();
  applyLightAmbient();
  applyLightDiffuse();
  applyLightSpecular();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glLightfv(GL_LIGHT0, GL_POSITION, lightSettings.position);
  glPopMatrix();
  return loaded;
}

void setProjection3D(int bottom, int width, int height)
{
  if (height == 0)
    height = 1;
  glViewport(0, bottom, width, height);
  loadProjection(Camera::model3D(QSize(width, height), viewState));
}

void setProjectionXoY(int bottom, int width, int height, const Experiment& experiment)
{
  if (height == 0)
    height = 1;
  glViewport(0, bottom, width, height);
  loadProjection(Camera::projectionXoY(QSize(width, height), experiment.Ra, viewState));
}

bool renderView3D(ApparatusScene& scene, QSize viewport)
{
  // The scene clears for itself: it may draw only what changed since the last frame.
  const Camera camera = Camera::model3D(viewport, viewState);
  // Both matrices from the camera the pieces fit their detail to: none is read back from the GL.
  loadProjection(camera);
  glPushMatrix();
  // Under the identity: the light travels with the camera.
  glLightfv(GL_LIGHT0, GL_POSITION, lightSettings.position);
  // The camera's own matrix, the one its pieces fit their detail to (column-major, as GL's).
  glMultMatrixf(camera.modelview.constData());
  scene.draw3D(camera);
  viewState.rotX = viewState.rotX + viewState.spinX;
  viewState.rotY = viewState.rotY + viewState.spinY;
  glPopMatrix();
  if (displayFlags.showAxes)
    drawAxesOverlay();
  return true;
}

bool renderViewXoY(ApparatusScene& scene, QSize viewport)
{
  const Camera camera = Camera::projectionXoY(viewport, scene.experiment().Ra, viewState);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  loadProjection(camera);
  glPushMatrix();
  glMultMatrixf(camera.modelview.constData());
  // In the scaled model frame here, unlike the 3D view.
  glLightfv(GL_LIGHT0, GL_POSITION, lightSettings.position);
  scene.drawXoY(camera);
  glPopMatrix();
  return true;
}

void applyBackground()
{
  const float* c = lightSettings.background;
  glClearColor(c[0], c[1], c[2], c[3]);
}

void applyLightAmbient()
{
  glLightfv(GL_LIGHT0, GL_AMBIENT, lightSettings.ambient);
}

void applyLightDiffuse()
{
  glLightfv(GL_LIGHT0, GL_DIFFUSE, lightSettings.diffuse);
}

void applyLightSpecular()
{
  glLightfv(GL_LIGHT0, GL_SPECULAR, lightSettings.specular);
}

void setFog(bool on)
{
  displayFlags.fog = on;
  if (on)
    glEnable(GL_FOG);
  else
    glDisable(GL_FOG);
}

QImage grabFramebuffer(int width, int height)
{
  if (width <= 0 || height <= 0)
    return {};
  // Lines of RGB888 are padded to four bytes, which is GL's default packing alignment.
  QImage image(width, height, QImage::Format_RGB888);
  GLint readBuffer = GL_BACK;
  glGetIntegerv(GL_READ_BUFFER, &readBuffer);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, image.bits());
  glReadBuffer(static_cast<GLenum>(readBuffer));
  // GL's first row is the bottom one.
  return image.mirrored(false, true);
}

QString rendererName()
{
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? QString::fromLatin1(name) : QString();
}
