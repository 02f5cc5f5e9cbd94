// SPDX-License-Identifier: MIT
// The drawable pieces: the materials they hand over and the GL state they leave behind.
#include "glview.h"

#include "model/experiment.h"
#include "scene/apparatusscene.h"

#include <QTemporaryDir>

#include <GL/gl.h>

#include <cstring>
#include <memory>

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

private:
  QTemporaryDir m_emptyFolder;
  SceneView m_view{ SceneView::Kind::Model3D, nullptr };
  std::unique_ptr<Experiment> m_experiment;
  ApparatusScene* m_scene = nullptr;
};

void TestObjects::initTestCase()
{
  createQuadric();
  QVERIFY(QDir::setCurrent(m_emptyFolder.path()));
  QVERIFY(openView(m_view, { 64, 64 }));
}

void TestObjects::init()
{
  QVERIFY(m_view.makeCurrent());
  resetSharedRecords();
  m_experiment = std::make_unique<Experiment>();
  m_experiment->electron->setRandomSource([next = 0]() mutable { return next++; });
  m_experiment->electron->reset(3);
  for (int i = 0; i < 10; ++i)
    m_experiment->electron->step();
  auto scene = std::make_unique<ApparatusScene>(*m_experiment);
  m_scene = scene.get();
  m_experiment->setView(std::move(scene));
}

void TestObjects::piecesShareTheExperiment()
{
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
  QTest::addColumn<int>("piece");
  QTest::addColumn<int>("shininess"); // what the GL must hold: the integer part

  QTest::addRow("cathode, 12.8") << 0 << 12;
  QTest::addRow("floor, 76.8") << 1 << 76;
  QTest::addRow("glass, 128") << 2 << 128;
}

void TestObjects::applyMaterial()
{
  QFETCH(int, piece);
  QFETCH(int, shininess);

  const Object* objects[] = { m_scene->diod->catod.get(),
                              m_scene->plane.get(),
                              m_scene->diod->glassAnod.get() };
  const Material& m = objects[piece]->material;
  ::applyMaterial(m);

  for (GLenum face : { GL_FRONT, GL_BACK }) {
    GLfloat value[4];
    glGetMaterialfv(face, GL_SHININESS, value);
    QCOMPARE(value[0], float(shininess));
    const struct
    {
      GLenum name;
      const float* expected;
    } colours[] = { { GL_AMBIENT, m.ambient },
                    { GL_DIFFUSE, m.diffuse },
                    { GL_SPECULAR, m.specular },
                    { GL_EMISSION, m.emission } };
    for (const auto& c : colours) {
      glGetMaterialfv(face, c.name, value);
      for (int i = 0; i < 4; ++i)
        QCOMPARE(value[i], c.expected[i]);
    }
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
  QTest::addRow("spheres") << "spheres" << 0.0016 << "kkkk" << -1 << 0.1f;
  QTest::addRow("track") << "track" << 0.0016 << "kkkk" << -1 << -1.0f;
  QTest::addRow("cathode") << "cathode" << 0.0016 << "00kk" << -1 << 0.01175f;
  QTest::addRow("base") << "base" << 0.0016 << "1kkk" << 1 << 0.1f;
  QTest::addRow("glass") << "glass" << 0.0016 << "k000" << 0 << 0.11f;
  QTest::addRow("indicator, B > 0") << "indicator" << 0.0016 << "00kk" << -1 << 0.15f;
  QTest::addRow("indicator, B < 0") << "indicator" << -0.0016 << "00kk" << -1 << 0.15f;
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
  const float sentinel = 0.77f;
  const Material before =
    makeMaterial({ 0, sentinel, 0, 1 }, { 0, 0, 0, 1 }, { 0, 0, 0, 1 }, { 0, 0, 0, 1 }, 1);

  for (bool start : { false, true }) {
    for (GLenum cap : caps)
      start ? glEnable(cap) : glDisable(cap);
    glBindTexture(GL_TEXTURE_2D, 0);
    ::applyMaterial(before);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(1, 2, 3);
    GLdouble matrixBefore[16], matrixAfter[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, matrixBefore);
    GLint depthBefore = 0, depthAfter = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);

    if (piece == "floor")
      m_scene->plane->draw();
    else if (piece == "spheres")
      m_scene->electron->draw();
    else if (piece == "track")
      m_scene->electron->drawTrack();
    else if (piece == "cathode")
      m_scene->diod->catod->draw();
    else if (piece == "base")
      m_scene->diod->base->draw();
    else if (piece == "glass")
      m_scene->diod->glassAnod->draw();
    else if (piece == "indicator")
      m_scene->arrowB->draw();
    else if (piece == "section")
      m_scene->section->draw();
    else
      m_scene->drawXoY();

    QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
    for (int i = 0; i < 4; ++i) {
      const QChar want = switches.at(i);
      const bool expected = want == 'k' ? start : want == '1';
      QVERIFY2(bool(glIsEnabled(caps[i])) == expected,
               qPrintable(QStringLiteral("switch %1, starting %2").arg(i).arg(start)));
    }
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    QCOMPARE(GLuint(bound), texture < 0 ? 0u : currentTexture(texture));
    GLfloat ambient[4];
    glGetMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    QCOMPARE(ambient[1], ambientGreen < 0 ? sentinel : ambientGreen);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    QCOMPARE(depthAfter, depthBefore);
    glGetDoublev(GL_MODELVIEW_MATRIX, matrixAfter);
    QVERIFY(std::memcmp(matrixBefore, matrixAfter, sizeof matrixBefore) == 0);
  }
}

QTEST_MAIN(TestObjects)
#include "tst_objects.moc"
