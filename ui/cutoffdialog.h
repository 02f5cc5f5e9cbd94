// SPDX-License-Identifier: MIT
#pragma once

#include "model/cutoff.h"

#include <QDialog>
#include <QFuture>

#include <atomic>
#include <memory>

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
class CutoffDialog : public QDialog
{
  Q_OBJECT
public:
  // The apparatus in SI units: volts and metres.
  CutoffDialog(double Ua, double Ra, double Rc, QWidget* parent = nullptr);
  ~CutoffDialog() override;

  bool isRunning() const;

  // The seed of the thermal velocities: every sweep of the same settings gives the same curve.
  static constexpr std::uint64_t seed = 1;

public slots:
  void startSweep();
  // Stops a running sweep and returns once no task of it runs any more.
  void cancelSweep();

signals:
  // After every sweep: `completed` is false when it was cancelled.
  void sweepEnded(bool completed);

protected:
  void done(int result) override;

private:
  void buildChart();
  void setRunning(bool running);
  void sweepFinished();
  void stopTasks();
  void showCurve(const CutoffCurve& curve);
  void showReadOff(const CutoffReadOff& readOff);
  void clearPlot();
  void setMark(QLineSeries* line, const std::optional<double>& tesla);

  DiodeParameters m_apparatus;
  double m_formula = 0; // T
  std::unique_ptr<CutoffSweep> m_sweep;
  std::atomic<bool> m_cancel{ false };
  QThreadPool* m_pool = nullptr;
  QFutureWatcher<double>* m_watcher = nullptr;
  QFuture<double> m_future;

  QSpinBox* m_temperature = nullptr;
  QSpinBox* m_electrons = nullptr;
  QSpinBox* m_points = nullptr;
  QPushButton* m_run = nullptr;
  QPushButton* m_cancelButton = nullptr;
  QProgressBar* m_progress = nullptr;
  QLabel* m_steepestText = nullptr;
  QLabel* m_tangentText = nullptr;
  QLabel* m_formulaText = nullptr;
  QLabel* m_status = nullptr;

  QChartView* m_chartView = nullptr;
  QValueAxis* m_axisX = nullptr;
  QValueAxis* m_axisY = nullptr;
  QLineSeries* m_curve = nullptr;
  QLineSeries* m_tangentLine = nullptr;
  QLineSeries* m_steepestMark = nullptr;
  QLineSeries* m_tangentMark = nullptr;
  QLineSeries* m_formulaMark = nullptr;
};
