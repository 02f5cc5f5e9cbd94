// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include "model/point2d.h"

#include <cstddef>
#include <vector>

class Experiment;
class QWidget;

// Tells a screen reader in words what a GL view shows: whether the run goes on, how many
// electrons there are, whether the electron whose path is drawn reached the anode or came back
// to the cathode, and the largest radius it reached. It follows the model by itself, at once
// after a change of state and at most twice a second while only the radius grows, and tells
// when the outcome changes.
class ViewDescription : public QObject
{
  Q_OBJECT

public:
  enum class Outcome
  {
    None,
    ReachedAnode,
    ReturnedToCathode,
  };
  Q_ENUM(Outcome)

  // Names `view` (the container of a GL window) and keeps its description.
  ViewDescription(const Experiment& experiment, QWidget* view, const QString& name);

  // Reads the model now and updates the description if anything said in it changed.
  void refresh();

  QString description() const { return m_description; }
  Outcome outcome() const { return m_outcome; }

  // The words said of an outcome, as the description and the announcement say them.
  static QString outcomeText(Outcome outcome);

signals:
  // The outcome changed: the electron reached the anode, came back to the cathode, or (a new
  // run, a parameter changed) is not decided yet.
  void outcomeChanged(ViewDescription::Outcome outcome);

private:
  struct State
  {
    bool running = false;
    int count = 0;
    Outcome outcome = Outcome::None;
    int radiusPercent = 0; // the largest radius in hundredths of Ra
    bool operator==(const State&) const = default;
  };
  // The largest distance from the axis along a path that only grows until it is cleared.
  class LargestRadius
  {
  public:
    double largest(const std::vector<point2d>& path);

  private:
    std::size_t m_read = 0;
    point2d m_first{ 0, 0 };
    double m_largest = 0;
  };

  State read();
  QString text(const State& state) const;

  const Experiment& m_experiment;
  QWidget* m_view;
  LargestRadius m_radius;
  QTimer m_poll;
  State m_state;
  bool m_stateKnown = false;
  qint64 m_lastRadiusChangeMs = -1;
  Outcome m_outcome = Outcome::None;
  QString m_description;
};
