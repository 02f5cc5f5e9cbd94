// SPDX-License-Identifier: MIT
#include "scene/glcontext.h"
#include "ui/quit.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

// A view whose context cannot be set up shows the message box, and the program then ends with
// a failure code once its event loop runs, not with 0.
class GLFailureTest : public QObject
{
  Q_OBJECT

private slots:
  void contextFailureEndsWithFailureCode();
};

void GLFailureTest::contextFailureEndsWithFailureCode()
{
  setGLErrorReporter(reportGLFailure);
  QStringList shown;
  // Answer every error box the way a user would, noting its title and text.
  QTimer answer;
  connect(&answer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown << box->windowTitle() + ": " + box->text();
      box->accept();
    }
  });
  answer.start(20);

  QWindow notGL; // a raster window cannot carry a GL context
  notGL.setSurfaceType(QSurface::RasterSurface);
  notGL.create();
  GLContextRecord record;
  QVERIFY(!createGLContext(&notGL, record));
  QVERIFY(!shown.isEmpty());
  QCOMPARE(shown.first(), QString("Error: Can't Set The PixelFormat."));
  QVERIFY(quitRequested());
  QCOMPARE(requestedExitCode(), 1);
  // A plain quit afterwards does not turn the failure into success.
  requestQuit(0);
  QCOMPARE(requestedExitCode(), 1);
  releaseGLContext(record);

  answer.stop();
  QCOMPARE(QCoreApplication::exec(), 1);
}

QTEST_MAIN(GLFailureTest)
#include "tst_glfailure.moc"
