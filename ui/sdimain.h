// SPDX-License-Identifier: MIT
#pragma once

#include "scene/engine.h"

#include <QMainWindow>
#include <QTimer>

class Experiment;
class GLPanelWindow;
class ParameterPage;
class TabControl;
class QPushButton;
class QTabWidget;

// The program-wide apparatus; created by the main window, kept until the process ends.
extern Experiment* experiment;

// The main window: the spine of the program. It creates the model, the two GL views and the
// controls, draws a frame of the page on screen every 10 ms, starts and stops runs, switches
// pages and lays the graphs page out on resize.
class TSDIAppForm : public QMainWindow
{
  Q_OBJECT

public:
  explicit TSDIAppForm(QWidget* parent = nullptr);
  ~TSDIAppForm() override;

  // One frame of the page on screen: the body of the timer tick and of every paint.
  void drawFrame();

  void C_STARTClick();
  void C_STOPClick();
  void T_3DMODELClick();
  void T_GRAPHClick();
  void FormResize();

  ParameterPage* parameterPage() const { return m_parameters; }
  int savedPageIndex() const { return m_savedPageIndex; }
  const GLContextRecord& context3D() const { return m_context3D; }
  const GLContextRecord& contextXoY() const { return m_contextXoY; }
  GLPanelWindow* window3D() const { return m_window3D; }
  GLPanelWindow* windowXoY() const { return m_windowXoY; }

  // Frames drawn since start; lets tests and the benchmark count without a clock.
  long framesDrawn() const { return m_framesDrawn; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void FormCreate();
  void FormShow();
  void FormClose();
  void C_TABChanging(int leavingIndex);
  void C_TABChange(int newIndex);
  void C_TIMERTimer();

  void buildControlPanel();
  void buildViews();
  QWidget* hostGLWindow(GLPanelWindow* window, QWidget* parent);
  void reportActivateFailure();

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
  QWidget* C_CHART = nullptr;
  QWidget* C_BOTTOM_PANEL = nullptr;
  QTimer C_TIMER;

  ParameterPage* m_parameters = nullptr;
  GLPanelWindow* m_window3D = nullptr;
  GLPanelWindow* m_windowXoY = nullptr;
  GLContextRecord m_context3D;
  GLContextRecord m_contextXoY;
  int m_lastClientWidth = 0;
  int m_savedPageIndex = 0;
  bool m_closed = false;
  bool m_shownOnce = false;
  long m_framesDrawn = 0;
};
