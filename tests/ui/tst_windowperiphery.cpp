// SPDX-License-Identifier: MIT
#include "measure/workfile.h"
#include "model/experiment.h"
#include "scene/engine.h"
#include "scene/glpanelwindow.h"
#include "scene/objects.h"
#include "scene/sceneview.h"
#include "tests/common/modalanswers.h"
#include "tests/ui/windowfixture.h"
#include "ui/about.h"
#include "ui/autosaves.h"
#include "ui/help.h"
#include "ui/sdimain.h"
#include "ui/tabcontrol.h"
#include "ui/worksession.h"

#include "measure/analysis.h"
#include "measure/cellgrid.h"
#include "model/criticalfield.h"
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QOpenGLContext>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <xcb/xcb.h>

#include <GL/gl.h>

namespace {

// The flag picks the renderer and is not derived from the view, so the caller must pass true with
// the 3D view and false with the XoY view. The scene is drawn afresh at the window's current size,
// then that same size is read back, so `at` has to lie inside the window.
QRgb pixelOfCurrentView(SceneView& view, bool threeD, QPoint at)
{
  const QSize size = view.window()->size();
  threeD ? renderView3D(*view.scene(), size) : renderViewXoY(*view.scene(), size);
  return grabFramebuffer(size.width(), size.height()).pixel(at);
}

// A window's title as the window manager gets it from X11.
QString x11Title(const QWidget* window)
{
  // The native interface is null on any platform but X11. The text returned then fails the title
  // comparison and shows the reason in the test's output.
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11)
    return QStringLiteral("(not on X11)");
  xcb_connection_t* connection = x11->connection();
  // Looks up an atom by name with one round trip to the server. The 0 asks for the atom to be
  // created if nobody has used the name yet. A failed request gives a null reply, which becomes
  // XCB_ATOM_NONE; free() accepts that null too.
  const auto atom = [&](const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return result;
  };
  const xcb_atom_t name = atom("_NET_WM_NAME");
  const xcb_atom_t utf8 = atom("UTF8_STRING");
  // Offset and length count 32-bit units, so 4096 allows a title of up to 16384 bytes. Only a
  // property of type UTF8_STRING matches; a property that is absent or of another type gives no
  // bytes and so an empty title.
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
    connection,
    xcb_get_property(connection, 0, xcb_window_t(window->winId()), name, utf8, 0, 4096),
    nullptr);
  QString title;
  if (reply) {
    // The property's bytes carry no terminating zero, so the length must be passed along. They
    // belong to the reply and have to be copied into the QString before it is freed.
    title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                              xcb_get_property_value_length(reply));
    free(reply);
  }
  return title;
}

} // namespace

// Each test opens a window of its own with openWindow() and reaches the controls by name, while
// `experiment` and `viewState` are globals that the tests read directly to see what a control did.
// A slot ending in _data supplies the rows for the test of the same name. Qt queues some effects,
// such as focus, hints and closing; those are awaited with the QTRY macros, and only results that
// come at once are compared directly.
class WindowPeripheryTest : public QObject
{
  Q_OBJECT

private slots:
  void barCommandsAgree();
  void hintsReachStatusBar();
  void statusBarEmptiesWhenPointerLeaves();
  void windowTitlesAreExact();
  void toolBarTakesNoAltLetter();
  void altKeysLeaveTrackBarAlone_data();
  void altKeysLeaveTrackBarAlone();
  void navigationKeysReachWindow_data();
  void navigationKeysReachWindow();
  void heldKeySpeedsSpinUp();
  void escapeCloses();
  void unsavedWorkIsAskedAboutOnClose_data();
  void unsavedWorkIsAskedAboutOnClose();
  void namedWorkOpensAfterTheRestoreQuestion();
  void lightingReachesOnly3DView();
  void xoyKeepsItsOwnDiffuseAndNoFog();
  void shrinkAndRestoreKeepsGraphsPage();
  void escapeInCellEditorKeepsWindow();
  void fillButtonRecordsParameterTexts();
  void savesViewAndChartAsPictures();
  void dragOnControlsLeavesViewAlone();
  void dragOnViewTurnsIt();
  void resultsFromControlsGiveChargeOverMass();
};

// Each bar has a menu item and a tool button besides the widget they show. The test changes one of
// the three ways in and checks the other two, in both directions, so a handler that updates only
// its own control is caught.
void WindowPeripheryTest::barCommandsAgree()
{
  auto w = openWindow();
  QWidget* panel = child(*w, "C_LEFT_PANEL");
  auto* panelItem = child<QAction>(*w, "I_OPTIONS_PANEL");
  auto* panelButton = child<QToolButton>(*w, "T_PANEL");
  auto* statusItem = child<QAction>(*w, "I_OPTIONS_STATUSBAR");
  auto* statusButton = child<QToolButton>(*w, "T_STATUSBAR");
  QWidget* toolbar = child(*w, "C_TOOLBAR");
  QWidget* statusbar = child(*w, "C_STATUSBAR");
  QVERIFY(panel->isVisible() && panelItem->isChecked() && panelButton->isChecked());
  QVERIFY(!toolbar->isVisible() && !statusbar->isVisible());
  QVERIFY(!statusItem->isChecked() && !statusButton->isChecked());
  // Taken while the tool bar and status bar are still hidden, to be compared after all the
  // toggling below.
  const QSize glSize = child(*w, "C_GL_PANEL")->size();

  panelItem->trigger(); // the menu toggles its own check mark
  QVERIFY(!panel->isVisible() && !panelItem->isChecked() && !panelButton->isChecked());
  // Undone from the other side: the button's click must also put the check mark back on the menu
  // item.
  panelButton->click();
  QVERIFY(panel->isVisible() && panelItem->isChecked() && panelButton->isChecked());

  child<QAction>(*w, "I_OPTIONS_TOOLBAR")->trigger();
  QVERIFY(toolbar->isVisible());
  statusButton->click();
  QVERIFY(statusbar->isVisible() && statusItem->isChecked() && statusButton->isChecked());
  statusItem->trigger();
  QVERIFY(!statusbar->isVisible() && !statusItem->isChecked() && !statusButton->isChecked());
  // The client width never changed, so the graphs page keeps its sizes.
  QCOMPARE(child(*w, "C_GL_PANEL")->size(), glSize);

  // The page buttons follow the tabs, and the tabs follow the page buttons.
  auto* page3D = child<QToolButton>(*w, "T_3DMODEL");
  auto* pageGraphs = child<QToolButton>(*w, "T_GRAPH");
  // Index 1 is the graphs page and index 0 the 3D page. The change is made on the tab bar itself,
  // as a click on a tab would.
  child<TabControl>(*w, "C_TAB")->bar()->setCurrentIndex(1);
  QVERIFY(pageGraphs->isChecked() && !page3D->isChecked());
  page3D->click();
  QCOMPARE(child<TabControl>(*w, "C_TAB")->tabIndex(), 0);
  QVERIFY(page3D->isChecked() && !pageGraphs->isChecked());
  QVERIFY(child(*w, "C_MAINGL_PANEL")->isVisible());
}

// Hints come by three routes: from widgets under the pointer, from a menu's hovered signal, and
// from the panel around an OpenGL window. The expected texts show that only the part meant for the
// status bar is used.
void WindowPeripheryTest::hintsReachStatusBar()
{
  auto w = openWindow();
  // The status bar starts hidden, so this first trigger shows it.
  child<QAction>(*w, "I_OPTIONS_STATUSBAR")->trigger();
  QTest::mouseMove(child(*w, "C_START"));
  QTRY_COMPARE(w->statusText(), QString("Начать эксперимент"));
  QTest::mouseMove(child(*w, "C_BARUA"));
  QTRY_COMPARE(w->statusText(), QString("Изменение анодного напряжения"));

  // The long part of a menu item's hint.
  auto* file = child<QMenu>(*w, "FILE");
  // The signal is emitted without opening the menu. Its handlers run before emit returns, so the
  // next comparison needs no waiting.
  emit file->hovered(child<QAction>(*w, "I_FILE_EXIT"));
  QCOMPARE(w->statusText(), QString("Выход"));

  // Over the XoY view, the hint of the panel around it; kept while the bar is hidden.
  child<TabControl>(*w, "C_TAB")->bar()->setCurrentIndex(1);
  // This second trigger hides the bar again. The hint below is produced while it is hidden and is
  // read only after the third trigger has shown it.
  child<QAction>(*w, "I_OPTIONS_STATUSBAR")->trigger();
  // The view is a QWindow inside the widget tree, so the move is built by hand and sent straight
  // to that window; sendEvent returns once it has been handled.
  QMouseEvent move(QEvent::MouseMove,
                   QPointF(10, 10),
                   QPointF(10, 10),
                   Qt::NoButton,
                   Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(w->viewXoY().window(), &move);
  child<QAction>(*w, "I_OPTIONS_STATUSBAR")->trigger();
  QCOMPARE(w->statusText(), QString("Окно проекции XoY"));
}

// Synthetic moves would not make the window system report that the pointer has left, so this test
// moves the cursor itself: onto the button, out of the window and back again. The last step shows
// that an emptied bar still takes a new hint.
void WindowPeripheryTest::statusBarEmptiesWhenPointerLeaves()
{
  auto w = openWindow();
  child<QAction>(*w, "I_OPTIONS_STATUSBAR")->trigger();
  // The real pointer, so that the window sees it come and go.
  QWidget* start = child(*w, "C_START");
  QCursor::setPos(start->mapToGlobal(start->rect().center()));
  QTRY_COMPARE(w->statusText(), QString("Начать эксперимент"));
  // Forty pixels right of and below the frame's corner is outside the window and its decorations.
  QCursor::setPos(w->frameGeometry().bottomRight() + QPoint(40, 40));
  QTRY_COMPARE(w->statusText(), QString());
  QCursor::setPos(start->mapToGlobal(start->rect().center()));
  QTRY_COMPARE(w->statusText(), QString("Начать эксперимент"));
}

// Reads the titles back from the X server instead of from windowTitle(). Qt may add the
// application's display name to a title on its way there, and only the server's copy shows that.
void WindowPeripheryTest::windowTitlesAreExact()
{
  // As a name left from before the program set its own.
  QGuiApplication::setApplicationDisplayName(QStringLiteral("magnetron"));
  // Must run before the window opens: it has to replace the display name set just above, or
  // "magnetron" could end up in the titles compared below.
  setApplicationNames();
  auto w = openWindow();
  QTRY_COMPARE(x11Title(w.get()),
               QStringLiteral("Определение удельного заряда электрона методом магнетрона"));
  TAboutBox about(w.get());
  about.show();
  QVERIFY(QTest::qWaitForWindowExposed(&about));
  QTRY_COMPARE(x11Title(&about), QStringLiteral("О программе"));
  // The help window is found below as the active window that is not the main one. An About box
  // still open could be taken for it.
  about.hide();

  showHelp(w.get(), HelpViewer::BuiltIn);
  QWidget* help = nullptr;
  // The assignment sits inside the retried condition, so `help` is looked up anew on each try
  // until another window becomes active.
  QTRY_VERIFY((help = QApplication::activeWindow()) && help != w.get());
  QTRY_COMPARE(x11Title(help), QStringLiteral("Справка"));
  help->close();
}

// Sends Alt and a Cyrillic letter to a focused button and checks which of two possible owners of
// that letter reacts: the Help menu must open, and the panel button must not take the focus.
void WindowPeripheryTest::toolBarTakesNoAltLetter()
{
  auto w = openWindow();
  // A hidden widget's shortcut is not active, so without this the tool bar could not compete for
  // the letter and the test would prove nothing.
  child<QAction>(*w, "I_OPTIONS_TOOLBAR")->trigger();
  QVERIFY(child(*w, "C_TOOLBAR")->isVisible());
  QWidget* start = child(*w, "C_START");
  start->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), start);
  // Alt+П belongs to "&Помощь" alone ("&Панель" on the bar must not take it).
  const auto pe = Qt::Key(QChar(u'П').unicode());
  QTest::sendKeyEvent(QTest::Press, start, pe, QStringLiteral("П"), Qt::AltModifier);
  // The press may already have moved the focus to the menu, so the release goes to whatever widget
  // has it now.
  QTest::sendKeyEvent(
    QTest::Release, QApplication::focusWidget(), pe, QStringLiteral("П"), Qt::AltModifier);
  auto* help = child<QMenu>(*w, "HELP");
  QTRY_VERIFY(help->isVisible());
  QCOMPARE(QApplication::focusWidget() == child(*w, "T_PANEL"), false);
  help->close();
}

// Each row gives a key, whether Alt is held, and whether the track bar should move. The six Alt
// rows expect no movement, and the two rows without Alt show that the same keys do work on the
// bar.
void WindowPeripheryTest::altKeysLeaveTrackBarAlone_data()
{
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("alt");
  QTest::addColumn<bool>("moves");
  for (const auto& [name, key] : { std::pair{ "Page Up", Qt::Key_PageUp },
                                   std::pair{ "Page Down", Qt::Key_PageDown },
                                   std::pair{ "Up", Qt::Key_Up },
                                   std::pair{ "Down", Qt::Key_Down },
                                   std::pair{ "Left", Qt::Key_Left },
                                   std::pair{ "Right", Qt::Key_Right } })
    QTest::addRow("Alt+%s", name) << int(key) << true << false;
  // Without Alt the key is the track bar's.
  QTest::addRow("Page Up alone") << int(Qt::Key_PageUp) << false << true;
  QTest::addRow("Up alone") << int(Qt::Key_Up) << false << true;
}

// Checks three signs of a changed Ra together: the bar's position, the text beside it and the
// trajectory. All three must change or none, so a half-handled key fails in either kind of row.
void WindowPeripheryTest::altKeysLeaveTrackBarAlone()
{
  QFETCH(int, key);
  QFETCH(bool, alt);
  QFETCH(bool, moves);
  auto w = openWindow();
  auto* bar = child<QSlider>(*w, "C_BARRA");
  bar->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), bar);
  const int position = bar->value();
  const QString text = child<QLineEdit>(*w, "C_EDITRA")->text();
  // Puts three points into the trajectory so that its clearing can be seen. After "Up alone" the
  // new Ra must have emptied it; after "Alt+Up" the points must still be there.
  experiment->electron->trajectory.assign(3, point2d(0, 0));
  QTest::keyClick(bar, Qt::Key(key), alt ? Qt::AltModifier : Qt::NoModifier);
  QCOMPARE(bar->value() != position, moves);
  QCOMPARE(child<QLineEdit>(*w, "C_EDITRA")->text() != text, moves);
  QCOMPARE(experiment->electron->trajectory.empty(), moves);
}

// The expected numbers are the state while the key is still down. From a button one press gives
// one step: -0.5 of spin, or 0.02 of offset (-10 to -9.98). From Ra's track bar the same press
// counts twice, giving -1.0 of spin and -10.04 of offset.
void WindowPeripheryTest::navigationKeysReachWindow_data()
{
  QTest::addColumn<QString>("focus");
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("alt");
  QTest::addColumn<float>("spinX");
  QTest::addColumn<float>("offsetZ");
  QTest::addRow("Alt+Up on a button") << "C_START" << int(Qt::Key_Up) << true << -0.5f << -10.0f;
  QTest::addRow("Alt+Up on Ra's track bar, twice")
    << "C_BARRA" << int(Qt::Key_Up) << true << -1.0f << -10.0f;
  QTest::addRow("Up without Alt") << "C_BARRA" << int(Qt::Key_Up) << false << 0.0f << -10.0f;
  QTest::addRow("Alt+PageUp on Ra's track bar")
    << "C_BARRA" << int(Qt::Key_PageUp) << true << 0.0f << -10.04f;
  QTest::addRow("Alt+PageDown on a button")
    << "C_START" << int(Qt::Key_PageDown) << true << 0.0f << -9.98f;
}

void WindowPeripheryTest::navigationKeysReachWindow()
{
  QFETCH(QString, focus);
  QFETCH(int, key);
  QFETCH(bool, alt);
  QFETCH(float, spinX);
  QFETCH(float, offsetZ);
  auto w = openWindow();
  QWidget* target = child(*w, qPrintable(focus));
  target->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), target);
  // Press and release are sent apart because the spin lasts only while the key is held; a whole
  // click would leave nothing to compare.
  QTest::keyPress(target, Qt::Key(key), alt ? Qt::AltModifier : Qt::NoModifier);
  QCOMPARE(viewState.spinX, spinX);
  // The offset is a sum of float steps, so it is compared with a tolerance. At 1e-5 it is far
  // smaller than one step of 0.02.
  QVERIFY(std::abs(viewState.offsetZ - offsetZ) < 1e-5);
  // A button may pass the focus on with an arrow key; the release goes where the focus is.
  QTest::keyRelease(
    QApplication::focusWidget(), Qt::Key(key), alt ? Qt::AltModifier : Qt::NoModifier);
  QCOMPARE(viewState.spinX, 0.0f);
}

// X11 reports a held key as pairs of release and press marked as auto-repeat. The first press and
// the three repeated ones add -0.5 each, giving -2.0; had a repeated release stopped the spin, the
// sum would start again from zero.
void WindowPeripheryTest::heldKeySpeedsSpinUp()
{
  auto w = openWindow();
  // The keys go to the 3D view itself, as after a click into it.
  auto send = [&](QEvent::Type type, bool repeat) {
    QKeyEvent event(type, Qt::Key_Up, Qt::AltModifier, QString(), repeat);
    QApplication::sendEvent(w->view3D().window(), &event);
  };
  send(QEvent::KeyPress, false);
  for (int i = 0; i < 3; ++i) { // a held key, as X11 reports it
    send(QEvent::KeyRelease, true);
    send(QEvent::KeyPress, true);
  }
  QCOMPARE(viewState.spinX, -2.0f);
  // Only this release, not marked as a repeat, is the real end of the key press and brings the
  // spin back to zero.
  send(QEvent::KeyRelease, false);
  QCOMPARE(viewState.spinX, 0.0f);
}

// Nothing has been measured, so the window closes without a question. Shift is held to show that a
// modifier does not stop Escape from working.
void WindowPeripheryTest::escapeCloses()
{
  auto w = openWindow();
  QTest::keyClick(child(*w, "C_START"), Qt::Key_Escape, Qt::ShiftModifier);
  QTRY_VERIFY(!w->isVisible());
  // Closing must also have given up the OpenGL context, not merely hidden the window.
  QVERIFY(!w->view3D().context().context);
}

// Four ways to close the same window; they must all lead to the same question. Anything but the
// first three names falls through to the title bar's way.
void WindowPeripheryTest::unsavedWorkIsAskedAboutOnClose_data()
{
  QTest::addColumn<QString>("how");
  for (const char* how : { "Escape", "C_EXIT", "I_FILE_EXIT", "title bar" })
    QTest::addRow("%s", how) << QString(how);
}

// Closes twice by the same route: the first time answers Cancel and checks that window, context
// and cells are all untouched, the second answers Discard and checks that the window really goes.
void WindowPeripheryTest::unsavedWorkIsAskedAboutOnClose()
{
  QFETCH(QString, how);
  auto w = openWindow();
  const auto closeBy = [&] {
    if (how == "Escape")
      QTest::keyClick(child(*w, "C_START"), Qt::Key_Escape);
    else if (how == "C_EXIT")
      child<QPushButton>(*w, "C_EXIT")->click();
    else if (how == "I_FILE_EXIT")
      child<QAction>(*w, "I_FILE_EXIT")->trigger();
    else
      w->windowHandle()->close(); // as the window manager asks
  };
  child<QPushButton>(*w, "C_11")->click(); // a measurement never saved
  QString question;
  // The answers must be arranged before closing starts, because the question is modal and could
  // hold up closeBy() until somebody answers it.
  answerInTurn({ box(QMessageBox::Cancel, &question) });
  closeBy();
  QTRY_VERIFY2(question.startsWith("Сохранить изменения?"), qPrintable(question));
  // Gives a close that was wrongly queued time to happen before the window is checked for still
  // being there.
  QTest::qWait(50);
  QVERIFY(w->isVisible());
  QVERIFY(w->view3D().context().context);
  QVERIFY(!w->measurementTable().mainCells.text(MeasurementTable::bCell(1, 1)).isEmpty());
  answerInTurn({ box(QMessageBox::Discard) });
  closeBy();
  QTRY_VERIFY(!w->isVisible());
  QVERIFY(!w->view3D().context().context);
}

// Start-up with a file name and a leftover autosave together. The two hold different cells, B(2,1)
// = 2,5 in the named file and B(1,1) = 1,5 in the autosave, so the cells left at the end tell
// which of them won.
void WindowPeripheryTest::namedWorkOpensAfterTheRestoreQuestion()
{
  QTemporaryDir dir;
  WorkState work;
  work.cells.mainCells.setText(MeasurementTable::bCell(2, 1), "2,5");
  const QString path = dir.filePath("лаба.magnetron");
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(workFileBytes(work, QLocale(QLocale::Russian)));
  file.close();
  // What a run that died left unsaved.
  WorkState left;
  left.cells.mainCells.setText(MeasurementTable::bCell(1, 1), "1,5");
  QVERIFY(QDir().mkpath(Autosaves::folder()));
  // The name follows the pattern of the autosave files, and the file lies in their folder, so the
  // start takes it for one whose run has ended.
  QFile orphan(QDir(Autosaves::folder()).filePath("autosave-left.magnetron"));
  QVERIFY(orphan.open(QIODevice::WriteOnly));
  orphan.write(workFileBytes(left, QLocale(QLocale::Russian)));
  orphan.close();

  QLocale::setDefault(QLocale(QLocale::Russian));
  auto w = openWindow();
  QString restore;
  QString save;
  // The order is part of the test: first restore, then what to do with the restored work. Each
  // question stores its text, to be checked after resumeWork() returns.
  answerInTurn({ box(QMessageBox::Yes, &restore), box(QMessageBox::Discard, &save) });
  w->resumeWork(path);
  QVERIFY2(restore.startsWith("Восстановить измерения"), qPrintable(restore));
  // The restored cells are unsaved work: asked about before the named file replaces them.
  QVERIFY2(save.startsWith("Сохранить изменения?"), qPrintable(save));
  QCOMPARE(w->measurementTable().mainCells.text(MeasurementTable::bCell(2, 1)), QString("2,5"));
  QVERIFY(w->measurementTable().mainCells.text(MeasurementTable::bCell(1, 1)).isEmpty());
  QVERIFY(w->windowTitle().startsWith("лаба.magnetron"));
  // The cells now match the named file, so the close below needs no answer.
  QVERIFY(!w->isWindowModified());
  w->close();
  QTRY_VERIFY(!w->isVisible());
}

// Turns three light sliders down to zero and looks at a background pixel of each view. The 3D
// view's corner must go black with the light, while the XoY view's must stay white.
void WindowPeripheryTest::lightingReachesOnly3DView()
{
  auto w = openWindow();
  experiment->B = 0;
  for (const char* name : { "C_BAR_CLE_0", "C_BAR_CLE_1", "C_BAR_CLE_2" })
    child<QSlider>(*w, name)->setValue(0);
  const QPoint corner(2, 2);
  QCOMPARE(pixelOfCurrentView(w->view3D(), true, corner), qRgb(0, 0, 0));

  child<TabControl>(*w, "C_TAB")->bar()->setCurrentIndex(1);
  // The XoY window first comes up with its page, so the test waits for it to be exposed before
  // drawing into it.
  QVERIFY(QTest::qWaitFor([&] { return w->viewXoY().window()->isExposed(); }));
  QCOMPARE(pixelOfCurrentView(w->viewXoY(), false, corner),
           qRgb(255, 255, 255));
}

// The two views have separate OpenGL state. The controls are changed first, and then the light and
// the fog are read back from each view's own context.
void WindowPeripheryTest::xoyKeepsItsOwnDiffuseAndNoFog()
{
  auto w = openWindow();
  child<QCheckBox>(*w, "C_FOG")->click();
  // OpenGL queries answer for the current context, so the view has to be made current first. Only
  // the red part of the diffuse colour is returned.
  const auto state = [](SceneView& view) {
    view.makeCurrent();
    float diffuse[4] = {};
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    return std::pair{ diffuse[0], glIsEnabled(GL_FOG) == GL_TRUE };
  };
  // Start-up truncates 0.7f × 100 to 69 for the 3D view; the XoY view, made when its page
  // first shows, keeps the 0.7 of the start and no fog.
  QCOMPARE(state(w->view3D()), (std::pair{ 0.69f, true }));
  child<TabControl>(*w, "C_TAB")->bar()->setCurrentIndex(1);
  w->drawFrame();
  QCOMPARE(state(w->viewXoY()), (std::pair{ 0.7f, false }));
  w->view3D().makeCurrent();
  child<TabControl>(*w, "C_TAB")->bar()->setCurrentIndex(0);
}

// Shrinks the window in three ways and restores it, then enlarges it and restores it again. After
// each restoring the ten controls must have exactly their first geometry, so rounding errors that
// add up from one resize to the next are caught.
void WindowPeripheryTest::shrinkAndRestoreKeepsGraphsPage()
{
  auto w = openWindow();
  child<TabControl>(*w, "C_TAB")->bar()->setCurrentIndex(1);
  const char* const names[] = { "C_GL_PANEL", "C_CHART", "C_BOTTOM_PANEL", "C_GRAPH", "C_CLEAR",
                                "C_33",       "C_START", "C_STOP",         "C_EXIT",  "C_TAB" };
  // Positions are mapped to the window's coordinates, so a control is also seen to move when only
  // one of its parents has moved.
  const auto geometries = [&] {
    QList<QRect> result;
    for (const char* name : names)
      result << QRect(child(*w, name)->mapTo(w.get(), QPoint(0, 0)), child(*w, name)->size());
    return result;
  };
  // Every control lies wholly inside the window, where the user can reach it.
  const auto allReachable = [&] {
    // Stops at the first control that sticks out and returns its place and size as text. An empty
    // string means all are inside, so a failed comparison prints which one is not.
    for (const char* name : names) {
      QWidget* c = child(*w, name);
      const QRect r(c->mapTo(w.get(), QPoint(0, 0)), c->size());
      if (!w->rect().contains(r))
        return QStringLiteral("%1 at (%2, %3) %4×%5 outside %6×%7")
          .arg(name)
          .arg(r.x())
          .arg(r.y())
          .arg(r.width())
          .arg(r.height())
          .arg(w->width())
          .arg(w->height());
    }
    return QString();
  };
  const QSize original = w->size();
  const QList<QRect> first = geometries();
  QCOMPARE(allReachable(), QString());

  // The sizes squeeze both directions, both less strongly, and the height alone.
  for (const QSize small : { QSize(200, 150), QSize(700, 400), QSize(1200, 430) }) {
    w->resize(small);
    QTest::qWait(50);
    // A request below the minimum, such as 200×150, is expected to end at the minimum size and not
    // at the one asked for.
    QVERIFY(w->width() >= w->minimumWidth() && w->height() >= w->minimumHeight());
    QCOMPARE(allReachable(), QString());
  }
  w->resize(original);
  QTRY_COMPARE(w->size(), original);
  QTest::qWait(50);
  QCOMPARE(geometries(), first);

  // Wider and taller: the view and the chart grow square by half the extra width.
  w->resize(original + QSize(100, 100));
  QTRY_COMPARE(w->size(), original + QSize(100, 100));
  QTest::qWait(50);
  // Half of the extra 100 pixels goes to each of the two squares: 305 + 50 = 355.
  QCOMPARE(child(*w, "C_GL_PANEL")->size(), QSize(355, 355));
  QCOMPARE(child(*w, "C_CHART")->geometry(), QRect(370, 0, 355, 355));
  QCOMPARE(allReachable(), QString());
  w->resize(original);
  QTRY_COMPARE(w->size(), original);
  QTest::qWait(50);
  QCOMPARE(geometries(), first);
}

// Escape has two meanings here: in an open cell editor it cancels the edit, and otherwise it
// closes the window. The editor must use up its own key press so that it never reaches the window.
void WindowPeripheryTest::escapeInCellEditorKeepsWindow()
{
  auto w = openWindow();
  child<TabControl>(*w, "C_TAB")->bar()->setCurrentIndex(1);
  auto* grid = child<CellGrid>(*w, "C_GRID");
  const QModelIndex cell = grid->model()->index(1, 1);
  grid->setCurrentIndex(cell);
  grid->edit(cell);
  QTRY_VERIFY(grid->isEditing());
  // The open editor holds the focus. The check that it lies inside the grid makes sure the keys go
  // to it and not to some other control.
  QWidget* editor = QApplication::focusWidget();
  QVERIFY(editor && grid->isAncestorOf(editor));
  QTest::keyClicks(editor, "1.5");
  QTest::keyClick(editor, Qt::Key_Escape);
  QTest::qWait(20);
  QVERIFY(w->isVisible());
  QVERIFY(w->view3D().context().context);
  // Cells are numbered by column × 7 + row, so column 1, row 1 is cell 8.
  QCOMPARE(w->measurementTable().mainCells.text(8), QString()); // the edit was cancelled
  // With no editor open, Escape closes the window as before.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QTRY_VERIFY(!w->isVisible());
}

// Fills measurement 3 of series 2 and looks at the texts that arrive. With cells numbered by
// column × 7 + row, its B is in column 3, row 3 (cell 24) and its Ua one row below (cell 25).
void WindowPeripheryTest::fillButtonRecordsParameterTexts()
{
  // Set before the window is made, so that its texts use a decimal comma: position -159 of the B
  // bar is recorded as "-1,59".
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  auto w = openWindow();
  child<QSlider>(*w, "C_BARB")->setValue(-159);
  child<TabControl>(*w, "C_TAB")->bar()->setCurrentIndex(1);
  child<QPushButton>(*w, "C_32")->click();
  const MeasurementTable& table = w->measurementTable();
  QCOMPARE(table.raCells.text(1), QString("6"));
  QCOMPARE(table.rcCells.text(2), QString("3"));
  QCOMPARE(table.mainCells.text(24), QString("-1,59"));
  QCOMPARE(table.mainCells.text(25), QString("1,13"));
  // The default locale belongs to the whole process, so it is put back for the tests that follow.
  QLocale::setDefault(QLocale::c());
}

void WindowPeripheryTest::savesViewAndChartAsPictures()
{
  auto w = openWindow();
  QTemporaryDir dir;
  QString error;
  // Starts a run, so that there is a trajectory whose length can show whether taking the picture
  // moved it on.
  w->C_STARTClick();
  const size_t points = experiment->electron->trajectory.size();
  QVERIFY(w->fileCommands().saveSnapshot(dir.filePath("view.png"), &error));
  QCOMPARE(experiment->electron->trajectory.size(), points); // the run did not advance for it
  const QImage view(dir.filePath("view.png"));
  QCOMPARE(view.size(), w->view3D().window()->size());
  // Guards against an empty picture: it must either contain colour or differ between its centre
  // and its corner.
  QVERIFY(!view.allGray() || view.pixel(view.width() / 2, view.height() / 2) != view.pixel(0, 0));

  // At a report's size, whatever the widget's on screen, and before its page has ever shown.
  QVERIFY(w->fileCommands().saveChart(dir.filePath("chart.png"), &error));
  QCOMPARE(QImage(dir.filePath("chart.png")).size(), QSize(1200, 900));
  child<TabControl>(*w, "C_TAB")->bar()->setCurrentIndex(1);
  QVERIFY(w->fileCommands().saveChart(dir.filePath("chart.png"), &error));
  QCOMPARE(QImage(dir.filePath("chart.png")).size(), QSize(1200, 900));
  // The chart on screen is narrower than the saved picture, so the 1200 pixels cannot have come
  // from a copy of the widget.
  QCOMPARE(child(*w, "C_CHART")->size().width() < 1200, true);
  child<TabControl>(*w, "C_TAB")->bar()->setCurrentIndex(0);

  // A folder that does not exist: reported, nothing else changes.
  QVERIFY(!w->fileCommands().saveChart(dir.filePath("missing/chart.png"), &error));
  QVERIFY(error.contains("chart.png"));
  QVERIFY(!w->fileCommands().saveSnapshot(dir.filePath("missing/view.png"), &error));
  QVERIFY(experiment->running);
}

// Presses on a slider and drags off it into the window. The rotation must keep its starting values
// of -80 and 0, as the drag did not begin on the view.
void WindowPeripheryTest::dragOnControlsLeavesViewAlone()
{
  auto w = openWindow();
  // A press on the groove pages the track bar; the drag after it is not the handle's and the
  // bar passes the moves on to its parents.
  auto* bar = child<QSlider>(*w, "C_BARE");
  QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(30, bar->height() / 2));
  QTest::mouseMove(bar, QPoint(200, bar->height() / 2 + 40));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(200, bar->height() / 2 + 40));
  QCOMPARE(viewState.rotX, -80.0f);
  QCOMPARE(viewState.rotY, 0.0f);
}

void WindowPeripheryTest::dragOnViewTurnsIt()
{
  auto w = openWindow();
  QWindow* view = w->view3D().window();
  QTest::mousePress(view, Qt::LeftButton, {}, QPoint(100, 100));
  // Built by hand so that the move reports the left button as held; a move without a button is no
  // drag.
  QMouseEvent move(QEvent::MouseMove,
                   QPointF(110, 105),
                   view->mapToGlobal(QPointF(110, 105)),
                   Qt::NoButton,
                   Qt::LeftButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(view, &move);
  QCOMPARE(viewState.rotY, 2.0f);   // 10 pixels right: 0.2 degree a pixel
  QCOMPARE(viewState.rotX, -79.0f); // 5 pixels down
  QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(110, 105));
}

// Does the whole laboratory work through the controls: three series of three measurements, each at
// the critical induction for its voltage, then the results table. The mean charge-to-mass ratio
// must come back within 1% of the model's own.
void WindowPeripheryTest::resultsFromControlsGiveChargeOverMass()
{
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  auto w = openWindow();
  child<TabControl>(*w, "C_TAB")->bar()->setCurrentIndex(1);
  // Set before any measurement, because a fill made after Ra has changed starts the table afresh.
  // Position 99 is 9.9 mm, the "9,9" looked for in the CSV further down.
  child<QSlider>(*w, "C_BARRA")->setValue(99);
  // A button's digits are the measurement and then the series, so a row of this array is one
  // series: buttons[0][1] is "C_21", measurement 2 of series 1.
  const char* buttons[3][3] = { { "C_11", "C_21", "C_31" },
                                { "C_12", "C_22", "C_32" },
                                { "C_13", "C_23", "C_33" } };
  const int rcPositions[] = { 5, 10, 20 };
  const int uaPositions[] = { 400, 600, 900 };
  for (int n = 0; n < 3; ++n) {
    child<QSlider>(*w, "C_BARRK")->setValue(rcPositions[n]);
    for (int k = 0; k < 3; ++k) {
      child<QSlider>(*w, "C_BARUA")->setValue(uaPositions[k]);
      // The student's search for the critical induction, done by the model's own scan.
      const auto b = modelCriticalInduction({ experiment->Ua, experiment->Ra, experiment->Rc });
      QVERIFY(b);
      // The bar takes whole positions, so the induction is rounded to the nearest one. This
      // rounding is one reason why the ratio below is compared with a tolerance.
      child<QSlider>(*w, "C_BARB")->setValue(int(std::lround(*b * 1e5)));
      child<QPushButton>(*w, buttons[n][k])->click();
    }
  }
  child<QAction>(*w, "I_FILE_RESULTS")->trigger();
  auto* results = child<QTableWidget>(*w, "C_RESULTS_TABLE");
  QVERIFY(results->isVisible());
  QCOMPARE(results->rowCount(), 3);
  // Reads the cells with the default locale, the one they were written in, so that their decimal
  // commas are understood.
  const TableAnalysis analysis = analyseTable(w->measurementTable(), QLocale());
  QVERIFY(analysis.problems.isEmpty());
  QVERIFY(analysis.mean);
  const double modelRatio = modelChargeOverMass();
  QVERIFY2(std::abs(analysis.mean->value / modelRatio - 1) < 0.01,
           qPrintable(QString::number(analysis.mean->value)));

  // The table goes to CSV as it stands; an unwritable place is reported.
  QTemporaryDir dir;
  QString error;
  QVERIFY(w->fileCommands().saveTable(dir.filePath("table.csv"), &error));
  QFile csv(dir.filePath("table.csv"));
  QVERIFY(csv.open(QIODevice::ReadOnly));
  // Semicolons separate the columns, which leaves the comma free to be the decimal sign.
  QVERIFY(QString::fromUtf8(csv.readAll()).contains(";9,9;"));
  QVERIFY(!w->fileCommands().saveTable(dir.filePath("missing/table.csv"), &error));
  QVERIFY(!error.isEmpty());
  QLocale::setDefault(QLocale::c());
}

int main(int argc, char* argv[])
{
  return runWindowTest<WindowPeripheryTest>(argc, argv);
}

#include "tst_windowperiphery.moc"
