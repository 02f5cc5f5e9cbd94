// SPDX-License-Identifier: MIT
#pragma once

#include "measure/table.h"
#include "scene/engine.h"
#include "ui/navigation.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

class Announcer;
class Experiment;
class OutcomeAnnouncer;
class FileCommands;
class SceneView;
class LightingPage;
class MeasurementPanel;
class UaChart;
class WorkSession;
class ParameterPage;
class SettingsPage;
class CutoffSound;
class TAboutBox;
class TFmSplash;
class TabControl;
class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QToolButton;

// The program-wide apparatus: the main window's own, while that window lives.
extern Experiment* experiment;

// The main window: the spine of the program. It creates the model, the two GL views and the
// controls, draws a frame of the page on screen every 10 ms while running and whenever what
// it shows has changed, starts and stops runs, switches pages and lays the graphs page out on
// resize. Its menu and bars are built in mainwindowbars.cpp, its input is routed in
// mainwindowinput.cpp, and the File menu's work is FileCommands'.
class TSDIAppForm : public QMainWindow
{
  Q_OBJECT

public:
  explicit TSDIAppForm(QWidget* parent = nullptr);
  ~TSDIAppForm() override;

  // One frame of the page on screen, a step first while running: the body of a timer tick
  // that has something to show.
  void drawFrame();
  // The page's view drawn again as it is, without a step: for exposes and resizes.
  void redrawView();

  void C_STARTClick();
  void C_STOPClick();
  void T_3DMODELClick();
  void T_GRAPHClick();
  void FormResize();

  void I_FILE_EXITClick();
  void I_OPTIONS_PANELClick();
  void I_OPTIONS_TOOLBARClick();
  void I_OPTIONS_STATUSBARClick();
  void T_PANELClick();
  void T_STATUSBARClick();
  void I_OPTIONS_CUTOFFClick();
  void I_HELP_HELPClick();
  void I_HELP_ABOUTClick();
  void APP_EVENTSHint(const QString& hint);

  // The view on screen as the user sees it, read back from its GL context; the run does not
  // advance for it.
  QImage grabView();
  FileCommands& fileCommands() { return *m_fileCommands; }
  // Once the window is on screen: offers back what runs that ended unsaved left, then opens the
  // work file named on the command line, if any.
  void resumeWork(const QString& workFile);
  WorkSession& workSession() { return *m_work; }
  // What the screen reader is told wherever the focus is.
  Announcer& announcer() { return *m_announcer; }

  // The secondary windows made at program start; the splash is shown once, at the first show.
  void setSecondaryWindows(TAboutBox* about, TFmSplash* splash);

  MeasurementTable& measurementTable() { return m_table; }
  QString statusText() const;
  int savedPageIndex() const { return m_savedPageIndex; }
  // The view of the page on screen: the 3D model, or the XoY projection on the graphs page.
  SceneView& currentView();
  SceneView& view3D() { return *m_views[0]; }
  SceneView& viewXoY() { return *m_views[1]; }

  // Frames drawn since start; lets tests and the benchmark count without a clock.
  long framesDrawn() const { return m_framesDrawn; }
  // Called after every frame that reached the screen (for measuring start-up).
  void setFrameShownListener(std::function<void()> listener) { m_frameShown = std::move(listener); }
  // Lets the benchmark time frames by hand without the timer drawing in between.
  void setFramesPaused(bool paused) { m_framesPaused = paused; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void FormCreate();
  void FormShow();
  void FormClose();
  void C_TABChanging(int leavingIndex);
  void C_TABChange(int newIndex);
  void C_TIMERTimer();

  void buildControlPanel();
  void buildMenu();
  void buildToolBar();
  // `escapeMayBeTaken`: the key is on its way to a control, which may take an Escape for itself.
  void FormKeyDown(QKeyEvent* event, bool escapeMayBeTaken);
  void FormKeyUp(QKeyEvent* event);
  void FormMouseDown(const QPointF& position);
  void FormMouseMove(Qt::MouseButtons buttons, const QPointF& position);
  void handleKey(QObject* receiver, QKeyEvent* event, bool fromView);
  // Closes once the current event has been handled, unless a cell editor is open.
  void requestClose();
  // Gives the keyboard to the next control on screen when the one that had it has gone.
  void keepFocusOnScreen();
  void followPointer(QObject* receiver);
  void buildViews();
  QWidget* hostGLWindow(SceneView& view, QWidget* parent);
  void reportActivateFailure();
  // 0 for the 3D page, 1 for the graphs page: the index of its view.
  int currentPage() const;
  // The projection of the view on screen for its panel's outer size.
  void fitCurrentView();

  // Controls that the window's handlers use; object names as the form designer named them.
  QWidget* C_LEFT_PANEL = nullptr;
  TabControl* C_TAB = nullptr;
  QTabWidget* C_PAGE = nullptr;
  QWidget* C_TAB_PARAMS = nullptr;
  QWidget* C_TAB_LIGHT = nullptr;
  QWidget* C_TAB_SETTINGS = nullptr;
  QPushButton* C_START = nullptr;
  QPushButton* C_STOP = nullptr;
  QPushButton* C_EXIT = nullptr;
  QWidget* C_MAINGL_PANEL = nullptr;
  QWidget* C_MAIN_PANEL = nullptr;
  QWidget* C_GL_PANEL = nullptr;
  UaChart* C_CHART = nullptr;
  MeasurementPanel* C_BOTTOM_PANEL = nullptr;
  QTimer C_TIMER;
  QMenuBar* C_MENU = nullptr;
  QToolBar* C_TOOLBAR = nullptr;
  QStatusBar* C_STATUSBAR = nullptr;
  QAction* I_FILE_EXIT = nullptr;
  QAction* I_FILE_RESULTS = nullptr;
  QAction* I_FILE_SAVE_TABLE = nullptr;
  QAction* I_FILE_SAVE_CHART = nullptr;
  QAction* I_FILE_SAVE_SNAPSHOT = nullptr;
  QAction* I_OPTIONS_PANEL = nullptr;
  QAction* I_OPTIONS_TOOLBAR = nullptr;
  QAction* I_OPTIONS_STATUSBAR = nullptr;
  QAction* I_OPTIONS_CUTOFF = nullptr;
  QAction* I_HELP_HELP = nullptr;
  QAction* I_HELP_ABOUT = nullptr;
  QToolButton* T_PANEL = nullptr;
  QToolButton* T_STATUSBAR = nullptr;
  QToolButton* T_SOUND = nullptr;
  QToolButton* T_3DMODEL = nullptr;
  QToolButton* T_GRAPH = nullptr;
  QToolButton* ToolButton3 = nullptr;

  ParameterPage* m_parameters = nullptr;
  WorkSession* m_work = nullptr;
  Announcer* m_announcer = nullptr;
  OutcomeAnnouncer* m_outcomeAnnouncer = nullptr;
  LightingPage* m_lighting = nullptr;
  SettingsPage* m_settings = nullptr;
  CutoffSound* m_sound = nullptr;
  TAboutBox* m_about = nullptr;
  QPointer<TFmSplash> m_splash; // frees itself when its timer ends before it is shown
  NavigationInput m_navigation;
  MeasurementTable m_table;
  FileCommands* m_fileCommands = nullptr;
  // While this answers true, Escape belongs to an open cell editor and does not close.
  std::function<bool()> m_escapeGuard;
  QString m_hint;
  // The apparatus `experiment` points to; the views go before it.
  std::unique_ptr<Experiment> m_experiment;
  // By page: the 3D model, then the XoY projection; and the panel each one's projection fits.
  std::array<std::unique_ptr<SceneView>, 2> m_views;
  QWidget* m_xoyContainer = nullptr; // the XoY view's window in the widgets
  std::array<QWidget*, 2> m_viewPanels{};
  // The client width the graphs page was laid out for; its sizes grow with the width beyond.
  int m_designClientWidth = 0;
  void createProjectionView();
  // The Ua(Bкр²) chart is made when the graphs page first shows: made at start, it held up the
  // first frame of the 3D view.
  void createChart();
  // How much the square XoY view and the chart have grown with the window since start.
  int graphsGrowth() const;
  static QRect chartGeometry(int growth);
  int m_savedPageIndex = 0;
  bool m_closed = false;
  bool m_closePending = false; // Escape's close request, on its way
  // The projection's GL context is made when its page first shows, as it would have been at
  // start: with the light record as it was then (lighting changes reach the 3D view only).
  LightSettings m_startUpLight;
  bool m_projectionCreated = false;
  // Started when the graphs page is left: a page left for longer than a glance gives its view's
  // context back (some 10 MB in a software renderer); the next visit makes it again, as the
  // first did.
  QTimer m_projectionRelease;
  void releaseProjectionView();
  bool m_framesPaused = false;
  bool m_shownOnce = false;
  bool m_soundIconSet = false; // the tool bar's speaker images, made when it first shows
  long m_framesDrawn = 0;
  std::function<void()> m_frameShown;
};
