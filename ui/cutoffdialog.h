// SPDX-License-Identifier: MIT
#pragma once

#include "model/cutoff.h"
#include "model/cutofffit.h"
#include "ui/cutoffseriescurves.h"

#include <QDialog>
#include <QFuture>
#include <QPointer>

#include <atomic>
#include <memory>
#include <vector>

class CutoffPlot;
class MeasurementTable;
class RealTubeSettings;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QTableWidget;
class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QThreadPool;
class QValueAxis;
template<typename T>
class QFutureWatcher;

// The cut-off characteristic of the apparatus: Ia/I0 against B for a thermally emitting cathode,
// with Bcr read off the curve beside the formula's value. The sweep runs on a pool of its own,
// one B value per task; the window stays responsive and can stop it at any time. It only shows:
// neither the experiment nor the measurement table is touched.
// As an option the tube is a real one in its coil (field profile, an offset cathode, the
// ammeter's division), and a series of voltages shows the e/m each read-off gives side by side.
// The settings are remembered from one opening to the next; a stopped sweep leaves what it got.
class CutoffDialog : public QDialog
{
  Q_OBJECT
public:
  // The apparatus in SI units: volts and metres.
  CutoffDialog(double Ua, double Ra, double Rc, QWidget* parent = nullptr);
  ~CutoffDialog() override;

  bool isRunning() const;

  // Voltages (V) for the series; an empty list keeps the remembered ones.
  void setSeriesVoltages(const QList<double>& voltages);
  // The distinct voltages the measurement table holds, in increasing order.
  static QList<double> tableVoltages(const MeasurementTable& table);

  // The seed of the thermal velocities: every sweep of the same settings gives the same curve.
  static constexpr std::uint64_t seed = 1;

  // Fits the real tube to measured curves: the files (CSV) with each one's anode voltage (V).
  // Starts the fit and returns; false with the reason shown when a file is no curve.
  bool startFit(const QStringList& files, const QList<double>& voltages);

public slots:
  void startSweep();
  // One sweep after another for each voltage of the series; a row of read-offs for each.
  void startSeries();
  // Stops a running sweep and returns once no task of it runs any more.
  void cancelSweep();

  // Asks for the measured files and their voltages, then fits.
  void compareWithMeasurements();

signals:
  // After every sweep: `completed` is false when it was cancelled.
  void sweepEnded(bool completed);
  // After a fit: `completed` is false when it was cancelled.
  void fitEnded(bool completed);

protected:
  void done(int result) override;

private:
  void loadSettings();
  void saveSettings() const;
  bool startSweepAt(double Ua);
  void addSeriesRow(double Ua, const CutoffReadOff& readOff);
  // The x value shown for a centre field: mT, or A along the current axis.
  double shownX(double tesla) const;
  void setRunning(bool running);
  void sweepFinished();
  void stopTasks();
  void showCurve(const CutoffCurve& curve);
  // A series' curve at Ua with its read-offs, the others in their colours under it.
  void showSeriesCurve(double Ua);
  void showReadOff(const CutoffReadOff& readOff);
  void showPartial();
  void clearPlot();
  // What a sweep's settings are apart from Ua: the rows of the series table share them.
  QString settingsKey(const CutoffSettings& settings) const;
  void updateMeanRow();
  void fitFinished();
  void showFit(const CutoffFitResult& result);

  DiodeParameters m_apparatus;
  double m_formula = 0; // T
  std::unique_ptr<CutoffSweep> m_sweep;
  // Each task's result as it comes, NaN until then: what a stopped sweep leaves.
  std::shared_ptr<std::vector<double>> m_results;
  QList<double> m_seriesLeft;
  double m_sweepUa = 0;
  std::atomic<bool> m_cancel{ false };
  QThreadPool* m_pool = nullptr;
  QFutureWatcher<double>* m_watcher = nullptr;
  QFuture<double> m_future;
  // The settings the series table's rows were computed with.
  QString m_seriesKey;
  CutoffSeriesCurves m_seriesCurves;
  std::vector<MeasuredCutoff> m_measured;
  bool m_measuredAlongCurrent = false;
  double m_measuredPerAmpere = 1;
  QFutureWatcher<std::optional<CutoffFitResult>>* m_fitWatcher = nullptr;

  QSpinBox* m_temperature = nullptr;
  QSpinBox* m_electrons = nullptr;
  QSpinBox* m_points = nullptr;
  QPushButton* m_run = nullptr;
  QPushButton* m_cancelButton = nullptr;
  QProgressBar* m_progress = nullptr;
  QLabel* m_steepestText = nullptr;
  QLabel* m_tangentText = nullptr;
  QLabel* m_formulaText = nullptr;
  QLabel* m_halfText = nullptr;
  QLabel* m_quarterText = nullptr;

  RealTubeSettings* m_tubeGroup = nullptr;
  QLineEdit* m_voltages = nullptr;
  QPushButton* m_seriesButton = nullptr;
  QTableWidget* m_seriesTable = nullptr;
  QLabel* m_seriesUnit = nullptr;
  QLabel* m_tangentNote = nullptr;
  QPushButton* m_fitButton = nullptr;
  QLabel* m_fitText = nullptr;
  QLabel* m_status = nullptr;

  CutoffPlot* m_chartView = nullptr;
  // The control that had the focus when a sweep took it away by disabling it.
  QPointer<QWidget> m_focusBeforeRun;
};
