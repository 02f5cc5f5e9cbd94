// SPDX-License-Identifier: MIT
// The engine in a real GL window: contexts, projections and what the two views show.
#include "glview.h"

#include "model/experiment.h"
#include "scene/apparatusscene.h"
#include "scene/batches.h"
#include "scene/displaylists.h"
#include "scene/objects.h"
#include "scene/stillpicture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

class TestEngine : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase();
  void init();

  void contextFailuresAreReported_data();
  void contextFailuresAreReported();
  void projection_data();
  void projection();
  void background_data();
  void background();
  void cathodeGlowsOnAxis_data();
  void cathodeGlowsOnAxis();
  void inductionArrow_data();
  void inductionArrow();
  void axesOverlay_data();
  void axesOverlay();
  void xoyRingFollowsRa_data();
  void xoyRingFollowsRa();
  void drawingOnlyDraws_data();
  void drawingOnlyDraws();
  void panelPassesInputOn();
  void mergedTrackLooksTheSame_data();
  void mergedTrackLooksTheSame();
  void displayListsLookTheSame_data();
  void displayListsLookTheSame();
  void changeRecompilesList_data();
  void changeRecompilesList();
  void stillPictureLooksTheSame_data();
  void stillPictureLooksTheSame();
  void idleViewLetsKeptPictureGo();
  void stillPictureFollowsLight_data();
  void stillPictureFollowsLight();
  void windowShowsEveryFrame();
  void fittedSpheresLookTheSame_data();
  void fittedSpheresLookTheSame();
  void denseTrackStaysWhole_data();
  void denseTrackStaysWhole();
  void fittedDiscsLookTheSame_data();
  void fittedDiscsLookTheSame();

private:
  QSize size() const { return m_view.window()->size(); }
  QColor pixel3D(QVector3D point);
  QImage frame3D();
  void runUntilPictureKept();

  QTemporaryDir m_emptyFolder;
  SceneView m_view{ SceneView::Kind::Model3D, nullptr };
  std::unique_ptr<Experiment> m_experiment;
  std::unique_ptr<ApparatusScene> m_scene;
  bool m_initGLResult = true;
};

void TestEngine::initTestCase()
{
  createQuadric();
  // No texture bitmaps anywhere: every view here runs on the plain stand-in textures, so all
  // the pictures below also show that a missing bitmap leaves the view lit and depth-tested.
  QVERIFY(m_emptyFolder.isValid());
  QVERIFY(QDir::setCurrent(m_emptyFolder.path()));
  setAssetSearchPath({});
  QVERIFY(openView(m_view, { 480, 360 }));
  QCOMPARE(QOpenGLContext::currentContext(), m_view.context().context.get());
  m_initGLResult = m_view.texturesLoaded();
}

void TestEngine::init()
{
  QVERIFY(m_view.makeCurrent());
  DisplayLists::setEnabled(true);
  TrackBatch::setMerging(true);
  TrackBatch::setSegmentBudget(10'000);
  StillPicture::setEnabled(true);
  SphereBatch::setFittingToSize(true);
  resetSharedRecords();
  applyBackground();
  applyLightAmbient();
  applyLightDiffuse();
  applyLightSpecular();
  setFog(false);
  m_experiment = std::make_unique<Experiment>();
  m_experiment->electron->setRandomSource([next = 0]() mutable { return next++; });
  m_experiment->electron->reset(1, 90); // electron 0 on the +y side of the cathode
  m_scene = std::make_unique<ApparatusScene>(*m_experiment);
  m_scene->setResources(m_view.resources());
  setProjection3D(0, m_view.window()->width(), m_view.window()->height());
}

QColor TestEngine::pixel3D(QVector3D point)
{
  renderView3D(*m_scene, size());
  return m_view.grab().pixelColor(screenPoint3D(point, size(), viewState));
}

// One 3D frame of the test's scene into the view, read back.
QImage TestEngine::frame3D()
{
  renderView3D(*m_scene, size());
  return grabFramebuffer(size().width(), size().height());
}

// Twenty electrons a little way into their run, drawn until the view keeps a picture of what
// stands still: the window shows the frames at its size, which have stayed alike for a few.
void TestEngine::runUntilPictureKept()
{
  m_experiment->electron->reset(20);
  for (int i = 0; i < 40; ++i)
    m_experiment->electron->step();
  frame3D();
  m_view.present();
  for (int i = 0; i < 4; ++i)
    frame3D();
}

void TestEngine::contextFailuresAreReported_data()
{
  QTest::addColumn<bool>("withWindow");
  QTest::addColumn<QStringList>("messages");

  QTest::addRow("no window") << false
                             << QStringList{ "Can't Find A Suitable PixelFormat.",
                                             "Can't Set The PixelFormat." };
  QTest::addRow("window without GL surface")
    << true << QStringList{ "Can't Set The PixelFormat.", "Can't activate GLRC." };
}

void TestEngine::contextFailuresAreReported()
{
  QFETCH(bool, withWindow);
  QFETCH(QStringList, messages);

  QWindow rasterWindow;
  rasterWindow.setSurfaceType(QSurface::RasterSurface);
  rasterWindow.create();

  if (withWindow)
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("makeCurrent.*non-opengl surface"));
  QStringList reported;
  setGLErrorReporter([&reported](const QString& message) { reported << message; });
  GLContextRecord record;
  const bool ok = createGLContext(withWindow ? &rasterWindow : nullptr, record);
  setGLErrorReporter({});

  QVERIFY(!ok);
  QCOMPARE(reported, messages);
  releaseGLContext(record);
  releaseGLContext(record);
  QVERIFY(!record.context);
  QVERIFY(!record.window);
}

void TestEngine::projection_data()
{
  QTest::addColumn<bool>("xoy");
  QTest::addColumn<int>("height");
  QTest::addColumn<double>("Ra");
  QTest::addColumn<int>("viewportHeight");
  QTest::addColumn<double>("scaleX"); // the projection's x and y scale factors
  QTest::addColumn<double>("scaleY");

  const int w = 200;
  const double f = 1 / std::tan(22.5 * std::numbers::pi / 180);
  QTest::addRow("3D") << false << 100 << 0.006 << 100 << f / 2.0 << f;
  QTest::addRow("3D, height 0") << false << 0 << 0.006 << 1 << f / w << f;
  // The XoY box spans +-1.04 Ra in drawing units (centimetres), square whatever the viewport.
  QTest::addRow("XoY, Ra 6 mm") << true << 100 << 0.006 << 100 << 1 / 0.624 << 1 / 0.624;
  QTest::addRow("XoY, Ra 9.9 mm") << true << 100 << 0.0099 << 100 << 1 / 1.0296 << 1 / 1.0296;
  QTest::addRow("XoY, height 0") << true << 0 << 0.002 << 1 << 1 / 0.208 << 1 / 0.208;
}

void TestEngine::projection()
{
  QFETCH(bool, xoy);
  QFETCH(int, height);
  QFETCH(double, Ra);
  QFETCH(int, viewportHeight);
  QFETCH(double, scaleX);
  QFETCH(double, scaleY);

  m_experiment->Ra = Ra;
  if (xoy)
    setProjectionXoY(0, 200, height, *m_experiment);
  else
    setProjection3D(0, 200, height);

  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  QCOMPARE(viewport[2], 200);
  QCOMPARE(viewport[3], viewportHeight);
  GLdouble m[16];
  glGetDoublev(GL_PROJECTION_MATRIX, m);
  QVERIFY(qAbs(m[0] - scaleX) < 1e-6 * scaleX);
  QVERIFY(qAbs(m[5] - scaleY) < 1e-6 * scaleY);
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  QCOMPARE(mode, GL_MODELVIEW);
}

void TestEngine::background_data()
{
  QTest::addColumn<bool>("xoy");
  QTest::addColumn<QColor>("colour");

  QTest::addRow("3D, default") << false << QColor(Qt::white);
  QTest::addRow("XoY, default") << true << QColor(Qt::white);
  QTest::addRow("3D, black") << false << QColor(Qt::black);
  QTest::addRow("XoY, blue") << true << QColor(Qt::blue);
}

void TestEngine::background()
{
  QFETCH(bool, xoy);
  QFETCH(QColor, colour);

  lightSettings.background[0] = colour.redF();
  lightSettings.background[1] = colour.greenF();
  lightSettings.background[2] = colour.blueF();
  applyBackground();
  if (xoy) {
    setProjectionXoY(0, m_view.window()->width(), m_view.window()->height(), *m_experiment);
    renderViewXoY(*m_scene, size());
  } else {
    renderView3D(*m_scene, size());
  }
  const QImage frame = m_view.grab();
  // The top corners lie outside every piece in both views.
  QCOMPARE(frame.pixelColor(2, 2), colour);
  QCOMPARE(frame.pixelColor(frame.width() - 3, 2), colour);
}

void TestEngine::cathodeGlowsOnAxis_data()
{
  QTest::addColumn<float>("z");

  // Just above the socket's top face (drawn after the cathode, so only the depth test keeps
  // the cathode in front), the middle and near the top of the cathode.
  QTest::addRow("foot") << 1.0f;
  QTest::addRow("middle") << 2.0f;
  QTest::addRow("top") << 3.2f;
}

void TestEngine::cathodeGlowsOnAxis()
{
  QFETCH(float, z);

  QVERIFY(!m_initGLResult); // the stand-in textures are in use
  const QColor onAxis = pixel3D({ 0, 0, z });
  QVERIFY2(isReddish(onAxis), qPrintable(onAxis.name()));
  // Beside the cathode, inside the anode, only the neutral glass covers the background.
  const QColor glass = pixel3D({ 0.45f, 0, z });
  QVERIFY2(!isReddish(glass), qPrintable(glass.name()));
}

void TestEngine::inductionArrow_data()
{
  QTest::addColumn<double>("B");
  QTest::addColumn<bool>("shown");
  QTest::addColumn<bool>("above"); // something drawn above the arrow's foot
  QTest::addColumn<bool>("below");

  QTest::addRow("B > 0") << 0.0016 << true << true << false;
  QTest::addRow("B < 0") << -0.0016 << true << false << true;
  QTest::addRow("B = 0") << 0.0 << true << false << false;
  QTest::addRow("hidden") << 0.0016 << false << false << false;
  QTest::addRow("largest B") << 0.01 << true << true << false;
}

void TestEngine::inductionArrow()
{
  QFETCH(double, B);
  QFETCH(bool, shown);
  QFETCH(bool, above);
  QFETCH(bool, below);

  // The arrow's foot is at (-2.5, 0, 2); without the floor only white lies around it.
  m_experiment->B = B;
  displayFlags.showFloor = false;
  displayFlags.showArrowB = shown;
  renderView3D(*m_scene, size());
  const QImage frame = m_view.grab();
  const QColor up = frame.pixelColor(screenPoint3D({ -2.5f, 0, 2.25f }, size(), viewState));
  const QColor down = frame.pixelColor(screenPoint3D({ -2.5f, 0, 1.75f }, size(), viewState));

  QCOMPARE(!isWhite(up), above);
  QCOMPARE(!isWhite(down), below);
  for (const QColor& c : { up, down })
    if (!isWhite(c))
      QVERIFY2(c.green() > c.red() && c.green() > c.blue(), qPrintable(c.name()));
}

void TestEngine::axesOverlay_data()
{
  QTest::addColumn<bool>("showAxes");

  QTest::addRow("shown") << true;
  QTest::addRow("hidden") << false;
}

void TestEngine::axesOverlay()
{
  QFETCH(bool, showAxes);

  // Nothing else in the upper left quarter: no floor, no indicator.
  displayFlags.showFloor = false;
  displayFlags.showAxes = showAxes;
  m_experiment->B = 0;
  renderView3D(*m_scene, size());
  const QImage frame = m_view.grab();
  int reds = 0, blues = 0;
  for (int y = 0; y < frame.height() / 2; ++y) {
    for (int x = 0; x < frame.width() / 3; ++x) {
      const QColor c = frame.pixelColor(x, y);
      reds += c.red() > c.green() + 60 && c.red() > c.blue() + 60;
      blues += c.blue() > c.red() + 60 && c.blue() > c.green() + 60;
    }
  }
  QCOMPARE(reds > 0, showAxes);
  QCOMPARE(blues > 0, showAxes);
  // The overlay hands lighting and the depth test back for the next frame.
  QVERIFY(glIsEnabled(GL_LIGHTING));
  QVERIFY(glIsEnabled(GL_DEPTH_TEST));
}

void TestEngine::xoyRingFollowsRa_data()
{
  QTest::addColumn<double>("Ra");
  QTest::addColumn<double>("Rc");

  QTest::addRow("defaults") << 0.006 << 0.003;
  QTest::addRow("largest anode, thin cathode") << 0.0099 << 0.001;
  QTest::addRow("small anode") << 0.002 << 0.0012;
}

void TestEngine::xoyRingFollowsRa()
{
  QFETCH(double, Ra);
  QFETCH(double, Rc);

  m_experiment->Ra = Ra;
  m_experiment->Rc = Rc;
  m_experiment->electron->reset(1, 90); // the marker on +y, away from the probes below
  const int side = m_view.window()->height();
  setProjectionXoY(0, side, side, *m_experiment);
  renderViewXoY(*m_scene, size());
  const QImage frame = m_view.grab();

  // Pixels per drawing unit: the half side spans 1.04 Ra.
  const double scale = side / 2.0 / (Ra * 104);
  const double centre = side / 2.0;
  const double cathodeEdge = Rc * 100 * scale;
  const double ringMiddle = Ra * 101 * scale;
  const double gapMiddle = (cathodeEdge + Ra * 100 * scale) / 2;
  const double outside = side / 2.0 - 1.5;

  // Along +x, -x and -y from the centre.
  for (const QPointF dir : { QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1) }) {
    auto at = [&](double r) {
      return frame.pixelColor(int(centre + dir.x() * r), int(centre + dir.y() * r));
    };
    QVERIFY(isDark(at(0)));
    QVERIFY(isDark(at(cathodeEdge * 0.8)));
    QVERIFY(isWhite(at(gapMiddle)));
    QVERIFY(isDark(at(ringMiddle)));
    QVERIFY(isWhite(at(outside)));
  }
}

void TestEngine::drawingOnlyDraws_data()
{
  QTest::addColumn<bool>("xoy");
  QTest::addRow("3D") << false;
  QTest::addRow("XoY") << true;
}

// A run advances in the frame loop, not in the views: frames drawn while running, however many,
// leave the electrons where they are.
void TestEngine::drawingOnlyDraws()
{
  QFETCH(bool, xoy);

  m_experiment->start(3);
  m_experiment->advance();
  const point2d at = m_experiment->electron->r[0];
  for (int frame = 0; frame < 5; ++frame)
    QVERIFY(xoy ? renderViewXoY(*m_scene, size()) : renderView3D(*m_scene, size()));
  QCOMPARE(int(m_experiment->electron->trajectory.size()), 1);
  QCOMPARE(m_experiment->electron->r[0].x, at.x);
  QCOMPARE(m_experiment->electron->r[0].y, at.y);
}

void TestEngine::panelPassesInputOn()
{
  GLPanelWindow& window = *m_view.window();
  QStringList seen;
  auto mouse = [&seen](const char* what) {
    return [&seen, what](QMouseEvent* e) {
      seen << QStringLiteral("%1 %2,%3").arg(what).arg(e->position().x()).arg(e->position().y());
    };
  };
  connect(&window, &GLPanelWindow::mousePressed, this, mouse("press"));
  connect(&window, &GLPanelWindow::mouseMoved, this, mouse("move"));
  connect(&window, &GLPanelWindow::mouseReleased, this, mouse("release"));

  QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(10, 12));
  QTest::mouseMove(&window, QPoint(20, 15));
  QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(21, 16));
  disconnect(&window, nullptr, this, nullptr);

  // QTest adds moves of its own before a press or a release; what we sent must come through in
  // order, with positions and keys intact.
  const QStringList sent{ "press 10,12", "move 20,15", "release 21,16" };
  qsizetype from = 0;
  for (const QString& event : sent) {
    from = seen.indexOf(event, from);
    QVERIFY2(from >= 0, qPrintable(event + " in " + seen.join("; ")));
  }
}

void TestEngine::mergedTrackLooksTheSame_data()
{
  QTest::addColumn<bool>("xoy");
  QTest::addColumn<int>("steps");
  QTest::addColumn<float>("offsetZ"); // the camera's distance, shared by both views
  QTest::addColumn<float>("rotX");
  QTest::addColumn<float>("xoyScale");

  QTest::addRow("3D, short run") << false << 2'000 << -5.0f << -80.0f << 1.0f;
  QTest::addRow("3D, long run") << false << 100'000 << -5.0f << -60.0f << 1.0f;
  QTest::addRow("3D, long run from above") << false << 100'000 << -10.0f << 0.0f << 1.0f;
  QTest::addRow("3D, long run close up") << false << 100'000 << -3.5f << -70.0f << 1.0f;
  QTest::addRow("XoY, long run") << true << 100'000 << -10.0f << -80.0f << 1.0f;
  QTest::addRow("XoY, long run zoomed in") << true << 100'000 << -10.0f << -80.0f << 1.8f;
}

// Merging the segments the view cannot tell apart changes nothing the user sees, also after
// the view has been drawn from further away (the merged track is rebuilt when zooming in).
void TestEngine::mergedTrackLooksTheSame()
{
  QFETCH(bool, xoy);
  QFETCH(int, steps);
  QFETCH(float, offsetZ);
  QFETCH(float, rotX);
  QFETCH(float, xoyScale);

  Electron& electron = *m_experiment->electron;
  m_experiment->B = 0.003; // turns back at once: the run goes round the same loops
  electron.reset(1, 90);
  for (int i = 0; i < steps; ++i)
    electron.step();
  QVERIFY(electron.trajectory.size() > size_t(steps) / 2);
  const QSize s = size();
  if (xoy)
    setProjectionXoY(0, s.width(), s.height(), *m_experiment);
  const auto frame = [&] {
    xoy ? renderViewXoY(*m_scene, size()) : renderView3D(*m_scene, size());
    return grabFramebuffer(s.width(), s.height());
  };

  viewState.offsetZ = offsetZ;
  viewState.rotX = rotX;
  viewState.xoyScale = xoyScale;
  // The merging of segments alone: a path dense enough to be thinned has a test of its own.
  TrackBatch::setSegmentBudget(std::size_t(-1));
  TrackBatch::setMerging(false);
  frame(); // a frame leaves material state behind that the next one starts from
  const QImage every = frame();
  TrackBatch::setMerging(true);
  viewState.offsetZ = -20; // further away first: a coarser grid
  viewState.xoyScale = 1;
  frame();
  viewState.offsetZ = offsetZ;
  viewState.xoyScale = xoyScale;
  frame();
  const QImage merged = frame();
  auto* scene = m_scene.get();
  const size_t segments = scene->electron->track().segmentsDrawn();

  const QImage plain = [&] {
    electron.clearTrajectory();
    frame();
    return frame();
  }();
  const auto near = [&](const QImage& image, int x, int y, QColor c) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        if (!image.rect().contains(x + dx, y + dy))
          continue;
        const QColor o = image.pixelColor(x + dx, y + dy);
        if (std::max({ std::abs(o.red() - c.red()),
                       std::abs(o.green() - c.green()),
                       std::abs(o.blue() - c.blue()) }) <= 8)
          return true;
      }
    return false;
  };
  // Each track pixel of either picture is found in the other within a pixel: no piece of the
  // track lost or added, only the odd pixel of a line moved by less than its width.
  int track = 0;
  int moved = 0;
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) {
      const QColor a = every.pixelColor(x, y);
      const QColor b = merged.pixelColor(x, y);
      if (a != plain.pixelColor(x, y))
        ++track;
      if (a == b)
        continue;
      ++moved;
      const QColor background = plain.pixelColor(x, y);
      QVERIFY2((a == background || near(merged, x, y, a)) &&
                 (b == background || near(every, x, y, b)),
               qPrintable(
                 QStringLiteral("(%1, %2): %3 against %4").arg(x).arg(y).arg(b.name(), a.name())));
    }
  }
  QVERIFY(track > 100); // the track shows
  QVERIFY2(moved <= track / 50, qPrintable(QString::number(moved)));
  // And the merging does merge: far fewer segments than points on a run that goes round.
  if (steps >= 100'000)
    QVERIFY2(segments < size_t(steps) / 2, qPrintable(QString::number(segments)));
}

namespace {

// How two pictures of one size differ: the largest difference of any channel of any pixel and
// where it is, and how many pixels differ by more than `limit` and by more than `farLimit`.
struct Differences
{
  int largest = 0;
  QPoint at;
  int beyond = 0;
  int farBeyond = 0;
};

Differences differences(const QImage& a, const QImage& b, int limit = 255, int farLimit = 255)
{
  Differences found;
  if (a.size() != b.size())
    return { 256, {}, 1, 1 };
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y);
      const QColor q = b.pixelColor(x, y);
      const int d = std::max({ std::abs(p.red() - q.red()),
                               std::abs(p.green() - q.green()),
                               std::abs(p.blue() - q.blue()) });
      found.beyond += d > limit;
      found.farBeyond += d > farLimit;
      if (d > found.largest) {
        found.largest = d;
        found.at = { x, y };
      }
    }
  return found;
}

// A frame drawn over a kept picture against the same frame drawn whole: a few levels anywhere,
// where the glass in front is blended in one step instead of layer by layer, a little more in
// the odd pixel at a sphere's edge, and more only in the odd pixel where two surfaces touch and
// the depth test may go either way. An electron left behind or glass missing over one differs
// by dozens of levels in dozens of pixels. Empty when alike, otherwise what differs.
QString unlikeWhole(const QImage& whole, const QImage& kept)
{
  const Differences found = differences(whole, kept, 3, 12);
  if (found.beyond <= 16 && found.farBeyond <= 3)
    return {};
  return QStringLiteral("%1 pixels differ by more than 3, %2 by more than 12, (%3, %4) by %5")
    .arg(found.beyond)
    .arg(found.farBeyond)
    .arg(found.at.x())
    .arg(found.at.y())
    .arg(found.largest);
}

// The largest difference of any channel of any pixel, and where it is.
std::pair<int, QPoint> largestDifference(const QImage& a, const QImage& b)
{
  const Differences found = differences(a, b);
  return { found.largest, found.at };
}

} // namespace

void TestEngine::displayListsLookTheSame_data()
{
  QTest::addColumn<bool>("xoy");
  QTest::addColumn<float>("rotX");
  QTest::addColumn<float>("rotY");
  QTest::addColumn<float>("offsetZ");
  QTest::addColumn<double>("B");
  QTest::addColumn<bool>("floor");
  QTest::addColumn<bool>("fog");
  QTest::addColumn<int>("steps");

  QTest::addRow("3D, as started") << false << -80.0f << 0.0f << -10.0f << 0.0016 << true << false
                                  << 0;
  QTest::addRow("3D, from above, B < 0")
    << false << 0.0f << 30.0f << -8.0f << -0.004 << true << false << 500;
  QTest::addRow("3D, close up, turned")
    << false << -65.0f << 120.0f << -4.0f << 0.002 << true << false << 2'000;
  QTest::addRow("3D, from below, no floor")
    << false << -120.0f << 200.0f << -9.0f << 0.0016 << false << false << 0;
  QTest::addRow("3D, fog, B = 0") << false << -70.0f << 45.0f << -12.0f << 0.0 << true << true
                                  << 300;
  QTest::addRow("XoY") << true << -80.0f << 0.0f << -10.0f << 0.0016 << true << false << 2'000;
  QTest::addRow("XoY, B < 0") << true << -80.0f << 0.0f << -10.0f << -0.003 << true << false << 300;
}

// The still pieces compiled into lists draw the very picture they drew one by one.
void TestEngine::displayListsLookTheSame()
{
  QFETCH(bool, xoy);
  QFETCH(float, rotX);
  QFETCH(float, rotY);
  QFETCH(float, offsetZ);
  QFETCH(double, B);
  QFETCH(bool, floor);
  QFETCH(bool, fog);
  QFETCH(int, steps);

  m_experiment->B = B;
  for (int i = 0; i < steps; ++i)
    m_experiment->electron->step();
  viewState.rotX = rotX;
  viewState.rotY = rotY;
  viewState.offsetZ = offsetZ;
  displayFlags.showFloor = floor;
  setFog(fog);
  const QSize s = size();
  if (xoy)
    setProjectionXoY(0, s.width(), s.height(), *m_experiment);
  const auto frame = [&] {
    xoy ? renderViewXoY(*m_scene, size()) : renderView3D(*m_scene, size());
    return grabFramebuffer(s.width(), s.height());
  };

  DisplayLists::setEnabled(false);
  frame(); // a frame leaves material state behind that the next one starts from
  const QImage immediate = frame();
  DisplayLists::setEnabled(true);
  const int compiledBefore = m_view.displayLists().compilations();
  const QImage compiling = frame();
  const QImage listed = frame();
  setFog(false);
  QVERIFY(m_view.displayLists().attached());
  // Everything still was compiled once at most, not again on the second frame.
  QVERIFY(m_view.displayLists().compilations() <= compiledBefore + DisplayLists::PieceCount);

  QVERIFY(immediate != QImage(s, immediate.format())); // something was drawn
  for (const QImage* image : { &compiling, &listed }) {
    const auto [difference, at] = largestDifference(immediate, *image);
    QVERIFY2(
      difference <= 2,
      qPrintable(QStringLiteral("(%1, %2) differs by %3").arg(at.x()).arg(at.y()).arg(difference)));
  }
}

void TestEngine::changeRecompilesList_data()
{
  QTest::addColumn<bool>("xoy");
  QTest::addColumn<QString>("parameter");
  QTest::addColumn<double>("value");

  QTest::addRow("3D, Ra") << false << "Ra" << 0.008;
  QTest::addRow("3D, Rc") << false << "Rc" << 0.0015;
  QTest::addRow("3D, B turned round") << false << "B" << -0.0016;
  QTest::addRow("3D, B larger") << false << "B" << 0.006;
  QTest::addRow("3D, B off") << false << "B" << 0.0;
  QTest::addRow("3D, floor off") << false << "floor" << 0.0;
  QTest::addRow("3D, indicator off") << false << "arrow" << 0.0;
  QTest::addRow("XoY, Ra") << true << "Ra" << 0.008;
  QTest::addRow("XoY, Rc") << true << "Rc" << 0.0045;
}

// A list compiled before a parameter changed is not shown after it: the view then draws what
// a view opened afresh on the changed apparatus draws (with lists of its own context).
void TestEngine::changeRecompilesList()
{
  QFETCH(bool, xoy);
  QFETCH(QString, parameter);
  QFETCH(double, value);

  const QSize s = size();
  const auto frame = [&] {
    setProjection3D(0, s.width(), s.height());
    if (xoy)
      setProjectionXoY(0, s.width(), s.height(), *m_experiment);
    xoy ? renderViewXoY(*m_scene, size()) : renderView3D(*m_scene, size());
    return grabFramebuffer(s.width(), s.height());
  };
  frame();
  const QImage before = frame();

  if (parameter == "Ra")
    m_experiment->Ra = value;
  else if (parameter == "Rc")
    m_experiment->Rc = value;
  else if (parameter == "B")
    m_experiment->B = value;
  else if (parameter == "floor")
    displayFlags.showFloor = value != 0;
  else
    displayFlags.showArrowB = value != 0;
  frame();
  const QImage after = frame();
  QVERIFY(after != before); // the change shows
  DisplayLists::setEnabled(false);
  frame();
  const QImage immediate = frame();
  DisplayLists::setEnabled(true);
  {
    const auto [difference, at] = largestDifference(immediate, after);
    QVERIFY2(
      difference <= 2,
      qPrintable(QStringLiteral("(%1, %2) differs by %3").arg(at.x()).arg(at.y()).arg(difference)));
  }

  SceneView fresh(xoy ? SceneView::Kind::ProjectionXoY : SceneView::Kind::Model3D,
                  m_experiment.get());
  QVERIFY(openView(fresh, s));
  QVERIFY(fresh.context().context.get() != m_view.context().context.get());
  fresh.resize(s, fresh.window()->devicePixelRatio());
  fresh.render();
  fresh.render();
  const QImage expected = fresh.grab();
  QVERIFY(fresh.displayLists().compilations() > 0);
  fresh.release();
  QVERIFY(m_view.makeCurrent());

  // Every context draws the same picture from the same lists and textures (their smallest
  // levels too, which the glass's outline and the rim of the base are drawn from). A stale list
  // differs by far more: in these rows 143 pixels or more by over 16 levels, up to 59 or more.
  const Differences found = differences(expected, after, 2, 16);
  QVERIFY2(found.beyond == 0,
           qPrintable(QStringLiteral("%1 pixels differ, %2 of them by more than 16; (%3, %4) by %5")
                        .arg(found.beyond)
                        .arg(found.farBeyond)
                        .arg(found.at.x())
                        .arg(found.at.y())
                        .arg(found.largest)));
}

void TestEngine::stillPictureLooksTheSame_data()
{
  QTest::addColumn<float>("rotX");
  QTest::addColumn<float>("rotY");
  QTest::addColumn<float>("offsetZ");
  QTest::addColumn<double>("B");
  QTest::addColumn<bool>("floor");
  QTest::addColumn<bool>("indicator");
  QTest::addColumn<bool>("fog");
  QTest::addColumn<bool>("axes");
  QTest::addColumn<int>("electrons");
  QTest::addColumn<int>("steps");
  // Whether the moving pieces stay inside part of the window, so that only that part is drawn.
  QTest::addColumn<bool>("partial");

  QTest::addRow("as started, 100 electrons")
    << -80.0f << 0.0f << -10.0f << 0.0016 << true << true << false << false << 100 << 40 << true;
  QTest::addRow("one electron, long track")
    << -80.0f << 0.0f << -10.0f << 0.0016 << true << true << false << false << 1 << 3'000 << true;
  QTest::addRow("from above, B < 0")
    << 0.0f << 30.0f << -8.0f << -0.004 << true << true << false << false << 100 << 40 << true;
  QTest::addRow("close up, turned")
    << -65.0f << 120.0f << -4.0f << 0.002 << true << true << false << false << 30 << 200 << true;
  QTest::addRow("close up, from inside the bulb")
    << -80.0f << 0.0f << -1.5f << 0.0016 << true << true << false << false << 100 << 40 << false;
  QTest::addRow("from the side, indicator in front")
    << -80.0f << 90.0f << -10.0f << 0.003 << true << true << false << false << 100 << 40 << true;
  QTest::addRow("from below, no floor, no indicator")
    << -120.0f << 200.0f << -9.0f << 0.0016 << false << false << false << false << 100 << 40
    << true;
  QTest::addRow("fog, axes, B = 0")
    << -70.0f << 45.0f << -12.0f << 0.0 << true << true << true << true << 50 << 40 << true;
  // Spheres that reached the anode sit across its wall.
  QTest::addRow("electrons at the anode")
    << -60.0f << 20.0f << -7.0f << 0.0 << true << true << false << false << 100 << 3'000 << true;
}

// Frames drawn over the kept still picture, whole or only where the electrons move, show what
// frames drawn whole show, run on and the track growing.
void TestEngine::stillPictureLooksTheSame()
{
  QFETCH(float, rotX);
  QFETCH(float, rotY);
  QFETCH(float, offsetZ);
  QFETCH(double, B);
  QFETCH(bool, floor);
  QFETCH(bool, indicator);
  QFETCH(bool, fog);
  QFETCH(bool, axes);
  QFETCH(int, electrons);
  QFETCH(int, steps);
  QFETCH(bool, partial);

  m_experiment->B = B;
  m_experiment->electron->reset(electrons);
  for (int i = 0; i < steps; ++i)
    m_experiment->electron->step();
  QCOMPARE(m_experiment->electron->beyondAnode(),
           QByteArray(QTest::currentDataTag()).contains("anode"));
  viewState.rotX = rotX;
  viewState.rotY = rotY;
  viewState.offsetZ = offsetZ;
  displayFlags.showFloor = floor;
  displayFlags.showArrowB = indicator;
  displayFlags.showAxes = axes;
  setFog(fog);
  const QSize s = size();
  const auto frame = [&] {
    renderView3D(*m_scene, size());
    return grabFramebuffer(s.width(), s.height());
  };
  const auto whole = [&] {
    StillPicture::setEnabled(false);
    const QImage image = frame();
    StillPicture::setEnabled(true);
    return image;
  };
  const auto compare = [](const QImage& expected, const QImage& actual, const char* when) {
    const QString unlike = unlikeWhole(expected, actual);
    return std::make_pair(unlike.isEmpty(), QLatin1String(when) + QStringLiteral(": ") + unlike);
  };

  frame();
  m_view.present();           // a picture is kept for a window shown at its size...
  for (int i = 0; i < 3; ++i) // ...once what it is made of has stayed for a few frames
    frame();
  const int builds = m_view.stillPicture().builds();
  const QImage kept = frame();
  QVERIFY(m_view.stillPicture().damage().has_value()); // drawn over the kept picture
  const QImage expected = whole();
  QVERIFY(expected != QImage(s, expected.format()));
  auto [same, where] = compare(expected, kept, "all of it");
  QVERIFY2(same, qPrintable(where));

  // The electrons move on: only their part of the window is drawn again.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 15; ++i)
      m_experiment->electron->step();
    const QImage moved = frame();
    const std::optional<QRect> drawn = m_view.stillPicture().damage();
    QVERIFY(drawn.has_value());
    QCOMPARE(drawn->size() != s, partial);
    std::tie(same, where) = compare(whole(), moved, "moved on");
    QVERIFY2(same, qPrintable(where));
  }
  QCOMPARE(m_view.stillPicture().builds(), builds);

  // A new run: the old track goes with it.
  m_experiment->electron->clearTrajectory();
  for (int i = 0; i < 5; ++i)
    m_experiment->electron->step();
  const QImage afresh = frame();
  std::tie(same, where) = compare(whole(), afresh, "track started afresh");
  QVERIFY2(same, qPrintable(where));
  setFog(false);
}

void TestEngine::stillPictureFollowsLight_data()
{
  QTest::addColumn<QString>("change");

  for (const char* change : { "background", "ambient", "diffuse", "specular", "position", "fog" })
    QTest::addRow("%s", change) << QString::fromLatin1(change);
}

// A change of the light, the background or the fog, as the controls make it, is drawn into the
// kept picture anew: frames over it show what frames drawn whole show.
void TestEngine::stillPictureFollowsLight()
{
  QFETCH(QString, change);

  runUntilPictureKept();
  const auto frame = [this] { return frame3D(); };
  const QImage before = frame();
  QVERIFY(m_view.stillPicture().damage().has_value());
  const int builds = m_view.stillPicture().builds();

  const auto set = [](float* vector, std::array<float, 3> value) {
    std::copy(value.begin(), value.end(), vector);
  };
  if (change == "background") {
    set(lightSettings.background, { 0.2f, 0.3f, 0.4f });
    applyBackground();
  } else if (change == "ambient") {
    set(lightSettings.ambient, { 0.9f, 0.1f, 0.1f });
    applyLightAmbient();
  } else if (change == "diffuse") {
    set(lightSettings.diffuse, { 0.1f, 0.9f, 0.1f });
    applyLightDiffuse();
  } else if (change == "specular") {
    set(lightSettings.specular, { 0.1f, 0.1f, 0.9f });
    applyLightSpecular();
  } else if (change == "position") {
    lightSettings.position[0] = 4; // both views place the light from the record every frame
  } else {
    setFog(true);
  }
  for (int i = 0; i < 4; ++i)
    frame();
  const QImage after = frame();
  QVERIFY(m_view.stillPicture().damage().has_value());
  QCOMPARE(m_view.stillPicture().builds(), builds + 1);

  StillPicture::setEnabled(false);
  const QImage expected = frame();
  StillPicture::setEnabled(true);
  QVERIFY(expected != before);
  const QString unlike = unlikeWhole(expected, after);
  QVERIFY2(unlike.isEmpty(), qPrintable(unlike));
}

// A view left alone for a quarter second gives its kept picture's buffers back; the run that
// follows builds it again, and its frames look as before.
void TestEngine::idleViewLetsKeptPictureGo()
{
  runUntilPictureKept();
  const auto frame = [this] { return frame3D(); };
  const int builds = m_view.stillPicture().builds();
  QVERIFY(builds > 0);
  const QImage before = frame();
  QVERIFY(m_view.stillPicture().damage().has_value()); // drawn over the kept picture

  for (int tick = 0; tick < 24; ++tick) // a pause between frames keeps it
    m_view.countTick();
  frame();
  QVERIFY(m_view.stillPicture().damage().has_value());
  QCOMPARE(m_view.stillPicture().builds(), builds);

  // The last tick comes while another view is current, as the page on screen keeps its own.
  SceneView other{ SceneView::Kind::ProjectionXoY, nullptr };
  QVERIFY(openView(other, { 64, 64 }));
  m_view.countTick();
  QCOMPARE(QOpenGLContext::currentContext(), other.context().context.get());
  QVERIFY(m_view.makeCurrent());
  const QImage first = frame();
  QVERIFY(!m_view.stillPicture().damage().has_value()); // nothing kept to draw over
  m_view.present();
  for (int i = 0; i < 4; ++i)
    frame();
  const QImage after = frame();
  QVERIFY(m_view.stillPicture().damage().has_value());
  QCOMPARE(m_view.stillPicture().builds(), builds + 1);
  for (const auto& [name, image] : { std::pair{ "first frame", first }, { "rebuilt", after } }) {
    const QString unlike = unlikeWhole(before, image);
    QVERIFY2(unlike.isEmpty(), qPrintable(QLatin1String(name) + QStringLiteral(": ") + unlike));
  }
}

// What the window shows, frame after frame with only their changed parts copied to it, is the
// whole picture the view has drawn.
void TestEngine::windowShowsEveryFrame()
{
  Experiment experiment;
  experiment.electron->setRandomSource([next = 0]() mutable { return next++; });
  SceneView view(SceneView::Kind::Model3D, &experiment);
  QVERIFY(openView(view, { 400, 300 }));
  view.resize(view.window()->size(), view.window()->devicePixelRatio());
  // As the program does: a window uncovered gets the whole picture again.
  QObject::connect(view.window(), &GLPanelWindow::exposed, [&view] {
    if (view.makeCurrent())
      view.redraw();
  });
  experiment.start(100);
  int partialFrames = 0;
  for (int i = 0; i < 60; ++i) {
    experiment.advance();
    view.render();
    if (const auto drawn = view.stillPicture().damage(); drawn && drawn->size() != QSize(400, 300))
      ++partialFrames;
    view.present();
  }
  // Where the window system takes whole frames only, every frame is swapped whole.
  QVERIFY(partialFrames > 50 || QByteArray(presentPath(view.context())) == "swap");
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
    QSKIP("Wayland shows no client what is on the screen");
  const QImage drawn = view.grab();
  QTRY_VERIFY_WITH_TIMEOUT(
    [&] {
      const QImage shown = view.window()->screen()->grabWindow(view.window()->winId()).toImage();
      return largestDifference(drawn, shown.convertToFormat(drawn.format())).first <= 1;
    }(),
    2000);
  experiment.stop();
  view.release();
  QVERIFY(m_view.makeCurrent());
}

void TestEngine::fittedSpheresLookTheSame_data()
{
  QTest::addColumn<float>("offsetZ");
  QTest::addColumn<int>("slices"); // the fitted spheres'
  QTest::addRow("as started") << -10.0f << 8;
  QTest::addRow("far off") << -25.0f << 8;
  QTest::addRow("nearer") << -5.0f << 10;
  QTest::addRow("close up") << -2.5f << 16;
}

// Spheres a few pixels across, made of fewer triangles, cover the same pixels in the same
// colours but for the odd pixel of their outline.
void TestEngine::fittedSpheresLookTheSame()
{
  QFETCH(float, offsetZ);
  QFETCH(int, slices);
  m_experiment->electron->reset(100);
  for (int i = 0; i < 40; ++i)
    m_experiment->electron->step();
  viewState.offsetZ = offsetZ;
  displayFlags.showTrack = false;
  StillPicture::setEnabled(false);
  const QSize s = size();
  const auto frame = [&](bool fitting) {
    SphereBatch::setFittingToSize(fitting);
    renderView3D(*m_scene, size());
    return grabFramebuffer(s.width(), s.height());
  };
  const QImage fine = frame(false);
  const QImage fitted = frame(true);
  QCOMPARE(m_scene.get()->electron->spheres().slices(), slices);
  const Differences found = differences(fine, fitted, 8);
  const int outline = found.beyond;
  const int worst = found.largest;
  // Two pixels a sphere at most; a sphere misplaced or misshapen differs in dozens.
  QVERIFY2(outline <= 2 * 100, qPrintable(QStringLiteral("%1 pixels differ").arg(outline)));
  QVERIFY(slices < 16 || worst == 0);
  StillPicture::setEnabled(true);
}

void TestEngine::denseTrackStaysWhole_data()
{
  QTest::addColumn<bool>("xoy");
  QTest::addColumn<int>("budget"); // segments kept before the covered cells count
  // How far, in pixels, a track pixel of either picture may lie from one of the other.
  QTest::addColumn<int>("reach");
  // The share of segments left at most, in hundredths.
  QTest::addColumn<int>("percentLeft");
  QTest::addColumn<float>("xoyScale");
  QTest::addRow("XoY") << true << 20'000 << 1 << 70 << 1.0f;
  QTest::addRow("XoY, tight") << true << 3'000 << 1 << 70 << 1.0f;
  QTest::addRow("XoY, zoomed in") << true << 3'000 << 2 << 70 << 2.0f;
  // In a perspective the steps shorter than a pixel are all kept.
  QTest::addRow("3D") << false << 3'000 << 1 << 40 << 1.0f;
}

// A path gone round so often that its segments exceed the budget keeps only those that reach
// cells no kept one passed: far fewer segments, and no piece of the track lost or added.
void TestEngine::denseTrackStaysWhole()
{
  QFETCH(bool, xoy);
  QFETCH(int, budget);
  QFETCH(int, reach);
  QFETCH(int, percentLeft);
  QFETCH(float, xoyScale);
  Electron& electron = *m_experiment->electron;
  m_experiment->B = 0.003; // turns back: a run that goes round and round
  electron.reset(1, 90);
  for (int i = 0; i < 100'000; ++i)
    electron.step();
  const QSize s = size();
  if (xoy)
    setProjectionXoY(0, s.width(), s.height(), *m_experiment);
  viewState.offsetZ = xoy ? -10 : -5;
  viewState.rotX = -60;
  viewState.xoyScale = xoyScale;
  StillPicture::setEnabled(false);
  const auto frame = [&] {
    xoy ? renderViewXoY(*m_scene, s) : renderView3D(*m_scene, s);
    return grabFramebuffer(s.width(), s.height());
  };
  TrackBatch::setSegmentBudget(std::size_t(-1));
  frame();
  const QImage fine = frame();
  const TrackBatch& track = m_scene->electron->track();
  const std::size_t fineSegments = track.segmentsDrawn();
  QCOMPARE(track.coverPixels(), 0.0);

  TrackBatch::setSegmentBudget(std::size_t(budget));
  frame();
  const QImage dense = frame();
  QVERIFY(track.coverPixels() > 0);
  QVERIFY2(track.segmentsDrawn() * 100 <= fineSegments * std::size_t(percentLeft),
           qPrintable(QStringLiteral("%1 of %2").arg(track.segmentsDrawn()).arg(fineSegments)));

  electron.clearTrajectory();
  frame();
  const QImage plain = frame();
  StillPicture::setEnabled(true);
  const auto trackNear = [&](const QImage& image, int x, int y) {
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx)
        if (image.rect().contains(x + dx, y + dy) &&
            image.pixel(x + dx, y + dy) != plain.pixel(x + dx, y + dy))
          return true;
    return false;
  };
  int lost = 0, added = 0, shown = 0, unlit = 0;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) {
      const bool inFine = fine.pixel(x, y) != plain.pixel(x, y);
      const bool inDense = dense.pixel(x, y) != plain.pixel(x, y);
      shown += inFine;
      unlit += inFine && !inDense;
      lost += inFine && !trackNear(dense, x, y);
      added += inDense && !trackNear(fine, x, y);
    }
  QVERIFY(shown > 100); // the track shows
  QVERIFY2(lost == 0 && added == 0,
           qPrintable(QStringLiteral("%1 pixels lost, %2 added").arg(lost).arg(added)));
  // A ring the path fills stays filled: no speckles of pixels left unlit.
  QVERIFY2(unlit <= shown / 50, qPrintable(QStringLiteral("%1 of %2 unlit").arg(unlit).arg(shown)));
}

void TestEngine::fittedDiscsLookTheSame_data()
{
  QTest::addColumn<double>("Ra");
  QTest::addColumn<double>("Rc");
  QTest::addColumn<float>("xoyScale");
  // With the light's default place and one brought down to the section, where its shading
  // changes fastest across the discs.
  QTest::addColumn<float>("lightZ");

  QTest::addRow("defaults") << 0.006 << 0.003 << 1.0f << 3.0f;
  QTest::addRow("thick cathode, low light") << 0.006 << 0.0055 << 1.0f << 0.3f;
  QTest::addRow("zoomed in") << 0.006 << 0.003 << 2.5f << 3.0f;
  QTest::addRow("largest anode, thin cathode") << 0.0099 << 0.001 << 1.0f << 1.0f;
}

// The section's discs, made with the rings their size on screen needs instead of 128, look the
// same: the lighting, worked out at the vertices, changes little over a few pixels.
void TestEngine::fittedDiscsLookTheSame()
{
  QFETCH(double, Ra);
  QFETCH(double, Rc);
  QFETCH(float, xoyScale);
  QFETCH(float, lightZ);

  m_experiment->Ra = Ra;
  m_experiment->Rc = Rc;
  viewState.xoyScale = xoyScale;
  lightSettings.position[2] = lightZ;
  const int side = m_view.window()->height();
  setProjectionXoY(0, side, side, *m_experiment);
  const auto frame = [&](bool fitting) {
    Section::setFittingToSize(fitting);
    renderViewXoY(*m_scene, { side, side });
    return grabFramebuffer(side, side);
  };
  frame(false); // a frame leaves material state behind that the next one starts from
  const QImage fine = frame(false);
  const QImage fitted = frame(true);
  Section::setFittingToSize(true);

  const Differences found = differences(fine, fitted, 2, 16);
  QVERIFY2(found.beyond == 0,
           qPrintable(QStringLiteral("%1 pixels differ by more than 2, %2 by more than 16; (%3, "
                                     "%4) by %5")
                        .arg(found.beyond)
                        .arg(found.farBeyond)
                        .arg(found.at.x())
                        .arg(found.at.y())
                        .arg(found.largest)));
  // And far fewer quads than 128 by 128 for each disc.
  const double resolution = 2 * Ra * 104 / side / xoyScale;
  const Section::Detail cathode = Section::detailFor(0, Rc * 100, resolution);
  const Section::Detail anode = Section::detailFor(Ra * 100, Ra * 102, resolution);
  QVERIFY(cathode.slices * cathode.loops + anode.slices * anode.loops <= 128 * 128 / 4);
  QVERIFY(anode.loops <= 2);
}

QTEST_MAIN(TestEngine)
#include "tst_engine.moc"
