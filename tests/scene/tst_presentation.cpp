// SPDX-License-Identifier: MIT
// Part of a frame shown while the back buffer keeps the whole of it, where the window system
// can; whole frames where it cannot.
#include "scene/glcontext.h"
#include "scene/glpanelwindow.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QScreen>
#include <QTest>

class TestPresentation : public QObject
{
  Q_OBJECT

private slots:
  void init();
  void cleanup();
  void areaShownBackBufferKept();
  void wholeFrameIsASwap();

private:
  GLPanelWindow* m_window = nullptr;
  GLContextRecord m_record;
};

namespace {

const QSize windowSize(96, 64);

void fill(QRect area, QColor colour)
{
  glEnable(GL_SCISSOR_TEST);
  glScissor(area.x(), area.y(), area.width(), area.height());
  glClearColor(colour.redF(), colour.greenF(), colour.blueF(), 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

// A pixel of the back buffer, bottom row 0.
QColor backPixel(QPoint at)
{
  glFinish();
  glReadBuffer(GL_BACK);
  unsigned char rgba[4] = {};
  glReadPixels(at.x(), at.y(), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return QColor(rgba[0], rgba[1], rgba[2]);
}

} // namespace

void TestPresentation::init()
{
  m_window = new GLPanelWindow;
  m_window->resize(windowSize);
  m_window->show();
  QVERIFY(QTest::qWaitForWindowExposed(m_window));
  QVERIFY(createGLContext(m_window, m_record));
  glViewport(0, 0, windowSize.width(), windowSize.height());
}

void TestPresentation::cleanup()
{
  releaseGLContext(m_record);
  delete m_window;
  m_window = nullptr;
}

void TestPresentation::areaShownBackBufferKept()
{
  const QRect whole(QPoint(0, 0), windowSize);
  fill(whole, Qt::green);
  QCOMPARE(QByteArray(presentPath(m_record)), QByteArray());
  if (!presentArea(m_record, whole)) {
    // Then nothing was shown and nothing is claimed.
    QCOMPARE(QByteArray(presentPath(m_record)), QByteArray());
    QSKIP("this window system shows whole frames only");
  }
  const QByteArray path = presentPath(m_record);
  QVERIFY(path != "swap" && !path.isEmpty());

  // A corner changes; the rest of the back buffer still holds the frame before.
  const QRect corner(8, 8, 16, 12);
  fill(corner, Qt::blue);
  QVERIFY(presentArea(m_record, corner));
  QCOMPARE(QByteArray(presentPath(m_record)), path);
  QCOMPARE(backPixel(corner.center()), QColor(Qt::blue));
  QCOMPARE(backPixel(QPoint(60, 40)), QColor(Qt::green));

  // And the window shows both, where its contents can be read back (X11).
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    const auto shown = [this] {
      return m_window->screen()->grabWindow(m_window->winId()).toImage();
    };
    // Top row 0 in the picture.
    const QPoint inCorner(corner.center().x(), windowSize.height() - 1 - corner.center().y());
    QTRY_COMPARE(shown().pixelColor(inCorner), QColor(Qt::blue));
    QCOMPARE(shown().pixelColor(60, 64 - 1 - 40), QColor(Qt::green));
  }
}

void TestPresentation::wholeFrameIsASwap()
{
  fill(QRect(QPoint(0, 0), windowSize), Qt::red);
  swapBuffers(m_record);
  QCOMPARE(QByteArray(presentPath(m_record)), QByteArray("swap"));
  QVERIFY(!presentArea(m_record, QRect())); // nothing to show
  QCOMPARE(QByteArray(presentPath(m_record)), QByteArray("swap"));
}

QTEST_MAIN(TestPresentation)
#include "tst_presentation.moc"
