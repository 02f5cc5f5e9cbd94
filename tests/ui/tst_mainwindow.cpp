// SPDX-License-Identifier: MIT
#include "model/experiment.h"
#include "scene/engine.h"
#include "scene/glpanelwindow.h"
#include "scene/objects.h"
#include "tests/ui/windowfixture.h"
#include "ui/parameterpage.h"
#include "ui/sdimain.h"
#include "ui/tabcontrol.h"
#include "ui/updown.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QOpenGLContext>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

QString text(QWidget& window, const char* editName)
{
  return child<QLineEdit>(window, editName)->text();
}

void switchPage(TSDIAppForm& window, int index)
{
  child<TabControl>(window, "C_TAB")->bar()->setCurrentIndex(index);
}

bool isWhite(QRgb c)
{
  return qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245;
}

// What the screen shows of a view.
QImage shownPicture(const SceneView& view)
{
  const QPixmap shot = view.window()->screen()->grabWindow(view.window()->winId());
  return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

int largestDifference(const QImage& a, const QImage& b)
{
  int largest = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      largest = std::max({ largest,
                           std::abs(qRed(p) - qRed(q)),
                           std::abs(qGreen(p) - qGreen(q)),
                           std::abs(qBlue(p) - qBlue(q)) });
    }
  return largest;
}

} // namespace

class MainWindowTest : public QObject
{
  Q_OBJECT

private slots:
  void init() { QLocale::setDefault(QLocale::c()); }
  void startUpState();
  void valueTexts_data();
  void valueTexts();
  void cathodeStaysBelowAnode();
  void upDownStepsTrackBar();
  void startAndStop();
  void oneStepPerFrameInEitherView();
  void oneStepPerTickWhateverRepaints();
  void idleWindowDrawsOnlyOnChange_data();
  void idleWindowDrawsOnlyOnChange();
  void hiddenWindowDrawsWhenShownAgain();
  void shownFrameFillsTheView_data();
  void shownFrameFillsTheView();
  void graphsPageKeyboardOrder();
  void pageSwitchKeepsControlPage();
  void startOnGraphsPageResetsXoYView();
  void firstFrameAfterSwitchUsesItsContext();
  void graphsPageLeftAWhileGivesItsContextBack();
  void widthDrivesGraphsLayout();
  void closeReleasesContextsOnce();
};

void MainWindowTest::startUpState()
{
  auto w = openWindow();
  QCOMPARE(experiment->Ra, 0.006);
  QCOMPARE(experiment->Rc, 0.003);
  QCOMPARE(experiment->Ua, 113 * 0.01);
  QCOMPARE(experiment->B, 160 * 1e-5);
  QCOMPARE(text(*w, "C_EDITRA"), QString("6"));
  QCOMPARE(text(*w, "C_EDITRK"), QString("3"));
  QCOMPARE(text(*w, "C_EDITUA"), QString("1.13"));
  QCOMPARE(text(*w, "C_EDITB"), QString("1.6"));
  QCOMPARE(text(*w, "C_EDITE"), QString("1"));
  QCOMPARE(child<QSlider>(*w, "C_BARRK")->maximum(), 59);
  QCOMPARE(child<UpDown>(*w, "C_SPINRK")->maximum(), 59);
  QVERIFY(!experiment->running);
  auto* timer = child<QTimer>(*w, "C_TIMER");
  QVERIFY(timer->isActive());
  QCOMPARE(timer->interval(), 10);
  QVERIFY(child<QPushButton>(*w, "C_START")->isEnabled());
  QVERIFY(!child<QPushButton>(*w, "C_STOP")->isEnabled());
  QCOMPARE(child<TabControl>(*w, "C_TAB")->tabIndex(), 0);
  QVERIFY(child(*w, "C_MAINGL_PANEL")->isVisible());
  QVERIFY(!child(*w, "C_MAIN_PANEL")->isVisible());
  QCOMPARE(QOpenGLContext::currentContext(), w->view3D().context().context.get());
  // Accessible names carry the row captions for screen readers.
  QCOMPARE(child(*w, "C_BARRA")->accessibleName(), QString("Радиус анода Ra, миллиметры"));
  QCOMPARE(child(*w, "C_BARRA")->accessibleDescription(), QString("Изменение радиуса анода"));
}

void MainWindowTest::valueTexts_data()
{
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<QString>("bar");
  QTest::addColumn<int>("position");
  QTest::addColumn<QString>("edit");
  QTest::addColumn<QString>("expected");
  const QLocale ru(QLocale::Russian, QLocale::Russia);
  const QLocale c = QLocale::c();
  QTest::addRow("ru Ua 113") << ru << "C_BARUA" << 113 << "C_EDITUA"
                             << "1,13";
  QTest::addRow("ru Ua 5") << ru << "C_BARUA" << 5 << "C_EDITUA"
                           << "0,05";
  QTest::addRow("ru Ua 1000") << ru << "C_BARUA" << 1000 << "C_EDITUA"
                              << "10";
  QTest::addRow("ru Ua 0") << ru << "C_BARUA" << 0 << "C_EDITUA"
                           << "0";
  QTest::addRow("ru B -1") << ru << "C_BARB" << -1 << "C_EDITB"
                           << "-0,01";
  QTest::addRow("ru B -1000") << ru << "C_BARB" << -1000 << "C_EDITB"
                              << "-10";
  QTest::addRow("ru B 0") << ru << "C_BARB" << 0 << "C_EDITB"
                          << "0";
  QTest::addRow("ru Ra 99") << ru << "C_BARRA" << 99 << "C_EDITRA"
                            << "9,9";
  QTest::addRow("ru Rc 1") << ru << "C_BARRK" << 1 << "C_EDITRK"
                           << "0,1";
  QTest::addRow("C Ua 113") << c << "C_BARUA" << 113 << "C_EDITUA"
                            << "1.13";
  QTest::addRow("C B -1") << c << "C_BARB" << -1 << "C_EDITB"
                          << "-0.01";
  QTest::addRow("C count 100") << c << "C_BARE" << 100 << "C_EDITE"
                               << "100";
}

void MainWindowTest::valueTexts()
{
  QFETCH(QLocale, locale);
  QFETCH(QString, bar);
  QFETCH(int, position);
  QFETCH(QString, edit);
  QFETCH(QString, expected);
  QLocale::setDefault(locale);
  auto w = openWindow();
  auto* slider = child<QSlider>(*w, qPrintable(bar));
  const bool moves = slider->value() != position;
  experiment->electron->trajectory.assign(3, point2d(0, 0));
  slider->setValue(position);
  QCOMPARE(text(*w, qPrintable(edit)), expected);
  // A change of Ra, Rc, Ua or B starts the path afresh; a bar left where it was keeps it.
  if (bar != "C_BARE")
    QCOMPARE(experiment->electron->trajectory.empty(), moves);
  if (edit == "C_EDITUA")
    QCOMPARE(experiment->Ua, position * 0.01);
}

void MainWindowTest::cathodeStaysBelowAnode()
{
  auto w = openWindow();
  auto* ra = child<QSlider>(*w, "C_BARRA");
  auto* rc = child<QSlider>(*w, "C_BARRK");
  experiment->electron->trajectory.assign(5, point2d(0, 0));
  ra->setValue(20);
  QCOMPARE(rc->value(), 19);
  QCOMPARE(experiment->Rc, 19 * 1e-4);
  QCOMPARE(text(*w, "C_EDITRK"), QString("1.9"));
  QCOMPARE(rc->maximum(), 19);
  QCOMPARE(child<UpDown>(*w, "C_SPINRK")->maximum(), 19);
  QVERIFY(experiment->electron->trajectory.empty());

  ra->setValue(60);
  QCOMPARE(rc->value(), 19);
  QCOMPARE(rc->maximum(), 59);
  ra->setValue(2);
  QCOMPARE(rc->value(), 1);
  QCOMPARE(experiment->Rc, 1e-4);
}

void MainWindowTest::upDownStepsTrackBar()
{
  auto w = openWindow();
  // The arrows as the user presses them, found by the arrow they show.
  const auto arrow = [&](const char* spin, Qt::ArrowType type) {
    for (auto* b : child(*w, spin)->findChildren<QToolButton*>())
      if (b->arrowType() == type)
        return b;
    qFatal("no arrow on %s", spin);
  };
  QTest::mouseClick(arrow("C_SPINB", Qt::UpArrow), Qt::LeftButton);
  QCOMPARE(child<QSlider>(*w, "C_BARB")->value(), 161);
  QCOMPARE(experiment->B, 161 * 1e-5);
  QTest::mouseClick(arrow("C_SPINB", Qt::DownArrow), Qt::LeftButton);
  QTest::mouseClick(arrow("C_SPINB", Qt::DownArrow), Qt::LeftButton);
  QCOMPARE(child<QSlider>(*w, "C_BARB")->value(), 159);
  child<QSlider>(*w, "C_BARE")->setValue(100);
  QTest::mouseClick(arrow("C_SPINE", Qt::UpArrow), Qt::LeftButton); // at the end: no change
  QCOMPARE(child<QSlider>(*w, "C_BARE")->value(), 100);
  QCOMPARE(text(*w, "C_EDITE"), QString("100"));
}

void MainWindowTest::startAndStop()
{
  auto w = openWindow();
  child<QSlider>(*w, "C_BARE")->setValue(7);
  experiment->electron->trajectory.assign(3, point2d(0, 0));
  QTest::mouseClick(child<QPushButton>(*w, "C_START"), Qt::LeftButton);
  QVERIFY(experiment->running);
  QCOMPARE(experiment->electron->count, 7);
  QVERIFY(!child<QPushButton>(*w, "C_START")->isEnabled());
  QVERIFY(child<QPushButton>(*w, "C_STOP")->isEnabled());
  QCOMPARE(w->focusWidget(), child(*w, "C_STOP"));
  for (const char* name : { "C_SPINRK",
                            "C_SPINRA",
                            "C_SPINUA",
                            "C_SPINB",
                            "C_SPINE",
                            "C_BARRK",
                            "C_BARRA",
                            "C_BARUA",
                            "C_BARB",
                            "C_BARE" })
    QVERIFY2(!child(*w, name)->isEnabled(), name);
  QVERIFY(child(*w, "C_PAGE")->isEnabled());

  // The frame timer runs the experiment.
  QTRY_VERIFY(!experiment->electron->trajectory.empty());

  QTest::mouseClick(child<QPushButton>(*w, "C_STOP"), Qt::LeftButton);
  QVERIFY(!experiment->running);
  const size_t points = experiment->electron->trajectory.size();
  QTest::qWait(50);
  QCOMPARE(experiment->electron->trajectory.size(), points);
  QCOMPARE(w->focusWidget(), child(*w, "C_START"));
  QVERIFY(child(*w, "C_BARRA")->isEnabled());
}

void MainWindowTest::oneStepPerFrameInEitherView()
{
  auto w = openWindow();
  child<QSlider>(*w, "C_BARB")->setValue(300); // turns back: the run never ends by itself
  w->C_STARTClick();
  for (int page : { 0, 1 }) {
    switchPage(*w, page);
    const size_t before = experiment->electron->trajectory.size();
    for (int i = 0; i < 5; ++i)
      w->drawFrame();
    QCOMPARE(experiment->electron->trajectory.size(), before + 5);
  }
}

void MainWindowTest::oneStepPerTickWhateverRepaints()
{
  auto w = openWindow();
  child<QSlider>(*w, "C_BARB")->setValue(300); // turns back: the run never ends by itself
  QSignalSpy ticks(child<QTimer>(*w, "C_TIMER"), &QTimer::timeout);
  w->C_STARTClick();
  const size_t before = experiment->electron->trajectory.size();
  ticks.clear();
  // Hovered buttons, hints and resizes repaint the window and its controls between the ticks.
  auto* start = child<QPushButton>(*w, "C_START");
  for (int i = 0; i < 30; ++i) {
    start->repaint();
    w->repaint();
    QTest::mouseMove(start, QPoint(5 + i % 7, 5));
    if (i % 10 == 0)
      w->resize(w->width() + (i % 20 == 0 ? 2 : -2), w->height());
    QTest::qWait(7);
  }
  const size_t steps = experiment->electron->trajectory.size() - before;
  QVERIFY(ticks.count() > 10);
  QCOMPARE(steps, size_t(ticks.count()));
  w->C_STOPClick();
}

void MainWindowTest::idleWindowDrawsOnlyOnChange_data()
{
  QTest::addColumn<QString>("change");
  for (const char* change : { "floor",
                              "fog",
                              "ambient light",
                              "light position",
                              "Ra",
                              "camera",
                              "spin",
                              "page",
                              "resize" })
    QTest::addRow("%s", change) << QString(change);
}

void MainWindowTest::idleWindowDrawsOnlyOnChange()
{
  QFETCH(QString, change);
  auto w = openWindow();
  QTest::qWait(100); // the frames of showing the window
  long frames = w->framesDrawn();
  QTest::qWait(1000);
  QCOMPARE(w->framesDrawn(), frames);

  if (change == "floor")
    child<QCheckBox>(*w, "C_FLOOR")->click();
  else if (change == "fog")
    child<QCheckBox>(*w, "C_FOG")->click();
  else if (change == "ambient light")
    child<QSlider>(*w, "C_BAR_AMB_1")->setValue(10);
  else if (change == "light position")
    child<QSlider>(*w, "C_BAR_POS_0")->setValue(700);
  else if (change == "Ra")
    child<QSlider>(*w, "C_BARRA")->setValue(50);
  else if (change == "camera")
    QTest::keyClick(w->view3D().window(), Qt::Key_PageUp, Qt::AltModifier);
  else if (change == "spin") // held down: the model turns until the key comes up
    QTest::keyPress(w->view3D().window(), Qt::Key_Up, Qt::AltModifier);
  else if (change == "page")
    switchPage(*w, 1);
  else
    w->resize(w->width() + 40, w->height());
  QVERIFY(QTest::qWaitFor([&] { return w->framesDrawn() > frames; }, 200));

  if (change == "spin") {
    // A spinning model turns on by itself: a frame at every tick.
    frames = w->framesDrawn();
    QTest::qWait(200);
    QVERIFY(w->framesDrawn() - frames >= 10);
    QTest::keyRelease(w->view3D().window(), Qt::Key_Up, Qt::AltModifier);
  }
  QTest::qWait(100);
  frames = w->framesDrawn();
  QTest::qWait(500);
  QCOMPARE(w->framesDrawn(), frames);
}

void MainWindowTest::shownFrameFillsTheView_data()
{
  QTest::addColumn<QSize>("resizeTo"); // none: the first frame of the window
  QTest::addRow("first frame") << QSize();
  QTest::addRow("smaller") << QSize(851, 500);
  QTest::addRow("larger") << QSize(1100, 700);
}

// The GL driver may learn a window's new size late (Mesa's software one at a swap): a frame
// drawn before it does is shown cut off or shifted, as the first frame of the window was.
void MainWindowTest::shownFrameFillsTheView()
{
  QFETCH(QSize, resizeTo);
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
    QSKIP("Wayland shows no client what is on the screen");
  resetSharedRecords();
  TSDIAppForm window;
  QImage shown;
  const auto keepFirstShown = [&] {
    if (shown.isNull())
      shown = shownPicture(window.view3D());
  };
  if (resizeTo.isEmpty())
    window.setFrameShownListener(keepFirstShown);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  if (!resizeTo.isEmpty()) {
    QTest::qWait(200);
    window.setFrameShownListener(keepFirstShown);
    window.resize(resizeTo);
  }
  QTRY_VERIFY(!shown.isNull());
  window.setFrameShownListener({});
  QTest::qWait(100);
  // Drawn again after a swap, a frame is of the window's size with any driver.
  SceneView& view = window.view3D();
  QVERIFY(view.redraw());
  QVERIFY(view.redraw());
  const QImage settled = shownPicture(view);
  QCOMPARE(shown.size(), settled.size());
  // One level of a channel apart where the frame was drawn whole and the one after over a copy.
  QVERIFY2(largestDifference(shown, settled) <= 1,
           qPrintable(QString("differs by %1").arg(largestDifference(shown, settled))));
}

void MainWindowTest::hiddenWindowDrawsWhenShownAgain()
{
  auto w = openWindow();
  QTest::qWait(100);
  w->hide();
  QTRY_VERIFY(!w->view3D().isExposed());
  const long frames = w->framesDrawn();
  // Changes while nobody can see the view draw nothing ...
  child<QCheckBox>(*w, "C_FLOOR")->click();
  w->resize(w->width() + 40, w->height());
  QTest::qWait(300);
  QCOMPARE(w->framesDrawn(), frames);
  // ... and the window shows them as soon as it is back.
  w->show();
  QTRY_VERIFY(w->view3D().isExposed());
  QTRY_VERIFY(w->framesDrawn() > frames);
  QVERIFY(!w->view3D().needsFrame());
}

// The chart, made when its page first shows, takes its place in the keyboard's order: after
// the projection, before the table.
void MainWindowTest::graphsPageKeyboardOrder()
{
  auto w = openWindow();
  switchPage(*w, 1);
  QStringList order;
  QWidget* next = w.get();
  do {
    if (next->isVisible() && (next->focusPolicy() & Qt::TabFocus) && !next->objectName().isEmpty())
      order << next->objectName();
    next = next->nextInFocusChain();
  } while (next != w.get());
  QCOMPARE(order.mid(0, 6),
           (QStringList{ "C_CHART", "C_GRID2", "C_GRID1", "C_GRID", "C_GRAPH", "C_CLEAR" }));
}

void MainWindowTest::pageSwitchKeepsControlPage()
{
  auto w = openWindow();
  auto* pages = child<QTabWidget>(*w, "C_PAGE");
  pages->setCurrentIndex(1); // "Освещение"
  switchPage(*w, 1);
  QVERIFY(child(*w, "C_MAIN_PANEL")->isVisible());
  QVERIFY(!child(*w, "C_MAINGL_PANEL")->isVisible());
  QVERIFY(!pages->isTabVisible(1) && !pages->isTabVisible(2));
  QCOMPARE(pages->currentIndex(), 0);
  QCOMPARE(QOpenGLContext::currentContext(), w->viewXoY().context().context.get());

  switchPage(*w, 0);
  QCOMPARE(pages->currentIndex(), 1);
  QVERIFY(pages->isTabVisible(2));
  QCOMPARE(QOpenGLContext::currentContext(), w->view3D().context().context.get());

  // The tool button repeats the switch even when its page is shown: the control page in view
  // then is "Параметры", and the way back shows that.
  w->T_GRAPHClick();
  w->T_GRAPHClick();
  QCOMPARE(w->savedPageIndex(), 0);
  w->T_3DMODELClick();
  QCOMPARE(pages->currentIndex(), 0);
  QCOMPARE(child<TabControl>(*w, "C_TAB")->tabIndex(), 0);
}

void MainWindowTest::startOnGraphsPageResetsXoYView()
{
  auto w = openWindow();
  viewState.xoyScale = 2.5f;
  viewState.xoyOffsetX = 0.3f;
  viewState.xoyOffsetY = -0.2f;
  viewState.rotX = -60;
  w->C_STARTClick(); // on the 3D page nothing moves
  QCOMPARE(viewState.xoyScale, 2.5f);
  w->C_STOPClick();
  switchPage(*w, 1);
  w->C_STARTClick();
  QCOMPARE(viewState.xoyScale, 1.0f);
  QCOMPARE(viewState.xoyOffsetX, 0.0f);
  QCOMPARE(viewState.xoyOffsetY, 0.0f);
  QCOMPARE(viewState.rotX, -60.0f);
}

void MainWindowTest::firstFrameAfterSwitchUsesItsContext()
{
  auto w = openWindow();
  experiment->B = 0; // no arrow: the 3D view's middle is the tube
  switchPage(*w, 1);
  // The native view window takes its size from its container once the page is shown.
  QVERIFY(QTest::qWaitFor([&] { return w->viewXoY().window()->isExposed(); }));
  QCOMPARE(w->viewXoY().window()->size(), QSize(303, 303));
  QOpenGLContext* current = QOpenGLContext::currentContext();
  QCOMPARE(current, w->viewXoY().context().context.get());
  QCOMPARE(current->surface(), static_cast<QSurface*>(w->viewXoY().window()));

  // The XoY frame: the cathode's cut in the middle, white between cathode and anode.
  renderViewXoY(*w->viewXoY().scene(), w->viewXoY().window()->size());
  const QImage xoy =
    grabFramebuffer(w->viewXoY().window()->width(), w->viewXoY().window()->height());
  const QPoint centre(xoy.width() / 2, xoy.height() / 2);
  QVERIFY(!isWhite(xoy.pixel(centre)));
  const int between = int(xoy.width() / 2 * 0.75 / 1.04); // 4.5 mm out of 6 mm
  QVERIFY(isWhite(xoy.pixel(centre.x() + between, centre.y())));

  switchPage(*w, 0);
  QCOMPARE(QOpenGLContext::currentContext(), w->view3D().context().context.get());
  renderView3D(*w->view3D().scene(), w->view3D().window()->size());
  const QImage view =
    grabFramebuffer(w->view3D().window()->width(), w->view3D().window()->height());
  QVERIFY(isWhite(view.pixel(view.width() / 2, 3))); // the sky above the tube
}

namespace {

// The XoY page's picture once its view is on screen, drawn again into the back buffer.
QImage xoyPicture(TSDIAppForm& w)
{
  SceneView& view = w.viewXoY();
  if (!QTest::qWaitFor([&] { return view.isExposed() && view.context().context; }))
    return {};
  QTest::qWait(50);
  view.makeCurrent();
  view.renderInPlace();
  return view.grab().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// A page left for a glance keeps its view's context; left for longer, the context goes and the
// next visit draws the same picture in a new one, while the 3D view draws on in its own.
void MainWindowTest::graphsPageLeftAWhileGivesItsContextBack()
{
  auto w = openWindow();
  switchPage(*w, 1);
  const QImage before = xoyPicture(*w);
  QVERIFY(!before.isNull());

  switchPage(*w, 0);
  QTest::qWait(300);
  QVERIFY(w->viewXoY().context().context);
  QTRY_VERIFY_WITH_TIMEOUT(!w->viewXoY().context().context, 5000);
  QCOMPARE(QOpenGLContext::currentContext(), w->view3D().context().context.get());
  const long frames = w->framesDrawn();
  child<QCheckBox>(*w, "C_FLOOR")->click();
  QTRY_VERIFY(w->framesDrawn() > frames);

  switchPage(*w, 1);
  const QImage after = xoyPicture(*w);
  QCOMPARE(QOpenGLContext::currentContext(), w->viewXoY().context().context.get());
  QCOMPARE(after.size(), before.size());
  QCOMPARE(largestDifference(before, after), 0);
}

void MainWindowTest::widthDrivesGraphsLayout()
{
  auto w = openWindow();
  QWidget* gl = child(*w, "C_GL_PANEL");
  QWidget* table = child(*w, "C_BOTTOM_PANEL");
  const int width = w->width();
  const QRect glStart = gl->geometry();
  const int tableTop = table->y();

  w->resize(width + 1, w->height()); // d = 0
  QTest::qWait(20);
  QCOMPARE(gl->geometry(), glStart);
  // Reckoned from the starting width, not the last one: two pixels give one.
  w->resize(width + 2, w->height() + 50);
  QTest::qWait(20);
  QCOMPARE(gl->geometry(), QRect(glStart.topLeft(), glStart.size() + QSize(1, 1)));

  w->resize(width + 102, w->height());
  QTest::qWait(20);
  QCOMPARE(gl->size(), QSize(356, 356));
  QCOMPARE(table->y(), tableTop + 51);
  // The chart, made when its page first shows, takes the place the window has grown to, right
  // of the view with the same gap as at the design size, and follows it from then on.
  switchPage(*w, 1);
  QWidget* chart = child(*w, "C_CHART");
  QCOMPARE(chart->geometry(), QRect(gl->geometry().right() + 1 + 15, 0, 356, 356));
  QVERIFY(chart->isVisible());

  w->resize(width + 99, w->height()); // 99 pixels wider than at the start: 49
  QTest::qWait(20);
  QCOMPARE(gl->size(), QSize(354, 354));
  QCOMPARE(chart->geometry(), QRect(gl->geometry().right() + 1 + 15, 0, 354, 354));
  switchPage(*w, 0);
}

void MainWindowTest::closeReleasesContextsOnce()
{
  auto w = openWindow();
  // The projection gets its context when its page first shows.
  QVERIFY(w->view3D().context().context && !w->viewXoY().context().context);
  switchPage(*w, 1);
  switchPage(*w, 0);
  QVERIFY(w->view3D().context().context && w->viewXoY().context().context);
  w->close();
  QVERIFY(!w->view3D().context().context);
  QVERIFY(!w->viewXoY().context().context);
  QCOMPARE(w->view3D().textures().name(0), 0u);
  QCOMPARE(w->viewXoY().textures().name(0), 0u);
  QStringList failures;
  setGLErrorReporter([&](const QString& message) { failures << message; });
  w->close(); // a second request must not release anything again
  QVERIFY(!w->isVisible());
  // Nothing draws into the released contexts any more: not a tick, an expose nor a setting.
  const long frames = w->framesDrawn();
  w->drawFrame();
  w->redrawView();
  emit w->view3D().window()->exposed();
  child<QCheckBox>(*w, "C_FLOOR")->click();
  QTest::qWait(50);
  QCOMPARE(w->framesDrawn(), frames);
  QCOMPARE(failures, QStringList());
  setGLErrorReporter(nullptr);
}

int main(int argc, char* argv[])
{
  return runWindowTest<MainWindowTest>(argc, argv);
}

#include "tst_mainwindow.moc"
