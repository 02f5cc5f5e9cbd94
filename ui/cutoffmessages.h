// SPDX-License-Identifier: MIT
#pragma once

#include "measure/cutoffcsv.h"
#include "model/cutoff.h"

#include <QCoreApplication>
#include <QString>

// The cut-off window's words for what it refuses: a measured file that is no curve, and
// settings that make no tube. One sentence each, in the window's language; the window's own
// context, so that the texts keep their translations.
class CutoffMessages
{
  Q_DECLARE_TR_FUNCTIONS(CutoffDialog)

public:
  static QString measuredProblem(const CutoffCsvProblem& problem);
  // `room`: Ra − Rc of the window's apparatus, mm.
  static QString fault(const CutoffError& error, const CutoffSettings& settings, double room);
};
