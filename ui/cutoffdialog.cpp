// SPDX-License-Identifier: MIT
#include "ui/cutoffdialog.h"

#include "measure/chartview.h"

#include "widgets/hints.h"

#include <QChart>
#include <QChartView>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtConcurrent>

#include <cmath>
#include <numeric>
#include <stdexcept>

namespace {

const QColor curveColour(0, 0, 255);
const QColor steepestColour(255, 0, 0);
const QColor tangentColour(0, 128, 0);
const QColor formulaColour(96, 96, 96);

// Room beyond both ends of an axis so that markers there are whole, as on the main chart.
constexpr double markerRoom = UaChart::markerRoom;

QString millitesla(const std::optional<double>& tesla)
{
  return tesla ? QLocale().toString(*tesla * 1e3, 'f', 2) + QStringLiteral(" мТл")
               : QStringLiteral("—");
}

QString plain(double value)
{
  return QLocale().toString(value, 'g', 6);
}

QLabel* colouredLabel(const QString& name, const QColor& colour)
{
  auto* label = new QLabel;
  label->setObjectName(name);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

QLineSeries* markLine(const QString& name, const QColor& colour, Qt::PenStyle style)
{
  auto* line = new QLineSeries;
  line->setObjectName(name);
  QPen pen(colour);
  pen.setWidth(1);
  pen.setStyle(style);
  line->setPen(pen);
  return line;
}

} // namespace

CutoffDialog::CutoffDialog(double Ua, double Ra, double Rc, QWidget* parent)
  : QDialog(parent)
  , m_apparatus{ Ua, Ra, Rc }
  , m_pool(new QThreadPool(this))
{
  setObjectName(QStringLiteral("CutoffDialog"));
  setWindowTitle(QStringLiteral("Сбросовая характеристика"));
  m_pool->setObjectName(QStringLiteral("CutoffPool"));

  auto* apparatus = new QLabel(QStringLiteral("Ua = %1 В,  Ra = %2 мм,  Rc = %3 мм")
                                 .arg(plain(Ua), plain(Ra * 1e3), plain(Rc * 1e3)));
  apparatus->setObjectName(QStringLiteral("L_CUTOFF_APPARATUS"));
  setHint(apparatus,
          QStringLiteral("Параметры установки|Напряжение и радиусы берутся со "
                         "страницы \"Параметры\""));

  m_temperature = new QSpinBox;
  m_temperature->setObjectName(QStringLiteral("C_CUTOFF_T"));
  m_temperature->setRange(static_cast<int>(thermal::minTemperature),
                          static_cast<int>(thermal::maxTemperature));
  m_temperature->setSingleStep(100);
  m_temperature->setValue(1000);
  m_temperature->setSuffix(QStringLiteral(" K"));
  m_temperature->setAccessibleName(QStringLiteral("Температура катода"));
  setHint(m_temperature,
          QStringLiteral("Температура катода|Температура катода, K: чем она выше, "
                         "тем быстрее вылетают электроны и тем положе спад тока"));

  m_electrons = new QSpinBox;
  m_electrons->setObjectName(QStringLiteral("C_CUTOFF_N"));
  m_electrons->setRange(10, 10000);
  m_electrons->setSingleStep(100);
  m_electrons->setValue(400);
  m_electrons->setAccessibleName(QStringLiteral("Число электронов"));
  setHint(m_electrons,
          QStringLiteral("Число электронов|Сколько электронов вылетает с катода при "
                         "каждом значении B"));

  m_points = new QSpinBox;
  m_points->setObjectName(QStringLiteral("C_CUTOFF_STEPS"));
  m_points->setRange(11, 401);
  m_points->setSingleStep(10);
  m_points->setValue(81);
  m_points->setAccessibleName(QStringLiteral("Число значений B"));
  setHint(m_points,
          QStringLiteral("Число значений B|Сколько значений B от нуля до наибольшего "
                         "рассчитать"));

  m_run = new QPushButton(QStringLiteral("Рассчитать"));
  m_run->setObjectName(QStringLiteral("C_CUTOFF_RUN"));
  m_run->setAccessibleName(QStringLiteral("Рассчитать"));
  setHint(m_run, QStringLiteral("Рассчитать|Рассчитать сбросовую характеристику"));
  m_run->setDefault(true);

  m_cancelButton = new QPushButton(QStringLiteral("Прервать"));
  m_cancelButton->setObjectName(QStringLiteral("C_CUTOFF_CANCEL"));
  m_cancelButton->setAccessibleName(QStringLiteral("Прервать"));
  setHint(m_cancelButton, QStringLiteral("Прервать|Остановить расчёт"));
  m_cancelButton->setAutoDefault(false);

  m_progress = new QProgressBar;
  m_progress->setObjectName(QStringLiteral("C_CUTOFF_PROGRESS"));
  m_progress->setAccessibleName(QStringLiteral("Ход расчёта"));
  m_progress->setRange(0, 1);
  m_progress->setValue(0);
  setHint(m_progress, QStringLiteral("Ход расчёта|Доля рассчитанных значений B"));

  m_steepestText = colouredLabel(QStringLiteral("L_CUTOFF_STEEPEST"), steepestColour);
  m_tangentText = colouredLabel(QStringLiteral("L_CUTOFF_TANGENT"), tangentColour);
  m_formulaText = colouredLabel(QStringLiteral("L_CUTOFF_FORMULA"), formulaColour);
  setHint(m_steepestText,
          QStringLiteral("Наибольшая крутизна|Bкр там, где ток спадает быстрее "
                         "всего"));
  setHint(m_tangentText,
          QStringLiteral("Метод касательной|Bкр там, где касательная в точке "
                         "наибольшей крутизны пересекает уровень Ia/I0 = 1"));
  setHint(m_formulaText,
          QStringLiteral("Формула|Bкр по формуле для электрона, вылетающего с "
                         "катода без начальной скорости"));

  m_status = new QLabel;
  m_status->setObjectName(QStringLiteral("L_CUTOFF_STATUS"));
  m_status->setWordWrap(true);

  auto* close = new QPushButton(QStringLiteral("Закрыть"));
  close->setObjectName(QStringLiteral("C_CUTOFF_CLOSE"));
  close->setAutoDefault(false);
  setHint(close, QStringLiteral("Закрыть|Закрыть окно"));

  buildChart();

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Температура катода:"), m_temperature);
  form->addRow(QStringLiteral("Число электронов:"), m_electrons);
  form->addRow(QStringLiteral("Число значений B:"), m_points);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_run);
  buttons->addWidget(m_cancelButton);

  auto* side = new QVBoxLayout;
  side->addWidget(apparatus);
  side->addLayout(form);
  side->addLayout(buttons);
  side->addWidget(m_progress);
  side->addSpacing(8);
  side->addWidget(new QLabel(QStringLiteral("Bкр:")));
  side->addWidget(m_steepestText);
  side->addWidget(m_tangentText);
  side->addWidget(m_formulaText);
  side->addWidget(m_status);
  side->addStretch(1);
  side->addWidget(close, 0, Qt::AlignRight);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(m_chartView, 1);
  layout->addLayout(side);
  resize(820, 460);

  connect(m_run, &QPushButton::clicked, this, &CutoffDialog::startSweep);
  connect(m_cancelButton, &QPushButton::clicked, this, &CutoffDialog::cancelSweep);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  if (Rc > 0 && Ra > Rc)
    m_formula = formulaCriticalInduction(m_apparatus, modelChargeOverMass());
  clearPlot();
  setRunning(false);
  if (!(Ua > 0))
    m_status->setText(QStringLiteral("При Ua = 0 электроны не разгоняются к аноду: задайте Ua на "
                                     "странице \"Параметры\"."));
}

CutoffDialog::~CutoffDialog()
{
  // The tasks read the sweep; it must outlive them.
  stopTasks();
}

bool CutoffDialog::isRunning() const
{
  return m_watcher != nullptr;
}

void CutoffDialog::buildChart()
{
  const LabChart lab = makeLabChart(QStringLiteral("Сбросовая характеристика Ia/I0(B)"));
  QChart* chart = lab.chart;
  m_axisX = lab.axisX;
  m_axisY = lab.axisY;
  m_axisX->setTitleText(QStringLiteral("B, мТл"));
  m_axisY->setTitleText(QStringLiteral("Ia/I0"));
  for (QValueAxis* axis : { m_axisX, m_axisY })
    axis->setGridLineVisible(false);
  m_axisY->setMinorTickCount(1);
  m_axisY->setMinorGridLineVisible(true);
  m_axisY->setTickInterval(0.2);
  m_axisY->setRange(-markerRoom, 1 + markerRoom);

  m_curve = new QLineSeries;
  m_curve->setObjectName(QStringLiteral("CUTOFF_SERIES"));
  QPen pen(curveColour);
  pen.setWidth(2);
  m_curve->setPen(pen);
  m_curve->setPointsVisible(true);
  m_curve->setPointLabelsVisible(false);

  m_tangentLine = markLine(QStringLiteral("TANGENT_SERIES"), tangentColour, Qt::DashLine);
  m_steepestMark = markLine(QStringLiteral("STEEPEST_MARK"), steepestColour, Qt::DashLine);
  m_tangentMark = markLine(QStringLiteral("TANGENT_MARK"), tangentColour, Qt::DashLine);
  m_formulaMark = markLine(QStringLiteral("FORMULA_MARK"), formulaColour, Qt::DotLine);

  for (QLineSeries* line :
       { m_formulaMark, m_tangentLine, m_tangentMark, m_steepestMark, m_curve }) {
    chart->addSeries(line);
    line->attachAxis(m_axisX);
    line->attachAxis(m_axisY);
  }

  m_chartView = new QChartView(chart);
  m_chartView->setObjectName(QStringLiteral("C_CUTOFF_CHART"));
  m_chartView->setAccessibleName(chart->title());
  setHint(m_chartView,
          QStringLiteral("Сбросовая характеристика|Доля электронов, долетающих до "
                         "анода, в зависимости от индукции B"));
  m_chartView->setRenderHint(QPainter::Antialiasing);
  m_chartView->setBackgroundBrush(Qt::white);
  m_chartView->setFrameShape(QFrame::NoFrame);
  m_chartView->setMinimumSize(360, 320);
}

void CutoffDialog::setRunning(bool running)
{
  m_run->setEnabled(!running && m_apparatus.Ua > 0);
  m_cancelButton->setEnabled(running);
  for (QSpinBox* box : { m_temperature, m_electrons, m_points })
    box->setEnabled(!running);
}

void CutoffDialog::startSweep()
{
  if (isRunning())
    return;
  CutoffSettings settings;
  settings.apparatus = m_apparatus;
  settings.temperature = m_temperature->value();
  settings.electrons = m_electrons->value();
  settings.points = m_points->value();
  settings.seed = seed;
  try {
    m_sweep = std::make_unique<CutoffSweep>(settings);
  } catch (const std::invalid_argument&) {
    m_status->setText(QStringLiteral("Для этих параметров установки кривую построить нельзя."));
    return;
  }

  clearPlot();
  m_status->setText(QStringLiteral("Идёт расчёт..."));
  m_progress->setRange(0, settings.points);
  m_progress->setValue(0);

  m_cancel = false;
  m_watcher = new QFutureWatcher<double>(this);
  connect(
    m_watcher, &QFutureWatcherBase::progressValueChanged, m_progress, &QProgressBar::setValue);
  connect(m_watcher, &QFutureWatcherBase::finished, this, &CutoffDialog::sweepFinished);

  QList<int> indices(settings.points);
  std::iota(indices.begin(), indices.end(), 0);
  const CutoffSweep* sweep = m_sweep.get();
  const std::atomic<bool>* cancel = &m_cancel;
  m_future = QtConcurrent::mapped(m_pool, indices, [sweep, cancel](int index) {
    return sweep->fraction(index, cancel).value_or(-1.0);
  });
  m_watcher->setFuture(m_future);
  setRunning(true);
}

void CutoffDialog::stopTasks()
{
  m_cancel = true;
  m_future.cancel();
  m_future.waitForFinished();
  // The pool is this window's own: when it is idle, no task of the sweep runs.
  m_pool->waitForDone();
}

void CutoffDialog::cancelSweep()
{
  if (!isRunning())
    return;
  stopTasks();
  m_watcher->disconnect();
  m_watcher->deleteLater();
  m_watcher = nullptr;
  setRunning(false);
  m_status->setText(QStringLiteral("Расчёт прерван."));
  emit sweepEnded(false);
}

void CutoffDialog::sweepFinished()
{
  if (!isRunning())
    return;
  m_watcher->deleteLater();
  m_watcher = nullptr;
  setRunning(false);
  if (m_cancel || m_future.isCanceled()) {
    m_status->setText(QStringLiteral("Расчёт прерван."));
    emit sweepEnded(false);
    return;
  }
  const QList<double> results = m_future.results();
  showCurve(m_sweep->curve(std::vector<double>(results.begin(), results.end())));
  emit sweepEnded(true);
}

void CutoffDialog::done(int result)
{
  cancelSweep();
  QDialog::done(result);
}

void CutoffDialog::clearPlot()
{
  for (QLineSeries* line : { m_curve, m_tangentLine, m_steepestMark, m_tangentMark })
    line->clear();
  const double top = m_sweep ? m_sweep->maxInduction() : defaultSweepMaximum(m_apparatus);
  const double span = std::isfinite(top) && top > 0 ? top * 1e3 : 1.0;
  m_axisX->setTickInterval(tickStep(span));
  m_axisX->setRange(-span * markerRoom, span * (1 + markerRoom));
  setMark(m_formulaMark,
          m_formula > 0 && m_formula * 1e3 <= span ? std::optional(m_formula) : std::nullopt);
  CutoffReadOff formulaOnly;
  formulaOnly.formula = m_formula;
  showReadOff(formulaOnly);
}

void CutoffDialog::setMark(QLineSeries* line, const std::optional<double>& tesla)
{
  if (tesla)
    line->replace({ QPointF(*tesla * 1e3, 0.0), QPointF(*tesla * 1e3, 1.0) });
  else
    line->clear();
}

void CutoffDialog::showReadOff(const CutoffReadOff& readOff)
{
  m_steepestText->setText(QStringLiteral("Наибольшая крутизна: ") + millitesla(readOff.steepest));
  m_tangentText->setText(QStringLiteral("Метод касательной: ") + millitesla(readOff.tangent));
  m_formulaText->setText(QStringLiteral("Формула: ") + millitesla(readOff.formula > 0
                                                                    ? std::optional(readOff.formula)
                                                                    : std::nullopt));
}

void CutoffDialog::showCurve(const CutoffCurve& curve)
{
  QList<QPointF> points;
  points.reserve(static_cast<qsizetype>(curve.induction.size()));
  for (std::size_t i = 0; i < curve.induction.size(); ++i)
    points.append(QPointF(curve.induction[i] * 1e3, curve.fraction[i]));
  m_curve->replace(points);

  const CutoffReadOff& r = curve.readOff;
  setMark(m_steepestMark, r.steepest);
  setMark(m_tangentMark, r.tangent);
  const double top = m_sweep->maxInduction();
  if (r.steepest && r.tangent && r.steepestSlope > 0) {
    // The tangent from the plateau down to the zero line.
    const double bottom = *r.steepest + r.steepestFraction / r.steepestSlope;
    m_tangentLine->replace({ QPointF(*r.tangent * 1e3, 1.0), QPointF(bottom * 1e3, 0.0) });
  }
  showReadOff(r);
  m_status->setText(r.steepest ? QString()
                               : QStringLiteral("Ток не спадает ниже половины при B до %1: "
                                                "Bкр по кривой не определить.")
                                   .arg(millitesla(top)));
}
