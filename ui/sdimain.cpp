// SPDX-License-Identifier: MIT
#include "ui/sdimain.h"

#include "model/experiment.h"
#include "scene/apparatusscene.h"
#include "scene/glpanelwindow.h"
#include "ui/assets.h"
#include "ui/hints.h"
#include "ui/parameterpage.h"
#include "ui/quit.h"
#include "ui/tabcontrol.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <ctime>

Experiment* experiment = nullptr;

namespace {

const QString mainCaption = QStringLiteral("Определение удельного заряда электрона методом магнетрона");

QPushButton*
makeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAccessibleName(caption);
  setHint(button, hint);
  return button;
}

} // namespace

TSDIAppForm::TSDIAppForm(QWidget* parent)
  : QMainWindow(parent)
{
  setObjectName("SDIAppForm");
  setWindowTitle(mainCaption);
  QFont font("Tahoma");
  font.setPixelSize(11);
  setFont(font);

  C_TIMER.setObjectName("C_TIMER");
  C_TIMER.setInterval(10);
  // A coarse timer may fire late by up to 5 %; the run's pace is one step per tick.
  C_TIMER.setTimerType(Qt::PreciseTimer);
  connect(&C_TIMER, &QTimer::timeout, this, &TSDIAppForm::C_TIMERTimer);

  FormCreate();
}

TSDIAppForm::~TSDIAppForm()
{
  FormClose();
}

void
TSDIAppForm::buildViews()
{
  auto* central = new QWidget(this);
  auto* row = new QHBoxLayout(central);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  setCentralWidget(central);

  m_window3D = new GLPanelWindow;
  C_MAINGL_PANEL = hostGLWindow(m_window3D, central);
  C_MAINGL_PANEL->setObjectName("C_MAINGL_PANEL");
  C_MAINGL_PANEL->setAccessibleName(tr("3D Модель"));
  row->addWidget(C_MAINGL_PANEL, 1);

  C_MAIN_PANEL = new QWidget(central);
  C_MAIN_PANEL->setObjectName("C_MAIN_PANEL");
  C_MAIN_PANEL->setAutoFillBackground(true);
  C_MAIN_PANEL->hide();
  row->addWidget(C_MAIN_PANEL, 1);

  auto* glFrame = new QFrame(C_MAIN_PANEL);
  glFrame->setObjectName("C_GL_PANEL");
  glFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
  glFrame->setLineWidth(1);
  glFrame->setGeometry(0, 0, 305, 305);
  setHint(glFrame, tr("Окно проекции XoY"));
  glFrame->setAccessibleName(tr("Окно проекции XoY"));
  auto* glFrameLayout = new QVBoxLayout(glFrame);
  glFrameLayout->setContentsMargins(0, 0, 0, 0); // the frame itself takes one pixel a side
  m_windowXoY = new GLPanelWindow;
  glFrameLayout->addWidget(hostGLWindow(m_windowXoY, glFrame));
  C_GL_PANEL = glFrame;

  C_CHART = new QWidget(C_MAIN_PANEL);
  C_CHART->setObjectName("C_CHART");
  C_CHART->setGeometry(320, 0, 305, 305);

  C_BOTTOM_PANEL = new QWidget(C_MAIN_PANEL);
  C_BOTTOM_PANEL->setObjectName("C_BOTTOM_PANEL");
  C_BOTTOM_PANEL->setGeometry(10, 303, 625, 201);

  C_LEFT_PANEL = new QWidget(central);
  C_LEFT_PANEL->setObjectName("C_LEFT_PANEL");
  C_LEFT_PANEL->setFixedWidth(315);
  row->addWidget(C_LEFT_PANEL);
  buildControlPanel();
}

QWidget*
TSDIAppForm::hostGLWindow(GLPanelWindow* window, QWidget* parent)
{
  QWidget* container = QWidget::createWindowContainer(window, parent);
  container->setMinimumSize(1, 1);
  // Frames come from the window's own timer and paints; an exposed native window only needs
  // one at once so it never shows garbage.
  connect(window, &GLPanelWindow::exposed, this, [this, window] {
    const bool onScreen = (C_TAB->tabIndex() == 0) == (window == m_window3D);
    if (onScreen && !m_closed)
      drawFrame();
  });
  return container;
}

void
TSDIAppForm::buildControlPanel()
{
  auto* panelLayout = new QHBoxLayout(C_LEFT_PANEL);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->addStretch();

  C_TAB = new TabControl(C_LEFT_PANEL);
  C_TAB->setObjectName("C_TAB");
  C_TAB->setFixedWidth(307);
  C_TAB->bar()->addTab(tr("3D Модель"));
  C_TAB->bar()->addTab(tr("Графики и  Таблица"));
  C_TAB->bar()->setAccessibleName(tr("Вид"));
  panelLayout->addWidget(C_TAB);
  connect(C_TAB, &TabControl::changing, this, &TSDIAppForm::C_TABChanging);
  connect(C_TAB, &TabControl::changed, this, &TSDIAppForm::C_TABChange);

  const int tabsHeight = C_TAB->tabsHeight();
  C_PAGE = new QTabWidget(C_TAB);
  C_PAGE->setObjectName("C_PAGE");
  C_PAGE->setDocumentMode(true);
  m_parameters = new ParameterPage(*experiment, C_PAGE);
  C_TAB_PARAMS = m_parameters;
  C_TAB_PARAMS->setObjectName("C_TAB_PARAMS");
  C_TAB_LIGHT = new QWidget(C_PAGE);
  C_TAB_LIGHT->setObjectName("C_TAB_LIGHT");
  C_TAB_SETTINGS = new QWidget(C_PAGE);
  C_TAB_SETTINGS->setObjectName("C_TAB_SETTINGS");
  C_PAGE->addTab(C_TAB_PARAMS, tr("Параметры"));
  C_PAGE->addTab(C_TAB_LIGHT, tr("Освещение"));
  C_PAGE->addTab(C_TAB_SETTINGS, tr("Настройки"));
  C_PAGE->setCurrentIndex(0);
  const int pageTop = tabsHeight + 2;
  const int pageHeight = C_PAGE->tabBar()->sizeHint().height() + 8 + 400 + 6;
  C_PAGE->setGeometry(0, pageTop, 307, pageHeight);

  // The run buttons sit under the pages' 400-pixel frames, whatever height the tabs take here.
  const int buttonsTop = std::max(425, pageTop + pageHeight + 4);
  C_START = makeButton(C_TAB, "C_START", tr("Старт"), tr("Начать эксперимент"));
  C_STOP = makeButton(C_TAB, "C_STOP", tr("Стоп"), tr("Остановить эсперимент"));
  C_EXIT = makeButton(C_TAB, "C_EXIT", tr("Выход"), tr("Выход из программы"));
  C_START->setGeometry(31, buttonsTop, 74, 25);
  C_STOP->setGeometry(113, buttonsTop, 74, 25);
  C_EXIT->setGeometry(195, buttonsTop, 74, 25);
  C_STOP->setEnabled(false);
  connect(C_START, &QPushButton::clicked, this, &TSDIAppForm::C_STARTClick);
  connect(C_STOP, &QPushButton::clicked, this, &TSDIAppForm::C_STOPClick);
  connect(C_EXIT, &QPushButton::clicked, this, &QWidget::close);
  C_TAB->setMinimumHeight(buttonsTop + 25 + 8);
}

void
TSDIAppForm::FormCreate()
{
  experiment = new Experiment;
  experiment->setView(std::make_unique<ApparatusScene>(*experiment));
  experiment->electron->reset(1);

  buildViews();
  resize(951, 588);

  setAssetSearchPath(assetFolders());
  m_window3D->create();
  m_windowXoY->create();
  createGLContext(m_window3D, m_context3D);
  initGL();
  createGLContext(m_windowXoY, m_contextXoY);
  initGL();
  makeCurrent(m_context3D);

  // The panels follow the window through layouts, which run after the window's own resize
  // handling; the projection of the view on screen picks up their final size here too.
  C_MAINGL_PANEL->installEventFilter(this);
  C_GL_PANEL->installEventFilter(this);

  C_TIMER.start();
  m_lastClientWidth = width();

  m_parameters->setRaChangedCallback([this] {
    if (C_TAB->tabIndex() == 1)
      setProjectionXoY(0, C_GL_PANEL->width(), C_GL_PANEL->height(), *experiment);
  });
  m_parameters->setFromExperiment();

  std::srand(static_cast<unsigned>(std::time(nullptr)));
}

void
TSDIAppForm::FormShow()
{
  C_START->setFocus();
}

void
TSDIAppForm::showEvent(QShowEvent* event)
{
  QMainWindow::showEvent(event);
  if (!m_shownOnce) {
    m_shownOnce = true;
    FormShow();
  }
}

void
TSDIAppForm::drawFrame()
{
  if (m_closed)
    return;
  // A hidden or not yet mapped view still advances the run; only showing the frame waits.
  if (C_TAB->tabIndex() != 0) {
    renderViewXoY(*experiment);
    if (m_windowXoY->isExposed())
      swapBuffers(m_contextXoY);
  } else {
    renderView3D(*experiment);
    if (m_window3D->isExposed())
      swapBuffers(m_context3D);
  }
  ++m_framesDrawn;
}

void
TSDIAppForm::C_TIMERTimer()
{
  drawFrame();
}

void
TSDIAppForm::paintEvent(QPaintEvent* event)
{
  QMainWindow::paintEvent(event);
  drawFrame();
}

void
TSDIAppForm::resizeEvent(QResizeEvent* event)
{
  QMainWindow::resizeEvent(event);
  // A minimised window is hidden, not resized: a zero size must not shrink the layout.
  if (isMinimized() || width() <= 0 || height() <= 0)
    return;
  FormResize();
}

bool
TSDIAppForm::eventFilter(QObject* watched, QEvent* event)
{
  if (event->type() == QEvent::Resize && !m_closed) {
    if (watched == C_MAINGL_PANEL && C_TAB->tabIndex() == 0)
      setProjection3D(0, C_MAINGL_PANEL->width(), C_MAINGL_PANEL->height());
    else if (watched == C_GL_PANEL && C_TAB->tabIndex() == 1)
      setProjectionXoY(0, C_GL_PANEL->width(), C_GL_PANEL->height(), *experiment);
  }
  return QMainWindow::eventFilter(watched, event);
}

void
TSDIAppForm::FormResize()
{
  const int W = width();
  const int d = (W - m_lastClientWidth) / 2; // C++ division truncates toward zero
  C_GL_PANEL->resize(C_GL_PANEL->width(), C_GL_PANEL->height() + d);
  C_GL_PANEL->resize(C_GL_PANEL->width() + d, C_GL_PANEL->height());
  C_CHART->setGeometry(C_CHART->x() + d, C_CHART->y(), C_CHART->width() + d,
                       C_CHART->height() + d);
  C_BOTTOM_PANEL->move(C_BOTTOM_PANEL->x(), C_BOTTOM_PANEL->y() + d);
  m_lastClientWidth = W;
  if (C_TAB->tabIndex() == 0)
    setProjection3D(0, C_MAINGL_PANEL->width(), C_MAINGL_PANEL->height());
  if (C_TAB->tabIndex() == 1)
    setProjectionXoY(0, C_GL_PANEL->width(), C_GL_PANEL->height(), *experiment);
  drawFrame();
}

void
TSDIAppForm::C_STARTClick()
{
  experiment->electron->reset(m_parameters->electronCount());
  experiment->running = true;
  C_STOP->setEnabled(true);
  C_STOP->setFocus();
  C_START->setEnabled(false);
  m_parameters->setControlsEnabled(false);
  experiment->electron->clearTrajectory();
  if (C_TAB->tabIndex() == 1) {
    viewState.xoyScale = 1;
    viewState.xoyOffsetY = 0;
    viewState.xoyOffsetX = 0;
  }
}

void
TSDIAppForm::C_STOPClick()
{
  experiment->running = false;
  C_START->setEnabled(true);
  C_START->setFocus();
  C_STOP->setEnabled(false);
  m_parameters->setControlsEnabled(true);
}

void
TSDIAppForm::reportActivateFailure()
{
  QMessageBox::critical(nullptr, QStringLiteral("Error"), QStringLiteral("Can't activate GLRC."));
  requestQuit(1);
}

void
TSDIAppForm::C_TABChanging(int leavingIndex)
{
  if (leavingIndex == 0) {
    m_savedPageIndex = C_PAGE->currentIndex();
    C_PAGE->setTabVisible(C_PAGE->indexOf(C_TAB_LIGHT), false);
    C_PAGE->setTabVisible(C_PAGE->indexOf(C_TAB_SETTINGS), false);
    C_MAINGL_PANEL->hide();
    C_MAIN_PANEL->show();
    if (!makeCurrent(m_contextXoY))
      reportActivateFailure();
  } else if (leavingIndex == 1) {
    C_MAIN_PANEL->hide();
    C_MAINGL_PANEL->show();
    if (!makeCurrent(m_context3D))
      reportActivateFailure();
  }
}

void
TSDIAppForm::C_TABChange(int newIndex)
{
  if (newIndex == 0) {
    C_PAGE->setTabVisible(C_PAGE->indexOf(C_TAB_LIGHT), true);
    C_PAGE->setTabVisible(C_PAGE->indexOf(C_TAB_SETTINGS), true);
    C_PAGE->setCurrentIndex(m_savedPageIndex);
    FormResize();
  } else if (newIndex == 1) {
    FormResize();
  }
}

void
TSDIAppForm::T_GRAPHClick()
{
  C_TAB->setTabIndex(0);
  C_TABChanging(0);
  C_TAB->setTabIndex(1);
  C_TABChange(1);
}

void
TSDIAppForm::T_3DMODELClick()
{
  C_TAB->setTabIndex(1);
  C_TABChanging(1);
  C_TAB->setTabIndex(0);
  C_TABChange(0);
}

void
TSDIAppForm::closeEvent(QCloseEvent* event)
{
  FormClose();
  event->accept();
}

void
TSDIAppForm::FormClose()
{
  // A second close request must not release the contexts again.
  if (m_closed)
    return;
  m_closed = true;
  C_TIMER.stop();
  releaseGLContext(m_context3D);
  releaseGLContext(m_contextXoY);
}
