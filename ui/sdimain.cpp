// SPDX-License-Identifier: MIT
#include "ui/sdimain.h"

#include "measure/chartview.h"
#include "measure/csvexport.h"
#include "measure/resultswindow.h"
#include "measure/tablepanel.h"
#include "model/experiment.h"
#include "scene/apparatusscene.h"
#include "scene/glpanelwindow.h"
#include "ui/about.h"
#include "ui/assets.h"
#include "ui/cutoffdialog.h"
#include "ui/help.h"
#include "widgets/hints.h"
#include "ui/lightingpage.h"
#include "ui/parameterpage.h"
#include "ui/quit.h"
#include "ui/settingspage.h"
#include "ui/splash.h"
#include "ui/tabcontrol.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QScreen>
#include <QStandardPaths>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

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

// The tool images by index: the tube, a disc seen from the axis, the control panel, the status
// bar, a question mark.
QIcon
toolImage(int index)
{
  static const char* files[] = { "icons/tube.png", "icons/disc.png", "icons/panel.png",
                                 "icons/statusbar.png", "icons/help.png" };
  const QString path = findAsset(QString::fromLatin1(files[index]));
  return path.isEmpty() ? QIcon() : QIcon(path);
}

QAction*
makeAction(QMenu* menu, const char* name, const QString& caption, const QString& hint,
           int image = -1)
{
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  action->setProperty("hint", hint);
  if (image >= 0)
    action->setIcon(toolImage(image));
  return action;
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

  C_TIMER.setParent(this); // findable by name; being a member, it leaves the children first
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
  // An open cell editor writes into the table when its panel goes, and the results window
  // reads it: both go before the table does.
  delete m_results;
  delete C_BOTTOM_PANEL;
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

  C_CHART = new UaChart(C_MAIN_PANEL);
  C_CHART->setObjectName("C_CHART");
  C_CHART->setGeometry(320, 0, 305, 305);

  // The table records the texts the parameter edits show at the moment of a fill.
  C_BOTTOM_PANEL = new MeasurementPanel(
    m_table, *C_CHART,
    [this] {
      return ParameterTexts{ m_parameters->raText(), m_parameters->rcText(),
                             m_parameters->bText(), m_parameters->uaText() };
    },
    C_MAIN_PANEL);
  C_BOTTOM_PANEL->setObjectName("C_BOTTOM_PANEL");
  C_BOTTOM_PANEL->setGeometry(10, 303, 625, 201);
  m_escapeGuard = [panel = C_BOTTOM_PANEL] { return panel->isEditing(); };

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
  m_lighting = new LightingPage(C_PAGE);
  C_TAB_LIGHT = m_lighting;
  C_TAB_LIGHT->setObjectName("C_TAB_LIGHT");
  m_settings = new SettingsPage(C_PAGE);
  C_TAB_SETTINGS = m_settings;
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
  C_PAGE->setAccessibleName(tr("Страницы управления"));
  C_TAB->setMinimumHeight(buttonsTop + 25 + 8);
}

void
TSDIAppForm::buildMenu()
{
  C_MENU = menuBar();
  C_MENU->setObjectName("C_MENU");
  QMenu* file = C_MENU->addMenu(tr("&Файл"));
  file->setObjectName("FILE");
  file->menuAction()->setProperty("hint", tr("Файл"));
  I_FILE_RESULTS = makeAction(file, "I_FILE_RESULTS", tr("Результаты измерений..."),
                              tr("Файл|Удельный заряд электрона по измерениям таблицы"));
  file->addSeparator();
  I_FILE_SAVE_TABLE = makeAction(file, "I_FILE_SAVE_TABLE", tr("Сохранить таблицу..."),
                                 tr("Файл|Сохранить таблицу измерений в файл CSV"));
  I_FILE_SAVE_CHART = makeAction(file, "I_FILE_SAVE_CHART", tr("Сохранить график..."),
                                 tr("Файл|Сохранить график Ua(Bкр2) в файл PNG"));
  I_FILE_SAVE_SNAPSHOT = makeAction(file, "I_FILE_SAVE_SNAPSHOT", tr("Сохранить снимок..."),
                                    tr("Файл|Сохранить изображение окна модели в файл PNG"));
  file->addSeparator();
  I_FILE_EXIT = makeAction(file, "I_FILE_EXIT", tr("&Выход"), tr("Файл|Выход"));
  connect(I_FILE_RESULTS, &QAction::triggered, this, &TSDIAppForm::I_FILE_RESULTSClick);
  connect(I_FILE_SAVE_TABLE, &QAction::triggered, this, &TSDIAppForm::I_FILE_SAVE_TABLEClick);
  connect(I_FILE_SAVE_CHART, &QAction::triggered, this, &TSDIAppForm::I_FILE_SAVE_CHARTClick);
  connect(I_FILE_SAVE_SNAPSHOT, &QAction::triggered, this,
          &TSDIAppForm::I_FILE_SAVE_SNAPSHOTClick);
  connect(I_FILE_EXIT, &QAction::triggered, this, &TSDIAppForm::I_FILE_EXITClick);

  QMenu* options = C_MENU->addMenu(tr("&Опции"));
  options->setObjectName("OPTIONS");
  options->menuAction()->setProperty("hint", tr("Опции"));
  I_OPTIONS_PANEL = makeAction(options, "I_OPTIONS_PANEL", tr("&Панель управления"),
                               tr("Опции|Панель управления"), 2);
  I_OPTIONS_TOOLBAR = makeAction(options, "I_OPTIONS_TOOLBAR", tr("Панель &инструментов"),
                                 tr("Опции|Панель инструментов"));
  I_OPTIONS_STATUSBAR = makeAction(options, "I_OPTIONS_STATUSBAR", tr("&Строка состояния"),
                                   tr("Опции|Строка состояния"), 3);
  options->addSeparator();
  I_OPTIONS_CUTOFF =
    makeAction(options, "I_OPTIONS_CUTOFF", tr("Сбросовая характеристика..."),
               tr("Опции|Анодный ток в зависимости от B при тепловых скоростях электронов"));
  connect(I_OPTIONS_CUTOFF, &QAction::triggered, this, &TSDIAppForm::I_OPTIONS_CUTOFFClick);
  for (QAction* a : { I_OPTIONS_PANEL, I_OPTIONS_TOOLBAR, I_OPTIONS_STATUSBAR })
    a->setCheckable(true);
  I_OPTIONS_PANEL->setChecked(true);
  connect(I_OPTIONS_PANEL, &QAction::triggered, this, &TSDIAppForm::I_OPTIONS_PANELClick);
  connect(I_OPTIONS_TOOLBAR, &QAction::triggered, this, &TSDIAppForm::I_OPTIONS_TOOLBARClick);
  connect(I_OPTIONS_STATUSBAR, &QAction::triggered, this,
          &TSDIAppForm::I_OPTIONS_STATUSBARClick);

  QMenu* help = C_MENU->addMenu(tr("&Помощь"));
  help->setObjectName("HELP");
  help->menuAction()->setProperty("hint", tr("Помощь"));
  I_HELP_HELP = makeAction(help, "I_HELP_HELP", tr("Справка..."), tr("Справка"), 4);
  I_HELP_ABOUT = makeAction(help, "I_HELP_ABOUT", tr("&О программе..."), tr("Помощь|О программе"));
  connect(I_HELP_HELP, &QAction::triggered, this, &TSDIAppForm::I_HELP_HELPClick);
  connect(I_HELP_ABOUT, &QAction::triggered, this, &TSDIAppForm::I_HELP_ABOUTClick);

  // A highlighted menu item, or a menu title, puts its hint in the status bar.
  for (QMenu* menu : { file, options, help })
    connect(menu, &QMenu::hovered, this,
            [this](QAction* a) { APP_EVENTSHint(a->property("hint").toString()); });
  connect(C_MENU, &QMenuBar::hovered, this,
          [this](QAction* a) { APP_EVENTSHint(a->property("hint").toString()); });
}

void
TSDIAppForm::buildToolBar()
{
  C_TOOLBAR = new QToolBar(this);
  C_TOOLBAR->setObjectName("C_TOOLBAR");
  C_TOOLBAR->setMovable(false);
  C_TOOLBAR->setFloatable(false);
  C_TOOLBAR->setFixedHeight(30);
  C_TOOLBAR->setIconSize(QSize(16, 16));
  C_TOOLBAR->setContentsMargins(5, 0, 0, 0);
  C_TOOLBAR->toggleViewAction()->setVisible(false);
  setContextMenuPolicy(Qt::NoContextMenu); // the bars are switched from the menu only
  addToolBar(Qt::TopToolBarArea, C_TOOLBAR);

  auto button = [this](const char* name, const QString& caption, const QString& hint, int image,
                       bool checkable) {
    auto* b = new QToolButton(C_TOOLBAR);
    b->setObjectName(name);
    b->setText(caption);
    b->setIcon(toolImage(image));
    b->setAutoRaise(true);
    b->setCheckable(checkable);
    b->setToolTip(shortHint(hint));
    b->setAccessibleName(QString(caption).remove('&'));
    setHint(b, hint);
    C_TOOLBAR->addWidget(b);
    return b;
  };
  T_PANEL = button("T_PANEL", tr("&Панель"), tr("Панель управления"), 2, true);
  T_STATUSBAR = button("T_STATUSBAR", tr("&Строка состояния"), tr("Строка состояния"), 3, true);
  C_TOOLBAR->addSeparator();
  T_3DMODEL = button("T_3DMODEL", tr("3D Модель"), tr("3D Модель"), 0, true);
  T_GRAPH = button("T_GRAPH", tr("Графики и Таблица"), tr("Графики и Таблица"), 1, true);
  C_TOOLBAR->addSeparator();
  ToolButton3 = button("ToolButton3", tr("Справка..."), tr("Справка"), 4, false);
  T_PANEL->setChecked(true);
  T_3DMODEL->setChecked(true);
  // One of the two page buttons is always down: a press on the pressed one keeps it down.
  T_3DMODEL->setAutoExclusive(true);
  T_GRAPH->setAutoExclusive(true);

  connect(T_PANEL, &QToolButton::clicked, this, &TSDIAppForm::T_PANELClick);
  connect(T_STATUSBAR, &QToolButton::clicked, this, &TSDIAppForm::T_STATUSBARClick);
  connect(T_3DMODEL, &QToolButton::clicked, this, &TSDIAppForm::T_3DMODELClick);
  connect(T_GRAPH, &QToolButton::clicked, this, &TSDIAppForm::T_GRAPHClick);
  connect(ToolButton3, &QToolButton::clicked, I_HELP_HELP, &QAction::trigger);

  C_STATUSBAR = statusBar();
  C_STATUSBAR->setObjectName("C_STATUSBAR");
  C_STATUSBAR->setFixedHeight(19);
  C_STATUSBAR->setSizeGripEnabled(false);
}

void
TSDIAppForm::FormCreate()
{
  experiment = new Experiment;
  experiment->setView(std::make_unique<ApparatusScene>(*experiment));
  experiment->electron->reset(1);

  buildViews();
  buildMenu();
  buildToolBar();
  resize(951, 588);
  if (const QScreen* display = screen())
    move(display->availableGeometry().center() - rect().center());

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
  C_TOOLBAR->hide();
  C_STATUSBAR->hide();
  m_lastClientWidth = width();

  m_parameters->setRaChangedCallback([this] {
    if (C_TAB->tabIndex() == 1)
      setViewProjection(1);
  });
  m_parameters->setFromExperiment();
  m_lighting->setFromLightSettings();
  C_BOTTOM_PANEL->startUp();

  std::srand(static_cast<unsigned>(std::time(nullptr)));

  // Key preview and the status bar's hints: the window sees events before its controls do.
  qApp->installEventFilter(this);
  for (GLPanelWindow* panel : { m_window3D, m_windowXoY }) {
    connect(panel, &GLPanelWindow::mousePressed, this,
            [this](QMouseEvent* e) { FormMouseDown(e->position()); });
    connect(panel, &GLPanelWindow::mouseReleased, this,
            [this](QMouseEvent* e) { FormMouseDown(e->position()); });
    connect(panel, &GLPanelWindow::mouseMoved, this,
            [this](QMouseEvent* e) { FormMouseMove(e->buttons(), e->position()); });
  }
}

void
TSDIAppForm::setSecondaryWindows(TAboutBox* about, TFmSplash* splash)
{
  m_about = about;
  m_splash = splash;
}

void
TSDIAppForm::FormShow()
{
  // The splash comes before the window itself appears; frames go on behind it.
  if (m_splash) {
    QPointer<TFmSplash> splash = m_splash;
    m_splash = nullptr;
    splash->exec();
  }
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
  if (m_closed || m_framesPaused)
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
  const QEvent::Type type = event->type();
  if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && !m_closed) {
    const bool isView = watched == m_window3D || watched == m_windowXoY;
    QWidget* focus = QApplication::focusWidget();
    const bool firstReceiver = isView || (focus && watched == focus && focus->window() == this) ||
                               (!focus && watched == this);
    if (firstReceiver && QApplication::activeModalWidget() == nullptr)
      handleKey(watched, static_cast<QKeyEvent*>(event));
  } else if (type == QEvent::MouseMove || type == QEvent::Enter || type == QEvent::HoverMove) {
    if (!m_closed && QApplication::activePopupWidget() == nullptr)
      followPointer(watched);
  }
  if (type == QEvent::Resize && !m_closed) {
    if ((watched == C_MAINGL_PANEL && C_TAB->tabIndex() == 0) ||
        (watched == C_GL_PANEL && C_TAB->tabIndex() == 1))
      setViewProjection(C_TAB->tabIndex());
  }
  return QMainWindow::eventFilter(watched, event);
}

void
TSDIAppForm::setViewProjection(int page)
{
  // The GL viewport counts device pixels: on a scaled desktop a panel of w logical pixels is
  // w times the ratio wide on screen.
  QWidget* panel = page == 0 ? C_MAINGL_PANEL : C_GL_PANEL;
  const qreal ratio = panel->devicePixelRatioF();
  const int width = qRound(panel->width() * ratio);
  const int height = qRound(panel->height() * ratio);
  if (page == 0)
    setProjection3D(0, width, height);
  else
    setProjectionXoY(0, width, height, *experiment);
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
  if (C_TAB->tabIndex() == 0 || C_TAB->tabIndex() == 1)
    setViewProjection(C_TAB->tabIndex());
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
  reportGLFailure(QStringLiteral("Can't activate GLRC."));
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
    T_3DMODEL->setChecked(true); // the page buttons are exclusive: T_GRAPH comes up
    C_PAGE->setTabVisible(C_PAGE->indexOf(C_TAB_LIGHT), true);
    C_PAGE->setTabVisible(C_PAGE->indexOf(C_TAB_SETTINGS), true);
    C_PAGE->setCurrentIndex(m_savedPageIndex);
    FormResize();
  } else if (newIndex == 1) {
    T_GRAPH->setChecked(true);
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
TSDIAppForm::I_FILE_EXITClick()
{
  close();
}

void
TSDIAppForm::I_OPTIONS_PANELClick()
{
  if (C_LEFT_PANEL->isVisible()) {
    T_PANEL->setChecked(false);
    C_LEFT_PANEL->hide();
  } else {
    T_PANEL->setChecked(true);
    C_LEFT_PANEL->show();
  }
  FormResize();
}

void
TSDIAppForm::T_PANELClick()
{
  if (C_LEFT_PANEL->isVisible()) {
    T_PANEL->setChecked(false);
    I_OPTIONS_PANEL->setChecked(false);
    C_LEFT_PANEL->hide();
  } else {
    T_PANEL->setChecked(true);
    I_OPTIONS_PANEL->setChecked(true);
    C_LEFT_PANEL->show();
  }
  FormResize();
}

void
TSDIAppForm::I_OPTIONS_TOOLBARClick()
{
  C_TOOLBAR->setVisible(!C_TOOLBAR->isVisible());
  FormResize();
}

void
TSDIAppForm::I_OPTIONS_STATUSBARClick()
{
  if (C_STATUSBAR->isVisible()) {
    T_STATUSBAR->setChecked(false);
    C_STATUSBAR->hide();
  } else {
    T_STATUSBAR->setChecked(true);
    C_STATUSBAR->show();
  }
  FormResize();
}

void
TSDIAppForm::T_STATUSBARClick()
{
  if (C_STATUSBAR->isVisible()) {
    T_STATUSBAR->setChecked(false);
    I_OPTIONS_STATUSBAR->setChecked(false);
    C_STATUSBAR->hide();
  } else {
    T_STATUSBAR->setChecked(true);
    I_OPTIONS_STATUSBAR->setChecked(true);
    C_STATUSBAR->show();
  }
  FormResize();
}

void
TSDIAppForm::I_OPTIONS_CUTOFFClick()
{
  // Not modal: the student sets B on "Параметры" while looking at the curve.
  auto* dialog = new CutoffDialog(experiment->Ua, experiment->Ra, experiment->Rc, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->show();
}

void
TSDIAppForm::I_HELP_HELPClick()
{
  showHelp(this);
}

void
TSDIAppForm::I_HELP_ABOUTClick()
{
  if (m_about)
    m_about->exec();
}

void
TSDIAppForm::APP_EVENTSHint(const QString& hint)
{
  const QString text = longHint(hint);
  if (text == m_hint)
    return;
  m_hint = text;
  // Written even while the bar is hidden, so it is right the moment it is shown.
  C_STATUSBAR->showMessage(text);
}

QString
TSDIAppForm::statusText() const
{
  return C_STATUSBAR->currentMessage();
}

bool
TSDIAppForm::event(QEvent* event)
{
  // The toolkit's own status tips would overwrite the hint of the control under the pointer.
  if (event->type() == QEvent::StatusTip)
    return true;
  return QMainWindow::event(event);
}

void
TSDIAppForm::FormKeyDown(QKeyEvent* event)
{
  const int vk = virtualKeyFor(event);
  if (m_navigation.FormKeyDown(vk, altHeld(event))) {
    // An open cell editor takes Escape to cancel the edit; closing would lose the table.
    if (!(m_escapeGuard && m_escapeGuard()))
      close();
  }
}

void
TSDIAppForm::FormKeyUp(QKeyEvent* event)
{
  m_navigation.FormKeyUp(virtualKeyFor(event));
}

void
TSDIAppForm::FormMouseDown(const QPointF& position)
{
  const QPoint p = position.toPoint();
  m_navigation.FormMouseDown(p.x(), p.y());
}

void
TSDIAppForm::FormMouseMove(Qt::MouseButtons buttons, const QPointF& position)
{
  const QPoint p = position.toPoint();
  m_navigation.FormMouseMove(C_TAB->tabIndex() != 0, buttons, p.x(), p.y());
}

// Only the window's own area counts: a move that a control ignored (a drag that began on a
// track bar's groove, say) comes up to the window too, and must not turn the view.
void
TSDIAppForm::mousePressEvent(QMouseEvent* event)
{
  if (!childAt(event->position().toPoint()))
    FormMouseDown(event->position());
  QMainWindow::mousePressEvent(event);
}

void
TSDIAppForm::mouseMoveEvent(QMouseEvent* event)
{
  if (!childAt(event->position().toPoint()))
    FormMouseMove(event->buttons(), event->position());
  QMainWindow::mouseMoveEvent(event);
}

void
TSDIAppForm::handleKey(QObject* receiver, QKeyEvent* event)
{
  // The window previews every key once, at its first receiver; the parameter edits and track
  // bars carry the same handlers, so a key that reaches them runs the handlers a second time.
  const bool press = event->type() == QEvent::KeyPress;
  // X11 reports a held key as release-press pairs; only the presses are repeats of the key-down,
  // so a held Alt + arrow keeps speeding the spin up instead of stopping it at every repeat.
  if (!press && event->isAutoRepeat())
    return;
  press ? FormKeyDown(event) : FormKeyUp(event);
  if (m_closed)
    return;
  static const char* const doubled[] = { "C_EDITRK", "C_EDITRA", "C_EDITUA", "C_EDITB", "C_EDITE",
                                         "C_BARRK",  "C_BARRA",  "C_BARUA",  "C_BARB",  "C_BARE" };
  const QString name = receiver->objectName();
  for (const char* d : doubled) {
    if (name == QLatin1String(d)) {
      press ? FormKeyDown(event) : FormKeyUp(event);
      break;
    }
  }
}

void
TSDIAppForm::followPointer(QObject* receiver)
{
  const QWidget* under = nullptr;
  if (receiver == m_windowXoY)
    under = C_GL_PANEL;
  else if (receiver == m_window3D)
    under = C_MAINGL_PANEL;
  else
    under = QApplication::widgetAt(QCursor::pos());
  if (under && under->window() == this)
    APP_EVENTSHint(hintFor(under));
}

QImage
TSDIAppForm::grabView()
{
  if (m_closed)
    return {};
  const bool graphs = C_TAB->tabIndex() != 0;
  GLPanelWindow* view = graphs ? m_windowXoY : m_window3D;
  // Drawn once more without stepping or spinning, so the run and the view stay as they are.
  const bool running = experiment->running;
  const float spinX = viewState.spinX;
  const float spinY = viewState.spinY;
  experiment->running = false;
  viewState.spinX = viewState.spinY = 0;
  graphs ? renderViewXoY(*experiment) : renderView3D(*experiment);
  const qreal ratio = view->devicePixelRatio();
  QImage image = grabFramebuffer(qRound(view->width() * ratio), qRound(view->height() * ratio));
  if (view->isExposed())
    swapBuffers(graphs ? m_contextXoY : m_context3D);
  experiment->running = running;
  viewState.spinX = spinX;
  viewState.spinY = spinY;
  return image;
}

bool
TSDIAppForm::saveChart(const QString& path, QString* error)
{
  const QPixmap picture = C_CHART->grab();
  if (picture.isNull() || !picture.save(path, "PNG")) {
    *error = tr("Не удалось записать файл «%1».").arg(QDir::toNativeSeparators(path));
    return false;
  }
  return true;
}

bool
TSDIAppForm::saveSnapshot(const QString& path, QString* error)
{
  const QImage picture = grabView();
  if (picture.isNull() || !picture.save(path, "PNG")) {
    *error = tr("Не удалось записать файл «%1».").arg(QDir::toNativeSeparators(path));
    return false;
  }
  return true;
}

QString
TSDIAppForm::askSavePath(const QString& title, const QString& suggested, const QString& filter)
{
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QString path = QFileDialog::getSaveFileName(this, title, QDir(folder).filePath(suggested), filter);
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
    path += '.' + QFileInfo(suggested).suffix();
  return path;
}

void
TSDIAppForm::reportSaveFailure(const QString& reason)
{
  QMessageBox::critical(this, tr("Ошибка записи"), reason);
}

void
TSDIAppForm::I_FILE_RESULTSClick()
{
  // One window that follows the table: it reads the table afresh whenever it is opened.
  if (!m_results)
    m_results = new ResultsWindow(m_table, this);
  m_results->rebuild();
  m_results->show();
  m_results->raise();
  m_results->activateWindow();
}

bool
TSDIAppForm::saveTable(const QString& path, QString* error)
{
  if (const auto failure = writeTableCsv(m_table, QLocale(), path)) {
    *error = *failure;
    return false;
  }
  return true;
}

void
TSDIAppForm::I_FILE_SAVE_TABLEClick()
{
  const QString path = askSavePath(tr("Сохранить таблицу"), QStringLiteral("измерения.csv"),
                                   tr("Таблица CSV (*.csv)"));
  QString error;
  if (!path.isEmpty() && !saveTable(path, &error))
    reportSaveFailure(error);
}

void
TSDIAppForm::I_FILE_SAVE_CHARTClick()
{
  const QString path =
    askSavePath(tr("Сохранить график"), QStringLiteral("график.png"), tr("Рисунок PNG (*.png)"));
  QString error;
  if (!path.isEmpty() && !saveChart(path, &error))
    reportSaveFailure(error);
}

void
TSDIAppForm::I_FILE_SAVE_SNAPSHOTClick()
{
  const QString path =
    askSavePath(tr("Сохранить снимок"), C_TAB->tabIndex() == 0 ? QStringLiteral("модель.png")
                                                                : QStringLiteral("проекция.png"),
                tr("Рисунок PNG (*.png)"));
  QString error;
  if (!path.isEmpty() && !saveSnapshot(path, &error))
    reportSaveFailure(error);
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
