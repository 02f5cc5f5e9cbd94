// SPDX-License-Identifier: MIT
#include "ui/cutoffdialog.h"

#include "measure/chartview.h"
#include "measure/cutoffcsv.h"
#include "measure/table.h"
#include "ui/cutoffmessages.h"
#include "ui/cutoffplot.h"
#include "ui/cutoffspeech.h"
#include "ui/realtubesettings.h"

#include "model/controlgrid.h"

#include "widgets/hints.h"
#include "widgets/keyboardfocus.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtConcurrent>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace {

// Room beyond both ends of an axis so that markers there are whole, as on the main chart.

QString millitesla(const std::optional<double>& tesla)
{
  // Inductions are kept in tesla and turned into millitesla for display: 0.0123 T is shown as
  // 12.30. A value that could not be read off gives a dash.
  return tesla ? QLocale().toString(*tesla * 1e3, 'f', 2) + CutoffDialog::tr(" мТл")
               : QStringLiteral("—");
}

QString chargeOverMass(const DiodeParameters& apparatus, const std::optional<double>& tesla)
{
  // The result is given in units of 1e11 C/kg, as the table's caption says, so 1.759e11 prints as
  // 1.759. An induction of zero or below gives a dash, as a missing one does.
  return tesla && *tesla > 0
           ? QLocale().toString(chargeOverMassFrom(apparatus, *tesla) / 1e11, 'f', 3)
           : QStringLiteral("—");
}

// loadSettings and saveSettings must open the same group, or the stored values would not be found
// again.
const QString settingsGroup = QStringLiteral("cutoff");

QString plain(double value)
{
  // Six significant digits without trailing zeros, in the user's locale. The rounding is for
  // reading only, so the table keeps the exact voltage beside this text.
  return QLocale().toString(value, 'g', 6);
}

bool isMeanRow(const QTableWidget* table, int row)
{
  // updateMeanRow puts this mark on the first cell of the row of means. A row that has no first
  // cell yet counts as an ordinary one.
  const QTableWidgetItem* first = table->item(row, 0);
  return first && first->data(Qt::UserRole + 1).toBool();
}

QLabel* colouredLabel(const QString& name, const QColor& colour)
{
  // The label is made without a parent; the layout it is put into hands it to its window. Its text
  // takes the colour the plot uses for the same quantity, so the two can be matched by eye.
  auto* label = new FocusableText; // a read-off the keyboard reaches
  label->setObjectName(name);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // A long value wraps rather than widening the window past a small or magnified screen.
  label->setWordWrap(true);
  return label;
}

} // namespace

// The apparatus is taken once and kept for the life of the window; a series replaces just Ua, in
// its own copy. The thread pool belongs to the dialog, so waiting for the pool waits for this
// window's tasks and no others.
CutoffDialog::CutoffDialog(double Ua, double Ra, double Rc, QWidget* parent)
  : QDialog(parent)
  , m_apparatus{ Ua, Ra, Rc }
  , m_pool(new QThreadPool(this))
{
  setObjectName(QStringLiteral("CutoffDialog"));
  setWindowTitle(tr("Сбросовая характеристика"));
  m_pool->setObjectName(QStringLiteral("CutoffPool"));

  auto* apparatus = new QLabel(
    tr("Ua = %1 В,  Ra = %2 мм,  Rc = %3 мм").arg(plain(Ua), plain(Ra * 1e3), plain(Rc * 1e3)));
  apparatus->setObjectName(QStringLiteral("L_CUTOFF_APPARATUS"));
  setHint(apparatus,
          tr("Параметры установки|Напряжение и радиусы берутся со "
             "страницы \"Параметры\""));

  m_temperature = new QSpinBox;
  m_temperature->setObjectName(QStringLiteral("C_CUTOFF_T"));
  m_temperature->setRange(static_cast<int>(thermal::minTemperature),
                          static_cast<int>(thermal::maxTemperature));
  m_temperature->setSingleStep(100);
  m_temperature->setValue(1000);
  m_temperature->setSuffix(QStringLiteral(" K"));
  m_temperature->setAccessibleName(tr("Температура катода"));
  setHint(m_temperature,
          tr("Температура катода|Температура катода, K: чем она выше, "
             "тем быстрее вылетают электроны и тем положе спад тока"));

  m_electrons = new QSpinBox;
  m_electrons->setObjectName(QStringLiteral("C_CUTOFF_N"));
  m_electrons->setRange(10, 10000);
  m_electrons->setSingleStep(100);
  m_electrons->setValue(400);
  m_electrons->setAccessibleName(tr("Число электронов"));
  setHint(m_electrons,
          tr("Число электронов|Сколько электронов вылетает с катода при "
             "каждом значении B"));

  m_points = new QSpinBox;
  m_points->setObjectName(QStringLiteral("C_CUTOFF_STEPS"));
  m_points->setRange(11, 401);
  m_points->setSingleStep(10);
  m_points->setValue(81);
  m_points->setAccessibleName(tr("Число значений B"));
  setHint(m_points,
          tr("Число значений B|Сколько значений B от нуля до наибольшего "
             "рассчитать"));

  m_tubeGroup = new RealTubeSettings;
  auto* tubeGroup = m_tubeGroup;

  m_voltages = new QLineEdit;
  m_voltages->setObjectName(QStringLiteral("C_CUTOFF_VOLTAGES"));
  m_voltages->setAccessibleName(tr("Напряжения серии"));
  m_voltages->setPlaceholderText(tr("например: 2; 4; 6; 8"));
  setHint(m_voltages,
          tr("Напряжения серии|Анодные напряжения, В, через \";\": для каждого "
             "рассчитывается кривая и e/m по каждому способу отсчёта"));
  // One name, seen and heard.
  m_seriesButton = new QPushButton(tr("Рассчитать серию"));
  m_seriesButton->setObjectName(QStringLiteral("C_CUTOFF_SERIES"));
  // Push buttons in a dialog are auto-default and would take over Return once focused. It is
  // switched off on the buttons other than m_run, which stays the default.
  m_seriesButton->setAutoDefault(false);
  setHint(m_seriesButton, tr("Рассчитать серию|Рассчитать кривые для всех напряжений серии"));

  m_seriesTable = new QTableWidget(0, 5);
  m_seriesTable->setObjectName(QStringLiteral("C_CUTOFF_SERIES_TABLE"));
  m_seriesTable->setAccessibleName(tr("e/m по способам отсчёта"));
  m_seriesUnit = new QLabel(tr("e/m, 10¹¹ Кл/кг"));
  m_seriesUnit->setObjectName(QStringLiteral("L_CUTOFF_SERIES_UNIT"));
  m_seriesTable->setHorizontalHeaderLabels(
    { tr("Ua, В"), tr("крутизна"), tr("касательная"), tr("1/2 тока"), tr("1/4 тока") });
  m_seriesTable->verticalHeader()->setVisible(false);
  m_seriesTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  m_seriesTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_seriesTable->setMaximumHeight(150);
  // Why the ideal tube's tangent column runs high, beside it, in one line.
  m_tangentNote = new QLabel(tr("Касательная завышает e/m идеальной лампы: электроны с тепловой "
                                "скоростью по ходу закручивания поворачивают раньше, и спад "
                                "начинается ниже Bкр холодного электрона."));
  m_tangentNote->setObjectName(QStringLiteral("L_CUTOFF_TANGENT_NOTE"));
  m_tangentNote->setWordWrap(true);
  // Hidden until there are rows to explain: addSeriesRow shows the note for the ideal tube and
  // hides it for a real one.
  m_tangentNote->hide();
  letTabLeave(m_seriesTable);
  setHint(m_seriesTable,
          tr("e/m, 10¹¹ Кл/кг|e/m по формуле из Bкр, найденной каждым способом: "
             "разброс показывает, как много значит выбор способа"));

  m_run = new QPushButton(tr("Рассчитать"));
  m_run->setObjectName(QStringLiteral("C_CUTOFF_RUN"));
  m_run->setAccessibleName(tr("Рассчитать"));
  setHint(m_run, tr("Рассчитать|Рассчитать сбросовую характеристику"));
  m_run->setDefault(true);

  m_cancelButton = new QPushButton(tr("Прервать"));
  m_cancelButton->setObjectName(QStringLiteral("C_CUTOFF_CANCEL"));
  m_cancelButton->setAccessibleName(tr("Прервать"));
  setHint(m_cancelButton, tr("Прервать|Остановить расчёт"));
  m_cancelButton->setAutoDefault(false);

  m_progress = new QProgressBar;
  m_progress->setObjectName(QStringLiteral("C_CUTOFF_PROGRESS"));
  m_progress->setAccessibleName(tr("Ход расчёта"));
  // A range of 0 to 1 at value 0 draws an empty bar. A range of 0 to 0 would draw the moving busy
  // bar, which startFit uses on purpose.
  m_progress->setRange(0, 1);
  m_progress->setValue(0);
  setHint(m_progress, tr("Ход расчёта|Доля рассчитанных значений B"));

  m_steepestText = colouredLabel(QStringLiteral("L_CUTOFF_STEEPEST"), CutoffPlot::steepestColour);
  m_tangentText = colouredLabel(QStringLiteral("L_CUTOFF_TANGENT"), CutoffPlot::tangentColour);
  m_formulaText = colouredLabel(QStringLiteral("L_CUTOFF_FORMULA"), CutoffPlot::formulaColour);
  m_halfText = colouredLabel(QStringLiteral("L_CUTOFF_HALF"), CutoffPlot::halfColour);
  m_quarterText = colouredLabel(QStringLiteral("L_CUTOFF_QUARTER"), CutoffPlot::quarterColour);
  setHint(m_halfText, tr("Половина тока|Bкр там, где ток спадает до половины"));
  setHint(m_quarterText, tr("Четверть тока|Bкр там, где ток спадает до четверти"));
  setHint(m_steepestText,
          tr("Наибольшая крутизна|Bкр там, где ток спадает быстрее "
             "всего"));
  setHint(m_tangentText,
          tr("Метод касательной|Bкр там, где касательная в точке "
             "наибольшей крутизны пересекает уровень Ia/I0 = 1"));
  setHint(m_formulaText,
          tr("Формула|Bкр по формуле для электрона, вылетающего с "
             "катода без начальной скорости"));

  m_status = new QLabel;
  m_status->setObjectName(QStringLiteral("L_CUTOFF_STATUS"));
  m_status->setWordWrap(true);

  m_fitButton = new QPushButton(tr("Сравнить с измерениями..."));
  m_fitButton->setObjectName(QStringLiteral("C_CUTOFF_FIT"));
  m_fitButton->setAccessibleName(tr("Сравнить с измерениями"));
  m_fitButton->setAutoDefault(false);
  setHint(m_fitButton,
          tr("Сравнить с измерениями|Открыть измеренные кривые (CSV: ток катушки или B, "
             "анодный ток), подобрать к ним смещение катода, его изменение и температуру "
             "при заданных радиусах, аноде и катушке и найти e/m"));
  m_fitText = colouredLabel(QStringLiteral("L_CUTOFF_FIT"), CutoffPlot::fittedColour);
  m_fitText->setWordWrap(true);

  auto* close = new QPushButton(tr("Закрыть"));
  close->setObjectName(QStringLiteral("C_CUTOFF_CLOSE"));
  close->setAutoDefault(false);
  setHint(close, tr("Закрыть|Закрыть окно"));

  m_chartView = new CutoffPlot;

  auto* form = new QFormLayout;
  form->addRow(tr("Температура катода:"), m_temperature);
  form->addRow(tr("Число электронов:"), m_electrons);
  form->addRow(tr("Число значений B:"), m_points);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_run);
  buttons->addWidget(m_cancelButton);

  auto* series = new QHBoxLayout;
  series->addWidget(new QLabel(tr("Ua серии:")));
  series->addWidget(m_voltages, 1);
  series->addWidget(m_seriesButton);

  auto* side = new QVBoxLayout;
  side->addWidget(apparatus);
  side->addLayout(form);
  side->addWidget(tubeGroup);
  side->addLayout(buttons);
  side->addLayout(series);
  side->addWidget(m_fitButton);
  side->addWidget(m_progress);
  side->addStretch(1);

  // The read-offs under the chart, two to a row, and the window's word and Close below them:
  // in the settings' column they fell below the fold of a 1280×1024 screen.
  auto* readOffs = new QGridLayout;
  readOffs->addWidget(new QLabel(tr("Bкр:")), 0, 0);
  readOffs->addWidget(m_steepestText, 0, 1);
  readOffs->addWidget(m_tangentText, 0, 2);
  readOffs->addWidget(m_formulaText, 1, 0);
  readOffs->addWidget(m_halfText, 1, 1);
  readOffs->addWidget(m_quarterText, 1, 2);
  readOffs->setColumnStretch(1, 1);
  readOffs->setColumnStretch(2, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(m_status, 1);
  bottom->addWidget(close, 0, Qt::AlignBottom);

  auto* plot = new QVBoxLayout;
  // Low enough to leave a fit's lines room under it on a 600 pixel screen.
  m_chartView->setMinimumHeight(220);
  plot->addWidget(m_chartView, 1);
  plot->addWidget(m_seriesUnit);
  plot->addWidget(m_seriesTable);
  plot->addWidget(m_tangentNote);
  plot->addLayout(readOffs);
  plot->addWidget(m_fitText);
  plot->addLayout(bottom);

  // The settings scroll where the screen is too low for them (large text): each stays
  // reachable, and Tab scrolls to it.
  auto* sideWidget = new QWidget;
  sideWidget->setLayout(side);
  auto* sideScroll = new QScrollArea;
  sideScroll->setObjectName(QStringLiteral("C_CUTOFF_SIDE"));
  sideScroll->setFrameShape(QFrame::NoFrame);
  sideScroll->setWidgetResizable(true);
  sideScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sideScroll->setWidget(sideWidget);
  // With the horizontal scroll bar off, whatever is too wide would be cut away. The vertical bar
  // takes its width from the same area, so that width is added to what the settings need.
  sideScroll->setMinimumWidth(sideWidget->minimumSizeHint().width() +
                              style()->pixelMetric(QStyle::PM_ScrollBarExtent));

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(plot, 1);
  layout->addWidget(sideScroll);
  // The preferred size is cut to the free area of the screen, so the window does not open larger
  // than what can be seen.
  resize(QSize(960, 640).boundedTo(screen()->availableGeometry().size()));

  connect(m_run, &QPushButton::clicked, this, &CutoffDialog::startSweep);
  connect(m_cancelButton, &QPushButton::clicked, this, &CutoffDialog::cancelSweep);
  connect(m_seriesButton, &QPushButton::clicked, this, &CutoffDialog::startSeries);
  connect(m_fitButton, &QPushButton::clicked, this, &CutoffDialog::compareWithMeasurements);
  // The row selected in the series table is the curve marked on the chart.
  connect(m_seriesTable, &QTableWidget::currentCellChanged, this, [this](int row) {
    const QTableWidgetItem* item = m_seriesTable->item(row, 0);
    if (item && !isRunning() && !isMeanRow(m_seriesTable, row))
      showSeriesCurve(item->data(Qt::UserRole).toDouble());
  });
  // reject() leads to done(), so closing by the button also stops a running calculation and saves
  // the settings.
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  // The formula needs a cathode inside the anode; with other radii it is not evaluated.
  if (Rc > 0 && Ra > Rc)
    m_formula = formulaCriticalInduction(m_apparatus, modelChargeOverMass());
  // The stored values replace the defaults set above, which loadSettings uses as its fallbacks, so
  // it has to run after the controls are made. No sweep exists yet, and clearPlot therefore draws
  // an empty chart over the default range.
  loadSettings();
  clearPlot();
  setRunning(false);
  // Written as a negation so that a voltage that is not a number is caught too. The run button is
  // off in this case, while a series can still be calculated because it brings its own voltages.
  if (!(Ua > 0))
    m_status->setText(tr("При Ua = 0 электроны не разгоняются к аноду: задайте Ua на "
                         "странице \"Параметры\"."));
  new CutoffSpeech(this);
}

CutoffDialog::~CutoffDialog()
{
  // The tasks read the sweep; it must outlive them.
  stopTasks();
}

bool CutoffDialog::isRunning() const
{
  // The watchers are the running state: one exists from the start of a sweep or a fit until its
  // end is handled. The two starts refuse while either exists, so a sweep and a fit do not
  // overlap.
  return m_watcher != nullptr || m_fitWatcher != nullptr;
}

void CutoffDialog::setRunning(bool running)
{
  // Disabling the focused control would throw the focus on to whatever follows it: during a
  // sweep it waits on "Прервать", afterwards it goes back to where it was.
  QWidget* focused = QApplication::focusWidget();
  // Focus in another window is none of this dialog's business and is not moved.
  if (focused && !isAncestorOf(focused))
    focused = nullptr;
  // The cancel button is enabled before the others are disabled, so that it can take the focus
  // below. The focused widget was read earlier still, because disabling it makes Qt move the
  // focus.
  m_cancelButton->setEnabled(running);
  // A single sweep uses the apparatus voltage and needs it above zero. The series and the fit
  // bring voltages of their own and need just a valid pair of radii.
  m_run->setEnabled(!running && m_apparatus.Ua > 0);
  for (QSpinBox* box : { m_temperature, m_electrons, m_points })
    box->setEnabled(!running);
  m_tubeGroup->setEnabled(!running);
  m_voltages->setEnabled(!running);
  m_seriesButton->setEnabled(!running && m_apparatus.Rc > 0 && m_apparatus.Ra > m_apparatus.Rc);
  m_fitButton->setEnabled(!running && m_apparatus.Rc > 0 && m_apparatus.Ra > m_apparatus.Rc);
  if (running) {
    // The place to return to is recorded once. The later sweeps of a series come through here
    // again with the focus on the cancel button, and must not overwrite it.
    if (focused && !focused->isEnabled() && !m_focusBeforeRun) {
      m_focusBeforeRun = focused;
      m_cancelButton->setFocus(Qt::OtherFocusReason);
    }
    return;
  }
  // Only when the focus is still where the sweep put it: one the student moved stays.
  const bool waiting = !focused || focused == m_cancelButton;
  // The old control gets the focus back only if it is enabled again, which the lines above have
  // just decided.
  if (m_focusBeforeRun && waiting && m_focusBeforeRun->isEnabled())
    m_focusBeforeRun->setFocus(Qt::OtherFocusReason);
  m_focusBeforeRun = nullptr;
}

void CutoffDialog::startSweep()
{
  if (isRunning())
    return;
  // A list left from an earlier series would otherwise be carried on after this sweep.
  m_seriesLeft.clear();
  const double Ua = m_apparatus.Ua;
  // Rows of other settings would stand beside this one as if comparable: the whole series
  // again with these, this voltage last so that its curve stays on show.
  CutoffSettings now;
  // Only the fields that settingsKey reads are filled in; this object is compared and then
  // dropped, and startSweepAt builds the real settings.
  now.temperature = m_temperature->value();
  now.electrons = m_electrons->value();
  now.points = m_points->value();
  now.tube = m_tubeGroup->tube(seed);
  // The key was stored with the rows already in the table. When it is unchanged they stay, and
  // this sweep adds one row or replaces the one with its voltage.
  if (settingsKey(now) != m_seriesKey) {
    for (int row = 0; row < m_seriesTable->rowCount(); ++row) {
      const double v = m_seriesTable->item(row, 0)->data(Qt::UserRole).toDouble();
      if (!isMeanRow(m_seriesTable, row) && v != Ua)
        m_seriesLeft.append(v);
    }
    // The voltages have to be collected first, since they are read from the rows removed here.
    m_seriesTable->setRowCount(0);
    m_seriesCurves.clear();
  }
  if (m_seriesLeft.isEmpty()) {
    startSweepAt(Ua);
    return;
  }
  // With rows at 2, 4 and 6 V and an apparatus voltage of 4 V, the loop keeps 2 and 6 and this
  // adds 4, so the sweeps run at 2, 6 and 4. The first starts here and sweepFinished starts the
  // rest.
  m_seriesLeft.append(Ua);
  startSweepAt(m_seriesLeft.takeFirst());
}

QString CutoffDialog::settingsKey(const CutoffSettings& s) const
{
  // The voltage is left out on purpose, since rows of one table differ by it. An ideal tube at
  // 1000 K with 400 electrons and 81 points gives "1000 K, 400, 81"; a real tube adds its own
  // numbers. Its currentAxis is not among them, so changing the axis alone does not recalculate
  // the series.
  QString key = QStringLiteral("%1 K, %2, %3").arg(s.temperature).arg(s.electrons).arg(s.points);
  if (s.tube) {
    const RealTube& t = *s.tube;
    key += QStringLiteral("; %1 %2 %3 %4 %5 %6 %7 %8")
             .arg(t.coil.turns)
             .arg(t.coil.length)
             .arg(t.coil.diameter)
             .arg(t.anodeLength)
             .arg(t.eccentricity)
             .arg(t.tilt)
             .arg(t.meter.division)
             .arg(t.meter.noise);
  }
  return key;
}

void CutoffDialog::startSeries()
{
  if (isRunning())
    return;
  QList<double> voltages;
  // Semicolons and white space separate the items, and the comma does not, because it is the
  // decimal sign in some locales. In a Russian locale "2; 4,5; 6" gives 2, 4.5 and 6.
  const QStringList items =
    m_voltages->text().split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts);
  for (const QString& item : items) {
    bool ok = false;
    const double Ua = QLocale().toDouble(item, &ok);
    // One bad item refuses the whole list, and this happens before the old table is cleared. The
    // form !(Ua > 0) also turns away a value that is not a number.
    if (!ok || !(Ua > 0) || Ua > cutoffVoltageLimit) {
      m_status->setText(tr("Напряжение серии \"%1\" должно быть числом больше 0 и "
                           "не больше %2 В.")
                          .arg(item)
                          .arg(cutoffVoltageLimit));
      return;
    }
    voltages.append(Ua);
  }
  if (voltages.isEmpty()) {
    m_status->setText(tr("Задайте напряжения серии через \";\", например: 2; 4; 6."));
    return;
  }
  m_seriesTable->setRowCount(0);
  m_seriesCurves.clear();
  // A voltage typed twice is swept twice, and the second result takes the place of the first in
  // its row.
  m_seriesLeft = voltages;
  startSweepAt(m_seriesLeft.takeFirst());
}

// Starts the tasks of one voltage and returns at once; sweepFinished collects the result. It
// returns false when the model refuses the settings. The callers make sure that nothing is
// running.
bool CutoffDialog::startSweepAt(double Ua)
{
  saveSettings();
  CutoffSettings settings;
  settings.apparatus = m_apparatus;
  settings.apparatus.Ua = Ua;
  settings.temperature = m_temperature->value();
  settings.electrons = m_electrons->value();
  settings.points = m_points->value();
  settings.seed = seed;
  settings.tube = m_tubeGroup->tube(seed);
  try {
    // The constructor throws before the assignment, so a refused setting leaves the previous sweep
    // in place. The rest of the series is dropped with it.
    m_sweep = std::make_unique<CutoffSweep>(settings);
  } catch (const CutoffError& e) {
    m_seriesLeft.clear();
    m_status->setText(CutoffMessages::fault(e, settings, (m_apparatus.Ra - m_apparatus.Rc) * 1e3));
    return false;
  }
  // Kept for sweepFinished, which files the curve and its row under this voltage.
  m_sweepUa = Ua;
  m_formula = m_sweep->formula();

  // The axis is drawn from the new sweep and its formula value, so both must be set before this
  // call.
  clearPlot();
  // The voltage is named when more sweeps follow or the table already has rows; a first single
  // sweep gets the short message.
  m_status->setText(m_seriesLeft.isEmpty() && m_seriesTable->rowCount() == 0
                      ? tr("Идёт расчёт...")
                      : tr("Идёт расчёт при Ua = %1 В...").arg(plain(Ua)));
  const int total = m_sweep->taskCount();
  m_progress->setRange(0, total);
  m_progress->setValue(0);

  // stopTasks leaves the flag set, so it has to be lowered before new tasks can see it.
  m_cancel = false;
  // NaN marks a task that has not delivered, which is how showPartial tells the finished ones
  // apart. The vector is shared with the tasks and lives as long as one of them holds it.
  m_results = std::make_shared<std::vector<double>>(static_cast<std::size_t>(total),
                                                    std::numeric_limits<double>::quiet_NaN());
  m_watcher = new QFutureWatcher<double>(this);
  // Both connections are made before setFuture, so that a sweep that ends quickly cannot finish
  // unnoticed.
  connect(
    m_watcher, &QFutureWatcherBase::progressValueChanged, m_progress, &QProgressBar::setValue);
  connect(m_watcher, &QFutureWatcherBase::finished, this, &CutoffDialog::sweepFinished);

  QList<int> indices(total);
  // The tasks are numbered from zero: a total of 81 gives the indices 0 to 80, which are also the
  // places in the results.
  std::iota(indices.begin(), indices.end(), 0);
  // The tasks hold plain pointers to the sweep and to the flag, both owned by the dialog. Neither
  // may go away while a task runs, which is what stopTasks waits for.
  const CutoffSweep* sweep = m_sweep.get();
  const std::atomic<bool>* cancel = &m_cancel;
  auto results = m_results;
  m_future = QtConcurrent::mapped(m_pool, indices, [sweep, cancel, results](int index) {
    // A task writes to its own element and to no other, so the vector needs no lock. A cancelled
    // task returns nothing and its element stays NaN. The future's own values are not read in this
    // dialog: the watcher serves progress and the end, and the curve is made from the shared
    // vector.
    const auto r = sweep->task(index, cancel);
    if (r)
      (*results)[static_cast<std::size_t>(index)] = *r;
    return r.value_or(-1.0);
  });
  m_watcher->setFuture(m_future);
  setRunning(true);
  return true;
}

void CutoffDialog::stopTasks()
{
  // The flag reaches tasks that are already running, while cancelling the future keeps the queued
  // ones from starting. Both are needed for a quick stop. The function then blocks until the
  // workers are done.
  m_cancel = true;
  m_future.cancel();
  m_future.waitForFinished();
  // A fit is a single job, which the future cannot interrupt once it runs. It ends when it notices
  // the flag.
  if (m_fitWatcher)
    m_fitWatcher->future().waitForFinished();
  // The pool is this window's own: when it is idle, no task of the sweep runs.
  m_pool->waitForDone();
}

void CutoffDialog::cancelSweep()
{
  // done() calls this without asking whether something runs, so an idle dialog must pass through
  // unchanged.
  if (!isRunning())
    return;
  stopTasks();
  if (m_fitWatcher) {
    // The end of the stopped job may still be on its way as an event. Without the connection it
    // does not call fitFinished, and the end is announced just once, below.
    m_fitWatcher->disconnect();
    m_fitWatcher->deleteLater();
    m_fitWatcher = nullptr;
    setRunning(false);
    m_status->setText(tr("Подгонка прервана."));
    emit fitEnded(false);
    return;
  }
  m_watcher->disconnect();
  m_watcher->deleteLater();
  m_watcher = nullptr;
  // Cancelling ends the whole series, not only the voltage being calculated.
  m_seriesLeft.clear();
  setRunning(false);
  showPartial();
  emit sweepEnded(false);
}

void CutoffDialog::showPartial()
{
  // Takes the results as they stand, with NaN for the tasks that did not finish. stopTasks or the
  // end of the future comes before, so no task is still writing.
  const CutoffCurve partial = m_sweep->curveFromTasks(*m_results);
  const bool real = m_sweep->settings().tube.has_value();
  const qsizetype done =
    std::count_if(m_results->begin(), m_results->end(), [](double r) { return !std::isnan(r); });
  if (done > 0) {
    showCurve(partial);
    if (!real)
      showReadOff(partial.readOff);
  }
  // This must follow showCurve, which sets the status line itself. One task is one electron for a
  // real tube and one value of B for the ideal one, hence the two messages: 21 finished tasks of
  // 81 are reported as 21 electrons or as 21 values.
  m_status->setText(
    done == 0 ? tr("Расчёт прерван.")
    : real    ? tr("Расчёт прерван: кривая по %1 электронам из %2.").arg(done).arg(m_results->size())
              : tr("Расчёт прерван: показаны %1 значений B из %2.").arg(done).arg(m_results->size()));
}

void CutoffDialog::sweepFinished()
{
  if (!isRunning())
    return;
  // The watcher is emitting the signal that called this slot, so it is deleted later rather than
  // here. The pointer is cleared at once because isRunning reads it and the next sweep stores a
  // new watcher in it.
  m_watcher->deleteLater();
  m_watcher = nullptr;
  if (m_cancel || m_future.isCanceled()) {
    setRunning(false);
    m_seriesLeft.clear();
    showPartial();
    emit sweepEnded(false);
    return;
  }
  const CutoffCurve curve = m_sweep->curveFromTasks(*m_results);
  // The curve is filed first: addSeriesRow asks for its colour, and showSeriesCurve looks it up by
  // voltage.
  m_seriesCurves.set(m_sweepUa, curve);
  addSeriesRow(m_sweepUa, curve.readOff);
  showSeriesCurve(m_sweepUa);
  // The next voltage of a series goes on with the controls as they are, the focus included.
  if (!m_seriesLeft.isEmpty() && startSweepAt(m_seriesLeft.takeFirst()))
    return;
  // Reached after the last voltage, or when startSweepAt refused the next one. The signal
  // therefore comes once for a series and not after every voltage.
  setRunning(false);
  emit sweepEnded(true);
}

void CutoffDialog::done(int result)
{
  // Both accept() and reject() end here. The calculation is stopped first, so no task is left
  // working for a closed window, and the controls are then saved even if no sweep was started.
  cancelSweep();
  saveSettings();
  QDialog::done(result);
}

QList<double> CutoffDialog::tableVoltages(const MeasurementTable& table)
{
  QList<double> voltages;
  for (int series = 1; series <= MeasurementTable::seriesCount; ++series)
    for (int k = 1; k <= MeasurementTable::measurementCount; ++k) {
      // Blank cells and text that is not a number are passed over, and a repeated voltage is taken
      // once. Cells with 6, 4, nothing and 6 give the list 4, 6.
      bool ok = false;
      const double Ua = QLocale().toDouble(
        table.mainCells.text(MeasurementTable::uaCell(series, k)).trimmed(), &ok);
      if (ok && Ua > 0 && !voltages.contains(Ua))
        voltages.append(Ua);
    }
  std::sort(voltages.begin(), voltages.end());
  return voltages;
}

void CutoffDialog::setSeriesVoltages(const QList<double>& voltages)
{
  // With nothing to offer, the voltages already in the field are kept.
  if (voltages.isEmpty())
    return;
  QStringList items;
  for (double Ua : voltages)
    items << plain(Ua);
  m_voltages->setText(items.join(QStringLiteral("; ")));
}

void CutoffDialog::addSeriesRow(double Ua, const CutoffReadOff& readOff)
{
  DiodeParameters apparatus = m_apparatus;
  apparatus.Ua = Ua;
  // The key comes from the sweep that was really calculated. startSweep compares it with the
  // controls to decide whether the rows may stay.
  m_seriesKey = settingsKey(m_sweep->settings());
  m_seriesUnit->setText(m_sweep->settings().tube ? tr("e/m, 10¹¹ Кл/кг; реальная лампа")
                                                 : tr("e/m, 10¹¹ Кл/кг; идеальная лампа"));
  m_tangentNote->setVisible(!m_sweep->settings().tube);
  // The row of means is taken off first, so that a new voltage is added below the other voltages
  // and not below the means. updateMeanRow puts it back at the end.
  int last = m_seriesTable->rowCount() - 1;
  if (last >= 0 && isMeanRow(m_seriesTable, last))
    m_seriesTable->removeRow(last);
  // A sweep of a voltage already listed replaces its row.
  int row = 0;
  while (row < m_seriesTable->rowCount() &&
         m_seriesTable->item(row, 0)->data(Qt::UserRole).toDouble() != Ua)
    ++row;
  // The search ran to the end, so the voltage is new. Otherwise row points at the old one, and
  // setItem replaces its cells and deletes them.
  if (row == m_seriesTable->rowCount())
    m_seriesTable->insertRow(row);
  auto* voltage = new QTableWidgetItem(plain(Ua));
  // The exact number is kept beside the rounded text. The search above, the row selection and
  // startSweep all compare or look up this value.
  voltage->setData(Qt::UserRole, Ua);
  // The colour of its curve on the chart.
  voltage->setForeground(m_seriesCurves.colour(Ua));
  m_seriesTable->setItem(row, 0, voltage);
  // The order must match the column headers: steepest slope, tangent, half and quarter of the
  // current. Column 1 takes criteria[0].
  const std::optional<double> criteria[] = {
    readOff.steepest, readOff.tangent, readOff.half, readOff.quarter
  };
  for (int column = 1; column <= 4; ++column) {
    auto* item = new QTableWidgetItem(chargeOverMass(apparatus, criteria[column - 1]));
    // The unrounded value is stored for the mean. A cell showing a dash gets no number, and
    // updateMeanRow leaves it out.
    if (criteria[column - 1] && *criteria[column - 1] > 0)
      item->setData(Qt::UserRole, chargeOverMassFrom(apparatus, *criteria[column - 1]) / 1e11);
    m_seriesTable->setItem(row, column, item);
  }
  updateMeanRow();
}

void CutoffDialog::updateMeanRow()
{
  // Counted before the new row is inserted, so the sums below run over the voltage rows alone. An
  // earlier row of means must already be gone, which addSeriesRow sees to.
  const int rows = m_seriesTable->rowCount();
  m_seriesTable->insertRow(rows);
  auto* name = new QTableWidgetItem(tr("среднее"));
  name->setData(Qt::UserRole + 1, true);
  QFont bold = name->font();
  bold.setBold(true);
  name->setFont(bold);
  m_seriesTable->setItem(rows, 0, name);
  for (int column = 1; column <= 4; ++column) {
    double sum = 0;
    int count = 0;
    for (int row = 0; row < rows; ++row) {
      const QVariant value = m_seriesTable->item(row, column)->data(Qt::UserRole);
      // Each column has its own count, because a method may fail at some voltages. Cells of 1.70,
      // a dash and 1.80 give 3.50 / 2 = 1.750, and a column of dashes gives a dash.
      if (value.isValid()) {
        sum += value.toDouble();
        ++count;
      }
    }
    auto* mean =
      new QTableWidgetItem(count ? QLocale().toString(sum / count, 'f', 3) : QStringLiteral("—"));
    mean->setFont(bold);
    m_seriesTable->setItem(rows, column, mean);
  }
}

void CutoffDialog::loadSettings()
{
  QSettings stored;
  stored.beginGroup(settingsGroup);
  // A missing entry, text that is no number, and an infinite value or NaN fall back to what the
  // control shows now.
  auto number = [&](const char* key, double fallback) {
    bool ok = false;
    const double value = stored.value(QLatin1String(key), fallback).toDouble(&ok);
    return ok && std::isfinite(value) ? value : fallback;
  };
  // The spin boxes pull a stored number into their own range: 50000 electrons would become 10000.
  m_temperature->setValue(static_cast<int>(number("temperature", m_temperature->value())));
  m_electrons->setValue(static_cast<int>(number("electrons", m_electrons->value())));
  m_points->setValue(static_cast<int>(number("points", m_points->value())));
  // The tube's group reads from the same opened settings group, through the same checked reader.
  m_tubeGroup->load(stored, number);
  m_voltages->setText(stored.value(QStringLiteral("voltages")).toString());
}

void CutoffDialog::saveSettings() const
{
  // Numbers in the C locale's notation, so that a change of language keeps them.
  QSettings stored;
  // Called when a sweep starts as well as on closing, so the values last calculated with are
  // stored even before the window is closed.
  stored.beginGroup(settingsGroup);
  stored.setValue(QStringLiteral("temperature"), m_temperature->value());
  stored.setValue(QStringLiteral("electrons"), m_electrons->value());
  stored.setValue(QStringLiteral("points"), m_points->value());
  m_tubeGroup->save(stored);
  stored.setValue(QStringLiteral("voltages"), m_voltages->text());
}

double CutoffDialog::shownX(double tesla) const
{
  // The unit follows the tube of the calculated sweep and not the controls, which may have been
  // changed since. 0.005 T becomes 5 on the millitesla axis; with a coil giving 0.01 T per ampere
  // it becomes 0.5 on the current axis. Without a sweep the axis is in millitesla.
  const auto& t = m_sweep ? m_sweep->settings().tube : std::optional<RealTube>();
  return t && t->currentAxis ? tesla / t->coil.coilConstant() : tesla * 1e3;
}

void CutoffDialog::clearPlot()
{
  const double top = m_sweep ? m_sweep->maxInduction() : defaultSweepMaximum(m_apparatus);
  // A top that is zero, negative or not finite would leave the axis without a length, so a span of
  // 1 is used instead.
  const double span = std::isfinite(top) && top > 0 ? shownX(top) : 1.0;
  const bool current = m_sweep && m_sweep->settings().tube && m_sweep->settings().tube->currentAxis;
  m_chartView->clear(span,
                     current,
                     m_formula > 0 && shownX(m_formula) <= span ? std::optional(shownX(m_formula))
                                                                : std::nullopt);
  // The other four read-offs stay unset, so their labels go back to a dash and nothing of the
  // previous curve is left beside the empty chart.
  CutoffReadOff formulaOnly;
  formulaOnly.formula = m_formula;
  showReadOff(formulaOnly);
}

void CutoffDialog::showReadOff(const CutoffReadOff& readOff)
{
  const auto& t = m_sweep ? m_sweep->settings().tube : std::optional<RealTube>();
  // Along the current axis the coil's current too: a sweep's, or the measured curves'.
  const double perAmpere =
    t ? (t->currentAxis ? t->coil.coilConstant() : 0.0)
      : (!m_sweep && !m_measured.empty() && m_measuredAlongCurrent ? m_measuredPerAmpere : 0.0);
  // Zero amperes per reading means that no current is shown. With 0.01 T per ampere, 0.005 T reads
  // as 5.00 mT followed by 0.500 A.
  auto value = [&](const std::optional<double>& tesla) {
    QString text = millitesla(tesla);
    if (tesla && perAmpere > 0)
      text += tr(" (%1 А)").arg(QLocale().toString(*tesla / perAmpere, 'f', 3));
    return text;
  };
  m_steepestText->setText(tr("Наибольшая крутизна: ") + value(readOff.steepest));
  m_tangentText->setText(tr("Метод касательной: ") + value(readOff.tangent));
  m_halfText->setText(tr("Половина тока: ") + value(readOff.half));
  m_quarterText->setText(tr("Четверть тока: ") + value(readOff.quarter));
  // The formula value is a plain number, with zero or less standing for none; it is turned into an
  // empty optional to get the same dash as the others.
  m_formulaText->setText(
    tr("Формула: ") + value(readOff.formula > 0 ? std::optional(readOff.formula) : std::nullopt));
}

void CutoffDialog::showCurve(const CutoffCurve& curve)
{
  QList<QPointF> points;
  points.reserve(static_cast<qsizetype>(curve.induction.size()));
  for (std::size_t i = 0; i < curve.induction.size(); ++i)
    points.append(QPointF(shownX(curve.induction[i]), curve.fraction[i]));

  const CutoffReadOff& r = curve.readOff;
  // Markers are placed with the same conversion as the points, so they lie on the curve on either
  // axis; a missing one stays missing.
  auto shown = [&](const std::optional<double>& tesla) {
    return tesla ? std::optional(shownX(*tesla)) : std::nullopt;
  };
  std::optional<QLineF> tangent;
  // The slope is the size of the fall, and it must be above zero because it divides below. With
  // the steepest point at 0.005 T, a fraction of 0.5 there and a slope of 500 per tesla, the line
  // meets zero at 0.005 + 0.5 / 500 = 0.006 T.
  if (r.steepest && r.tangent && r.steepestSlope > 0) {
    // The tangent from the plateau down to the zero line.
    const double bottom = *r.steepest + r.steepestFraction / r.steepestSlope;
    tangent = QLineF(shownX(*r.tangent), 1.0, shownX(bottom), 0.0);
  }
  m_chartView->showCurve(
    points, { shown(r.steepest), shown(r.tangent), shown(r.half), shown(r.quarter) }, tangent);
  const double top = m_sweep->maxInduction();
  showReadOff(r);
  // Success empties the line, which also removes the message about the running calculation.
  m_status->setText(r.steepest ? QString()
                               : tr("Ток не спадает ниже половины при B до %1: "
                                    "Bкр по кривой не определить.")
                                   .arg(millitesla(top)));
}

void CutoffDialog::showSeriesCurve(double Ua)
{
  // A voltage without a stored curve leaves the chart as it is.
  const CutoffCurve* selected = m_seriesCurves.find(Ua);
  if (!selected)
    return;
  QList<QList<QPointF>> others;
  QList<QColor> colours;
  for (double voltage : m_seriesCurves.voltages()) {
    const CutoffCurve* curve = m_seriesCurves.find(voltage);
    if (voltage == Ua || !curve)
      continue;
    QList<QPointF> points;
    for (std::size_t i = 0; i < curve->induction.size(); ++i)
      points.append(QPointF(shownX(curve->induction[i]), curve->fraction[i]));
    // The two lists run in parallel: a curve and its colour must be added together, after the test
    // that may skip the voltage.
    others.append(points);
    colours.append(m_seriesCurves.colour(voltage));
  }
  m_chartView->showOtherCurves(others, colours);
  m_chartView->setCurveColour(m_seriesCurves.colour(Ua));
  showCurve(*selected);
}

void CutoffDialog::compareWithMeasurements()
{
  if (isRunning())
    return;
  const QStringList files =
    QFileDialog::getOpenFileNames(this,
                                  tr("Измеренные сбросовые характеристики"),
                                  QString(),
                                  tr("Таблицы CSV (*.csv *.txt);;Все файлы (*)"));
  // Until startFit is called nothing is changed except the status line, so leaving any of the
  // dialogs keeps the chart and the last fit.
  if (files.isEmpty())
    return;
  QList<double> voltages;
  for (const QString& file : files) {
    // A file that is no curve is told before its voltage is asked for.
    const QString name = QFileInfo(file).fileName();
    CutoffCsvProblem problem;
    if (!isCutoffCurveFile(file, &problem)) {
      m_status->setText(tr("Файл \"%1\": %2.").arg(name, CutoffMessages::measuredProblem(problem)));
      return;
    }
    bool ok = false;
    const double Ua =
      QInputDialog::getDouble(this,
                              tr("Анодное напряжение"),
                              tr("Кривая \"%1\".\nUa, при котором она снята, В:")
                                .arg(fontMetrics().elidedText(
                                  name, Qt::ElideMiddle, 30 * fontMetrics().averageCharWidth())),
                              m_apparatus.Ua > 0 ? m_apparatus.Ua : 10.0,
                              0.01,
                              cutoffVoltageLimit,
                              2,
                              &ok);
    // Cancelling one voltage gives up the whole comparison, because startFit needs a voltage for
    // every file.
    if (!ok)
      return;
    voltages.append(Ua);
  }
  startFit(files, voltages);
}

bool CutoffDialog::startFit(const QStringList& files, const QList<double>& voltages)
{
  // The two lists are matched by position, so their lengths must agree. An empty list is refused
  // as well, since showFit takes the first curve without asking.
  if (isRunning() || files.size() != voltages.size() || files.isEmpty())
    return false;
  // The fit needs the tube's numbers themselves, so it asks for values() and not for tube(), which
  // may be empty.
  const RealTube tube = m_tubeGroup->values(seed);
  // Kept with the curves, because showFit must use the axis and the coil they were read with.
  m_measuredAlongCurrent = tube.currentAxis;
  m_measuredPerAmpere = tube.coil.coilConstant();
  m_measured.clear();
  for (qsizetype i = 0; i < files.size(); ++i) {
    const QString name = QFileInfo(files[i]).fileName();
    CutoffCsvProblem problem;
    const auto curve = readMeasuredCutoff(files[i],
                                          { voltages[i], m_apparatus.Ra, m_apparatus.Rc },
                                          m_measuredAlongCurrent,
                                          m_measuredPerAmpere,
                                          &problem);
    if (!curve) {
      m_status->setText(tr("Файл \"%1\": %2.").arg(name, CutoffMessages::measuredProblem(problem)));
      return false;
    }
    m_measured.push_back(*curve);
  }
  CutoffFitSettings settings;
  settings.Ra = m_apparatus.Ra;
  settings.Rc = m_apparatus.Rc;
  settings.tube = tube;
  settings.seed = seed;
  settings.threads = std::max(1, m_pool->maxThreadCount());
  // The tube the model refuses is told before any work, as for a sweep.
  for (double Ua : voltages) {
    // The sweep is built for its checks alone and then dropped, so one electron is enough. The
    // cathode's offset and tilt are set to zero because the fit looks for them itself. A refusal
    // arrives as the same exception that startSweepAt handles.
    CutoffSettings check;
    check.apparatus = { Ua, m_apparatus.Ra, m_apparatus.Rc };
    check.electrons = 1;
    check.tube = tube;
    check.tube->eccentricity = 0;
    check.tube->tilt = 0;
    check.maxInduction = cutoffInductionLimit;
    try {
      (void)CutoffSweep(check);
    } catch (const CutoffError& e) {
      m_status->setText(CutoffMessages::fault(e, check, (m_apparatus.Ra - m_apparatus.Rc) * 1e3));
      return false;
    }
  }

  m_cancel = false;
  // The busy bar runs until the fit first reports how many steps there are.
  m_progress->setRange(0, 0);
  m_status->setText(tr("Идёт подгонка..."));
  m_fitText->clear();
  m_fitWatcher = new QFutureWatcher<std::optional<CutoffFitResult>>(this);
  connect(m_fitWatcher, &QFutureWatcherBase::finished, this, &CutoffDialog::fitFinished);
  // The reports come from a worker thread, where a widget must not be touched. They are queued for
  // the interface thread, and the guarded pointer is tested again there, since the bar may have
  // gone in the meantime.
  QPointer<QProgressBar> bar = m_progress;
  auto progress = [bar](int done, int total) {
    QMetaObject::invokeMethod(
      bar,
      [bar, done, total] {
        if (bar) {
          bar->setRange(0, total);
          bar->setValue(done);
        }
      },
      Qt::QueuedConnection);
  };
  const std::atomic<bool>* cancel = &m_cancel;
  // The curves and the settings are copied into the task; only the cancel flag is reached through
  // a pointer to the dialog. Because the progress calls are queued, the worker does not wait for
  // the interface thread, which may itself be waiting in stopTasks.
  m_fitWatcher->setFuture(
    QtConcurrent::run(m_pool, [curves = m_measured, settings, cancel, progress] {
      try {
        // An exception ends as an empty result, the same as a cancelled fit, so that fitFinished
        // has one case to handle and nothing is thrown when it asks for the result.
        return fitCutoff(curves, settings, cancel, progress);
      } catch (const std::exception&) {
        return std::optional<CutoffFitResult>();
      }
    }));
  setRunning(true);
  return true;
}

void CutoffDialog::fitFinished()
{
  if (!m_fitWatcher)
    return;
  // The result is copied out before the watcher is given up.
  const std::optional<CutoffFitResult> result = m_fitWatcher->result();
  m_fitWatcher->deleteLater();
  m_fitWatcher = nullptr;
  setRunning(false);
  // This also ends the busy bar if no step was ever reported.
  m_progress->setRange(0, 1);
  m_progress->setValue(result ? 1 : 0);
  if (!result) {
    m_status->setText(tr("Подгонка прервана."));
    emit fitEnded(false);
    return;
  }
  // The chart and the labels are filled before the signal, so a listener finds the finished fit on
  // show.
  showFit(*result);
  emit fitEnded(true);
}

void CutoffDialog::showFit(const CutoffFitResult& r)
{
  // shownX follows a sweep's tube, so the fit has a conversion of its own, with the axis and the
  // coil constant stored by startFit.
  auto shown = [&](double tesla) {
    return m_measuredAlongCurrent ? tesla / m_measuredPerAmpere : tesla * 1e3;
  };
  auto at = [&](const std::optional<double>& tesla) {
    return tesla ? std::optional(shown(*tesla)) : std::nullopt;
  };
  // The first curve on the plot; the values cover them all.
  const MeasuredCutoff& m = m_measured.front();
  // The fitted curves are used in step with m_measured: the first belongs to the first file.
  const CutoffFitCurve& c = r.curves.front();
  // The formula value for this curve's own voltage, multiplied by the fit's scale: 5 mT with a
  // scale of 1.02 is marked at 5.1 mT.
  const double B0 = r.scale * formulaCriticalInduction({ m.Ua, m_apparatus.Ra, m_apparatus.Rc },
                                                       modelChargeOverMass());
  // The axis reaches the last point of whichever curve goes further, so neither is cut off.
  const double top = std::max(m.induction.back(), c.induction.back());
  m_sweep.reset();
  m_chartView->clear(shown(top), m_measuredAlongCurrent, shown(B0));
  // The curves of the series table leave the chart, so the measured points are not mixed with
  // sweeps of other settings.
  m_chartView->showOtherCurves({}, {});
  QList<QPointF> measured;
  for (std::size_t i = 0; i < m.induction.size(); ++i)
    measured.append(QPointF(shown(m.induction[i]), m.fraction[i]));
  QList<QPointF> fitted;
  for (std::size_t i = 0; i < c.induction.size(); ++i)
    fitted.append(QPointF(shown(c.induction[i]), c.fraction[i]));
  // The read-offs come from the measured points and not from the fitted line.
  const CutoffReadOff& o = c.measured;
  std::optional<QLineF> tangent;
  if (o.steepest && o.tangent && o.steepestSlope > 0)
    tangent = QLineF(
      shown(*o.tangent), 1.0, shown(*o.steepest + o.steepestFraction / o.steepestSlope), 0.0);
  // The calculated curve is passed empty, so this call brings the markers and the tangent, and
  // showMeasured adds the points and the fitted line.
  m_chartView->showCurve({}, { at(o.steepest), at(o.tangent), at(o.half), at(o.quarter) }, tangent);
  m_chartView->showMeasured(measured, fitted);
  // The labels get a copy, with the scaled formula value in place of the curve's own, so that the
  // label agrees with the mark on the chart.
  CutoffReadOff labels = o;
  labels.formula = B0;
  showReadOff(labels);

  // The settings were disabled while the fit ran and are read here in the same call that enables
  // them, so the anode length is still the one used for the fit.
  const QString text =
    CutoffMessages::fitSummary(r, m_measured, m_tubeGroup->values(seed).anodeLength);
  m_fitText->setText(text);
  // One curve is simply named by its voltage. With several, the chart shows the first while e/m
  // comes from the slope of Ua against the square of the critical induction over them all, and the
  // message says so.
  m_status->setText(
    m_measured.size() > 1
      ? tr("На графике: точки и подогнанная кривая при Ua = %1 В; e/m — по "
           "наклону Ua от Bкр² всех %2 кривых.")
          .arg(plain(m.Ua))
          .arg(m_measured.size())
      : tr("На графике: измеренные точки и подогнанная кривая при Ua = %1 В.").arg(plain(m.Ua)));
}
