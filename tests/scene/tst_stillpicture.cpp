// SPDX-License-Identifier: MIT
// The kept picture's GL names belong to one context; no other context loses anything to them.
#include "scene/camera.h"
#include "scene/glcontext.h"
#include "scene/glpanelwindow.h"
#include "scene/stillpicture.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTest>

#include <array>
#include <memory>

class TestStillPicture : public QObject
{
  Q_OBJECT

private slots:
  void releasedAwayKeepsOtherContextsTextures();
};

namespace {

const QSize windowSize(80, 60);

struct View
{
  std::unique_ptr<GLPanelWindow> window = std::make_unique<GLPanelWindow>();
  GLContextRecord record;

  bool open()
  {
    window->resize(windowSize);
    window->show();
    return QTest::qWaitForWindowExposed(window.get()) && createGLContext(window.get(), record);
  }
};

// A frame of one still square, drawn as the views draw theirs and shown by a swap.
void drawFrame(GLContextRecord& record, StillPicture& picture)
{
  FrameLayers layers;
  layers.under = [] {
    glColor3f(0.2f, 0.4f, 0.8f);
    glBegin(GL_QUADS);
    glVertex2f(-0.5f, -0.5f);
    glVertex2f(0.5f, -0.5f);
    glVertex2f(0.5f, 0.5f);
    glVertex2f(-0.5f, 0.5f);
    glEnd();
  };
  const auto nothing = [] {};
  layers.spheres = layers.glass = layers.glassAcross = layers.glassInFront = layers.over =
    layers.anodeNearSide = nothing;
  Camera camera; // the GL's own matrices: none loaded
  camera.viewport = windowSize;
  glViewport(0, 0, windowSize.width(), windowSize.height());
  drawFrameLayers(layers, camera, &picture);
  swapBuffers(record);
  picture.presented(true);
}

} // namespace

// Released while another context is current, the picture forgets its names: attached later in
// that other context, it deletes none of that context's textures, which may carry the same
// numbers.
void TestStillPicture::releasedAwayKeepsOtherContextsTextures()
{
  View first;
  QVERIFY(first.open());
  StillPicture picture;
  picture.attach();
  for (int i = 0; i < 8 && picture.builds() == 0; ++i)
    drawFrame(first.record, picture);
  QCOMPARE(picture.builds(), 1);

  View second;
  QVERIFY(second.open());
  picture.release(); // the first context is not current
  std::array<GLuint, 8> textures{};
  glGenTextures(GLsizei(textures.size()), textures.data());
  for (const GLuint texture : textures) {
    glBindTexture(GL_TEXTURE_2D, texture);
    const unsigned char pixel[4] = { 255, 0, 0, 255 };
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  }
  glBindTexture(GL_TEXTURE_2D, 0);

  picture.attach();
  for (int i = 0; i < 8 && picture.builds() == 1; ++i)
    drawFrame(second.record, picture);
  QCOMPARE(picture.builds(), 2); // it made buffers of its own here
  for (const GLuint texture : textures)
    QVERIFY2(glIsTexture(texture), qPrintable(QString::number(texture)));
  picture.release();
}

QTEST_MAIN(TestStillPicture)
#include "tst_stillpicture.moc"
