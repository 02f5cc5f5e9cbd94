// SPDX-License-Identifier: MIT
#include "ui/viewdescription.h"

#include "model/electron.h"
#include "model/experiment.h"

#include <QDateTime>
#include <QLocale>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// A change of state is said within this time; reading the model costs next to nothing.
constexpr int pollMs = 100;
// While only the radius grows, no more often than this, so that speech keeps up.
constexpr qint64 radiusIntervalMs = 500;

} // namespace

ViewDescription::ViewDescription(const Experiment& experiment, QWidget* view, const QString& name)
  : QObject(view)
  , m_experiment(experiment)
  , m_view(view)
{
  m_view->setAccessibleName(name);
  m_poll.setInterval(pollMs);
  connect(&m_poll, &QTimer::timeout, this, &ViewDescription::refresh);
  m_poll.start();
  refresh();
}

QString ViewDescription::outcomeText(Outcome outcome)
{
  switch (outcome) {
    case Outcome::ReachedAnode:
      return tr("электрон достиг анода");
    case Outcome::ReturnedToCathode:
      return tr("электрон вернулся к катоду");
    case Outcome::None:
      break;
  }
  return tr("электрон ещё не долетел ни до анода, ни до катода");
}

ViewDescription::State ViewDescription::read()
{
  State s;
  const Electron& e = *m_experiment.electron;
  s.running = m_experiment.running;
  s.count = e.count;
  // A flight's outcome holds for the path it drew: a parameter changed after it clears the path,
  // and the outcome with it, until the next run.
  if (e.trajectory.empty())
    s.outcome = Outcome::None;
  else if (e.beyondAnode())
    s.outcome = Outcome::ReachedAnode;
  else if (e.cathodeReturns > 0)
    s.outcome = Outcome::ReturnedToCathode;
  const double largest =
    std::max(std::sqrt(e.r[0].x * e.r[0].x + e.r[0].y * e.r[0].y), m_radius.largest(e.trajectory));
  if (m_experiment.Ra > 0)
    s.radiusPercent = static_cast<int>(std::lround(100 * std::min(largest / m_experiment.Ra, 1.0)));
  return s;
}

QString ViewDescription::text(const State& s) const
{
  const QLocale locale;
  return tr("%1. Электронов: %2. %3. Наибольший радиус траектории: %4 от Ra.")
    .arg(s.running ? tr("Эксперимент идёт") : tr("Эксперимент остановлен"))
    .arg(locale.toString(s.count))
    .arg(outcomeText(s.outcome))
    .arg(locale.toString(s.radiusPercent / 100.0, 'f', 2));
}

double ViewDescription::LargestRadius::largest(const std::vector<point2d>& path)
{
  // A path cleared (and perhaps grown again) since the last look is read from its start.
  if (path.size() < m_read || (m_read > 0 && (path[0].x != m_first.x || path[0].y != m_first.y))) {
    m_read = 0;
    m_largest = 0;
  }
  if (!path.empty())
    m_first = path[0];
  // Only the points added since: a path of a million points is not read again every poll.
  for (; m_read < path.size(); ++m_read)
    m_largest = std::max(
      m_largest, std::sqrt(path[m_read].x * path[m_read].x + path[m_read].y * path[m_read].y));
  return m_largest;
}

void ViewDescription::refresh()
{
  const State now = read();
  if (m_stateKnown && now == m_state)
    return;
  const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
  State shown = now;
  // Only the radius moved: it waits its turn, the rest is said at once.
  if (m_stateKnown && now.running == m_state.running && now.count == m_state.count &&
      now.outcome == m_state.outcome) {
    if (nowMs - m_lastRadiusChangeMs < radiusIntervalMs)
      return;
  }
  m_lastRadiusChangeMs = nowMs;
  const bool outcomeChanges = m_stateKnown && shown.outcome != m_state.outcome;
  m_state = shown;
  m_stateKnown = true;
  m_outcome = shown.outcome;
  m_description = text(shown);
  // Setting the description sends the change to a screen reader.
  m_view->setAccessibleDescription(m_description);
  if (outcomeChanges)
    emit outcomeChanged(m_outcome);
}
