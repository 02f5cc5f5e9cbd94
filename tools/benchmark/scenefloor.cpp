// SPDX-License-Identifier: MIT
// The benchmark's second reference for start-up: the program's 3D view alone in a window of its
// own, drawn by the program's own scene, without any of its widgets.
// `magnetron-benchmark-scene-floor WIDTHxHEIGHT` prints "first_frame" once the view's first frame
// is on screen, then exits. Beside the empty window it tells the renderer's share of a start from
// the window's.
#include "model/experiment.h"
#include "scene/engine.h"
#include "scene/glcontext.h"
#include "scene/glpanelwindow.h"
#include "scene/objects.h"
#include "scene/sceneview.h"
#include "scene/textures.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
  // As the program starts.
  resetSharedRecords();
  createQuadric();
  requestViewSurfaceFormat();

  QGuiApplication app(argc, argv);
  const QStringList size = QGuiApplication::arguments().value(1).split('x');
  const int width = size.value(0).toInt();
  const int height = size.value(1).toInt();
  if (width <= 0 || height <= 0) {
    QTextStream(stderr) << "magnetron-benchmark-scene-floor: no window size in \""
                        << QGuiApplication::arguments().value(1) << "\" (WIDTHxHEIGHT)\n";
    return 2;
  }
  setAssetSearchPath(assetFolders());

  Experiment experiment;
  experiment.electron->reset(1);
  SceneView view(SceneView::Kind::Model3D, &experiment);
  // Undecorated, as the program's view is inside its main window; a Wayland window would
  // otherwise draw its own frame, which the view's context does not provide for.
  view.window()->setFlags(Qt::Window | Qt::FramelessWindowHint);
  view.window()->resize(width, height);
  if (!view.create()) {
    QTextStream(stderr) << "magnetron-benchmark-scene-floor: no GL context\n";
    return 1;
  }
  view.resize(QSize(width, height), view.window()->devicePixelRatio());
  bool shown = false;
  QObject::connect(view.window(), &GLPanelWindow::exposed, [&] { shown = shown || view.redraw(); });
  view.window()->show();
  while (!shown)
    QGuiApplication::processEvents(QEventLoop::AllEvents, 5);
  QTextStream(stdout) << "first_frame" << Qt::endl;
  view.release();
  return 0;
}
