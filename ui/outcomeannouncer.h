// SPDX-License-Identifier: MIT
#pragma once

#include "ui/viewdescription.h"

#include <QObject>
#include <QTimer>

class Announcer;

// Tells the student, wherever the focus is, whether the electrons reach the anode or come back
// to the cathode: once the outcome of a run has settled, again when it changes, and once more at
// Stop. A new run or a changed parameter starts it afresh, so the same outcome is told again for
// the new settings; a flurry of changes is told once, when it has settled.
class OutcomeAnnouncer : public QObject
{
  Q_OBJECT

public:
  OutcomeAnnouncer(Announcer& announcer, const ViewDescription& description, QObject* parent);

  // The run was stopped: the outcome it ended with, if it has one.
  void runStopped();

  // The words said for an outcome.
  static QString spokenText(ViewDescription::Outcome outcome);

  // How long an outcome must hold before it is told.
  static constexpr int settleMs = 600;

private:
  void outcomeChanged(ViewDescription::Outcome outcome);
  void settled();

  Announcer& m_announcer;
  QTimer m_settle;
  ViewDescription::Outcome m_current;
  ViewDescription::Outcome m_told = ViewDescription::Outcome::None;
  // Whether the outcome has been undecided since it was last told.
  bool m_afresh = true;
};
