// SPDX-License-Identifier: MIT
// The drawable pieces: the materials they hand over and the GL state they leave behind.
#include "glview.h"

#include "model/experiment.h"
#include "scene/apparatusscene.h"
#include "scene/batches.h"
#include "scene/objects.h"

#include <GL/glu.h>

#include <QTemporaryDir>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

// Draws the scene's pieces through one 64 by 64 view and reads back what the GL holds or shows.
// One view and its context last for the whole run, while the experiment and the scene are built
// anew before each test and each data row. The context's state is not reset in between, so a test
// sets the switches and matrices it depends on. The checks cover the shared experiment, the
// material values, the state a draw leaves behind, and the sphere batch pixel by pixel against
// gluSphere.
class TestObjects : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase();
  void init();

  void piecesShareTheExperiment();
  void applyMaterial_data();
  void applyMaterial();
  void stateLeftBehind_data();
  void stateLeftBehind();
  void batchSphereLooksLikeGluSphere_data();
  void batchSphereLooksLikeGluSphere();

private:
  QTemporaryDir m_emptyFolder;
  SceneView m_view{ SceneView::Kind::Model3D, nullptr };
  // Declared ahead of the scene so that it is destroyed after it: the scene's pieces point into
  // this experiment.
  std::unique_ptr<Experiment> m_experiment;
  std::unique_ptr<ApparatusScene> m_scene;
};

void TestObjects::initTestCase()
{
  createQuadric();
  // With an empty current folder, a file looked up by a relative path is not found, so the results
  // do not depend on where the tests are started.
  QVERIFY(QDir::setCurrent(m_emptyFolder.path()));
  QVERIFY(openView(m_view, { 64, 64 }));
}

void TestObjects::init()
{
  // The tests call the GL directly, so the view's context has to be current before any of them
  // runs.
  QVERIFY(m_view.makeCurrent());
  resetSharedRecords();
  m_experiment = std::make_unique<Experiment>();
  // Counts 0, 1, 2 and so on in place of chance, and is set before reset and step, so whatever
  // these draw is the same in each run.
  m_experiment->electron->setRandomSource([next = 0]() mutable { return next++; });
  m_experiment->electron->reset(3);
  for (int i = 0; i < 10; ++i)
    m_experiment->electron->step();
  m_scene = std::make_unique<ApparatusScene>(*m_experiment);
  m_scene->setResources(m_view.resources());
}

void TestObjects::piecesShareTheExperiment()
{
  // Compares addresses, not contents: a piece holding a copy would miss a later change, such as
  // the B that stateLeftBehind sets after the scene is built.
  Experiment* e = m_experiment.get();
  QCOMPARE(m_scene->diod->base->experiment, e);
  QCOMPARE(m_scene->diod->catod->experiment, e);
  QCOMPARE(m_scene->diod->glassAnod->experiment, e);
  QCOMPARE(m_scene->electron->experiment, e);
  QCOMPARE(m_scene->arrowB->experiment, e);
  QCOMPARE(m_scene->section->experiment, e);
}

void TestObjects::applyMaterial_data()
{
  // An index into the objects array of applyMaterial; the order there and the numbers in these
  // rows must change together.
  QTest::addColumn<int>("piece");
  // What the GL must hold afterwards, front and back: ambient, diffuse, specular, emission, then
  // the shininess as its integer part.
  QTest::addColumn<QList<float>>("expected");

  QTest::addRow("cathode, 12.8") << 0 << QList<float>{ 0.1745f,   0.01175f,  0.01175f,  1.0f,
                                                       0.61424f,  0.04136f,  0.04136f,  1.0f,
                                                       0.727811f, 0.626959f, 0.626959f, 1.0f,
                                                       0.5f,      0.1f,      0.0f,      1.0f,
                                                       12 };
  QTest::addRow("floor, 76.8") << 1 << QList<float>{ 0.04f, 0.04f, 0.04f, 1.0f, 0.17f, 0.17f,
                                                     0.17f, 0.90f, 0.6f,  0.6f, 0.6f,  0.7f,
                                                     0.0f,  0.0f,  0.0f,  1.0f, 76 };
  // 128 is the largest shininess the GL accepts. A greater one raises GL_INVALID_VALUE and leaves
  // the former value in place.
  QTest::addRow("glass, 128") << 2 << QList<float>{ 0.10f, 0.11f, 0.11f, 1.0f,  0.47f, 0.49f,
                                                    0.49f, 0.40f, 0.59f, 0.69f, 0.69f, 1.0f,
                                                    0.0f,  0.0f,  0.0f,  1.0f,  128 };
  QTest::addRow("spheres") << 3
                           << QList<float>{ 0.1f,  0.1f,  0.1f,      1.0f,      0.53f,     0.49f,
                                            0.40f, 0.70f, 0.774597f, 0.774597f, 0.774597f, 1.0f,
                                            0.0f,  0.0f,  0.0f,      1.0f,      64 };
}

void TestObjects::applyMaterial()
{
  QFETCH(int, piece);
  QFETCH(QList<float>, expected);

  const Object* objects[] = { m_scene->diod->catod.get(),
                              m_scene->plane.get(),
                              m_scene->diod->glassAnod.get(),
                              m_scene->electron.get() };
  ::applyMaterial(objects[piece]->material);

  // glGetMaterialfv takes one face at a time, so GL_FRONT_AND_BACK cannot be asked for here.
  for (GLenum face : { GL_FRONT, GL_BACK }) {
    const GLenum names[] = { GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION };
    for (int n = 0; n < 4; ++n) {
      GLfloat value[4];
      glGetMaterialfv(face, names[n], value);
      // Each of the four colours takes four places in the list: for specular (n = 2), green (i =
      // 1) is expected[9], which is 0.626959 for the cathode. Place 16 is left for the shininess.
      for (int i = 0; i < 4; ++i)
        QCOMPARE(value[i], expected[4 * n + i]);
    }
    GLfloat shininess = 0;
    glGetMaterialfv(face, GL_SHININESS, &shininess);
    QCOMPARE(shininess, expected[16]);
  }
}

void TestObjects::stateLeftBehind_data()
{
  QTest::addColumn<QString>("piece");
  QTest::addColumn<double>("B");
  // Texturing, blending, face culling, clip plane 0 after the draw: 1 on, 0 off, k kept.
  QTest::addColumn<QString>("switches");
  QTest::addColumn<int>("texture");        // the texture left bound: 0 or 1, -1 none
  QTest::addColumn<float>("ambientGreen"); // of the material left behind; -1 kept

  QTest::addRow("floor") << "floor" << 0.0016 << "00kk" << -1 << 0.04f;
  // The moving pieces look the same whatever was drawn before them: plain, opaque, the track
  // in the floor's material.
  QTest::addRow("spheres") << "spheres" << 0.0016 << "00kk" << -1 << 0.1f;
  QTest::addRow("track") << "track" << 0.0016 << "00kk" << -1 << 0.04f;
  QTest::addRow("cathode") << "cathode" << 0.0016 << "00kk" << -1 << 0.01175f;
  QTest::addRow("base") << "base" << 0.0016 << "1kkk" << 1 << 0.1f;
  QTest::addRow("glass") << "glass" << 0.0016 << "1000" << 0 << 0.11f;
  QTest::addRow("anode") << "anode" << 0.0016 << "1000" << 0 << 0.11f;
  QTest::addRow("bulb's near side") << "bulb" << 0.0016 << "1000" << 0 << 0.11f;
  QTest::addRow("indicator, B > 0") << "indicator" << 0.0016 << "00kk" << -1 << 0.15f;
  QTest::addRow("indicator, B < 0") << "indicator" << -0.0016 << "00kk" << -1 << 0.15f;
  // Without a field the indicator touches none of the switches, yet its material is still applied.
  QTest::addRow("indicator, B = 0") << "indicator" << 0.0 << "kkkk" << -1 << 0.15f;
  QTest::addRow("section") << "section" << 0.0016 << "kkkk" << -1 << 0.04f;
  QTest::addRow("XoY content") << "xoy" << 0.0016 << "00kk" << -1 << 0.04f;
}

void TestObjects::stateLeftBehind()
{
  QFETCH(QString, piece);
  QFETCH(double, B);
  QFETCH(QString, switches);
  QFETCH(int, texture);
  QFETCH(float, ambientGreen);

  m_experiment->B = B;
  const GLenum caps[4] = { GL_TEXTURE_2D, GL_BLEND, GL_CULL_FACE, GL_CLIP_PLANE0 };
  // Differs from the green of each row, so finding the expected value afterwards proves that the
  // piece applied its own material.
  const float sentinel = 0.77f;
  const Material before =
    makeMaterial({ 0, sentinel, 0, 1 }, { 0, 0, 0, 1 }, { 0, 0, 0, 1 }, { 0, 0, 0, 1 }, 1);

  // One start alone could not tell a switch that was set from one that was kept. With "00kk" the
  // first two must end off from both starts, and the last two must end as they began.
  for (bool start : { false, true }) {
    for (GLenum cap : caps)
      start ? glEnable(cap) : glDisable(cap);
    glBindTexture(GL_TEXTURE_2D, 0);
    ::applyMaterial(before);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Moves the matrix off the identity, so a piece that ended with glLoadIdentity instead of
    // restoring the matrix would be noticed.
    glTranslated(1, 2, 3);
    GLdouble matrixBefore[16], matrixAfter[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, matrixBefore);
    GLint depthBefore = 0, depthAfter = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);

    const ViewResources view = m_view.resources();
    if (piece == "floor")
      m_scene->plane->draw(view);
    else if (piece == "spheres")
      m_scene->electron->draw(view);
    else if (piece == "track")
      m_scene->electron->drawTrack();
    else if (piece == "cathode")
      m_scene->diod->catod->draw(view);
    else if (piece == "base")
      m_scene->diod->base->draw(view);
    else if (piece == "glass")
      m_scene->diod->glassAnod->draw(view);
    else if (piece == "anode")
      m_scene->diod->glassAnod->drawAnode(view);
    else if (piece == "bulb")
      m_scene->diod->glassAnod->drawBulbNearSide(view);
    else if (piece == "indicator")
      m_scene->arrowB->draw(view);
    else if (piece == "section")
      m_scene->section->draw(view);
    else
      m_scene->drawXoY(Camera::projectionXoY({ 64, 64 }, m_experiment->Ra, viewState));

    QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
    for (int i = 0; i < 4; ++i) {
      const QChar want = switches.at(i);
      // With "1000" and all switches on at the start, this gives on, off, off, off; a 'k' gives
      // the start itself.
      const bool expected = want == 'k' ? start : want == '1';
      QVERIFY2(bool(glIsEnabled(caps[i])) == expected,
               qPrintable(QStringLiteral("switch %1, starting %2").arg(i).arg(start)));
    }
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // The binding is separate from the GL_TEXTURE_2D switch, so it is checked by itself; name 0
    // means no texture is bound.
    QCOMPARE(GLuint(bound), texture < 0 ? 0u : m_view.textures().name(texture));
    GLfloat ambient[4];
    glGetMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    QCOMPARE(ambient[1], ambientGreen < 0 ? sentinel : ambientGreen);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    QCOMPARE(depthAfter, depthBefore);
    glGetDoublev(GL_MODELVIEW_MATRIX, matrixAfter);
    // Compared bit for bit, which a push and pop pass. Undoing a move with the opposite move could
    // leave rounding errors.
    QVERIFY(std::memcmp(matrixBefore, matrixAfter, sizeof matrixBefore) == 0);
  }
}

void TestObjects::batchSphereLooksLikeGluSphere_data()
{
  QTest::addColumn<float>("rotX");  // of the camera about x: which side of the sphere faces it
  QTest::addColumn<float>("angle"); // the electron's azimuth
  // One sphere is lit on both sides as the other pieces are, a bunch on the front only; the
  // others of a bunch lie out of view.
  QTest::addColumn<int>("count");

  // Turning by -80 degrees takes the z axis to about (0, 0.98, 0.17), so the camera looks from 10
  // degrees above the equator; 100 degrees gives (0, -0.98, -0.17), 10 degrees below it.
  QTest::addRow("from the side") << -80.0f << 0.0f << 1;
  // A slice of the sphere is 360 / 16 = 22.5 degrees wide. Neither 37 nor 200 is a multiple of
  // that, so the turned facets do not fall on the unturned ones.
  QTest::addRow("from above, turned") << 0.0f << 37.0f << 1;
  QTest::addRow("from below") << 100.0f << 200.0f << 1;
  QTest::addRow("bunch, from the side") << -80.0f << 0.0f << 3;
  QTest::addRow("bunch, from below") << 100.0f << 200.0f << 3;
}

// The batch stands in for one gluSphere per electron and must look the same: the near half
// shown and lit from the front, not the far inner half.
void TestObjects::batchSphereLooksLikeGluSphere()
{
  QFETCH(float, rotX);
  QFETCH(float, angle);
  QFETCH(int, count);

  const QSize size(64, 64);
  setProjection3D(0, size.width(), size.height());
  // stateLeftBehind ends with its switches on at the start of a draw, so some may still be on
  // here.
  for (GLenum cap : { GL_TEXTURE_2D, GL_BLEND, GL_CLIP_PLANE0, GL_FOG })
    glDisable(cap);
  glEnable(GL_CULL_FACE); // as the glass leaves it, and as the batch draws anyway
  Electron& electron = *m_experiment->electron;
  electron.reset(count);
  // Puts electron 0 at the origin, where the gluSphere is drawn.
  electron.r[0] = { 0, 0 };
  electron.angle[0] = angle;
  electron.height[0] = 0;
  for (int e = 1; e < count; ++e)
    electron.height[e] = 1000;
  const double radius = 1;
  SphereBatch batch(radius, 16, 16);

  const auto frame = [&](bool useBatch) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The GL transforms the position by the current modelview matrix, so it is set before the
    // camera moves: the light then stays fixed to the eye in both frames.
    glLightfv(GL_LIGHT0, GL_POSITION, lightSettings.position);
    glTranslatef(0, 0, -3);
    glRotatef(rotX, 1, 0, 0);
    ::applyMaterial(m_scene->electron->material);
    if (useBatch) {
      batch.draw(electron);
    } else {
      glPushMatrix();
      glRotatef(angle, 0, 0, 1);
      gluSphere(quadric(), radius, 16, 16);
      glPopMatrix();
    }
    return grabFramebuffer(size.width(), size.height());
  };
  const QImage glu = frame(false);
  const QImage batched = frame(true);
  glDisable(GL_CULL_FACE);

  int sphere = 0;
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      const QColor a = glu.pixelColor(x, y);
      const QColor b = batched.pixelColor(x, y);
      if (!isWhite(a))
        ++sphere;
      // The largest difference of the three channels: (200, 100, 50) against (203, 98, 50) gives 3
      // and passes.
      const int d = std::max({ std::abs(a.red() - b.red()),
                               std::abs(a.green() - b.green()),
                               std::abs(a.blue() - b.blue()) });
      QVERIFY2(d <= 4,
               qPrintable(
                 QStringLiteral("(%1, %2): %3 against %4").arg(x).arg(y).arg(b.name(), a.name())));
    }
  }
  // Two blank frames would match as well, so the gluSphere has to cover more than 4096 / 3 = 1365
  // pixels.
  QVERIFY(sphere > size.width() * size.height() / 3); // the sphere fills half the view
}

QTEST_MAIN(TestObjects)
#include "tst_objects.moc"
