// SPDX-License-Identifier: MIT
#include "ui/outcomeannouncer.h"

#include "ui/announcer.h"

// Turns the outcome changes of a ViewDescription into messages spoken by an Announcer. Each change
// restarts a one-shot timer, and when it runs out settled() compares the latest outcome with the
// one last told. Stopping the run cancels the wait and speaks at once. The announcer is held by
// reference and must outlive this object.
OutcomeAnnouncer::OutcomeAnnouncer(Announcer& announcer,
                                   const ViewDescription& description,
                                   QObject* parent)
  : QObject(parent)
  , m_announcer(announcer)
  , m_current(description.outcome())
{
  m_settle.setSingleShot(true);
  m_settle.setInterval(settleMs);
  connect(&m_settle, &QTimer::timeout, this, &OutcomeAnnouncer::settled);
  connect(&description, &ViewDescription::outcomeChanged, this, &OutcomeAnnouncer::outcomeChanged);
}

QString OutcomeAnnouncer::spokenText(ViewDescription::Outcome outcome)
{
  switch (outcome) {
    case ViewDescription::Outcome::ReachedAnode:
      return tr("электроны достигают анода");
    case ViewDescription::Outcome::ReturnedToCathode:
      return tr("электроны возвращаются к катоду");
    case ViewDescription::Outcome::None:
      break;
  }
  return {};
}

void OutcomeAnnouncer::outcomeChanged(ViewDescription::Outcome outcome)
{
  m_current = outcome;
  if (outcome == ViewDescription::Outcome::None)
    m_afresh = true;
  m_settle.start();
}

void OutcomeAnnouncer::settled()
{
  // Once Reached is told, a flicker to Returned and back within the interval says nothing more,
  // while a pass through None sets m_afresh and has Reached told again.
  if (m_current == ViewDescription::Outcome::None || (m_current == m_told && !m_afresh))
    return;
  m_told = m_current;
  m_afresh = false;
  m_announcer.say(spokenText(m_current));
}

void OutcomeAnnouncer::runStopped()
{
  m_settle.stop();
  if (m_current == ViewDescription::Outcome::None)
    return;
  m_told = m_current;
  m_afresh = false;
  m_announcer.say(tr("Остановлено: %1").arg(spokenText(m_current)));
}
