// SPDX-License-Identifier: MIT
#include "ui/sdimain.h"

#include "measure/chartview.h"
#include "measure/tablepanel.h"
#include "model/experiment.h"
#include "scene/glpanelwindow.h"
#include "scene/sceneview.h"
#include "ui/about.h"
#include "ui/accessibility.h"
#include "ui/announcer.h"
#include "ui/assets.h"
#include "ui/cutoffdialog.h"
#include "ui/cutoffsound.h"
#include "ui/filecommands.h"
#include "ui/help.h"
#include "ui/lightingpage.h"
#include "ui/outcomeannouncer.h"
#include "ui/parameterpage.h"
#include "ui/quit.h"
#include "ui/settingspage.h"
#include "ui/splash.h"
#include "ui/tabcontrol.h"
#include "ui/viewdescription.h"
#include "ui/worksession.h"
#include "widgets/hints.h"
#include "widgets/keyboardfocus.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <ctime>

Experiment* experiment = nullptr;

namespace {

const char* const mainCaption =
  QT_TRANSLATE_NOOP("TSDIAppForm", "Определение удельного заряда электрона методом магнетрона");

// The graphs page at the design size: the XoY view and the chart side by side, the table below.
constexpr int graphsViewSide = 305;
constexpr int graphsChartLeft = 320;
constexpr int graphsTableLeft = 10;
constexpr int graphsTableTop = 303;
constexpr QSize graphsTableSize(625, 201);
constexpr int controlPanelWidth = 315;

// The design's 11-pixel font goes with a desktop font of 9 points at 96 dpi, 12 pixels: a larger
// desktop font (or a higher font dpi) makes it larger in proportion, never smaller.
QFont designFont()
{
  constexpr int designPixels = 11;
  constexpr double designDesktopPixels = 12.0;
  const int desktopPixels = QFontInfo(QApplication::font()).pixelSize();
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(
    std::max(designPixels, qRound(designPixels * desktopPixels / designDesktopPixels)));
  return font;
}

// What the window's layout stands on: the central widget, or the one a scroll area holds.
QWidget* contentOf(const QMainWindow* window)
{
  if (auto* scroll = qobject_cast<QScrollArea*>(window->centralWidget()))
    return scroll->widget();
  return window->centralWidget();
}

// On a screen too small for the design (large text, a small display) the content scrolls, so
// that every control can still be reached; Tab scrolls to the control it reaches. Elsewhere the
// GL views keep their plain, non-native holders.
void scrollWhenTooLarge(QMainWindow* window)
{
  const QScreen* display = window->screen();
  if (!display)
    return;
  const QSize room = display->availableGeometry().size();
  const QSize needed = window->minimumSizeHint();
  if (needed.width() <= room.width() && needed.height() <= room.height())
    return;
  auto* scroll = new QScrollArea;
  scroll->setObjectName("C_SCROLL");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(window->takeCentralWidget());
  window->setCentralWidget(scroll);
}

QPushButton* makeButton(QWidget* parent,
                        const char* name,
                        const QString& caption,
                        const QString& hint)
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
  installAccessibility();
  setObjectName("SDIAppForm");
  setWindowTitle(tr(mainCaption));
  setFont(designFont());
  useVisibleFocusFrames();

  C_TIMER.setParent(this); // findable by name; being a member, it leaves the children first
  C_TIMER.setObjectName("C_TIMER");
  C_TIMER.setInterval(10);
  // A coarse timer may fire late by up to 5 %; the run's pace is one step per tick.
  C_TIMER.setTimerType(Qt::PreciseTimer);
  connect(&C_TIMER, &QTimer::timeout, this, &TSDIAppForm::C_TIMERTimer);
  m_projectionRelease.setSingleShot(true);
  m_projectionRelease.setInterval(3000);
  connect(&m_projectionRelease, &QTimer::timeout, this, &TSDIAppForm::releaseProjectionView);

  FormCreate();
}

TSDIAppForm::~TSDIAppForm()
{
  FormClose();
  // An open cell editor writes into the table when its panel goes, and the results window
  // reads it: both go before the table does.
  m_fileCommands->closeResults();
  delete m_work;
  delete C_BOTTOM_PANEL;
  // The pages and the views' descriptions read the apparatus: they go before it does.
  delete centralWidget();
  if (experiment == m_experiment.get())
    experiment = nullptr;
}

void TSDIAppForm::buildViews()
{
  m_announcer = new Announcer(this);
  auto* central = new QWidget(this);
  auto* row = new QHBoxLayout(central);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  setCentralWidget(central);

  m_views[0] = std::make_unique<SceneView>(SceneView::Kind::Model3D, experiment);
  m_views[1] = std::make_unique<SceneView>(SceneView::Kind::ProjectionXoY, experiment);
  C_MAINGL_PANEL = hostGLWindow(*m_views[0], central);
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
  glFrame->setGeometry(0, 0, graphsViewSide, graphsViewSide);
  setHint(glFrame, tr("Окно проекции XoY"));
  glFrame->setAccessibleName(tr("Окно проекции XoY"));
  auto* glFrameLayout = new QVBoxLayout(glFrame);
  glFrameLayout->setContentsMargins(0, 0, 0, 0); // the frame itself takes one pixel a side
  m_xoyContainer = hostGLWindow(*m_views[1], glFrame);
  glFrameLayout->addWidget(m_xoyContainer);
  C_GL_PANEL = glFrame;
  // Each projection fits the outer size of its panel.
  m_viewPanels = { C_MAINGL_PANEL, C_GL_PANEL };

  // The table records the texts the parameter edits show at the moment of a fill.
  C_BOTTOM_PANEL = new MeasurementPanel(
    m_table,
    [this] {
      return ParameterTexts{ m_parameters->raText(),
                             m_parameters->rcText(),
                             m_parameters->bText(),
                             m_parameters->uaText() };
    },
    C_MAIN_PANEL);
  C_BOTTOM_PANEL->setObjectName("C_BOTTOM_PANEL");
  connect(C_BOTTOM_PANEL, &MeasurementPanel::announced, m_announcer, &Announcer::say);
  C_BOTTOM_PANEL->setGeometry(QRect(QPoint(graphsTableLeft, graphsTableTop), graphsTableSize));
  m_escapeGuard = [panel = C_BOTTOM_PANEL] { return panel->isEditing(); };
  m_fileCommands = new FileCommands(
    this,
    m_table,
    *C_BOTTOM_PANEL,
    [this] { return grabView(); },
    [this] {
      return currentView().kind() == SceneView::Kind::Model3D ? tr("модель.png")
                                                              : tr("проекция.png");
    });

  C_LEFT_PANEL = new QWidget(central);
  C_LEFT_PANEL->setObjectName("C_LEFT_PANEL");
  C_LEFT_PANEL->setFixedWidth(controlPanelWidth);
  row->addWidget(C_LEFT_PANEL);
  buildControlPanel();
}

QWidget* TSDIAppForm::hostGLWindow(SceneView& view, QWidget* parent)
{
  QWidget* container = QWidget::createWindowContainer(view.window(), parent);
  container->setMinimumSize(1, 1);
  auto* description = new ViewDescription(
    *experiment,
    container,
    view.kind() == SceneView::Kind::Model3D ? tr("3D Модель") : tr("Проекция XoY"));
  // Both views follow the one model: the outcome is told from the one that always exists.
  if (view.kind() == SceneView::Kind::Model3D)
    m_outcomeAnnouncer = new OutcomeAnnouncer(*m_announcer, *description, this);
  // Frames come from the window's own timer and paints; an exposed native window only needs
  // one at once so it never shows garbage.
  connect(view.window(), &GLPanelWindow::exposed, this, [this, &view] {
    if (&view == &currentView())
      redrawView();
  });
  // The views pass their mouse input to the window's navigation.
  connect(view.window(), &GLPanelWindow::mousePressed, this, [this](QMouseEvent* e) {
    FormMouseDown(e->position());
  });
  connect(view.window(), &GLPanelWindow::mouseReleased, this, [this](QMouseEvent* e) {
    FormMouseDown(e->position());
  });
  connect(view.window(), &GLPanelWindow::mouseMoved, this, [this](QMouseEvent* e) {
    FormMouseMove(e->buttons(), e->position());
  });
  return container;
}

void TSDIAppForm::buildControlPanel()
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
  // No smaller than the graphs page at its design size beside the control panel, so that the
  // table, the run buttons and the pages stay reachable however the window is shrunk.
  contentOf(this)->setMinimumSize(
    graphsChartLeft + graphsViewSide + graphsTableLeft + controlPanelWidth,
    std::max(graphsTableTop + graphsTableSize.height(), C_TAB->minimumHeight()));
}

void TSDIAppForm::FormCreate()
{
  m_experiment = std::make_unique<Experiment>();
  experiment = m_experiment.get();
  experiment->electron->reset(1);

  buildViews();
  buildMenu();
  buildToolBar();
  scrollWhenTooLarge(this);
  resize(951, 588);
  if (const QScreen* display = screen()) {
    resize(size().boundedTo(display->availableGeometry().size()));
    move(display->availableGeometry().center() - rect().center());
  }

  setAssetSearchPath(assetFolders());
  m_startUpLight = lightSettings;
  C_TOOLBAR->hide();
  C_STATUSBAR->hide();
  // The GL driver takes the window's size when the context is first bound: given its place in
  // the layout now, the first frame needs no second look at the size.
  layout()->activate();
  contentOf(this)->layout()->activate();
  m_views[0]->window()->resize(C_MAINGL_PANEL->size());
  m_views[0]->create();

  // The panels follow the window through layouts, which run after the window's own resize
  // handling; the projection of the view on screen picks up their final size here too.
  C_MAINGL_PANEL->installEventFilter(this);
  C_GL_PANEL->installEventFilter(this);

  C_TIMER.start();
  m_designClientWidth = width();

  m_parameters->setRaChangedCallback([this] {
    if (currentView().kind() == SceneView::Kind::ProjectionXoY)
      fitCurrentView();
  });
  m_parameters->setFromExperiment();
  // One sound switch for the settings' box and the tool bar's toggle.
  m_sound = new CutoffSound(
    [] {
      return ToneParameters{ { experiment->Ua, experiment->Ra, experiment->Rc }, experiment->B };
    },
    this);
  m_sound->bind(m_settings->C_SOUND);
  WorkSession::leaveOutOfWork(m_settings->C_SOUND);
  m_sound->bind(T_SOUND);
  m_lighting->setFromLightSettings();
  C_BOTTOM_PANEL->startUp();
  m_work = new WorkSession(this, *C_BOTTOM_PANEL, m_table, C_LEFT_PANEL, tr(mainCaption));
  m_fileCommands->setWorkSession(m_work);

  std::srand(static_cast<unsigned>(std::time(nullptr)));

  // Key preview and the status bar's hints: the window sees events before its controls do.
  qApp->installEventFilter(this);
}

void TSDIAppForm::setSecondaryWindows(TAboutBox* about, TFmSplash* splash)
{
  m_about = about;
  m_splash = splash;
}

void TSDIAppForm::FormShow()
{
  // The splash comes before the window itself appears; frames go on behind it.
  if (m_splash) {
    QPointer<TFmSplash> splash = m_splash;
    m_splash = nullptr;
    splash->exec();
  }
  C_START->setFocus();
}

void TSDIAppForm::showEvent(QShowEvent* event)
{
  QMainWindow::showEvent(event);
  if (!m_shownOnce) {
    m_shownOnce = true;
    FormShow();
  }
}

void TSDIAppForm::drawFrame()
{
  if (m_closed || m_framesPaused)
    return;
  // The run advances once per frame, before it is drawn; a hidden or not yet mapped view still
  // advances it, only showing the frame waits.
  experiment->advance();
  const bool shown = currentView().drawFrame();
  m_views[1 - currentPage()]->releaseClearedTrack();
  ++m_framesDrawn;
  if (shown && m_frameShown)
    m_frameShown();
}

void TSDIAppForm::redrawView()
{
  // A window not on screen gets its picture when it is exposed; drawn now, it would be lost.
  if (m_closed || m_framesPaused || !currentView().isExposed())
    return;
  const bool shown = currentView().redraw();
  ++m_framesDrawn;
  if (shown && m_frameShown)
    m_frameShown();
}

void TSDIAppForm::C_TIMERTimer()
{
  // While running every tick is a step and a frame; otherwise a frame only when something it
  // shows has changed and the window is there to show it (an expose draws it then), so a
  // window left alone costs nothing.
  SceneView& view = currentView();
  if (experiment->running || (view.isExposed() && view.needsFrame()))
    drawFrame();
  for (const auto& each : m_views)
    each->countTick();
}

void TSDIAppForm::resizeEvent(QResizeEvent* event)
{
  QMainWindow::resizeEvent(event);
  // A minimised window is hidden, not resized: a zero size must not shrink the layout.
  if (isMinimized() || width() <= 0 || height() <= 0)
    return;
  FormResize();
}

int TSDIAppForm::currentPage() const
{
  return C_TAB->tabIndex() == 0 ? 0 : 1;
}

SceneView& TSDIAppForm::currentView()
{
  return *m_views[currentPage()];
}

void TSDIAppForm::fitCurrentView()
{
  const QWidget* panel = m_viewPanels[currentPage()];
  currentView().resize(panel->size(), panel->devicePixelRatioF());
}

int TSDIAppForm::graphsGrowth() const
{
  const int widthGain = (width() - m_designClientWidth) / 2; // truncates toward zero
  const int heightRoom = contentOf(this)->height() - (graphsTableTop + graphsTableSize.height());
  return std::max(0, std::min(widthGain, heightRoom));
}

QRect TSDIAppForm::chartGeometry(int growth)
{
  return QRect(graphsChartLeft + growth, 0, graphsViewSide + growth, graphsViewSide + growth);
}

void TSDIAppForm::FormResize()
{
  // Worked out from the size now, never from the last pass, so that no resize leaves a trace:
  // the square XoY view and chart each take half the width gained since start, as far as the
  // height leaves the table below them whole.
  const int d = graphsGrowth();
  // Where the content scrolls, only the graphs page needs the design's width: the 3D view
  // shrinks and leaves the control panel in sight.
  if (qobject_cast<QScrollArea*>(centralWidget()))
    contentOf(this)->setMinimumWidth(currentPage() == 0 ? controlPanelWidth + graphsViewSide
                                                        : graphsChartLeft + graphsViewSide +
                                                            graphsTableLeft + controlPanelWidth);
  C_GL_PANEL->setGeometry(0, 0, graphsViewSide + d, graphsViewSide + d);
  if (C_CHART)
    C_CHART->setGeometry(chartGeometry(d));
  C_BOTTOM_PANEL->setGeometry(QRect(QPoint(graphsTableLeft, graphsTableTop + d), graphsTableSize));
  fitCurrentView();
  redrawView();
}

void TSDIAppForm::C_STARTClick()
{
  experiment->start(m_parameters->electronCount());
  C_STOP->setEnabled(true);
  C_STOP->setFocus();
  C_START->setEnabled(false);
  m_parameters->setControlsEnabled(false);
  if (currentView().kind() == SceneView::Kind::ProjectionXoY) {
    viewState.xoyScale = 1;
    viewState.xoyOffsetY = 0;
    viewState.xoyOffsetX = 0;
  }
}

void TSDIAppForm::C_STOPClick()
{
  experiment->stop();
  m_outcomeAnnouncer->runStopped();
  C_START->setEnabled(true);
  C_START->setFocus();
  C_STOP->setEnabled(false);
  m_parameters->setControlsEnabled(true);
}

void TSDIAppForm::reportActivateFailure()
{
  reportGLFailure(QStringLiteral("Can't activate GLRC."));
}

void TSDIAppForm::C_TABChanging(int leavingIndex)
{
  if (leavingIndex == 0) {
    m_savedPageIndex = C_PAGE->currentIndex();
    setPageShown(C_PAGE, C_TAB_LIGHT, 1, false);
    setPageShown(C_PAGE, C_TAB_SETTINGS, 2, false);
    C_MAINGL_PANEL->hide();
    createChart();
    C_MAIN_PANEL->show();
  } else if (leavingIndex == 1) {
    C_MAIN_PANEL->hide();
    C_MAINGL_PANEL->show();
  } else {
    return;
  }
  // The other page's view takes over the GL.
  if (leavingIndex == 0) {
    m_projectionRelease.stop();
    createProjectionView();
  } else {
    m_projectionRelease.start();
  }
  if (!m_views[1 - leavingIndex]->makeCurrent())
    reportActivateFailure();
}

void TSDIAppForm::createChart()
{
  if (C_CHART)
    return;
  C_CHART = new UaChart(C_MAIN_PANEL);
  C_CHART->setObjectName("C_CHART");
  C_CHART->setGeometry(chartGeometry(graphsGrowth()));
  C_CHART->show(C_BOTTOM_PANEL->chartData());
  connect(C_BOTTOM_PANEL,
          &MeasurementPanel::chartChanged,
          C_CHART,
          [chart = C_CHART](const ChartData& data) { chart->show(data); });
  // Between the projection and the table in the keyboard's order, as it stands on the page.
  // The order is only set between widgets that take focus, which the view's holder does not.
  const Qt::FocusPolicy holderPolicy = m_xoyContainer->focusPolicy();
  m_xoyContainer->setFocusPolicy(Qt::TabFocus);
  QWidget::setTabOrder(m_xoyContainer, C_CHART);
  m_xoyContainer->setFocusPolicy(holderPolicy);
  C_CHART->show();
}

void TSDIAppForm::createProjectionView()
{
  if (m_projectionCreated || m_closed)
    return;
  m_projectionCreated = true;
  const LightSettings current = lightSettings;
  lightSettings = m_startUpLight;
  m_views[1]->create(); // failures are reported as they were at start
  lightSettings = current;
}

void TSDIAppForm::releaseProjectionView()
{
  if (!m_projectionCreated || m_closed || currentPage() == 1)
    return;
  m_views[1]->releaseWhileHidden();
  m_projectionCreated = false;
}

void TSDIAppForm::C_TABChange(int newIndex)
{
  if (newIndex == 0) {
    T_3DMODEL->setChecked(true); // the page buttons are exclusive: T_GRAPH comes up
    setPageShown(C_PAGE, C_TAB_LIGHT, 1, true);
    setPageShown(C_PAGE, C_TAB_SETTINGS, 2, true);
    C_PAGE->setCurrentIndex(m_savedPageIndex);
    FormResize();
  } else if (newIndex == 1) {
    T_GRAPH->setChecked(true);
    FormResize();
  }
}

void TSDIAppForm::T_GRAPHClick()
{
  C_TAB->setTabIndex(0);
  C_TABChanging(0);
  C_TAB->setTabIndex(1);
  C_TABChange(1);
}

void TSDIAppForm::T_3DMODELClick()
{
  C_TAB->setTabIndex(1);
  C_TABChanging(1);
  C_TAB->setTabIndex(0);
  C_TABChange(0);
}

void TSDIAppForm::I_FILE_EXITClick()
{
  close();
}

void TSDIAppForm::I_OPTIONS_CUTOFFClick()
{
  // Not modal: the student sets B on "Параметры" while looking at the curve.
  auto* dialog = new CutoffDialog(experiment->Ua, experiment->Ra, experiment->Rc, this);
  dialog->setSeriesVoltages(CutoffDialog::tableVoltages(m_table));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->show();
  // It takes the keyboard, so that its Escape closes it and not the program behind it.
  dialog->raise();
  dialog->activateWindow();
}

void TSDIAppForm::I_HELP_HELPClick()
{
  showHelp(this);
}

void TSDIAppForm::I_HELP_ABOUTClick()
{
  if (m_about)
    m_about->exec();
}

void TSDIAppForm::APP_EVENTSHint(const QString& hint)
{
  const QString text = longHint(hint);
  if (text == m_hint)
    return;
  m_hint = text;
  // Written even while the bar is hidden, so it is right the moment it is shown.
  C_STATUSBAR->showMessage(text);
  // The bar paints its message itself; a screen reader reads it as the bar's description.
  C_STATUSBAR->setAccessibleDescription(text);
}

QString TSDIAppForm::statusText() const
{
  return C_STATUSBAR->currentMessage();
}

bool TSDIAppForm::event(QEvent* event)
{
  // The toolkit's own status tips would overwrite the hint of the control under the pointer.
  if (event->type() == QEvent::StatusTip)
    return true;
  switch (event->type()) {
    // A key released while another window had the keyboard never comes back here: left held in
    // the key table, a stale Escape would close at the next key of any kind.
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
      m_navigation.releaseAllKeys();
      break;
    default:
      break;
  }
  return QMainWindow::event(event);
}

QImage TSDIAppForm::grabView()
{
  if (m_closed)
    return {};
  SceneView& view = currentView();
  // Drawn once more without stepping or spinning, so the run and the view stay as they are.
  view.renderInPlace();
  QImage image = view.grab();
  view.present();
  return image;
}

void TSDIAppForm::closeEvent(QCloseEvent* event)
{
  // Whichever way the close came (menu, Exit, Escape, the title bar), unsaved work is asked about.
  if (!m_closed && !m_fileCommands->maySetWorkAside()) {
    event->ignore();
    return;
  }
  m_work->finish();
  FormClose();
  event->accept();
}

void TSDIAppForm::resumeWork(const QString& workFile)
{
  m_work->offerRestore();
  if (!workFile.isEmpty() && !m_closed)
    m_fileCommands->openWorkFile(workFile);
}

void TSDIAppForm::FormClose()
{
  // A second close request must not release the contexts again.
  if (m_closed)
    return;
  m_closed = true;
  C_TIMER.stop();
  for (auto& view : m_views)
    view->release();
}
